#pragma once
// The class registry: every component class and every class of statics binds
// its fields and operations here once, by name. Scene data creates components and
// sets fields through it, binds widget events to its operations, and the driver
// reads, writes and calls through it. A lookup that misses returns nullptr; the
// caller reports it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace centurion {

// What a field holds. The reference kinds are set from scene data by object path.
enum class FieldType {
  Int,
  Float,
  String,
  Bool,
  Vec3,
  Quat,
  Color,
  Clip,     // an audio clip, by name
  Strings,  // a list of strings
  Object,
  Objects,
  Label,
  Image,
  Button,
  Slider,
  Toggle,
  Dropdown,
  Audio,      // an audio source on an object
  Component,  // a component on an object, of the field's class
  Other       // anything else: read only through the registry, never set from data
};

// The names the driver's describe answers.
inline const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Int:
      return "int";
    case FieldType::Float:
      return "float";
    case FieldType::String:
      return "string";
    case FieldType::Bool:
      return "bool";
    case FieldType::Vec3:
      return "vector3";
    case FieldType::Quat:
      return "quaternion";
    case FieldType::Color:
      return "color";
    case FieldType::Clip:
      return "clip";
    case FieldType::Strings:
      return "strings";
    case FieldType::Object:
      return "object";
    case FieldType::Objects:
      return "objects";
    case FieldType::Label:
      return "label";
    case FieldType::Image:
      return "image";
    case FieldType::Button:
      return "button";
    case FieldType::Slider:
      return "slider";
    case FieldType::Toggle:
      return "toggle";
    case FieldType::Dropdown:
      return "dropdown";
    case FieldType::Audio:
      return "audioSource";
    case FieldType::Component:
      return "component";
    case FieldType::Other:
      return "other";
  }
  return "other";
}

// True for the fields that point at an object or at something on one.
constexpr bool IsReference(FieldType type) {
  switch (type) {
    case FieldType::Object:
    case FieldType::Objects:
    case FieldType::Label:
    case FieldType::Image:
    case FieldType::Button:
    case FieldType::Slider:
    case FieldType::Toggle:
    case FieldType::Dropdown:
    case FieldType::Audio:
    case FieldType::Component:
      return true;
    default:
      return false;
  }
}

// A field's, an argument's or a result's value as the registry passes it around.
using Value = std::variant<std::monostate, std::int32_t, float, std::string, bool, GameObject*,
                           std::vector<GameObject*>, Label*, Image*, Button*, Slider*, Toggle*, Dropdown*,
                           AudioSource*, AudioClip, Component*, Vec3, Quat, Color, std::vector<std::string>>;

enum class ArgKind { None, Int, Float, String, Bool };

inline const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Bool:
      return "bool";
  }
  return "none";
}

struct FieldInfo {
  std::string name;
  FieldType type = FieldType::Other;
  bool isStatic = false;
  std::function<Value(const Component*)> get;
  // Assigns; false when the value does not fit the field. Reference fields also
  // take a GameObject*, resolved to that object's widget or component of the
  // field's kind. Empty for a read-only field.
  std::function<bool(Component*, const Value&)> set;
};

struct OperationInfo {
  std::string name;
  ArgKind argument = ArgKind::None;
  bool isStatic = false;
  // The argument is monostate for ArgKind::None. Returns the operation's result, if any.
  std::function<std::optional<Value>(Component*, const Value&)> invoke;
};

struct ClassInfo {
  std::string name;
  // Empty for a class of statics only.
  std::function<std::unique_ptr<Component>()> create;
  // False when the class keeps the base's empty Update, so the frame can skip it.
  bool ticks = true;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
  // The form without an argument, or with one.
  const OperationInfo* FindOperation(std::string_view opName, bool withArgument) const {
    for (const OperationInfo& op : operations)
      if (op.name == opName && (op.argument != ArgKind::None) == withArgument) return &op;
    return nullptr;
  }
  bool HasOperation(std::string_view opName) const {
    return FindOperation(opName, false) || FindOperation(opName, true);
  }
};

namespace registry_detail {

template <class T, class Variant>
struct IsAlternative;
template <class T, class... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};
template <class T>
inline constexpr bool kIsValue = IsAlternative<T, Value>::value;

template <class T>
inline constexpr bool kIsComponentPointer =
    std::is_pointer_v<T>&& std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
