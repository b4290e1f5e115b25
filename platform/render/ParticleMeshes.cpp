#include "platform/render/ParticleMeshes.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace g51 {

namespace {

constexpr Paint kGlowWhite{Color::white(), Surface::Glow};

// A fan around the origin in the x-y plane, `points` corners at `radiusAt(i)` m, every
// triangle wound to face -z.
void fan(MeshBuilder& b, int points, float (*radiusAt)(int)) {
  for (int i = 0; i < points; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(points);
    const float r0 = radiusAt(i), r1 = radiusAt((i + 1) % points);
    b.triangle({}, {r1 * std::cos(a1), r1 * std::sin(a1), 0}, {r0 * std::cos(a0), r0 * std::sin(a0), 0}, kGlowWhite);
  }
}

}  // namespace

Mesh ParticleMeshes::puff() {
  MeshBuilder b;
  fan(b, 10, [](int) { return 0.5f; });
  fan(b, 8, [](int) { return 0.3f; });
  return b.take();
}

Mesh ParticleMeshes::spark() {
  MeshBuilder b;
  // Tips on the axes, narrow waists between them.
  fan(b, 8, [](int i) { return i % 2 == 0 ? 0.5f : 0.12f; });
  return b.take();
}

}  // namespace g51
