// One music survivor per run across scene loads, and click sounds through the
// first audio source of a button's object.

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/BackGrounddSound_Script.h"
#include "game/frontend/ClickSound.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Checks the music object that lives on across scene loads and the click component that plays
// through the first audio source of its button. The world records the sounds that start;
// TakeSounds hands the list over and empties it, so tests call it before a press to drop what
// loading or earlier presses left there. Music is checked by pointer, which tells the surviving
// object from a new one that merely looks the same.
class MusicAndClickTest : public GameFixture {
 protected:
  std::vector<Component*> MusicComponents() { return world().ComponentsOfClass("BackGrounddSound_Script"); }
  long Count(const std::vector<std::string>& sounds, const std::string& clip) {
    return std::count(sounds.begin(), sounds.end(), clip);
  }
};

// The clip plays on awake, so a music object that takes over is heard without further calls.
constexpr const char* kMusicScene = R"({"objects": [
  {"name": "Music", "audio": [{"clip": "Theme", "playOnAwake": true, "loop": true}],
   "components": [{"class": "BackGrounddSound_Script"}]}]})";

TEST_F(MusicAndClickTest, OneMusicObjectSurvivesMainMenuLevelMenuMainMenuWithoutRestarting) {
  Load("MainMenu");
  ASSERT_EQ(MusicComponents().size(), 1u);
  auto* survivor = static_cast<BackGrounddSound_Script*>(MusicComponents().front());
  EXPECT_EQ(BackGrounddSound_Script::Instance(), survivor);
  GameObject& music = survivor->gameObject();
  ASSERT_EQ(music.audioSources().size(), 1u);
  AudioSource* source = music.audioSources().front();
  EXPECT_TRUE(source->isPlaying());
  const std::string clip = source->clip().name;
  // Taking the list here also empties it, so that the counts of 0 in the loop speak of the later
  // loads only.
  EXPECT_EQ(Count(world().TakeSounds(), clip), 1);

  for (const char* scene : {"LevelMenu", "MainMenu"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    // The frames leave time for a second music object brought by the scene to be swept before the
    // count.
    Frames(2);
    ASSERT_EQ(MusicComponents().size(), 1u);
    EXPECT_EQ(MusicComponents().front(), survivor);
    EXPECT_EQ(BackGrounddSound_Script::Instance(), survivor);
    EXPECT_TRUE(source->isPlaying());
    // The object and its source are the same and still playing, so any new start of the clip would
    // be a restart or a duplicate being heard.
    EXPECT_EQ(Count(world().TakeSounds(), clip), 0) << "the music started again";
  }
}

TEST_F(MusicAndClickTest, ADestroyedSurvivorCountsAsEmptyAndTheNextMusicObjectTakesOver) {
  LoadJson("A", kMusicScene);
  auto* first = BackGrounddSound_Script::Instance();
  ASSERT_NE(first, nullptr);
  // Destruction is complete only after the next frame, and from then on first must not be used.
  engine().Destroy(first->gameObject());
  Frames(1);  // swept
  EXPECT_EQ(BackGrounddSound_Script::Instance(), nullptr);
  LoadJson("B", kMusicScene);
  auto* second = BackGrounddSound_Script::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(MusicComponents().size(), 1u);
  EXPECT_TRUE(second->gameObject().audioSources().front()->isPlaying());
}

TEST_F(MusicAndClickTest, TwoQuickPressesPlayTwoOverlappingClicks) {
  LoadJson("Clicks", R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Button", "button": {}, "components": [{"class": "ClickSound", "fields": {"sound": "Click"}}]}]}]})");
  world().TakeSounds();
  ASSERT_TRUE(Press("Canvas/Button"));
  ASSERT_TRUE(Press("Canvas/Button"));
  // No frame passes between the presses, so two entries show that the second click does not wait
  // for the first or replace it.
  EXPECT_EQ(world().TakeSounds(), (std::vector<std::string>{"Click", "Click"}));
  auto* click = Get<ClickSound>("Canvas/Button");
  ASSERT_EQ(click->gameObject().audioSources().size(), 1u);  // the one added at start
  EXPECT_EQ(click->source()->clip().name, "Click");
  EXPECT_FALSE(click->source()->playOnAwake());
}

TEST_F(MusicAndClickTest, AButtonThatAlreadyHasASourcePlaysItsClickThroughThatSource) {
  LoadJson("Clicks", R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Button", "button": {}, "audio": [{"clip": "Old", "playOnAwake": true}],
     "components": [{"class": "ClickSound", "fields": {"sound": "Click"}}]}]}]})");
  auto* click = Get<ClickSound>("Canvas/Button");
  const auto sources = click->gameObject().audioSources();
  // The component adds a source of its own even when there is one, but it works on the first,
  // whose "Old" clip and play-on-awake setting it replaces.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(click->source(), sources.front());
  EXPECT_EQ(sources.front()->clip().name, "Click");
  EXPECT_FALSE(sources.front()->playOnAwake());
  EXPECT_TRUE(sources.back()->clip().empty());  // the added source stays silent
  world().TakeSounds();
  ASSERT_TRUE(Press("Canvas/Button"));
  EXPECT_EQ(world().TakeSounds(), (std::vector<std::string>{"Click"}));
  EXPECT_FALSE(sources.back()->isPlaying());
}

