/*
 * Turns registry values into JSON and finds the live object behind a widget pointer. ReadField
 * fetches a Value, and the ToJson overload that takes a world picks its form by the type held.
 * Pointers are checked against the world before they are followed: objects and components through
 * IsLive, widgets through OwnerOf, which searches the live objects. A reference that fails the
 * check becomes null.
 */
#include "apps/drive/Values.h"

#include <type_traits>

#include "runtime/Object.h"

namespace centurion::drive {
namespace {

// The widget arrives as a plain address and is never dereferenced, so a pointer to a destroyed
// widget can be passed in. Each call walks the world's objects until one matches.
template <class Match>
rt::Object* FindOwner(const rt::World& world, const void* widget, Match match) {
  // Needed because an object without such a widget has a null pointer too, and a null argument
  // would match it.
  if (!widget) return nullptr;
  for (rt::Object* o : world.AllObjects())
    if (match(*o)) return o;
  return nullptr;
}

}  // namespace

rt::Object* OwnerOf(const rt::World& world, const Label* label) {
  return FindOwner(world, label, [&](const rt::Object& o) { return o.label() == label; });
}
rt::Object* OwnerOf(const rt::World& world, const Image* image) {
  return FindOwner(world, image, [&](const rt::Object& o) { return o.image() == image; });
}
rt::Object* OwnerOf(const rt::World& world, const Button* button) {
  return FindOwner(world, button, [&](const rt::Object& o) { return o.button() == button; });
}
rt::Object* OwnerOf(const rt::World& world, const Slider* slider) {
  return FindOwner(world, slider, [&](const rt::Object& o) { return o.slider() == slider; });
}
rt::Object* OwnerOf(const rt::World& world, const Toggle* toggle) {
  return FindOwner(world, toggle, [&](const rt::Object& o) { return o.toggle() == toggle; });
}
rt::Object* OwnerOf(const rt::World& world, const Dropdown* dropdown) {
  return FindOwner(world, dropdown, [&](const rt::Object& o) { return o.dropdown() == dropdown; });
}
rt::Object* OwnerOf(const rt::World& world, const AudioSource* source) {
  return FindOwner(world, source, [&](const rt::Object& o) {
    // An object can own several sources, so all of them are compared. The cast brings each one to
    // the interface type first, so that both sides are addresses of the same base.
    for (const auto& a : o.audioImpls())
      if (static_cast<const AudioSource*>(a.get()) == source) return true;
    return false;
  });
}

Json ToJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// The scalar part w comes last.
Json ToJson(Quat q) { return Json::array({q.x, q.y, q.z, q.w}); }

Json ToJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json ObjectRef(const rt::World& world, const GameObject* object) {
  // The liveness test has to come before path() and the active flag, which both read the object.
  if (!object || !world.IsLive(object)) return Json();
  return Json{{"path", object->path()}, {"active", object->activeInHierarchy()}};
}

Json ToJson(const rt::World& world, const Value& value) {
  // The branches are chosen at compile time, so each type in Value compiles only its own
  // conversion.
  return std::visit(
      [&](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return Json();
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return Json(v);
        } else if constexpr (std::is_same_v<T, float>) {
          return Json(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Json(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return Json(v);
        } else if constexpr (std::is_same_v<T, GameObject*>) {
          return ObjectRef(world, v);
        } else if constexpr (std::is_same_v<T, std::vector<GameObject*>>) {
          Json list = Json::array();
          // A dead entry stays in the list as null, so the other entries keep their positions.
          for (const GameObject* o : v) list.push_back(ObjectRef(world, o));
          return list;
        } else if constexpr (std::is_same_v<T, Label*>) {
          // The owner search comes first and the text is read only if it succeeds. The other
          // widget branches follow the same order.
          return OwnerOf(world, v) ? Json(v->text()) : Json();
        } else if constexpr (std::is_same_v<T, Image*>) {
          if (!OwnerOf(world, v)) return Json();
          return Json{{"alpha", v->alpha()}, {"color", ToJson(v->color())}};
        } else if constexpr (std::is_same_v<T, Button*>) {
          // The owner is kept here because the active flag belongs to the object and not to the
          // button.
          rt::Object* owner = OwnerOf(world, v);
          if (!owner) return Json();
          return Json{{"interactable", v->interactable()}, {"active", owner->activeInHierarchy()}};
        } else if constexpr (std::is_same_v<T, Slider*>) {
          return OwnerOf(world, v) ? Json(v->value()) : Json();
        } else if constexpr (std::is_same_v<T, Toggle*>) {
          return OwnerOf(world, v) ? Json(v->isOn()) : Json();
        } else if constexpr (std::is_same_v<T, Dropdown*>) {
          return OwnerOf(world, v) ? Json(v->value()) : Json();
        } else if constexpr (std::is_same_v<T, AudioSource*>) {
          return OwnerOf(world, v) ? Json(v->clip().name) : Json();
        } else if constexpr (std::is_same_v<T, AudioClip>) {
          return Json(v.name);
        } else if constexpr (std::is_same_v<T, Component*>) {
          // Class and path are read only after the component is known to be live.
          if (!v || !world.IsLive(v)) return Json();
          return Json{{"class", v->className()}, {"path", v->gameObject().path()}};
        } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>) {
          return ToJson(v);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          Json list = Json::array();
          for (const std::string& s : v) list.push_back(s);
          return list;
        } else {
          // The condition depends on T, so it fails only when a type without a branch of its own
          // is added to Value. That stops the build until the type gets an answer form.
          static_assert(sizeof(T) == 0, "every kind of value has an answer form");
        }
      },
      value);
}

// A field without a getter and a getter that throws both give an empty Value, which ToJson shows
// as null. An answer therefore cannot tell a failed read from an empty one.
Value ReadField(const FieldInfo& field, const Component* component) {
  if (!field.get) return Value{};
  try {
    return field.get(component);
  } catch (...) {
    return Value{};
  }
}

}  // namespace centurion::drive
