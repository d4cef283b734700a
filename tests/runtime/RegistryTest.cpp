// The registry's view of a class: each field's type as declared, which of them are
// set from scene data by object path, and one registration per class name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "runtime/SceneData.h"
#include "runtime/World.h"
#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

// Checks how a registry describes component classes and how a world uses those descriptions. The
// first tests fill a fresh registry with a class that has many kinds of field, then compare types,
// refused names and the ticking flag. The later ones share one family registry, built once and
// only read, in which a base, its members and an unrelated class can be told apart by name and by
// type. The last test takes that registry through parsing, loading and destroying a scene, so its
// lookups run on components made from data.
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
  Probe* probe = nullptr;
};

// Binds each field of Kinds under its member name. A field added here also needs a row in the
// table of the first test, which compares the two counts.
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

// One expected row: typeName is the text FieldTypeName gives for the field's type, and reference
// is what IsReference answers for it.
struct FieldCase {
  const char* field;
  const char* typeName;
  bool reference;
};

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
  // The loop below looks up only the fields named in the table, so this count is what catches a
  // registered field that has no row.
  ASSERT_EQ(kinds->fields.size(), std::size(cases));
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    const FieldInfo* field = kinds->FindField(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(FieldTypeName(field->type), c.typeName);
    EXPECT_EQ(IsReference(field->type), c.reference);
  }
}

TEST(RegistryTest, ASecondClassOfATakenNameIsRefusedAndTheFirstStays) {
  Registry registry;
  Probe::Register(registry);
  RegisterKinds(registry);
  // Field must stay callable on a refused registration, yet what it binds must not reach the class
  // that already holds the name: speed is looked up on Probe below and must be absent.
  registry.Class<Kinds>("Probe").Field("count", &Kinds::count);
  registry.Class<Kinds>("Probe").Field("speed", &Kinds::speed);
  // Refusals are kept per attempt, not per name, so two tries give two entries and, further down,
  // two log lines.
  EXPECT_EQ(registry.refused(), (std::vector<std::string>{"Probe", "Probe"}));
  ASSERT_EQ(registry.classes().size(), 2u);
  const ClassInfo* probe = registry.Find("Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(probe->FindField("tagName"), nullptr);
  EXPECT_EQ(probe->FindField("speed"), nullptr);
  // The program says so at start.
  World world(WorldOptions{}, registry);
  const std::vector<LogLine> log = world.TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].level, LogLevel::Error);
  EXPECT_NE(log[0].text.find("'Probe'"), std::string::npos);
}

TEST(RegistryTest, OnlyClassesWithTheirOwnUpdateTick) {
  Registry registry;
  Probe::Register(registry);
  RegisterKinds(registry);
  EXPECT_TRUE(registry.Find("Probe")->ticks);
  // Kinds declares no update of its own, so what it inherits from Component must not count as
  // ticking.
  EXPECT_FALSE(registry.Find("Kinds")->ticks);
}

// A family of counters that share a base, and an interface that one member and an
// unrelated class implement.
class Marked {
 public:
  virtual ~Marked() = default;
  virtual int mark() const = 0;
};

class Counter : public Component {
 public:
  std::int32_t count = 0;
  void Bump() { ++count; }
  static void RegisterBase(Registry& r) {
    r.Base<Counter>("Counter").Field("count", &Counter::count).Operation("Bump", &Counter::Bump);
  }
};

class Up : public Counter {
 public:
  float step = 1.f;
};

// Counter comes first and Marked second, so the Marked part generally has another address than the
// object itself. A lookup by type must convert the pointer, not just reinterpret it.
class Down : public Counter, public Marked {
 public:
  int mark() const override { return 2; }
};

// Shares Marked with Down but has no Counter base, so a search for counters must pass it by while
// a search for Marked must find it.
class Flag : public Component, public Marked {
 public:
  int mark() const override { return 3; }
};

// Built on the first call and never deleted, so ClassInfo pointers taken from it stay valid until
// the process ends. It is handed out as const because several tests share it.
const Registry& FamilyRegistry() {
  static const Registry* registry = [] {
    auto* r = new Registry();
    Counter::RegisterBase(*r);
    r->Class<Up, Counter>("Up").Field("step", &Up::step);
    r->Class<Down, Counter>("Down");
    r->Class<Flag>("Flag");
    return r;
  }();
  return *registry;
}

