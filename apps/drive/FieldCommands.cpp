// Fields and operations through the class registry: describe, call, get, set, until.

#include <cmath>
#include <limits>
#include <variant>

#include "apps/common/Numbers.h"
#include "apps/drive/Commands.h"
#include "apps/drive/Errors.h"
#include "apps/drive/Refs.h"
#include "apps/drive/Values.h"
#include "runtime/Object.h"
#include "runtime/PlayerInput.h"

namespace centurion::drive {
namespace {

// The gap is absolute, not relative: from 1024 up, neighbouring floats lie more than this apart,
// so there a match means the same float.
constexpr float kFloatTolerance = 1e-4f;

void Describe(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "describe CLASS");
  const ClassInfo* cls = session.world().registry().Find(words[1]);
  if (!cls) Fail("no class named " + Cut(words[1]));
  Json fields = Json::array();
  for (const FieldInfo& f : cls->fields) {
    fields.push_back(Json{{"name", f.name}, {"type", FieldTypeName(f.type)}, {"static", f.isStatic}});
  }
  Json operations = Json::array();
  for (const OperationInfo& op : cls->operations) {
    operations.push_back(
        Json{{"name", op.name}, {"argument", ArgKindName(op.argument)}, {"static", op.isStatic}});
  }
  answer["class"] = cls->name;
  answer["fields"] = std::move(fields);
  answer["operations"] = std::move(operations);
}

// Turns the word into the kind the operation declares. Fail never returns, so a case whose parse
// fails can't run on into the next one; a String takes the word as it is, even an empty one.
Value ParseArgument(ArgKind kind, const std::string& word, const std::string& opName) {
  switch (kind) {
    case ArgKind::None:
      return Value{};
    case ArgKind::Int:
      if (auto v = ParseInt32(word)) return Value{*v};
      Fail(opName + " takes a whole number (32-bit), not " + Shown(word));
    case ArgKind::Float:
      if (auto v = ParseFloat32(word)) return Value{*v};
      Fail(opName + " takes a number, not " + Shown(word));
    case ArgKind::String:
      return Value{word};
    case ArgKind::Bool:
      if (auto v = ParseBool(word)) return Value{*v};
      Fail(opName + " takes true or false, not " + Shown(word));
  }
  return Value{};
}

// Finds the operation by name and by whether an argument was given, so a class may have both forms
// under one name. The word count decides, not the text: an argument written as "" still makes
// three words and counts as given. Name, argument and instance are checked in that order before
// anything is invoked.
void Call(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 2, "call OPREF [ARG]");
  rt::World& world = session.world();
  const MemberRef ref = ParseMemberRef(world.registry(), words[1], "operation");
  const bool withArgument = words.size() == 3;
  const OperationInfo* op = ref.cls->FindOperation(ref.member, withArgument);
  const std::string opName = ref.cls->name + "." + Cut(ref.member);
  if (!op) {
    if (!ref.cls->HasOperation(ref.member))
      Fail("class " + ref.cls->name + " has no operation named " + Shown(ref.member));
    if (withArgument) Fail(opName + " takes no argument");
    // The name exists but not in the form without an argument, so the form with one must, and the
    // lookup can be dereferenced.
    Fail(opName + " needs an argument (" +
         std::string(ArgKindName(ref.cls->FindOperation(ref.member, true)->argument)) + ")");
  }
  const Value argument = withArgument ? ParseArgument(op->argument, words[2], opName) : Value{};
  Component* component = op->isStatic ? nullptr : RequireInstance(world, ref);
  std::optional<Value> result;
  // Exceptions derived from std::exception become a driver error here; CommandError is a plain
  // struct, so it would pass this handler unchanged.
  try {
    result = op->invoke(component, argument);
  } catch (const std::exception& e) {
    Fail(opName + " failed: " + e.what());
  }
  answer["called"] = words[1];
  if (result) answer["result"] = ToJson(world, *result);
}

void Get(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "get REF");
  const ResolvedField r = ResolveField(session.world(), words[1]);
  answer["value"] = ToJson(session.world(), ReadField(*r.field, r.component));
}

// The live, active and interactable object of a widget a player could set.
template <class W>
W* PlayerWidget(const rt::World& world, const Value& value, const std::string& ref, const char* kind) {
  W* const* widget = std::get_if<W*>(&value);
  if (!widget || !*widget) Fail(Shown(ref) + " refers to no " + kind);
  // The owner is looked up before the widget is dereferenced, because the field can still hold a
  // pointer to a widget whose scene is gone.
  const rt::Object* owner = OwnerOf(world, *widget);
  if (!owner) Fail("the " + std::string(kind) + " of " + Shown(ref) + " is gone with its scene");
  if (const char* why = rt::WhyPlayerCannotUse(*owner, **widget))
    Fail("the " + std::string(kind) + " of " + Shown(ref) + " is " + why);
  return *widget;
}

