#pragma once
// A dynamic (or kinematic) body simulated by the physics world.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class RigidBody : public Component {
 public:
  static constexpr const char* kClassName = "RigidBody";
  const char* className() const override { return kClassName; }

  float mass = 1.0f;  ///< kg
  // The physics implementation adds velocity, angular velocity, kinematic flag, forces.
};

}  // namespace g51
