#pragma once
// One raycast wheel: its settings (set by the car template) and what the last physics step
// found. Car frame: +z forward, +y up, +x right; the origin on the ground midway between the
// axles, so `position` holds the wheel centre of a car standing at rest on level ground.
#include <string>

#include "platform/math/Vec.h"
#include "platform/core/Ref.h"

namespace g51 {

class SceneObject;
class RigidBody;

struct WheelSettings {
  Vec3 position;              ///< m, car frame: the wheel centre at rest
  float radius = 0.33f;       ///< m
  float travelUp = 0.15f;     ///< m the wheel can rise above `position` (bump)
  float travelDown = 0.20f;   ///< m it can drop below it (droop)
  float springRate = 30000;   ///< N/m; the preload that holds the car at rest is added to it
  float damping = 3000;       ///< N s/m
  float grip = 1.1f;          ///< tyre friction coefficient on tarmac
  /// How much of the grip a loose surface (grass: Collider::tyreGrip below 1) takes away
  /// this tyre keeps, 0..1: 0 a road tyre that loses all of it, 1 a knobbly tyre that grips
  /// as on tarmac. The surface factor is tyreGrip + (1 - tyreGrip) * offRoadGrip.
  float offRoadGrip = 0.0f;
  bool steered = false;       ///< turns with the steering (front wheels)
  bool driven = false;        ///< the engine drives it
  bool handbraked = false;    ///< locked by the handbrake (rear wheels)
  Ref<SceneObject> visual;  ///< the wheel object the controller turns and steers
};

struct WheelState {
  bool grounded = false;
  float compression = 0;      ///< m above `position` (negative: drooping)
  float load = 0;             ///< N, suspension force this step
  Vec3 contactPoint;          ///< world, m
  Vec3 contactNormal;         ///< world
  float steerAngle = 0;       ///< deg, positive to the right
  float spinAngle = 0;        ///< deg, about the axle
  float angularSpeed = 0;     ///< rad/s, forward rolling positive
  float lateralSlip = 0;      ///< m/s sideways at the contact patch
  float longitudinalSlip = 0; ///< m/s the tyre wants to spin or lock beyond rolling
  Ref<RigidBody> groundBody;  ///< the body driven over, if any
  float surfaceGrip = 1;      ///< the ground's Collider::tyreGrip under the wheel (1 in the air)
};

}  // namespace g51
