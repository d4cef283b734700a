/*
 * Turns scene and template JSON into checked ObjectData trees, or into one line that says what is
 * wrong and where. The parser walks the document once, looks classes, fields and operations up in
 * the registry, and converts plain values on the way. Object references are only queued during
 * that walk, because their targets may come later in the file; CheckReferences tests them against
 * the finished tree. The first problem stops everything, and the entry points return nullptr
 * rather than a partial scene. LoadSceneFile reads a file and hands it to ParseScene, while
 * ParseTemplate takes a single object from a document already parsed.
 */
#include "runtime/SceneData.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "runtime/DataFile.h"
#include "runtime/OneLine.h"

namespace centurion::rt {
namespace {

using nlohmann::json;

// A reference found while parsing, checked once the whole tree is known.
struct PendingReference {
  // Where the reference stands in the file, used as the start of its error message.
  std::string entry;
  // Empty for a binding that names no target, which is then searched for by class.
  std::string path;
  FieldType needs;             // Object for a plain object, else the widget or component kind
  std::string componentClass;  // for a binding target
};

// Good for one document: the depth, the queued references and the first error build up in it and
// are not reset. The parsing methods return false once Fail has recorded a problem, and their
// callers pass that straight up. Call CheckReferences after the parse has succeeded.
class Parser {
 public:
  Parser(const Registry& registry, std::string file, bool isTemplate)
      : registry_(registry), file_(std::move(file)), isTemplate_(isTemplate) {}

  // Parses one list of siblings, either the scene's roots (with an empty parentPath) or one
  // object's children, and recurses through ParseObject.
  bool ParseObjects(const json& list, const std::string& parentPath, std::vector<ObjectData>& out) {
    if (!list.is_array())
      return Fail(parentPath.empty() ? "objects" : parentPath, "'children' must be a list");
    // The root list counts as depth 1, so a scene may nest 64 lists and the 65th is refused. This
    // bounds the recursion here and in the later walks over the tree. A failure leaves depth_
    // raised, which does not matter because the parse ends there.
    if (++depth_ > kMaxDepth) return Fail(parentPath, "objects are nested too deeply");
    std::set<std::string> names;
    for (const json& item : list) {
      ObjectData object;
      if (!ParseObject(item, parentPath, object)) return false;
      // Unique sibling names make a path lead to one object at most. The same name under two
      // different parents is fine.
      if (!names.insert(object.name).second)
        return Fail(Join(parentPath, object.name), "two sibling objects share this name");
      out.push_back(std::move(object));
    }
    --depth_;
    return true;
  }

  bool ParseObject(const json& item, const std::string& parentPath, ObjectData& out) {
    if (!item.is_object())
      return Fail(parentPath.empty() ? "objects" : parentPath, "an object must be a JSON object");
    // The name is read ahead of the other keys because their error messages and the children's
    // paths are built from it. '/' separates the parts of a path, so a name containing one could
    // not be found again.
    auto name = item.find("name");
    if (name == item.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos)
      return Fail(parentPath.empty() ? "objects" : parentPath,
                  "an object needs a non-empty 'name' without '/'");
    out.name = name->get<std::string>();
    const std::string path = Join(parentPath, out.name);
    for (auto it = item.begin(); it != item.end(); ++it) {
      const std::string& key = it.key();
      // Keys that start with '_' are skipped, which lets a file carry notes. Other keys must be
      // known, so a misspelt one is an error and not silently lost.
      if (key == "name" || (!key.empty() && key[0] == '_')) continue;
      if (!ParseObjectKey(key, it.value(), path, out)) return false;
    }
    return true;
  }

