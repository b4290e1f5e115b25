#include "platform/render/RoadMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"

namespace g51 {

using namespace palette;

namespace {

struct Sample {
  Vec3 centre, right;
};

// Which pieces (sample k to k + 1) lie in a bend: the heading turns by more than
// `minCurvature` rad per metre, measured over a few pieces either side so a single wobble
// does not count, and the marking spread a few pieces further so a kerb begins before the
// turn-in and ends after the exit.
std::vector<bool> bends(const std::vector<Sample>& samples, float minCurvature) {
  const int n = static_cast<int>(samples.size()) - 1;
  std::vector<bool> out(static_cast<size_t>(n), minCurvature <= 0);
  if (minCurvature <= 0 || n < 8) return out;
  auto at = [&](int k) -> const Sample& { return samples[static_cast<size_t>(((k % n) + n) % n)]; };
  constexpr int kReach = 2, kSpread = 3;
  std::vector<bool> tight(static_cast<size_t>(n), false);
  for (int k = 0; k < n; ++k) {
    const Vec3 a = at(k - kReach).right, c = at(k + kReach).right;
    const float turn = std::acos(std::clamp(a.dot(c), -1.0f, 1.0f));
    float length = 0;
    for (int j = k - kReach; j < k + kReach; ++j) length += Vec3::distance(at(j).centre, at(j + 1).centre);
    tight[static_cast<size_t>(k)] = length > 1e-3f && turn / length > minCurvature;
  }
  for (int k = 0; k < n; ++k)
    if (tight[static_cast<size_t>(k)])
      for (int j = k - kSpread; j <= k + kSpread; ++j) out[static_cast<size_t>(((j % n) + n) % n)] = true;
  return out;
}

}  // namespace

Mesh RoadMesh::build(const ClosedSpline& path, const RoadSettings& s) {
  MeshBuilder b;
  if (path.pointCount() < 3) return b.take();
  const int per = std::clamp(s.samplesPerSegment, 1, 256);
  const int n = static_cast<int>(path.pointCount()) * per;
  std::vector<Sample> samples;
  samples.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    float t = static_cast<float>(k % n) / static_cast<float>(per);
    Vec3 tan = path.tangent(t);
    Vec3 right = Vec3::up().cross(Vec3{tan.x, 0, tan.z}).normalized();
    samples.push_back({path.at(t) + Vec3{0, s.lift, 0}, right});
  }
  const float half = s.width * 0.5f;
  const std::vector<bool> kerbed = bends(samples, s.kerbMinCurvature);
  float travelled = 0;
  for (int k = 0; k < n; ++k) {
    const Sample &p = samples[static_cast<size_t>(k)], &q = samples[static_cast<size_t>(k) + 1];
    // Quad corners ordered left-back, left-front, right-front, right-back face up.
    auto corner = [&](const Sample& sm, float across, float lift) {
      Vec3 c = sm.centre + sm.right * across;
      if (s.groundHeight) c.y = s.groundHeight(c.x, c.z) + s.lift;
      return c + Vec3{0, lift, 0};
    };
    auto strip = [&](float from, float to, float lift, const Paint& paint) {
      b.quad(corner(p, from, lift), corner(q, from, lift), corner(q, to, lift), corner(p, to, lift), paint);
    };
    strip(-half, half, 0, {kAsphalt});
    if (kerbed[static_cast<size_t>(k)]) {
      Paint kerb{(k % 2 == 0) ? kKerbRed : kKerbWhite};
      strip(-half - s.kerbWidth, -half, 0.04f, kerb);
      strip(half, half + s.kerbWidth, 0.04f, kerb);
    }
    if (s.edgeLineWidth > 0) {
      const float out = half - s.edgeLineInset, in = out - s.edgeLineWidth;
      strip(-out, -in, 0.02f, {kLineWhite});
      strip(in, out, 0.02f, {kLineWhite});
    }
    float len = Vec3::distance(p.centre, q.centre);
    if (s.dashLength > 0 && static_cast<int>(travelled / s.dashLength) % 2 == 0)
      strip(-0.12f, 0.12f, 0.02f, {kLineWhite});
    travelled += len;
  }
  return b.take();
}

}  // namespace g51
