#pragma once
// The game's sounds, made at start-up rather than shipped: each clip name maps to a
// short synthesized sample (mono float, 44.1 kHz). The kind of sound follows the
// name (music, enemy voice, throw, shot, explosion, head shot, hit, kill, footstep,
// bounce, hurt, click, start; anything else a blip whose pitch comes from the name), so every clip the scenes
// name is audible and the same name always sounds the same. Samples are made on first use and kept.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace centurion::desktop {

using Samples = std::vector<float>;

class SoundBank {
 public:
  static constexpr int kRate = 44100;

  // The samples of a clip; never empty.
  std::shared_ptr<const Samples> Get(const std::string& clip);

  // What a name sounds like (exposed for tests and for the mixer's loop choice).
  enum class Kind {
    Music,
    Voice,
    Throw,
    Shot,
    Explosion,
    HeadShot,
    Hit,
    Kill,
    Footstep,
    Bounce,
    Hurt,
    Click,
    Start,
    Blip
  };
  static Kind KindOf(const std::string& clip);

 private:
  static Samples Make(const std::string& clip);
  std::map<std::string, std::shared_ptr<const Samples>> clips_;
};

}  // namespace centurion::desktop
