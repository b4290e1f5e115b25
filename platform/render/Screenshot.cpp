#include "platform/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace g51 {

RgbaImage Screenshot::capture(int w, int h) {
  RgbaImage img;
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  // GL's row 0 is the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(img.pixels.begin() + static_cast<long>(static_cast<size_t>(y) * row),
                     img.pixels.begin() + static_cast<long>(static_cast<size_t>(y + 1) * row),
                     img.pixels.begin() + static_cast<long>(static_cast<size_t>(h - 1 - y) * row));
  // The window may keep destination alpha; a picture should be opaque.
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

bool Screenshot::save(const std::string& path, int w, int h) { return capture(w, h).writePng(path); }

}  // namespace g51
