#pragma once
// A scene object as game code sees it. The platform owns every object; game code
// holds plain pointers, which stay valid for as long as the object's scene lives
// (objects destroyed during a frame are swept after the frame).

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class Component;

class GameObject {
 public:
  virtual ~GameObject() = default;

  virtual const std::string& name() const = 0;
  // Names from the scene root, joined by '/'.
  virtual std::string path() const = 0;

  virtual bool activeSelf() const = 0;
  virtual bool activeInHierarchy() const = 0;
  // Deactivating stops frame ticks and ends the routines of the object and its
  // children; activating again does not run Start again.
  virtual void SetActive(bool active) = 0;

  virtual Vec3 position() const = 0;
  virtual void SetPosition(Vec3 position) = 0;
  virtual Quat rotation() const = 0;
  virtual void SetRotation(Quat rotation) = 0;
  Vec3 up() const { return Rotate(rotation(), Vec3{0.f, 1.f, 0.f}); }
  virtual int layer() const = 0;
  virtual void SetLayer(int layer) = 0;
  virtual const std::string& tag() const = 0;

  virtual GameObject* parent() const = 0;
  virtual std::vector<GameObject*> children() const = 0;
  // A descendant by a relative path of names joined by '/', or nullptr.
  virtual GameObject* Find(std::string_view relativePath) const = 0;

  virtual const std::vector<Component*>& components() const = 0;

  // The object's widgets, or nullptr where it has none of that kind.
  virtual Label* label() const = 0;
  virtual Image* image() const = 0;
  virtual Button* button() const = 0;
  virtual Slider* slider() const = 0;
  virtual Toggle* toggle() const = 0;
  virtual Dropdown* dropdown() const = 0;
  virtual std::vector<AudioSource*> audioSources() const = 0;
  virtual AudioSource* AddAudioSource() = 0;

  template <class T>
  T* GetComponent() const {
    for (Component* c : components())
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children())
      if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
};

}  // namespace centurion
