#pragma once
// What the renderer draws for an object: a procedural mesh named by kind, sized and coloured.
// Kept as plain data here so game code and vehicle templates need no graphics library; the
// renderer turns the kind into geometry once and caches it.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace g51 {

class MeshRenderer : public Component {
 public:
  bool wantsFrameHooks() const override { return false; }
  static constexpr const char* kClassName = "MeshRenderer";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<MeshRenderer>(*this); }

  /// "box", "sphere", "cylinder", "wheel", "star", "gate", "ramp", "terrain", "road",
  /// "car.hatchback.body", ... The renderer documents the kinds it knows.
  std::string mesh = "box";
  Vec3 size = Vec3::one();  ///< m, the mesh's extent before the object's scale
  Color color = Color::white();
  /// Whether it darkens what lies beyond it from the sun. The ground and the garage room
  /// only receive: the ground would shade itself for nothing, the room would shut out the sun.
  bool castShadows = true;
  /// Extra text the kind may need (the course file for "terrain" and "road").
  std::string param;
};

}  // namespace g51
