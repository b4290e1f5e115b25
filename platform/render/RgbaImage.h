#pragma once
// An 8-bit RGBA picture, rows top to bottom, as read back from the screen.
#include <cstdint>
#include <string>
#include <vector>

namespace g51 {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4

  /// Variance of the pixels' luma (0..255 scale); a blank or single-colour frame gives ~0.
  double lumaVariance() const;
  /// Writes a PNG; false when the file cannot be written or the image is empty.
  bool writePng(const std::string& path) const;
};

}  // namespace g51
