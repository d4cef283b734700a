/*
 * Lets a test load a scene from JSON text, step the world frame by frame and compare what its
 * components did with an expected log. The components append a line to the shared Events() list
 * from their callbacks and routines, and the fixture builds a new World over one shared registry
 * for each test. Load replaces the scene at once but leaves the log alone, so a test that cares
 * about a later phase clears it first. Frames then drives starts, updates and routines, and Get
 * reaches a component by object path to call it directly.
 */
#pragma once
// A world with a few probe components of its own, for testing the runtime alone.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "runtime/World.h"

namespace centurion::rt::test {

// Everything the probes did, in order.
inline std::vector<std::string>& Events() {
  // A static inside an inline function is one object for the whole program, so test files that
  // include this header share the same log.
  static std::vector<std::string> events;
  return events;
}

// Logs its life-cycle calls under tagName, which scene data sets to tell several probes apart. The
// Co_ routines cover the ways of waiting, and tests start them through StartCoroutine.
class Probe : public Component {
 public:
  std::string tagName = "probe";
  // Counts updates, not time, so it keeps rising while the time scale is 0.
  std::int32_t ticks = 0;

  void Awake() override { Events().push_back("Awake " + tagName); }
  void Start() override { Events().push_back("Start " + tagName); }
  void Update() override {
    ++ticks;
    Events().push_back("Update " + tagName);
  }
  void OnEnable() override { Events().push_back("Enable " + tagName); }
  void OnDisable() override { Events().push_back("Disable " + tagName); }

  void Ping() { Events().push_back("Ping " + tagName); }
  void Wait(float seconds) { StartCoroutine(Co_Wait(seconds)); }
  // The argument is passed by value, so it is kept in the coroutine's own frame. The frame number
  // in the second line lets a test check exactly when the wait was over.
  Routine Co_Wait(float seconds) {
    Events().push_back("waiting " + tagName);
    co_await WaitForSeconds(seconds);
    Events().push_back("waited " + tagName + " at frame " + std::to_string(engine().FrameCount()));
  }
  Routine Co_Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame();
      Events().push_back("frame " + std::to_string(engine().FrameCount()));
    }
  }
  // Deactivates its own object from inside its routine.
  Routine Co_SelfStop() {
    // Even a zero wait suspends, so the deactivation below happens while the world is resuming
    // routines, not inside the StartCoroutine call.
    co_await WaitForSeconds(0.f);
    gameObject().SetActive(false);
    Events().push_back("after self stop");
    co_await NextFrame();
    Events().push_back("must not run");
  }
  // 0.5 s is 30 frames at 1/60 s a frame and full time scale.
  void Later() { Invoke(&Probe::Ping, 0.5); }
  // A routine that starts another on its way: the new one waits for a later frame.
  Routine Co_StartsAnother() {
    co_await NextFrame();
    Events().push_back("outer at frame " + std::to_string(engine().FrameCount()));
    StartCoroutine(Co_ZeroWait());
  }
  Routine Co_ZeroWait() {
    co_await WaitForSeconds(0.f);
    Events().push_back("inner at frame " + std::to_string(engine().FrameCount()));
  }
  // Counts presses of widgets bound to the class rather than to a component.
  static int& StaticCalls() {
    // Handed out by reference so that a test can set it to 0 first; the count otherwise carries
    // over from one test to the next.
    static int calls = 0;
    return calls;
  }
  static void CountStatic() { ++StaticCalls(); }

  static void Register(Registry& r) {
    // The names given here are what scene data uses: "tagName" as a field key, "Probe.CountStatic"
    // in a button's onClick.
    r.Class<Probe>("Probe")
        .Field("tagName", &Probe::tagName)
        .Field("ticks", &Probe::ticks)
        .Operation("Ping", &Probe::Ping)
        .Operation("Wait", &Probe::Wait)
        .Operation("Later", &Probe::Later)
        .Operation("Co_Frames", &Probe::Co_Frames)
        .Operation("Co_SelfStop", &Probe::Co_SelfStop)
        .StaticOperation("CountStatic", &Probe::CountStatic);
  }
};

