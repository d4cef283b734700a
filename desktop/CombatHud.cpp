/*
 * Turns the weapon in hand and the latest combat feedback into ImGui shapes and words over the 3D
 * view. Update keeps a snapshot of the selected weapon; ViewState and the ammo panel read it, so
 * they show what the last Update saw. Whatever fades is worked out afresh from the time now less a
 * timestamp, so the draw methods are const and hold no animation state. The hurt wedge and the
 * death screen both take a shooter's direction as the angle from the eye less the view's yaw.
 */
#include "desktop/CombatHud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/FirstPersonController.h"
#include "desktop/Theme.h"
#include "desktop/UiLayout.h"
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

// Scales the alpha the colour already has instead of replacing it: 0.5 on an alpha of 200 gives
// 100. The clamp keeps the result from spilling into the other channels.
ImU32 WithAlpha(ImU32 color, float alpha) {
  const auto a = static_cast<ImU32>(std::clamp(alpha, 0.f, 1.f) *
                                    static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF));
  return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

// Red at the screen's edges fading inwards, `depth` pixels deep.
void EdgeGlow(ImDrawList& draw, float w, float h, float depth, ImU32 color) {
  // The clear end keeps the colour's red, green and blue, so the blend changes in opacity without
  // darkening. ImGui takes the four corners clockwise from the top left.
  const ImU32 clear = WithAlpha(color, 0.f);
  draw.AddRectFilledMultiColor({0, 0}, {w, depth}, color, color, clear, clear);
  draw.AddRectFilledMultiColor({0, h - depth}, {w, h}, clear, clear, color, color);
  draw.AddRectFilledMultiColor({0, 0}, {depth, h}, color, clear, clear, color);
  draw.AddRectFilledMultiColor({w - depth, 0}, {w, h}, clear, color, color, clear);
}

// A wedge on the ring round the crosshair, pointing at whoever fired (up is straight
// ahead): an arc and an arrowhead beyond it, in reference pixels that grow with the scale.
struct WedgeLook {
  float spread;          // half the arc, in radians
  float stroke;          // the arc's width (at least 6 pixels)
  float reach, reachPx;  // how far the head's tip stands beyond the ring: scaled, and fixed
  float half, halfPx;    // half the head's width: scaled, and fixed
  float arcAlpha, headAlpha;
};
constexpr WedgeLook kHurtWedge{0.28f, 12.f, 26.f, 6.f, 12.f, 3.f, 0.9f, 0.95f};
constexpr WedgeLook kDeathWedge{0.3f, 14.f, 34.f, 8.f, 16.f, 4.f, 0.95f, 1.f};

void DrawWedge(ImDrawList& draw, const HudView& v, const glm::vec3& from, const WedgeLook& look,
               float alpha) {
  const glm::vec3 to = from - v.eye;
  // ImGui's angle 0 points right and y grows downwards, so taking off a quarter turn makes
  // straight ahead point up. A shooter due right has a bearing of pi/2 and so a screen angle of 0.
  // Height differences are ignored.
  const float screen = std::atan2(to.x, to.z) - v.yaw - kPi * 0.5f;
  const ImVec2 c{v.width * 0.5f, v.height * 0.5f}, d{std::cos(screen), std::sin(screen)}, n{-d.y, d.x};
  const float radius = v.height * 0.2f, s = v.scale;
  draw.PathArcTo(c, radius, screen - look.spread, screen + look.spread, 16);
  draw.PathStroke(WithAlpha(kRed, look.arcAlpha * alpha), 0, std::max(6.f, look.stroke * s));
  // For the hurt wedge at scale 1 in a view 1080 high, the ring lies at 216 pixels, the head's
  // base at 224 and its tip at 248.
  const float tip = radius + look.reach * s + look.reachPx, base = radius + 8.f * s;
  const float half = look.half * s + look.halfPx;
  draw.AddTriangleFilled({c.x + d.x * tip, c.y + d.y * tip},
                         {c.x + d.x * base + n.x * half, c.y + d.y * base + n.y * half},
                         {c.x + d.x * base - n.x * half, c.y + d.y * base - n.y * half},
                         WithAlpha(kRed, look.headAlpha * alpha));
}

void Text(ImDrawList& draw, const WindowFonts& fonts, Face face, float size, ImVec2 at, ImU32 color,
          const std::string& text) {
  fonts.Draw(draw, face, size, {at.x + 1.f, at.y + 1.f}, IM_COL32(0, 0, 0, 160), text);
  fonts.Draw(draw, face, size, at, color, text);
}

}  // namespace

// Rounds to whole pixels, then applies the least font size: 30 at a text scale of 1.25 is 37.5 and
// becomes 38.
float CombatHud::TextPixels(float referencePixels, float textScale) {
  return std::max(UiLayout::kMinFontPx, std::round(referencePixels * textScale));
}

