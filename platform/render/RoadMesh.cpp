#include "platform/render/RoadMesh.h"

#include <algorithm>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"

namespace g51 {

using namespace palette;

Mesh RoadMesh::build(const ClosedSpline& path, const RoadSettings& s) {
  MeshBuilder b;
  if (path.pointCount() < 3) return b.take();
  const int per = std::clamp(s.samplesPerSegment, 1, 256);
  const int n = static_cast<int>(path.pointCount()) * per;
  struct Sample {
    Vec3 centre, right;
  };
  std::vector<Sample> samples;
  samples.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    float t = static_cast<float>(k % n) / static_cast<float>(per);
    Vec3 tan = path.tangent(t);
    Vec3 right = Vec3::up().cross(Vec3{tan.x, 0, tan.z}).normalized();
    samples.push_back({path.at(t) + Vec3{0, s.lift, 0}, right});
  }
  const float half = s.width * 0.5f;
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
    strip(-half, half, 0, {(k % 2 == 0) ? kAsphalt : kAsphaltEdge});
    Paint kerb{(k % 2 == 0) ? kKerbRed : kKerbWhite};
    strip(-half - s.kerbWidth, -half, 0.04f, kerb);
    strip(half, half + s.kerbWidth, 0.04f, kerb);
    float len = Vec3::distance(p.centre, q.centre);
    if (s.dashLength > 0 && static_cast<int>(travelled / s.dashLength) % 2 == 0)
      strip(-0.12f, 0.12f, 0.02f, {kLineWhite});
    travelled += len;
  }
  return b.take();
}

}  // namespace g51
