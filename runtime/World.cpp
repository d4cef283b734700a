/*
 * Drives the world through its frames and keeps the bookkeeping for live objects and components.
 * Each component has a record keyed by creation order, and the start, update and GUI lists refer
 * to it by that key, so activating an object only moves its records between lists. Destruction
 * takes two steps: Destroy marks a subtree dead and takes it off the lists at once, while Sweep
 * frees it late in the frame, after the passes that may still hold pointers to it.
 */
#include "runtime/World.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "runtime/WebLink.h"
#include "runtime/WorldGuard.h"

namespace centurion::rt {
namespace {

// Caps the log and the list of recorded sounds alike.
constexpr std::size_t kMaxLogLines = 200000;

}  // namespace

// The initializers read options_ and not the parameter, which has been moved from by then; this
// needs options_ to stay declared before the members built from it. One seed fixes both random
// streams, but they are seeded with different values.
World::World(WorldOptions options, const Registry& registry)
    : options_(std::move(options)),
      registry_(&registry),
      catalog_(options_.dataDir),
      gameRandom_(options_.seed),
      simRandom_(options_.seed ^ 0x9e3779b97f4a7c15ull) {
  for (const std::string& name : registry.refused()) {
    // A refused name that can still be found was registered before under the same name; one that
    // cannot be found lost to another class with an equal hash.
    const bool taken = registry.Find(name) != nullptr;
    Log(LogLevel::Error, "class '" + name +
                             (taken ? "' is registered twice" : "' has the name hash of another class") +
                             "; the second registration is ignored");
  }
}

World::~World() {
  // Routines first: their frames may refer to the components.
  routines_.ForEach([](SlabTicket, RoutineEntry& routine) {
    // The handle is empty for a routine that already ended, because its coroutine frame was
    // destroyed then.
    if (routine.handle) routine.handle.destroy();
  });
  routines_.Clear();
  delayedCalls_.clear();
  posts_.clear();
  // Cleared by hand because members are destroyed in reverse order of declaration: the roots would
  // otherwise outlive the records and lists declared after them.
  sceneRoots_.clear();
  keptRoots_.clear();
}

const std::vector<std::string>& World::QualityLevelNames() {
  static const std::vector<std::string> kNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return kNames;
}

// ---------------------------------------------------------------- the frame

void World::RunFrame() {
  // Counted up first, so a post or routine wait stamped between frames, say with 7, is already
  // older than frame 8 when step 5 compares them.
  ++frame_;
  // 1. Scene load.
  if (pendingLoad_ && pendingLoad_->dueFrame <= frame_) {
    // Moved out and reset before it is applied, so that a load requested while this one runs is
    // kept as the next pending load.
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    ApplyLoad(load.name, *load.data);
  }
  // 2. Time.
  const double scaled = options_.dt * static_cast<double>(timeScale_);
  unscaledDeltaTime_ = static_cast<float>(options_.dt);
  deltaTime_ = static_cast<float>(scaled);
  // The clocks add up in double; only the per-frame steps are narrowed to float. With dt 1/60 and
  // scale 2, scaled time gains 1/30 and unscaled time 1/60.
  scaledTime_ += scaled;
  sinceLevelLoad_ += scaled;
  unscaledTime_ += options_.dt;
  // 3.-8.
  RunStarts();
  RunUpdates();
  RunRoutines();
  AdvanceFades();
  RunGuiPass();
  Sweep();
  endOfFrameHooks_.Run();
}

// Components made during this step wait for the next one.
void World::RunStarts() {
  waitingToStart_.Walk(nextOrder_, [this](Component* c) { StartComponent(*RecordOf(c)); });
}

void World::RunUpdates() {
  // A component whose Update throws stays on the list and is called again next frame.
  ticking_.Walk(nextOrder_, [this](Component* c) { Guarded(*this, *c, "Update", [c] { c->Update(); }); });
}

Hook World::AddGuiPassHooks(std::function<void()> begin, std::function<void()> end) {
  // The returned handle's disconnect function holds both inner handles through a shared pointer,
  // so it can be copied while there is still just one pair.
  auto both = std::make_shared<std::pair<Hook, Hook>>(guiBeginHooks_.Add(std::move(begin)),
                                                      guiEndHooks_.Add(std::move(end)));
  return Hook([both] {
    both->first.Disconnect();
    both->second.Disconnect();
  });
}

void World::RunGuiPass() {
  guiBeginHooks_.Run();
  drawing_.Walk(nextOrder_, [this](Component* c) { Guarded(*this, *c, "OnGUI", [c] { c->OnGUI(); }); });
  guiEndHooks_.Run();
}

// ---------------------------------------------------------------- the lists of live work

void World::StartComponent(Record& record) {
  // Set before Start runs, so Start is called once even if it throws or toggles its own object.
  record.started = true;
  waitingToStart_.Remove(record.order);
  // Listed before Start is called: if Start deactivates the object, Delist can take the record off
  // again. Since starts run before updates, the first Update comes in the same frame.
  if (record.ticks) ticking_.Insert(record.order, record.component);
  if (record.drawsGui) drawing_.Insert(record.order, record.component);
  Component* c = record.component;
  Guarded(*this, *c, "Start", [c] { c->Start(); });
}

// Puts the record on the lists its state asks for, or takes it off them.
void World::SyncLists(Record& record) {
  if (record.dead) return;
  if (record.object->activeInHierarchy())
    Enlist(record);
  else
    Delist(record);
}

// The record's object is active in the hierarchy.
void World::Enlist(Record& record) {
  if (!record.started) {
    waitingToStart_.Insert(record.order, record.component);
    return;
  }
  if (record.ticks) ticking_.Insert(record.order, record.component);
  if (record.drawsGui) drawing_.Insert(record.order, record.component);
}

// The record's object is no longer active in the hierarchy, or is gone.
void World::Delist(Record& record) {
  // A record is never on all three lists at once, so this relies on Remove accepting an order that
  // is not listed.
  waitingToStart_.Remove(record.order);
  ticking_.Remove(record.order);
  drawing_.Remove(record.order);
}

// While the component still exists: the sweep frees it before the record goes.
void World::ForgetClassMember(const Record& record) {
  const auto members = recordsOfClass_.find(record.cls);
  if (members == recordsOfClass_.end()) return;
  members->second.erase(record.order);
  if (members->second.empty()) recordsOfClass_.erase(members);
}

std::vector<Component*> World::ComponentsOfClass(std::string_view className) const {
  std::vector<Component*> result;
  const ClassInfo* cls = registry_->Find(className);
  if (!cls) return result;
  const auto members = recordsOfClass_.find(cls);
  if (members == recordsOfClass_.end()) return result;
  for (const auto& [order, r] : members->second)
    if (!r->dead) result.push_back(r->component);
  return result;
}

void World::OnHierarchyActiveChanged(Object& object, bool nowActive) {
  ++activeVersion_;
  // Every object below whose own flag is set changes with it.
  std::vector<Object*> affected;
  // An object switched off itself hides its whole subtree: with A over B over C and only B off,
  // toggling A affects neither B nor C. The list is complete before any hook runs, since hooks may
  // change the hierarchy.
  std::function<void(Object&)> collect = [&](Object& o) {
    if (o.destroyed()) return;
    affected.push_back(&o);
    for (const auto& child : o.childObjects())
      if (child->activeSelf()) collect(*child);
  };
  collect(object);
  if (!nowActive) EndRoutinesOf(object);
  for (Object* o : affected) {
    for (Component* c : o->components()) {
      Record* record = RecordOf(c);
      if (!record || record->dead) continue;
      // Reads the object's present state rather than nowActive, so the lists stay right if an
      // earlier hook has toggled it again.
      SyncLists(*record);
      if (nowActive)
        Guarded(*this, *c, "OnEnable", [c] { c->OnEnable(); });
      else
        Guarded(*this, *c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  if (nowActive) {
    for (Object* o : affected) PlayOnAwakeOne(*o);
  }
}

// ---------------------------------------------------------------- objects

void World::Track(Object& object) {
  liveObjects_.insert(&object);
  // Only roots are counted by name: two roots named Coin give 2, and Untrack drops the entry when
  // the count returns to 0.
  if (!object.parentObject()) ++rootNames_[object.name()];
  for (const auto& child : object.childObjects()) Track(*child);
}

void World::Untrack(Object& object) {
  liveObjects_.erase(&object);
  if (!object.parentObject()) {
    const auto it = rootNames_.find(object.name());
    if (it != rootNames_.end() && --it->second == 0) rootNames_.erase(it);
  }
  // fading_ holds raw pointers to graphics, so they must go before the object does or AdvanceFades
  // would follow a dangling pointer. A missing label or image is null and matches nothing.
  if (!fading_.empty()) {
    std::erase_if(fading_, [&](GraphicImpl* g) {
      return g == static_cast<GraphicImpl*>(object.labelImpl()) ||
             g == static_cast<GraphicImpl*>(object.imageImpl());
    });
  }
  for (const auto& child : object.childObjects()) Untrack(*child);
}

std::vector<Object*> World::AllObjects() const {
  std::vector<Object*> result;
  std::function<void(Object&)> walk = [&](Object& o) {
    if (o.destroyed()) return;
    result.push_back(&o);
    for (const auto& child : o.childObjects()) walk(*child);
  };
  for (const auto& root : sceneRoots_) walk(*root);
  for (const auto& root : keptRoots_) walk(*root);
  return result;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> result;
  for (Object* o : AllObjects())
    if (o->tag() == tag && o->activeInHierarchy()) result.push_back(o);
  return result;
}

GameObject* World::FindObject(std::string_view path) const {
  // "/Canvas/Panel" becomes head "Canvas" and rest "Panel"; "/" alone finds nothing. The first
  // live root with the head's name decides the result, scene roots before kept ones.
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto* roots : {&sceneRoots_, &keptRoots_}) {
    for (const auto& root : *roots) {
      if (root->destroyed() || root->name() != head) continue;
      return slash == std::string_view::npos ? root.get() : root->FindObject(path.substr(slash + 1));
    }
  }
  return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) {
  auto& o = static_cast<Object&>(object);
  if (o.parentObject() || o.kept() || o.destroyed()) return;
  for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it) {
    if (it->get() == &o) {
      o.SetKept();
      // Only ownership moves; the object's address stays the same, and as it is still a root,
      // liveObjects_ and rootNames_ need no change.
      keptRoots_.push_back(std::move(*it));
      sceneRoots_.erase(it);
      return;
    }
  }
}

void World::Destroy(GameObject& object) {
  auto& o = static_cast<Object&>(object);
  if (o.destroyed()) return;
  EndRoutinesOf(o);
  MarkSubtreeDestroyed(o);
}

void World::MarkSubtreeDestroyed(Object& object) {
  object.MarkDestroyed();
  // IsLive turns false for this address at once, although the object exists until the sweep.
  liveObjects_.erase(&object);
  for (Component* c : object.components()) {
    Record* record = RecordOf(c);
    if (!record || record->dead) continue;
    record->dead = true;
    ++componentsVersion_;
    Delist(*record);
    ForgetClassMember(*record);
    // The record itself stays in records_ for now, because the component still points at it.
    deadRecords_.push_back(record->order);
  }
  // done is tested before owner is followed, so a call already ended never touches its owner.
  for (auto& [id, call] : delayedCalls_)
    if (!call.done && &call.owner->gameObject() == &object) call.done = true;
  for (const auto& child : object.childObjects()) MarkSubtreeDestroyed(*child);
  sweepNeeded_ = true;
}

void World::SweepChildren(Object& object) {
  std::vector<Object*> doomed;
  for (const auto& child : object.childObjects()) {
    if (child->destroyed())
      doomed.push_back(child.get());
    else
      SweepChildren(*child);
  }
  for (Object* d : doomed) {
    // Must precede RemoveChild: Untrack reads the object and has to see its parent, or it would
    // count the child off as a root.
    Untrack(*d);
    object.RemoveChild(*d);
  }
}

void World::Sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  // Routines and delayed calls of swept components end with them; drop their entries
  // before the components go.
  DropEndedRoutines();
  DropEndedCalls();
  for (auto* roots : {&sceneRoots_, &keptRoots_}) {
    for (auto& root : *roots)
      if (!root->destroyed()) SweepChildren(*root);
    for (auto& root : *roots)
      if (root->destroyed()) Untrack(*root);
    std::erase_if(*roots, [](const auto& root) { return root->destroyed(); });
  }
  // Records go last, after the components that point back at them.
  for (std::uint64_t order : deadRecords_) records_.erase(order);
  deadRecords_.clear();
}

// ---------------------------------------------------------------- services

void World::SetTimeScale(float scale) {
  // clamp would let NaN through, and it would then spoil the scaled clocks for good.
  if (std::isnan(scale)) return;
  timeScale_ = std::clamp(scale, 0.f, 100.f);
}

void World::PlayClipAtPoint(std::string_view clip, Vec3 position, float volume) {
  RecordSound(std::string(clip), position, volume);
}

void World::SetQualityLevel(int index, bool applyExpensiveChanges) {
  (void)applyExpensiveChanges;
  // With six levels, 9 becomes 5 and -1 becomes 0.
  qualityLevel_ = std::clamp(index, 0, QualityLevelCount() - 1);
}

void World::OpenURL(const std::string& url) {
  if (const std::string refusal = WebLinkRefusal(url); !refusal.empty()) {
    Log(LogLevel::Error, refusal);
    return;
  }
  openedUrls_.push_back(url);
  if (linkOpener_) linkOpener_(url);
}

void World::Log(LogLevel level, std::string_view text) {
  if (log_.size() >= kMaxLogLines) log_.erase(log_.begin(), log_.begin() + kMaxLogLines / 2);
  log_.push_back({level, std::string(text)});
  if (logEcho_) {
    // Indexed by the level's value, so the names must follow the order of LogLevel.
    static const char* kNames[] = {"info", "warning", "error"};
    std::cerr << kNames[static_cast<int>(level)] << ": " << text << '\n';
  }
}

std::vector<LogLine> World::TakeLog() { return std::exchange(log_, {}); }
std::vector<std::string> World::TakeSounds() { return std::exchange(sounds_, {}); }
void World::RecordSound(std::string clip, std::optional<Vec3> at, float volume) {
  if (sounds_.size() >= kMaxLogLines) sounds_.erase(sounds_.begin(), sounds_.begin() + kMaxLogLines / 2);
  // The sink runs before the clip name is moved into sounds_, which keeps neither position nor
  // volume.
  if (soundSink_) soundSink_({clip, at, volume});
  sounds_.push_back(std::move(clip));
}

}  // namespace centurion::rt