constexpr FieldType TypeOf() {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return FieldType::Int;
  else if constexpr (std::is_same_v<T, float>)
    return FieldType::Float;
  else if constexpr (std::is_same_v<T, std::string>)
    return FieldType::String;
  else if constexpr (std::is_same_v<T, bool>)
    return FieldType::Bool;
  else if constexpr (std::is_same_v<T, GameObject*>)
    return FieldType::Object;
  else if constexpr (std::is_same_v<T, std::vector<GameObject*>>)
    return FieldType::Objects;
  else if constexpr (std::is_same_v<T, Label*>)
    return FieldType::Label;
  else if constexpr (std::is_same_v<T, Image*>)
    return FieldType::Image;
  else if constexpr (std::is_same_v<T, Button*>)
    return FieldType::Button;
  else if constexpr (std::is_same_v<T, Slider*>)
    return FieldType::Slider;
  else if constexpr (std::is_same_v<T, Toggle*>)
    return FieldType::Toggle;
  else if constexpr (std::is_same_v<T, Dropdown*>)
    return FieldType::Dropdown;
  else if constexpr (std::is_same_v<T, AudioSource*>)
    return FieldType::Audio;
  else if constexpr (std::is_same_v<T, AudioClip>)
    return FieldType::Clip;
  else if constexpr (std::is_same_v<T, Vec3>)
    return FieldType::Vec3;
  else if constexpr (std::is_same_v<T, Quat>)
    return FieldType::Quat;
  else if constexpr (std::is_same_v<T, Color>)
    return FieldType::Color;
  else if constexpr (std::is_same_v<T, std::vector<std::string>>)
    return FieldType::Strings;
  else if constexpr (kIsComponentPointer<T>)
    return FieldType::Component;
  else
    return FieldType::Other;
}

// True unless T plainly keeps Component's own (empty) Update.
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}

template <class T>
Value ToValue(const T& v) {
  if constexpr (kIsValue<T>)
    return Value{v};
  else if constexpr (kIsComponentPointer<T>)
    return Value{static_cast<Component*>(const_cast<std::remove_cv_t<std::remove_pointer_t<T>>*>(v))};
  else if constexpr (std::is_same_v<T, int>)
    return Value{static_cast<std::int32_t>(v)};
  else if constexpr (std::is_same_v<T, double>)
    return Value{static_cast<float>(v)};
  else
    return Value{};
}

// Assigns value to target; false when it does not fit.
template <class T>
bool FromValue(const Value& value, T& target) {
  if constexpr (std::is_same_v<T, float>) {
    if (auto* f = std::get_if<float>(&value)) return target = *f, true;
    if (auto* i = std::get_if<std::int32_t>(&value)) return target = static_cast<float>(*i), true;
    return false;
  } else if constexpr (std::is_same_v<T, AudioClip>) {
    if (auto* c = std::get_if<AudioClip>(&value)) return target = *c, true;
    if (auto* s = std::get_if<std::string>(&value)) return target = AudioClip{*s}, true;
    return false;
  } else if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, GameObject*> &&
                       (kIsValue<T> || kIsComponentPointer<T>)) {
    if (auto* obj = std::get_if<GameObject*>(&value)) {
      GameObject* o = *obj;
      if constexpr (std::is_same_v<T, Label*>)
        target = o ? o->label() : nullptr;
      else if constexpr (std::is_same_v<T, Image*>)
        target = o ? o->image() : nullptr;
      else if constexpr (std::is_same_v<T, Button*>)
        target = o ? o->button() : nullptr;
      else if constexpr (std::is_same_v<T, Slider*>)
        target = o ? o->slider() : nullptr;
      else if constexpr (std::is_same_v<T, Toggle*>)
        target = o ? o->toggle() : nullptr;
      else if constexpr (std::is_same_v<T, Dropdown*>)
        target = o ? o->dropdown() : nullptr;
      else if constexpr (std::is_same_v<T, AudioSource*>) {
        if (!o) return target = nullptr, true;
        auto sources = o->audioSources();
        target = sources.empty() ? nullptr : sources.front();
      } else if constexpr (kIsComponentPointer<T>) {
        target = o ? o->template GetComponent<std::remove_pointer_t<T>>() : nullptr;
      } else {
        return false;
      }
      return !o || target != nullptr;
    }
    if constexpr (kIsComponentPointer<T>) {
      if (auto* c = std::get_if<Component*>(&value)) {
        target = dynamic_cast<T>(*c);
        return !*c || target != nullptr;
      }
    } else {
      if (auto* p = std::get_if<T>(&value)) return target = *p, true;
    }
    if (std::holds_alternative<std::monostate>(value)) return target = nullptr, true;
    return false;
  } else if constexpr (kIsValue<T>) {
    if (auto* p = std::get_if<T>(&value)) return target = *p, true;
    if constexpr (std::is_same_v<T, GameObject*>) {
      if (std::holds_alternative<std::monostate>(value)) return target = nullptr, true;
    }
    return false;
  } else {
    return false;
  }
}

template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::int32_t>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else
    static_assert(sizeof(D) == 0, "operations take nothing, an int, a float, a string or a bool");
}

template <class A>
std::decay_t<A> ArgFrom(const Value& value) {
  using D = std::decay_t<A>;
  if (auto* p = std::get_if<D>(&value)) return *p;
  if constexpr (std::is_same_v<D, float>) {
    if (auto* i = std::get_if<std::int32_t>(&value)) return static_cast<float>(*i);
  }
  if constexpr (std::is_same_v<D, std::int32_t>) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  }
  return D{};
}

