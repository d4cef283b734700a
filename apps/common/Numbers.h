#pragma once
// Numbers and flags as the command line and driver words spell them, and floats as every
// tool prints them. Whole numbers are an optional sign and decimal digits; floats are
// decimal or exponent notation, or NaN / Infinity / -Infinity (any case, "inf" too).
// Nothing else is accepted: no blanks, no trailing text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace centurion {

std::optional<std::int64_t> ParseWhole(std::string_view word);
std::optional<std::int32_t> ParseInt32(std::string_view word);
// Digits beyond the float range round to an infinity, as IEEE does.
std::optional<float> ParseFloat32(std::string_view word);
// As ParseFloat32, but digits beyond the float range are refused like an oversized
// whole number, and so are digits too small for any float (1e-50), which would read
// as 0; the words NaN and Infinity stay what they say.
std::optional<float> ParseFloat32InRange(std::string_view word);
std::optional<double> ParseDouble(std::string_view word);
// "true" or "false".
std::optional<bool> ParseBool(std::string_view word);

// The shortest text that reads back as the same 32-bit float, with a fraction mark
// ("165.0", "0.1", "1e+20"); NaN, Infinity and -Infinity by name.
std::string FormatFloat(float value);

}  // namespace centurion
