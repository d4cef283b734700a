/*
 * Drives the health bar from the text of a label: Update parses the number, keeps it in
 * remaininghealth and passes it to the slider and the image colour. The parsed result is cached
 * against the label and its text version, so unchanged text isn't parsed again.
 */
#include "game/aids/HealthSlider_script.h"

#include <optional>
#include <string>

#include "game/state/WholeNumber.h"
#include "platform/Math.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr float kBarMaximum = 100.f;
constexpr std::int32_t kLowHealth = 30;

}  // namespace

void HealthSlider_script::Start() {
  if (healthSlider) healthSlider->SetMaxValue(kBarMaximum);
}

void HealthSlider_script::Update() {
  if (!Healthtext) return;
  // The label is compared too, because a different label could carry the same version number.
  if (Healthtext != readLabel_ || Healthtext->textVersion() != readVersion_) {
    readHealth_ = ParseWholeNumber(Healthtext->text());
    readLabel_ = Healthtext;
    readVersion_ = Healthtext->textVersion();
  }
  const std::optional<std::int32_t> health = readHealth_;
  // A failed parse is cached as well, but logged on every frame until the text changes; the bar
  // keeps its last value and colour.
  if (!health) {
    LogError("HealthSlider_script: the health text \"" + Healthtext->text() + "\" is not a whole number");
    return;
  }
  remaininghealth = *health;
  if (healthSlider) healthSlider->SetValue(static_cast<float>(remaininghealth));
  // 31 is still white, 30 is red.
  if (sliderImage) sliderImage->SetColor(remaininghealth > kLowHealth ? Color::White() : Color::Red());
}

void HealthSlider_script::Register(Registry& r) {
  r.Class<HealthSlider_script>("HealthSlider_script")
      .Field("Healthtext", &HealthSlider_script::Healthtext)
      .Field("healthSlider", &HealthSlider_script::healthSlider)
      .Field("sliderImage", &HealthSlider_script::sliderImage)
      .Field("remaininghealth", &HealthSlider_script::remaininghealth);
}

}  // namespace centurion
