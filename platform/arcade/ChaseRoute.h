#pragma once
// The road a chase car keeps to while its target is far ahead: a closed loop of points in
// driving order, shared by all the chasers of a scene. On the road a chaser meets no tree or
// rock and can take the bends at speed; across country it would plough into them. The route
// knows how long the loop is between two points and how tight it bends at each, so a driver
// can pick the shorter way round and brake in time for a bend.
#include <cstddef>
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

class ChaseRoute {
 public:
  static constexpr size_t kSearchWindow = 4;  ///< points either side of the last known one looked at each step

  ChaseRoute() = default;
  /// `points`: the loop's centre line in driving order (the last joins the first).
  explicit ChaseRoute(std::vector<Vec3> points);

  bool empty() const { return points_.size() < 3; }
  size_t size() const { return points_.size(); }
  const Vec3& point(size_t i) const { return points_[i % points_.size()]; }
  /// m round the whole loop.
  float length() const { return length_; }
  /// m of road driving forward from point `from` to point `to`.
  float forwardLength(size_t from, size_t to) const;
  /// The point `n` points on from `i`, forward (`dir` > 0) or backward.
  size_t step(size_t i, int dir, size_t n = 1) const;
  /// m, the radius the road bends with at point `i` (level; very large on a straight).
  float bendRadius(size_t i) const { return radius_[i % radius_.size()]; }
  /// m, the radius of the crest the road goes over at point `i` (very large where it does not).
  float crestRadius(size_t i) const { return crest_[i % crest_.size()]; }
  /// m/s at most at point `i` whatever the bends allow (a ramp's), infinite by default.
  float speedCap(size_t i) const { return cap_[i % cap_.size()]; }
  /// Caps the speed at the point nearest to `spot`, e.g. where a ramp stands on the road.
  void slowAt(const Vec3& spot, float speed);
  /// The point nearest to `p` on the level near `hint` (where it was last): from there along
  /// the road as long as the points come nearer. Cheap enough for every car every step; a
  /// car may lock onto a stretch that only nearly passes by, so callers look over the whole
  /// loop (nearestOverall) now and then.
  size_t nearest(const Vec3& p, size_t hint) const;
  /// The point nearest to `p` on the level, over the whole loop.
  size_t nearestOverall(const Vec3& p) const;

 private:
  std::vector<Vec3> points_;
  std::vector<float> start_;   ///< m of road from point 0 to each point
  std::vector<float> radius_;  ///< m
  std::vector<float> crest_;   ///< m
  std::vector<float> cap_;     ///< m/s
  float length_ = 0;
};

}  // namespace g51
