/*
 * Converts between window pixels and canvas units. One uniform scale drives both the canvas size
 * and the point mapping, so the two agree for the same window.
 */
#include "platform/render/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace g51 {

float UiCanvas::scale(int w, int h) const {
  const float sw = static_cast<float>(std::max(w, 1)) / std::max(reference.x, 1.0f);
  const float sh = static_cast<float>(std::max(h, 1)) / std::max(reference.y, 1.0f);
  const float m = clamp01(matchHeight);
  // Geometric blend: ratios 1.25 and 1 at 0.5 give about 1.118.
  return std::exp(std::log(sw) * (1 - m) + std::log(sh) * m);
}

Vec2 UiCanvas::size(int w, int h) const {
  const float s = scale(w, h);
  return {static_cast<float>(std::max(w, 1)) / s, static_cast<float>(std::max(h, 1)) / s};
}

Vec2 UiCanvas::toCanvas(Vec2 p, int w, int h) const {
  const float s = scale(w, h);
  return {p.x / s, (static_cast<float>(std::max(h, 1)) - p.y) / s};
}

}  // namespace g51
