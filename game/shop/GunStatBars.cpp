/*
 * Turns one gun's row of the gun table into three slider positions. Start finds the row by weapon
 * number and hands it, with the whole table and a figure function, to Fill, which looks up the
 * best value and scales the slider between its own limits. This happens once, so a later change to
 * the table does not move the bars.
 */
#include "game/shop/GunStatBars.h"

#include <algorithm>
#include <functional>

#include "platform/Fps.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

namespace centurion {
namespace {

float ShotDamage(const GunData& g) { return g.damage * static_cast<float>(g.pellets) + g.splashDamage; }
// An interval of 0.25 gives 4 shots a second; zero or less counts as 0 instead of dividing by it.
float ShotsPerSecond(const GunData& g) { return g.fireInterval > 0.f ? 1.f / g.fireInterval : 0.f; }
float Reach(const GunData& g) { return g.range; }

// The bar's share of its maximum: the gun's figure against the table's best.
void Fill(GameObject* bar, const std::vector<GunData>& table, const GunData& gun,
          const std::function<float(const GunData&)>& figure) {
  Slider* slider = bar ? bar->slider() : nullptr;
  if (!slider) return;
  float best = 0.f;
  for (const GunData& g : table) best = std::max(best, figure(g));
  const float share = best > 0.f ? figure(gun) / best : 0.f;
  // A figure of 30 against a best of 40 gives 0.75, so a slider running from 0 to 10 stands at
  // 7.5.
  slider->SetValue(slider->minValue() + share * (slider->maxValue() - slider->minValue()));
}

}  // namespace

void GunStatBars::Start() {
  const std::vector<GunData>& table = fps().Guns();
  const auto row =
      std::find_if(table.begin(), table.end(), [&](const GunData& g) { return g.weaponNumber == gun; });
  if (row == table.end()) {
    LogError("GunStatBars: the gun table has no gun " + std::to_string(gun));
    return;
  }
  Fill(Damage, table, *row, ShotDamage);
  Fill(FireRate, table, *row, ShotsPerSecond);
  Fill(Range, table, *row, Reach);
}

void GunStatBars::Register(Registry& r) {
  r.Class<GunStatBars>("GunStatBars")
      .Field("gun", &GunStatBars::gun)
      .Field("Damage", &GunStatBars::Damage)
      .Field("FireRate", &GunStatBars::FireRate)
      .Field("Range", &GunStatBars::Range);
}

}  // namespace centurion