// With a number given, looks for that weapon; with 0, keeps the first in the list. The grenade is
// skipped before the match, so selecting it reads as no weapon. The values are copied out, so the
// readout holds no weapon pointer.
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

// A reload is recognised by its result, a magazine that grew on the same weapon: 3 to 30 stamps
// the time, 30 to 29 does not. A weapon change stamps it too, so ViewState's sinceReload also
// counts from a switch.
void CombatHud::Update(std::int32_t selected, double now) {
  std::optional<WeaponReadout> next = ReadWeapon(selected);
  if (next && weapon_) {
    const bool changed = next->number != weapon_->number;
    const bool reloaded = !changed && next->usesMagazine && next->magazine > weapon_->magazine;
    if (changed || reloaded) reloadAt_ = now;
  }
  // Stored last, because the comparison above needs the previous readout.
  weapon_ = std::move(next);
}

ViewWeaponState CombatHud::ViewState(const CombatFeedback& f, double now) const {
  ViewWeaponState s;
  s.name = weapon_ ? weapon_->name : std::string();
  s.sinceShot = now - f.shotAt;
  // Before the first stamp reloadAt_ lies a billion seconds back, so this cannot pass for a recent
  // reload.
  s.sinceReload = now - reloadAt_;
  s.bobPhase = f.walkPhase;
  s.bob = f.walk;
  return s;
}

void CombatHud::Draw(ImDrawList& draw, const WindowFonts& fonts, ItemPictures& pictures, const HudView& v,
                     const CombatFeedback& f, double now) const {
  // A nearby blast whitens the view for a moment.
  const double sinceBlast = now - f.blastAt;
  if (sinceBlast < 0.3) {
    // The strength falls with distance and is gone at 30 units. A blast 15 units away and 0.15
    // seconds old gives 150 * 0.5 * 0.5, an alpha of 37.
    const float near = std::clamp(1.f - glm::distance(f.blastPoint, v.eye) / 30.f, 0.f, 1.f);
    draw.AddRectFilled({0, 0}, {v.width, v.height},
                       IM_COL32(255, 210, 150, static_cast<int>(150.f * near * (1.f - sinceBlast / 0.3))));
  }
  DrawHurt(draw, fonts, v, f, now);
  DrawAmmo(draw, fonts, pictures, v);
}

