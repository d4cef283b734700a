/*
 * Deep-copies ImGui's draw lists into lists owned here, so a frame outlives ImGui's next one.
 */
#include "desktop/DrawDataCopy.h"

namespace centurion::desktop {

void DrawDataCopy::Keep(const ImDrawData& data) {
  const auto count = static_cast<std::size_t>(data.CmdListsCount);
  while (lists_.size() < count)
    lists_.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
  pointers_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const ImDrawList& from = *data.CmdLists[i];
    ImDrawList& to = *lists_[i];
    to.CmdBuffer = from.CmdBuffer;
    to.IdxBuffer = from.IdxBuffer;
    to.VtxBuffer = from.VtxBuffer;
    to.Flags = from.Flags;
    pointers_.push_back(&to);
  }
  data_ = data;
  // The struct assignment brought ImGui's own list pointers along; they must be replaced, as ImGui
  // reuses those lists.
  data_.CmdLists = pointers_.data();
}

ImDrawData* DrawDataCopy::data() {
  data_.CmdLists = pointers_.data();
  return &data_;
}

}  // namespace centurion::desktop
