#include "runtime/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

#include "runtime/WebLink.h"

namespace centurion::rt {
namespace {

constexpr double kWaitEpsilon = 1e-6;
constexpr std::size_t kMaxLogLines = 200000;

class TemplateHandle final : public ObjectTemplate {
 public:
  TemplateHandle(std::string name, std::shared_ptr<const SceneData> data)
      : name_(std::move(name)), data_(std::move(data)) {}
  const std::string& name() const override { return name_; }
  const SceneData& data() const { return *data_; }

 private:
  std::string name_;
  std::shared_ptr<const SceneData> data_;
};

// Runs a component hook; an exception becomes one error line.
template <class Fn>
void Guarded(World& world, const Component& component, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    world.Log(LogLevel::Error, component.className() + "." + hook + " failed: " + e.what());
  } catch (...) {
    world.Log(LogLevel::Error, component.className() + "." + hook + " failed");
  }
}

}  // namespace

World::World(WorldOptions options, const Registry& registry)
    : options_(std::move(options)),
      registry_(&registry),
      catalog_(options_.dataDir),
      gameRandom_(options_.seed),
      simRandom_(options_.seed ^ 0x9e3779b97f4a7c15ull) {}

World::~World() {
  // Routines first: their frames may refer to the components.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  delayedCalls_.clear();
  posts_.clear();
  sceneRoots_.clear();
  keptRoots_.clear();
}

const std::vector<std::string>& World::QualityLevelNames() {
  static const std::vector<std::string> kNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return kNames;
}

// ---------------------------------------------------------------- scenes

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
  for (auto& hook : sceneChangeHooks_) hook();
  TearDownScene();
  std::vector<Component*> created;
  std::string error;
  sceneRoots_ = Build(data.roots, nullptr, created, &error);
  sceneName_ = name;
  sinceLevelLoad_ = 0.0;
  for (auto& root : sceneRoots_) Track(*root);
  // Taken before Awake: a root kept across loads in its Awake still plays at creation.
  std::vector<Object*> builtRoots;
  for (auto& root : sceneRoots_) builtRoots.push_back(root.get());
  Awaken(created);
  for (Object* root : builtRoots) PlayOnAwake(*root);
  // Start for the active ones, in file order.
  for (Component* c : created) {
    auto it = recordIndex_.find(c);
    if (it == recordIndex_.end()) continue;
    Record& r = records_[it->second];
    if (!r.dead && !r.started && r.object->activeInHierarchy()) StartComponent(it->second);
  }
}

void World::TearDownScene() {
  // The old scene's routines and delayed calls end before its objects go.
  for (auto& entry : routines_) {
    if (entry->cancelled) continue;
    const Object* o = static_cast<const Object*>(&entry->owner->gameObject());
    while (o->parentObject()) o = o->parentObject();
    if (!o->kept()) EndRoutine(*entry);
  }
  for (DelayedCall& call : delayedCalls_) {
    const Object* o = static_cast<const Object*>(&call.owner->gameObject());
    while (o->parentObject()) o = o->parentObject();
    if (!o->kept()) call.done = true;
  }
  std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.done; });
  std::erase_if(routines_, [](const auto& r) { return r->cancelled; });
  for (auto& root : sceneRoots_) {
    MarkSubtreeDestroyed(*root);
    Untrack(*root);
  }
  sceneRoots_.clear();
  Sweep();
}

