#pragma once
// The kit scene's chase camera: it trails the car from behind and above, easing toward that
// spot so steering and braking do not jolt the view. It aims at a point just under the car so
// the car sits above the middle of the screen, clear of the instrument cluster.
#include "platform/core/Component.h"

namespace g51 {

class SceneObject;

class KitFollowCamera : public Component {
 public:
  static constexpr const char* kClassName = "KitFollowCamera";
  const char* className() const override { return kClassName; }

  Ref<SceneObject> target;  ///< the car; without one the camera stays put
  float distance = 8.0f;          ///< m behind the target
  float height = 3.0f;            ///< m above the target's origin
  float lookAhead = 0.0f;         ///< m ahead of the target the camera aims at
  float lookHeight = -0.3f;       ///< m above the target's origin the camera aims at
  float followRate = 4.0f;        ///< 1/s: how fast the camera closes on its spot

  void onStart() override;
  void onLateUpdate() override;

 private:
  void place(float blend);
};

}  // namespace g51
