#pragma once
// The garage's showcase camera: drifts slowly around the car on show, always looking at
// it, and swings fast to a newly browsed car. The drift points lie in a box beside and in
// front of the car (positive world x and z only), so the camera never passes behind it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class Bindings;

class IdleCam : public Component {
 public:
  static constexpr const char* kClassName = "IdleCam";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr float kSlowSpeed = 0.3f;   ///< world units per second, the idle drift
  static constexpr float kSwingSpeed = 15.0f; ///< world units per second, the swing to a new car

  SceneObject* target = nullptr;  ///< the car looked at and drifted around
  SceneObject* cams = nullptr;    ///< the camera object moved and turned
  float speed = 0;                ///< world units per second; the scene gives the first drift's
 private:
  Vec3 idlevalue;                 ///< world position the camera flies to
 public:
  bool changecar = false;         ///< a fast swing to a newly browsed car is under way
  std::vector<SceneObject*> AllCars;  ///< the showcase cars by car index

  /// Aims at the stored selected car, shows it and puts the camera in its drift box.
  void initializecar();
  /// Draws a new drift point around `targ`: x + 0..2, y + 0.25..1.25, z + 3..5.
  void changeaxis(SceneObject* targ);

  const Vec3& destination() const { return idlevalue; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  /// Below this squared distance (world units^2) the camera has arrived.
  static constexpr float kArrivedSquared = 1e-10f;
  void drawAround(SceneObject* targ, float xSpan);
};

}  // namespace g51
