#pragma once
// The immediate-mode GUI of the headless runtime: it records what each GUI pass
// lays out, and answers a button press or a text field's edit queued for the
// next pass.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Gui.h"

namespace centurion::rt {

struct GuiElement {
  std::string kind;  // "label", "field", "button", "beginRow" or "endRow"
  std::string text;
};

class HeadlessGui final : public Gui {
 public:
  void BeginHorizontal() override { current_.push_back({"beginRow", ""}); }
  void EndHorizontal() override { current_.push_back({"endRow", ""}); }
  void Label(std::string_view text) override { current_.push_back({"label", std::string(text)}); }
  std::string TextField(std::string_view text) override;
  bool Button(std::string_view text) override;

  void BeginPass();
  void EndPass();
  // What the last finished pass laid out.
  const std::vector<GuiElement>& lastPass() const { return last_; }
  // The button with this text is pressed in the next pass.
  void QueuePress(std::string text) { pressNext_ = std::move(text); }
  // The index-th text field of the next pass returns text.
  void QueueField(int index, std::string text) { fieldsNext_[index] = std::move(text); }

 private:
  std::vector<GuiElement> current_;
  std::vector<GuiElement> last_;
  std::optional<std::string> pressNext_;
  std::optional<std::string> pressNow_;
  std::map<int, std::string> fieldsNext_;
  std::map<int, std::string> fieldsNow_;
  int fieldIndex_ = 0;
};

}  // namespace centurion::rt
