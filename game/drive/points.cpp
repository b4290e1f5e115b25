/*
 * Passes a trigger entry by the tagged player on to the time trial's incre(), if one is set.
 */
#include "game/drive/points.h"

#include "game/drive/CheckPoints.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace g51 {

void points::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(kPlayerTag) && scriptchk) scriptchk->incre();
}

}  // namespace g51
