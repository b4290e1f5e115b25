/*
 * Evaluates a closed curve through a ring of control points: the whole part of the parameter picks
 * the span, the fraction the place within it. The tangent is the derivative of the position's
 * cubic over the same four points, and the distance query walks sampled positions as straight
 * pieces.
 */
#include "platform/render/ClosedSpline.h"

#include <cmath>
#include <limits>

namespace g51 {

ClosedSpline::ClosedSpline(std::vector<Vec3> points) : points_(std::move(points)) {}

const Vec3& ClosedSpline::point(long i) const {
  long n = static_cast<long>(points_.size());
  // The remainder keeps the dividend's sign, so n is added before the second one: with five
  // points, -1 gives 4. An empty list would divide by zero, so callers check first.
  long k = ((i % n) + n) % n;
  return points_[static_cast<size_t>(k)];
}

Vec3 ClosedSpline::at(float t) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_.front();
  float fl = std::floor(t);
  long i = static_cast<long>(fl);
  float u = t - fl;
  const Vec3 &p0 = point(i - 1), &p1 = point(i), &p2 = point(i + 1), &p3 = point(i + 2);
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vec3 ClosedSpline::tangent(float t) const {
  if (points_.size() < 2) return Vec3::forward();
  float fl = std::floor(t);
  long i = static_cast<long>(fl);
  float u = t - fl;
  const Vec3 &p0 = point(i - 1), &p1 = point(i), &p2 = point(i + 1), &p3 = point(i + 2);
  Vec3 d = ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
           0.5f;
  Vec3 n = d.normalized();
  return n.lengthSquared() > 0 ? n : (p2 - p1).normalized();
}

float ClosedSpline::distanceXZ(const Vec3& p, int samples) const {
  if (points_.empty()) return std::numeric_limits<float>::infinity();
  if (samples < 1) samples = 1;
  const int total = static_cast<int>(points_.size()) * samples;
  float best = std::numeric_limits<float>::infinity();
  Vec2 q{p.x, p.z};
  Vec3 prev = at(0);
  // The last step evaluates t = pointCount, which wraps to the first point and closes the loop.
  for (int k = 1; k <= total; ++k) {
    Vec3 cur = at(static_cast<float>(k) / static_cast<float>(samples));
    Vec2 a{prev.x, prev.z}, b{cur.x, cur.z};
    Vec2 ab = b - a;
    float len2 = ab.dot(ab);
    float s = len2 > 1e-12f ? clamp01((q - a).dot(ab) / len2) : 0.0f;
    float d = (a + ab * s - q).length();
    if (d < best) best = d;
    prev = cur;
  }
  return best;
}

}  // namespace g51
