#pragma once
// Rotation help for an arcade car, on the car's root.
//
// Values the game writes:
//   flipPower           rad/s^2 of extra rotation per unit input while airborne, per car
//                       axis: x from the pitch input, y from the yaw input, z (roll) from
//                       the steering input. (10, 10, -10) makes stunts easy; zero: none.
//   rotationCorrection  how strongly the car levels itself in the air, per axis: x pulls
//                       the nose level, y damps spinning about the vertical, z pulls the
//                       roll level (1/s^2 stiffness, critically damped). Zero: none.
//   stopFlip            rights a car lying on its side or roof: after a moment at rest it
//                       is lifted and turned back onto its wheels.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class VehicleController;

class FlipControl : public Component {
 public:
  static constexpr const char* kClassName = "FlipControl";
  const char* className() const override { return kClassName; }

  Vec3 flipPower;
  Vec3 rotationCorrection;
  bool stopFlip = false;
  float rightingDelay = 1.0f;   ///< s lying on its side before it is righted
  float rightingRate = 7.0f;    ///< rad/s^2 turning it back

  bool righting() const { return righting_; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  Ref<VehicleController> vehicle_;
  float lyingTime_ = 0;
  bool righting_ = false;
};

}  // namespace g51
