#pragma once
// The window's look: one palette and the sizes every screen shares, so the widgets
// read as one game (charcoal panels, slate buttons, olive for owned and selected,
// one amber accent for titles, stars, the coin and the focus ring).

#include <imgui.h>

#include "platform/Math.h"

namespace centurion::desktop::theme {

inline constexpr Color kCharcoal{0.118f, 0.133f, 0.149f, 0.9f};
inline constexpr Color kSlate{0.180f, 0.208f, 0.231f, 1.f};
inline constexpr Color kEdge{0.36f, 0.40f, 0.44f, 1.f};
inline constexpr Color kOlive{0.357f, 0.420f, 0.227f, 1.f};
inline constexpr Color kAmber{0.949f, 0.663f, 0.f, 1.f};
inline constexpr Color kText{0.910f, 0.902f, 0.882f, 1.f};
inline constexpr Color kMuted{0.604f, 0.627f, 0.651f, 1.f};
inline constexpr Color kRed{0.839f, 0.271f, 0.255f, 1.f};
inline constexpr Color kGreen{0.298f, 0.686f, 0.314f, 1.f};
inline constexpr Color kTrack{0.08f, 0.09f, 0.10f, 0.9f};
// A HUD readout's plate over the 3D view, dark enough for light text over any sky,
// and the captions on it (lighter than kMuted, which is meant for panels).
inline constexpr Color kPlate{0.06f, 0.07f, 0.08f, 0.62f};
inline constexpr Color kPlateCaption{0.78f, 0.80f, 0.82f, 1.f};
inline constexpr float kDim = 0.55f;  // the backdrop behind a modal screen
// The window's own settings lie over a game that may be mid-fight: a deeper dim.
inline constexpr float kDeepDim = 0.75f;
// The focus ring: the accent, lighter, so it reads round an amber button too.
inline constexpr Color kFocusRing{1.f, 0.784f, 0.157f, 1.f};
// Dark words on the accent (a primary button, a count badge).
inline constexpr Color kInk{0.08f, 0.08f, 0.1f, 1.f};

inline ImU32 ToU32(Color c, float alpha = 1.f) {
  auto channel = [](float v) {
    return static_cast<int>(v <= 0.f ? 0.f : v >= 1.f ? 255.f : v * 255.f + 0.5f);
  };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

inline Color Lighter(Color c, float f) {
  auto up = [f](float v) { return v + (1.f - v) * f; };
  return {up(c.r), up(c.g), up(c.b), c.a};
}

inline Color Darker(Color c, float f) { return {c.r * (1.f - f), c.g * (1.f - f), c.b * (1.f - f), c.a}; }

// Dear ImGui's own screens (the OnGUI screens, the window's settings) in the same
// palette, so no stock blue shows between the game's widgets.
inline void ApplyToImGui(ImGuiStyle& style) {
  auto v4 = [](Color c, float alpha = 1.f) { return ImVec4(c.r, c.g, c.b, c.a * alpha); };
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = v4(kText);
  c[ImGuiCol_TextDisabled] = v4(kMuted);
  c[ImGuiCol_WindowBg] = v4(kCharcoal, 0.96f / kCharcoal.a);
  c[ImGuiCol_PopupBg] = v4(kCharcoal, 1.f / kCharcoal.a);
  c[ImGuiCol_Border] = v4(kEdge);
  c[ImGuiCol_FrameBg] = v4(kTrack, 1.f / kTrack.a);
  c[ImGuiCol_FrameBgHovered] = v4(Lighter(kSlate, 0.1f));
  c[ImGuiCol_FrameBgActive] = v4(Lighter(kSlate, 0.2f));
  c[ImGuiCol_Button] = v4(kSlate);
  c[ImGuiCol_ButtonHovered] = v4(Lighter(kSlate, 0.2f));
  c[ImGuiCol_ButtonActive] = v4(Darker(kAmber, 0.2f));
  c[ImGuiCol_Header] = v4(kOlive);
  c[ImGuiCol_HeaderHovered] = v4(Lighter(kOlive, 0.15f));
  c[ImGuiCol_HeaderActive] = v4(Lighter(kOlive, 0.3f));
  c[ImGuiCol_CheckMark] = v4(kAmber);
  c[ImGuiCol_SliderGrab] = v4(kAmber);
  c[ImGuiCol_SliderGrabActive] = v4(Lighter(kAmber, 0.2f));
  c[ImGuiCol_Separator] = v4(kEdge);
  c[ImGuiCol_TableRowBg] = v4(kSlate, 0.f);
  c[ImGuiCol_TableRowBgAlt] = v4(kSlate, 0.35f);
  c[ImGuiCol_TableHeaderBg] = v4(kSlate);
  c[ImGuiCol_TableBorderLight] = v4(kEdge, 0.5f);
  c[ImGuiCol_NavHighlight] = v4(kAmber);
}

}  // namespace centurion::desktop::theme
