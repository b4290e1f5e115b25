#pragma once
// Reads back what the current framebuffer shows. Call after drawing and before the
// buffer swap (the back buffer is undefined once presented).
#include <string>

#include "platform/render/RgbaImage.h"

namespace g51 {

class Screenshot {
 public:
  /// The `widthPx` x `heightPx` framebuffer, flipped so row 0 is the top of the screen.
  static RgbaImage capture(int widthPx, int heightPx);
  /// capture + write as PNG; false when writing fails.
  static bool save(const std::string& path, int widthPx, int heightPx);
};

}  // namespace g51