std::vector<std::unique_ptr<Object>> World::Build(const std::vector<ObjectData>& roots,
                                                  Object* templateParent, std::vector<Component*>& created,
                                                  std::string* error) {
  (void)templateParent;
  std::vector<std::unique_ptr<Object>> built;
  struct Pending {
    Object* object;
    const ObjectData* data;
  };
  std::vector<Pending> order;

  // Pass 1: the objects, their widgets and their components, in file order.
  std::function<std::unique_ptr<Object>(const ObjectData&, Object*)> make = [&](const ObjectData& d,
                                                                                Object* parent) {
    auto object = std::make_unique<Object>(*this, d.name, parent);
    object->InitActive(d.active);
    object->SetPosition(d.position);
    object->SetRotation(d.rotation);
    object->SetLayer(d.layer);
    object->SetTag(d.tag);
    if (d.label) {
      LabelImpl& l = object->AddLabel();
      l.SetText(d.label->text);
      l.SetColor(d.label->color);
      l.SetAlpha(d.label->alpha);
    }
    if (d.image) {
      ImageImpl& i = object->AddImage();
      i.SetColor(d.image->color);
      i.SetAlpha(d.image->alpha);
    }
    if (d.button) object->AddButton().SetInteractable(d.button->interactable);
    if (d.slider) {
      SliderImpl& s = object->AddSlider();
      s.SetMaxValue(d.slider->max);
      s.SetMinValue(d.slider->min);
      s.SetValue(d.slider->value);
      s.SetInteractable(d.slider->interactable);
    }
    if (d.toggle) {
      ToggleImpl& t = object->AddToggle();
      t.InitIsOn(d.toggle->isOn);
      t.SetInteractable(d.toggle->interactable);
    }
    if (d.dropdown) {
      DropdownImpl& dd = object->AddDropdown();
      dd.SetOptions(d.dropdown->options);
      dd.InitValue(d.dropdown->value);
      dd.SetInteractable(d.dropdown->interactable);
    }
    for (const AudioData& a : d.audio) {
      AudioSourceImpl& src = object->AddAudio();
      src.SetClip(AudioClip{a.clip});
      src.SetPlayOnAwake(a.playOnAwake);
      src.SetLoop(a.loop);
    }
    for (const ComponentData& c : d.components) {
      std::unique_ptr<Component> component = c.cls->create();
      component->AttachToPlatform(*object, *this, c.cls->name);
      created.push_back(component.get());
      object->AddComponent(std::move(component));
    }
    order.push_back({object.get(), &d});
    for (const ObjectData& child : d.children) object->AddChild(make(child, object.get()));
    return object;
  };
  for (const ObjectData& d : roots) built.push_back(make(d, nullptr));

  const bool isTemplate = templateParent != nullptr;
  Object* templateRoot = isTemplate && !built.empty() ? built.front().get() : nullptr;
  auto resolve = [&](const std::string& rawPath) -> Object* {
    if (rawPath.empty()) return templateRoot;
    if (rawPath[0] == '/') {
      if (isTemplate) return static_cast<Object*>(FindObject(rawPath));
    }
    std::string_view path = rawPath;
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    if (templateRoot) return templateRoot->FindObject(path);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& root : built) {
      if (root->name() == head)
        return slash == std::string_view::npos ? root.get() : root->FindObject(path.substr(slash + 1));
    }
    return nullptr;
  };
  auto findUnique = [&](const std::string& className) -> Component* {
    for (Component* c : created)
      if (c->className() == className) return c;
    for (Component* c : ComponentsOfClass(className)) return c;
    return nullptr;
  };
  auto fail = [&](const std::string& problem) {
    Log(LogLevel::Error, problem);
    if (error && error->empty()) *error = problem;
  };

  // Pass 2: field values and widget bindings, now that every object exists.
  for (const Pending& p : order) {
    const ObjectData& d = *p.data;
    std::size_t index = 0;
    for (const ComponentData& c : d.components) {
      Component* component = p.object->components()[index++];
      for (const FieldData& f : c.fields) {
        const FieldInfo& field = *f.field;
        const nlohmann::json& v = f.value;
        Value value;
        switch (field.type) {
          case FieldType::Int:
            value = v.get<std::int32_t>();
            break;
          case FieldType::Float:
            value = v.get<float>();
            break;
          case FieldType::String:
            value = v.get<std::string>();
            break;
          case FieldType::Bool:
            value = v.get<bool>();
            break;
          case FieldType::Objects: {
            std::vector<GameObject*> list;
            for (const auto& item : v)
              list.push_back(item.is_null() ? nullptr : resolve(item.get<std::string>()));
            value = std::move(list);
            break;
          }
          default: {
            const Value current = field.get(component);
            if (std::holds_alternative<AudioClip>(current))
              value = AudioClip{v.get<std::string>()};
            else if (std::holds_alternative<Vec3>(current))
              value = Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            else if (std::holds_alternative<Quat>(current))
              value = Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
            else if (std::holds_alternative<Color>(current))
              value = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
            else if (v.is_null())
              value = static_cast<GameObject*>(nullptr);
            else {
              Object* target = resolve(v.get<std::string>());
              if (!target) {
                fail(p.object->path() + ": " + c.cls->name + "." + field.name + ": no object at path '" +
                     v.get<std::string>() + "'");
                continue;
              }
              value = static_cast<GameObject*>(target);
            }
          }
        }
        if (!field.set(component, value))
          fail(p.object->path() + ": " + c.cls->name + "." + field.name +
               ": the value does not fit the field");
      }
    }
    // Widget bindings.
    auto bind = [&](const BindingData& b, auto&& attach) {
      const ClassInfo* cls = registry_->Find(b.className);
      const OperationInfo* plain = cls->FindOperation(b.operation, false);
      const OperationInfo* withArg = cls->FindOperation(b.operation, true);
      Component* target = nullptr;
      const bool isStatic = (plain ? plain : withArg)->isStatic;
      if (!isStatic) {
        if (b.targetPath.empty()) {
          target = findUnique(b.className);
        } else if (Object* o = resolve(b.targetPath)) {
          for (Component* c : o->components())
            if (c->className() == b.className) target = c;
        }
        if (!target) {
          fail(p.object->path() + ": binding " + b.className + "." + b.operation + ": no target");
          return;
        }
      }
      attach(target, plain, withArg, isStatic);
    };
    auto tokenOf = [](Component* target, const Object& holder) -> LifeToken {
      if (target) return target->lifeToken();
      // A static operation lives as long as the widget's own object.
      return holder.components().empty() ? LifeToken(std::make_shared<int>(0))
                                         : holder.components().front()->lifeToken();
    };
    auto callOp = [this](const OperationInfo* op, Component* target, const Value& arg) {
      try {
        op->invoke(target, arg);
      } catch (const std::exception& e) {
        Log(LogLevel::Error, op->name + " failed: " + e.what());
      }
    };
    if (d.button) {
      for (const BindingData& b : d.button->onClick) {
        bind(b, [&](Component* target, const OperationInfo* plain, const OperationInfo* withArg, bool) {
          const OperationInfo* op = b.argument ? withArg : (plain ? plain : withArg);
          const Value arg = b.argument ? *b.argument : Value{};
          p.object->buttonImpl()->AddListener(tokenOf(target, *p.object), [=] { callOp(op, target, arg); });
        });
      }
    }
    auto bindValue = [&](const std::vector<BindingData>& list, auto* widget, auto toValue) {
      for (const BindingData& b : list) {
        bind(b, [&](Component* target, const OperationInfo* plain, const OperationInfo* withArg, bool) {
          const bool passValue = !b.argument && withArg;
          const OperationInfo* op = (b.argument || passValue) ? withArg : plain;
          const Value fixed = b.argument ? *b.argument : Value{};
          widget->AddListener(tokenOf(target, *p.object),
                              [=](auto v) { callOp(op, target, passValue ? toValue(v) : fixed); });
        });
      }
    };
    if (d.slider)
      bindValue(d.slider->onValueChanged, p.object->sliderImpl(), [](float v) { return Value{v}; });
    if (d.toggle)
      bindValue(d.toggle->onValueChanged, p.object->toggleImpl(), [](bool v) { return Value{v}; });
    if (d.dropdown)
      bindValue(d.dropdown->onValueChanged, p.object->dropdownImpl(),
                [](int v) { return Value{static_cast<std::int32_t>(v)}; });
  }
  return built;
}

