#pragma once
// The headless world: scene graph, frame loop, scaled time, routines, delayed
// calls and the engine services of platform/Engine.h.
//
// Frame order (RunFrame; docs/architecture.md says it at length):
//   1. the pending scene load, if due: the scene-change hooks, the old scene torn
//      down, the new one built and woken;
//   2. time: deltaTime = dt * timeScale; the scaled clocks advance by it, the
//      unscaled one by dt;
//   3. Start for every active component not yet started (not those made during it);
//   4. Update of every active, started component, in creation order;
//   5. due routines in start order, then due delayed calls in the order asked (both
//      none while the time scale is 0), then the posts of earlier frames (at any
//      time scale);
//   6. cross-fades advance;
//   7. the GUI pass: its begin hooks, OnGUI in creation order, its end hooks;
//   8. destroyed objects are swept; the end-of-frame hooks run (the store's commit
//      point among them).
//
// Everything runs on the calling thread; nothing here is thread-safe.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "runtime/DataDir.h"
#include "runtime/GameRandom.h"
#include "runtime/Hooks.h"
#include "runtime/LiveList.h"
#include "runtime/Object.h"
#include "runtime/SceneBuilder.h"
#include "runtime/SceneCatalog.h"
#include "runtime/SceneData.h"
#include "runtime/Slab.h"
#include "runtime/WakeQueue.h"

namespace centurion::rt {

struct LogLine {
  LogLevel level;
  std::string text;
};

struct WorldOptions {
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 1;
  std::filesystem::path dataDir = DefaultDataDir();
};

class World final : public Engine, public ComponentHost, public FadeTracker {
 public:
  World(WorldOptions options, const Registry& registry);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Engine ---
  void LoadScene(const std::string& name) override;
  void LoadSceneAsync(const std::string& name) override;
  const std::string& ActiveSceneName() const override { return sceneName_; }
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const override;
  GameObject* FindObject(std::string_view path) const override;
  const ObjectTemplate* LoadTemplate(std::string_view resourceName) const override;
  GameObject* Instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) override;
  void DontDestroyOnLoad(GameObject& object) override;
  void Destroy(GameObject& object) override;
  float DeltaTime() const override { return deltaTime_; }
  float UnscaledDeltaTime() const override { return unscaledDeltaTime_; }
  float TimeSinceLevelLoad() const override { return static_cast<float>(sinceLevelLoad_); }
  float TimeScale() const override { return timeScale_; }
  void SetTimeScale(float scale) override;
  long FrameCount() const override { return frame_; }
  void SetAudioPaused(bool paused) override { audioPaused_ = paused; }
  bool AudioPaused() const override { return audioPaused_; }
  void PlayClipAtPoint(std::string_view clip, Vec3 position, float volume) override;
  int QualityLevelCount() const override { return static_cast<int>(QualityLevelNames().size()); }
  int QualityLevel() const override { return qualityLevel_; }
  void SetQualityLevel(int index, bool applyExpensiveChanges) override;
  int TargetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  void OpenURL(const std::string& url) override;
  void Quit() override { quitRequested_ = true; }
  void Log(LogLevel level, std::string_view text) override;
  int RandomRange(int a, int b) override { return gameRandom_.Range(a, b, *this); }
  float RandomValue() override { return gameRandom_.Value(*this); }

  // --- ComponentHost ---
  void StartCoroutine(Component& owner, Routine routine) override;
  void StopAllCoroutines(Component& owner) override;
  void Invoke(Component& owner, std::function<void()> call, double delay) override;

  // --- FadeTracker ---
  void TrackFade(GraphicImpl& graphic) override;

  // --- Frame loop ---
  void RunFrame();
  double dt() const { return options_.dt; }
  // Loads a scene at once, outside any frame (the driver's load). False with the
  // reason when the name is unknown or its data is bad; the old scene then stays.
  bool LoadSceneNow(const std::string& name, std::string* error);
  // How many scenes were loaded so far: a new count means a new scene's objects (a
  // platform that keeps pointers to objects between frames looks here).
  std::uint64_t sceneLoads() const { return sceneLoads_; }
  // Loads already parsed scene data at once under name (tests use this).
  void LoadSceneDataNow(const std::string& name, const SceneData& data) {
    pendingLoad_.reset();
    ApplyLoad(name, data);
  }
  // Runs fn at step 5 of the next frame, at any time scale, unless owner is gone.
  void PostToNextFrame(LifeToken owner, std::function<void()> fn);
  // Hooks run while their handle is kept (runtime/Hooks.h), in the order connected.
  // At step 8 of every frame, after the sweep.
  Hook AddEndOfFrameHook(std::function<void()> hook) { return endOfFrameHooks_.Add(std::move(hook)); }
  // Before a scene change tears the old scene down.
  Hook AddSceneChangeHook(std::function<void()> hook) { return sceneChangeHooks_.Add(std::move(hook)); }
  // In step 7, before and after the OnGUI calls; one handle keeps both.
  Hook AddGuiPassHooks(std::function<void()> begin, std::function<void()> end);

