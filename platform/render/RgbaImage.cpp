/*
 * Measures how far an RGBA buffer's brightness varies and saves the buffer as a PNG; both refuse
 * one with fewer than width * height * 4 bytes.
 */
#include "platform/render/RgbaImage.h"

#include <stb_image_write.h>

namespace g51 {

double RgbaImage::lumaVariance() const {
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (n == 0 || pixels.size() < n * 4) return 0;
  double sum = 0, sum2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &pixels[i * 4];
    double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += y;
    sum2 += y * y;
  }
  double mean = sum / static_cast<double>(n);
  // Mean of the squares minus the square of the mean: one black and one white pixel give 32512.5 -
  // 16256.25 = 16256.25.
  return sum2 / static_cast<double>(n) - mean * mean;
}

bool RgbaImage::writePng(const std::string& path) const {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace g51
