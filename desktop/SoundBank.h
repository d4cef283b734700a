#pragma once
// The game's sounds, made at start-up rather than shipped. What each clip is comes
// from data (data/sounds.json): its kind (music, effect or voice), which decides its
// volume setting and whether it sounds from a place, and the synthesized sound it is
// made of (a shot, an explosion, a soldier's voice...). A clip the table does not name
// is an effect blip whose pitch comes from its name, with one warning, so every clip
// is audible and the same name always sounds the same. Samples are mono float at
// 44.1 kHz, made on first use and kept.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace centurion::desktop {

using Samples = std::vector<float>;

enum class ClipKind { Music, Effect, Voice };

// The synthesized sounds a clip can be made of.
enum class SoundShape {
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
  Impact,
  Blip
};

struct ClipInfo {
  ClipKind kind = ClipKind::Effect;
  SoundShape shape = SoundShape::Blip;
};

class SoundBank {
 public:
  static constexpr int kRate = 44100;
  using Log = std::function<void(std::string_view)>;

  // No table: every clip is an effect blip (tests of the synthesis).
  SoundBank() = default;
  // The table of data/sounds.json's text; a malformed one is one warning and no table.
  SoundBank(std::string_view tableJson, Log warn);
  // The table of a data folder's sounds.json.
  static SoundBank FromDataDir(const std::string& dataDir, Log warn);

  // What the clip is; an unknown one is an effect blip, said once.
  ClipInfo Info(const std::string& clip);
  // The samples of a clip; never empty.
  std::shared_ptr<const Samples> Get(const std::string& clip);
  // The samples of a sound shape, as a clip of that name would have them.
  static Samples Make(SoundShape shape, const std::string& clip);

 private:
  std::map<std::string, ClipInfo, std::less<>> table_;
  std::set<std::string, std::less<>> unknownSaid_;
  Log warn_;
  std::map<std::string, std::shared_ptr<const Samples>, std::less<>> clips_;
};

}  // namespace centurion::desktop
