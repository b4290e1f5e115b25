#include "platform/render/UiBatch.h"

#include <cmath>

namespace g51 {

namespace {

uint8_t toByte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f)); }

UiVertex makeVertex(Vec2 p, float u, float v, const Color& c) {
  return {p.x, p.y, u, v, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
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

}  // namespace

void UiBatch::clear() {
  vertices_.clear();
  clips_.clear();
}

void UiBatch::pushClip(const UiRect& r) {
  clips_.push_back(clips_.empty() ? r : UiRect::intersect(clips_.back(), r));
}

void UiBatch::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiBatch::emitTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  if (clips_.empty()) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  const UiRect& r = clips_.back();
  auto inside = [&](const UiVertex& v) { return r.contains({v.x, v.y}); };
  if (inside(a) && inside(b) && inside(c)) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  std::vector<UiVertex> poly{a, b, c};
  clipAgainst(poly, true, r.x, 1);
  clipAgainst(poly, true, r.right(), -1);
  clipAgainst(poly, false, r.y, 1);
  clipAgainst(poly, false, r.top(), -1);
  for (size_t i = 1; i + 1 < poly.size(); ++i) vertices_.insert(vertices_.end(), {poly[0], poly[i], poly[i + 1]});
}

void UiBatch::image(const Affine2& xf, const UiRect& local, const Color& color, UiSprite sprite,
                    const ImageFill& fill) {
  if (color.a <= 0 || local.w == 0 || local.h == 0) return;
  const UvRect uv = atlas_.sprite(sprite);
  fillScratch_.clear();
  fill.triangles(fillScratch_);
  auto corner = [&](Vec2 f) {
    Vec2 p = xf.apply({local.x + f.x * local.w, local.y + f.y * local.h});
    // Unit square y is up; texture v runs down the image.
    return makeVertex(p, uv.u0 + (uv.u1 - uv.u0) * f.x, uv.v1 + (uv.v0 - uv.v1) * f.y, color);
  };
  for (size_t i = 0; i + 2 < fillScratch_.size(); i += 3)
    emitTriangle(corner(fillScratch_[i]), corner(fillScratch_[i + 1]), corner(fillScratch_[i + 2]));
}

void UiBatch::text(const Affine2& xf, const UiRect& local, std::string_view utf8, const TextStyle& st) {
  if (st.color.a <= 0 || utf8.empty()) return;
  glyphScratch_.clear();
  layout_.layout(utf8, local, st, glyphScratch_);
  for (const PlacedGlyph& g : glyphScratch_) {
    UiVertex bl = makeVertex(xf.apply(g.min), g.uv.u0, g.uv.v1, st.color);
    UiVertex br = makeVertex(xf.apply({g.max.x, g.min.y}), g.uv.u1, g.uv.v1, st.color);
    UiVertex tr = makeVertex(xf.apply(g.max), g.uv.u1, g.uv.v0, st.color);
    UiVertex tl = makeVertex(xf.apply({g.min.x, g.max.y}), g.uv.u0, g.uv.v0, st.color);
    emitTriangle(bl, br, tr);
    emitTriangle(bl, tr, tl);
  }
}

}  // namespace g51
