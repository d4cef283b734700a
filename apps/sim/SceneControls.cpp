/*
 * Finds the buttons of the active scene by the operation they call, presses them, and reads
 * component fields by name. A hook counts scene loads; Sync compares that count with the one it
 * last handled and, when they differ, rebuilds the table of object paths from the catalog's scene
 * data. BoundButton resolves those paths to live objects, and PressBound and CanPressBound both go
 * through it. The field reads use the class registry and answer a missing class or field with an
 * empty value.
 */
#include "apps/sim/SceneControls.h"

#include <functional>

#include "runtime/PlayerInput.h"

namespace centurion::sim {
namespace {

// Walks depth first, parent before children, which gives each list its file order. A root "Menu"
// with a child "Retry" yields the path "Menu/Retry", with no leading slash.
void CollectBindings(const rt::ObjectData& object, const std::string& parentPath,
                     std::unordered_map<std::string, std::vector<std::string>>& out) {
  const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
  if (object.button) {
    for (const rt::BindingData& binding : object.button->onClick)
      out[binding.className + "." + binding.operation].push_back(path);
  }
  for (const rt::ObjectData& child : object.children) CollectBindings(child, path, out);
}

// Must spell the key exactly as CollectBindings does, or lookups find nothing.
std::string Key(std::string_view className, std::string_view operation) {
  std::string key(className);
  key += '.';
  key += operation;
  return key;
}

}  // namespace

// The hook captures this, so the object must stay at one address; loads_ is declared before the
// hook and is ready when it registers.
SceneControls::SceneControls(rt::World& world)
    : world_(world), countLoads_(world_.AddSceneChangeHook([this] { ++loads_; })) {}

void SceneControls::Sync() {
  if (syncedLoads_ == loads_) return;
  // Marked as done before the load, so a failed load leaves the table empty until the next scene
  // change instead of trying again on each call.
  syncedLoads_ = loads_;
  bindings_.clear();
  // These are raw pointers into the previous scene.
  buttonOwners_.clear();
  std::string error;
  const auto data = world_.catalog().Load(world_.ActiveSceneName(), world_.registry(), &error);
  if (!data) return;
  for (const rt::ObjectData& root : data->roots) CollectBindings(root, "", bindings_);
}

rt::Object* SceneControls::BoundButton(std::string_view className, std::string_view operation) {
  Sync();
  const auto it = bindings_.find(Key(className, operation));
  if (it == bindings_.end()) return nullptr;
  // Several buttons may call one operation (retry on the won and on the lose menu):
  // the one a player can press now, else the first.
  rt::Object* first = nullptr;
  for (const std::string& path : it->second) {
    auto* object = static_cast<rt::Object*>(world_.FindObject(path));
    // The table comes from scene data, so a path may have no live object now.
    if (!object || !object->buttonImpl()) continue;
    if (CanPress(object)) return object;
    if (!first) first = object;
  }
  return first;
}

bool SceneControls::CanPress(const rt::Object* object) { return object && rt::PlayerCanPress(*object); }

bool SceneControls::Press(rt::Object* object) { return object && rt::PressAsPlayer(*object); }

bool SceneControls::PressBound(std::string_view className, std::string_view operation) {
  return Press(BoundButton(className, operation));
}

bool SceneControls::CanPressBound(std::string_view className, std::string_view operation) {
  return CanPress(BoundButton(className, operation));
}

Component* SceneControls::Only(std::string_view className) const {
  for (Component* c : world_.ComponentsOfClass(className)) return c;
  return nullptr;
}

Value SceneControls::Read(std::string_view className, std::string_view field,
                          const Component* instance) const {
  const ClassInfo* cls = world_.registry().Find(className);
  if (!cls) return {};
  const FieldInfo* info = cls->FindField(field);
  if (!info || !info->get) return {};
  // An instance field needs an object to read from; a static one is read with nullptr whatever was
  // passed.
  if (!info->isStatic && !instance) return {};
  return info->get(info->isStatic ? nullptr : instance);
}

namespace {
const Component* InstanceFor(const SceneControls& controls, const rt::World& world,
                             std::string_view className, std::string_view field) {
  const ClassInfo* cls = world.registry().Find(className);
  const FieldInfo* info = cls ? cls->FindField(field) : nullptr;
  if (!info || info->isStatic) return nullptr;
  return controls.Only(className);
}
}  // namespace

std::optional<std::int32_t> SceneControls::ReadInt(std::string_view className, std::string_view field) const {
  // get_if matches the exact type: a float field gives nullopt here, not a rounded number.
  const Value v = Read(className, field, InstanceFor(*this, world_, className, field));
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return std::nullopt;
}

std::optional<float> SceneControls::ReadFloat(std::string_view className, std::string_view field) const {
  const Value v = Read(className, field, InstanceFor(*this, world_, className, field));
  if (const auto* f = std::get_if<float>(&v)) return *f;
  return std::nullopt;
}

GameObject* SceneControls::ReadObject(std::string_view className, std::string_view field) const {
  const Value v = Read(className, field, InstanceFor(*this, world_, className, field));
  if (const auto* o = std::get_if<GameObject*>(&v)) return *o;
  return nullptr;
}

rt::Object* SceneControls::ObjectOfButton(const Button* button) {
  if (!button) return nullptr;
  // Must come before the cache lookup, so that owners from an earlier scene are dropped first.
  Sync();
  if (const auto it = buttonOwners_.find(button); it != buttonOwners_.end()) return it->second;
  for (rt::Object* object : world_.AllObjects()) {
    if (object->buttonImpl() == button) {
      buttonOwners_[button] = object;
      return object;
    }
  }
  return nullptr;
}

}  // namespace centurion::sim
