#pragma once
// Closed uniform Catmull-Rom curve through control points, for the road loop.
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

class ClosedSpline {
 public:
  explicit ClosedSpline(std::vector<Vec3> points);

  /// Point at parameter `t`; t in [0, pointCount) passes control point i at t = i and wraps.
  Vec3 at(float t) const;
  /// Unit tangent at `t` (direction of travel).
  Vec3 tangent(float t) const;
  size_t pointCount() const { return points_.size(); }
  /// Horizontal (x-z) distance from `p` to the curve, metres, measured on
  /// `samplesPerSegment` straight pieces per span.
  float distanceXZ(const Vec3& p, int samplesPerSegment = 16) const;

 private:
  const Vec3& point(long i) const;
  std::vector<Vec3> points_;
};

}  // namespace g51
