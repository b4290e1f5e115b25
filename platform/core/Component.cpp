/*
 * Passes a component's requests on to its owner's scene and runtime. Turning it on or off records
 * the flag first, then runs hooks only for an attached, undestroyed component whose object is
 * active.
 */
#include "platform/core/Component.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace g51 {

Scene& Component::scene() const { return owner_->scene(); }
Runtime& Component::runtime() const { return owner_->scene().runtime(); }

bool Component::isActiveAndEnabled() const {
  return owner_ && !destroyed_ && enabled_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->scene().touchStructure();
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
  Scene& s = owner_->scene();
  if (enabled) {
    // A component not yet created is awakened; one created earlier needs only its enable hooks.
    if (!created_) s.awaken(*this);
    else s.enableHooks(*this);
  } else {
    s.disableHooks(*this);
  }
}

void Component::invoke(const std::string& op, float delaySeconds, BoundArg arg) {
  if (!owner_) return;
  runtime().invoke(*this, op, delaySeconds, std::move(arg));
}

}  // namespace g51