TEST_F(MusicAndClickTest, ARootButtonIsKeptAcrossLoadsAndOneInsideAPanelIsNot) {
  LoadJson("Clicks", R"({"objects": [
    {"name": "RootButton", "button": {}, "components": [{"class": "ClickSound", "fields": {"sound": "Click"}}]},
    {"name": "Canvas", "children": [
      {"name": "Button", "button": {}, "components": [{"class": "ClickSound", "fields": {"sound": "Click"}}]}]}]})");
  // An empty scene brings no objects, so whatever is found afterwards was kept from the load
  // before.
  LoadJson("Other", R"({"objects": []})");
  EXPECT_NE(Find("RootButton"), nullptr);
  EXPECT_EQ(Find("Canvas/Button"), nullptr);
  world().TakeSounds();
  ASSERT_TRUE(Press("RootButton"));
  // The kept button still has a working sound source after the load, and one press gives one
  // click.
  EXPECT_EQ(world().TakeSounds(), (std::vector<std::string>{"Click"}));
}

TEST_F(MusicAndClickTest, TheMainMenuButtonsClick) {
  Load("MainMenu");
  world().TakeSounds();
  ASSERT_TRUE(Press("Canvas/mainMenu/SettingsButton"));
  const auto sounds = world().TakeSounds();
  ASSERT_EQ(sounds.size(), 1u);
  // Compared with the component's own clip rather than a fixed name, so the scene may choose
  // another sound.
  EXPECT_EQ(sounds.front(), Get<ClickSound>("Canvas/mainMenu/SettingsButton")->sound.name);
}

TEST_F(MusicAndClickTest, EveryMissionButtonClicks) {
  Load("LevelMenu");
  Frames(1);
  const auto missions = world().ComponentsOfClass("MissionButton");
  // The exact count keeps the loop from passing on an empty or shortened list.
  ASSERT_EQ(missions.size(), 100u);
  for (Component* mission : missions) {
    SCOPED_TRACE(mission->gameObject().path());
    auto* click = mission->gameObject().GetComponent<ClickSound>();
    // A button without the component ends the test here, as the next line would read through null;
    // the trace above names the button.
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->sound.name, "ButtonClick");
  }
  world().TakeSounds();
  ASSERT_TRUE(Press("Canvas/World1Panal/Mission1"));  // always open
  EXPECT_EQ(world().TakeSounds(), (std::vector<std::string>{"ButtonClick"}));
}

TEST_F(MusicAndClickTest, TheMissionSettingsBackButtonClicks) {
  Load("Mission1");
  Frames(1);
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  ASSERT_TRUE(Press("Canvas/PauseMenu/SettingButton"));
  // 0.15 s leaves a margin of three frames over the six of the wait.
  Advance(0.15);  // the panel opens after its 0.1 s wait
  // Drops the sounds of the two presses before, so that the single entry below belongs to the back
  // button.
  world().TakeSounds();
  ASSERT_TRUE(Press("Canvas/SettingPanal/BackButton"));
  EXPECT_EQ(world().TakeSounds(), (std::vector<std::string>{"ButtonClick"}));
}

}  // namespace
}  // namespace centurion::test
