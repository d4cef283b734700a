/*
 * Builds live objects from parsed scene data in three passes over one shared list. The first
 * creates the whole tree and records each object beside its data in order_; the second and third
 * walk that list to set fields and bind widget events, when every path can already be resolved.
 * The code relies on the parser having checked classes, operations and names, and so uses registry
 * lookups without testing them. A path or value that fails is logged through Fail and the build
 * goes on. Use a fresh builder for each build, since created_ keeps growing.
 */
#include "runtime/SceneBuilder.h"

#include <exception>

#include "runtime/OneLine.h"
#include "runtime/World.h"

namespace centurion::rt {
namespace {

// Calls an operation bound to a widget event; a failure is one error line.
void CallBound(World& world, const OperationInfo* op, Component* target, const Value& arg) {
  // An exception derived from std::exception ends here, so one failing operation does not stop the
  // code that raised the event.
  try {
    op->invoke(target, arg);
  } catch (const std::exception& e) {
    world.Log(LogLevel::Error, op->name + " failed: " + e.what());
  }
}

}  // namespace

std::vector<std::unique_ptr<Object>> SceneBuilder::Build(const std::vector<ObjectData>& roots,
                                                         std::string* error) {
  // Fail writes here only while the string is empty, so the caller should pass an empty one to
  // receive the first problem.
  error_ = error;
  for (const ObjectData& data : roots) roots_.push_back(BuildObject(data, nullptr));
  for (const Built& built : order_) SetFieldValues(built);
  for (const Built& built : order_) BindWidgetEvents(built);
  // The entries point into the caller's data, which has to stay alive only until this line.
  order_.clear();
  return std::move(roots_);
}

// ---------------------------------------------------------------- pass 1: objects

std::unique_ptr<Object> SceneBuilder::BuildObject(const ObjectData& data, Object* parent) {
  // The object is complete with its widgets and components before its children are built, and each
  // child gets its parent's pointer at construction.
  auto object = std::make_unique<Object>(world_, data.name, parent);
  object->InitActive(data.active);
  object->SetPosition(data.position);
  object->SetRotation(data.rotation);
  object->SetLayer(data.layer);
  object->SetTag(data.tag);
  AddWidgets(*object, data);
  AddComponents(*object, data);
  // Recorded before the children, so parents come first: A with children B and C gives A, B, C.
  // created_ follows the same order.
  order_.push_back({object.get(), &data});
  for (const ObjectData& child : data.children) object->AddChild(BuildObject(child, object.get()));
  return object;
}

// Runs before the event pass, so the setters used here cannot call an operation bound by the scene
// data.
void SceneBuilder::AddWidgets(Object& object, const ObjectData& data) {
  if (data.label) {
    LabelImpl& label = object.AddLabel();
    label.SetText(data.label->text);
    label.SetColor(data.label->color);
    label.SetAlpha(data.label->alpha);
  }
  if (data.image) {
    ImageImpl& image = object.AddImage();
    image.SetColor(data.image->color);
    image.SetAlpha(data.image->alpha);
  }
  if (data.button) object.AddButton().SetInteractable(data.button->interactable);
  if (data.slider) {
    SliderImpl& slider = object.AddSlider();
    // The range goes in before the value, so the value arrives with its limits in place.
    slider.SetMaxValue(data.slider->max);
    slider.SetMinValue(data.slider->min);
    slider.SetValue(data.slider->value);
    slider.SetInteractable(data.slider->interactable);
  }
  if (data.toggle) {
    ToggleImpl& toggle = object.AddToggle();
    toggle.InitIsOn(data.toggle->isOn);
    toggle.SetInteractable(data.toggle->interactable);
  }
  if (data.dropdown) {
    DropdownImpl& dropdown = object.AddDropdown();
    // The options go in before the value that selects among them.
    dropdown.SetOptions(data.dropdown->options);
    dropdown.InitValue(data.dropdown->value);
    dropdown.SetInteractable(data.dropdown->interactable);
  }
  for (const AudioData& audio : data.audio) {
    AudioSourceImpl& source = object.AddAudio();
    source.SetClip(AudioClip{audio.clip});
    source.SetPlayOnAwake(audio.playOnAwake);
    source.SetLoop(audio.loop);
  }
}

void SceneBuilder::AddComponents(Object& object, const ObjectData& data) {
  for (const ComponentData& c : data.components) {
    std::unique_ptr<Component> component = c.cls->create();
    component->AttachToPlatform(object, world_, *c.cls);
    // The raw pointer is noted before the move below empties the unique_ptr; the object owns the
    // component from then on.
    created_.push_back({component.get(), c.cls->ticks});
    object.AddComponent(std::move(component));
  }
}

// ---------------------------------------------------------------- pass 2: field values

void SceneBuilder::SetFieldValues(const Built& built) {
  // Data and live components are paired by position, so AddComponents must add exactly one
  // component per entry and keep the order.
  std::size_t index = 0;
  for (const ComponentData& c : built.data->components) {
    Component* component = built.object->components()[index++];
    for (const FieldData& f : c.fields) {
      Value value;
      // FieldValue has already logged the problem; the field keeps what the component's
      // constructor gave it.
      if (!FieldValue(built, c, f, value)) continue;
      if (!f.field->set(component, value))
        Fail(built.object->path() + ": " + c.cls->name + "." + f.field->name +
             ": the value does not fit the field");
    }
  }
}

bool SceneBuilder::FieldValue(const Built& built, const ComponentData& component, const FieldData& field,
                              Value& value) {
  if (!IsReference(field.field->type)) {
    value = field.value;  // converted once, when the data was read
    return true;
  }
  if (field.field->type == FieldType::Objects) {
    // A null path still takes a slot, so the other entries keep their index: ["A", null, "C"]
    // gives three entries with the middle one null.
    std::vector<GameObject*> list;
    for (const std::optional<std::string>& path : field.paths)
      list.push_back(path ? ResolvePath(*path) : nullptr);
    value = std::move(list);
    return true;
  }
  // An explicit null in the data is a valid value and sets the field to null without an error.
  if (field.paths.empty() || !field.paths.front()) {
    value = static_cast<GameObject*>(nullptr);
    return true;
  }
  const std::string& path = *field.paths.front();
  Object* target = ResolvePath(path);
  if (!target) {
    Fail(built.object->path() + ": " + component.cls->name + "." + field.field->name +
         ": no object at path '" + path + "'");
    return false;
  }
  // The object itself is passed, whatever kind of reference the field asks for. The cast picks the
  // same pointer type as the null case above.
  value = static_cast<GameObject*>(target);
  return true;
}

// ---------------------------------------------------------------- pass 3: widget events

void SceneBuilder::BindWidgetEvents(const Built& built) {
  const ObjectData& data = *built.data;
  Object& object = *built.object;
  if (data.button) {
    for (const BindingData& b : data.button->onClick) {
      Component* target = nullptr;
      if (!FindBindingTarget(built, b, target)) continue;
      const ClassInfo* cls = world_.registry().Find(b.className);
      const OperationInfo* plain = cls->FindOperation(b.operation, false);
      const OperationInfo* withArg = cls->FindOperation(b.operation, true);
      // A fixed argument needs the form that takes one. Without it the plain form is preferred,
      // and an operation that has just the argument form is called with an empty Value.
      const OperationInfo* op = b.argument ? withArg : (plain ? plain : withArg);
      const Value arg = b.argument ? *b.argument : Value{};
      World* world = &world_;
      // The closure copies the raw target pointer, so the life token is what ties the listener to
      // the component it calls.
      object.buttonImpl()->AddListener(ListenerLife(target, object),
                                       [=] { CallBound(*world, op, target, arg); });
    }
  }
  if (data.slider)
    BindValueEvents(built, data.slider->onValueChanged, *object.sliderImpl(),
                    [](float v) { return Value{v}; });
  if (data.toggle)
    BindValueEvents(built, data.toggle->onValueChanged, *object.toggleImpl(),
                    [](bool v) { return Value{v}; });
  if (data.dropdown)
    BindValueEvents(built, data.dropdown->onValueChanged, *object.dropdownImpl(),
                    [](int v) { return Value{static_cast<std::int32_t>(v)}; });
}

// A value event passes its new value to the form with an argument, unless the
// binding fixes the argument.
template <class Widget, class ToValue>
void SceneBuilder::BindValueEvents(const Built& built, const std::vector<BindingData>& bindings,
                                   Widget& widget, ToValue toValue) {
  for (const BindingData& b : bindings) {
    Component* target = nullptr;
    if (!FindBindingTarget(built, b, target)) continue;
    const ClassInfo* cls = world_.registry().Find(b.className);
    const OperationInfo* plain = cls->FindOperation(b.operation, false);
    const OperationInfo* withArg = cls->FindOperation(b.operation, true);
    // Unlike a button, a value event prefers the form with an argument. A slider moved to 0.5
    // passes 0.5 to it; a binding with a fixed 3 passes 3 each time; an operation without that
    // form runs with an empty Value.
    const bool passValue = !b.argument && withArg;
    const OperationInfo* op = (b.argument || passValue) ? withArg : plain;
    const Value fixed = b.argument ? *b.argument : Value{};
    World* world = &world_;
    widget.AddListener(ListenerLife(target, *built.object),
                       [=](auto v) { CallBound(*world, op, target, passValue ? toValue(v) : fixed); });
  }
}

bool SceneBuilder::FindBindingTarget(const Built& built, const BindingData& binding,
                                     Component*& target) const {
  const ClassInfo* cls = world_.registry().Find(binding.className);
  const OperationInfo* op = cls->FindOperation(binding.operation, false);
  if (!op) op = cls->FindOperation(binding.operation, true);
  target = nullptr;
  // Success with a null target: ListenerLife then falls back to the widget's object.
  if (op->isStatic) return true;
  if (binding.targetPath.empty()) {
    target = OnlyInstanceOf(binding.className);
  } else if (Object* holder = ResolvePath(binding.targetPath)) {
    // There is no early exit, so if the object carries the class twice the later component is the
    // one called.
    for (Component* c : holder->components())
      if (c->className() == binding.className) target = c;
  }
  if (!target) {
    Fail(built.object->path() + ": binding " + binding.className + "." + binding.operation + ": no target");
    return false;
  }
  return true;
}

// A listener lives as long as the component it calls; one that calls a static
// operation, as long as the widget's own object.
LifeToken SceneBuilder::ListenerLife(Component* target, const Object& holder) const {
  return target ? target->lifeToken() : holder.lifeToken();
}

// ---------------------------------------------------------------- paths

Object* SceneBuilder::ResolvePath(const std::string& rawPath) const {
  // For a template an empty path is its root, a leading '/' searches the running world, and
  // anything else is relative to the root. roots_ is filled by the first pass, so this must not be
  // called before it.
  if (pathRoot_ == PathRoot::TemplateRoot) {
    Object* templateRoot = roots_.empty() ? nullptr : roots_.front().get();
    if (rawPath.empty()) return templateRoot;
    if (rawPath[0] == '/') return static_cast<Object*>(world_.FindObject(rawPath));
    return templateRoot ? templateRoot->FindObject(rawPath) : nullptr;
  }
  std::string_view path = rawPath;
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  // "Canvas/Shop/Buy" splits into the root name "Canvas" and "Shop/Buy", which that root looks up.
  // A path without a slash is the root itself, and a leading '/' makes no difference in a scene.
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() == head)
      return slash == std::string_view::npos ? root.get() : root->FindObject(path.substr(slash + 1));
  }
  return nullptr;
}

// The binding's class's instance among the new components, else in the world.
Component* SceneBuilder::OnlyInstanceOf(const std::string& className) const {
  // The new components come first, so a template's own instance wins over one already in the
  // scene.
  for (const NewComponent& c : created_)
    if (c.component->className() == className) return c.component;
  for (Component* c : world_.ComponentsOfClass(className)) return c;
  return nullptr;
}

// Every problem is logged, but just the first reaches the caller's error string.
void SceneBuilder::Fail(const std::string& problem) const {
  const auto line = OneLine(problem);
  world_.Log(LogLevel::Error, line);
  if (error_ && error_->empty()) *error_ = line;
}

}  // namespace centurion::rt
