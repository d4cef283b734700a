// Scenes, frames and objects: load, level, mission, frames, advance, press, object, tree.

#include <cmath>
#include <limits>

#include "apps/common/Numbers.h"
#include "apps/drive/Commands.h"
#include "apps/drive/Errors.h"
#include "apps/drive/Values.h"
#include "runtime/Object.h"
#include "runtime/PlayerInput.h"

namespace centurion::drive {
namespace {

// The most frames one command may run, 2147483647. Frames and Advance both test against it before
// their first frame, so a request that is too large runs nothing.
constexpr std::int64_t kMaxFrames = std::numeric_limits<std::int32_t>::max();

// When the world refuses without giving a reason, the name itself becomes the message, so a failed
// load is never answered with an empty error. The callers read the scene name only after this
// returns, when the new scene is in place.
void LoadNow(Session& session, const std::string& name) {
  std::string error;
  if (!session.world().LoadSceneNow(name, &error))
    Fail(error.empty() ? "no scene named " + Shown(name) : error);
}

// The shared end of frames and advance; the caller has already checked the range of count. The
// time is read after the last frame, so a count of 0 runs nothing and still reports the current
// time.
void RunFrames(Session& session, std::int64_t count, Json& answer) {
  for (std::int64_t i = 0; i < count; ++i) session.RunFrame();
  answer["frames"] = count;
  answer["time"] = session.world().TimeSinceLevelLoad();
}

void Load(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "load SCENE");
  LoadNow(session, words[1]);
  answer["scene"] = session.world().ActiveSceneName();
}

void Level(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "level NAME");
  LoadNow(session, words[1]);
  answer["scene"] = session.world().ActiveSceneName();
  answer["level"] = session.runtime().levels().CurrentLevelName();
}

void Mission(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "mission NAME");
  const std::string& name = words[1];
  rt::World& world = session.world();
  rt::SceneCatalog& catalog = world.catalog();
  // The file of "Mission1" is noted before the name is registered, so that the comparison below
  // can tell whether the name now stands for that same mission template.
  const auto templateFile = catalog.FileOf("Mission1");
  catalog.RegisterMissionName(name);
  // Equal files mean the name leads to the template, "Mission1" itself included, and an ordinary
  // load by name is enough.
  if (catalog.FileOf(name) == templateFile) {
    LoadNow(session, name);
  } else {
    // The name belongs to a fixed scene (say "MainMenu"): the mission template is
    // loaded under it all the same, as asked.
    std::string error;
    auto data = catalog.Load("Mission1", world.registry(), &error);
    if (!data) Fail(error);
    // The data comes from "Mission1" but goes in under the requested name, so the name's own file
    // is not used.
    world.LoadSceneDataNow(name, *data);
  }
  answer["scene"] = world.ActiveSceneName();
  answer["level"] = session.runtime().levels().CurrentLevelName();
}

void Frames(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "frames N");
  const auto count = ParseWhole(words[1]);
  // ParseWhole reads 64 bits, so 3000000000 parses and is turned away only by the upper limit.
  if (!count || *count < 0 || *count > kMaxFrames)
    Fail("frames takes a whole number of frames, 0 or more, not " + Shown(words[1]));
  RunFrames(session, *count, answer);
}

void Advance(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "advance SECONDS");
  const auto seconds = ParseDouble(words[1]);
  // ParseDouble accepts the words NaN and Infinity, so both have to be refused here. NaN would
  // slip past the negative test alone, because every ordering comparison with it is false.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
    Fail("advance takes a finite number of seconds, 0 or more, not " + Shown(words[1]));
  // Rounds up, so that at least the requested time is run: with a dt of 0.02, 0.05 seconds is 2.5
  // frames and runs 3. Subtracting 1e-9 keeps rounding error in the division from adding a frame,
  // so 3.0000000000000004 gives 3, not 4. For 0 seconds the ceiling is negative zero, and max
  // turns it into plain 0.
  const double frames = std::max(0.0, std::ceil(*seconds / session.world().dt() - 1e-9));
  // Compared as a double, before the cast in the next step: converting a double that does not fit
  // in 64 bits is undefined.
  if (frames > static_cast<double>(kMaxFrames)) Fail("advance " + Cut(words[1]) + " is too many frames");
  RunFrames(session, static_cast<std::int64_t>(frames), answer);
}