void World::Awaken(const std::vector<Component*>& created) {
  for (Component* c : created) {
    recordIndex_[c] = records_.size();
    records_.push_back({c, static_cast<Object*>(&c->gameObject()), false, false, c->DrawsGui()});
  }
  for (Component* c : created) Guarded(*this, *c, "Awake", [&] { c->Awake(); });
  for (Component* c : created) {
    const auto it = recordIndex_.find(c);
    if (it == recordIndex_.end() || records_[it->second].dead) continue;
    if (c->gameObject().activeInHierarchy()) Guarded(*this, *c, "OnEnable", [&] { c->OnEnable(); });
  }
}

void World::StartComponent(std::size_t index) {
  records_[index].started = true;
  Component* c = records_[index].component;
  Guarded(*this, *c, "Start", [&] { c->Start(); });
}

GameObject* World::Instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) {
  const auto& handle = static_cast<const TemplateHandle&>(source);
  std::vector<Component*> created;
  Object marker(*this, "", nullptr);
  auto built = Build(handle.data().roots, &marker, created, nullptr);
  if (built.empty()) return nullptr;
  std::unique_ptr<Object> root = std::move(built.front());
  // Siblings keep distinct names, so a second copy gets a number.
  std::string name = handle.name() + "(Clone)";
  for (int n = 2; FindObject(name); ++n) name = handle.name() + "(Clone " + std::to_string(n) + ")";
  root->SetName(name);
  root->SetPosition(position);
  root->SetRotation(rotation);
  Object* result = root.get();
  sceneRoots_.push_back(std::move(root));
  Track(*result);
  Awaken(created);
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

// ---------------------------------------------------------------- objects

void World::Track(Object& object) {
  liveObjects_.insert(&object);
  for (const auto& child : object.childObjects()) Track(*child);
}

void World::Untrack(Object& object) {
  liveObjects_.erase(&object);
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
  liveObjects_.erase(&object);
  for (Component* c : object.components()) {
    if (auto it = recordIndex_.find(c); it != recordIndex_.end()) records_[it->second].dead = true;
  }
  for (DelayedCall& call : delayedCalls_)
    if (&call.owner->gameObject() == &object) call.done = true;
  for (const auto& child : object.childObjects()) MarkSubtreeDestroyed(*child);
  sweepNeeded_ = true;
}

bool World::IsLive(const Component* component) const {
  auto it = recordIndex_.find(component);
  return it != recordIndex_.end() && !records_[it->second].dead;
}

std::vector<Component*> World::ComponentsOfClass(std::string_view className) const {
  std::vector<Component*> result;
  for (const Record& r : records_)
    if (!r.dead && r.component->className() == className) result.push_back(r.component);
  return result;
}

bool World::InSubtree(const Object* object, const Object& root) const {
  for (const Object* o = object; o; o = o->parentObject())
    if (o == &root) return true;
  return false;
}

void World::OnHierarchyActiveChanged(Object& object, bool nowActive) {
  // Every object below whose own flag is set changes with it.
  std::vector<Object*> affected;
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
      if (!IsLive(c)) continue;
      if (nowActive)
        Guarded(*this, *c, "OnEnable", [&] { c->OnEnable(); });
      else
        Guarded(*this, *c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  if (nowActive) {
    for (Object* o : affected) PlayOnAwakeOne(*o);
  }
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

// ---------------------------------------------------------------- routines

void World::StartCoroutine(Component& owner, Routine routine) {
  if (routine.Done()) return;
  if (!IsLive(&owner) || !owner.gameObject().activeInHierarchy()) return;  // the routine ends here
  Routine::Handle handle = routine.Release();
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  entry->life = owner.lifeToken();
  entry->handle = handle;
  entry->wait = handle.promise().wait;
  entry->waitStart = scaledTime_;
  entry->waitFrame = frame_;
  routines_.push_back(std::move(entry));
}

void World::StopAllCoroutines(Component& owner) {
  for (auto& entry : routines_)
    if (entry->owner == &owner && !entry->cancelled) EndRoutine(*entry);
}

void World::Invoke(Component& owner, std::function<void()> call, double delay) {
  if (!IsLive(&owner)) return;
  delayedCalls_.push_back({&owner, owner.lifeToken(), std::move(call), scaledTime_, delay});
}

void World::PostToNextFrame(LifeToken owner, std::function<void()> fn) {
  posts_.push_back({std::move(owner), std::move(fn), frame_});
}

void World::EndRoutine(RoutineEntry& entry) {
  entry.cancelled = true;
  if (runningRoutine_ == &entry) return;  // destroyed once its resumption returns
  if (entry.handle) entry.handle.destroy();
  entry.handle = {};
}

void World::EndRoutinesOf(const Object& subtreeRoot) {
  for (auto& entry : routines_) {
    if (entry->cancelled) continue;
    if (InSubtree(static_cast<const Object*>(&entry->owner->gameObject()), subtreeRoot)) EndRoutine(*entry);
  }
}

bool World::WaitIsOver(const RoutineEntry& entry) const {
  switch (entry.wait.kind) {
    case RoutineWait::Kind::Seconds:
      return scaledTime_ - entry.waitStart >= entry.wait.seconds - kWaitEpsilon;
    case RoutineWait::Kind::NextFrame:
      return frame_ > entry.waitFrame;
    case RoutineWait::Kind::None:
      return true;
  }
  return true;
}

void World::RunRoutines() {
  if (timeScale_ != 0.f) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
      RoutineEntry* entry = routines_[i].get();
      if (entry->cancelled || !WaitIsOver(*entry)) continue;
      if (entry->life.expired()) {
        EndRoutine(*entry);
        continue;
      }
      RoutineEntry* outer = runningRoutine_;
      runningRoutine_ = entry;
      entry->handle.resume();
      runningRoutine_ = outer;
      if (entry->cancelled || entry->handle.done()) {
        entry->cancelled = true;
        entry->handle.destroy();
        entry->handle = {};
        continue;
      }
      entry->wait = entry->handle.promise().wait;
      entry->waitStart = scaledTime_;
      entry->waitFrame = frame_;
    }
    std::erase_if(routines_, [](const auto& r) { return r->cancelled; });

    const std::size_t calls = delayedCalls_.size();
    for (std::size_t i = 0; i < calls; ++i) {
      if (delayedCalls_[i].done || delayedCalls_[i].life.expired()) {
        delayedCalls_[i].done = true;
        continue;
      }
      if (scaledTime_ - delayedCalls_[i].start < delayedCalls_[i].delay - kWaitEpsilon) continue;
      delayedCalls_[i].done = true;
      auto call = std::move(delayedCalls_[i].call);
      Component* owner = delayedCalls_[i].owner;
      Guarded(*this, *owner, "delayed call", [&] { call(); });
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.done; });
  }
  RunPosts();
}

