/*
 * Builds each prop from code: a function computes corner points, feeds them as triangles, quads,
 * boxes or cylinders to a local MeshBuilder, and returns what take() yields. The cone is the
 * exception, adding to a builder the caller owns, which is how the tree stacks several. Corner
 * order decides which side of a face is visible, because the renderer culls back faces. Nothing is
 * kept between calls, and the boulder's irregularity comes from a hash, so equal arguments give
 * equal shapes.
 */
#include "platform/render/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"

namespace g51 {

using namespace palette;

namespace {

// Ring point around +y at angle `a` (radians), counter-clockwise seen from above in the
// builder's winding sense (u = +z, v = +x so u x v = +y).
Vec3 ringY(float a, float r) { return Vec3{std::sin(a), 0, std::cos(a)} * r; }

// Small deterministic hash in 0..1 for shape jitter; the same seed gives the same rock.
float hash01(unsigned a, unsigned b) {
  // Unsigned arithmetic wraps by definition, so the large products overflow harmlessly and
  // repeatably.
  unsigned h = a * 374761393u + b * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Only the low 16 bits are kept, and dividing by 65535 makes both 0 and 1 reachable.
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace

// Adds two triangles per segment, one for the flank and one for the base. With zero segments
// nothing is added.
void PropMeshes::cone(MeshBuilder& b, const Vec3& base, float radius, float height, int segments,
                      const Paint& paint) {
  Vec3 tip = base + Vec3{0, height, 0};
  for (int k = 0; k < segments; ++k) {
    float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    Vec3 p0 = base + ringY(a0, radius), p1 = base + ringY(a1, radius);
    b.triangle(p0, p1, tip, paint);
    // The rim points are swapped compared with the flank, which turns the base disc to face down.
    b.triangle(base, p1, p0, paint);
  }
}

Mesh PropMeshes::spotlamp() {
  MeshBuilder b;
  b.cylinder({0, -0.05f, 0}, Vec3::up(), 0.05f, 0.1f, 6, {palette::kTrim}, {palette::kTrim});
  b.cylinder({0, -0.3f, 0}, Vec3::up(), 0.32f, 0.4f, 12, {palette::kTrim}, {palette::kTrim});
  // The lens is centred on the can's lower end at -0.5, so half of its 2 cm shows below the can
  // instead of being buried in it.
  b.cylinder({0, -0.5f, 0}, Vec3::up(), 0.26f, 0.02f, 12, {palette::kGarageLamp, Surface::Unlit},
             {palette::kGarageLamp, Surface::Unlit});
  return b.take();
}

Mesh PropMeshes::star(float outerR, float innerR, float thickness) {
  MeshBuilder b;
  // Half thicknesses: at the default 0.3 the edge lies 0.066 from the middle plane and the centre
  // 0.15, and that difference slopes the facets.
  const float rim = thickness * 0.22f, apex = thickness * 0.5f;
  std::vector<Vec2> outline;
  for (int j = 0; j < 10; ++j) {
    // Corners are 36 degrees apart starting straight up, so even ones are the five points and odd
    // ones the notches.
    float a = kPi * 0.5f + static_cast<float>(j) * kPi / 5.0f;
    float r = (j % 2 == 0) ? outerR : innerR;
    outline.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  Vec3 front{0, 0, apex}, back{0, 0, -apex};
  for (int j = 0; j < 10; ++j) {
    Vec2 p = outline[j], q = outline[(j + 1) % 10];
    Vec3 pf{p.x, p.y, rim}, qf{q.x, q.y, rim}, pb{p.x, p.y, -rim}, qb{q.x, q.y, -rim};
    // Alternate the two golds per facet so the bevel reads even under flat light.
    // Lit by nothing but itself, in the draw's tint: a star shines in shade and haze alike.
    Paint face{(j % 2 == 0) ? Color::white() : rgbHex(0xfff1c4), Surface::Glow};
    b.triangle(front, pf, qf, face);
    // Mirrored in z, the front's corner order would face inwards, so p and q trade places.
    b.triangle(back, qb, pb, face);
    b.quad(pb, qb, qf, pf, Paint{rgbHex(0xd9a640), Surface::Glow});
  }
  return b.take();
}

Mesh PropMeshes::gate(float width, float height) {
  MeshBuilder b;
  const float post = 0.8f, beamH = 1.2f, beamD = 0.7f;
  // The posts stand clear of the opening, plinth included.
  const float postX = width * 0.5f + post * 0.8f;
  const float top = height + beamH;
  for (float side : {-1.0f, 1.0f}) {
    Vec3 c{side * postX, top * 0.5f, 0};
    b.box(c, {post * 0.5f, top * 0.5f, post * 0.5f}, {kGateDark});
    // Bright bands so the posts read from a distance.
    for (float y : {0.8f, 2.0f, 3.2f})
      if (y < height)
        b.box({c.x, y, 0}, {post * 0.52f, 0.25f, post * 0.52f}, {kGateYellow, Surface::Paint});
    b.box({c.x, 0.15f, 0}, {post * 0.8f, 0.15f, post * 0.8f}, {kConcrete});
  }
  const float span = 2 * postX + post;
  // Rounding up keeps tiles at most 1.2 m wide while they fill the span exactly. By default postX
  // is 7.64, the span 16.08, and 14 tiles come out about 1.15 m wide.
  const int tiles = static_cast<int>(std::ceil(span / 1.2f));
  const float tileW = span / static_cast<float>(tiles);
  for (int i = 0; i < tiles; ++i) {
    float x = -span * 0.5f + tileW * (static_cast<float>(i) + 0.5f);
    for (int row = 0; row < 2; ++row) {
      bool bright = ((i + row) % 2) == 0;
      Paint p = bright ? Paint{kGateYellow, Surface::Paint} : Paint{kGateDark};
      // Row centres lie a quarter and three quarters up the beam: at height 5 they are 5.3 and
      // 5.9, each row reaching 0.3 either way.
      float y = height + beamH * (0.25f + 0.5f * static_cast<float>(row));
      b.box({x, y, 0}, {tileW * 0.5f, beamH * 0.25f, beamD * 0.5f}, p);
    }
  }
  return b.take();
}

Mesh PropMeshes::ramp(float width, float length, float height) {
  MeshBuilder b;
  const float w = width * 0.5f;
  const int planks = 6;
  for (int i = 0; i < planks; ++i) {
    float z0 = length * static_cast<float>(i) / planks, z1 = length * static_cast<float>(i + 1) / planks;
    // Height follows z in proportion, so neighbouring planks share an edge exactly. The length
    // must not be zero, since it is the divisor.
    float y0 = height * z0 / length, y1 = height * z1 / length;
    // Hazard stripes up the ramp: yellow on near-black reads against grass and asphalt alike.
    Paint p{(i % 2 == 0) ? kGateYellow : kGateDark};
    b.quad({-w, y0, z0}, {-w, y1, z1}, {w, y1, z1}, {w, y0, z0}, p);
  }
  Paint side{kKerbRed};
  b.triangle({w, 0, 0}, {w, height, length}, {w, 0, length}, side);
  b.triangle({-w, 0, 0}, {-w, 0, length}, {-w, height, length}, side);
  b.quad({-w, 0, length}, {w, 0, length}, {w, height, length}, {-w, height, length}, side);
  // White lips on both edges mark the ramp's width for the driver.
  for (float s : {-1.0f, 1.0f}) {
    // Raised 2 cm so the lip does not fight the planks for the same depth.
    Vec3 a{s * w, 0.02f, 0}, c{s * w, height + 0.02f, length};
    Vec3 in{-s * 0.35f, 0, 0};
    // The inward step changes sign with the side, which would reverse the winding; the two corner
    // orders keep both lips facing up.
    if (s > 0) b.quad(a + in, c + in, c, a, {kKerbWhite});
    else b.quad(a, c, c + in, a + in, {kKerbWhite});
  }
  return b.take();
}

Mesh PropMeshes::tree(float height) {
  MeshBuilder b;
  const float trunkH = height * 0.25f;
  b.cylinder({0, trunkH * 0.5f, 0}, Vec3::up(), height * 0.045f, trunkH, 6, {kTrunk}, {kTrunk});
  // Foliage starts below the trunk's top, at 1.4 against 1.75 for a 7 m tree, so no gap shows
  // between them.
  float y = trunkH * 0.8f, r = height * 0.26f, h = height * 0.42f;
  for (int i = 0; i < 3; ++i) {
    cone(b, {0, y, 0}, r, h, 7, {(i % 2 == 0) ? kPine : kPineDark});
    // Each cone starts halfway up the one before, hiding that one's tip.
    y += h * 0.5f;
    r *= 0.75f;
    h *= 0.82f;
  }
  return b.take();
}

Mesh PropMeshes::rock(float size, unsigned seed) {
  MeshBuilder b;
  const int rings = 4, segs = 7;
  auto point = [&](int i, int j) {
    float theta = kPi * static_cast<float>(i) / rings;
    float phi = 2 * kPi * static_cast<float>(j % segs) / segs;
    float jitter = 0.75f + 0.5f * hash01(seed, static_cast<unsigned>(i * 31 + (j % segs)));
    // Every column meets at the poles, so they need one shared radius; separate jitter would tear
    // the tips open.
    if (i == 0 || i == rings) jitter = 0.9f;
    float r = size * 0.5f * jitter;
    // Flattened to 0.7 and raised by a quarter of the size: at size 2 the bottom pole lies at 0.5
    // - 0.63 = -0.13, slightly sunk into the ground.
    return Vec3{std::sin(theta) * std::sin(phi) * r, std::cos(theta) * r * 0.7f + size * 0.25f,
                std::sin(theta) * std::cos(phi) * r};
  };
  const Vec3 centre{0, size * 0.25f, 0};
  auto outward = [&](Vec3 p, Vec3 q, Vec3 s, const Paint& paint) {
    Vec3 n = (q - p).cross(s - p);
    // A normal pointing towards the centre means the triangle is inside out, and swapping two
    // corners turns it round.
    if (n.dot((p + q + s) / 3.0f - centre) < 0) std::swap(q, s);
    b.triangle(p, q, s, paint);
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segs; ++j) {
      Paint p{hash01(seed + 7, static_cast<unsigned>(i * segs + j)) > 0.5f ? kRock : kRockDark};
      Vec3 a = point(i, j), c = point(i + 1, j + 1);
      // In the top row these two upper points coincide, as the lower two do in the bottom row, so
      // the triangle without area is left out.
      if (i > 0) outward(a, point(i, j + 1), c, p);
      if (i < rings - 1) outward(a, c, point(i + 1, j), p);
    }
  }
  return b.take();
}

Mesh PropMeshes::sphere(float radius, const Paint& paint, int rings, int segs) {
  MeshBuilder b;
  // With a single ring both triangle tests below fail and the mesh would be empty; fewer than
  // three columns enclose no volume.
  rings = std::max(rings, 2);
  segs = std::max(segs, 3);
  auto point = [&](int i, int j) {
    float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
    // The modulo makes the last column reuse the first one's exact points, closing the seam.
    float phi = 2 * kPi * static_cast<float>(j % segs) / static_cast<float>(segs);
    return Vec3{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)} * radius;
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      // Rows run from the top down, columns counter-clockwise seen from above, so
      // (upper-left, lower-left, lower-right) faces out.
      Vec3 a = point(i, j), c = point(i + 1, j + 1), d = point(i + 1, j), e = point(i, j + 1);
      if (i > 0) b.triangle(a, c, e, paint);
      if (i < rings - 1) b.triangle(a, d, c, paint);
    }
  return b.take();
}

Mesh PropMeshes::shadowBlob(float rx, float rz) {
  MeshBuilder b;
  const int segs = 18;
  // Lifted 3 cm so the disc does not tie in depth with ground at y = 0.
  const Vec3 c{0, 0.03f, 0};
  for (int k = 0; k < segs; ++k) {
    float a0 = 2 * kPi * static_cast<float>(k) / segs, a1 = 2 * kPi * static_cast<float>(k + 1) / segs;
    Vec3 p0{std::sin(a0) * rx, 0.03f, std::cos(a0) * rz}, p1{std::sin(a1) * rx, 0.03f, std::cos(a1) * rz};
    // Wound to face up only, so it is culled from below.
    b.triangle(c, p0, p1, {Color::black(), Surface::Unlit});
  }
  return b.take();
}

}  // namespace g51
