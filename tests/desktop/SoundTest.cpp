// The window's sound: what each clip is (from data/sounds.json), how the mixer places,
// fades and limits its voices (heard through OpenAL Soft's loopback device, which
// renders the mix on request instead of to a sound card), and no sound device at all.

#if defined(CENTURION_DESKTOP_BUILT)

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "desktop/AudioMixer.h"
#include "desktop/SoundBank.h"

namespace centurion::desktop {
namespace {

// Reads a whole file of the data directory into a string. A file that cannot be opened gives an
// empty string, not an error, so the failure only shows in whoever parses the text.
std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(CENTURION_DATA_DIR) + "/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every clip name the scene data and templates play.
void CollectClips(const nlohmann::json& node, std::set<std::string>& clips) {
  // Only strings under these keys count as clip names. A new field that names a clip must be added
  // here, or its clips go unchecked. Empty names are passed over.
  static const std::set<std::string> kClipFields{"clip", "sound", "fireSound", "headShot"};
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (kClipFields.count(key) && value.is_string() && !value.get<std::string>().empty())
        clips.insert(value.get<std::string>());
      // The walk goes on into a matched field too: a string there ends it at once, while an object
      // under "sound" is still searched for clips of its own.
      CollectClips(value, clips);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) CollectClips(item, clips);
  }
}

// The check rests on the bank's warnings: an unknown clip makes Info() warn, so asking for each
// collected name once and finding no warning proves that all of them are in the table.
TEST(SoundBankTest, EveryClipTheDataAndTheWindowPlayIsNamedWithItsKind) {
  std::vector<std::string> warnings;
  // The callback keeps a reference to the warnings, so they are declared before the bank and
  // outlive it.
  SoundBank bank =
      SoundBank::FromDataDir(CENTURION_DATA_DIR, [&](std::string_view w) { warnings.emplace_back(w); });
  std::set<std::string> clips;
  CollectClips(nlohmann::json::parse(DataFile("templates.json")), clips);
  // Each entry of the folder is parsed, and a parse error throws and fails the test; the folder
  // must therefore hold nothing but JSON files.
  for (const auto& scene : std::filesystem::directory_iterator(std::string(CENTURION_DATA_DIR) + "/scenes"))
    CollectClips(nlohmann::json::parse(std::ifstream(scene.path())), clips);
  // The window's own sounds (desktop/ArenaScene, CombatEffects, FirstPersonController).
  for (const char* own :
       {"FootstepLeft", "FootstepRight", "PlayerHurt", "EnemyRifle", "KillConfirm", "HitMarker",
        "BulletImpact", "GrenadeBounce", "GrenadeExplosion", "RocketExplosion"})
    clips.insert(own);
  // The ten names above are all different, so more than ten means that the data gave at least one
  // clip of its own. Without this, a walk that finds nothing would pass.
  ASSERT_GT(clips.size(), 10u);
  for (const std::string& clip : clips) bank.Info(clip);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  struct Case {
    const char* clip;
    ClipKind kind;
    SoundShape shape;
  };
  for (const Case& c : {Case{"MenuMusic", ClipKind::Music, SoundShape::Music},
                        Case{"EnemyVoice", ClipKind::Voice, SoundShape::Voice},
                        Case{"PistolShot", ClipKind::Effect, SoundShape::Shot},
                        Case{"GrenadeExplosion", ClipKind::Effect, SoundShape::Explosion}}) {
    EXPECT_EQ(bank.Info(c.clip).kind, c.kind) << c.clip;
    EXPECT_EQ(bank.Info(c.clip).shape, c.shape) << c.clip;
  }
}

