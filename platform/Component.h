#pragma once
// The base of every game component.
//
// Lifecycle, driven by the platform's frame loop: Awake when the object is
// created; Start once, the first time the object is active in the hierarchy, at
// the next start step; Update every frame while active and started; OnGUI in the
// GUI pass; OnEnable and OnDisable when the object becomes active or inactive in
// the hierarchy. A component never lets an exception out of these.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ClassInfo.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace centurion {

class Component;

// What the platform provides to each component; implemented by the runtime.
class ComponentHost {
 public:
  virtual ~ComponentHost() = default;
  virtual void StartCoroutine(Component& owner, Routine routine) = 0;
  virtual void StopAllCoroutines(Component& owner) = 0;
  // Calls call once after delay seconds of scaled game time, unless the owner is
  // destroyed or its scene ends first.
  virtual void Invoke(Component& owner, std::function<void()> call, double delay) = 0;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnGUI() {}
  // True for components that lay out an immediate-mode screen in OnGUI; only those
  // take part in the GUI pass.
  virtual bool DrawsGui() const { return false; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  GameObject& gameObject() const { return *object_; }
  // The registered class it was created as; nullptr (and an empty name) for a
  // component the platform did not create.
  const ClassInfo* classInfo() const { return class_; }
  const std::string& className() const {
    static const std::string kNone;
    return class_ ? class_->name : kNone;
  }

  void StartCoroutine(Routine routine) { host_->StartCoroutine(*this, std::move(routine)); }
  void StopAllCoroutines() { host_->StopAllCoroutines(*this); }
  template <class T>
  void Invoke(void (T::*operation)(), double delay) {
    T* self = static_cast<T*>(this);
    host_->Invoke(
        *this, [self, operation] { (self->*operation)(); }, delay);
  }

  // Expires when the component is destroyed; listeners and handlers hold it.
  LifeToken lifeToken() const { return life_; }

  // Called once by the platform when it creates the component as a registered class.
  void AttachToPlatform(GameObject& object, ComponentHost& host, const ClassInfo& cls) {
    object_ = &object;
    host_ = &host;
    class_ = &cls;
  }
  // The platform's own bookkeeping of the component (its frame loop's record of it);
  // only the platform reads or sets it.
  void* platformRecord() const { return platformRecord_; }
  void SetPlatformRecord(void* record) { platformRecord_ = record; }

 private:
  GameObject* object_ = nullptr;
  ComponentHost* host_ = nullptr;
  const ClassInfo* class_ = nullptr;
  void* platformRecord_ = nullptr;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace centurion
