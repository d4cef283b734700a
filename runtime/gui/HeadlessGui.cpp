#include "runtime/gui/HeadlessGui.h"

#include <utility>

namespace centurion::rt {

void HeadlessGui::BeginPass() {
  current_.clear();
  fieldIndex_ = 0;
  if (pressNext_) pressNow_ = std::exchange(pressNext_, std::nullopt);
  if (!fieldsNext_.empty()) fieldsNow_ = std::exchange(fieldsNext_, {});
}

void HeadlessGui::EndPass() {
  // A pass that laid nothing out after one that laid nothing out changes nothing.
  if (!current_.empty() || !last_.empty()) {
    last_.swap(current_);  // both keep their buffers for the next passes
    current_.clear();
  }
  pressNow_.reset();
  fieldsNow_.clear();
}

std::string HeadlessGui::TextField(std::string_view text) {
  // Fields are numbered from 0 in call order, so laying out one field fewer shifts the later
  // indices.
  const int index = fieldIndex_++;
  std::string result(text);
  if (auto it = fieldsNow_.find(index); it != fieldsNow_.end()) result = it->second;
  current_.push_back({"field", result});
  return result;
}

bool HeadlessGui::Button(std::string_view text) {
  current_.push_back({"button", std::string(text)});
  if (pressNow_ && *pressNow_ == text) {
    pressNow_.reset();  // one press, one button
    return true;
  }
  return false;
}

}  // namespace centurion::rt
