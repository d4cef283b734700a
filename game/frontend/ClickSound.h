#pragma once
// Gives a button its click: each press plays the clip once through the first
// audio source of the button's object, mixed over anything it is playing.
//
// At creation it asks to keep its object across scene loads (the platform keeps
// only root objects, so a button inside a panel stays with its scene). At start
// it adds a silent audio source; the first source of the object (the added one,
// or one the scene set up earlier) carries the click clip from then on.

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class ClickSound : public Component {
 public:
  AudioClip sound;

  void Awake() override;
  void Start() override;

  void PlaySound();

  // Looked up on the component's own object at each use.
  Button* button() const;
  AudioSource* source() const;

  static void Register(Registry& r);
};

}  // namespace centurion