template <class Infos>
std::vector<std::string> NamesOf(const Infos& infos) {
  std::vector<std::string> names;
  for (const auto& info : infos) names.push_back(info.name);
  return names;
}

TEST(RegistryTest, AClassIsFoundByNameAndByTypeAndABaseOnlyByType) {
  const Registry& registry = FamilyRegistry();
  // Compares pointers: both lookups must lead to the same ClassInfo, not to two equal ones.
  EXPECT_EQ(registry.Find("Up"), registry.Find<Up>());
  ASSERT_NE(registry.Find<Counter>(), nullptr);
  EXPECT_EQ(registry.Find<Counter>()->name, "Counter");
  EXPECT_EQ(registry.Find("Counter"), nullptr);  // data cannot name or create a base
  EXPECT_EQ(registry.Find("Upp"), nullptr);
  // Marked was never registered, so it has no ClassInfo, although the world can still search live
  // components for it.
  EXPECT_EQ(registry.Find<Marked>(), nullptr);
  EXPECT_EQ(registry.classes().size(), 3u);
}

TEST(RegistryTest, AFamilyMemberTakesOverTheBasesFieldsAndOperationsAheadOfItsOwn) {
  const Registry& registry = FamilyRegistry();
  const ClassInfo* up = registry.Find("Up");
  const ClassInfo* down = registry.Find("Down");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->base, registry.Find<Counter>());
  // Up registered only step itself; count comes from the base and stands first.
  EXPECT_EQ(NamesOf(up->fields), (std::vector<std::string>{"count", "step"}));
  EXPECT_EQ(NamesOf(down->operations), (std::vector<std::string>{"Bump"}));
  // The base's bindings act on the member, whatever else the member derives from.
  Down item;
  // These bindings were made for Counter but are given a Down: set stores 4, Bump raises it to 5,
  // and both the member and get must then show 5.
  ASSERT_TRUE(down->FindField("count")->set(&item, Value{std::int32_t{4}}));
  down->FindOperation("Bump", false)->invoke(&item, Value{});
  EXPECT_EQ(item.count, 5);
  EXPECT_EQ(std::get<std::int32_t>(down->FindField("count")->get(&item)), 5);
}

TEST(RegistryTest, TheWorldFindsLiveComponentsByTypeInCreationOrder) {
  const Registry& registry = FamilyRegistry();
  World world(WorldOptions{}, registry);
  services().engine = &world;
  std::string error;
  const auto data = ParseScene(nlohmann::json::parse(R"({"objects": [
      {"name": "A", "components": [{"class": "Up"}]},
      {"name": "B", "active": false, "components": [{"class": "Down"}, {"class": "Flag"}]},
      {"name": "C", "components": [{"class": "Up"}]}]})"),
                               registry, "family.json", &error);
  ASSERT_NE(data, nullptr) << error;
  world.LoadSceneDataNow("Family", *data);
  const auto at = [&](const char* path) { return world.FindObject(path)->components(); };
  EXPECT_EQ(world.ComponentsOf<Up>(),
            (std::vector<Up*>{static_cast<Up*>(at("A")[0]), static_cast<Up*>(at("C")[0])}));
  const std::vector<Counter*> counters = world.ComponentsOf<Counter>();
  ASSERT_EQ(counters.size(), 3u);
  // B is inactive, yet its Down is found, between the Up of A and the Up of C.
  EXPECT_EQ(counters[1], dynamic_cast<Counter*>(at("B")[0]));
  const std::vector<Marked*> marked = world.ComponentsOf<Marked>();
  ASSERT_EQ(marked.size(), 2u);
  // The digits prove the order: Down gives 2 and Flag gives 3, so 2 * 10 + 3 is 23, while the
  // reverse order would give 32.
  EXPECT_EQ(marked[0]->mark() * 10 + marked[1]->mark(), 23);
  world.Destroy(*world.FindObject("A"));  // gone at once, swept at the frame's end
  // No frame has run since Destroy, so the lookups themselves must leave out the component of A:
  // three counters become two, and two Ups become one.
  EXPECT_EQ(world.ComponentsOf<Counter>().size(), 2u);
  EXPECT_EQ(world.ComponentsOfClass("Up").size(), 1u);
  // The world is a local, so the shared services must let go of it before it is destroyed at the
  // closing brace.
  services() = Services{};
}

}  // namespace
}  // namespace centurion::rt::test
