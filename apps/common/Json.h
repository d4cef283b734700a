#pragma once
// The JSON the driver writes: nlohmann's JSON with the members in the order they were
// added and 64-bit integers.
//
// A float is written as its shortest decimal that reads back as the same float, with
// ".0" where it would look like a whole number (165.0, 0.016666668, 1e+20): the text
// FormatFloat gives, held as the double nearest to it, as `prefs export` writes floats
// too (for a rare float nlohmann prints that double with a few more digits, which
// still read back as the same float). A double put in is written as the float it
// rounds to: the game's numbers are 32-bit. A float that is not finite becomes the
// string "NaN", "Infinity" or "-Infinity" as it is put in, since JSON has no such
// numbers. JsonText writes one line, with bytes that are not UTF-8 replaced by U+FFFD,
// so the text is always a valid document.

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/common/Numbers.h"

namespace centurion {

// Converts values as nlohmann's own does, but for floats (see above).
template <typename T, typename = void>
struct JsonValue : nlohmann::adl_serializer<T> {};

template <typename Float>
struct FloatJsonValue {
  template <typename BasicJson>
  static void to_json(BasicJson& json, Float value) {
    const auto single = static_cast<float>(value);
    if (!std::isfinite(single)) {
      json = FormatFloat(single);
      return;
    }
    json = BasicJson(BasicJson::value_t::number_float);
    *json.template get_ptr<typename BasicJson::number_float_t*>() =
        ParseDouble(FormatFloat(single)).value_or(0.0);
  }
  template <typename BasicJson>
  static void from_json(const BasicJson& json, Float& value) {
    nlohmann::adl_serializer<Float>::from_json(json, value);
  }
};

template <>
struct JsonValue<float> : FloatJsonValue<float> {};
template <>
struct JsonValue<double> : FloatJsonValue<double> {};

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, std::allocator, JsonValue>;

// The document as one line of text.
std::string JsonText(const Json& json);

}  // namespace centurion
