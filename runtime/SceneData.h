#pragma once
// Scene set-ups as data: the parsed and checked form of a scene file or of an
// object template.
//
// A scene file is JSON: {"objects": [object...]}. An object is
//   {"name": "...", "active": true, "position": [x,y,z], "rotation": [x,y,z,w],
//    "layer": 0, "tag": "...",
//    "label": {"text", "color", "alpha"}, "image": {"color", "alpha"},
//    "button": {"interactable", "onClick": [binding...]},
//    "slider": {"min", "max", "value", "interactable", "onValueChanged": [...]},
//    "toggle": {"isOn", "interactable", "onValueChanged": [...]},
//    "dropdown": {"options": [...], "value", "interactable", "onValueChanged": [...]},
//    "audio": [{"clip", "playOnAwake", "loop"}],
//    "components": [{"class": "...", "fields": {"name": value}}],
//    "children": [object...], "layout": {...}}
// Keys starting with '_' are comments. Reference fields take object paths from
// the scene root ("Canvas/PauseMenu"); in a template, paths are relative to the
// template's root object, or absolute in the scene it is created in when they
// start with '/'. A binding is "Class.operation" (the scene's only instance of
// the class), "path:Class.operation", or {"target", "call", "arg"}.
//
// Anything malformed, two siblings of one name, or an unknown class, field,
// object or operation is rejected with one message naming the file and entry.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Registry.h"

namespace centurion::rt {

struct BindingData {
  std::string targetPath;  // empty: the scene's only instance of the class
  std::string className;
  std::string operation;
  std::optional<Value> argument;  // a fixed argument
};

// A field's value, read once from the file: the value itself, or for a reference
// field the object paths it names (one, or one per list item; none for null).
struct FieldData {
  const FieldInfo* field;
  Value value;
  std::vector<std::optional<std::string>> paths;
};

struct ComponentData {
  const ClassInfo* cls;
  std::vector<FieldData> fields;
};

struct LabelData {
  std::string text;
  Color color;
  float alpha = 1.f;
};
struct ImageData {
  Color color;
  float alpha = 1.f;
};
struct ButtonData {
  bool interactable = true;
  std::vector<BindingData> onClick;
};
struct SliderData {
  float min = 0.f, max = 1.f, value = 0.f;
  bool interactable = true;
  std::vector<BindingData> onValueChanged;
};
struct ToggleData {
  bool isOn = true;
  bool interactable = true;
  std::vector<BindingData> onValueChanged;
};
struct DropdownData {
  std::vector<std::string> options;
  int value = 0;
  bool interactable = true;
  std::vector<BindingData> onValueChanged;
};
struct AudioData {
  std::string clip;
  bool playOnAwake = false;
  bool loop = false;
};

struct ObjectData {
  std::string name;
  bool active = true;
  Vec3 position;
  Quat rotation;
  int layer = 0;
  std::string tag;
  std::optional<LabelData> label;
  std::optional<ImageData> image;
  std::optional<ButtonData> button;
  std::optional<SliderData> slider;
  std::optional<ToggleData> toggle;
  std::optional<DropdownData> dropdown;
  std::vector<AudioData> audio;
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
  nlohmann::json layout;  // drawing hints for platforms with a screen
};

struct SceneData {
  std::string file;
  std::vector<ObjectData> roots;
};

// Parses a scene document. On failure returns nullptr and sets *error (may be null) to one line.
std::shared_ptr<const SceneData> ParseScene(const nlohmann::json& document, const Registry& registry,
                                            const std::string& file, std::string* error);
// Parses one template object; paths may be relative to it or absolute ('/'). Fails as ParseScene.
std::shared_ptr<const SceneData> ParseTemplate(const nlohmann::json& object, const Registry& registry,
                                               const std::string& file, std::string* error);
// Reads and parses a file; never throws. Fails as ParseScene.
std::shared_ptr<const SceneData> LoadSceneFile(const std::string& path, const Registry& registry,
                                               std::string* error);

}  // namespace centurion::rt
