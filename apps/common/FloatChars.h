#pragma once
// Floats to and from decimal text, exactly as std::to_chars and std::from_chars give
// them, on every standard library: Emscripten's libc++ has only the integer forms, so
// there the portable forms below stand in. Callers use ToChars and FromChars.

#include <string>
#include <string_view>
#include <system_error>

namespace centurion {

// The shortest text that reads back as the same float, in fixed or exponent notation,
// whichever is shorter (fixed on a tie), as std::to_chars(first, last, value) writes it.
// Finite values only.
std::string ToChars(float value);

// A decimal number without sign ("12", "1.5", ".5e-3"): its value and whether it was
// out of range, with std::from_chars's general format; `used` is how many characters
// belong to the number (0: none).
struct DecimalRead {
  double value = 0.0;
  std::size_t used = 0;
  std::errc error = std::errc::invalid_argument;
};
DecimalRead FromChars(std::string_view text);

// The portable forms, built everywhere (the tests hold them to the standard ones).
std::string PortableToChars(float value);
DecimalRead PortableFromChars(std::string_view text);

}  // namespace centurion