void CombatHud::DrawCrosshair(ImDrawList& draw, const HudView& v, const CombatFeedback& f, double now) const {
  const float s = v.scale;
  const ImVec2 c{std::floor(v.width * 0.5f), std::floor(v.height * 0.5f)};
  const float kick = ViewWeapon::Kick(now - f.shotAt);
  // At scale 1 a kick of 1 opens the gap from 5 to 15 pixels.
  const float arm = std::max(8.f, 12.f * s), gap = std::max(3.f, 5.f * s) + 10.f * s * kick;
  const float thick = std::max(2.f, 2.f * s);
  // The first pass lays wider dark lines under all four arms, which leaves a rim that shows up
  // against a bright scene.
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
  // The fade below is 1 for the first 0.12 of the 0.2 seconds, 0.7 at 0.16 and about 0.4 when this
  // test ends the marker.
  if (sinceHit >= kHitMarkerSeconds || sinceHit < 0.0) return;
  // Full strength for most of its time, then it fades.
  const float fade = 1.f - std::max(0.f, static_cast<float>(sinceHit / kHitMarkerSeconds) - 0.6f) * 1.5f;
  // At scale 1 a body hit's strokes run from 11 to 24 pixels off the centre, a head hit's from 13
  // to 31.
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
  const float s = v.scale;
  if (v.health > 0.f && v.health < kLowHealth) {
    // A slow pulse, about one beat a second, deeper the lower the health.
    const float beat = 0.5f + 0.5f * std::sin(static_cast<float>(now) * 2.f * kPi * 0.9f);
    // 0 at the threshold and close to 1 near death. At health 15 it is 0.5, and the glow's
    // strength swings between 0.25 and 0.25 + 0.3 * 0.75 = 0.475.
    const float depth = 1.f - v.health / kLowHealth;
    EdgeGlow(draw, v.width, v.height, v.height * (0.16f + 0.06f * beat),
             WithAlpha(kRed, 0.25f + 0.3f * beat * (0.5f + 0.5f * depth)));
    // The warning sits on a dark plate below the crosshair, clear of the weapon.
    const std::string warning = "LOW HEALTH";
    const float size = TextPixels(22.f, v.textScale), pad = std::max(6.f, 10.f * s);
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
  // The pulse above depends on health alone, so it has to come before these returns, which depend
  // on the last hit.
  const double since = now - f.hurtAt;
  if (since < 0.0) return;
  if (since < kHurtFlashSeconds)
    EdgeGlow(draw, v.width, v.height, v.height * 0.2f,
             WithAlpha(kRed, 0.6f * (1.f - static_cast<float>(since / kHurtFlashSeconds))));
  if (!f.hurtHasSource || since >= kHurtWedgeSeconds) return;
  DrawWedge(draw, v, f.hurtFrom, kHurtWedge, 1.f - static_cast<float>(since / kHurtWedgeSeconds));
}

// Measures three-digit samples instead of the current counts, so the width does not change as
// rounds are spent.
float CombatHud::AmmoWordsWidth(const WindowFonts& fonts, float textScale, float scale) {
  const float pad = std::max(4.f, 10.f * scale);
  return fonts.Measure(Face::Display, TextPixels(30.f, textScale), "000").x +
         fonts.Measure(Face::Text, TextPixels(24.f, textScale), "/ 000").x + 3.f * pad;
}

// Reads weapon_, so the answer is only as fresh as the last Update.
std::optional<Rect> CombatHud::AmmoPanel(const HudView& v) const {
  if (!weapon_) return std::nullopt;
  if (v.ammo.w > 0.f && v.ammo.h > 0.f) return v.ammo;
  // Where the mission's layout puts it, for a view without one: the bottom right.
  const Rect safe = v.safe.w > 0.f ? v.safe : Rect{0.f, 0.f, v.width, v.height};
  const float s = v.scale;
  // Leaves 16 reference pixels free at the right and bottom: in a 1920 by 1080 view at scale 1
  // without safe margins, the panel starts at 1548, 988.
  return Rect{safe.right() - 372.f * s, safe.bottom() - 92.f * s, 356.f * s, 76.f * s};
}

namespace {

// What the ammo panel says beside the rounds, and in which colour.
std::pair<std::string, ImU32> AmmoState(const WeaponReadout& w, bool reloading) {
  // The order of the tests decides: a reload under way hides the empty magazine. A magazine of 0
  // with 12 in reserve gives "Reload", 0 with 0 gives "Empty". A weapon without a magazine is
  // judged by its reserve.
  const bool empty = (w.usesMagazine ? w.magazine : w.reserve) <= 0;
  if (reloading) return {"Reloading", kAmber};
  if (w.usesMagazine && w.magazine <= 0 && w.reserve > 0) return {"Reload", kAmber};
  if (empty && w.reserve <= 0) return {"Empty", kRed};
  return {"", kText};
}

// Which way the killing shot came from, in the player's words.
std::string FromWhere(const HudView& v, const CombatFeedback& f) {
  if (!f.hurtHasSource) return "";
  const glm::vec3 to = f.hurtFrom - v.eye;
  float bearing = std::atan2(to.x, to.z) - v.yaw;  // 0 ahead, positive to the right
  // The difference of two angles can exceed half a turn, so it is brought back to -pi..pi. A
  // shooter at -3 with a yaw of 3 gives -6, which becomes about 0.28, ahead; left alone it would
  // read as behind.
  bearing = std::remainder(bearing, 2.f * kPi);
  if (std::fabs(bearing) < kPi * 0.25f) return "Shot from ahead";
  if (std::fabs(bearing) > kPi * 0.75f) return "Shot from behind";
  return bearing > 0.f ? "Shot from your right" : "Shot from your left";
}

}  // namespace

// The panel: the gun's picture at the right; its name (or what it needs) over the
// rounds where the panel is tall enough for two lines, the rounds alone where not.
void CombatHud::DrawAmmo(ImDrawList& draw, const WindowFonts& fonts, ItemPictures& pictures,
                         const HudView& v) const {
  const std::optional<Rect> panel = AmmoPanel(v);
  if (!panel) return;
  const Rect& r = *panel;
  const float s = v.scale, pad = std::max(4.f, 10.f * s);
  draw.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, kPanel, std::min(8.f, 6.f * std::max(1.f, s)));
  const WeaponReadout& w = *weapon_;
  const float picH = r.h - 2.f * pad, picW = std::min(picH * ItemPictures::kAspect, r.w * 0.3f);
  const Rect picture = pictures.Draw(draw, w.name, {r.right() - pad - picW, r.y + pad, picW, picH}, 1.f);
  // A returned rectangle without width counts as no picture, and the words may then run up to the
  // right padding.
  const float x0 = r.x + pad, x1 = picture.w > 0.f ? picture.x - pad : r.right() - pad;
  const float caption = TextPixels(16.f, v.textScale), mid = TextPixels(24.f, v.textScale);
  // In a panel 76 high with both scales at 1, 56 pixels are free and 16.8 + 30 are needed, so two
  // lines fit and the rounds shrink from 44 to 40.
  const bool twoLines = r.h - 2.f * pad >= caption * 1.05f + TextPixels(30.f, v.textScale);
  const float big = std::min(TextPixels(44.f, v.textScale), twoLines ? r.h - 2.f * pad - caption : r.h - 2.f);
  const auto [state, stateColor] = AmmoState(w, w.reloading);
  float y = r.y + pad;
  if (twoLines) {
    // The state has priority: the name is dropped when it would come closer to the state than one
    // padding.
    const float stateW = fonts.Measure(Face::Text, caption, state).x;
    if (!state.empty()) Text(draw, fonts, Face::Text, caption, {x1 - stateW, y}, stateColor, state);
    if (fonts.Measure(Face::Text, caption, w.name).x + stateW + pad <= x1 - x0)
      Text(draw, fonts, Face::Text, caption, {x0, y}, kCaption, w.name);
    y = r.bottom() - pad - big;
  } else {
    y = r.y + (r.h - big) * 0.5f;
  }
  if (w.melee) {
    Text(draw, fonts, Face::Display, big, {x0, y}, kText, "Melee");
    return;
  }
  const std::string rounds = std::to_string(w.usesMagazine ? w.magazine : w.reserve);
  const bool empty = (w.usesMagazine ? w.magazine : w.reserve) <= 0;
  Text(draw, fonts, Face::Display, big, {x0, y}, empty ? kRed : kText, rounds);
  float x = x0 + fonts.Measure(Face::Display, big, rounds).x + 6.f * s;
  const float small = std::min(mid, big);
  const std::string reserve = "/ " + std::to_string(w.reserve);
  // A reserve that does not fit is left out whole and x stays where it is, so the state may take
  // that room in the one-line form.
  if (w.usesMagazine && x + fonts.Measure(Face::Text, small, reserve).x <= x1) {
    Text(draw, fonts, Face::Text, small, {x, y + big - small * 1.1f}, kCaption, reserve);
    x += fonts.Measure(Face::Text, small, reserve).x + 8.f * s;
  }
  if (!twoLines && !state.empty() && x + fonts.Measure(Face::Text, caption, state).x <= x1)
    Text(draw, fonts, Face::Text, caption, {x, y + (big - caption) * 0.5f}, stateColor, state);
}