  // One key of an object other than its name.
  bool ParseObjectKey(const std::string& key, const json& v, const std::string& path, ObjectData& out) {
    if (key == "active") {
      if (!v.is_boolean()) return Fail(path, "'active' must be true or false");
      out.active = v.get<bool>();
    } else if (key == "position") {
      // ReadFloats has to pass before the elements are indexed below.
      if (!ReadFloats(v, 3)) return Fail(path, "'position' must be [x, y, z]");
      out.position = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    } else if (key == "rotation") {
      if (!ReadFloats(v, 4)) return Fail(path, "'rotation' must be [x, y, z, w]");
      out.rotation = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else if (key == "layer") {
      if (!IsInt32(v)) return Fail(path, "'layer' must be a whole number");
      out.layer = v.get<int>();
    } else if (key == "tag") {
      if (!v.is_string()) return Fail(path, "'tag' must be a string");
      out.tag = v.get<std::string>();
    } else if (key == "components") {
      if (!v.is_array()) return Fail(path, "'components' must be a list");
      // File order is kept, since the scene builder matches these entries to the live components
      // by position.
      for (const json& c : v) {
        ComponentData component;
        if (!ParseComponent(c, path, component)) return false;
        out.components.push_back(std::move(component));
      }
    } else if (key == "children") {
      return ParseObjects(v, path, out.children);
    } else if (key == "layout") {
      // Stored as raw JSON, with no check of its contents here.
      out.layout = v;
    } else if (key == "audio") {
      return ParseAudio(v, path, out.audio);
    } else {
      return ParseWidgetKey(key, v, path, out);
    }
    return true;
  }

  // emplace creates the widget with its defaults before its keys are read, so an empty "button":
  // {} still gives the object a button.
  bool ParseWidgetKey(const std::string& key, const json& v, const std::string& path, ObjectData& out) {
    if (key == "label") return ParseLabel(v, path, out.label.emplace());
    if (key == "image") {
      ImageData& image = out.image.emplace();
      return ParseGraphic(v, path, "image", image.color, image.alpha, {});
    }
    if (key == "button") {
      ButtonData& button = out.button.emplace();
      if (!ParseWidget(v, path, "button", {"interactable", "onClick"}, button.interactable)) return false;
      // contains comes first because indexing a const JSON object by a key it lacks is undefined
      // in this library.
      return !v.contains("onClick") || ParseBindings(v["onClick"], path + " onClick", button.onClick);
    }
    if (key == "slider") return ParseSlider(v, path, out.slider.emplace());
    if (key == "toggle") return ParseToggle(v, path, out.toggle.emplace());
    if (key == "dropdown") return ParseDropdown(v, path, out.dropdown.emplace());
    return Fail(path, "unknown key '" + key + "'");
  }

  bool ParseLabel(const json& v, const std::string& path, LabelData& label) {
    // ParseGraphic lets "text" through without looking at its value, so its type is checked here.
    if (!ParseGraphic(v, path, "label", label.color, label.alpha, {"text"})) return false;
    if (v.contains("text")) {
      if (!v["text"].is_string()) return Fail(path, "label 'text' must be a string");
      label.text = v["text"].get<std::string>();
    }
    return true;
  }

  bool ParseSlider(const json& v, const std::string& path, SliderData& slider) {
    if (!ParseWidget(v, path, "slider", {"interactable", "onValueChanged", "min", "max", "value"},
                     slider.interactable))
      return false;
    // A key that is absent leaves the default of SliderData; only one with a wrong type fails.
    if (!ReadOptionalFloat(v, "min", slider.min) || !ReadOptionalFloat(v, "max", slider.max) ||
        !ReadOptionalFloat(v, "value", slider.value))
      return Fail(path, "slider 'min', 'max' and 'value' must be numbers");
    // Compared after all three are read, so a file that gives just one limit is checked against
    // the default of the other.
    if (slider.max < slider.min) return Fail(path, "slider 'max' is below 'min'");
    return !v.contains("onValueChanged") ||
           ParseBindings(v["onValueChanged"], path + " onValueChanged", slider.onValueChanged);
  }

  bool ParseToggle(const json& v, const std::string& path, ToggleData& toggle) {
    if (!ParseWidget(v, path, "toggle", {"interactable", "onValueChanged", "isOn"}, toggle.interactable))
      return false;
    // Without this key the toggle keeps the default state of ToggleData.
    if (v.contains("isOn")) {
      if (!v["isOn"].is_boolean()) return Fail(path, "toggle 'isOn' must be true or false");
      toggle.isOn = v["isOn"].get<bool>();
    }
    return !v.contains("onValueChanged") ||
           ParseBindings(v["onValueChanged"], path + " onValueChanged", toggle.onValueChanged);
  }

  bool ParseDropdown(const json& v, const std::string& path, DropdownData& dropdown) {
    if (!ParseWidget(v, path, "dropdown", {"interactable", "onValueChanged", "options", "value"},
                     dropdown.interactable))
      return false;
    if (v.contains("options")) {
      if (!v["options"].is_array()) return Fail(path, "dropdown 'options' must be a list of strings");
      // Each entry is checked by itself, so one number among the strings rejects the whole list.
      // An empty list is accepted.
      for (const json& o : v["options"]) {
        if (!o.is_string()) return Fail(path, "dropdown 'options' must be a list of strings");
        dropdown.options.push_back(o.get<std::string>());
      }
    }
    if (v.contains("value")) {
      if (!IsInt32(v["value"])) return Fail(path, "dropdown 'value' must be a whole number");
      dropdown.value = v["value"].get<int>();
    }
    return !v.contains("onValueChanged") ||
           ParseBindings(v["onValueChanged"], path + " onValueChanged", dropdown.onValueChanged);
  }

  bool ParseAudio(const json& v, const std::string& path, std::vector<AudioData>& out) {
    if (!v.is_array()) return Fail(path, "'audio' must be a list of sources");
    for (const json& a : v) {
      if (!a.is_object()) return Fail(path, "an audio source must be a JSON object");
      AudioData audio;
      for (auto f = a.begin(); f != a.end(); ++f) {
        // The type test is part of each condition, so a known key with a wrong type falls to the
        // last branch: "loop": 1 is reported as a bad entry 'loop'. No key is required.
        if (f.key() == "clip" && f->is_string())
          audio.clip = f->get<std::string>();
        else if (f.key() == "playOnAwake" && f->is_boolean())
          audio.playOnAwake = f->get<bool>();
        else if (f.key() == "loop" && f->is_boolean())
          audio.loop = f->get<bool>();
        else if (f.key().empty() || f.key()[0] != '_')
          return Fail(path, "bad audio entry '" + f.key() + "'");
      }
      out.push_back(std::move(audio));
    }
    return true;
  }

  // Resolves the class first, since the fields can be checked only against its ClassInfo. The
  // result keeps the class and field pointers obtained from the registry, so these must stay valid
  // for as long as the scene data is used.
  bool ParseComponent(const json& c, const std::string& path, ComponentData& out) {
    if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
      return Fail(path, "a component needs a 'class'");
    const std::string className = c["class"].get<std::string>();
    const ClassInfo* cls = registry_.Find(className);
    if (!cls) return Fail(path, "unknown class '" + className + "'");
    // The registry also holds classes without a create function; they can serve as binding targets
    // through static operations but cannot be attached to an object.
    if (!cls->create) return Fail(path, "class '" + className + "' is not a component");
    out.cls = cls;
    const std::string entry = path + ": " + className;
    // Unknown keys are refused before "fields" is read, so a misspelt "fields" is reported instead
    // of leaving the component at its defaults.
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "class" || (!it.key().empty() && it.key()[0] == '_')) continue;
      if (it.key() != "fields") return Fail(entry, "unknown key '" + it.key() + "'");
    }
    if (!c.contains("fields")) return true;
    const json& fields = c["fields"];
    if (!fields.is_object()) return Fail(entry, "'fields' must be a JSON object");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const FieldInfo* field = cls->FindField(it.key());
      if (!field) return Fail(entry, "unknown field '" + it.key() + "'");
      // Scene data sets values on one component instance, which rules out static fields and fields
      // without a setter.
      if (field->isStatic || !field->set)
        return Fail(entry, "field '" + it.key() + "' cannot be set from scene data");
      FieldData parsed{field, {}, {}};
      if (!ReadFieldValue(*field, it.value(), entry + "." + it.key(), parsed)) return false;
      out.fields.push_back(std::move(parsed));
    }
    return true;
  }

