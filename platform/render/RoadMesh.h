#pragma once
// A road ribbon along a closed spline: asphalt, red-and-white kerbs on both edges and a
// dashed centre line, each lifted a little above the previous layer so they never fight.
#include <functional>

#include "platform/render/ClosedSpline.h"
#include "platform/render/Mesh.h"

namespace g51 {

struct RoadSettings {
  float width = 12.0f;          ///< metres, asphalt edge to edge
  float kerbWidth = 0.9f;       ///< metres, outside the asphalt on each side
  float lift = 0.05f;           ///< metres above the spline points
  int samplesPerSegment = 12;   ///< pieces per span between control points (1..256)
  float dashLength = 3.0f;      ///< metres of painted centre line per dash
  /// When set, every corner sits `lift` above this ground (x, z -> y, metres) instead of
  /// on the spline, so the ribbon follows the terrain across its width.
  std::function<float(float x, float z)> groundHeight;
};

class RoadMesh {
 public:
  static Mesh build(const ClosedSpline& path, const RoadSettings& settings = {});
};

}  // namespace g51
