#pragma once
// What a player can see and touch in the running scene, for the campaign bot:
// buttons found by the operation the scene data binds to them, pressed only as a
// player could (active in the hierarchy and interactable), and component fields
// read through the class registry, private ones included.
//
// The binding table is rebuilt whenever a scene is loaded (a reload of the same
// scene included), so no pointer of an old scene is ever used.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Registry.h"
#include "runtime/Object.h"
#include "runtime/World.h"

namespace centurion::sim {

class SceneControls {
 public:
  explicit SceneControls(rt::World& world);
  SceneControls(const SceneControls&) = delete;
  SceneControls& operator=(const SceneControls&) = delete;

  // A number that changes with every scene load.
  std::uint64_t sceneLoads() const { return loads_; }
  // Rebuilds the binding table after a scene load; cheap otherwise.
  void Sync();

  // The object of the scene whose button is bound to Class.operation: the first one
  // a player can press now, else the first one.
  rt::Object* BoundButton(std::string_view className, std::string_view operation);
  // Presses the button bound to Class.operation as a player would; false when there
  // is none or it may not be pressed now.
  bool PressBound(std::string_view className, std::string_view operation);
  // True when the button bound to Class.operation could be pressed now.
  bool CanPressBound(std::string_view className, std::string_view operation);
  static bool CanPress(const rt::Object* object);
  static bool Press(rt::Object* object);

  // The only live instance of a class (first in creation order), or nullptr.
  Component* Only(std::string_view className) const;
  // A field of a component (nullptr for a static field) read through the registry.
  Value Read(std::string_view className, std::string_view field, const Component* instance) const;
  std::optional<std::int32_t> ReadInt(std::string_view className, std::string_view field) const;
  std::optional<float> ReadFloat(std::string_view className, std::string_view field) const;
  GameObject* ReadObject(std::string_view className, std::string_view field) const;

  // The object that carries this button, or nullptr.
  rt::Object* ObjectOfButton(const Button* button);

 private:
  rt::World& world_;
  std::uint64_t loads_ = 0;
  rt::Hook countLoads_;
  std::uint64_t syncedLoads_ = ~0ull;
  // "Class.operation" -> object paths, in file order.
  std::unordered_map<std::string, std::vector<std::string>> bindings_;
  std::unordered_map<const Button*, rt::Object*> buttonOwners_;
};

}  // namespace centurion::sim
