#pragma once
// The mission HUD's health bar: mirrors the whole number that the FPS framework
// shows in its health text in a slider of 0 to 100, and colours the bar red at 30
// or less, white above. A text that is not a whole number leaves the bar, its colour
// and remaininghealth as they were for that frame and logs an error line.

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace centurion {

class HealthSlider_script : public Component {
 public:
  Label* Healthtext = nullptr;
  Slider* healthSlider = nullptr;
  Image* sliderImage = nullptr;
  std::int32_t remaininghealth = 0;

  void Start() override;
  void Update() override;

  static void Register(Registry& r);

 private:
  // The health text as last read, so an unchanged text is not read again.
  const Label* readLabel_ = nullptr;
  std::uint64_t readVersion_ = 0;
  std::optional<std::int32_t> readHealth_;
};

}  // namespace centurion
