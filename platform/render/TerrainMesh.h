#pragma once
// Ground from a height function: a grid of cells, two triangles each, with normals and
// colours smooth across the cells (each vertex takes the slope of the ground around it),
// so hills read as rounded land instead of a field of facets. The cells are laid out tile
// by tile, each tile a chunk the renderer skips when it is out of view.
#include <functional>

#include "platform/render/Mesh.h"

namespace g51 {

struct TerrainSettings {
  float minX = -200, minZ = -200;  ///< metres, corner of the grid
  float sizeX = 400, sizeZ = 400;  ///< metres
  int cellsX = 80, cellsZ = 80;    ///< grid resolution (clamped to 1..1024)
  int tilesPerSide = 6;            ///< chunks along each side (clamped to 1..cells)
};

class TerrainMesh {
 public:
  using HeightFn = std::function<float(float x, float z)>;  ///< metres -> metres
  /// Paint of one vertex from its position (metres) and unit normal.
  using PaintFn = std::function<Paint(const Vec3& position, const Vec3& normal)>;

  static Mesh build(const TerrainSettings& settings, const HeightFn& height,
                    const PaintFn& paint = defaultPaint);
  /// Green grass low down turning to dry grass up the hills, bare dirt in the hollows and
  /// rock on steep slopes, blended smoothly; broad patches vary the greens.
  static Paint defaultPaint(const Vec3& position, const Vec3& normal);
};

}  // namespace g51
