#pragma once
// The terrain's grip: road along the course's road loop (it is drawn on the terrain and has no
// collider of its own), grass everywhere else. Every wheel asks it every physics step, so the
// loop's segments are sorted once into a grid of square cells: a question tests only the few
// segments that can reach its cell, not the whole loop, and gets the same answer.
#include <memory>
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

class RoadOnGrass {
 public:
  /// `loop` the road's centre line (x, z), closed; `halfWidth` m either side that count as road.
  RoadOnGrass(std::vector<Vec2> loop, float halfWidth, float grassGrip);

  /// 1 on the road, the grass grip elsewhere (also for a point that is not a number).
  float operator()(const Vec3& worldPoint) const;

 private:
  struct Grid {
    std::vector<Vec2> loop;
    float reach2 = 0;
    float grass = 0;
    float minX = 0, minZ = 0;  ///< m, the grid's corner
    float cellX = 1, cellZ = 1;  ///< m, a cell's sides
    int cellsX = 0, cellsZ = 0;
    std::vector<std::vector<unsigned>> cells;  ///< per cell, the segments that can reach it
  };
  bool withinReach(const Grid& g, unsigned segment, const Vec3& p) const;
  // Shared: the collider keeps its grip map in a std::function, copied with the collider.
  std::shared_ptr<const Grid> grid_;
};

}  // namespace g51
