#pragma once
// Maps the UI's 1280x720 reference layout onto a window. The scale is uniform and the
// whole window is canvas (no letterbox): by default the canvas height stays 720 and the
// width follows the window's aspect, which suits landscape phones wider than 16:9. The
// layout's anchors then spread the edges out. `matchHeight` blends toward matching the
// width instead (0 width, 1 height, in between on a log scale).
#include "platform/math/Vec.h"

namespace g51 {

struct UiCanvas {
  static constexpr Vec2 kReference{1280.0f, 720.0f};

  Vec2 reference = kReference;
  float matchHeight = 1.0f;

  /// Window pixels per canvas unit for a window of `widthPx` x `heightPx`.
  float scale(int widthPx, int heightPx) const;
  /// Canvas size in canvas units for that window: the window divided by `scale`.
  Vec2 size(int widthPx, int heightPx) const;
  /// Window point (pixels, origin top-left, y down) to canvas (origin bottom-left, y up).
  Vec2 toCanvas(Vec2 windowPx, int widthPx, int heightPx) const;
};

}  // namespace g51
