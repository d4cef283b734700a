#pragma once
// The driver's answer values and their one-line JSON text.
//
// Floats are the game's 32-bit floats and print as the shortest decimal that reads
// back as the same float, with ".0" added where that would look like a whole number
// (165.0, 0.016666668); a float that is not finite prints as the string "NaN",
// "Infinity" or "-Infinity". Object members keep the order they were added in.
// Strings are written as valid UTF-8: bytes that are not are replaced by U+FFFD.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace centurion::drive {

class Json {
 public:
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };

  Json() = default;
  static Json Null() { return Json(); }
  static Json Bool(bool value);
  static Json Int(std::int64_t value);
  static Json Float(float value);
  static Json Str(std::string_view value);
  static Json Array();
  static Json Object();

  Kind kind() const { return kind_; }
  // Array: appends. Object: adds a member; keys of one object are distinct by the
  // caller's construction, so no search is made.
  Json& Push(Json value);
  Json& Set(std::string_view key, Json value);

  std::string Dump() const;
  void DumpTo(std::string& out) const;

 private:
  explicit Json(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::int64_t int_ = 0;
  float float_ = 0.f;
  std::string string_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

// Appends text as a JSON string literal.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace centurion::drive
