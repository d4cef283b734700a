// Every scene of data/ under the name the game loads it by: it loads, its
// components' references are all set, and a few frames log no error.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// References that the scene leaves empty on purpose because the game or the
// framework fills them in while it runs.
const std::set<std::string>& FilledWhileRunning() {
  static const std::set<std::string> fields = {
      "LevelLoadFade.LevelLoadFadeobj",  // the player names the overlay at its start
      "LevelLoadFade.fadeImage",
      "EnemyAI.target",
      "EnemyAIImpl.target",
      "ClickSound.source",  // a button without a sound of its own gets one at its start
  };
  return fields;
}

bool IsEmpty(const Value& v) {
  if (const auto* o = std::get_if<GameObject*>(&v)) return *o == nullptr;
  if (const auto* list = std::get_if<std::vector<GameObject*>>(&v)) {
    for (GameObject* o : *list)
      if (!o) return true;
    return false;
  }
  if (const auto* p = std::get_if<Label*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<Image*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<Button*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<Slider*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<Toggle*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<Dropdown*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<AudioSource*>(&v)) return *p == nullptr;
  if (const auto* p = std::get_if<Component*>(&v)) return *p == nullptr;
  return false;
}

class SceneDataCheckTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Loads the scene as the game does; returns the problems found.
  std::vector<std::string> Check(const std::string& name, int frames) {
    std::vector<std::string> problems;
    std::string error;
    if (!world().LoadSceneNow(name, &error)) {
      problems.push_back("does not load: " + error);
      return problems;
    }
    for (rt::Object* object : world().AllObjects()) {
      for (Component* c : object->components()) {
        const ClassInfo* cls = world().registry().Find(c->className());
        if (!cls) continue;
        for (const FieldInfo& f : cls->fields) {
          if (f.isStatic || !f.get || !IsReference(f.type)) continue;
          if (FilledWhileRunning().count(cls->name + "." + f.name)) continue;
          if (IsEmpty(f.get(c)))
            problems.push_back(object->path() + ":" + cls->name + "." + f.name + " is not set");
        }
      }
    }
    Frames(frames);
    for (const rt::LogLine& line : Log())
      if (line.level == LogLevel::Error) problems.push_back("error line: " + line.text);
    return problems;
  }
};

TEST_P(SceneDataCheckTest, LoadsWithEveryReferenceSetAndNoErrorLine) {
  const std::vector<std::string> problems = Check(GetParam(), 120);
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << "scene '" << GetParam() << "':" << all;
}

INSTANTIATE_TEST_SUITE_P(FixedNames, SceneDataCheckTest,
                         ::testing::Values("Splash", "MainMenu", "LevelMenu", "Level1", "Level2", "SaveDemo",
                                           "SaveSlotDemo", "Mission1", "Mission 100"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(GameFixture, EveryMissionNameLoadsTheMissionTemplateCleanly) {
  for (int n = 1; n <= 100; ++n) {
    for (const std::string& name : {"Mission" + std::to_string(n), "Mission " + std::to_string(n)}) {
      std::string error;
      ASSERT_TRUE(world().LoadSceneNow(name, &error)) << name << ": " << error;
      Frames(3);
      EXPECT_EQ(world().ActiveSceneName(), name);
      for (const rt::LogLine& line : Log())
        EXPECT_NE(line.level, LogLevel::Error) << name << ": " << line.text;
    }
  }
}

TEST_F(GameFixture, TheTemplatesTheScenesNameExist) {
  EXPECT_NE(world().LoadTemplate("FPS Main_Player"), nullptr);
}

}  // namespace
}  // namespace centurion::test
