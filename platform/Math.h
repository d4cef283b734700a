/*
 * Vectors, rotations and colours are plain aggregates passed by value and compared exactly,
 * component by component, with no tolerance. Rotate builds on the vector operators.
 */
#pragma once
// Plain value types shared by the game and the platform.

#include <cmath>

namespace centurion {

struct Vec3 {
  float x = 0.f, y = 0.f, z = 0.f;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
};

inline float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Rotation as a unit quaternion.
struct Quat {
  float x = 0.f, y = 0.f, z = 0.f, w = 1.f;
  static Quat Identity() { return {}; }
  friend bool operator==(Quat, Quat) = default;
};

// Rotates v by q.
inline Vec3 Rotate(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  // Expands q * v * conjugate(q) without a matrix; it holds only for unit q. A quarter turn about
  // y, (0, 0.7071, 0, 0.7071), applied to (1, 0, 0) gives t = (0, 0, -1.4142) and the result (0,
  // 0, -1).
  const Vec3 t = cross(u, v) * 2.f;
  return v + t * q.w + cross(u, t);
}

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  static Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  friend bool operator==(Color, Color) = default;
};

}  // namespace centurion
