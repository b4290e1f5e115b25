#pragma once
// Ground from a regular grid of heights: sample (0, 0) lies at the object's origin, x runs
// along the object's x axis and z along its z axis, `cellSize` metres apart. Each cell is
// split into two triangles along alternating diagonals (the diagonal from (i, j) to
// (i+1, j+1) when i + j is even), as the terrain mesh is drawn.
#include <vector>

#include "platform/physics/Collider.h"

namespace g51 {

class HeightFieldCollider : public Collider {
 public:
  static constexpr const char* kClassName = "HeightFieldCollider";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<HeightFieldCollider>(*this); }

  int samplesX = 0;          ///< samples along x (cells + 1), at least 2
  int samplesZ = 0;          ///< samples along z, at least 2
  float cellSize = 1.0f;     ///< m between samples
  /// samplesX * samplesZ heights in metres, row by row: heights[z * samplesX + x]. Kept by
  /// the collider while it is in the world (the Bullet shape reads it in place).
  std::vector<float> heights;

  /// The height of the surface at a point of the object's frame (x, z in metres), or 0
  /// outside the grid. Same triangles as the physics shape.
  float heightAt(float x, float z) const;

  ColliderShape createShape(const Vec3& scale) const override;

 private:
  mutable std::vector<float> data_;  ///< the copy the shape reads, with non-finite heights as 0
};

}  // namespace g51
