// The registry's view of a class: each field's type as declared, which of them are
// set from scene data by object path, and one registration per class name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

// Declares one field for each type the test table names. It has no Update of its own, which also
// makes it the class that does not tick in the last test.
class Kinds : public Component {
 public:
  std::int32_t count = 0;
  float speed = 0.f;
  std::string title;
  bool flag = false;
  Vec3 where{};
  Quat turn = Quat::Identity();
  Color tint{};
  AudioClip clip;
  std::vector<std::string> names;
  GameObject* target = nullptr;
  std::vector<GameObject*> targets;
  Label* text = nullptr;
  Image* picture = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  Dropdown* dropdown = nullptr;
  AudioSource* source = nullptr;
  // A pointer to a component class, here Probe, is reported with the general type name
  // "component", unlike the widget pointers above, which have names of their own.
  Probe* probe = nullptr;
};

// A field added here needs a row in the table of cases as well, since the test compares the two
// counts.
void RegisterKinds(Registry& r) {
  r.Class<Kinds>("Kinds")
      .Field("count", &Kinds::count)
      .Field("speed", &Kinds::speed)
      .Field("title", &Kinds::title)
      .Field("flag", &Kinds::flag)
      .Field("where", &Kinds::where)
      .Field("turn", &Kinds::turn)
      .Field("tint", &Kinds::tint)
      .Field("clip", &Kinds::clip)
      .Field("names", &Kinds::names)
      .Field("target", &Kinds::target)
      .Field("targets", &Kinds::targets)
      .Field("text", &Kinds::text)
      .Field("picture", &Kinds::picture)
      .Field("button", &Kinds::button)
      .Field("slider", &Kinds::slider)
      .Field("toggle", &Kinds::toggle)
      .Field("dropdown", &Kinds::dropdown)
      .Field("source", &Kinds::source)
      .Field("probe", &Kinds::probe);
}

// One row of the table: the registered name, the type name expected for it, and whether scene data
// sets it by object path.
struct FieldCase {
  const char* field;
  const char* typeName;
  bool reference;
};

// A list of object pointers counts as a reference just as a single pointer does, while a list of
// strings is a plain value.
TEST(RegistryTest, EachFieldHasItsOwnTypeAndOnlyPointersAreReferences) {
  Registry registry;
  RegisterKinds(registry);
  const ClassInfo* kinds = registry.Find("Kinds");
  ASSERT_NE(kinds, nullptr);
  const FieldCase cases[] = {
      {"count", "int", false},      {"speed", "float", false},      {"title", "string", false},
      {"flag", "bool", false},      {"where", "vector3", false},    {"turn", "quaternion", false},
      {"tint", "color", false},     {"clip", "clip", false},        {"names", "strings", false},
      {"target", "object", true},   {"targets", "objects", true},   {"text", "label", true},
      {"picture", "image", true},   {"button", "button", true},     {"slider", "slider", true},
      {"toggle", "toggle", true},   {"dropdown", "dropdown", true}, {"source", "audioSource", true},
      {"probe", "component", true},
  };
  // Without this check a field that is registered but missing from the table would go untested.
  ASSERT_EQ(kinds->fields.size(), std::size(cases));
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    const FieldInfo* field = kinds->FindField(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(FieldTypeName(field->type), c.typeName);
    EXPECT_EQ(IsReference(field->type), c.reference);
  }
}

// Classes are told apart by the registered name, not by the C++ type: Kinds is accepted under its
// own name and refused under "Probe".
TEST(RegistryTest, ASecondClassOfATakenNameIsRefusedAndTheFirstStays) {
  Registry registry;
  Probe::Register(registry);
  RegisterKinds(registry);
  // A refused registration can still be chained, but its Field calls leave the first class
  // untouched, so "speed" is not found on Probe below.
  registry.Class<Kinds>("Probe").Field("count", &Kinds::count);
  registry.Class<Kinds>("Probe").Field("speed", &Kinds::speed);
  // Each refused attempt is listed, so the same name appears twice.
  EXPECT_EQ(registry.refused(), (std::vector<std::string>{"Probe", "Probe"}));
  ASSERT_EQ(registry.classes().size(), 2u);
  const ClassInfo* probe = registry.Find("Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(probe->FindField("tagName"), nullptr);
  EXPECT_EQ(probe->FindField("speed"), nullptr);
  // The program says so at start.
  World world(WorldOptions{}, registry);
  const std::vector<LogLine> log = world.TakeLog();
  // One error line for each refused attempt, logged while the World is built, before any scene is
  // loaded.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].level, LogLevel::Error);
  EXPECT_NE(log[0].text.find("'Probe'"), std::string::npos);
}

// Probe overrides Update and Kinds merely inherits it. The registry knows this from the
// registration alone, without a World or an instance.
TEST(RegistryTest, OnlyClassesWithTheirOwnUpdateTick) {
  Registry registry;
  Probe::Register(registry);
  RegisterKinds(registry);
  EXPECT_TRUE(registry.Find("Probe")->ticks);
  EXPECT_FALSE(registry.Find("Kinds")->ticks);
}

}  // namespace
}  // namespace centurion::rt::test
