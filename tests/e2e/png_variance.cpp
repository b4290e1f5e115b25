// png_variance FILE.png MIN_VARIANCE [WIDTH HEIGHT]
// Tells a real picture from a blank one for the windowed end-to-end test: prints the
// image's size and the variance of its luma (0..255 scale), and fails when the variance is
// not above MIN_VARIANCE or the size is not WIDTH x HEIGHT. A cleared or single-colour
// frame gives a variance near 0; a drawn scene with a HUD gives hundreds or more.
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
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: png_variance FILE.png MIN_VARIANCE [WIDTH HEIGHT]\n");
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
  return 0;
}
