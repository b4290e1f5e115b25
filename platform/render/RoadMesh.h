#pragma once
// A road ribbon along a closed spline: asphalt with a white line along each edge, a dashed
// centre line, and red-and-white kerbs outside both edges where the road bends (a straight
// has none, so the kerbs announce a corner), each layer lifted a little above the one
// under it so they never fight.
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
  float edgeLineWidth = 0.22f;  ///< metres; 0 for none
  float edgeLineInset = 0.3f;   ///< metres from the asphalt's edge to the line's outer side
  /// 1/m: how sharply the road must turn (1 / radius) for kerbs; 0 puts them all round.
  /// They run on a little before and after the bend.
  float kerbMinCurvature = 1.0f / 260.0f;
  /// When set, every corner sits `lift` above this ground (x, z -> y, metres) instead of
  /// on the spline, so the ribbon follows the terrain across its width.
  std::function<float(float x, float z)> groundHeight;
};

class RoadMesh {
 public:
  static Mesh build(const ClosedSpline& path, const RoadSettings& settings = {});
};

}  // namespace g51