TEST(SoundBankTest, TheKindComesFromTheTableNeverFromTheName) {
  std::vector<std::string> warnings;
  // "Broken" has a kind the bank does not know. It costs one warning on reading and leaves the
  // other two entries usable.
  SoundBank bank(R"({"clips": {"Radio": {"kind": "music", "sound": "music"},
                               "MusicBox": {"kind": "effect", "sound": "click"},
                               "Broken": {"kind": "loud", "sound": "shot"}}})",
                 [&](std::string_view w) { warnings.emplace_back(w); });
  EXPECT_EQ(bank.Info("Radio").kind, ClipKind::Music);
  EXPECT_EQ(bank.Info("MusicBox").kind, ClipKind::Effect) << "guessed from the name";
  ASSERT_EQ(warnings.size(), 1u) << "the bad entry";
  EXPECT_NE(warnings[0].find("Broken"), std::string::npos) << warnings[0];
  // Unknown clips (the bad one included) are effect blips, each said once.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(bank.Info("Broken").kind, ClipKind::Effect);
    EXPECT_EQ(bank.Info("ThemeMusicLoop").shape, SoundShape::Blip);
  }
  // One warning from reading, one for "Broken" and one for "ThemeMusicLoop": 3, although the loop
  // asked four times.
  EXPECT_EQ(warnings.size(), 3u);

  warnings.clear();
  SoundBank none("not json", [&](std::string_view w) { warnings.emplace_back(w); });
  EXPECT_EQ(none.Info("MenuMusic").kind, ClipKind::Effect);
  EXPECT_EQ(warnings.size(), 2u) << "the file, then the clip";
}

TEST(SoundBankTest, EverySoundIsAudibleBoundedAndStable) {
  // Counts from 0 up to Blip, so the shapes must stay numbered without gaps and Blip must stay the
  // last of them for the loop to reach every one.
  for (int i = 0; i <= static_cast<int>(SoundShape::Blip); ++i) {
    const auto shape = static_cast<SoundShape>(i);
    SCOPED_TRACE(i);
    const Samples samples = SoundBank::Make(shape, "Clip");
    ASSERT_FALSE(samples.empty());
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << "silent";
    EXPECT_LE(peak, 1.f);
    // Compares sample by sample with no tolerance: the same shape and name must give exactly the
    // same sound.
    EXPECT_EQ(SoundBank::Make(shape, "Clip"), samples) << "sounds different each time";
  }
  // Four seconds of music. The music volume test below renders just as long to hear one whole
  // loop.
  EXPECT_EQ(SoundBank::Make(SoundShape::Music, "MenuMusic").size(),
            static_cast<std::size_t>(4 * SoundBank::kRate));
}

// The mixer on a loopback device: Render() mixes the next stretch of output and
// returns each channel's loudness over it (root mean square).
class MixerTest : public ::testing::Test {
 protected:
  // Fetches the loopback functions by name, as they are an extension. Where they are missing, the
  // tests of this fixture are skipped, not failed.
  void SetUp() override {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render_) GTEST_SKIP() << "this OpenAL has no loopback device";
    ALCdevice* device = open(nullptr);
    ASSERT_NE(device, nullptr);
    // Stereo floats at the bank's own rate: Render() relies on two floats per frame and on kRate
    // frames being one second. HRTF is off so that left and right differ by plain panning.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 SoundBank::kRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    // A plain pointer kept for render_ to mix from; the fixture never closes the device itself.
    device_ = device;
    mixer_ = std::make_unique<AudioMixer>(SoundBank(DataFile("sounds.json"), nullptr), device, attributes);
    ASSERT_TRUE(mixer_->hasDevice()) << mixer_->problem();
  }

  // Root mean squares grow in step with the gain, so a voice at a quarter of the volume reads a
  // quarter as loud. The tests compare such ratios, not absolute levels.
  struct Loudness {
    float left = 0.f, right = 0.f;
    float both() const { return left + right; }
  };
  // A quarter of a second unless told otherwise. On this device sound moves on only while it is
  // rendered, so the tests decide how much time passes and need no waiting.
  Loudness Render(int frames = SoundBank::kRate / 4) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    render_(device_, out.data(), frames);
    double left = 0.0, right = 0.0;
    for (int i = 0; i < frames; ++i) {
      // Left and right samples alternate in the buffer: frame i has its left one at 2i and its
      // right one at 2i + 1.
      left += out[2 * i] * out[2 * i];
      right += out[2 * i + 1] * out[2 * i + 1];
    }
    return {static_cast<float>(std::sqrt(left / frames)), static_cast<float>(std::sqrt(right / frames))};
  }
  // A fresh one-shot's loudness, once the mix has nothing else in it.
  Loudness Shot(const std::string& clip, std::optional<Vec3> at, float volume = 1.f) {
    // The order matters: a second of output lets earlier one-shots run out, Reap() then drops
    // them, and only then does the new one start. A running loop would still be heard, so callers
    // stop theirs first.
    Render(SoundBank::kRate);
    mixer_->Reap();
    mixer_->PlayOnce(clip, volume, at);
    return Render();
  }

  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  ALCdevice* device_ = nullptr;
  std::unique_ptr<AudioMixer> mixer_;
};