// Plain fields are written through their setter. For a slider, toggle or dropdown the field holds
// a pointer, and the value goes to the widget behind it, provided a player could use it now.
// Numbers and true or false are parsed before the setter or widget is looked at, so a bad number
// for a read-only field is reported as a bad number.
void Set(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 2, 2, "set REF VALUE");
  rt::World& world = session.world();
  const ResolvedField r = ResolveField(world, words[1]);
  const FieldInfo& field = *r.field;
  const std::string& text = words[2];
  const std::string& ref = words[1];
  const auto requireFloat = [&] {
    auto v = ParseFloat32(text);
    if (!v) Fail(Shown(ref) + " takes a number, not " + Shown(text));
    return *v;
  };
  const auto requireInt = [&] {
    auto v = ParseInt32(text);
    if (!v) Fail(Shown(ref) + " takes a whole number (32-bit), not " + Shown(text));
    return *v;
  };
  const auto requireBool = [&] {
    auto v = ParseBool(text);
    if (!v) Fail(Shown(ref) + " takes true or false, not " + Shown(text));
    return *v;
  };
  const auto write = [&](Value v) {
    if (!field.set) Fail(Shown(ref) + " is read-only");
    if (!field.set(r.component, v)) Fail(Shown(ref) + " does not take " + Shown(text));
  };
  switch (field.type) {
    case FieldType::Int:
      write(Value{requireInt()});
      break;
    case FieldType::Float:
      write(Value{requireFloat()});
      break;
    case FieldType::String:
      write(Value{text});
      break;
    case FieldType::Bool:
      write(Value{requireBool()});
      break;
    case FieldType::Slider: {
      const float v = requireFloat();
      PlayerWidget<Slider>(world, ReadField(field, r.component), ref, "slider")->SetValue(v);
      break;
    }
    case FieldType::Toggle: {
      const bool v = requireBool();
      PlayerWidget<Toggle>(world, ReadField(field, r.component), ref, "toggle")->SetIsOn(v);
      break;
    }
    case FieldType::Dropdown: {
      const std::int32_t v = requireInt();
      PlayerWidget<Dropdown>(world, ReadField(field, r.component), ref, "dropdown")->SetValue(v);
      break;
    }
    default:
      Fail("set cannot write " + Shown(ref) + ", a field of type " + FieldTypeName(field.type));
  }
  // Read back rather than echo the text, so the script sees what the field holds after the write.
  answer["value"] = ToJson(world, ReadField(field, r.component));
}

// What `until` compares a field with, parsed once from VALUE by the field's type.
using Expected = std::variant<std::int32_t, float, std::string, bool>;

// The alternative chosen here decides which branch Matches takes: a Dropdown is compared by
// number, a Label, Audio or Clip by string, and an Object, Button or Toggle by true or false. It
// runs before the first frame, so a bad VALUE fails without moving the game on.
Expected ParseExpected(FieldType type, const std::string& ref, const std::string& text) {
  switch (type) {
    case FieldType::Int:
    case FieldType::Dropdown:
      if (auto v = ParseInt32(text)) return *v;
      Fail(Shown(ref) + " is compared as a whole number, not " + Shown(text));
    case FieldType::Float:
    case FieldType::Slider:
      // NaN equals nothing, so waiting for it could only run out the time.
      if (auto v = ParseFloat32(text); v && !std::isnan(*v)) return *v;
      Fail(Shown(ref) + " is compared as a number (not NaN), not " + Shown(text));
    case FieldType::String:
    case FieldType::Label:
    case FieldType::Audio:
    case FieldType::Clip:
      return text;
    case FieldType::Bool:
    case FieldType::Object:
    case FieldType::Button:
    case FieldType::Toggle:
      if (auto v = ParseBool(text)) return *v;
      Fail(Shown(ref) + " is compared as true or false, not " + Shown(text));
    default:
      Fail("until cannot compare " + Shown(ref) + ", a field of type " + FieldTypeName(type));
  }
}

bool FloatMatches(float actual, float expected) {
  if (std::isnan(actual)) return false;
  // Infinity minus infinity is NaN, which would fail the tolerance test, so infinities are
  // compared for equality. Among finite numbers, 2.00005 matches 2 and 2.001 doesn't.
  if (std::isinf(actual) || std::isinf(expected)) return actual == expected;
  return std::fabs(actual - expected) <= kFloatTolerance;
}

