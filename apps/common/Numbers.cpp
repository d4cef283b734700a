/*
 * Reads numbers and flags from whole words, giving nullopt for anything that does not match to its
 * last character, and prints floats as text. The narrower readers build on the wider ones:
 * ParseInt32 range-checks the result of ParseWhole, and the float readers start from ParseDouble
 * and round or refuse afterwards. Signs are handled here, before the digit readers run, because
 * those do not take a leading plus.
 */
#include "apps/common/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "apps/common/FloatChars.h"

namespace centurion {
namespace {

// Folds ASCII letters by hand, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> ParseWhole(std::string_view word) {
  // std::from_chars takes a minus but no plus, so the plus is dropped here; the second check keeps
  // "+-5" from passing as -5.
  if (!word.empty() && word[0] == '+') {
    word.remove_prefix(1);
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) return std::nullopt;
  }
  if (word.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Overflow sets ec, while trailing text as in "12x" leaves end short of the word.
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseInt32(std::string_view word) {
  const auto value = ParseWhole(word);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<double> ParseDouble(std::string_view word) {
  bool negative = false;
  std::string_view body = word;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return std::nullopt;
  const double inf = std::numeric_limits<double>::infinity();
  if (EqualsIgnoringCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  if (EqualsIgnoringCase(body, "inf") || EqualsIgnoringCase(body, "infinity")) return negative ? -inf : inf;
  const char first = body[0];
  // Stops a second sign: in "--5" the body is "-5", which std::from_chars would accept.
  if (!((first >= '0' && first <= '9') || first == '.')) return std::nullopt;
  const DecimalRead read = FromChars(body);
  if (read.used != body.size()) return std::nullopt;
  double value = read.value;
  if (read.error == std::errc::result_out_of_range) {
    // Too large is infinite; too small is zero (from_chars leaves value untouched).
    const auto e = body.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
    value = tiny ? 0.0 : inf;
  } else if (read.error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<float> ParseFloat32(std::string_view word) {
  const auto value = ParseDouble(word);
  if (!value) return std::nullopt;
  // Rounded as IEEE does, without the cast of an out-of-range value (undefined in C++):
  // up to half a unit above the largest float rounds down to it, beyond is infinite.
  const double largest = static_cast<double>(std::numeric_limits<float>::max());
  const double magnitude = std::fabs(*value);
  if (std::isfinite(*value) && magnitude > largest) {
    const float sign = *value > 0 ? 1.f : -1.f;
    // Floats just below 2^128 are 2^104 apart, so half a unit is 2^103. A value exactly on that
    // midpoint goes to infinity, as round-half-to-even does.
    if (magnitude >= largest + std::ldexp(1.0, 103)) return sign * std::numeric_limits<float>::infinity();
    return sign * std::numeric_limits<float>::max();
  }
  return static_cast<float>(*value);
}

std::optional<float> ParseFloat32InRange(std::string_view word) {
  const auto value = ParseFloat32(word);
  if (!value) return value;
  if (*value == 0.f) {
    // Digits that are not all zero, yet too small for any float: they would be kept as 0.
    const std::string_view digits = word.substr(0, word.find_first_of("eE"));
    // Only digits before the exponent count: "1e-50" became 0 but holds a 1, so it is refused,
    // while "0e5" is a true zero and passes.
    if (digits.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
    return value;
  }
  if (!std::isinf(*value)) return value;
  // An infinite result is either the spelled word or an overflow such as "1e39"; comparing the
  // text tells them apart.
  const std::string_view body = !word.empty() && (word[0] == '+' || word[0] == '-') ? word.substr(1) : word;
  if (EqualsIgnoringCase(body, "inf") || EqualsIgnoringCase(body, "infinity")) return value;
  return std::nullopt;
}

std::string FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = ToChars(value);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::optional<bool> ParseBool(std::string_view word) {
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

}  // namespace centurion
