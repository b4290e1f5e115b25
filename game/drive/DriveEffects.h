#pragma once
// What a car throws up as it drives, read every frame from its vehicle controller and put
// into the scene's shared particle systems (made once by `buildSystems`):
//   tyre smoke   a tyre sliding sideways or spinning/locking on the road, and every
//                handbrake turn at speed
//   dust         a wheel rolling or sliding on the grass and dirt beside the road
//   boost flame  from the exhausts while the boost burns
//   landing puff a ring of dust where each wheel touches down after a jump, carried on
//                with the car so the chase camera keeps it in view
//   star burst   gold sparks where the player's car picked up a star
// Emission goes by the scaled frame time, so a paused game puts out nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class CourseGuard;
class ParticleSystem;
class Scene;
class SceneObject;
class VehicleController;

class DriveEffects : public Component {
 public:
  static constexpr const char* kClassName = "DriveEffects";
  const char* className() const override { return kClassName; }
  unsigned frameHooks() const override { return kUpdateHook; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<DriveEffects>(*this); }

  // The shared systems' object names.
  static constexpr const char* kSmoke = "TyreSmoke";
  static constexpr const char* kDust = "Dust";
  static constexpr const char* kFlame = "BoostFlame";
  static constexpr const char* kLanding = "LandingPuff";
  static constexpr const char* kBurst = "StarBurst";

  /// Makes the object "Effects" with one particle system per kind (looks and caps set),
  /// unless the scene has it already. Returns it.
  static SceneObject& buildSystems(Scene& scene);

  std::vector<Vec3> exhausts;   ///< m, car frame: where the boost flame comes out
  float roadHalfWidth = 6.5f;   ///< m from the centre line counted as road (kerbs included)
  float slideSmokeSpeed = 2.5f; ///< m/s of a tyre's sideways slide before it smokes
  float spinSmokeSpeed = 4.0f;  ///< m/s of wheel spin or lock before it smokes
  float dustSpeed = 3.0f;       ///< m/s off the road before the wheels raise dust
  float landingAirTime = 0.35f; ///< s in the air that make a landing puff
  static constexpr float kLandingWindow = 0.4f;  ///< s after touch-down in which each wheel landing puffs
  static constexpr float kLandingCarry = 0.85f;   ///< share of the car's velocity the landing dust keeps

  /// Where a wheel's ground is: road (or ramp) or the ground beside it.
  bool onRoad(const Vec3& point);

  void onStart() override;
  void onUpdate() override;
  /// A star's volume entered: a burst of sparks where it stood.
  void onTriggerEnter(Collider& other) override;

 private:
  void wheelEffects(size_t wheel, float dt);
  void boostFlame(float dt);
  void landing(float dt);

  VehicleController* vc_ = nullptr;
  CourseGuard* guard_ = nullptr;
  ParticleSystem *smoke_ = nullptr, *dust_ = nullptr, *flame_ = nullptr, *landing_ = nullptr, *burst_ = nullptr;
  float owed_[4] = {0, 0, 0, 0};  ///< particles per wheel due but not yet emitted
  float flameOwed_ = 0;
  float lastAirTime_ = 0;         ///< s, the controller's air time at the last frame
  float landingLeft_ = 0;         ///< s left of the last landing's window
  float landingStrength_ = 0;     ///< 0.3..1, how hard the last landing was
  bool wheelPuffed_[4] = {false, false, false, false};  ///< each wheel's puff of the last landing
  size_t nearestRoad_ = 0;        ///< road point nearest at the last look
};

}  // namespace g51
