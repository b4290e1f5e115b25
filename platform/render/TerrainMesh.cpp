#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"

namespace g51 {

Mesh TerrainMesh::build(const TerrainSettings& s, const HeightFn& height, const PaintFn& paint) {
  const int nx = std::clamp(s.cellsX, 1, 1024), nz = std::clamp(s.cellsZ, 1, 1024);
  const float dx = s.sizeX / static_cast<float>(nx), dz = s.sizeZ / static_cast<float>(nz);
  std::vector<Vec3> grid(static_cast<size_t>((nx + 1) * (nz + 1)));
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      float x = s.minX + dx * static_cast<float>(i), z = s.minZ + dz * static_cast<float>(j);
      grid[static_cast<size_t>(j * (nx + 1) + i)] = {x, height(x, z), z};
    }
  auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (nx + 1) + i)]; };
  MeshBuilder b;
  b.reserveTriangles(static_cast<size_t>(2 * nx * nz));
  auto tri = [&](const Vec3& a, const Vec3& c, const Vec3& d) {
    Vec3 n = (c - a).cross(d - a).normalized();
    b.triangle(a, c, d, paint((a + c + d) / 3.0f, n));
  };
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      // Rows of +z then +x give faces whose (b - a) x (c - a) points up.
      Vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
      // Alternating diagonals avoid the combed look of a regular split.
      if ((i + j) % 2 == 0) {
        tri(p00, p01, p11);
        tri(p00, p11, p10);
      } else {
        tri(p00, p01, p10);
        tri(p10, p01, p11);
      }
    }
  return b.take();
}

Paint TerrainMesh::defaultPaint(const Vec3& c, const Vec3& n) {
  using namespace palette;
  if (n.y < 0.72f) return {n.y < 0.6f ? kRockDark : kRock};
  if (c.y < -0.6f) return {kSand};
  // A cheap spatial hash picks one of three greens so the facets don't look uniform.
  // Unsigned arithmetic wraps by definition; the signed cells only pick the bucket.
  const auto cx = static_cast<unsigned>(static_cast<int>(std::floor(c.x * 0.37f)));
  const auto cz = static_cast<unsigned>(static_cast<int>(std::floor(c.z * 0.37f)));
  unsigned h = (cx * 73856093u) ^ (cz * 19349663u);
  h = (h ^ (h >> 13)) * 0x5bd1e995u;
  switch ((h >> 15) % 3) {
    case 0: return {kGrass};
    case 1: return {kGrassDark};
    default: return {kGrassLight};
  }
}

}  // namespace g51