  // Converts a field's value by the field's type, or takes its object paths.
  bool ReadFieldValue(const FieldInfo& field, const json& v, const std::string& entry, FieldData& out) {
    switch (field.type) {
      case FieldType::Int:
        if (!IsInt32(v)) return Fail(entry, "must be a whole number");
        // The comma expression stores the value and then returns true; the cases below use the
        // same form.
        return out.value = v.get<std::int32_t>(), true;
      case FieldType::Float:
        // Whole numbers pass as well, so 3 is accepted for a float field, while an int field
        // refuses 3.0.
        if (!v.is_number()) return Fail(entry, "must be a number");
        return out.value = v.get<float>(), true;
      case FieldType::String:
        if (!v.is_string()) return Fail(entry, "must be a string");
        return out.value = v.get<std::string>(), true;
      case FieldType::Bool:
        if (!v.is_boolean()) return Fail(entry, "must be true or false");
        return out.value = v.get<bool>(), true;
      case FieldType::Clip:
        if (!v.is_string()) return Fail(entry, "must be a clip name");
        return out.value = AudioClip{v.get<std::string>()}, true;
      case FieldType::Vec3:
        if (!ReadFloats(v, 3)) return Fail(entry, "must be [x, y, z]");
        return out.value = Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}, true;
      case FieldType::Quat:
        if (!ReadFloats(v, 4)) return Fail(entry, "must be [x, y, z, w]");
        return out.value = Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()},
               true;
      case FieldType::Color:
        if (!ReadFloats(v, 4)) return Fail(entry, "must be [r, g, b, a]");
        return out.value = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()},
               true;
      case FieldType::Objects:
        if (!v.is_array()) return Fail(entry, "must be a list of object paths");
        // Each element queues its own reference, and any kind of object will do as the target. An
        // empty list is valid and leaves no paths.
        for (const json& p : v)
          if (!Reference(p, entry, FieldType::Object, out)) return false;
        return true;
      default:
        // The remaining reference types share one path: the field's type travels with the
        // reference, and CheckReferences later demands that widget or part on the target.
        if (IsReference(field.type)) return Reference(v, entry, field.type, out);
        return Fail(entry, "cannot be set from scene data");
    }
  }

  // Accepts the short string form and the object form, brings both to a target path and a
  // "Class.operation" call, and then runs the same checks on either.
  bool ParseBindings(const json& list, const std::string& entry, std::vector<BindingData>& out) {
    if (!list.is_array()) return Fail(entry, "must be a list of bindings");
    for (const json& b : list) {
      BindingData binding;
      std::string call;
      if (b.is_string()) {
        call = b.get<std::string>();
        // The last colon splits the string, so object names may contain colons themselves:
        // "Canvas/A:B:Shop.Buy" gives the path "Canvas/A:B" and the call "Shop.Buy". Without a
        // colon the target path stays empty.
        const auto colon = call.rfind(':');
        if (colon != std::string::npos) {
          binding.targetPath = call.substr(0, colon);
          call = call.substr(colon + 1);
        }
      } else if (b.is_object() && b.contains("call") && b["call"].is_string()) {
        call = b["call"].get<std::string>();
        if (b.contains("target")) {
          if (!b["target"].is_string()) return Fail(entry, "binding 'target' must be an object path");
          binding.targetPath = b["target"].get<std::string>();
        }
        if (b.contains("arg")) {
          const json& a = b["arg"];
          // Integers are tested first because is_number is true for them too. 3 becomes an int and
          // 3.5 a float; 3000000000 does not fit 32 bits and so becomes a float.
          if (IsInt32(a))
            binding.argument = Value{a.get<std::int32_t>()};
          else if (a.is_number())
            binding.argument = Value{a.get<float>()};
          else if (a.is_string())
            binding.argument = Value{a.get<std::string>()};
          else if (a.is_boolean())
            binding.argument = Value{a.get<bool>()};
          else
            return Fail(entry, "binding 'arg' must be a number, string or bool");
        }
      } else {
        return Fail(entry, "a binding is \"Class.operation\", \"path:Class.operation\" or {\"call\": ...}");
      }
      // The first dot splits, so everything after it belongs to the operation name.
      const auto dot = call.find('.');
      if (dot == std::string::npos) return Fail(entry, "binding '" + call + "' is not Class.operation");
      binding.className = call.substr(0, dot);
      binding.operation = call.substr(dot + 1);
      const ClassInfo* cls = registry_.Find(binding.className);
      if (!cls) return Fail(entry, "unknown class '" + binding.className + "'");
      if (!cls->HasOperation(binding.operation))
        return Fail(entry, "class '" + binding.className + "' has no operation '" + binding.operation + "'");
      // A fixed argument needs the form of the operation that takes one; the scene builder relies
      // on this when it picks the form to call.
      if (binding.argument && !cls->FindOperation(binding.operation, true))
        return Fail(entry, "operation '" + call + "' takes no argument");
      // Looks for the plain form first and then the one with an argument, the same order the scene
      // builder uses to find a binding's target. One of them exists after the HasOperation check
      // above.
      const bool isStatic = [&] {
        const OperationInfo* op = cls->FindOperation(binding.operation, false);
        if (!op) op = cls->FindOperation(binding.operation, true);
        return op->isStatic;
      }();
      if (!isStatic) {
        // Only queued here, because the target may stand later in the file. A static operation
        // needs no target and queues nothing.
        references_.push_back(
            {entry + " -> " + call, binding.targetPath, FieldType::Component, binding.className});
      }
      out.push_back(std::move(binding));
    }
    return true;
  }

  // Checks every reference against the finished tree.
  bool CheckReferences(const std::vector<ObjectData>& roots) {
    // References are handled in three groups: a binding without a path is matched by class over
    // the whole tree, a binding with a path needs that class on the object found, and a field
    // reference needs the right widget there.
    for (const PendingReference& ref : references_) {
      if (!ref.componentClass.empty() && ref.path.empty()) {
        int count = 0;
        CountClass(roots, ref.componentClass, count);
        if (isTemplate_ && count == 0) continue;  // may be found in the scene it is created in
        // Exactly one carrier is required, because the scene builder takes the first instance it
        // finds and two would make the choice depend on order. In a template none is accepted, but
        // two are still an error.
        if (count != 1)
          return Fail(ref.entry, count == 0 ? "no object carries class '" + ref.componentClass + "'"
                                            : "several objects carry class '" + ref.componentClass +
                                                  "'; name the target");
        continue;
      }
      std::string path = ref.path;
      if (!path.empty() && path[0] == '/') {
        if (isTemplate_) continue;  // resolved in the scene the template is created in
        // In a scene "/Canvas/Buy" and "Canvas/Buy" mean the same object. The copy is trimmed and
        // ref.path left alone, so a message shows the path as written.
        path.erase(0, 1);
      }
      const ObjectData* target = Resolve(roots, path);
      if (!target) return Fail(ref.entry, "no object at path '" + ref.path + "'");
      if (!ref.componentClass.empty()) {
        bool found = false;
        for (const ComponentData& c : target->components) found = found || c.cls->name == ref.componentClass;
        if (!found) return Fail(ref.entry, "object '" + ref.path + "' has no " + ref.componentClass);
        continue;
      }
      const bool has = [&] {
        switch (ref.needs) {
          case FieldType::Label:
            return target->label.has_value();
          case FieldType::Image:
            return target->image.has_value();
          case FieldType::Button:
            return target->button.has_value();
          case FieldType::Slider:
            return target->slider.has_value();
          case FieldType::Toggle:
            return target->toggle.has_value();
          case FieldType::Dropdown:
            return target->dropdown.has_value();
          case FieldType::Audio:
            return !target->audio.empty();
          // A plain object reference is satisfied by the object's existence alone.
          default:
            return true;
        }
      }();
      if (!has) return Fail(ref.entry, "object '" + ref.path + "' has no " + FieldTypeName(ref.needs));
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // Follows a path through the parsed data by the same rules the scene builder applies to live
  // objects; the two must agree, or a path that passes here could fail when the scene is built.
  const ObjectData* Resolve(const std::vector<ObjectData>& roots, const std::string& path) const {
    const std::vector<ObjectData>* level = &roots;
    const ObjectData* found = nullptr;
    std::size_t start = 0;
    if (isTemplate_) {
      // Relative to the template's single root object.
      if (roots.empty()) return nullptr;
      found = &roots.front();
      level = &found->children;
      // An empty path means the template's root. In a scene it finds nothing, since no object has
      // an empty name.
      if (path.empty()) return found;
    }
    // "Canvas/Shop" takes "Canvas" up to the slash at 6, moves to its children with start 7, then
    // takes "Shop" and stops. The comparison is <= so that a trailing slash, as in "Canvas/",
    // still gets a round with an empty name and fails.
    while (start <= path.size()) {
      const auto slash = path.find('/', start);
      const std::string head =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      found = nullptr;
      for (const ObjectData& o : *level)
        if (o.name == head) found = &o;
      if (!found) return nullptr;
      if (slash == std::string::npos) break;
      level = &found->children;
      start = slash + 1;
    }
    return found;
  }

  static void CountClass(const std::vector<ObjectData>& objects, const std::string& cls, int& count) {
    for (const ObjectData& o : objects) {
      // The comparison adds 1 or 0. Components are counted, not objects, so two of the class on
      // one object make two and count as ambiguous.
      for (const ComponentData& c : o.components) count += c.cls->name == cls;
      CountClass(o.children, cls, count);
    }
  }

  // A path (or null) for a reference; checked against the tree once it is complete.
  bool Reference(const json& v, const std::string& entry, FieldType needs, FieldData& out) {
    if (v.is_null()) {
      // Null is recorded as an empty entry and not left out, which keeps later paths in a list at
      // their index. It queues no check.
      out.paths.emplace_back(std::nullopt);
      return true;
    }
    if (!v.is_string()) return Fail(entry, "must be an object path or null");
    out.paths.emplace_back(v.get<std::string>());
    references_.push_back({entry, v.get<std::string>(), needs, {}});
    return true;
  }

  // Reads the colour and alpha that labels and images share. Keys in extra are let through without
  // a look at their values, so the caller must check those.
  bool ParseGraphic(const json& v, const std::string& path, const char* what, Color& color, float& alpha,
                    std::set<std::string> extra) {
    if (!v.is_object()) return Fail(path, std::string("'") + what + "' must be a JSON object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& k = it.key();
      if (k == "color") {
        if (!ReadFloats(*it, 4)) return Fail(path, std::string(what) + " 'color' must be [r, g, b, a]");
        color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
      } else if (k == "alpha") {
        if (!it->is_number()) return Fail(path, std::string(what) + " 'alpha' must be a number");
        alpha = it->get<float>();
      } else if (!extra.count(k) && (k.empty() || k[0] != '_')) {
        return Fail(path, std::string("unknown ") + what + " key '" + k + "'");
      }
    }
    return true;
  }

  // Checks the key names and reads "interactable", which all four widget kinds have. The caller
  // lists every key it allows, "interactable" included, and checks the values of the others
  // itself.
  bool ParseWidget(const json& v, const std::string& path, const char* what, std::set<std::string> keys,
                   bool& interactable) {
    if (!v.is_object()) return Fail(path, std::string("'") + what + "' must be a JSON object");
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!keys.count(it.key()) && (it.key().empty() || it.key()[0] != '_'))
        return Fail(path, std::string("unknown ") + what + " key '" + it.key() + "'");
    if (v.contains("interactable")) {
      if (!v["interactable"].is_boolean())
        return Fail(path, std::string(what) + " 'interactable' must be true or false");
      interactable = v["interactable"].get<bool>();
    }
    return true;
  }

  // An absent key succeeds and leaves out unchanged, so false means just one thing: the key is
  // there but is not a number.
  static bool ReadOptionalFloat(const json& v, const char* key, float& out) {
    if (!v.contains(key)) return true;
    if (!v[key].is_number()) return false;
    out = v[key].get<float>();
    return true;
  }
  // Only checks that v is a list of exactly n numbers; the caller converts them.
  static bool ReadFloats(const json& v, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const json& x : v)
      if (!x.is_number()) return false;
    return true;
  }
  static bool IsInt32(const json& v) {
    // Unsigned values come first because is_number_integer is true for them as well, and a huge
    // one read as int64 would wrap: 18446744073709551615 would turn into -1 and pass.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (v.is_number_integer()) {
      const auto i = v.get<std::int64_t>();
      return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
  }
  // Roots get no leading slash, so paths in messages read "Canvas/Shop".
  static std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }
  // Names and keys in the message come from the file, so it is kept to one line.
  bool Fail(const std::string& entry, const std::string& problem) {
    // The first problem is kept. The constant false lets callers write "return Fail(...)".
    if (error_.empty()) error_ = OneLine(file_ + ": " + entry + ": " + problem);
    return false;
  }

  static constexpr int kMaxDepth = 64;
  int depth_ = 0;
  // Held by reference, so the registry must outlive the parser.
  const Registry& registry_;
  std::string file_;
  bool isTemplate_;
  std::string error_;
  std::vector<PendingReference> references_;
};

}  // namespace