TEST_F(MixerTest, ASoundInTheWorldComesFromItsSideAndFadesWithDistance) {
  // At the origin looking along +z; the scene's +x is to the right.
  mixer_->SetListener({{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}});
  const Loudness right = Shot("PistolShot", Vec3{4.f, 0.f, 1.f});
  const Loudness left = Shot("PistolShot", Vec3{-4.f, 0.f, 1.f});
  const Loudness own = Shot("PistolShot", std::nullopt);
  EXPECT_GT(right.right, right.left * 2.f);
  EXPECT_GT(left.left, left.right * 2.f);
  // The tolerance is a share of the loudness itself: the two sides may differ by 1% of their sum.
  EXPECT_NEAR(own.left, own.right, own.both() * 0.01f) << "the player's own sound is not centred";

  // Turned to face +x, the sound at +x is ahead: centred.
  mixer_->SetListener({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}});
  const Loudness ahead = Shot("PistolShot", Vec3{4.f, 0.f, 0.f});
  EXPECT_NEAR(ahead.left, ahead.right, ahead.both() * 0.05f);

  // At 2 m the shot is inside the 3 m reference distance and keeps its full gain; at 30 m it has 3
  // / 30 = 0.1. Were the near one raised to 3 / 2, the ratio would be about 0.07 and fail.
  const Loudness near = Shot("PistolShot", Vec3{2.f, 0.f, 0.f});
  const Loudness far = Shot("PistolShot", Vec3{30.f, 0.f, 0.f});
  EXPECT_NEAR(far.both() / near.both(), 0.1f, 0.02f) << "inverse distance: a tenth at ten times the 3 m";
}

TEST_F(MixerTest, MusicAndEffectsFollowTheirOwnVolumeAndMutingSilencesBoth) {
  // Only the address matters: loops are started and stopped by pointer, and the number behind it
  // is not used here.
  const int music = 0;
  const auto musicLoudness = [&](float musicVolume, float effectsVolume) {
    mixer_->SetVolumes(musicVolume, effectsVolume);
    return Render(4 * SoundBank::kRate).both();  // the whole loop, wherever it stands
  };
  mixer_->StartLoop(&music, "MenuMusic", Vec3{50.f, 0.f, 0.f});
  const float full = musicLoudness(1.f, 1.f);
  // With a silent loop the comparisons below would hold as 0 against 0.
  ASSERT_GT(full, 0.f);
  EXPECT_NEAR(musicLoudness(1.f, 0.f), full, full * 0.05f) << "the effects volume touched the music";
  EXPECT_NEAR(musicLoudness(0.5f, 1.f), full * 0.5f, full * 0.05f);
  EXPECT_NEAR(musicLoudness(1.f, 1.f), full, full * 0.05f) << "music is not placed, however far its object";
  // The shots below are measured over the whole mix, so the music has to be gone first.
  mixer_->StopLoop(&music);

  mixer_->SetVolumes(1.f, 1.f);
  const float shot = Shot("PistolShot", std::nullopt).both();
  // Music at 0 and effects at 0.25: the shot must follow the effects volume alone.
  mixer_->SetVolumes(0.f, 0.25f);
  EXPECT_NEAR(Shot("PistolShot", std::nullopt).both(), shot * 0.25f, shot * 0.02f);
  mixer_->SetVolumes(1.f, 1.f);
  EXPECT_NEAR(Shot("PistolShot", std::nullopt, 0.5f).both(), shot * 0.5f, shot * 0.02f);

  mixer_->SetMuted(true);
  EXPECT_EQ(Shot("PistolShot", std::nullopt).both(), 0.f);
  mixer_->SetMuted(false);
  // Neither value may reach the gains: 7 is brought down to 1, and the music volume, 1 before the
  // call, must still be 1 after one that is not a number.
  mixer_->SetVolumes(std::nanf(""), 7.f);
  EXPECT_EQ(mixer_->musicVolume(), 1.f);
  EXPECT_EQ(mixer_->effectsVolume(), 1.f);
}

