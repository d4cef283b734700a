// Scene loading and object templates: building a scene or a template's copy from
// data, waking its components, and tearing the old scene down.

#include <memory>

#include "runtime/World.h"
#include "runtime/WorldGuard.h"

namespace centurion::rt {
namespace {

class TemplateHandle final : public ObjectTemplate {
 public:
  TemplateHandle(std::string name, std::shared_ptr<const SceneData> data)
      : name_(std::move(name)), data_(std::move(data)) {}
  const std::string& name() const override { return name_; }
  const SceneData& data() const { return *data_; }
  // The next copy's name; siblings keep distinct names, so copies are numbered.
  std::string NextCloneName() {
    ++copies_;
    return copies_ == 1 ? name_ + "(Clone)" : name_ + "(Clone " + std::to_string(copies_) + ")";
  }
  void ForgetCopies() { copies_ = 0; }

 private:
  std::string name_;
  std::shared_ptr<const SceneData> data_;
  long copies_ = 0;
};

}  // namespace

bool World::RequestLoad(const std::string& name, long delayFrames, std::string* error) {
  std::string problem;
  auto data = catalog_.Load(name, *registry_, &problem);
  if (!data) {
    if (error) *error = problem;
    Log(LogLevel::Error, problem);
    return false;
  }
  pendingLoad_ = PendingLoad{name, std::move(data), frame_ + delayFrames};
  return true;
}

void World::LoadScene(const std::string& name) { RequestLoad(name, 1, nullptr); }
void World::LoadSceneAsync(const std::string& name) { RequestLoad(name, 2, nullptr); }

bool World::LoadSceneNow(const std::string& name, std::string* error) {
  std::string problem;
  auto data = catalog_.Load(name, *registry_, &problem);
  if (!data) {
    if (error) *error = problem;
    return false;
  }
  pendingLoad_.reset();
  ApplyLoad(name, *data);
  return true;
}

void World::ApplyLoad(const std::string& name, const SceneData& data) {
  sceneChangeHooks_.Run();
  TearDownScene();
  // A new scene numbers its copies afresh; a name a kept object still has is skipped.
  for (auto& [templateName, handle] : templates_) static_cast<TemplateHandle&>(*handle).ForgetCopies();
  SceneBuilder builder(*this, PathRoot::BuiltRoots);
  std::string error;
  sceneRoots_ = builder.Build(data.roots, &error);
  sceneName_ = name;
  ++sceneLoads_;
  sinceLevelLoad_ = 0.0;
  for (auto& root : sceneRoots_) Track(*root);
  // Taken before Awake: a root kept across loads in its Awake still plays at creation.
  std::vector<Object*> builtRoots;
  for (auto& root : sceneRoots_) builtRoots.push_back(root.get());
  Awaken(builder.created());
  for (Object* root : builtRoots) PlayOnAwake(*root);
  // Start for the active ones, in file order.
  for (const NewComponent& c : builder.created()) {
    Record* record = RecordOf(c.component);
    if (record && !record->dead && !record->started && record->object->activeInHierarchy())
      StartComponent(*record);
  }
}

void World::TearDownScene() {
  // The old scene's routines and delayed calls end before its objects go.
  const auto inKeptRoot = [](const Component* owner) {
    const Object* o = static_cast<const Object*>(&owner->gameObject());
    while (o->parentObject()) o = o->parentObject();
    return o->kept();
  };
  routines_.ForEach([&](SlabTicket, RoutineEntry& routine) {
    if (!routine.cancelled && !inKeptRoot(routine.owner)) EndRoutine(routine);
  });
  for (auto& [id, call] : delayedCalls_)
    if (!call.done && !inKeptRoot(call.owner)) call.done = true;
  DropEndedCalls();
  DropEndedRoutines();
  for (auto& root : sceneRoots_) {
    MarkSubtreeDestroyed(*root);
    Untrack(*root);
  }
  sceneRoots_.clear();
  Sweep();
}

void World::Awaken(const std::vector<NewComponent>& created) {
  if (!created.empty()) ++componentsVersion_;
  for (const NewComponent& c : created) {
    const std::uint64_t order = nextOrder_++;
    Record& record = records_
                         .emplace(order, Record{c.component, c.component->classInfo(),
                                                static_cast<Object*>(&c.component->gameObject()), order,
                                                c.ticks, c.component->DrawsGui()})
                         .first->second;
    c.component->SetPlatformRecord(&record);
    recordsOfClass_[record.cls].emplace(order, &record);
    SyncLists(record);
  }
  for (const NewComponent& c : created) Guarded(*this, *c.component, "Awake", [&] { c.component->Awake(); });
  for (const NewComponent& c : created) {
    if (!IsLive(c.component)) continue;
    if (c.component->gameObject().activeInHierarchy())
      Guarded(*this, *c.component, "OnEnable", [&] { c.component->OnEnable(); });
  }
}

GameObject* World::Instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) {
  // Templates come only from LoadTemplate, which makes TemplateHandles.
  auto& handle = const_cast<TemplateHandle&>(static_cast<const TemplateHandle&>(source));
  SceneBuilder builder(*this, PathRoot::TemplateRoot);
  auto built = builder.Build(handle.data().roots, nullptr);
  if (built.empty()) return nullptr;
  std::unique_ptr<Object> root = std::move(built.front());
  std::string name = handle.NextCloneName();
  while (rootNames_.count(name)) name = handle.NextCloneName();  // a root of that name came from elsewhere
  root->SetName(std::move(name));
  root->SetPosition(position);
  root->SetRotation(rotation);
  Object* result = root.get();
  sceneRoots_.push_back(std::move(root));
  Track(*result);
  Awaken(builder.created());
  PlayOnAwake(*result);
  return result;
}

const ObjectTemplate* World::LoadTemplate(std::string_view resourceName) const {
  auto* self = const_cast<World*>(this);
  const std::string name(resourceName);
  if (auto it = self->templates_.find(name); it != self->templates_.end()) return it->second.get();
  std::string error;
  auto data = self->catalog_.Template(name, *registry_, &error);
  if (!data) {
    // A damaged templates file is named with its reason, once; the caller says what it
    // could not make.
    if (error == self->catalog_.templatesError() && !self->templatesErrorLogged_) {
      self->templatesErrorLogged_ = true;
      self->Log(LogLevel::Error, error);
    }
    return nullptr;
  }
  auto handle = std::make_unique<TemplateHandle>(name, std::move(data));
  const ObjectTemplate* result = handle.get();
  self->templates_[name] = std::move(handle);
  return result;
}

void World::PlayOnAwake(Object& root) {
  if (!root.activeInHierarchy() || root.destroyed()) return;
  std::function<void(Object&)> walk = [&](Object& o) {
    if (!o.activeSelf() || o.destroyed()) return;  // destroyed in its Awake: silent
    PlayOnAwakeOne(o);
    for (const auto& child : o.childObjects()) walk(*child);
  };
  walk(root);
}

void World::PlayOnAwakeOne(Object& object) {
  for (const auto& source : object.audioImpls())
    if (source->playOnAwake() && !source->isPlaying()) source->Play();
}

}  // namespace centurion::rt
