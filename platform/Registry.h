#pragma once
// The class registry: every component class and every class of statics binds
// its fields and operations here once, by name. Scene data creates components and
// sets fields through it, binds widget events to its operations, and the driver
// reads, writes and calls through it. A lookup that misses returns nullptr; the
// caller reports it.
//
// Names are for data (scene files, layouts, the driver): they are found by their
// hash. C++ code finds a class by its type (Find<T>()) and never spells its name.
// A family of classes that share a base (the shop's consumable items) registers the
// base's fields and operations once (Registry::Base), and each member names the base
// when it registers (Registry::Class<Member, Base>) to take them over.
//
// The registry also carries what the game provides for the whole run rather than in a
// component (Provide): one implementation of a platform interface per type.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace centurion {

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

  // A field; the member may belong to a base of T.
  template <class M, class Owner>
  ClassBuilder& Field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Component, T>, "instance fields belong to components");
    static_assert(std::is_base_of_v<Owner, T>, "the member belongs to the class or a base of it");
    FieldInfo f = NewField(std::move(name), registry_detail::TypeOf<M>(), false);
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
  template <class M, class Owner, class... More>
  ClassBuilder& Fields(std::string name, M Owner::*member, More... more) {
    Field(std::move(name), member);
    if constexpr (sizeof...(more) > 0) Fields(more...);
    return *this;
  }

  template <class M>
  ClassBuilder& StaticField(std::string name, M* variable) {
    FieldInfo f = NewField(std::move(name), registry_detail::TypeOf<M>(), true);
    f.get = [variable](const Component*) { return registry_detail::ToValue(*variable); };
    f.set = [variable](Component*, const Value& v) { return registry_detail::FromValue(v, *variable); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A value that is derived rather than stored; read-only.
  ClassBuilder& ReadOnlyField(std::string name, FieldType type, std::function<Value(const T*)> get) {
    FieldInfo f = NewField(std::move(name), type, false);
    f.get = [get = std::move(get)](const Component* c) { return get(static_cast<const T*>(c)); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // An operation; the member function may belong to a base of T.
  template <class R, class Owner>
  ClassBuilder& Operation(std::string name, R (Owner::*fn)()) {
    static_assert(std::is_base_of_v<Owner, T>, "the operation belongs to the class or a base of it");
    OperationInfo op = NewOperation(std::move(name), ArgKind::None, false);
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

  template <class R, class Owner, class A>
  ClassBuilder& Operation(std::string name, R (Owner::*fn)(A)) {
    static_assert(std::is_base_of_v<Owner, T>, "the operation belongs to the class or a base of it");
    OperationInfo op = NewOperation(std::move(name), registry_detail::ArgKindOf<A>(), false);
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
    OperationInfo op = NewOperation(std::move(name), ArgKind::None, true);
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
    OperationInfo op = NewOperation(std::move(name), registry_detail::ArgKindOf<A>(), true);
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
  static FieldInfo NewField(std::string name, FieldType type, bool isStatic) {
    const std::uint64_t hash = NameHash(name);
    return FieldInfo{std::move(name), hash, type, isStatic, {}, {}};
  }
  static OperationInfo NewOperation(std::string name, ArgKind argument, bool isStatic) {
    const std::uint64_t hash = NameHash(name);
    return OperationInfo{std::move(name), hash, argument, isStatic, {}};
  }

  ClassInfo* info_;
};

class Registry {
 public:
  // Adds a class: a component class (T derives from Component, and scene data can
  // create it) or a class of statics only. A name is registered once: a second
  // registration under a taken name (or one of the same hash) is refused, Find keeps
  // answering the first, and the name is listed in refused() so the program can
  // report it at start.
  //
  // With B, the class first takes over the fields and operations registered for its
  // base B (with Base, before it).
  template <class T, class B = void>
  ClassBuilder<T> Class(std::string name) {
    ClassInfo* info = Add(std::move(name), typeid(T));
    if (!info) return ClassBuilder<T>(*discarded_.back());
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
      info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      info->ticks = registry_detail::OverridesUpdate<T>();
    }
    if constexpr (!std::is_void_v<B>) {
      static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B is a base of the class");
      const ClassInfo* base = Find<B>();
      assert(base && "a base is registered before the classes that derive from it");
      if (base) {
        info->base = base;
        info->fields = base->fields;
        info->operations = base->operations;
      }
    }
    return ClassBuilder<T>(*info);
  }

  // The fields and operations of a base that a family of classes shares, for its
  // members to take over (Class<Member, B>). A base is no class of its own: data can
  // neither create nor name it, and it is not among classes().
  template <class B>
  ClassBuilder<B> Base(std::string name) {
    static_assert(std::is_base_of_v<Component, B>, "a base is a component class");
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->nameHash = NameHash(info->name);
    byType_.try_emplace(std::type_index(typeid(B)), info.get());
    bases_.push_back(std::move(info));
    return ClassBuilder<B>(*bases_.back());
  }

  // A class by name, for data.
  const ClassInfo* Find(std::string_view name) const {
    const auto it = byHash_.find(NameHash(name));
    return it != byHash_.end() && it->second->name == name ? it->second : nullptr;
  }
  // A class or base by its type, for C++ callers; the first registered of that type.
  template <class T>
  const ClassInfo* Find() const {
    const auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : it->second;
  }
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

  // The game's implementation of interface I for the whole run; it must outlive the
  // registry and answer on any game thread. A second one for I replaces the first.
  template <class I>
  void Provide(I& implementation) {
    provided_[std::type_index(typeid(I))] = &implementation;
  }
  // The implementation provided for I, or nullptr.
  template <class I>
  I* Provided() const {
    const auto it = provided_.find(std::type_index(typeid(I)));
    return it == provided_.end() ? nullptr : static_cast<I*>(it->second);
  }

  // Names registered more than once, in order; empty for a sound registry.
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  // The new class's entry, or nullptr when its name is refused.
  ClassInfo* Add(std::string name, const std::type_info& type) {
    const std::uint64_t hash = NameHash(name);
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->nameHash = hash;
    if (byHash_.count(hash)) {
      refused_.push_back(info->name);
      discarded_.push_back(std::move(info));  // takes the fields of the refused class
      return nullptr;
    }
    byHash_.emplace(hash, info.get());
    byType_.try_emplace(std::type_index(type), info.get());
    classes_.push_back(std::move(info));
    return classes_.back().get();
  }

  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::vector<std::unique_ptr<ClassInfo>> bases_;
  std::unordered_map<std::uint64_t, const ClassInfo*> byHash_;
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
  std::unordered_map<std::type_index, void*> provided_;
  std::vector<std::string> refused_;
  std::vector<std::unique_ptr<ClassInfo>> discarded_;
};

}  // namespace centurion