Rect CombatHud::DrawDeath(ImDrawList& draw, const WindowFonts& fonts, const HudView& v,
                          const CombatFeedback& f, double now) const {
  const double since = now - f.hurtAt;
  // Fades in over a quarter of a second, so 0.1 seconds gives 0.4. When the last hurt is ten
  // seconds old or more, or lies ahead of now, the screen shows at full strength.
  const float appear =
      since >= 0.0 && since < 10.0 ? std::clamp(static_cast<float>(since / 0.25), 0.f, 1.f) : 1.f;
  EdgeGlow(draw, v.width, v.height, v.height * 0.18f, WithAlpha(kRed, 0.4f * appear));
  const float big = TextPixels(72.f, v.textScale), line = TextPixels(26.f, v.textScale);
  const std::string title = kKilledInAction, from = FromWhere(v, f);
  const ImVec2 titleSize = fonts.Measure(Face::Display, big, title);
  const float pad = std::max(8.f, 18.f * v.scale);
  // Room for the second line is added only when there is a direction to tell.
  const float bandH = titleSize.y + (from.empty() ? 0.f : line * 1.3f) + pad * 2.f;
  const float top = v.height * 0.3f - bandH * 0.5f;
  draw.AddRectFilledMultiColor({0.f, top}, {v.width * 0.5f, top + bandH}, IM_COL32(10, 4, 4, 0),
                               IM_COL32(10, 4, 4, int(210 * appear)), IM_COL32(10, 4, 4, int(210 * appear)),
                               IM_COL32(10, 4, 4, 0));
  draw.AddRectFilledMultiColor({v.width * 0.5f, top}, {v.width, top + bandH},
                               IM_COL32(10, 4, 4, int(210 * appear)), IM_COL32(10, 4, 4, 0),
                               IM_COL32(10, 4, 4, 0), IM_COL32(10, 4, 4, int(210 * appear)));
  Text(draw, fonts, Face::Display, big, {(v.width - titleSize.x) * 0.5f, top + pad},
       WithAlpha(ToU32(theme::Lighter(theme::kRed, 0.2f)), appear), title);
  if (!from.empty()) {
    const float w = fonts.Measure(Face::Text, line, from).x;
    Text(draw, fonts, Face::Text, line, {(v.width - w) * 0.5f, top + pad + titleSize.y + line * 0.2f},
         WithAlpha(kText, appear), from);
  }
  const Rect banner{0.f, top, v.width, bandH};
  if (!f.hurtHasSource) return banner;
  // The wedge stays on the ring, towards the one who fired.
  DrawWedge(draw, v, f.hurtFrom, kDeathWedge, appear);
  return banner;
}

}  // namespace centurion::desktop
