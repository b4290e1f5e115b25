#pragma once
// Appends flat-shaded primitives to a mesh. Winding rule used everywhere: a triangle
// (a, b, c) faces along (b - a) x (c - a); the renderer culls the other side.
#include <functional>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"

namespace g51 {

/// One cross-section of a loft: an outline in the (x, y) plane placed at `z`.
struct LoftSection {
  float z = 0;               ///< metres along the loft
  std::vector<Vec2> outline; ///< counter-clockwise seen from +z; same count in every section
};

class MeshBuilder {
 public:
  /// Paint of the side face between sections `segment` and `segment + 1` along outline
  /// edge `edge` (from point `edge` to `edge + 1`).
  using LoftPaint = std::function<Paint(int segment, int edge)>;

  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Paint& paint);
  /// Corners in order around the face; split along a-c.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Paint& paint);
  /// Convex loop, fanned from its first point.
  void polygon(const std::vector<Vec3>& loop, const Paint& paint);
  /// Rectangle centred on `center` spanning +-u and +-v; faces along u x v.
  void rect(const Vec3& center, const Vec3& u, const Vec3& v, const Paint& paint);
  /// Box with half extents `half` (metres), rotated by `rotation` about its centre.
  void box(const Vec3& center, const Vec3& half, const Paint& paint,
           const Quat& rotation = Quat::identity());
  /// Closed cylinder around `axis` (unit), `length` metres long, centred on `center`.
  /// The caps are fanned from the centre; `capPaint2`, when given, alternates with
  /// `capPaint` per segment so a turning wheel shows its spokes.
  void cylinder(const Vec3& center, const Vec3& axis, float radius, float length, int segments,
                const Paint& sidePaint, const Paint& capPaint, const Paint* capPaint2 = nullptr);
  /// Sections joined in order (z increasing), closed with caps at both ends.
  void loft(const std::vector<LoftSection>& sections, const LoftPaint& sidePaint,
            const Paint& backCap, const Paint& frontCap);
  /// Copies `mesh` transformed by `transform` (uniform scale keeps normals right).
  void append(const Mesh& mesh, const Mat4& transform);

  size_t vertexCount() const { return mesh_.vertices.size(); }
  /// Room for this many more triangles, for builders that know their size up front.
  void reserveTriangles(size_t count) { mesh_.vertices.reserve(mesh_.vertices.size() + 3 * count); }
  Mesh take() { return std::move(mesh_); }

 private:
  void vertex(const Vec3& p, const Vec3& n, const Paint& paint);
  Mesh mesh_;
};

/// Two bases u, v with u x v = axis (unit), for building faces around an axis.
void orthoBasis(const Vec3& axis, Vec3& u, Vec3& v);

}  // namespace g51
