// The platform's services: pref, platform, progress, random, log, sounds, ads, gui.

#include <cmath>

#include "apps/common/Numbers.h"
#include "apps/drive/Commands.h"
#include "apps/drive/Errors.h"
#include "apps/drive/Values.h"
#include "runtime/Object.h"

namespace centurion::drive {
namespace {

// Used by both get and dump, so an entry looks the same in either answer. The type decides which
// member is read; None leaves the switch and gives null.
Json EntryValue(const rt::Entry& e) {
  switch (e.type) {
    case rt::EntryType::Int:
      return Json(e.intValue);
    case rt::EntryType::Float:
      return Json(e.floatValue);
    case rt::EntryType::String:
      return Json(e.stringValue);
    case rt::EntryType::None:
      break;
  }
  return Json();
}

// A form is chosen by its second word together with the exact word count, the command word
// included: `pref set lives int 3` has 5 words. A known form with a word missing or left over
// therefore ends at the usage error.
void Pref(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage = "pref get KEY | pref set KEY TYPE VALUE | pref delete-all | pref dump";
  // Must come before words[1] is read below.
  if (words.size() < 2) Fail(std::string("usage: ") + kUsage);
  rt::PrefStore& store = session.runtime().store();
  const std::string& sub = words[1];
  if (sub == "get" && words.size() == 3) {
    const auto entry = store.Find(words[2]);
    // A key that is not stored is no error: type and value are both null and the answer stays ok.
    answer["type"] = entry ? Json(rt::EntryTypeName(entry->type)) : Json();
    answer["value"] = entry ? EntryValue(*entry) : Json();
  } else if (sub == "set" && words.size() == 5) {
    const std::string& key = words[2];
    const std::string& type = words[3];
    const std::string& text = words[4];
    // In each numeric case the text is parsed before the store is touched, so a bad number leaves
    // the old entry as it was. For int, 2147483648 is one too large and is refused.
    if (type == "int") {
      const auto v = ParseInt32(text);
      if (!v) Fail("an int entry takes a whole number (32-bit), not " + Shown(text));
      store.SetInt(key, *v);
    } else if (type == "float") {
      const auto v = ParseFloat32InRange(text);
      if (!v) Fail("a float entry takes a number within the float range (32-bit), not " + Shown(text));
      store.SetFloat(key, *v);
    } else if (type == "string") {
      store.SetString(key, text);
    } else {
      Fail("an entry's type is int, float or string, not " + Shown(type));
    }
  } else if (sub == "delete-all" && words.size() == 2) {
    store.DeleteAll();
  } else if (sub == "dump" && words.size() == 2) {
    Json entries = Json::object();
    for (const rt::Entry& e : store.Entries()) {
      // Entries are keyed by name, so the dump is a JSON object and not a list.
      entries[e.key] = Json{{"type", rt::EntryTypeName(e.type)}, {"value", EntryValue(e)}};
    }
    answer["entries"] = std::move(entries);
  } else {
    Fail(std::string("usage: ") + kUsage);
  }
}

void Platform(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "platform");
  // Read through a const World: the handler only reports, and runs no frame.
  const rt::World& w = session.world();
  Json urls = Json::array();
  for (const std::string& url : w.openedUrls()) urls.push_back(url);
  answer["scene"] = w.ActiveSceneName();
  answer["timeScale"] = w.TimeScale();
  answer["frame"] = w.FrameCount();
  answer["sinceLevelLoad"] = w.TimeSinceLevelLoad();
  answer["targetFrameRate"] = w.TargetFrameRate();
  answer["qualityLevel"] = w.QualityLevel();
  answer["audioPaused"] = w.AudioPaused();
  answer["openedUrls"] = std::move(urls);
  answer["quitRequested"] = w.quitRequested();
}

// The flag names serve both as the level service's keys and as the keys of the answer. The level
// name is passed on as written; this handler does not check that such a level exists.
void Progress(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "progress LEVEL");
  const rt::LevelServiceImpl& levels = session.runtime().levels();
  const std::string& level = words[1];
  for (const char* flag : {"star_1", "star_2", "star_3"}) answer[flag] = levels.LevelFlag(level, flag);
  answer["completed"] = levels.IsCompleted(level);
}

// Works in two passes, first parsing every word and then queueing the values. With `random int 4 9
// x` the last word fails and neither 4 nor 9 is queued, so an error never leaves part of a list
// behind. Values are queued in the order they are written.
void Random(Session& session, const Words& words, Json&) {
  constexpr const char* kUsage = "random int V... | random float V...";
  // At least one value has to follow the kind, which makes three words with the command.
  if (words.size() < 3) Fail(std::string("usage: ") + kUsage);
  rt::GameRandom& random = session.world().gameRandom();
  if (words[1] == "int") {
    std::vector<std::int32_t> values;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto v = ParseInt32(words[i]);
      if (!v) Fail("random int takes whole numbers (32-bit), not " + Shown(words[i]));
      values.push_back(*v);
    }
    for (std::int32_t v : values) random.QueueInt(v);
  } else if (words[1] == "float") {
    std::vector<float> values;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto v = ParseFloat32(words[i]);
      // ParseFloat32 lets NaN and Infinity through, so finiteness is a separate test.
      if (!v || !std::isfinite(*v)) Fail("random float takes finite numbers, not " + Shown(words[i]));
      values.push_back(*v);
    }
    for (float v : values) random.QueueFloat(v);
  } else {
    Fail(std::string("usage: ") + kUsage);
  }
}