template <class R>
std::optional<Value> ResultOf(Component* self, R&& result) {
  if constexpr (std::is_same_v<std::decay_t<R>, Routine>) {
    if (self) self->StartCoroutine(std::forward<R>(result));
    return std::nullopt;
  } else {
    return ToValue(result);
  }
}

}  // namespace registry_detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(&info) {}

  template <class M>
  ClassBuilder& Field(std::string name, M T::*member) {
    static_assert(std::is_base_of_v<Component, T>, "instance fields belong to components");
    FieldInfo f{std::move(name), registry_detail::TypeOf<M>(), false, {}, {}};
    f.get = [member](const Component* c) {
      return registry_detail::ToValue(static_cast<const T*>(c)->*member);
    };
    f.set = [member](Component* c, const Value& v) {
      return registry_detail::FromValue(v, static_cast<T*>(c)->*member);
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // Several fields in one table: a name, its member, the next name, its member, ...
  template <class M, class... More>
  ClassBuilder& Fields(std::string name, M T::*member, More... more) {
    Field(std::move(name), member);
    if constexpr (sizeof...(more) > 0) Fields(more...);
    return *this;
  }

  template <class M>
  ClassBuilder& StaticField(std::string name, M* variable) {
    FieldInfo f{std::move(name), registry_detail::TypeOf<M>(), true, {}, {}};
    f.get = [variable](const Component*) { return registry_detail::ToValue(*variable); };
    f.set = [variable](Component*, const Value& v) { return registry_detail::FromValue(v, *variable); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A value that is derived rather than stored; read-only.
  ClassBuilder& ReadOnlyField(std::string name, FieldType type, std::function<Value(const T*)> get) {
    FieldInfo f{std::move(name), type, false, {}, {}};
    f.get = [get = std::move(get)](const Component* c) { return get(static_cast<const T*>(c)); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class R>
  ClassBuilder& Operation(std::string name, R (T::*fn)()) {
    OperationInfo op{std::move(name), ArgKind::None, false, {}};
    op.invoke = [fn](Component* c, const Value&) -> std::optional<Value> {
      T* self = static_cast<T*>(c);
      if constexpr (std::is_void_v<R>) {
        (self->*fn)();
        return std::nullopt;
      } else {
        return registry_detail::ResultOf(c, (self->*fn)());
      }
    };
    info_->operations.push_back(std::move(op));
    return *this;
  }

  template <class R, class A>
  ClassBuilder& Operation(std::string name, R (T::*fn)(A)) {
    OperationInfo op{std::move(name), registry_detail::ArgKindOf<A>(), false, {}};
    op.invoke = [fn](Component* c, const Value& arg) -> std::optional<Value> {
      T* self = static_cast<T*>(c);
      if constexpr (std::is_void_v<R>) {
        (self->*fn)(registry_detail::ArgFrom<A>(arg));
        return std::nullopt;
      } else {
        return registry_detail::ResultOf(c, (self->*fn)(registry_detail::ArgFrom<A>(arg)));
      }
    };
    info_->operations.push_back(std::move(op));
    return *this;
  }

  template <class R>
  ClassBuilder& StaticOperation(std::string name, R (*fn)()) {
    OperationInfo op{std::move(name), ArgKind::None, true, {}};
    op.invoke = [fn](Component*, const Value&) -> std::optional<Value> {
      if constexpr (std::is_void_v<R>) {
        fn();
        return std::nullopt;
      } else {
        return registry_detail::ToValue(fn());
      }
    };
    info_->operations.push_back(std::move(op));
    return *this;
  }

  template <class R, class A>
  ClassBuilder& StaticOperation(std::string name, R (*fn)(A)) {
    OperationInfo op{std::move(name), registry_detail::ArgKindOf<A>(), true, {}};
    op.invoke = [fn](Component*, const Value& arg) -> std::optional<Value> {
      if constexpr (std::is_void_v<R>) {
        fn(registry_detail::ArgFrom<A>(arg));
        return std::nullopt;
      } else {
        return registry_detail::ToValue(fn(registry_detail::ArgFrom<A>(arg)));
      }
    };
    info_->operations.push_back(std::move(op));
    return *this;
  }

 private:
  ClassInfo* info_;
};

class Registry {
 public:
  // Adds a class: a component class (T derives from Component, and scene data can
  // create it) or a class of statics only. A name is registered once: a second
  // registration under a taken name is refused (Find keeps answering the first) and
  // listed in refused(), so the program can report it at start.
  template <class T>
  ClassBuilder<T> Class(std::string name) {
    if (Find(name)) {
      refused_.push_back(name);
      discarded_.push_back(std::make_unique<ClassInfo>());
      discarded_.back()->name = std::move(name);
      return ClassBuilder<T>(*discarded_.back());
    }
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
      info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      info->ticks = registry_detail::OverridesUpdate<T>();
    }
    classes_.push_back(std::move(info));
    return ClassBuilder<T>(*classes_.back());
  }

  const ClassInfo* Find(std::string_view name) const {
    for (const auto& c : classes_)
      if (c->name == name) return c.get();
    return nullptr;
  }
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }
  // Names registered more than once, in order; empty for a sound registry.
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::vector<std::string> refused_;
  std::vector<std::unique_ptr<ClassInfo>> discarded_;  // take the fields of refused classes
};

}  // namespace centurion
