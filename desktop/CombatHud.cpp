#include "desktop/CombatHud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/FirstPersonController.h"
#include "desktop/Theme.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using theme::ToU32;
const ImU32 kPanel = ToU32(theme::kPlate);
const ImU32 kText = ToU32(theme::kText);
const ImU32 kCaption = ToU32(theme::kPlateCaption);
const ImU32 kAmber = ToU32(theme::kAmber);
const ImU32 kRed = ToU32(theme::kRed);

ImU32 WithAlpha(ImU32 color, float alpha) {
  const auto a = static_cast<ImU32>(std::clamp(alpha, 0.f, 1.f) *
                                    static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF));
  return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

// Red at the screen's edges fading inwards, `depth` pixels deep.
void EdgeGlow(ImDrawList& draw, float w, float h, float depth, ImU32 color) {
  const ImU32 clear = WithAlpha(color, 0.f);
  draw.AddRectFilledMultiColor({0, 0}, {w, depth}, color, color, clear, clear);
  draw.AddRectFilledMultiColor({0, h - depth}, {w, h}, clear, clear, color, color);
  draw.AddRectFilledMultiColor({0, 0}, {depth, h}, color, clear, clear, color);
  draw.AddRectFilledMultiColor({w - depth, 0}, {w, h}, clear, color, color, clear);
}

void Text(ImDrawList& draw, const WindowFonts& fonts, Face face, float size, ImVec2 at, ImU32 color,
          const std::string& text) {
  fonts.Draw(draw, face, size, {at.x + 1.f, at.y + 1.f}, IM_COL32(0, 0, 0, 160), text);
  fonts.Draw(draw, face, size, at, color, text);
}

}  // namespace

float CombatHud::TextPixels(float referencePixels, float windowHeight) {
  return std::max(14.f, std::round(referencePixels * windowHeight / 720.f));
}

std::optional<WeaponReadout> CombatHud::ReadWeapon(std::int32_t selected) const {
  FpsWeapon* chosen = nullptr;
  for (FpsWeapon* w : PlayerWeaponList(framework_)) {
    if (w->weaponNumber() == FirstPersonController::kGrenadeWeapon) continue;
    if (w->weaponNumber() == selected || (selected == 0 && !chosen)) chosen = w;
  }
  if (!chosen) return std::nullopt;
  WeaponReadout r;
  r.name = chosen->gameObject().name();
  r.number = chosen->weaponNumber();
  r.usesMagazine = chosen->usesMagazine();
  r.magazine = chosen->magazine();
  r.reserve = chosen->ammo();
  r.reloading = chosen->reloading();
  r.melee = chosen->isMelee();
  return r;
}

void CombatHud::Update(std::int32_t selected, double now) {
  std::optional<WeaponReadout> next = ReadWeapon(selected);
  if (next && weapon_) {
    const bool changed = next->number != weapon_->number;
    const bool reloaded = !changed && next->usesMagazine && next->magazine > weapon_->magazine;
    if (changed || reloaded) reloadAt_ = now;
  }
  weapon_ = std::move(next);
}

ViewWeaponState CombatHud::ViewState(const CombatFeedback& f, double now) const {
  ViewWeaponState s;
  s.name = weapon_ ? weapon_->name : std::string();
  s.sinceShot = now - f.shotAt;
  s.sinceReload = now - reloadAt_;
  s.bobPhase = f.walkPhase;
  s.bob = f.walk;
  return s;
}

void CombatHud::Draw(ImDrawList& draw, const WindowFonts& fonts, const HudView& v, const CombatFeedback& f,
                     double now) const {
  // A nearby blast whitens the view for a moment.
  const double sinceBlast = now - f.blastAt;
  if (sinceBlast < 0.3) {
    const float near = std::clamp(1.f - glm::distance(f.blastPoint, v.eye) / 30.f, 0.f, 1.f);
    draw.AddRectFilled({0, 0}, {v.width, v.height},
                       IM_COL32(255, 210, 150, static_cast<int>(150.f * near * (1.f - sinceBlast / 0.3))));
  }
  DrawHurt(draw, fonts, v, f, now);
  DrawAmmo(draw, fonts, v);
}

