#pragma once
// What one frame cost the GPU side, for the frame-time and draw-call budgets.
namespace g51 {

struct FrameStats {
  int drawCalls = 0;   ///< glDraw* calls issued (shadow pass included)
  int triangles = 0;   ///< triangles submitted to the view, instances included
  int instances = 0;   ///< mesh instances drawn in the view
  int culled = 0;      ///< mesh instances skipped because they were out of the view
  int shadowTriangles = 0;  ///< triangles drawn into the shadow map

  FrameStats& operator+=(const FrameStats& o) {
    drawCalls += o.drawCalls;
    triangles += o.triangles;
    instances += o.instances;
    culled += o.culled;
    shadowTriangles += o.shadowTriangles;
    return *this;
  }
};

}  // namespace g51
