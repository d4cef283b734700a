#pragma once
// What the class registry knows of a class: its name, its fields with their types,
// its operations with their argument kinds, and the values they pass around. The
// registry (platform/Registry.h) fills these in; scene data, the driver and the
// platform read them. Names are found by their hash (NameHash), then compared.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class Component;

// The hash a name is found by: 64-bit FNV-1a over its bytes.
constexpr std::uint64_t NameHash(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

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
  std::uint64_t nameHash = 0;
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
  std::uint64_t nameHash = 0;
  ArgKind argument = ArgKind::None;
  bool isStatic = false;
  // The argument is monostate for ArgKind::None. Returns the operation's result, if any.
  std::function<std::optional<Value>(Component*, const Value&)> invoke;
};

struct ClassInfo {
  std::string name;
  std::uint64_t nameHash = 0;
  // Empty for a class of statics only, and for a base.
  std::function<std::unique_ptr<Component>()> create;
  // False when the class keeps the base's empty Update, so the frame can skip it.
  bool ticks = true;
  // The registered base whose fields and operations come first in the lists below.
  const ClassInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view fieldName) const {
    const std::uint64_t hash = NameHash(fieldName);
    for (const FieldInfo& f : fields)
      if (f.nameHash == hash && f.name == fieldName) return &f;
    return nullptr;
  }
  // The form without an argument, or with one.
  const OperationInfo* FindOperation(std::string_view opName, bool withArgument) const {
    const std::uint64_t hash = NameHash(opName);
    for (const OperationInfo& op : operations)
      if (op.nameHash == hash && op.name == opName && (op.argument != ArgKind::None) == withArgument)
        return &op;
    return nullptr;
  }
  bool HasOperation(std::string_view opName) const {
    return FindOperation(opName, false) || FindOperation(opName, true);
  }
};

}  // namespace centurion
