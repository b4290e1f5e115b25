/*
 * Builds a ground mesh in three passes: heights sampled once per grid point, then a normal and
 * colour for each point from its neighbours' heights, then the triangles, written tile by tile.
 * Triangles copy whole points instead of indexing them, so cells that meet at a point share its
 * normal and colour and show no seam, even across tiles.
 */
#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Palette.h"

namespace g51 {

namespace {

// Also works with e0 above e1, which makes it fall as x grows: smoothstep(0.86, 0.7, 0.78) has t =
// 0.5 and gives 0.5.
float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Mesh TerrainMesh::build(const TerrainSettings& s, const HeightFn& height, const PaintFn& paint) {
  const int nx = std::clamp(s.cellsX, 1, 1024), nz = std::clamp(s.cellsZ, 1, 1024);
  const float dx = s.sizeX / static_cast<float>(nx), dz = s.sizeZ / static_cast<float>(nz);
  // A row of nx cells has nx + 1 points.
  const size_t stride = static_cast<size_t>(nx + 1);
  std::vector<Vec3> grid(stride * static_cast<size_t>(nz + 1));
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      float x = s.minX + dx * static_cast<float>(i), z = s.minZ + dz * static_cast<float>(j);
      grid[static_cast<size_t>(j) * stride + static_cast<size_t>(i)] = {x, height(x, z), z};
    }
  auto at = [&](int i, int j) -> const Vec3& { return grid[static_cast<size_t>(j) * stride + static_cast<size_t>(i)]; };
  // Each grid point's normal from the heights either side of it (one-sided at the border).
  std::vector<MeshVertex> points(grid.size());
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      // Clamped neighbours are two cells apart inside and one at the border; with at least one
      // cell per side the divisors below never count zero cells.
      const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, nx), j0 = std::max(j - 1, 0), j1 = std::min(j + 1, nz);
      const float slopeX = (at(i1, j).y - at(i0, j).y) / (dx * static_cast<float>(i1 - i0));
      const float slopeZ = (at(i, j1).y - at(i, j0).y) / (dz * static_cast<float>(j1 - j0));
      MeshVertex& v = points[static_cast<size_t>(j) * stride + static_cast<size_t>(i)];
      v.position = at(i, j);
      // A surface rising 1 m per metre along x has slopeX = 1 and normal (-0.71, 0.71, 0).
      v.normal = Vec3{-slopeX, 1, -slopeZ}.normalized();
      const Paint p = paint(v.position, v.normal);
      const Color& c = p.color;
      v.rgba[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      v.rgba[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      v.rgba[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      // The fourth byte carries the surface kind, not opacity.
      v.rgba[3] = static_cast<uint8_t>(p.surface);
    }
  auto point = [&](int i, int j) -> const MeshVertex& { return points[static_cast<size_t>(j) * stride + static_cast<size_t>(i)]; };

  Mesh mesh;
  mesh.vertices.reserve(static_cast<size_t>(nx) * static_cast<size_t>(nz) * 6);
  const int tilesX = std::clamp(s.tilesPerSide, 1, nx), tilesZ = std::clamp(s.tilesPerSide, 1, nz);
  for (int tj = 0; tj < tilesZ; ++tj)
    for (int ti = 0; ti < tilesX; ++ti) {
      MeshChunk chunk;
      chunk.firstVertex = static_cast<uint32_t>(mesh.vertices.size());
      // Integer division spreads the remainder: 80 cells in 6 tiles start at 0, 13, 26, 40, 53 and
      // 66. Each tile ends where the next begins, so no cell is skipped or doubled.
      const int i0 = nx * ti / tilesX, i1 = nx * (ti + 1) / tilesX;
      const int j0 = nz * tj / tilesZ, j1 = nz * (tj + 1) / tilesZ;
      for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
          // Rows of +z then +x give faces whose (b - a) x (c - a) points up. Alternating
          // diagonals avoid the combed look of a regular split.
          const MeshVertex &p00 = point(i, j), &p10 = point(i + 1, j), &p01 = point(i, j + 1), &p11 = point(i + 1, j + 1);
          if ((i + j) % 2 == 0) mesh.vertices.insert(mesh.vertices.end(), {p00, p01, p11, p00, p11, p10});
          else mesh.vertices.insert(mesh.vertices.end(), {p00, p01, p10, p10, p01, p11});
        }
      chunk.vertexCount = static_cast<uint32_t>(mesh.vertices.size()) - chunk.firstVertex;
      if (chunk.vertexCount > 0) mesh.chunks.push_back(chunk);
    }
  return mesh;
}

Paint TerrainMesh::defaultPaint(const Vec3& p, const Vec3& n) {
  using namespace palette;
  // Broad, slow patches (tens of metres) so a meadow is not one flat green.
  const float patch = 0.5f + 0.25f * std::sin(p.x * 0.031f + 1.3f) * std::cos(p.z * 0.027f) +
                      0.25f * std::sin((p.x - p.z) * 0.011f);
  Color c = Color::lerp(kGrassDark, kGrassLight, patch);
  // The patch value, 0 to 1, also shifts this height band by up to 4 m either way, so the change
  // of grass follows no level contour.
  c = Color::lerp(c, kDryGrass, smoothstep(14.0f, 34.0f, p.y + 8.0f * (patch - 0.5f)));
  c = Color::lerp(c, kDirt, smoothstep(0.2f, -1.8f, p.y + 1.5f * (patch - 0.5f)) * 0.85f);
  // Rock goes on last so that steepness overrides the height colours; it covers fully once n.y is
  // 0.7 or less.
  c = Color::lerp(c, n.y < 0.62f ? kRockDark : kRock, smoothstep(0.86f, 0.7f, n.y));
  return {c};
}

}  // namespace g51
