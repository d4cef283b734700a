#pragma once
// Put before every file of the web build (web/cmake/WebLibraries.cmake): what the C++20
// standard library has and Emscripten's older libc++ lacks, so that code written for
// Debian's libstdc++ builds for the browser unchanged. Each piece stands aside where
// the library has it.

#if defined(__cplusplus)
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
// The compiler's own bit cast, which std::bit_cast is in every library that has it.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#endif
