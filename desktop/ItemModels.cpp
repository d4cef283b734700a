/*
 * Turns an item's name into a list of coloured boxes placed in the world. AppendItem picks the
 * builder by name: each gear item has its own, while a gun's figures come from a table and go
 * through AppendGun, which hands launchers on to AppendTube. The builders measure in the item's
 * own frame and add boxes through Part, which applies the caller's ItemFrame. They append to the
 * caller's vector and leave what it already holds. The tables are constant, so calls share no
 * changing state and can come in any order.
 */
#include "desktop/ItemModels.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace centurion::desktop {
namespace {

constexpr glm::vec3 kBlack{0.16f, 0.17f, 0.18f}, kSteel{0.3f, 0.31f, 0.33f}, kOlive{0.33f, 0.37f, 0.25f},
    kWood{0.46f, 0.28f, 0.15f}, kTan{0.55f, 0.47f, 0.33f}, kGunmetal{0.22f, 0.23f, 0.25f},
    kDrab{0.36f, 0.38f, 0.26f};

// Names are compared whole and case-sensitively, so "pistol" would not find "Pistol".
struct NamedGun {
  std::string_view name;
  GunModel model;
};

// back, front, height, width, barrel, barrel radius, stock; magazine, pump, two-handed
// grip, scope, tube; hold; pitch and back kick; body and trim colours.
const std::array<NamedGun, 6> kGuns{{
    {"Pistol",
     {-0.05f,
      0.13f,
      0.034f,
      0.028f,
      0.012f,
      0.007f,
      0.f,
      false,
      false,
      true,
      false,
      false,
      {0.1f, -0.125f, 0.4f},
      0.22f,
      0.035f,
      kBlack,
      kSteel}},
    {"Shotgun",
     {-0.07f,
      0.2f,
      0.05f,
      0.036f,
      0.26f,
      0.012f,
      0.24f,
      false,
      true,
      false,
      false,
      false,
      {0.16f, -0.16f, 0.34f},
      0.16f,
      0.07f,
      kWood,
      kSteel}},
    {"SMG",
     {-0.06f,
      0.13f,
      0.055f,
      0.032f,
      0.07f,
      0.008f,
      0.13f,
      true,
      false,
      false,
      false,
      false,
      {0.15f, -0.15f, 0.36f},
      0.08f,
      0.04f,
      kGunmetal,
      kBlack}},
    {"Assault Rifle",
     {-0.08f,
      0.2f,
      0.06f,
      0.034f,
      0.22f,
      0.009f,
      0.24f,
      true,
      false,
      false,
      false,
      false,
      {0.16f, -0.16f, 0.34f},
      0.07f,
      0.05f,
      kOlive,
      kBlack}},
    {"Sniper Rifle",
     {-0.09f,
      0.22f,
      0.055f,
      0.032f,
      0.38f,
      0.008f,
      0.28f,
      true,
      false,
      false,
      true,
      false,
      {0.16f, -0.16f, 0.32f},
      0.12f,
      0.06f,
      kTan,
      kBlack}},
    {"Rocket Launcher",
     {-0.4f,
      0.42f,
      0.11f,
      0.11f,
      0.f,
      0.055f,
      0.f,
      false,
      false,
      false,
      false,
      true,
      {0.17f, -0.11f, 0.3f},
      0.2f,
      0.09f,
      kDrab,
      kBlack}},
}};
// Kept out of kGuns so that AppendItem, which searches only that table, still reports an unknown
// name as no item.
const GunModel kCarbine{-0.08f,
                        0.18f,
                        0.055f,
                        0.034f,
                        0.16f,
                        0.009f,
                        0.24f,
                        true,
                        false,
                        false,
                        false,
                        false,
                        {0.16f, -0.16f, 0.34f},
                        0.09f,
                        0.05f,
                        kTan,
                        kBlack};

// A name's position here decides which tile its picture takes. Each name must also be one
// AppendItem knows, since the picture's camera needs at least one box to frame.
constexpr std::array<std::string_view, 9> kItemNames{"Pistol",        "Shotgun",      "SMG",
                                                     "Assault Rifle", "Sniper Rifle", "Rocket Launcher",
                                                     "Body Armour",   "Grenade",      "Health Pack"};

// Places one box: the centre is rotated by the frame's axes and moved to its origin, while the
// half sizes stay along the box's own axes. The turn acts about the box's centre, so a tilted part
// keeps its place. Sizes are halves: 0.03 makes a part 0.06 m across.
Box Part(const ItemFrame& f, glm::vec3 center, glm::vec3 half, glm::vec3 color,
         const glm::mat3& turn = glm::mat3(1.f)) {
  return {f.origin + f.axes * center, half, f.axes * turn, glm::vec4(color, 1.f), Surface::Plain};
}

// A positive angle leans the top ahead and the bottom back, a negative one the reverse. At 0.3 the
// foot of a grip, 0.05 m below its centre, moves about 0.015 m back.
glm::mat3 Pitch(float radians) { return glm::mat3(glm::rotate(glm::mat4(1.f), radians, glm::vec3(1, 0, 0))); }

// A launch tube on the shoulder: the tube with its flared ends, a sight, the grips
// below and the warhead ahead.
void AppendTube(const ItemFrame& f, const GunModel& g, std::vector<Box>& out) {
  // The launcher's height is twice its radius (0.11 and 0.055), so the tube's underside lies at y
  // = 0, the same base line as a gun's receiver, and the grips hang below it.
  const float r = g.barrelRadius, y = g.height * 0.5f, mid = (g.back + g.front) * 0.5f;
  out.push_back(Part(f, {0.f, y, mid}, {r, r, (g.front - g.back) * 0.5f}, g.body));
  out.push_back(Part(f, {0.f, y, g.front + 0.03f}, {r * 1.18f, r * 1.18f, 0.03f}, g.trim));
  out.push_back(Part(f, {0.f, y, g.back - 0.02f}, {r * 1.12f, r * 1.12f, 0.02f}, g.trim));
  out.push_back(Part(f, {0.f, y, mid + 0.1f}, {r * 1.04f, r * 1.04f, 0.015f}, g.body * 0.8f));
  out.push_back(Part(f, {-r - 0.012f, y + r * 0.6f, 0.12f}, {0.012f, 0.03f, 0.035f}, g.trim));
  out.push_back(Part(f, {0.f, -0.045f, -0.02f}, {0.016f, 0.05f, 0.02f}, g.trim, Pitch(0.3f)));
  out.push_back(Part(f, {0.f, -0.04f, 0.2f}, {0.015f, 0.045f, 0.018f}, g.trim, Pitch(0.15f)));
  const glm::vec3 warhead = g.body * 0.7f;
  // The two steps overlap slightly: with front at 0.42 they span 0.475 to 0.565 and 0.56 to 0.62.
  // The tip ends at front + 0.2, the distance MuzzleOf uses, so the two must change together.
  out.push_back(Part(f, {0.f, y, g.front + 0.1f}, {r * 0.8f, r * 0.8f, 0.045f}, warhead));
  out.push_back(Part(f, {0.f, y, g.front + 0.17f}, {r * 0.45f, r * 0.45f, 0.03f}, warhead));
}

// A vest of plates and pouches, its front towards +z.
void AppendArmour(const ItemFrame& f, std::vector<Box>& out) {
  const glm::vec3 webbing = kDrab * 0.7f;
  out.push_back(Part(f, {0.f, 0.f, 0.f}, {0.17f, 0.21f, 0.04f}, kDrab));
  // Sunk into the vest but standing 0.009 m proud of it (0.049 against 0.04), because faces at the
  // same depth would flicker.
  out.push_back(Part(f, {0.f, 0.06f, 0.043f}, {0.12f, 0.1f, 0.006f}, kDrab * 1.15f));
  for (const float x : {-0.115f, 0.115f}) {
    out.push_back(Part(f, {x, 0.25f, -0.01f}, {0.045f, 0.05f, 0.045f}, webbing));
    out.push_back(Part(f, {x * 1.52f, -0.02f, 0.f}, {0.012f, 0.15f, 0.036f}, kBlack));
  }
  for (const float x : {-0.11f, 0.f, 0.11f}) {
    out.push_back(Part(f, {x, -0.115f, 0.055f}, {0.045f, 0.06f, 0.022f}, kTan));
    // The flap reaches z = 0.08, just past the pouch's 0.077, and is slightly wider, so it shows
    // as a lid.
    out.push_back(Part(f, {x, -0.06f, 0.066f}, {0.046f, 0.01f, 0.014f}, kTan * 0.8f));
  }
}

// A ridged olive body under a steel fuse, its lever and ring.
void AppendGrenade(const ItemFrame& f, std::vector<Box>& out) {
  out.push_back(Part(f, {0.f, 0.f, 0.f}, {0.03f, 0.04f, 0.03f}, kOlive));
  // The ridges stand 0.004 m out from the body. Spaced 0.022 apart and 0.014 thick, they leave
  // grooves 0.008 m high.
  for (const float y : {-0.022f, 0.f, 0.022f})
    out.push_back(Part(f, {0.f, y, 0.f}, {0.034f, 0.007f, 0.034f}, kOlive * 0.82f));
  out.push_back(Part(f, {0.f, 0.05f, 0.f}, {0.013f, 0.012f, 0.013f}, kSteel));
  out.push_back(Part(f, {0.024f, 0.03f, 0.f}, {0.005f, 0.036f, 0.01f}, kSteel * 1.2f));
  out.push_back(Part(f, {-0.022f, 0.058f, 0.f}, {0.013f, 0.003f, 0.013f}, kSteel * 1.3f));
}

// A white case with a red cross on its face and a handle on top.
void AppendHealthPack(const ItemFrame& f, std::vector<Box>& out) {
  const glm::vec3 shell{0.86f, 0.85f, 0.81f}, red{0.78f, 0.12f, 0.1f};
  out.push_back(Part(f, {0.f, 0.f, 0.f}, {0.15f, 0.1f, 0.05f}, shell));
  // The seam is 0.002 m larger than the case on each side, so it shows all the way round instead
  // of sharing the shell's faces.
  out.push_back(Part(f, {0.f, 0.03f, 0.f}, {0.152f, 0.004f, 0.052f}, shell * 0.7f));
  out.push_back(Part(f, {0.f, -0.025f, 0.052f}, {0.05f, 0.016f, 0.004f}, red));
  out.push_back(Part(f, {0.f, -0.025f, 0.052f}, {0.016f, 0.05f, 0.004f}, red));
  for (const float x : {-0.1f, 0.1f}) {
    out.push_back(Part(f, {x, 0.03f, 0.055f}, {0.014f, 0.012f, 0.005f}, kSteel * 1.4f));
    // The posts rise from 0.098, just inside the case's top at 0.1, to 0.122, and so run into the
    // handle bar, whose underside is at 0.116.
    out.push_back(Part(f, {x * 0.45f, 0.11f, 0.f}, {0.008f, 0.012f, 0.01f}, kBlack));
  }
  out.push_back(Part(f, {0.f, 0.125f, 0.f}, {0.055f, 0.009f, 0.013f}, kBlack));
}

}  // namespace

