#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {

uint8_t toByte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f)); }

UiVertex makeVertex(Vec2 p, float u, float v, const Color& c) {
  return {p.x, p.y, u, v, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}, 0.0f};
}

UiVertex mix(const UiVertex& a, const UiVertex& b, float t) {
  UiVertex r = a;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  return r;  // colour is the same on all corners of a quad
}

// One Sutherland-Hodgman pass against the half plane sign * (coord - limit) >= 0.
void clipAgainst(std::vector<UiVertex>& poly, bool useX, float limit, float sign) {
  std::vector<UiVertex> out;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const UiVertex& p = poly[i];
    const UiVertex& q = poly[(i + 1) % n];
    float dp = sign * ((useX ? p.x : p.y) - limit), dq = sign * ((useX ? q.x : q.y) - limit);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) out.push_back(mix(p, q, dp / (dp - dq)));
  }
  poly.swap(out);
}

Rect intersect(const Rect& p, const Rect& q) {
  float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
  float x1 = std::min(p.x + p.width, q.x + q.width), y1 = std::min(p.y + p.height, q.y + q.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiBatch::clear() {
  vertices_.clear();
  clips_.clear();
}

void UiBatch::pushClip(const Rect& r) {
  clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
}

void UiBatch::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

namespace {

// Texels of the atlas per canvas unit across a textured triangle, along whichever canvas
// axis stretches the most (a nine-slice edge maps only across itself); 0 when degenerate.
float texelsPerUnit(const UiVertex& a, const UiVertex& b, const UiVertex& c, float atlasW, float atlasH) {
  const float px1 = b.x - a.x, py1 = b.y - a.y, px2 = c.x - a.x, py2 = c.y - a.y;
  const float det = px1 * py2 - px2 * py1;
  if (std::fabs(det) < 1e-12f) return 0;
  const float tu1 = (b.u - a.u) * atlasW, tv1 = (b.v - a.v) * atlasH;
  const float tu2 = (c.u - a.u) * atlasW, tv2 = (c.v - a.v) * atlasH;
  // The texel change per unit step along canvas x and along canvas y.
  const float xu = (tu1 * py2 - tu2 * py1) / det, xv = (tv1 * py2 - tv2 * py1) / det;
  const float yu = (tu2 * px1 - tu1 * px2) / det, yv = (tv2 * px1 - tv1 * px2) / det;
  return std::sqrt(std::max(xu * xu + xv * xv, yu * yu + yv * yv));
}

}  // namespace

void UiBatch::emitTriangle(UiVertex a, UiVertex b, UiVertex c, float slopePerTexel) {
  if (slopePerTexel > 0) {
    const float slope =
        slopePerTexel * texelsPerUnit(a, b, c, static_cast<float>(atlas_.width()), static_cast<float>(atlas_.height()));
    a.edgeSlope = b.edgeSlope = c.edgeSlope = slope;
  }
  if (clips_.empty()) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  const Rect& r = clips_.back();
  auto inside = [&](const UiVertex& v) { return r.contains({v.x, v.y}); };
  if (inside(a) && inside(b) && inside(c)) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  std::vector<UiVertex> poly{a, b, c};
  clipAgainst(poly, true, r.x, 1);
  clipAgainst(poly, true, r.x + r.width, -1);
  clipAgainst(poly, false, r.y, 1);
  clipAgainst(poly, false, r.y + r.height, -1);
  for (size_t i = 1; i + 1 < poly.size(); ++i) vertices_.insert(vertices_.end(), {poly[0], poly[i], poly[i + 1]});
}

void UiBatch::image(const Affine2& xf, const Rect& local, const Color& color, UiSprite sprite,
                    const ImageFill& fill) {
  if (color.a <= 0 || local.width == 0 || local.height == 0) return;
  if (sprite == UiSprite::Round && fill.method != FillMethod::Radial360) {
    roundRect(xf, local, color, fill);
    return;
  }
  const UvRect uv = sprite == UiSprite::White ? UvRect{kSolidU, kSolidU, kSolidU, kSolidU} : atlas_.sprite(sprite);
  fillScratch_.clear();
  fill.triangles(fillScratch_);
  auto corner = [&](Vec2 f) {
    Vec2 p = xf.apply({local.x + f.x * local.width, local.y + f.y * local.height});
    // Unit square y is up; texture v runs down the image.
    return makeVertex(p, uv.u0 + (uv.u1 - uv.u0) * f.x, uv.v1 + (uv.v0 - uv.v1) * f.y, color);
  };
  const float slope = sprite == UiSprite::White ? 0.0f : UiAtlas::shapeSlopePerTexel();
  for (size_t i = 0; i + 2 < fillScratch_.size(); i += 3)
    emitTriangle(corner(fillScratch_[i]), corner(fillScratch_[i + 1]), corner(fillScratch_[i + 2]), slope);
}

namespace {

/// Cuts the segment a-b to the unit square (Liang-Barsky); false when nothing is left.
bool clipToUnit(Vec2& a, Vec2& b) {
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x, 1 - a.x, a.y, 1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const Vec2 start = a;
  a = start + d * t0;
  b = start + d * t1;
  return true;
}

}  // namespace

void UiBatch::polyline(const Affine2& xf, const Rect& local, const std::vector<Vec2>& points, float width,
                       const Color& color) {
  if (color.a <= 0 || width <= 0 || points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    if (!std::isfinite(a.x + a.y + b.x + b.y) || !clipToUnit(a, b)) continue;
    const Vec2 pa = xf.apply({local.x + a.x * local.width, local.y + a.y * local.height});
    const Vec2 pb = xf.apply({local.x + b.x * local.width, local.y + b.y * local.height});
    const Vec2 d = pb - pa;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) continue;
    // Half the width across the segment; a little along it so joints do not gap.
    const Vec2 across{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
    const Vec2 along{d.x / len * width * 0.25f, d.y / len * width * 0.25f};
    const UiVertex v0 = makeVertex(pa - along - across, kSolidU, kSolidU, color);
    const UiVertex v1 = makeVertex(pa - along + across, kSolidU, kSolidU, color);
    const UiVertex v2 = makeVertex(pb + along + across, kSolidU, kSolidU, color);
    const UiVertex v3 = makeVertex(pb + along - across, kSolidU, kSolidU, color);
    emitTriangle(v0, v1, v2);
    emitTriangle(v0, v2, v3);
  }
}

void UiBatch::roundRect(const Affine2& xf, const Rect& local, const Color& color, const ImageFill& fill) {
  // Nine slices of the circle: corners take its quarters, the edges and the middle
  // stretch its centre lines, so the rim stays one round edge at any aspect.
  const UvRect uv = atlas_.sprite(UiSprite::Circle);
  const float r = std::min({cornerRadius_, std::fabs(local.width) * 0.5f, std::fabs(local.height) * 0.5f});
  const float xs[4] = {local.x, local.x + r, local.x + local.width - r, local.x + local.width};
  const float ys[4] = {local.y, local.y + r, local.y + local.height - r, local.y + local.height};
  const float uc = (uv.u0 + uv.u1) * 0.5f, vc = (uv.v0 + uv.v1) * 0.5f;
  const float us[4] = {uv.u0, uc, uc, uv.u1};
  const float vs[4] = {uv.v1, vc, vc, uv.v0};
  // A horizontal or vertical fill keeps the part of the rectangle it covers.
  float amount = clamp01(fill.amount);
  float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
  if (fill.method == FillMethod::Horizontal) {
    if (fill.origin == 1) x0 = x1 - local.width * amount;
    else x1 = x0 + local.width * amount;
  } else if (fill.method == FillMethod::Vertical) {
    if (fill.origin == 1) y0 = y1 - local.height * amount;
    else y1 = y0 + local.height * amount;
  }
  if (x1 <= x0 || y1 <= y0) return;
  auto lerpAt = [](const float* pos, const float* tex, int i, float p) {
    float span = pos[i + 1] - pos[i];
    return span > 1e-6f ? tex[i] + (tex[i + 1] - tex[i]) * (p - pos[i]) / span : tex[i];
  };
  auto quad = [&](int i, int j, float ax, float bx, float ay, float by, bool solid) {
    if (bx <= ax || by <= ay) return;
    auto v = [&](float px, float py) {
      return makeVertex(xf.apply({px, py}), solid ? kSolidU : lerpAt(xs, us, i, px), solid ? kSolidU : lerpAt(ys, vs, j, py), color);
    };
    UiVertex a = v(ax, ay), b = v(bx, ay), c = v(bx, by), d = v(ax, by);
    const float slope = solid ? 0.0f : UiAtlas::shapeSlopePerTexel();
    emitTriangle(a, b, c, slope);
    emitTriangle(a, c, d, slope);
  };
  // An edge slice is opaque a pixel in from its outer side (the distance field is full
  // there): only that strip needs the texture, the rest of it is drawn solid.
  const float strip = std::min(r, kEdgeRoom);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const float ax = std::max(xs[i], x0), bx = std::min(xs[i + 1], x1);
      const float ay = std::max(ys[j], y0), by = std::min(ys[j + 1], y1);
      if (i == 1 && j == 1) {
        quad(i, j, ax, bx, ay, by, true);  // the middle never reaches the rim
      } else if (i == 1) {  // bottom or top edge: the rim is at ys[0] or ys[3]
        const float cut = j == 0 ? ys[0] + strip : ys[3] - strip;
        quad(i, j, ax, bx, j == 0 ? ay : std::max(ay, cut), j == 0 ? std::min(by, cut) : by, false);
        quad(i, j, ax, bx, j == 0 ? std::max(ay, cut) : ay, j == 0 ? by : std::min(by, cut), true);
      } else if (j == 1) {  // left or right edge
        const float cut = i == 0 ? xs[0] + strip : xs[3] - strip;
        quad(i, j, i == 0 ? ax : std::max(ax, cut), i == 0 ? std::min(bx, cut) : bx, ay, by, false);
        quad(i, j, i == 0 ? std::max(ax, cut) : ax, i == 0 ? bx : std::min(bx, cut), ay, by, true);
      } else {
        quad(i, j, ax, bx, ay, by, false);  // a corner
      }
    }
}

void UiBatch::text(const Affine2& xf, const Rect& local, std::string_view utf8, const TextStyle& st) {
  if (st.color.a <= 0 || utf8.empty()) return;
  glyphScratch_.clear();
  layout_.layout(utf8, local, st, glyphScratch_);
  for (PlacedGlyph& g : glyphScratch_) {
    // A glyph's bitmap keeps a few texels of falloff round its outline, but the edge ramp
    // reaches only about a pixel past it: the rest of the quad draws nothing and still
    // costs a texture lookup per pixel, so the quad is cut down to kEdgeRoom of it.
    const float w = g.max.x - g.min.x, h = g.max.y - g.min.y;
    const float texels = (g.uv.u1 - g.uv.u0) * static_cast<float>(atlas_.width());
    if (w > 0 && h > 0 && texels > 0) {
      const float falloff = static_cast<float>(atlas_.glyphPadding()) * w / texels;
      const float cut = std::min({falloff - kEdgeRoom, w * 0.25f, h * 0.25f});
      if (cut > 0) {
        const float du = (g.uv.u1 - g.uv.u0) * cut / w, dv = (g.uv.v1 - g.uv.v0) * cut / h;
        g.min = g.min + Vec2{cut, cut};
        g.max = g.max - Vec2{cut, cut};
        g.uv = {g.uv.u0 + du, g.uv.v0 + dv, g.uv.u1 - du, g.uv.v1 - dv};
      }
    }
    UiVertex bl = makeVertex(xf.apply(g.min), g.uv.u0, g.uv.v1, st.color);
    UiVertex br = makeVertex(xf.apply({g.max.x, g.min.y}), g.uv.u1, g.uv.v1, st.color);
    UiVertex tr = makeVertex(xf.apply(g.max), g.uv.u1, g.uv.v0, st.color);
    UiVertex tl = makeVertex(xf.apply({g.min.x, g.max.y}), g.uv.u0, g.uv.v0, st.color);
    emitTriangle(bl, br, tr, atlas_.glyphSlopePerTexel());
    emitTriangle(bl, tr, tl, atlas_.glyphSlopePerTexel());
  }
}

}  // namespace g51