// Acts on another object at its Start or at its every Update: activates,
// deactivates or destroys it, for the frame-order tests.
class Switcher : public Component {
 public:
  GameObject* target = nullptr;
  std::string when = "start";  // "start" or "update"
  std::string act = "activate";
  // Limits the "update" case to one action, although Update runs each frame. It is set even when
  // there is no target.
  bool done = false;

  void Start() override {
    Events().push_back("Start switcher");
    if (when == "start") Act();
  }
  void Update() override {
    if (when == "update" && !done) Act();
  }
  void Act() {
    done = true;
    if (!target) return;
    // Logged before the action, so that effects such as "Enable late" follow it in the log and the
    // name is read before a destroy. An act other than the three below is logged and does nothing
    // more.
    Events().push_back(act + " " + target->name());
    if (act == "activate")
      target->SetActive(true);
    else if (act == "deactivate")
      target->SetActive(false);
    else if (act == "destroy")
      engine().Destroy(*target);
  }

  static void Register(Registry& r) {
    r.Class<Switcher>("Switcher")
        .Field("target", &Switcher::target)
        .Field("when", &Switcher::when)
        .Field("act", &Switcher::act);
  }
};

// Takes references of every kind, for scene data tests.
class Wiring : public Component {
 public:
  GameObject* target = nullptr;
  std::vector<GameObject*> targets;
  Label* label = nullptr;
  Slider* slider = nullptr;
  float amount = 0.f;
  std::int32_t count = 0;
  Vec3 offset;
  AudioClip clip;
  Probe* probe = nullptr;
  // Keeps -1 until OnSlider runs. It is not registered as a field, so scene data does not set it.
  float lastValue = -1.f;

  void OnSlider(float v) { lastValue = v; }

  static void Register(Registry& r) {
    r.Class<Wiring>("Wiring")
        .Field("target", &Wiring::target)
        .Field("targets", &Wiring::targets)
        .Field("label", &Wiring::label)
        .Field("slider", &Wiring::slider)
        .Field("amount", &Wiring::amount)
        .Field("count", &Wiring::count)
        .Field("offset", &Wiring::offset)
        .Field("clip", &Wiring::clip)
        .Field("probe", &Wiring::probe)
        .Operation("OnSlider", &Wiring::OnSlider);
  }
};

inline const Registry& ProbeRegistry() {
  // Built once, on first use, and never deleted, so worlds and parsed scenes can refer to it until
  // the program ends.
  static const Registry* registry = [] {
    auto* r = new Registry();
    Probe::Register(*r);
    Wiring::Register(*r);
    Switcher::Register(*r);
    return r;
  }();
  return *registry;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    world_ = std::make_unique<World>(WorldOptions{}, ProbeRegistry());
    services().engine = world_.get();
  }
  void TearDown() override {
    // The world goes first, while services() still points to it; clearing services() afterwards
    // leaves no pointer to a destroyed world for the next test.
    world_.reset();
    services() = Services{};
  }

  // Parses and loads a scene; returns the error for a bad one.
  std::string Load(const std::string& name, const std::string& json) {
    std::string error;
    // A scene that ParseScene rejects comes back as an error string, but text that is not valid
    // JSON makes json::parse throw instead.
    auto data = ParseScene(nlohmann::json::parse(json), ProbeRegistry(), "test.json", &error);
    if (!data) return error;
    // Holds the parsed scene until the test is over, so it outlives this call even when another
    // scene is loaded later.
    keep_.push_back(data);
    world_->LoadSceneDataNow(name, *data);
    return "";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->RunFrame();
  }
  template <class T>
  T* Get(const std::string& path) {
    // Gives null for an unknown path or a missing component. Inactive objects are found too, but
    // destroyed ones are not, even before they are swept.
    GameObject* o = world_->FindObject(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  std::unique_ptr<World> world_;
  // Declared after world_, so it would be destroyed before it; the reset in TearDown makes sure
  // the world is gone first.
  std::vector<std::shared_ptr<const SceneData>> keep_;
};

}  // namespace centurion::rt::test
