#include "game/drive/AnimationScript.h"

#include <cmath>

#include "game/drive/ViewerRange.h"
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

// The bob's place, in phases' travel, `phase` (0..4) phases into a swing: up to 1 in the
// first, back through 0 to -1 over the next two, up to 0 in the fourth.
float swing(double phase) { return static_cast<float>(phase < 1 ? phase : (phase < 3 ? 2 - phase : phase - 4)); }

// Which way phase `index` (0..3) of a swing goes: forward in the first and the last.
float phaseDirection(int index) { return index == 0 || index == 3 ? 1.0f : -1.0f; }

}  // namespace

bool AnimationScript::floatingForward() const { return static_cast<int>(floatPhase_) % 2 == 0; }

std::unique_ptr<Component> AnimationScript::clone() const {
  auto copy = std::make_unique<AnimationScript>(*this);
  copy->inRange_ = copy->held_ = false;  // the copy joins a range of its own
  return copy;
}

void AnimationScript::advanceBob(double dt) {
  const float travelPerSecond = floatSpeed / kReferenceFrameSeconds;
  if (floatRate > 0) {
    floatPhase_ += static_cast<float>(dt) / floatRate;
  } else {
    // No length to a phase: each frame's step goes the way its phase does.
    floatOffset_ += phaseDirection(static_cast<int>(floatPhase_)) * travelPerSecond * static_cast<float>(dt);
    floatPhase_ += 1;
  }
  // Kept within one swing (four phases), so the place repeats exactly from swing to swing.
  if (floatPhase_ >= 4) floatPhase_ = std::fmod(floatPhase_, 4.0);
  if (floatRate > 0) floatOffset_ = travelPerSecond * floatRate * swing(floatPhase_);
}

bool AnimationScript::nearViewer() {
  if (!(animateWithin > 0)) return true;
  const SceneObject* v = viewer;
  if (!v) return true;
  // A held star does not move: its world place is worked out again only once it has.
  const SceneObject& self = object();
  const uint64_t stamp = self.worldTransformStamp();
  if (stamp != placeStamp_ || placeOf_ != &self) {  // a clone carries its original's cache
    place_ = self.position();
    placeStamp_ = stamp;
    placeOf_ = &self;
  }
  return (place_ - v->position()).lengthSquared() <= animateWithin * animateWithin;
}

void AnimationScript::onUpdate() {
  const float dt = runtime().time().deltaTime();
  if (!inRange_ && viewer && animateWithin > 0) {
    inRange_ = true;
    ViewerRange::of(*viewer).adopt(*this);
    stepInRange(dt, runtime().time().time());
    Component::onUpdate();  // Component's own, empty: takes this script off the frame pass
    return;
  }
  step(dt);
}

bool AnimationScript::canBeHeld() const {
  return isAnimated && (!isFloating || floatRate > 0) && (!isScaling || scaleRate > 0);
}

void AnimationScript::hold() {
  if (canBeHeld()) held_ = true;
}

void AnimationScript::stepInRange(float dt, double now) {
  if (held_) {
    held_ = false;
    catchUp(now - dt - steppedAt_);
  }
  step(dt);
  steppedAt_ = now;
}

void AnimationScript::catchUp(double seconds) {
  if (!isAnimated || !(seconds > 0)) return;
  if (isRotating) spinSeconds_ += seconds;
  if (isFloating) advanceBob(seconds);
  if (isScaling && scaleRate > 0) {
    scaleTimer_ += static_cast<float>(seconds);
    while (scaleTimer_ >= scaleRate) {
      scaleTimer_ -= scaleRate;
      scalingUp_ = !scalingUp_;
    }
  }
}

void AnimationScript::step(float dt) {
  if (!isAnimated) return;
  if (isRotating) spinSeconds_ += dt;
  if (isFloating) advanceBob(dt);
  const bool shown = nearViewer();
  SceneObject& self = object();

  if (shown && spinSeconds_ != spinShown_) {
    self.rotate(rotationAngle * (rotationSpeed * static_cast<float>(spinSeconds_ - spinShown_)));
    spinShown_ = spinSeconds_;
  }
  if (shown && floatOffset_ != floatShown_) {
    moveAlongOwnAxes(self, {0, 0, floatOffset_ - floatShown_});
    floatShown_ = floatOffset_;
  }

  if (isScaling) {
    scaleTimer_ += dt;
    if (shown) {
      const Vec3& goal = scalingUp_ ? endScale : startScale;
      self.setLocalScale(Vec3::lerp(self.localScale(), goal, clamp01(scaleSpeed * dt)));
    }
    if (scaleTimer_ >= scaleRate) {
      scaleTimer_ = 0;
      scalingUp_ = !scalingUp_;
    }
  }
}

}  // namespace g51
