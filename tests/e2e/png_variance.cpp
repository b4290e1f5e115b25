// png_variance FILE.png MIN_VARIANCE [WIDTH HEIGHT [SHADE_BOX SUN_BOX]]
// Tells a real picture from a blank one for the windowed end-to-end test: prints the
// image's size and the variance of its luma (0..255 scale), and fails when the variance is
// not above MIN_VARIANCE or the size is not WIDTH x HEIGHT. A cleared or single-colour
// frame gives a variance near 0; a drawn scene with a HUD gives hundreds or more.
// With two boxes (each X0 Y0 X1 Y1 in pixels, y from the top) it also fails unless the
// first is clearly darker than the second (mean luma under 80 %): a shadow where one
// must fall, beside ground in the sun.
// Exit status: 0 passed, 1 blank or wrong size, 2 unreadable file or bad arguments.
#include <cstdio>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/render/RgbaImage.h"

namespace {

bool parseNumber(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end != s && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5 && argc != 13) {
    std::fprintf(stderr, "usage: png_variance FILE.png MIN_VARIANCE [WIDTH HEIGHT [SHADE_BOX SUN_BOX]]\n");
    return 2;
  }
  double minVariance = 0, wantW = 0, wantH = 0;
  if (!parseNumber(argv[2], minVariance) || (argc == 5 && (!parseNumber(argv[3], wantW) || !parseNumber(argv[4], wantH)))) {
    std::fprintf(stderr, "png_variance: MIN_VARIANCE, WIDTH and HEIGHT must be numbers\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(argv[1], &w, &h, &channels, 4);
  if (!data) {
    std::fprintf(stderr, "png_variance: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 2;
  }
  g51::RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);

  const double variance = image.lumaVariance();
  std::printf("%s: %dx%d, luma variance %.1f (needs more than %.1f)\n", argv[1], w, h, variance, minVariance);
  if (argc == 5 && (w != static_cast<int>(wantW) || h != static_cast<int>(wantH))) {
    std::printf("png_variance: wanted %dx%d\n", static_cast<int>(wantW), static_cast<int>(wantH));
    return 1;
  }
  if (!(variance > minVariance)) {
    std::printf("png_variance: the picture is blank\n");
    return 1;
  }
  if (argc == 13) {
    double box[8];
    for (int i = 0; i < 8; ++i)
      if (!parseNumber(argv[5 + i], box[i])) {
        std::fprintf(stderr, "png_variance: the boxes must be numbers\n");
        return 2;
      }
    auto meanLuma = [&](const double* b) {
      double sum = 0;
      long n = 0;
      for (int y = static_cast<int>(b[1]); y < static_cast<int>(b[3]) && y < h; ++y)
        for (int x = static_cast<int>(b[0]); x < static_cast<int>(b[2]) && x < w; ++x) {
          const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
          sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
          ++n;
        }
      return n > 0 ? sum / static_cast<double>(n) : 0.0;
    };
    const double shade = meanLuma(box), sun = meanLuma(box + 4);
    std::printf("png_variance: shaded box luma %.1f, sunlit box luma %.1f\n", shade, sun);
    if (!(shade < 0.8 * sun)) {
      std::printf("png_variance: no shadow where one must fall\n");
      return 1;
    }
  }
  return 0;
}