TEST_F(MixerTest, PausedEveryVoiceHoldsAndNewOnesAreDropped) {
  const int voice = 0;
  mixer_->StartLoop(&voice, "EnemyVoice", Vec3{0.f, 0.f, 2.f});
  mixer_->SetPaused(true);
  mixer_->PlayOnce("PistolShot");
  EXPECT_EQ(mixer_->VoiceCount(), 1u) << "a one-shot started while paused";
  // Silence is exact here, as no voice may be mixed at all while paused.
  EXPECT_EQ(Render().both(), 0.f);
  mixer_->SetPaused(false);
  float heard = 0.f;
  // Twelve renders of a quarter second make the 3 s. The loudest one is kept because the voice is
  // silent between its calls.
  for (int i = 0; i < 12; ++i) heard = std::max(heard, Render().both());  // the voice calls out within 3 s
  EXPECT_GT(heard, 0.f);
}

TEST_F(MixerTest, LoopsNeverTakeTheOneShotsRoomAndFarLoopsAreSilent) {
  // Forty separate addresses to serve as loop keys; their values are never read.
  int keys[40] = {};
  for (int& key : keys) mixer_->StartLoop(&key, "EnemyVoice", Vec3{0.f, 0.f, 5.f});
  for (int i = 0; i < 40; ++i) mixer_->PlayOnce("PistolShot");
  // Forty shots are asked for, so the count shows the cap at work only while kMaxOneShots is below
  // 40.
  EXPECT_EQ(mixer_->VoiceCount(), 40u + AudioMixer::kMaxOneShots)
      << "loops took the one-shots' room, or the one-shot cap is gone";
  mixer_->SetLoopAudible(&keys[7], false);
  EXPECT_EQ(mixer_->LoopGain(&keys[7]), 0.f);
  EXPECT_GT(mixer_->LoopGain(&keys[8]), 0.f);
  for (int& key : keys) mixer_->StopLoop(&key);
  // Stopping the loops leaves the one-shots. They must be rendered to their end before Reap() can
  // drop them.
  Render(SoundBank::kRate);
  mixer_->Reap();
  EXPECT_EQ(mixer_->VoiceCount(), 0u) << "finished one-shots are kept";
}

// A device name that cannot be opened must leave a mixer whose calls all still work. Its problem
// is one line of text, no voice is counted, and volumes are still remembered.
TEST(MixerWithoutADevice, EveryCallWorksAndPlaysNothing) {
  AudioMixer mixer{SoundBank(), "no such sound device"};
  EXPECT_FALSE(mixer.hasDevice());
  EXPECT_EQ(mixer.problem().find('\n'), std::string::npos);
  EXPECT_FALSE(mixer.problem().empty());
  const int key = 0;
  mixer.StartLoop(&key, "MenuMusic");
  mixer.PlayOnce("PistolShot", 1.f, Vec3{1.f, 0.f, 0.f});
  mixer.SetListener({});
  mixer.SetPaused(true);
  mixer.SetVolumes(0.5f, 0.5f);
  mixer.Reap();
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_EQ(mixer.musicVolume(), 0.5f);
}

}  // namespace
}  // namespace centurion::desktop

#endif
