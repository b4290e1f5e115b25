#include "platform/render/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {

void quad(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from the centre at `deg` (counter-clockwise from +x) leaves the square.
Vec2 boundary(float deg) {
  float r = deg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  float k = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
  return {0.5f + cs * k, 0.5f + sn * k};
}

}  // namespace

void ImageFill::triangles(std::vector<Vec2>& out) const {
  const float f = clamp01(amount);
  switch (method) {
    case FillMethod::None:
      quad(out, 0, 0, 1, 1);
      return;
    case FillMethod::Horizontal:
      if (f <= 0) return;
      if (origin == 1) quad(out, 1 - f, 0, 1, 1);
      else quad(out, 0, 0, f, 1);
      return;
    case FillMethod::Vertical:
      if (f <= 0) return;
      if (origin == 1) quad(out, 0, 1 - f, 1, 1);
      else quad(out, 0, 0, 1, f);
      return;
    case FillMethod::Radial360: {
      if (f <= 0) return;
      // Bottom, right, top, left as counter-clockwise angles from +x.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      const float start = kStart[(origin % 4 + 4) % 4];
      // Clockwise on a y-up screen is decreasing angle.
      const float dir = clockwise ? -1.0f : 1.0f;
      const float sweep = 360.0f * f;
      std::vector<float> angles{start};
      // Corners sit at 45 + 90k degrees; each one inside the sweep bends the outline.
      for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        float along = (corner - start) * dir;
        if (along > 1e-4f && along < sweep - 1e-4f) angles.push_back(corner);
      }
      std::sort(angles.begin() + 1, angles.end(),
                [&](float p, float q) { return (p - start) * dir < (q - start) * dir; });
      angles.push_back(start + dir * sweep);
      const Vec2 c{0.5f, 0.5f};
      for (size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {c, boundary(angles[i]), boundary(angles[i + 1])});
      return;
    }
  }
}

}  // namespace g51