// The reference points into constant tables that last as long as the program, so a caller may keep
// it.
const GunModel& GunModelOf(std::string_view name) {
  for (const NamedGun& g : kGuns)
    if (g.name == name) return g.model;
  return kCarbine;
}

// For the Assault Rifle this gives 0.2 + 0.22 = 0.42 ahead at y = 0.03; for the launcher, the
// warhead's tip at 0.62.
glm::vec3 MuzzleOf(const GunModel& g) {
  if (g.tube) return {0.f, g.height * 0.5f, g.front + 0.2f};
  return {0.f, g.height * 0.5f, g.front + g.barrel};
}

// A stock length above 0 separates the long guns from the pistol throughout: it decides the
// barrel's height, the grip's depth and colour, and whether there is a handguard. The receiver
// spans y = 0 to height, so parts below it have negative y. Only the receiver box moves with
// slideBack; barrel and sights stay put, and a launcher ignores it.
void AppendGun(const ItemFrame& f, const GunModel& g, float slideBack, std::vector<Box>& out) {
  if (g.tube) return AppendTube(f, g, out);
  const float length = g.front - g.back, topY = g.height * 0.5f;
  // Without a stock the barrel sits a tenth of the height above the slide's middle: 0.017 + 0.0034
  // = 0.0204 for the Pistol.
  const float barrelY = g.stock > 0.f ? topY : topY + g.height * 0.1f;
  // Receiver (on the pistol the slide, which runs back as it fires, over its frame).
  out.push_back(Part(f, {0.f, topY, (g.back + g.front) * 0.5f - slideBack},
                     {g.width * 0.5f, g.height * 0.5f, length * 0.5f}, g.body));
  if (g.barrel > 0.f)
    out.push_back(Part(f, {0.f, barrelY, g.front + g.barrel * 0.5f},
                       {g.barrelRadius, g.barrelRadius, g.barrel * 0.5f}, g.trim));
  // Sights: a post at the front, a notch at the back; or a scope on its mounts.
  if (g.scope) {
    const float z = (g.back + g.front) * 0.5f;
    out.push_back(Part(f, {0.f, g.height + 0.032f, z}, {0.015f, 0.015f, 0.1f}, g.trim));
    out.push_back(Part(f, {0.f, g.height + 0.032f, z + 0.1f}, {0.021f, 0.021f, 0.02f}, g.trim));
    out.push_back(Part(f, {0.f, g.height + 0.032f, z - 0.1f}, {0.019f, 0.019f, 0.015f}, g.trim));
    // The mounts bridge the gap between receiver and scope: on the Sniper Rifle they reach from
    // 0.055 to 0.075, and the scope's underside is at 0.072.
    for (const float dz : {-0.05f, 0.05f})
      out.push_back(Part(f, {0.f, g.height + 0.01f, z + dz}, {0.007f, 0.01f, 0.008f}, kSteel));
  } else {
    out.push_back(Part(f, {0.f, g.height + 0.006f, g.front - 0.012f}, {0.003f, 0.006f, 0.004f}, g.trim));
    out.push_back(
        Part(f, {0.f, g.height + 0.005f, g.back + 0.015f}, {g.width * 0.45f, 0.005f, 0.006f}, g.trim));
  }
  // Grip, raked back, with the trigger guard in front of it.
  const float gripDepth = g.stock > 0.f ? 0.035f : 0.04f;
  out.push_back(Part(f, {0.f, -0.045f, -0.02f}, {g.width * 0.45f, 0.05f, gripDepth * 0.5f},
                     g.stock > 0.f ? g.trim : g.body * 1.3f, Pitch(0.3f)));
  out.push_back(Part(f, {0.f, -0.012f, 0.025f}, {0.004f, 0.012f, 0.02f}, g.trim));
  // The stock runs back from the receiver's rear end. The handguard covers the first 60% of the
  // barrel, 0.2 to 0.332 on the Assault Rifle.
  if (g.stock > 0.f) {
    out.push_back(Part(f, {0.f, topY - 0.005f, g.back - g.stock * 0.5f},
                       {g.width * 0.42f, g.height * 0.45f, g.stock * 0.5f}, g.body * 0.85f));
    // Handguard under the barrel.
    out.push_back(Part(f, {0.f, barrelY - 0.012f, g.front + g.barrel * 0.3f},
                       {g.width * 0.48f, 0.02f, g.barrel * 0.3f}, g.pump ? g.body * 0.75f : g.body * 0.9f));
  }
  if (g.magazine) {
    // Half the magazine's height. Centring the box 0.85 of that below zero keeps its top just
    // inside the receiver, so no gap opens: 0.06 spans 0.009 down to -0.111 before tilting. Stocks
    // over 0.2 swing its foot ahead; the SMG's, at 0.13, leaves it upright.
    const float drop = g.scope ? 0.032f : 0.06f;
    out.push_back(Part(f, {0.f, -drop * 0.85f, g.front * 0.5f}, {g.width * 0.36f, drop, 0.022f}, g.trim,
                       Pitch(g.stock > 0.2f ? -0.18f : 0.f)));
  }
  // Ends at 90% of the barrel, short of the muzzle: 0.434 against 0.46 on the Shotgun.
  if (g.pump)  // the tube magazine under the barrel
    out.push_back(Part(f, {0.f, barrelY - 0.03f, g.front + g.barrel * 0.45f},
                       {0.01f, 0.01f, g.barrel * 0.45f}, g.trim));
}

std::span<const std::string_view> ItemNames() { return kItemNames; }

// Unlike GunModelOf, this has no fallback: a name found neither among the gear nor in kGuns
// returns false with the vector untouched. Guns are added with the slide closed.
bool AppendItem(std::string_view name, const ItemFrame& frame, std::vector<Box>& out) {
  if (name == "Body Armour") {
    AppendArmour(frame, out);
  } else if (name == "Grenade") {
    AppendGrenade(frame, out);
  } else if (name == "Health Pack") {
    AppendHealthPack(frame, out);
  } else {
    for (const NamedGun& g : kGuns)
      if (g.name == name) {
        AppendGun(frame, g.model, 0.f, out);
        return true;
      }
    return false;
  }
  return true;
}

}  // namespace centurion::desktop
