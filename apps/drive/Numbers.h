#pragma once
// Numbers and flags as driver words spell them. Whole numbers are an optional sign and
// decimal digits; floats are decimal or exponent notation, or NaN / Infinity / -Infinity
// (any case, "inf" too). Nothing else is accepted: no blanks, no trailing text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace centurion::drive {

std::optional<std::int64_t> ParseWhole(std::string_view word);
std::optional<std::int32_t> ParseInt32(std::string_view word);
std::optional<float> ParseFloat32(std::string_view word);
std::optional<double> ParseDouble(std::string_view word);
// "true" or "false".
std::optional<bool> ParseBool(std::string_view word);

}  // namespace centurion::drive
