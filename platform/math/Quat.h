#pragma once
// Unit quaternion rotations. Euler angles are in degrees and applied in the order
// z, then x, then y (roll, pitch, yaw), the usual convention for a y-up, left-handed-free
// game world: yaw about +y, pitch about +x, roll about +z.
#include "platform/math/Vec.h"

namespace g51 {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {}; }
  static Quat angleAxis(float degrees, const Vec3& axis);
  /// Rotation from Euler angles in degrees (see the header comment for the order).
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
  /// Rotation whose forward (+z) points along `forward` and whose up is as close to `up`
  /// as possible. A zero forward gives the identity.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static float angleBetween(const Quat& a, const Quat& b);  ///< degrees, 0..180

  // Inline: the per-frame code of every car and animated object is made of these.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
  }
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
  }
  float dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  /// Euler angles in degrees, each read back in 0..360.
  Vec3 eulerAngles() const;

  Vec3 forward() const { return *this * Vec3::forward(); }
  Vec3 up() const { return *this * Vec3::up(); }
  Vec3 right() const { return *this * Vec3::right(); }
};

}  // namespace g51
