#pragma once
// What one frame cost the GPU side, for the frame-time and draw-call budgets.
namespace g51 {

struct FrameStats {
  int drawCalls = 0;   ///< glDraw* calls issued
  int triangles = 0;   ///< triangles submitted, instances included
  int instances = 0;   ///< mesh instances drawn

  FrameStats& operator+=(const FrameStats& o) {
    drawCalls += o.drawCalls;
    triangles += o.triangles;
    instances += o.instances;
    return *this;
  }
};

}  // namespace g51
