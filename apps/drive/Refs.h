#pragma once
// Naming fields and operations in driver commands.
//
// A reference is "Class.member" or "path/to/object:Class.member". A static member
// needs no instance. An instance member belongs to the only live component of the
// class (created and not destroyed, active or not, kept objects included), or, with a
// path, to the component of the class on that object. Errors are one sentence.

#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "runtime/World.h"

namespace centurion::drive {

struct MemberRef {
  std::string text;  // as written
  std::string path;  // empty without a path
  bool hasPath = false;
  const ClassInfo* cls = nullptr;
  std::string member;
};

// Splits and checks the class; throws CommandError on a malformed name or an unknown class.
MemberRef ParseMemberRef(const Registry& registry, std::string_view text, const char* what);

// The component that an instance member of ref belongs to, or nullptr with the reason.
Component* FindInstance(const rt::World& world, const MemberRef& ref, std::string* error);
// As FindInstance, throwing CommandError.
Component* RequireInstance(const rt::World& world, const MemberRef& ref);

// A field reference: the field, and its component unless it is static.
struct ResolvedField {
  MemberRef ref;
  const FieldInfo* field = nullptr;
  Component* component = nullptr;
};

// Throws CommandError when the class, the field or the instance is missing.
ResolvedField ResolveField(const rt::World& world, std::string_view text);
// The field's info only (class and field checked), for commands that look for the
// instance again later.
MemberRef ParseFieldRef(const rt::World& world, std::string_view text, const FieldInfo** field);

}  // namespace centurion::drive
