#include "apps/common/FloatChars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace centurion {
namespace {

// The digits and decimal exponent of the shortest exponent form that reads back as
// `value` ("1.5e+03": digits "15", exponent 3).
struct Shortest {
  std::string digits;
  int exponent = 0;
};

Shortest ShortestDigits(float value) {
  char buffer[32];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  Shortest s;
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') s.digits += text[i];
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  s.exponent = std::atoi(text.c_str() + e + 1);
  return s;
}

// The fixed form with the fewest fraction digits that reads back: a whole number is
// written with all its digits, exactly (printf's %.0f), not the shortest digits padded.
std::string FixedForm(float value, const Shortest& s) {
  const int count = static_cast<int>(s.digits.size());
  const int point = s.exponent + 1;  // digits before the decimal point
  if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + s.digits;
  if (point >= count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  return s.digits.substr(0, static_cast<std::size_t>(point)) + "." +
         s.digits.substr(static_cast<std::size_t>(point));
}

std::string ExponentForm(const Shortest& s) {
  std::string text = s.digits.substr(0, 1);
  if (s.digits.size() > 1) text += "." + s.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", s.exponent < 0 ? '-' : '+',
                s.exponent < 0 ? -s.exponent : s.exponent);
  return text + exponent;
}

}  // namespace

std::string PortableToChars(float value) {
  if (value == 0.f) return std::signbit(value) ? "-0" : "0";
  const bool negative = value < 0.f;
  const Shortest s = ShortestDigits(negative ? -value : value);
  std::string fixed = FixedForm(negative ? -value : value, s);
  std::string exponent = ExponentForm(s);
  std::string& text = exponent.size() < fixed.size() ? exponent : fixed;
  return negative ? "-" + text : text;
}

DecimalRead PortableFromChars(std::string_view text) {
  // What the general format reads: digits with at most one point, then an exponent
  // only where digits follow its mark (else the number ends before the mark).
  std::size_t i = 0, digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  DecimalRead read;
  if (digits == 0) return read;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t first = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > first) i = j;
  }
  const std::string number(text.substr(0, i));
  errno = 0;
  read.value = std::strtod(number.c_str(), nullptr);
  read.used = i;
  // strtod reports a subnormal result as a range error too; from_chars only a value
  // that is no longer finite or that vanished to zero.
  const bool lost = read.value == 0.0 || std::isinf(read.value);
  read.error = errno == ERANGE && lost ? std::errc::result_out_of_range : std::errc();
  return read;
}

#if defined(__cpp_lib_to_chars)
std::string ToChars(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

DecimalRead FromChars(std::string_view text) {
  DecimalRead read;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read.value);
  read.used = static_cast<std::size_t>(end - text.data());
  read.error = ec;
  return read;
}
#else
std::string ToChars(float value) { return PortableToChars(value); }
DecimalRead FromChars(std::string_view text) { return PortableFromChars(text); }
#endif

}  // namespace centurion