  // --- Scenes and objects ---
  SceneCatalog& catalog() { return catalog_; }
  const Registry& registry() const { return *registry_; }
  const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<Object>>& keptRoots() const { return keptRoots_; }
  // Every live object, depth first, scene roots then kept roots.
  std::vector<Object*> AllObjects() const;
  // Live components of the class named className (active or not), in creation order;
  // for data that names a class.
  std::vector<Component*> ComponentsOfClass(std::string_view className) const;
  // Live components that are a T (of its class, of a class derived from it, or of one
  // that implements the interface T), active or not, in creation order.
  template <class T>
  std::vector<T*> ComponentsOf() const;
  // True while the object at this address is in the scene (the address may be stale).
  bool IsLive(const GameObject* object) const { return liveObjects_.count(object) != 0; }
  // True until the component is destroyed; the component must still exist.
  bool IsLive(const Component* component) const {
    const Record* record = RecordOf(component);
    return record && !record->dead;
  }
  // Changes whenever a component is created or destroyed, so that a list kept of live
  // components knows when to look again.
  std::uint64_t componentsVersion() const { return componentsVersion_; }
  // Changes whenever an object becomes active or inactive in the hierarchy.
  std::uint64_t activeVersion() const { return activeVersion_; }
  // Routines started and not yet ended (finished, stopped or gone with their owner).
  std::size_t RoutineCount() const { return routines_.size() - endedRoutines_.size(); }
  // Called by objects when their active state in the hierarchy changes.
  void OnHierarchyActiveChanged(Object& object, bool nowActive);

  // --- Observable state ---
  static const std::vector<std::string>& QualityLevelNames();
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  bool quitRequested() const { return quitRequested_; }
  double unscaledTime() const { return unscaledTime_; }
  // Log lines and sounds since the previous call.
  std::vector<LogLine> TakeLog();
  std::vector<std::string> TakeSounds();
  // A clip played, from `at` in the world (none: a sound of the menus or of the player's
  // own) at a volume from 0 to 1.
  void RecordSound(std::string clip, std::optional<Vec3> at = std::nullopt, float volume = 1.f);
  // Echo every log line to stderr as well (for interactive runs).
  void SetLogEcho(bool echo) { logEcho_ = echo; }
  GameRandom& gameRandom() { return gameRandom_; }
  // --- Platform sinks: a platform with speakers and a browser plugs in here ---
  // Called with every clip as it is recorded as played.
  struct PlayedSound {
    std::string clip;
    std::optional<Vec3> at;
    float volume = 1.f;
  };
  void SetSoundSink(std::function<void(const PlayedSound&)> sink) { soundSink_ = std::move(sink); }
  // Called with every http or https link after it is recorded; headless, nothing opens.
  void SetLinkOpener(std::function<void(const std::string&)> opener) { linkOpener_ = std::move(opener); }
  // Changes the unscaled frame step (a windowed platform follows the wall clock).
  void SetFrameStep(double dt) { options_.dt = dt; }
  // The simulation's own stream (spawners, enemy reactions, the bot).
  std::mt19937_64& simRandom() { return simRandom_; }

 private:
  // One live component and the lists of work it is on; the component points back
  // at it (Component::platformRecord).
  struct Record {
    Component* component;
    const ClassInfo* cls;
    Object* object;
    std::uint64_t order;  // creation order
    bool ticks = false;   // its class has an Update
    bool drawsGui = false;
    bool started = false;
    bool dead = false;
    std::vector<SlabTicket> routines{};  // its routines that have not finished
  };
  struct RoutineEntry {
    SlabTicket ticket;  // its own, in start order
    Component* owner = nullptr;
    LifeToken life;
    Routine::Handle handle;
    RoutineWait wait;
    double waitStart = 0.0;
    long waitFrame = 0;
    bool cancelled = false;
  };
  struct DelayedCall {
    Component* owner;
    LifeToken life;
    std::function<void()> call;
    double start;
    double delay;
    bool done = false;
  };
  struct Post {
    LifeToken owner;
    std::function<void()> fn;
    long frame;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<const SceneData> data;
    long dueFrame;
  };

  // Scene loading (WorldScenes.cpp).
  bool RequestLoad(const std::string& name, long delayFrames, std::string* error);
  void ApplyLoad(const std::string& name, const SceneData& data);
  void TearDownScene();
  // Adds records, runs Awake, then OnEnable for the active ones.
  void Awaken(const std::vector<NewComponent>& created);
  void PlayOnAwake(Object& root);
  void PlayOnAwakeOne(Object& object);

