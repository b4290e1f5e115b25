#pragma once
// Procedural props of the course and the garage. Each is modelled around its own origin
// on the ground (y = 0) unless said otherwise, metres throughout.
#include "platform/render/Mesh.h"

namespace g51 {

class PropMeshes {
 public:
  /// Five-pointed star in the x-y plane, centred on the origin, facing +-z, with a faceted
  /// bevel so it sparkles as it spins about y. It glows in the draw's tint (gold, say).
  static Mesh star(float outerRadius = 0.8f, float innerRadius = 0.36f, float thickness = 0.3f);
  /// Checkpoint arch over the road: two posts and a striped beam; `width` between the
  /// posts' inner faces, `height` to the beam's underside. Stripes are Paint (tintable).
  static Mesh gate(float width = 14.0f, float height = 5.0f);
  /// Wedge rising along +z from 0 to `height` over `length`, `width` across.
  static Mesh ramp(float width = 6.0f, float length = 10.0f, float height = 2.0f);
  /// Low-poly pine: trunk plus three stacked cones, `height` tall.
  static Mesh tree(float height = 7.0f);
  /// Irregular boulder about `size` across; `seed` varies the shape.
  static Mesh rock(float size = 2.0f, unsigned seed = 1);
  /// Faceted ball of `radius` about the origin.
  static Mesh sphere(float radius = 0.5f, const Paint& paint = {}, int rings = 7, int segments = 12);
  /// Dark disc lying just above the ground, drawn with a translucent tint under cars.
  static Mesh shadowBlob(float radiusX = 1.2f, float radiusZ = 2.3f);
  /// A ceiling spotlight: a dark can hanging from the origin, its lens glowing at the
  /// bottom (0.5 m down).
  static Mesh spotlamp();
  /// Cone with its base centred on `base`, tip `height` along +y.
  static void cone(class MeshBuilder& b, const Vec3& base, float radius, float height,
                   int segments, const Paint& paint);
};

}  // namespace g51
