/*
 * Turns the text of a reference into a class, a member and, where needed, a live component.
 * ParseMemberRef splits the text and finds the class, and ParseFieldRef adds the field lookup.
 * FindInstance picks the component and reports failure through a string, while RequireInstance
 * turns that failure into a throw. ResolveField chains these for commands that use the field at
 * once.
 */
#include "apps/drive/Refs.h"

#include "apps/drive/Errors.h"
#include "runtime/Object.h"

namespace centurion::drive {

MemberRef ParseMemberRef(const Registry& registry, std::string_view text, const char* what) {
  MemberRef ref;
  ref.text.assign(text);
  std::string_view rest = text;
  // The last colon splits off the path, so object names may hold colons: "Root/A:B:Door.open"
  // gives path "Root/A:B", class Door and member open.
  if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
    ref.hasPath = true;
    ref.path.assign(text.substr(0, colon));
    rest = text.substr(colon + 1);
    if (ref.path.empty()) Fail("the object path before ':' in " + Shown(text) + " is empty");
  }
  // The first dot ends the class name, and any later dot stays in the member. Dots in the path do
  // not matter, as it is already cut off.
  const auto dot = rest.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size())
    Fail(std::string("a ") + what + " is named Class." + what + " or path:Class." + what + ", not " +
         Shown(text));
  const std::string_view className = rest.substr(0, dot);
  ref.member.assign(rest.substr(dot + 1));
  ref.cls = registry.Find(className);
  if (!ref.cls) Fail("no class named " + Cut(className));
  return ref;
}

Component* FindInstance(const rt::World& world, const MemberRef& ref, std::string* error) {
  if (ref.hasPath) {
    GameObject* object = world.FindObject(ref.path);
    if (!object) {
      *error = "no object at " + Shown(ref.path);
      return nullptr;
    }
    for (Component* c : object->components())
      if (c->className() == ref.cls->name && world.IsLive(c)) return c;
    *error = "no " + ref.cls->name + " on " + Shown(ref.path);
    return nullptr;
  }
  const auto live = world.ComponentsOfClass(ref.cls->name);
  // Without a path the class must have exactly one live component; with several, none is guessed.
  if (live.size() == 1) return live.front();
  if (live.empty())
    *error = "no live " + ref.cls->name + " component";
  else
    *error = std::to_string(live.size()) + " live " + ref.cls->name +
             " components; name one as path:" + ref.cls->name + "." + ref.member;
  return nullptr;
}

Component* RequireInstance(const rt::World& world, const MemberRef& ref) {
  std::string error;
  Component* c = FindInstance(world, ref, &error);
  if (!c) Fail(error);
  return c;
}

MemberRef ParseFieldRef(const rt::World& world, std::string_view text, const FieldInfo** field) {
  MemberRef ref = ParseMemberRef(world.registry(), text, "field");
  *field = ref.cls->FindField(ref.member);
  if (!*field) Fail("class " + ref.cls->name + " has no field named " + Shown(ref.member));
  return ref;
}

ResolvedField ResolveField(const rt::World& world, std::string_view text) {
  ResolvedField resolved;
  resolved.ref = ParseFieldRef(world, text, &resolved.field);
  // Skipped for a static field, whose component stays null.
  if (!resolved.field->isStatic) resolved.component = RequireInstance(world, resolved.ref);
  return resolved;
}

}  // namespace centurion::drive
