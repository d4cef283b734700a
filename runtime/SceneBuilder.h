#pragma once
// Turns checked scene data into live objects, in passes:
//   1. BuildObjects: the objects, their widgets and their components, in file order;
//   2. SetFieldValues: every field the data sets, now that every object exists, so a
//      reference may point forwards in the file;
//   3. BindWidgetEvents: button, slider, toggle and dropdown events to operations.
// Nothing is awake yet when it returns: the world adds the components to its frame
// lists and runs Awake. A field or binding that cannot be resolved is one error line
// and is left unset; the rest of the scene is still built.

#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "runtime/Object.h"
#include "runtime/SceneData.h"

namespace centurion::rt {

class World;

// A component made by the builder, not yet awake.
struct NewComponent {
  Component* component;
  bool ticks;  // its class has an Update
};

// Where object paths in the data start.
enum class PathRoot {
  BuiltRoots,    // a scene: a path starts at one of the roots being built
  TemplateRoot,  // a template: relative to its root object, or absolute in the scene with '/'
};

class SceneBuilder {
 public:
  SceneBuilder(World& world, PathRoot pathRoot) : world_(world), pathRoot_(pathRoot) {}

  // Builds the roots; error (when given) receives the first problem.
  std::vector<std::unique_ptr<Object>> Build(const std::vector<ObjectData>& roots, std::string* error);
  // The components made, in file order.
  const std::vector<NewComponent>& created() const { return created_; }

 private:
  struct Built {
    Object* object;
    const ObjectData* data;
  };

  std::unique_ptr<Object> BuildObject(const ObjectData& data, Object* parent);
  void AddWidgets(Object& object, const ObjectData& data);
  void AddComponents(Object& object, const ObjectData& data);

  void SetFieldValues(const Built& built);
  // The value a field is set to; false (after an error line) when a path leads nowhere.
  bool FieldValue(const Built& built, const ComponentData& component, const FieldData& field, Value& value);

  void BindWidgetEvents(const Built& built);
  template <class Widget, class ToValue>
  void BindValueEvents(const Built& built, const std::vector<BindingData>& bindings, Widget& widget,
                       ToValue toValue);
  // The component a binding calls, or nullptr (after an error line) when there is
  // none; a static operation needs none.
  bool FindBindingTarget(const Built& built, const BindingData& binding, Component*& target) const;
  LifeToken ListenerLife(Component* target, const Object& holder) const;

  Object* ResolvePath(const std::string& path) const;
  Component* OnlyInstanceOf(const std::string& className) const;
  void Fail(const std::string& problem) const;

  World& world_;
  PathRoot pathRoot_;
  std::string* error_ = nullptr;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Built> order_;
  std::vector<NewComponent> created_;
};

}  // namespace centurion::rt
