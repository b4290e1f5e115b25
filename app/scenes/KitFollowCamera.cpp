#include "app/scenes/KitFollowCamera.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace g51 {

void KitFollowCamera::onStart() { place(1.0f); }

void KitFollowCamera::onLateUpdate() {
  // Exponential easing, so the lag is the same at any frame rate.
  const float dt = runtime().time().deltaTime();
  place(1.0f - std::exp(-followRate * dt));
}

void KitFollowCamera::place(float blend) {
  if (!target || target->destroyed()) return;
  const Vec3 p = target->position();
  // Only the heading counts: the camera neither rolls nor pitches with the car.
  Vec3 f = target->forward();
  f.y = 0;
  const float len = f.length();
  f = len > 1e-4f ? f / len : Vec3{0, 0, 1};
  const Vec3 spot = p - f * distance + Vec3{0, height, 0};
  SceneObject& cam = object();
  cam.setPosition(Vec3::lerp(cam.position(), spot, blend));
  cam.lookAt(p + f * lookAhead + Vec3{0, lookHeight, 0});
}

}  // namespace g51
