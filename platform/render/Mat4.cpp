/*
 * Builds column-major transforms and applies them to points and directions. The basic builders
 * start from the identity a default Mat4 holds and overwrite just the entries they need, so the
 * bottom row stays 0 0 0 1 except in a projection. Products act right to left: in a * b, b reaches
 * the point first.
 */
#include "platform/render/Mat4.h"

#include <cmath>

namespace g51 {

Mat4 Mat4::translation(const Vec3& t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::scale(const Vec3& s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Mat4 Mat4::rotation(const Quat& qIn) {
  Quat q = qIn.normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0] = 1 - 2 * (yy + zz);
  r.m[1] = 2 * (xy + wz);
  r.m[2] = 2 * (xz - wy);
  r.m[4] = 2 * (xy - wz);
  r.m[5] = 1 - 2 * (xx + zz);
  r.m[6] = 2 * (yz + wx);
  r.m[8] = 2 * (xz + wy);
  r.m[9] = 2 * (yz - wx);
  r.m[10] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::trs(const Vec3& position, const Quat& rot, const Vec3& s) {
  Mat4 r = rotation(rot);
  // Scaling whole columns equals multiplying by a scale on the right, so it acts along the
  // object's own axes, before the rotation.
  for (int i = 0; i < 3; ++i) {
    r.m[i] *= s.x;
    r.m[4 + i] *= s.y;
    r.m[8 + i] *= s.z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0] = t / (aspect > 1e-6f ? aspect : 1e-6f);
  r.m[5] = t;
  // Depth runs from -1 at the near plane to +1 at the far one after dividing by w = -z. With n = 1
  // and f = 3 the entries are -2 and -3: z = -3 gives (6 - 3) / 3 = 1. The planes must differ.
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  r.m[15] = 0;
  return r;
}

Mat4 Mat4::view(const Vec3& position, const Quat& rot) {
  // Inverse of the camera's rigid placement, then flip z.
  Mat4 r = rotation(rot.inverse());
  Mat4 flip = scale({1, 1, -1});
  return flip * r * translation(-position);
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  }
  return r;
}

// Leaves out the bottom row and the divide by w, so it suits affine matrices, not a projection.
Vec3 Mat4::transformPoint(const Vec3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformDirection(const Vec3& d) const {
  return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
          m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

}  // namespace g51
