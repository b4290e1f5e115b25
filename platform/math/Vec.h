/*
 * Small float vectors passed and returned by value, with scalar helpers and angle factors that the
 * rotation and collider code builds on. Operators work per component and check nothing, so a
 * caller of the division must rule out zero itself. Only normalizing and stepping toward a target
 * guard against a vanishing length.
 */
#pragma once
// Plain value vectors. Units are the caller's (metres in the world, canvas units in the UI).
#include <cmath>

namespace g51 {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  float length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  // Exact comparison without tolerance: 0 equals -0, and a vector holding NaN differs even from
  // itself.
  constexpr bool operator==(const Vec3&) const = default;
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters, as swapping the operands flips the sign: up() x forward() gives (1, 0, 0),
  // which is right(). Quat::lookRotation relies on this to build its axes.
  constexpr Vec3 cross(const Vec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float length() const { return std::sqrt(dot(*this)); }
  constexpr float lengthSquared() const { return dot(*this); }
  Vec3 normalized() const {
    float l = length();
    // A vector too short to have a direction gives zero instead of dividing, and so does a NaN
    // length, since the comparison then fails. Quat::lookRotation recognises a missing forward by
    // that zero.
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr Vec3 mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }

  static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
  // `t` is not clamped, so values outside 0..1 extrapolate: from 0 to 10, 1.5 gives 15.
  static constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  /// Moves from `current` toward `target` by at most `maxDelta`, never overshooting.
  static Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.length();
    // Returning the target itself makes arrival exact, free of rounding. The second test keeps the
    // division below from a near-zero distance when `maxDelta` is negative.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
  }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and passes through unchanged.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

}  // namespace g51
