#pragma once
// Faceted ground from a height function: a grid of cells, each split into two triangles,
// each triangle coloured from its height and steepness.
#include <functional>

#include "platform/render/Mesh.h"

namespace g51 {

struct TerrainSettings {
  float minX = -200, minZ = -200;  ///< metres, corner of the grid
  float sizeX = 400, sizeZ = 400;  ///< metres
  int cellsX = 80, cellsZ = 80;    ///< grid resolution (clamped to 1..1024)
};

class TerrainMesh {
 public:
  using HeightFn = std::function<float(float x, float z)>;  ///< metres -> metres
  /// Paint of one triangle from its centre (metres) and unit normal.
  using PaintFn = std::function<Paint(const Vec3& centre, const Vec3& normal)>;

  static Mesh build(const TerrainSettings& settings, const HeightFn& height,
                    const PaintFn& paint = defaultPaint);
  /// Grass in a few shades, sand low down, rock on steep faces.
  static Paint defaultPaint(const Vec3& centre, const Vec3& normal);
};

}  // namespace g51
