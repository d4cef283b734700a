#include "desktop/LayoutSpec.h"

#include <algorithm>
#include <array>

namespace centurion::desktop {
namespace {

struct AnchorPoint {
  const char* name;
  float fx, fy;
};
constexpr std::array<AnchorPoint, 9> kAnchors{{{"topLeft", 0.f, 0.f},
                                               {"top", .5f, 0.f},
                                               {"topRight", 1.f, 0.f},
                                               {"left", 0.f, .5f},
                                               {"center", .5f, .5f},
                                               {"right", 1.f, .5f},
                                               {"bottomLeft", 0.f, 1.f},
                                               {"bottom", .5f, 1.f},
                                               {"bottomRight", 1.f, 1.f}}};

const AnchorPoint* FindAnchor(const std::string& name) {
  for (const auto& a : kAnchors)
    if (name == a.name) return &a;
  return nullptr;
}

}  // namespace

std::optional<LayoutSpec> LayoutSpec::Parse(const nlohmann::json& value, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<LayoutSpec> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!value.is_object()) return fail("a layout is an object");
  LayoutSpec spec;
  if (auto it = value.find("anchor"); it != value.end()) {
    if (!it->is_string()) return fail("\"anchor\" is a name");
    spec.anchor = it->get<std::string>();
    if (spec.anchor != "stretch" && !FindAnchor(spec.anchor))
      return fail("unknown anchor \"" + spec.anchor + "\"");
  }
  if (auto it = value.find("rect"); it != value.end()) {
    if (!it->is_array() || it->size() != 4) return fail("\"rect\" is four numbers");
    for (int i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number()) return fail("\"rect\" is four numbers");
      spec.rect[i] = (*it)[i].get<float>();
    }
  } else if (spec.anchor != "stretch") {
    return fail("a layout needs a \"rect\"");
  }
  if (auto it = value.find("font"); it != value.end()) {
    if (!it->is_number() || it->get<float>() <= 0.f) return fail("\"font\" is a positive number");
    spec.font = it->get<float>();
  }
  if (auto it = value.find("align"); it != value.end()) {
    const std::string a = it->is_string() ? it->get<std::string>() : "";
    if (a == "left")
      spec.align = TextAlign::Left;
    else if (a == "center")
      spec.align = TextAlign::Center;
    else if (a == "right")
      spec.align = TextAlign::Right;
    else
      return fail("\"align\" is left, center or right");
  }
  if (auto it = value.find("hidden"); it != value.end()) {
    if (!it->is_boolean()) return fail("\"hidden\" is true or false");
    spec.hidden = it->get<bool>();
  }
  return spec;
}

Rect LayoutSpec::Resolve(const Rect& parent, float scale) const {
  if (anchor == "stretch") {
    const float left = rect[0] * scale, top = rect[1] * scale, right = rect[2] * scale,
                bottom = rect[3] * scale;
    return {parent.x + left, parent.y + top, std::max(0.f, parent.w - left - right),
            std::max(0.f, parent.h - top - bottom)};
  }
  const AnchorPoint* a = FindAnchor(anchor);
  const float px = parent.x + parent.w * (a ? a->fx : 0.f);
  const float py = parent.y + parent.h * (a ? a->fy : 0.f);
  return {px + rect[0] * scale, py + rect[1] * scale, rect[2] * scale, rect[3] * scale};
}

float LayoutSpec::ScaleFor(float width, float height) {
  return std::max(0.05f, std::min(width / kReferenceWidth, height / kReferenceHeight));
}

}  // namespace centurion::desktop