std::shared_ptr<const SceneData> ParseScene(const json& document, const Registry& registry,
                                            const std::string& file, std::string* error) {
  try {
    Parser parser(registry, file, false);
    auto scene = std::make_shared<SceneData>();
    scene->file = file;
    // Tested before the loop and the lookup below, which need an object that has this key.
    bool ok = document.is_object() && document.contains("objects");
    if (!ok) {
      ReportError(error, file + ": scene: a scene file is a JSON object with an 'objects' list");
      return nullptr;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
      if (it.key() != "objects" && (it.key().empty() || it.key()[0] != '_')) {
        ReportError(error, OneLine(file + ": scene: unknown key '" + it.key() + "'"));
        return nullptr;
      }
    }
    // References are checked only after the whole tree has parsed, since a partial tree would
    // report targets that simply had not been read yet.
    ok = parser.ParseObjects(document["objects"], "", scene->roots) && parser.CheckReferences(scene->roots);
    if (!ok) {
      ReportError(error, parser.error());
      return nullptr;
    }
    return scene;
  } catch (const std::exception& e) {
    // Catches what the JSON library or an allocation may throw, so the caller sees a null result
    // with a message and not an exception.
    ReportError(error, file + ": scene: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<const SceneData> ParseTemplate(const json& object, const Registry& registry,
                                               const std::string& file, std::string* error) {
  try {
    Parser parser(registry, file, true);
    auto scene = std::make_shared<SceneData>();
    scene->file = file;
    ObjectData root;
    // The root goes through ParseObject directly, so it is not counted in the depth limit.
    // Messages show its name, though paths inside the template are relative to it and leave that
    // name out.
    if (!parser.ParseObject(object, "", root)) {
      ReportError(error, parser.error());
      return nullptr;
    }
    // The root moves into the scene before the check, because references are resolved against the
    // list of roots.
    scene->roots.push_back(std::move(root));
    if (!parser.CheckReferences(scene->roots)) {
      ReportError(error, parser.error());
      return nullptr;
    }
    return scene;
  } catch (const std::exception& e) {
    ReportError(error, file + ": template: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<const SceneData> LoadSceneFile(const std::string& path, const Registry& registry,
                                               std::string* error) {
  const auto text = ReadDataFile(path, error);
  if (!text) return nullptr;
  // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
  // before use.
  json document = json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    ReportError(error, path + ": not valid JSON");
    return nullptr;
  }
  // The path also serves as the file name at the start of each error message.
  return ParseScene(document, registry, path, error);
}

}  // namespace centurion::rt