void Log(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "log");
  // Indexed by the numeric value of line.level, so the order here must match that enum, and a
  // level added there needs a name here.
  static const char* const kLevels[] = {"info", "warning", "error"};
  Json lines = Json::array();
  for (const rt::LogLine& line : session.world().TakeLog()) {
    lines.push_back(Json{{"level", kLevels[static_cast<int>(line.level)]}, {"text", line.text}});
  }
  answer["lines"] = std::move(lines);
}

// A clip that occurs more than once in the world's list is repeated in the answer.
void Sounds(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "sounds");
  Json sounds = Json::array();
  for (const std::string& clip : session.world().TakeSounds()) sounds.push_back(clip);
  answer["sounds"] = std::move(sounds);
}

// The game identifier that AdsInitialization would pass, when one is in the scene.
std::string SceneAdsId(Session& session) {
  // Class and field are looked up by name at run time. If either is not registered, the result is
  // an empty string and not an error.
  const ClassInfo* cls = session.world().registry().Find("AdsInitialization");
  const FieldInfo* field = cls ? cls->FindField("Initialization_ID") : nullptr;
  if (!field) return {};
  for (Component* c : session.world().ComponentsOfClass("AdsInitialization")) {
    // A static field is read without an instance, yet the loop still needs a component of the
    // class in the scene: with none, even a static identifier is not read.
    const Value v = ReadField(*field, field->isStatic ? nullptr : c);
    // The first component whose field yields a string decides, even if that string is empty. A
    // failed read comes back as an empty Value and the search goes on.
    if (auto* id = std::get_if<std::string>(&v)) return *id;
  }
  return {};
}

void Ads(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage =
      "ads | ads init | ads ready PLACEMENT BOOL | ads result finished|skipped|failed";
  rt::SimulatedAds& ads = session.runtime().ads();
  // The bare command only reports: readiness for each known placement, and the show counts that
  // the service holds.
  if (words.size() == 1) {
    Json ready = Json::object();
    for (const char* placement : rt::SimulatedAds::kPlacements) ready[placement] = ads.IsReady(placement);
    Json shows = Json::object();
    for (const auto& [placement, count] : ads.shows()) shows[placement] = count;
    answer["initialized"] = ads.IsInitialized();
    answer["ready"] = std::move(ready);
    answer["shows"] = std::move(shows);
    return;
  }
  const std::string& sub = words[1];
  if (sub == "init" && words.size() == 2) {
    // Initialize is called only while the service is not initialized, so a repeated `ads init`
    // just reports the state. An empty identifier from the scene is replaced with "driver".
    if (!ads.IsInitialized()) {
      std::string id = SceneAdsId(session);
      ads.Initialize(id.empty() ? "driver" : id);
    }
    answer["initialized"] = ads.IsInitialized();
  } else if (sub == "ready" && words.size() == 4) {
    // "default" is another word for "video" and is translated before the check, while the error
    // message quotes the word as it was typed.
    std::string placement = words[2] == "default" ? "video" : words[2];
    // Only the first two entries of kPlacements can be set here. A third one would appear in the
    // bare report but be refused by this test, so extend both together.
    if (placement != rt::SimulatedAds::kPlacements[0] && placement != rt::SimulatedAds::kPlacements[1])
      Fail("a placement is video, rewardedVideo or default, not " + Shown(words[2]));
    const auto flag = ParseBool(words[3]);
    if (!flag) Fail("ads ready takes true or false, not " + Shown(words[3]));
    ads.SetReady(placement, *flag);
  } else if (sub == "result" && words.size() == 3) {
    // The words are matched exactly, case included; an unknown one fails before the next result is
    // changed.
    const std::string& r = words[2];
    if (r == "finished")
      ads.SetNextResult(ShowResult::Finished);
    else if (r == "skipped")
      ads.SetNextResult(ShowResult::Skipped);
    else if (r == "failed")
      ads.SetNextResult(ShowResult::Failed);
    else
      Fail("a show result is finished, skipped or failed, not " + Shown(r));
  } else {
    Fail(std::string("usage: ") + kUsage);
  }
}

// The bare command lists the elements of the last GUI pass. The other two forms only queue input:
// no frame runs here, and the text to press is not compared with the elements on show, so a label
// that is absent raises no error at this point.
void Gui(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage = "gui | gui press TEXT | gui field N TEXT";
  rt::HeadlessGui& gui = session.runtime().gui();
  if (words.size() == 1) {
    Json elements = Json::array();
    for (const rt::GuiElement& e : gui.lastPass())
      elements.push_back(Json{{"kind", e.kind}, {"text", e.text}});
    answer["elements"] = std::move(elements);
  } else if (words[1] == "press" && words.size() == 3) {
    gui.QueuePress(words[2]);
  } else if (words[1] == "field" && words.size() == 4) {
    const auto index = ParseInt32(words[2]);
    // Field numbers start at 0. There is no upper check here, because the queue is filled without
    // looking at how many fields a pass has.
    if (!index || *index < 0) Fail("gui field takes a field number from 0, not " + Shown(words[2]));
    gui.QueueField(*index, words[3]);
  } else {
    Fail(std::string("usage: ") + kUsage);
  }
}

}  // namespace

// The handlers are local to this file, so this table is the only way to reach them. They share one
// signature, which is why Random takes an answer it does not use.
void AddServiceCommands(CommandTable& table) {
  table["pref"] = &Pref;
  table["platform"] = &Platform;
  table["progress"] = &Progress;
  table["random"] = &Random;
  table["log"] = &Log;
  table["sounds"] = &Sounds;
  table["ads"] = &Ads;
  table["gui"] = &Gui;
}

}  // namespace centurion::drive
