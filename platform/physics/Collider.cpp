#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

RigidBody* Collider::attachedRigidBody() const { return object().getComponentInParent<RigidBody>(); }

}  // namespace g51
