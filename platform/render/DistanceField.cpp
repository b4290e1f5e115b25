#include "platform/render/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace g51 {

void DistanceField::closeContour() {
  if (open_ && (pen_.x != start_.x || pen_.y != start_.y)) edges_.push_back({pen_, start_});
  open_ = false;
}

void DistanceField::moveTo(Vec2 p) {
  closeContour();
  start_ = pen_ = p;
  open_ = true;
}

void DistanceField::lineTo(Vec2 p) {
  if (!open_) moveTo(pen_);
  // A zero-length edge has no direction and marks no outline (fonts hold stray points
  // as one-point contours).
  if (p.x != pen_.x || p.y != pen_.y) edges_.push_back({pen_, p});
  pen_ = p;
}

void DistanceField::quadTo(Vec2 c, Vec2 p) {
  if (!open_) moveTo(pen_);
  // A chord of a quadratic piece spanning dt strays at most |p0 - 2c + p1| dt^2 / 4 from it.
  const Vec2 bend = pen_ - c * 2.0f + p;
  const float sag = bend.length() * 0.25f;
  const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(sag / kFlatness))), 1, 64);
  const Vec2 p0 = pen_;
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces), u = 1 - t;
    lineTo(p0 * (u * u) + c * (2 * u * t) + p * (t * t));
  }
}

void DistanceField::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  if (!open_) moveTo(pen_);
  // The second differences bound how far a chord strays: 3/4 of the larger one, over n^2.
  const Vec2 p0 = pen_;
  const float bend = std::max((p0 - c1 * 2.0f + c2).length(), (c1 - c2 * 2.0f + p).length());
  const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend * 0.75f / kFlatness))), 1, 64);
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces), u = 1 - t;
    lineTo(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
}

std::vector<uint8_t> DistanceField::render(int width, int height, float perPixel) const {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || !(perPixel > 0)) return out;
  const size_t w = static_cast<size_t>(width);
  std::vector<Edge> edges = edges_;
  if (open_ && (pen_.x != start_.x || pen_.y != start_.y)) edges.push_back({pen_, start_});
  const float reach = 128.0f / perPixel;

  // Each edge marks its distance on the texels within reach of it; the rest keep the
  // reach, which reads as fully in or fully out.
  std::vector<float> near2(w * static_cast<size_t>(height), reach * reach);
  for (const Edge& e : edges) {
    const Vec2 ab = e.b - e.a;
    const float len2 = ab.dot(ab);
    const float inv = len2 > 0 ? 1.0f / len2 : 0.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(e.a.x, e.b.x) - reach)));
    const int x1 = std::min(width - 1, static_cast<int>(std::floor(std::max(e.a.x, e.b.x) + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(e.a.y, e.b.y) - reach)));
    const int y1 = std::min(height - 1, static_cast<int>(std::floor(std::max(e.a.y, e.b.y) + reach)));
    for (int y = y0; y <= y1; ++y) {
      float* row = &near2[static_cast<size_t>(y) * w];
      const float py = static_cast<float>(y) + 0.5f - e.a.y;
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f - e.a.x;
        const float t = clamp01((px * ab.x + py * ab.y) * inv);
        const float dx = ab.x * t - px, dy = ab.y * t - py;
        row[x] = std::min(row[x], dx * dx + dy * dy);
      }
    }
  }

  out.assign(w * static_cast<size_t>(height), 0);
  std::vector<std::pair<float, int>> crossings;
  for (int y = 0; y < height; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    // Where the outline crosses this row of texel centres, and which way: the winding
    // number of a texel is the sum of the crossings left of it.
    crossings.clear();
    for (const Edge& e : edges) {
      if ((e.a.y <= sy) == (e.b.y <= sy)) continue;
      const float x = e.a.x + (sy - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
      crossings.push_back({x, e.b.y > e.a.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end());
    size_t next = 0;
    int winding = 0;
    for (int x = 0; x < width; ++x) {
      const float sx = static_cast<float>(x) + 0.5f;
      for (; next < crossings.size() && crossings[next].first < sx; ++next) winding += crossings[next].second;
      const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
      const float d = std::sqrt(near2[i]) * (winding != 0 ? 1.0f : -1.0f);
      out[i] = static_cast<uint8_t>(std::clamp(128.0f + perPixel * d, 0.0f, 255.0f));
    }
  }
  return out;
}

}  // namespace g51
