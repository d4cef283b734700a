#pragma once
// Registry values as answers show them, and the live objects behind widget pointers.
//
// A pointer held in a field may outlive what it points to (a static reference to an
// object of a scene that has ended). Nothing here follows such a pointer: objects and
// components are checked with World::IsLive, and a widget is used only when a live
// object owns it. A dead reference reads as null.

#include "apps/common/Json.h"
#include "platform/Registry.h"
#include "runtime/World.h"

namespace centurion::drive {

// The live object that owns the widget, or nullptr.
rt::Object* OwnerOf(const rt::World& world, const Label* label);
rt::Object* OwnerOf(const rt::World& world, const Image* image);
rt::Object* OwnerOf(const rt::World& world, const Button* button);
rt::Object* OwnerOf(const rt::World& world, const Slider* slider);
rt::Object* OwnerOf(const rt::World& world, const Toggle* toggle);
rt::Object* OwnerOf(const rt::World& world, const Dropdown* dropdown);
rt::Object* OwnerOf(const rt::World& world, const AudioSource* source);

Json ToJson(Vec3 v);
Json ToJson(Quat q);
Json ToJson(Color c);
// {path, active} of a live object; null for a dead or missing one.
Json ObjectRef(const rt::World& world, const GameObject* object);
Json ToJson(const rt::World& world, const Value& value);

// Reads a field of the component (nullptr for a static field) without letting an
// exception out.
Value ReadField(const FieldInfo& field, const Component* component);

}  // namespace centurion::drive
