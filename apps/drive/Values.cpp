/*
 * Turns registry values into JSON and finds the object that owns a widget. ReadField fetches a
 * field's Value, and ToJson picks the JSON form by the type held in it. Pointers are first looked
 * up by address in the world, through IsLive or OwnerOf, and are followed only if that succeeds.
 * The world must therefore be the one the game is running in, and the check and the use belong
 * together, with no frame run between them.
 */
#include "apps/drive/Values.h"

#include <type_traits>

#include "runtime/Object.h"

namespace centurion::drive {
namespace {

template <class Match>
rt::Object* FindOwner(const rt::World& world, const void* widget, Match match) {
  // This test is needed for correct results, not just speed: an object without such a widget may
  // give a null pointer, which would equal a null argument and make that object look like the
  // owner.
  if (!widget) return nullptr;
  // The search compares addresses and never reads through the widget pointer, so a dangling one is
  // fine as an argument. It visits the live objects one by one, so each lookup costs time in
  // proportion to the size of the scene.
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
  // An object can hold several audio sources, so its list is searched instead of one accessor
  // being compared. The cast makes both sides AudioSource pointers before their addresses are
  // compared.
  return FindOwner(world, source, [&](const rt::Object& o) {
    for (const auto& a : o.audioImpls())
      if (static_cast<const AudioSource*>(a.get()) == source) return true;
    return false;
  });
}

Json ToJson(Vec3 v) {
  return Json::Array().Push(Json::Float(v.x)).Push(Json::Float(v.y)).Push(Json::Float(v.z));
}

Json ToJson(Quat q) {
  return Json::Array()
      .Push(Json::Float(q.x))
      .Push(Json::Float(q.y))
      .Push(Json::Float(q.z))
      .Push(Json::Float(q.w));
}

Json ToJson(Color c) {
  return Json::Array()
      .Push(Json::Float(c.r))
      .Push(Json::Float(c.g))
      .Push(Json::Float(c.b))
      .Push(Json::Float(c.a));
}

Json ObjectRef(const rt::World& world, const GameObject* object) {
  // IsLive has to come before path() and activeInHierarchy(), which would otherwise read a
  // destroyed object.
  if (!object || !world.IsLive(object)) return Json::Null();
  return Json::Object()
      .Set("path", Json::Str(object->path()))
      .Set("active", Json::Bool(object->activeInHierarchy()));
}

Json ToJson(const rt::World& world, const Value& value) {
  // The branches test exact types, so their order does not matter and no value is converted on the
  // way: a bool stays true or false and never becomes a number.
  return std::visit(
      [&](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return Json::Null();
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return Json::Int(v);
        } else if constexpr (std::is_same_v<T, float>) {
          return Json::Float(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Json::Str(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return Json::Bool(v);
        } else if constexpr (std::is_same_v<T, GameObject*>) {
          return ObjectRef(world, v);
        } else if constexpr (std::is_same_v<T, std::vector<GameObject*>>) {
          Json list = Json::Array();
          // A dead element becomes null instead of being left out, so positions in the answer
          // match those in the game's list. Three objects with the second destroyed give an array
          // of three with null in the middle.
          for (const GameObject* o : v) list.Push(ObjectRef(world, o));
          return list;
        } else if constexpr (std::is_same_v<T, Label*>) {
          // The owner is wanted only as proof that the label still exists; the text is read after
          // that test.
          return OwnerOf(world, v) ? Json::Str(v->text()) : Json::Null();
        } else if constexpr (std::is_same_v<T, Image*>) {
          if (!OwnerOf(world, v)) return Json::Null();
          return Json::Object().Set("alpha", Json::Float(v->alpha())).Set("color", ToJson(v->color()));
        } else if constexpr (std::is_same_v<T, Button*>) {
          // The owner is kept here because the two fields have different sources: interactable
          // comes from the button, active from the object that carries it.
          rt::Object* owner = OwnerOf(world, v);
          if (!owner) return Json::Null();
          return Json::Object()
              .Set("interactable", Json::Bool(v->interactable()))
              .Set("active", Json::Bool(owner->activeInHierarchy()));
        } else if constexpr (std::is_same_v<T, Slider*>) {
          return OwnerOf(world, v) ? Json::Float(v->value()) : Json::Null();
        } else if constexpr (std::is_same_v<T, Toggle*>) {
          return OwnerOf(world, v) ? Json::Bool(v->isOn()) : Json::Null();
        } else if constexpr (std::is_same_v<T, Dropdown*>) {
          return OwnerOf(world, v) ? Json::Int(v->value()) : Json::Null();
        } else if constexpr (std::is_same_v<T, AudioSource*>) {
          return OwnerOf(world, v) ? Json::Str(v->clip().name) : Json::Null();
        } else if constexpr (std::is_same_v<T, AudioClip>) {
          return Json::Str(v.name);
        } else if constexpr (std::is_same_v<T, Component*>) {
          if (!v || !world.IsLive(v)) return Json::Null();
          return Json::Object()
              .Set("class", Json::Str(v->className()))
              .Set("path", Json::Str(v->gameObject().path()));
        } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>) {
          return ToJson(v);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          Json list = Json::Array();
          for (const std::string& s : v) list.Push(Json::Str(s));
          return list;
        } else {
          // The condition depends on T, so it fails only when a type reaches this branch. Adding a
          // kind to Value without a branch above stops the build instead of giving a wrong answer
          // at run time.
          static_assert(sizeof(T) == 0, "every kind of value has an answer form");
        }
      },
      value);
}

Value ReadField(const FieldInfo& field, const Component* component) {
  // A field without a getter gives an empty Value, which ToJson shows as null.
  if (!field.get) return Value{};
  try {
    return field.get(component);
  } catch (...) {
    // A getter that throws gives the same empty Value, so one bad field does not cost the caller
    // the rest of its answer. The caller cannot tell this from a field that is really empty.
    return Value{};
  }
}

}  // namespace centurion::drive
