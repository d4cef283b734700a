#pragma once
// Saturating arithmetic for money, counts and experience: every such value is a
// 32-bit signed integer that stops at the type's limits instead of overflowing
// (a wrapped balance would turn a rich player poor, and signed overflow is
// undefined behaviour). Header-only; use it wherever money or a count changes.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace centurion {

inline constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The nearest 32-bit value to v.
constexpr std::int32_t SaturateToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp(v, kInt32Min, kInt32Max));
}

// a + b, held at the int32 limits. Any int64 amount is accepted: it is first
// narrowed to a range where the 64-bit sum cannot overflow either.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t kSpan = std::int64_t{1} << 33;
  return SaturateToInt32(std::int64_t{a} + std::clamp(b, -kSpan, kSpan));
}

// a - b, held at the int32 limits.
constexpr std::int32_t SaturatingSub(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t kSpan = std::int64_t{1} << 33;
  return SaturateToInt32(std::int64_t{a} - std::clamp(b, -kSpan, kSpan));
}

// a * b, held at the int32 limits (doubling a reward, for one).
constexpr std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) {
  return SaturateToInt32(std::int64_t{a} * std::int64_t{b});
}

}  // namespace centurion
