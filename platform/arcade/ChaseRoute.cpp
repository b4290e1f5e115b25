#include "platform/arcade/ChaseRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace g51 {

namespace {

float level(const Vec3& d) { return std::hypot(d.x, d.z); }
float levelSquared(const Vec3& d) { return d.x * d.x + d.z * d.z; }

constexpr float kStraight = 1e4f;  // m, the radius of a road that does not bend

// The radius of the circle through three points on the level.
float radiusThrough(const Vec3& a, const Vec3& b, const Vec3& c) {
  const float ab = level(b - a), bc = level(c - b), ca = level(a - c);
  const float cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);  // twice the area
  if (std::fabs(cross) < 1e-4f) return kStraight;
  return std::min(kStraight, ab * bc * ca / (2 * std::fabs(cross)));
}

}  // namespace

ChaseRoute::ChaseRoute(std::vector<Vec3> points) : points_(std::move(points)) {
  const size_t n = points_.size();
  if (n < 3) {
    points_.clear();
    return;
  }
  start_.resize(n);
  radius_.resize(n);
  crest_.assign(n, kStraight);
  cap_.assign(n, std::numeric_limits<float>::infinity());
  for (size_t i = 0; i < n; ++i) {
    start_[i] = length_;
    length_ += level(points_[(i + 1) % n] - points_[i]);
    // Two points either way: a bend's radius, not the jitter of single points.
    radius_[i] = radiusThrough(points_[(i + n - 2) % n], points_[i], points_[(i + 2) % n]);
  }
  // Crests: where the grade falls, a car faster than sqrt(g r) leaves the ground.
  for (size_t i = 0; i < n; ++i) {
    const Vec3 &a = points_[(i + n - 2) % n], &b = points_[i], &c = points_[(i + 2) % n];
    const float in = level(b - a), out = level(c - b);
    if (in < 1e-3f || out < 1e-3f) continue;
    const float fall = (b.y - a.y) / in - (c.y - b.y) / out;  // grade lost over the crest
    if (fall > 1e-4f) crest_[i] = std::min(kStraight, 0.5f * (in + out) / fall);
  }
}

void ChaseRoute::slowAt(const Vec3& spot, float speed) {
  if (empty()) return;
  size_t i = nearestOverall(spot);
  cap_[i] = std::min(cap_[i], speed);
}

float ChaseRoute::forwardLength(size_t from, size_t to) const {
  if (empty()) return 0;
  const float d = start_[to % size()] - start_[from % size()];
  return d >= 0 ? d : d + length_;
}

size_t ChaseRoute::step(size_t i, int dir, size_t n) const {
  if (empty()) return 0;
  n %= size();
  return dir > 0 ? (i + n) % size() : (i + size() - n) % size();
}

size_t ChaseRoute::nearest(const Vec3& p, size_t hint) const {
  if (empty()) return 0;
  size_t best = hint % size();
  float bestD = levelSquared(points_[best] - p);
  // Walk on while a point within the window is nearer: follows a car along the road however
  // far it went since the last look.
  for (size_t moves = 0; moves < size(); ++moves) {
    size_t found = best;
    for (size_t k = 1; k <= kSearchWindow; ++k)
      for (size_t i : {step(best, 1, k), step(best, -1, k)}) {
        const float d = levelSquared(points_[i] - p);
        if (d < bestD) {
          bestD = d;
          found = i;
        }
      }
    if (found == best) break;
    best = found;
  }
  return best;
}

size_t ChaseRoute::nearestOverall(const Vec3& p) const {
  size_t best = 0;
  float bestD = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < size(); ++i) {
    const float d = levelSquared(points_[i] - p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace g51
