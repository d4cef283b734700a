#pragma once
// Keeps one background music object per run.
//
// The first music object created in a run becomes the survivor and is kept
// across scene loads; every later one destroys its own object as it is created,
// so the music neither restarts nor doubles when a scene with its own music
// object loads again. The survivor is tested through its life token: once its
// component is destroyed the reference counts as empty and the next music object
// takes its place. The music itself is the object's own audio source.

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class BackGrounddSound_Script : public Component {
 public:
  ~BackGrounddSound_Script() override;

  void Awake() override;

  // The surviving music component, or nullptr.
  static BackGrounddSound_Script* Instance();

  static void Register(Registry& r);
  static void ResetStatics();

 private:
  // Never read without instanceLife_: a destroyed survivor counts as empty.
  static inline thread_local BackGrounddSound_Script* instance = nullptr;
  static inline thread_local LifeToken instanceLife_{};
};

}  // namespace centurion