void World::RunPosts() {
  if (posts_.empty()) return;
  std::vector<Post> due;
  std::vector<Post> later;
  for (Post& p : posts_) (p.frame < frame_ ? due : later).push_back(std::move(p));
  posts_ = std::move(later);
  for (Post& p : due) {
    if (p.owner.expired()) continue;
    try {
      p.fn();
    } catch (const std::exception& e) {
      Log(LogLevel::Error, std::string("a next-frame call failed: ") + e.what());
    }
  }
}

// ---------------------------------------------------------------- the frame

void World::RunFrame() {
  ++frame_;
  // 1. Scene load.
  if (pendingLoad_ && pendingLoad_->dueFrame <= frame_) {
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    ApplyLoad(load.name, *load.data);
  }
  // 2. Time.
  const double scaled = options_.dt * static_cast<double>(timeScale_);
  unscaledDeltaTime_ = static_cast<float>(options_.dt);
  deltaTime_ = static_cast<float>(scaled);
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
  for (auto& hook : endOfFrameHooks_) hook();
}

void World::RunStarts() {
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Record& r = records_[i];
    if (!r.dead && !r.started && r.object->activeInHierarchy()) StartComponent(i);
  }
}

void World::RunUpdates() {
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Record& r = records_[i];
    if (r.dead || !r.started || !r.object->activeInHierarchy()) continue;
    Component* c = r.component;
    Guarded(*this, *c, "Update", [&] { c->Update(); });
  }
}

