#pragma once
// Turns the mesh kinds that MeshRenderer components name into uploaded meshes, building
// each (kind, size, param) once. Kinds it knows:
//
//   size is the extent in metres (the mesh is fitted into a box of that size):
//     "box", "sphere", "cylinder" (axis y), "ramp" (rising along +z), "gate" (arch across
//     x), "star" (facing z), "wheel" (axle x; size.y is the diameter, size.x the width),
//     "lightcone" (a beam of light rising to its tip, glowing in the draw's tint: draw it
//     translucent), "halo" (a glowing ball, brightest in the middle: draw it translucent)
//   size scales the natural model (one = as modelled, metres):
//     "car.NAME.body", "car.NAME.cabin", "car.NAME.wheel", "car.NAME.lights" with NAME one of hatchback,
//     muscle, buggy, truck, police, interceptor (see CarMeshes for the car frame);
//     "tree", "rock", "shadow", "garage", "turntable", "spotlamp", "terrain", "road",
//     "puff", "spark" (flat particle shapes facing -z, glowing in the draw's tint)
//
// "terrain" and "road" are placeholders (rolling hills, an oval) until the game registers
// builders that read its course (`param` carries the course file). An unknown kind draws
// as a box, so a typo shows on screen instead of leaving a hole.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/MeshRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace g51 {

class MeshLibrary {
 public:
  /// Builds the mesh for a component's kind, size and param.
  using Builder = std::function<Mesh(const MeshRenderer&)>;

  /// `renderer` may be null for a library that only builds (tests, colliders).
  explicit MeshLibrary(Renderer* renderer) : renderer_(renderer) {}

  /// Adds or replaces the builder of `kind`; meshes already built for it are rebuilt on
  /// their next use.
  void registerKind(const std::string& kind, Builder builder);
  /// The uploaded mesh for `mr`, built on first use; invalid without a renderer.
  MeshHandle get(const MeshRenderer& mr);
  /// The CPU mesh a kind builds (no upload); for tests and colliders.
  Mesh build(const MeshRenderer& mr) const;
  /// The paint a car part takes when its component's colour is left white.
  static bool carPaint(const std::string& kind, Color& out);
  size_t cachedCount() const { return cache_.size(); }

 private:
  Renderer* renderer_;
  std::unordered_map<std::string, Builder> custom_;
  std::unordered_map<std::string, MeshHandle> cache_;
};

}  // namespace g51
