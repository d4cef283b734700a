/*
 * Runs driver command lines in-process and checks their JSON answers. DriverTest builds a Runtime
 * on ProbeRegistry and an in-memory store, then a Session on that runtime; each line goes through
 * AnswerLine, and Ok, Error and Raw differ only in what they demand of the answer. A scene has to
 * be loaded, by LoadJson or a command, before a line can reach a Probe instance. The scene's
 * widgets call back into Probe's operations, so a press or a slider change shows up in its fields.
 * Probe's static members are shared by the tests of one process and are reset in SetUp.
 */
#pragma once
// A driver session on a small game of its own: the Probe component (one field of
// every kind, a few operations) in a registry of its own, scenes given inline or as
// files of a temporary data folder, and answers parsed back from JSON.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/drive/Session.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "runtime/Runtime.h"
#include "runtime/store/MemoryBackend.h"

namespace centurion::drive::test {

// The default values are part of the tests' expectations: until 1.50005, for example, is measured
// against the speed of 1.5. Change one and the checks that start from it must follow.
class Probe : public Component {
 public:
  std::int32_t count = 0;
  float speed = 1.5f;
  std::string title = "probe";
  bool flag = false;
  GameObject* target = nullptr;
  std::vector<GameObject*> targets;
  Label* text = nullptr;
  Image* picture = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  Dropdown* dropdown = nullptr;
  AudioSource* source = nullptr;
  std::int32_t sliderChanges = 0;
  // Not registered below, so commands cannot read it by name; sliderChanges is the registered
  // trace of a slider change.
  float lastSlider = -1.f;
  std::string lastField;

  static inline std::int32_t total = 0;
  // May still point at an object of a scene that has ended, which is what the test of ended scenes
  // relies on. Do not dereference it without knowing that its scene is still loaded.
  static inline GameObject* remembered = nullptr;

  void Bump() { ++count; }
  void Add(std::int32_t n) { count += n; }
  void Scale(float factor) { speed *= factor; }
  void Rename(std::string name) { title = std::move(name); }
  std::int32_t Twice(std::int32_t n) { return 2 * n; }
  // Goes through the engine's random source, so values queued with the driver's random command
  // decide the count.
  void Draw() { count = engine().RandomRange(0, 10); }
  void Remember() { remembered = target; }
  void Say() { LogWarning("probe says " + title); }
  // Wired to the Volume slider's onValueChanged in the scene below. Counting the calls lets a test
  // tell a real change from setting the same value again.
  void OnSlider(float value) {
    ++sliderChanges;
    lastSlider = value;
  }
  bool DrawsGui() const override { return true; }
  // Each pass draws the same three elements in the same order, and tests address them by that
  // order. The field is fed from title while its result goes to lastField, so typed text does not
  // change title.
  void OnGUI() override {
    gui().Label("count " + std::to_string(count));
    lastField = gui().TextField(title);
    // Adds to the count just as the scene's Go button does through Bump, but is reached by "gui
    // press" and not by "press".
    if (gui().Button("Go")) ++count;
  }
  static void AddTotal(std::int32_t n) { total += n; }
  static void Clear() { total = 0; }