void World::TrackFade(GraphicImpl& graphic) {
  if (std::find(fading_.begin(), fading_.end(), &graphic) == fading_.end()) fading_.push_back(&graphic);
}

void World::AdvanceFades() {
  for (GraphicImpl* g : fading_) g->AdvanceFade(deltaTime_, unscaledDeltaTime_);
  std::erase_if(fading_, [](GraphicImpl* g) { return !g->fading(); });
}

void World::SetGuiPassHooks(std::function<void()> begin, std::function<void()> end) {
  guiBegin_ = std::move(begin);
  guiEnd_ = std::move(end);
}

void World::RunGuiPass() {
  if (guiBegin_) guiBegin_();
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Record& r = records_[i];
    if (!r.drawsGui || r.dead || !r.started || !r.object->activeInHierarchy()) continue;
    Component* c = r.component;
    Guarded(*this, *c, "OnGUI", [&] { c->OnGUI(); });
  }
  if (guiEnd_) guiEnd_();
}

void World::Sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  // Routines of swept components are gone already; drop their entries.
  std::erase_if(routines_, [](const auto& r) { return r->cancelled; });
  std::function<void(Object&)> sweepChildren = [&](Object& o) {
    std::vector<Object*> doomed;
    for (const auto& child : o.childObjects()) {
      if (child->destroyed())
        doomed.push_back(child.get());
      else
        sweepChildren(*child);
    }
    for (Object* d : doomed) {
      Untrack(*d);
      o.RemoveChild(*d);
    }
  };
  for (auto* roots : {&sceneRoots_, &keptRoots_}) {
    for (auto& root : *roots)
      if (!root->destroyed()) sweepChildren(*root);
    for (auto& root : *roots)
      if (root->destroyed()) Untrack(*root);
    std::erase_if(*roots, [](const auto& root) { return root->destroyed(); });
  }
  std::vector<Record> kept;
  kept.reserve(records_.size());
  recordIndex_.clear();
  for (const Record& r : records_) {
    if (r.dead) continue;
    recordIndex_[r.component] = kept.size();
    kept.push_back(r);
  }
  records_ = std::move(kept);
}

// ---------------------------------------------------------------- services

void World::SetTimeScale(float scale) {
  if (std::isnan(scale)) return;
  timeScale_ = std::clamp(scale, 0.f, 100.f);
}

void World::PlayClipAtPoint(std::string_view clip, Vec3 position, float volume) {
  (void)position;
  (void)volume;
  RecordSound(std::string(clip));
}

void World::SetQualityLevel(int index, bool applyExpensiveChanges) {
  (void)applyExpensiveChanges;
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
    static const char* kNames[] = {"info", "warning", "error"};
    std::cerr << kNames[static_cast<int>(level)] << ": " << text << '\n';
  }
}

std::vector<LogLine> World::TakeLog() { return std::exchange(log_, {}); }
std::vector<std::string> World::TakeSounds() { return std::exchange(sounds_, {}); }
void World::RecordSound(std::string clip) {
  if (sounds_.size() >= kMaxLogLines) sounds_.erase(sounds_.begin(), sounds_.begin() + kMaxLogLines / 2);
  if (soundSink_) soundSink_(clip);
  sounds_.push_back(std::move(clip));
}

}  // namespace centurion::rt