// Callers may use the result without a null check, since a path that finds nothing fails here. The
// downcast is unchecked and relies on the world's objects all being rt::Object; a null pointer
// stays null through it.
rt::Object* RequireObject(Session& session, const std::string& path) {
  auto* object = static_cast<rt::Object*>(session.world().FindObject(path));
  if (!object) Fail("no object at " + Shown(path));
  return object;
}

void Press(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "press PATH");
  rt::Object* object = RequireObject(session, words[1]);
  rt::ButtonImpl* button = object->buttonImpl();
  if (!button) Fail("the object at " + Shown(words[1]) + " has no button");
  // A button the player cannot use is a normal answer, ok with pressed false and the reason. Only
  // a missing object or an object with no button is an error.
  if (const char* why = rt::WhyPlayerCannotUse(*object, *button)) {
    answer["pressed"] = false;
    answer["reason"] = std::string("the button is ") + why;
    return;
  }
  rt::PressAsPlayer(*object);
  answer["pressed"] = true;
}

// Keeps the object's own component order, and a class that occurs twice is listed twice.
Json ComponentNames(const rt::Object& object) {
  Json list = Json::array();
  for (const Component* c : object.components()) list.push_back(c->className());
  return list;
}

// Only the widgets an object has get a key, so an object with none gives an empty JSON object, not
// a set of nulls.
Json Widgets(const rt::Object& o) {
  Json widgets = Json::object();
  if (const rt::LabelImpl* label = o.labelImpl()) {
    widgets["label"] =
        Json{{"text", label->text()}, {"alpha", label->alpha()}, {"color", ToJson(label->color())}};
  }
  if (const rt::ImageImpl* image = o.imageImpl())
    widgets["image"] = Json{{"alpha", image->alpha()}, {"color", ToJson(image->color())}};
  if (const rt::ButtonImpl* button = o.buttonImpl())
    widgets["button"] = Json{{"interactable", button->interactable()}};
  if (const rt::SliderImpl* slider = o.sliderImpl()) {
    widgets["slider"] = Json{{"value", slider->value()},
                             {"min", slider->minValue()},
                             {"max", slider->maxValue()},
                             {"interactable", slider->interactable()}};
  }
  if (const rt::ToggleImpl* toggle = o.toggleImpl()) {
    widgets["toggle"] = Json{{"isOn", toggle->isOn()}, {"interactable", toggle->interactable()}};
  }
  if (const rt::DropdownImpl* dropdown = o.dropdownImpl()) {
    Json options = Json::array();
    for (const std::string& option : dropdown->options()) options.push_back(option);
    widgets["dropdown"] = Json{{"value", dropdown->value()},
                               {"options", std::move(options)},
                               {"interactable", dropdown->interactable()}};
  }
  // An object may carry several audio sources, so this entry is a list, unlike the others. Without
  // a source the key is left out.
  if (!o.audioImpls().empty()) {
    Json sources = Json::array();
    for (const auto& source : o.audioImpls()) {
      sources.push_back(Json{{"clip", source->clip().name}, {"playing", source->isPlaying()}});
    }
    widgets["audio"] = std::move(sources);
  }
  return widgets;
}

void ObjectState(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "object PATH");
  const rt::Object* o = RequireObject(session, words[1]);
  answer["path"] = o->path();
  answer["active"] = o->activeInHierarchy();
  answer["activeSelf"] = o->activeSelf();
  answer["position"] = ToJson(o->position());
  answer["rotation"] = ToJson(o->rotation());
  answer["layer"] = o->layer();
  answer["tag"] = o->tag();
  answer["widgets"] = Widgets(*o);
  answer["components"] = ComponentNames(*o);
}

// Inactive objects are not filtered out here; their active flag tells them apart.
void Tree(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "tree");
  Json objects = Json::array();
  for (const rt::Object* o : session.world().AllObjects()) {
    objects.push_back(
        Json{{"path", o->path()}, {"active", o->activeInHierarchy()}, {"components", ComponentNames(*o)}});
  }
  answer["objects"] = std::move(objects);
}

}  // namespace

// The keys are the first words of command lines. Assigning to a key that is already in the table
// replaces its handler, so a name must be unique across all the groups that Session.cpp adds.
void AddSceneCommands(CommandTable& table) {
  table["load"] = &Load;
  table["level"] = &Level;
  table["mission"] = &Mission;
  table["frames"] = &Frames;
  table["advance"] = &Advance;
  table["press"] = &Press;
  table["object"] = &ObjectState;
  table["tree"] = &Tree;
}

}  // namespace centurion::drive
