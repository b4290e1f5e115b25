#include "platform/physics/HeightFieldCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {

// Bullet 3.24's dedicated height-field ray walk answers with heights that disagree with the
// triangles its own collision uses (off by up to metres), so wheel rays sank or floated over
// the terrain. Declared as a plain concave shape, the ray goes through processAllTriangles
// like every contact does, and both meet the same surface.
class ConsistentHeightfieldShape : public btHeightfieldTerrainShape {
 public:
  ConsistentHeightfieldShape(int width, int length, const float* data, float lo, float hi)
      : btHeightfieldTerrainShape(width, length, data, lo, hi, 1, false) {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;  // concave, and special-cased nowhere in Bullet
  }
};

}  // namespace

float HeightFieldCollider::heightAt(float x, float z) const {
  if (samplesX < 2 || samplesZ < 2 || !(cellSize > 0)) return 0;
  if (heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) return 0;
  float fx = x / cellSize, fz = z / cellSize;
  if (!(fx >= 0 && fz >= 0 && fx <= samplesX - 1 && fz <= samplesZ - 1)) return 0;
  int i = std::min(static_cast<int>(fx), samplesX - 2), j = std::min(static_cast<int>(fz), samplesZ - 2);
  float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  auto h = [&](int a, int b) { return heights[static_cast<size_t>(b) * static_cast<size_t>(samplesX) + static_cast<size_t>(a)]; };
  float h00 = h(i, j), h10 = h(i + 1, j), h01 = h(i, j + 1), h11 = h(i + 1, j + 1);
  if ((i + j) % 2 == 0) {  // diagonal (0,0)-(1,1)
    return v >= u ? h00 + (h11 - h01) * u + (h01 - h00) * v : h00 + (h10 - h00) * u + (h11 - h10) * v;
  }
  // diagonal (1,0)-(0,1)
  return u + v <= 1 ? h00 + (h10 - h00) * u + (h01 - h00) * v
                    : h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v);
}

ColliderShape HeightFieldCollider::createShape(const Vec3& scale) const {
  ColliderShape out;
  if (samplesX < 2 || samplesZ < 2 || !(cellSize > 0) || !std::isfinite(cellSize)) return out;
  if (heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) return out;
  auto& data = data_;
  data.resize(heights.size());
  float lo = 0, hi = 0;
  for (size_t i = 0; i < heights.size(); ++i) {
    float h = std::isfinite(heights[i]) ? heights[i] : 0.0f;
    data[i] = h;
    lo = i == 0 ? h : std::min(lo, h);
    hi = i == 0 ? h : std::max(hi, h);
  }
  auto shape = std::make_unique<ConsistentHeightfieldShape>(samplesX, samplesZ, data.data(), lo, hi);
  shape->setUseDiamondSubdivision(true);
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  shape->setLocalScaling(btVector3(cellSize * s.x, s.y, cellSize * s.z));
  // Bullet centres the grid on its bounds; put sample (0, 0) back at the object's origin.
  out.offset = {0.5f * static_cast<float>(samplesX - 1) * cellSize * s.x, 0.5f * (lo + hi) * s.y,
                0.5f * static_cast<float>(samplesZ - 1) * cellSize * s.z};
  out.shape = std::move(shape);
  return out;
}

}  // namespace g51