  // The frame's lists of live work (World.cpp).
  void StartComponent(Record& record);
  void SyncLists(Record& record);
  void Enlist(Record& record);
  void Delist(Record& record);
  static Record* RecordOf(const Component* component) {
    return static_cast<Record*>(component->platformRecord());
  }
  void ForgetClassMember(const Record& record);
  void RunStarts();
  void RunUpdates();
  void AdvanceFades();
  void RunGuiPass();
  void Sweep();
  void SweepChildren(Object& object);
  void MarkSubtreeDestroyed(Object& object);
  void Track(Object& object);
  void Untrack(Object& object);

  // Routines, delayed calls and next-frame posts (WorldRoutines.cpp).
  void RunRoutines();
  void ResumeDueRoutines();
  // The routine a ticket names while it waits, or nullptr once it ended.
  RoutineEntry* WaitingRoutine(SlabTicket ticket);
  void ResumeRoutine(RoutineEntry& entry);
  void ScheduleRoutine(const RoutineEntry& entry);
  void RunDueCalls();
  void DropEndedCalls();
  void RunPosts();
  void EndRoutinesOf(const Object& subtreeRoot);
  // Ends the routines of the component with this record.
  void EndRoutinesOf(Record& record);
  void EndRoutine(RoutineEntry& entry);
  void DropEndedRoutines();
  bool WaitIsOver(const RoutineEntry& entry) const;

  WorldOptions options_;
  const Registry* registry_;
  SceneCatalog catalog_;
  std::string sceneName_;
  std::uint64_t sceneLoads_ = 0;
  std::vector<std::unique_ptr<Object>> sceneRoots_;
  std::vector<std::unique_ptr<Object>> keptRoots_;
  std::unordered_set<const GameObject*> liveObjects_;
  std::unordered_map<std::string, int> rootNames_;  // live roots by name, for naming copies
  // Every live component by creation order.
  std::map<std::uint64_t, Record> records_;
  // The same records by class, for ComponentsOf without a walk over all.
  std::unordered_map<const ClassInfo*, std::map<std::uint64_t, const Record*>> recordsOfClass_;
  std::vector<std::uint64_t> deadRecords_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t componentsVersion_ = 0;
  std::uint64_t activeVersion_ = 0;
  // Active components waiting for Start; active started ones with an Update; with a screen.
  LiveList waitingToStart_;
  LiveList ticking_;
  LiveList drawing_;

  // Routines in a slab; a routine waits in one of two queues: scaled seconds (ordered
  // by the scaled time it may end at) or the next frame. Their tickets order as they
  // started.
  Slab<RoutineEntry> routines_;
  WakeQueue<SlabTicket> secondsWaits_;
  std::vector<SlabTicket> frameWaits_;
  RoutineEntry* runningRoutine_ = nullptr;
  std::vector<SlabTicket> endedRoutines_;  // ended, their slots not yet free
  std::vector<WakeQueue<SlabTicket>::Entry> routineWakes_;
  std::vector<SlabTicket> dueScratch_;
  // Delayed calls by order of asking, woken in scaled time.
  std::map<std::uint64_t, DelayedCall> delayedCalls_;
  std::uint64_t nextCallId_ = 0;
  WakeQueue<std::uint64_t> callWaits_;
  std::vector<WakeQueue<std::uint64_t>::Entry> callWakes_;
  std::vector<Post> posts_;
  std::vector<GraphicImpl*> fading_;
  std::optional<PendingLoad> pendingLoad_;
  bool sweepNeeded_ = false;

  long frame_ = 0;
  float timeScale_ = 1.f;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  double scaledTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double sinceLevelLoad_ = 0.0;

  bool audioPaused_ = false;
  int qualityLevel_ = 0;
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  std::vector<LogLine> log_;
  std::vector<std::string> sounds_;
  bool logEcho_ = false;
  bool templatesErrorLogged_ = false;

  GameRandom gameRandom_;
  std::mt19937_64 simRandom_;

  HookList endOfFrameHooks_;
  HookList sceneChangeHooks_;
  HookList guiBeginHooks_;
  HookList guiEndHooks_;
  std::function<void(const PlayedSound&)> soundSink_;
  std::function<void(const std::string&)> linkOpener_;
  std::map<std::string, std::unique_ptr<ObjectTemplate>> templates_;
};

template <class T>
std::vector<T*> World::ComponentsOf() const {
  std::vector<std::pair<std::uint64_t, T*>> found;
  for (const auto& [cls, members] : recordsOfClass_) {
    // All components of a class are of one type: the first one answers for the class.
    if (members.empty() || !dynamic_cast<T*>(members.begin()->second->component)) continue;
    for (const auto& [order, record] : members)
      found.emplace_back(order, dynamic_cast<T*>(record->component));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T*> result;
  result.reserve(found.size());
  for (const auto& [order, component] : found) result.push_back(component);
  return result;
}

}  // namespace centurion::rt