void CombatHud::DrawCrosshair(ImDrawList& draw, const HudView& v, const CombatFeedback& f, double now) const {
  const float s = v.height / 720.f;
  const ImVec2 c{std::floor(v.width * 0.5f), std::floor(v.height * 0.5f)};
  const float kick = ViewWeapon::Kick(now - f.shotAt);
  const float arm = std::max(8.f, 12.f * s), gap = std::max(3.f, 5.f * s) + 10.f * s * kick;
  const float thick = std::max(2.f, 2.f * s);
  for (int pass = 0; pass < 2; ++pass) {
    const float t = pass == 0 ? thick + 2.f : thick;
    const ImU32 col = pass == 0 ? IM_COL32(0, 0, 0, 190) : IM_COL32(255, 255, 255, 240);
    draw.AddLine({c.x - gap - arm, c.y}, {c.x - gap, c.y}, col, t);
    draw.AddLine({c.x + gap, c.y}, {c.x + gap + arm, c.y}, col, t);
    draw.AddLine({c.x, c.y - gap - arm}, {c.x, c.y - gap}, col, t);
    draw.AddLine({c.x, c.y + gap}, {c.x, c.y + gap + arm}, col, t);
  }
  draw.AddRectFilled({c.x - 1.f, c.y - 1.f}, {c.x + 1.f, c.y + 1.f}, IM_COL32(255, 255, 255, 255));

  const double sinceHit = now - f.hitAt;
  if (sinceHit >= kHitMarkerSeconds || sinceHit < 0.0) return;
  const float fade = 1.f - static_cast<float>(sinceHit / kHitMarkerSeconds) * 0.6f;
  const float inner = (f.headHit ? 9.f : 7.f) * s + 4.f, outer = inner + (f.headHit ? 14.f : 9.f) * s + 4.f;
  const float width = std::max(2.f, (f.headHit ? 3.5f : 2.5f) * s);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.25f + static_cast<float>(i) * kPi * 0.5f;
    const ImVec2 d{std::cos(a), std::sin(a)};
    const ImVec2 p0{c.x + d.x * inner, c.y + d.y * inner}, p1{c.x + d.x * outer, c.y + d.y * outer};
    if (f.headHit)
      draw.AddLine(p0, p1, WithAlpha(kRed, fade), width + 3.f);
    else
      draw.AddLine(p0, p1, IM_COL32(0, 0, 0, static_cast<int>(150 * fade)), width + 2.f);
    draw.AddLine(p0, p1, IM_COL32(255, 255, 255, static_cast<int>(255 * fade)), width);
  }
}

void CombatHud::DrawHurt(ImDrawList& draw, const WindowFonts& fonts, const HudView& v,
                         const CombatFeedback& f, double now) const {
  const float s = v.height / 720.f;
  if (v.health > 0.f && v.health < kLowHealth) {
    // A slow pulse, about one beat a second, deeper the lower the health.
    const float beat = 0.5f + 0.5f * std::sin(static_cast<float>(now) * 2.f * kPi * 0.9f);
    const float depth = 1.f - v.health / kLowHealth;
    EdgeGlow(draw, v.width, v.height, v.height * (0.16f + 0.06f * beat),
             WithAlpha(kRed, 0.25f + 0.3f * beat * (0.5f + 0.5f * depth)));
    // The warning sits on a dark plate below the crosshair, clear of the weapon.
    const std::string warning = "LOW HEALTH";
    const float size = TextPixels(22.f, v.height), pad = std::max(6.f, 10.f * s);
    const float width = fonts.Measure(Face::Text, size, warning).x;
    const ImVec2 at{v.width * 0.5f - width * 0.5f, v.height * 0.64f};
    draw.AddRectFilled({at.x - pad * 1.6f, at.y - pad * 0.6f},
                       {at.x + width + pad * 1.6f, at.y + size + pad * 0.6f}, IM_COL32(0x1E, 0x0C, 0x0C, 200),
                       size);
    draw.AddRect({at.x - pad * 1.6f, at.y - pad * 0.6f},
                 {at.x + width + pad * 1.6f, at.y + size + pad * 0.6f}, WithAlpha(kRed, 0.5f + 0.5f * beat),
                 size, 0, std::max(1.5f, 2.f * s));
    Text(draw, fonts, Face::Text, size, at, IM_COL32(0xFF, 0xD6, 0xD2, 255), warning);
  }
  const double since = now - f.hurtAt;
  if (since < 0.0) return;
  if (since < kHurtFlashSeconds)
    EdgeGlow(draw, v.width, v.height, v.height * 0.2f,
             WithAlpha(kRed, 0.6f * (1.f - static_cast<float>(since / kHurtFlashSeconds))));
  if (!f.hurtHasSource || since >= kHurtWedgeSeconds) return;
  // A wedge on a ring round the crosshair, towards the attacker (up is straight ahead).
  const glm::vec3 to = f.hurtFrom - v.eye;
  const float bearing = std::atan2(to.x, to.z) - v.yaw;
  const float screen = bearing - kPi * 0.5f;
  const ImVec2 c{v.width * 0.5f, v.height * 0.5f};
  const float radius = v.height * 0.2f, spread = 0.28f;
  const float alpha = 1.f - static_cast<float>(since / kHurtWedgeSeconds);
  draw.PathArcTo(c, radius, screen - spread, screen + spread, 16);
  draw.PathStroke(WithAlpha(kRed, 0.9f * alpha), 0, std::max(6.f, 12.f * s));
  const ImVec2 d{std::cos(screen), std::sin(screen)}, n{-d.y, d.x};
  const float tip = radius + 26.f * s + 6.f, base = radius + 8.f * s, half = 12.f * s + 3.f;
  draw.AddTriangleFilled(
      {c.x + d.x * tip, c.y + d.y * tip}, {c.x + d.x * base + n.x * half, c.y + d.y * base + n.y * half},
      {c.x + d.x * base - n.x * half, c.y + d.y * base - n.y * half}, WithAlpha(kRed, 0.95f * alpha));
}