  // The strings are the names that commands and scene files use, so renaming one breaks both. A
  // member left out here cannot be reached by name. doubled is computed from count and has no
  // setter, which gives the tests a field that must refuse a set.
  static void Register(Registry& r) {
    r.Class<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("title", &Probe::title)
        .Field("flag", &Probe::flag)
        .Field("target", &Probe::target)
        .Field("targets", &Probe::targets)
        .Field("text", &Probe::text)
        .Field("picture", &Probe::picture)
        .Field("button", &Probe::button)
        .Field("slider", &Probe::slider)
        .Field("toggle", &Probe::toggle)
        .Field("dropdown", &Probe::dropdown)
        .Field("source", &Probe::source)
        .Field("sliderChanges", &Probe::sliderChanges)
        .Field("lastField", &Probe::lastField)
        .ReadOnlyField("doubled", FieldType::Int, [](const Probe* p) { return Value{2 * p->count}; })
        .StaticField("total", &Probe::total)
        .StaticField("remembered", &Probe::remembered)
        .Operation("Bump", &Probe::Bump)
        .Operation("Add", &Probe::Add)
        .Operation("Scale", &Probe::Scale)
        .Operation("Rename", &Probe::Rename)
        .Operation("Twice", &Probe::Twice)
        .Operation("Draw", &Probe::Draw)
        .Operation("Remember", &Probe::Remember)
        .Operation("Say", &Probe::Say)
        .Operation("OnSlider", &Probe::OnSlider)
        .StaticOperation("AddTotal", &Probe::AddTotal)
        .StaticOperation("Clear", &Probe::Clear);
  }
};

inline const Registry& ProbeRegistry() {
  // Built once, at the first call, and not freed, so a reference to it stays good for every
  // runtime of the process.
  static const Registry* registry = [] {
    auto* r = new Registry();
    Probe::Register(*r);
    return r;
  }();
  return *registry;
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statics outlive a test's runtime. Without this reset, a total or a remembered object from
    // one test would leak into the next.
    Probe::total = 0;
    Probe::remembered = nullptr;
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("centurion-driver-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dataDir_ / "scenes");
    rt::WorldOptions options;
    options.dataDir = dataDir_;
    runtime_ = std::make_unique<rt::Runtime>(options, ProbeRegistry(), std::make_unique<rt::MemoryBackend>());
    session_ = std::make_unique<Session>(*runtime_);
  }
  void TearDown() override {
    // The session was built on a reference to the runtime, so it has to go first. The folder is
    // removed last, once nothing uses it.
    session_.reset();
    runtime_.reset();
    // Takes the error code form of remove_all, so a failed clean-up does not throw out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Writes a scene file of the temporary data folder (e.g. "scenes/MainMenu.json").
  void WriteData(const std::string& file, const std::string& json) { std::ofstream(dataDir_ / file) << json; }
  // Loads scene JSON under name at once.
  void LoadJson(const std::string& name, const std::string& json) {
    std::string error;
    auto data = rt::ParseScene(nlohmann::json::parse(json), ProbeRegistry(), "test scene", &error);
    // A failed assert leaves only this helper. The test itself goes on, with the scene it had
    // before.
    ASSERT_TRUE(data) << error;
    runtime_->world().LoadSceneDataNow(name, *data);
  }

  // The answer to a line, which must be exactly one JSON object on one line.
  nlohmann::json Answer(const std::string& line) {
    const std::string text = AnswerLine(*session_, line);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // Parsing without exceptions turns bad text into a discarded value. That fails the object
    // check below, which prints the command together with its answer.
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(answer.is_object()) << line << " -> " << text;
    return answer;
  }
  // The text as it came, for tests that fix key order and number format, which parsing would lose.
  std::string Raw(const std::string& line) { return AnswerLine(*session_, line); }
  // The error of a line that must fail.
  std::string Error(const std::string& line) {
    const nlohmann::json a = Answer(line);
    // A missing "ok" counts as true here and as false in Ok, so an answer without it fails both
    // checks.
    EXPECT_EQ(a.value("ok", true), false) << line << " -> " << a.dump();
    return a.value("error", std::string());
  }
  nlohmann::json Ok(const std::string& line) {
    const nlohmann::json a = Answer(line);
    EXPECT_EQ(a.value("ok", false), true) << line << " -> " << a.dump();
    return a;
  }

  rt::World& world() { return runtime_->world(); }
  rt::Runtime& runtime() { return *runtime_; }
  Session& session() { return *session_; }

  std::filesystem::path dataDir_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::unique_ptr<Session> session_;
};

// A scene with one probe wired to widgets of every kind.
inline const char* kProbeScene = R"({"objects": [
  {"name": "Probe", "components": [{"class": "Probe", "fields": {
      "target": "Canvas/Panel", "targets": ["Canvas/Panel", "Canvas/Hidden"],
      "text": "Canvas/Panel/Text", "picture": "Canvas/Panel/Picture", "button": "Canvas/Panel/Go",
      "slider": "Canvas/Panel/Volume", "toggle": "Canvas/Panel/Mute", "dropdown": "Canvas/Panel/Quality",
      "source": "Music"}}]},
  {"name": "Music", "audio": [{"clip": "theme"}]},
  {"name": "Canvas", "children": [
    {"name": "Panel", "children": [
      {"name": "Text", "label": {"text": "Hello"}},
      {"name": "Picture", "image": {"color": [1, 0, 0, 1], "alpha": 0.5}},
      {"name": "Go", "button": {"onClick": ["Probe.Bump"]}},
      {"name": "Locked", "button": {"interactable": false, "onClick": ["Probe.Bump"]}},
      {"name": "Volume", "slider": {"min": 0, "max": 10, "value": 2, "onValueChanged": ["Probe.OnSlider"]}},
      {"name": "Mute", "toggle": {"isOn": false}},
      {"name": "Quality", "dropdown": {"options": ["Low", "High"], "value": 0}}
    ]},
    {"name": "Hidden", "active": false, "children": [
      {"name": "Go", "button": {"onClick": ["Probe.Bump"]}},
      {"name": "Volume", "slider": {"min": 0, "max": 1, "value": 0}}
    ]}
  ]}
]})";

}  // namespace centurion::drive::test
