#pragma once
// A copy of the widgets' drawing of the frame last presented (ImGui's draw lists),
// so that frame can be drawn again into an off-screen target for a screenshot
// without running the game: the window itself draws straight into its back buffer,
// whose contents are gone once presented.

#include <imgui.h>

#include <memory>
#include <vector>

namespace centurion::desktop {

class DrawDataCopy {
 public:
  // Copies the lists of a rendered frame (reusing the memory of the last copy).
  void Keep(const ImDrawData& data);
  bool empty() const { return !data_.Valid; }
  // The copy as ImGui draw data, for the renderer backend; valid until the next Keep.
  ImDrawData* data();

 private:
  std::vector<std::unique_ptr<ImDrawList>> lists_;
  std::vector<ImDrawList*> pointers_;
  ImDrawData data_{};
};

}  // namespace centurion::desktop