std::optional<Rect> CombatHud::AmmoPanel(const HudView& v) const {
  if (!weapon_) return std::nullopt;
  const float s = v.height / 720.f;
  const float pad = std::max(8.f, 12.f * s);
  const float panelW = std::max(190.f, 250.f * s);
  const float panelH = pad * 2.f + TextPixels(16.f, v.height) + TextPixels(44.f, v.height) + 4.f;
  const float right = v.width - v.marginRight - std::max(12.f, 24.f * s);
  const float bottom = v.height - v.marginBottom - std::max(10.f, 20.f * s);
  return Rect{right - panelW, bottom - panelH, panelW, panelH};
}

void CombatHud::DrawAmmo(ImDrawList& draw, const WindowFonts& fonts, const HudView& v) const {
  const std::optional<Rect> panel = AmmoPanel(v);
  if (!panel) return;
  const float s = v.height / 720.f;
  const float caption = TextPixels(16.f, v.height), big = TextPixels(44.f, v.height),
              mid = TextPixels(26.f, v.height);
  const float pad = std::max(8.f, 12.f * s);
  const ImVec2 min{panel->x, panel->y}, max{panel->right(), panel->bottom()};
  draw.AddRectFilled(min, max, kPanel, 6.f * std::max(1.f, s));

  const WeaponReadout& w = *weapon_;
  Text(draw, fonts, Face::Text, caption, {min.x + pad, min.y + pad}, kCaption, "Ammo");
  Text(draw, fonts, Face::Text, caption,
       {max.x - pad - fonts.Measure(Face::Text, caption, w.name).x, min.y + pad}, kText, w.name);
  const float row = min.y + pad + caption + 4.f;
  if (w.melee) {
    Text(draw, fonts, Face::Text, mid, {min.x + pad, row + (big - mid) * 0.5f}, kText, "Melee");
    return;
  }
  const std::string rounds = std::to_string(w.usesMagazine ? w.magazine : w.reserve);
  const bool empty = (w.usesMagazine ? w.magazine : w.reserve) <= 0;
  Text(draw, fonts, Face::Display, big, {min.x + pad, row}, empty ? kRed : kText, rounds);
  float x = min.x + pad + fonts.Measure(Face::Text, big, rounds).x + 8.f * s;
  if (w.usesMagazine) {
    const std::string reserve = "/ " + std::to_string(w.reserve);
    Text(draw, fonts, Face::Text, mid, {x, row + big - mid - 2.f * s}, kCaption, reserve);
    x += fonts.Measure(Face::Text, mid, reserve).x + 10.f * s;
  }
  std::string state;
  ImU32 color = kAmber;
  if (w.reloading)
    state = "Reloading";
  else if (w.usesMagazine && w.magazine <= 0 && w.reserve > 0)
    state = "Reload";
  else if (empty && w.reserve <= 0)
    state = "Empty", color = kRed;
  if (!state.empty())
    Text(draw, fonts, Face::Text, caption,
         {max.x - pad - fonts.Measure(Face::Text, caption, state).x, row + big - caption - 2.f * s}, color,
         state);
}

}  // namespace centurion::desktop
