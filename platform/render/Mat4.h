#pragma once
// 4x4 float matrix, column-major as GL expects (m[column * 4 + row]).
// The world is y-up with +z forward and +x right; the camera looks along its own +z.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace g51 {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translation(const Vec3& t);
  static Mat4 scale(const Vec3& s);
  static Mat4 rotation(const Quat& q);
  /// Translation * rotation * scale: the usual placement of an object.
  static Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3::one());
  /// GL clip-space projection. `fovYDeg` is the vertical field of view in degrees,
  /// `aspect` width / height, planes in metres.
  static Mat4 perspective(float fovYDeg, float aspect, float nearM, float farM);
  /// World -> GL eye space for a camera at `position` looking along `rotation`'s +z.
  /// The z flip turns our +z-forward world into GL's -z-forward eye space.
  static Mat4 view(const Vec3& position, const Quat& rotation);

  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const;
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace g51
