/*
 * Turns boxes, cylinders, lofts and ready meshes into one flat vertex list. The shapes all reduce
 * to triangle(), which takes the face normal from the order of the corners, so swapping two
 * corners turns a face inside out. append() instead carries over existing vertices with their
 * normals transformed. Results pile up in mesh_ across calls until take() moves them out.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {
uint8_t toByte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f)); }
}  // namespace

void orthoBasis(const Vec3& axisIn, Vec3& u, Vec3& v) {
  Vec3 axis = axisIn.normalized();
  // An axis close to vertical would make the cross product with up vanish, so right stands in
  // there. For axis = up this gives u = +z and v = +x, and z x x is up again.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
  u = helper.cross(axis).normalized();
  v = axis.cross(u);
}

void MeshBuilder::vertex(const Vec3& p, const Vec3& n, const Paint& paint) {
  MeshVertex mv;
  mv.position = p;
  mv.normal = n;
  mv.rgba[0] = toByte(paint.color.r);
  mv.rgba[1] = toByte(paint.color.g);
  mv.rgba[2] = toByte(paint.color.b);
  mv.rgba[3] = static_cast<uint8_t>(paint.surface);
  mesh_.vertices.push_back(mv);
}

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Paint& paint) {
  // The length of n is twice the triangle's area, so the cut-off below drops faces smaller than
  // about 5e-8 square metres.
  Vec3 n = (b - a).cross(c - a);
  // A degenerate sliver adds nothing visible and would carry a zero normal.
  if (n.lengthSquared() < 1e-14f) return;
  n = n.normalized();
  // The three corners share the face's colour: convert it once (the terrain alone has
  // tens of thousands of faces).
  MeshVertex mv;
  mv.normal = n;
  mv.rgba[0] = toByte(paint.color.r);
  mv.rgba[1] = toByte(paint.color.g);
  mv.rgba[2] = toByte(paint.color.b);
  mv.rgba[3] = static_cast<uint8_t>(paint.surface);
  for (const Vec3* p : {&a, &b, &c}) {
    mv.position = *p;
    mesh_.vertices.push_back(mv);
  }
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Paint& paint) {
  triangle(a, b, c, paint);
  triangle(a, c, d, paint);
}

void MeshBuilder::polygon(const std::vector<Vec3>& loop, const Paint& paint) {
  // Writing the test as i + 1 < size keeps an empty loop from wrapping the unsigned count; fewer
  // than three points add nothing.
  for (size_t i = 1; i + 1 < loop.size(); ++i) triangle(loop[0], loop[i], loop[i + 1], paint);
}

void MeshBuilder::rect(const Vec3& c, const Vec3& u, const Vec3& v, const Paint& paint) {
  quad(c - u - v, c + u - v, c + u + v, c - u + v, paint);
}

void MeshBuilder::box(const Vec3& c, const Vec3& h, const Paint& paint, const Quat& rot) {
  Vec3 x = rot * Vec3{h.x, 0, 0}, y = rot * Vec3{0, h.y, 0}, z = rot * Vec3{0, 0, h.z};
  // Each face's (u, v) pair is ordered so u x v points out of the box.
  rect(c + x, y, z, paint);
  rect(c - x, z, y, paint);
  rect(c + y, z, x, paint);
  rect(c - y, x, z, paint);
  rect(c + z, x, y, paint);
  rect(c - z, y, x, paint);
}

void MeshBuilder::cylinder(const Vec3& c, const Vec3& axisIn, float radius, float length,
                           int segments, const Paint& side, const Paint& cap,
                           const Paint* cap2) {
  segments = std::max(segments, 3);
  Vec3 axis = axisIn.normalized();
  Vec3 u, v;
  orthoBasis(axis, u, v);
  Vec3 bottom = c - axis * (length * 0.5f), top = c + axis * (length * 0.5f);
  auto ring = [&](int k) {
    // The modulo makes the last point exactly the first one again; the sine of a full turn in
    // floats is not quite 0 and would leave a crack at the seam.
    float a = 2.0f * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
    return (u * std::cos(a) + v * std::sin(a)) * radius;
  };
  for (int k = 0; k < segments; ++k) {
    Vec3 r0 = ring(k), r1 = ring(k + 1);
    quad(bottom + r0, bottom + r1, top + r1, top + r0, side);
    // Colours alternate all the way round only for an even count: with 5 segments, numbers 4 and 0
    // lie side by side in `cap`.
    const Paint& p = (cap2 && (k % 2 == 1)) ? *cap2 : cap;
    triangle(top, top + r0, top + r1, p);
    // The ring points are swapped compared with the top cap, so this one faces along -axis.
    triangle(bottom, bottom + r1, bottom + r0, p);
  }
}

void MeshBuilder::loft(const std::vector<LoftSection>& sections, const LoftPaint& sidePaint,
                       const Paint& backCap, const Paint& frontCap) {
  if (sections.size() < 2) return;
  const size_t n = sections.front().outline.size();
  if (n < 3) return;
  for (const LoftSection& s : sections)
    if (s.outline.size() != n) return;  // mismatched outlines cannot be joined
  // Wrapping i joins the last outline point to the first, which closes the sides without a
  // repeated point in the outline.
  auto at = [&](size_t s, size_t i) {
    const Vec2& p = sections[s].outline[i % n];
    return Vec3{p.x, p.y, sections[s].z};
  };
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    for (size_t i = 0; i < n; ++i) {
      Paint p = sidePaint(static_cast<int>(s), static_cast<int>(i));
      quad(at(s, i), at(s, i + 1), at(s + 1, i + 1), at(s + 1, i), p);
    }
  }
  std::vector<Vec3> front, back;
  for (size_t i = 0; i < n; ++i) {
    front.push_back(at(sections.size() - 1, i));
    // The first section is read backwards so that its cap faces -z, away from the loft.
    back.push_back(at(0, n - 1 - i));
  }
  polygon(front, frontCap);
  polygon(back, backCap);
}

void MeshBuilder::append(const Mesh& mesh, const Mat4& xf) {
  mesh_.vertices.reserve(mesh_.vertices.size() + mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    MeshVertex out = v;
    out.position = xf.transformPoint(v.position);
    // Renormalising removes the length a uniform scale gives the normal. Colour and surface come
    // along in the copy; the source's chunks do not.
    out.normal = xf.transformDirection(v.normal).normalized();
    mesh_.vertices.push_back(out);
  }
}

}  // namespace g51
