#pragma once
// Base of every collider. A trigger collider reports bodies entering it instead of
// pushing them away. The physics world turns these into Bullet shapes.
#include "platform/core/Component.h"

namespace g51 {

class RigidBody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  /// The rigid body this collider moves with (on this object or an ancestor), or null for a
  /// static collider.
  RigidBody* attachedRigidBody() const;
};

}  // namespace g51
