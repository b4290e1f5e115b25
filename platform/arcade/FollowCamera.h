#pragma once
// A chase camera: follows its target from behind and above, smoothed, looking a little
// ahead of the car. Put it on the camera's object.
//
// Values the game writes:
//   target        the object followed (the car's root)
//   stayLevel     true: the horizon stays level whatever the car does; false: the camera
//                 leans with the car (rolls and pitches with it)
//   initialise()  jumps straight to the place behind the target (after a spawn)
// It moves in onLateUpdate, after the car has moved for the frame, and keeps out of the
// ground and walls by pulling in along a ray from the car. The smoothing acts on the
// camera's place relative to the car, not on its place in the world, so a fast car is not
// left behind: at 100 mph it is still about 7 m away and a tenth of a 16:9 screen wide.
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace g51 {

class SceneObject;
class Bindings;
class RigidBody;

class FollowCamera : public Component {
 public:
  static constexpr const char* kClassName = "FollowCamera";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  Ref<SceneObject> target;
  bool stayLevel = true;
  float distance = 6.0f;          ///< m behind the target
  float height = 2.3f;            ///< m above it
  float lookHeight = -0.4f;       ///< m above the target's origin the camera looks at: low, so
                                  ///< the car sits above the HUD's speed panel
  float clearLineHeight = 1.0f;   ///< m above the target's origin the line to the camera is
                                  ///< kept clear from (above the ground the car stands on)
  float lookAhead = 0.12f;        ///< s of the target's motion the aim leads by
  float followSharpness = 5.0f;   ///< 1/s; higher follows tighter
  float turnSharpness = 4.0f;     ///< 1/s the heading catches up with the car's
  float speedPullBack = 0.015f;   ///< m more distance per m/s of speed
  float baseFieldOfView = 60;     ///< deg, written to a Camera on the object if there is one
  float speedFieldOfView = 0.12f; ///< deg more per m/s
  float collisionMargin = 0.3f;   ///< m kept from whatever is between the car and the camera
  /// m: the roof height (top of the target's box colliders above its origin) distance and
  /// height are set for. A taller car is framed from further back and higher, so a
  /// truck's cab does not fill the screen and hide the road ahead.
  float referenceRoofHeight = 1.45f;
  /// m the aim rises for each unit the roof height stands over referenceRoofHeight's: a
  /// truck is drawn lower, so its cab stays clear of the top of the screen (the banner's
  /// and the HUD's row there) while its wheels stay above the speed panel.
  float tallCarAimRise = 0.4f;

  void initialise();
  /// Bound operation "SetStayLevel" (bool) for a HUD toggle.
  void SetStayLevel(bool level) { stayLevel = level; }

  void onLateUpdate() override;

 private:
  Vec3 desiredPosition(const Vec3& heading, const Vec3& velocity) const;
  /// m above the target's origin the camera looks at, before the look-ahead.
  float aimHeight() const { return lookHeight + tallCarAimRise * (framing_ - 1); }
  float measureFraming() const;
  Vec3 targetHeading(const Vec3& velocity) const;
  /// The target's rigid body, or null: found again only when the target or the scene's
  /// structure changed, not searched for among the car's components several times a frame.
  RigidBody* targetBody();
  Vec3 targetVelocity();
  Ref<RigidBody> body_;
  const SceneObject* bodyOf_ = nullptr;
  uint64_t bodyVersion_ = 0;
  Vec3 heading_{0, 0, 1};
  Vec3 offset_;  ///< m, the camera's place less the target's, smoothed
  Vec3 up_{0, 1, 0};
  bool initialised_ = false;
  float framing_ = 1;  ///< >= 1: the target's roof height over referenceRoofHeight
};

}  // namespace g51
