#pragma once
// The splash scene: the picture and two texts fade in over 1 s; fadingTime
// seconds after the fade-in began the texts fade out over 1 s while the picture
// stays; 1 s later the level service loads "MainMenu". Everything runs in scaled
// game time, so a time scale of 0 holds the sequence.

#include <string>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class SplashScreen : public Component {
 public:
  Image* splashImage = nullptr;
  Label* splashText = nullptr;
  Label* splashText1 = nullptr;
  // Set up with the scene; the sequence always loads "MainMenu".
  std::string loadLevel;
  float fadingTime = 2.f;

  void Start() override;

  void FadeIn();
  void FadeOut();

  Routine SplashSequence();

  static void Register(Registry& r);
};

}  // namespace centurion