// Compares the value itself or, for a pointer, the state of what it points to. A widget without an
// owner in the world is not read and matches nothing, so a slider gone with its scene keeps until
// waiting instead of ending it.
bool Matches(const rt::World& world, const Value& value, const Expected& expected) {
  if (auto* want = std::get_if<std::int32_t>(&expected)) {
    if (auto* v = std::get_if<std::int32_t>(&value)) return *v == *want;
    if (auto* d = std::get_if<Dropdown*>(&value)) return OwnerOf(world, *d) && (*d)->value() == *want;
    return false;
  }
  if (auto* want = std::get_if<float>(&expected)) {
    if (auto* v = std::get_if<float>(&value)) return FloatMatches(*v, *want);
    if (auto* i = std::get_if<std::int32_t>(&value)) return FloatMatches(static_cast<float>(*i), *want);
    if (auto* s = std::get_if<Slider*>(&value))
      return OwnerOf(world, *s) && FloatMatches((*s)->value(), *want);
    return false;
  }
  if (auto* want = std::get_if<std::string>(&expected)) {
    if (auto* v = std::get_if<std::string>(&value)) return *v == *want;
    if (auto* l = std::get_if<Label*>(&value)) return OwnerOf(world, *l) && (*l)->text() == *want;
    if (auto* a = std::get_if<AudioSource*>(&value)) return OwnerOf(world, *a) && (*a)->clip().name == *want;
    if (auto* c = std::get_if<AudioClip>(&value)) return c->name == *want;
    return false;
  }
  const bool want = std::get<bool>(expected);
  if (auto* v = std::get_if<bool>(&value)) return *v == want;
  // An object that is null or no longer live doesn't match false either: gone isn't the same as
  // inactive.
  if (auto* o = std::get_if<GameObject*>(&value))
    return *o && world.IsLive(*o) && (*o)->activeInHierarchy() == want;
  if (auto* b = std::get_if<Button*>(&value)) return OwnerOf(world, *b) && (*b)->interactable() == want;
  if (auto* t = std::get_if<Toggle*>(&value)) return OwnerOf(world, *t) && (*t)->isOn() == want;
  return false;
}

// Tests first and runs frames only while the test fails, so a condition that already holds answers
// with frames 0, and "within 0" tests once without running a frame. Running out of time isn't an
// error: the answer then has met false and the value from the last test.
void Until(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage = "until REF VALUE [within SECONDS]";
  if (words.size() != 3 && words.size() != 5) Fail(std::string("usage: ") + kUsage);
  double within = 60.0;
  if (words.size() == 5) {
    if (words[3] != "within") Fail(std::string("usage: ") + kUsage);
    const auto seconds = ParseDouble(words[4]);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
      Fail("within takes a finite number of seconds, 0 or more, not " + Shown(words[4]));
    within = *seconds;
  }
  rt::World& world = session.world();
  const FieldInfo* field = nullptr;
  // Only the field is resolved here, not its instance, so a script can wait for an object that
  // doesn't exist yet.
  const MemberRef ref = ParseFieldRef(world, words[1], &field);
  const Expected expected = ParseExpected(field->type, words[1], words[2]);
  // Part of a step counts as a whole frame: 2.5 steps give 3. The small subtraction keeps rounding
  // error from adding one, so a quotient of 3.0000000000000004 gives 3 and not 4.
  const double maxFrames = std::ceil(within / world.dt() - 1e-9);
  if (maxFrames > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    Fail("within " + Cut(words[4]) + " is too many frames");

  // The instance is looked up again at every test: a scene load replaces it.
  Value current;
  const auto test = [&] {
    // Start empty, so that an instance missing now isn't answered with the value of an earlier
    // frame.
    current = Value{};
    Component* component = nullptr;
    if (!field->isStatic) {
      std::string ignored;
      component = FindInstance(world, ref, &ignored);
      if (!component) return false;
    }
    current = ReadField(*field, component);
    return Matches(world, current, expected);
  };
  std::int64_t frames = 0;
  bool met = test();
  while (!met && static_cast<double>(frames) < maxFrames) {
    session.RunFrame();
    ++frames;
    met = test();
  }
  answer["met"] = met;
  answer["frames"] = frames;
  answer["value"] = ToJson(world, current);
}

}  // namespace

// Assigning through [] replaces a handler already in the table under the same name.
void AddFieldCommands(CommandTable& table) {
  table["describe"] = &Describe;
  table["call"] = &Call;
  table["get"] = &Get;
  table["set"] = &Set;
  table["until"] = &Until;
}

}  // namespace centurion::drive
