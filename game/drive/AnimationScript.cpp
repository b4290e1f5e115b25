#include "game/drive/AnimationScript.h"

#include "platform/core/Runtime.h"

namespace g51 {

namespace {

// SceneObject::translate in local terms: the own axes are the local rotation's, seen through
// the parent's scale. It gives the same place without working out the world pose and its
// inverse through the parent, which every star would otherwise do every frame.
void moveAlongOwnAxes(SceneObject& o, const Vec3& delta) {
  Vec3 step = o.localRotation() * delta;
  if (const SceneObject* parent = o.parent()) {
    const Vec3 s = parent->lossyScale();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    step = {safeDiv(step.x, s.x), safeDiv(step.y, s.y), safeDiv(step.z, s.z)};
  }
  o.setLocalPosition(o.localPosition() + step);
}

}  // namespace

void AnimationScript::onUpdate() {
  if (!isAnimated) return;
  float dt = runtime().time().deltaTime();
  SceneObject& self = object();

  if (isRotating) self.rotate(rotationAngle * rotationSpeed * dt);

  if (isFloating) {
    floatTimer += dt;
    // The step is floatSpeed per reference frame, scaled by this frame's game time: a paused
    // or timed-up game (time scale 0) keeps its stars still, and the swing stays centred on
    // the start whatever the frame rate, so the visible star never drifts from its pickup volume.
    moveAlongOwnAxes(self, {0, 0, floatSpeed * dt / kReferenceFrameSeconds});
    if (floatTimer >= floatRate) {
      floatTimer = 0;
      if (goingUp) {
        floatSpeed = -floatSpeed;
        goingUp = false;
      } else {
        goingUp = true;
      }
    }
  }

  if (isScaling) {
    scaleTimer += dt;
    const Vec3& goal = scalingUp ? endScale : startScale;
    self.setLocalScale(Vec3::lerp(self.localScale(), goal, clamp01(scaleSpeed * dt)));
    if (scaleTimer >= scaleRate) {
      scaleTimer = 0;
      scalingUp = !scalingUp;
    }
  }
}

}  // namespace g51
