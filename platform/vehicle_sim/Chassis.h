#pragma once
// The vehicle body on flat ground: its mass and geometry, its pose in the ground plane
// and its velocity.
//
// World axes as the engine has them: x to the right, y up, z forward. The heading is the
// yaw angle in radians about +y, 0 facing +z, positive turning toward +x (a right turn,
// like positive steering). Body axes: forward (z) and right (x). The body stays level: the
// model has no roll or pitch, only a height above the ground for a lifted vehicle falling
// back onto its wheels.
#include <array>

#include "platform/math/Units.h"

namespace g51 {

struct ChassisSettings {
  double mass = 1250;            ///< kg
  double cgToFrontAxle = 1.2;    ///< m, centre of gravity to front axle
  double cgToRearAxle = 1.45;    ///< m, centre of gravity to rear axle
  double halfTrack = 0.78;       ///< m, centre line to wheel centre
  double cgHeight = 0.5;         ///< m above the ground, for load transfer
  double frontRollShare = 0.6;   ///< 0..1 of the sideways load transfer the front axle takes
  double yawInertia = 2100;      ///< kg m^2 about the vertical axis
  double dragArea = 0.7;         ///< m^2, drag coefficient times frontal area
  double airDensity = 1.2;       ///< kg/m^3
  double maxSteerAngle = 0.6;    ///< rad of road wheel angle at full steering
  double gravity = kGravity;         ///< m/s^2

  double wheelbase() const { return cgToFrontAxle + cgToRearAxle; }  ///< m
  void validate() const;  ///< throws std::invalid_argument
};

struct PlanarPose {
  double x = 0;        ///< m
  double z = 0;        ///< m
  double heading = 0;  ///< rad about +y, 0 facing +z
  double height = 0;   ///< m of the body above its resting height
};

struct BodyVelocity {
  double x = 0;        ///< m/s, world
  double y = 0;        ///< m/s, world (up)
  double z = 0;        ///< m/s, world
  double yawRate = 0;  ///< rad/s about +y, positive turning right
};

struct PlaneVector {
  double x = 0, z = 0;
  double dot(const PlaneVector& o) const { return x * o.x + z * o.z; }
};

class Chassis {
 public:
  explicit Chassis(ChassisSettings settings);
  const ChassisSettings& settings() const { return settings_; }

  PlanarPose pose;
  BodyVelocity velocity;

  /// Unit vectors of the body in world axes, and rotated further by `steer` rad.
  PlaneVector forward(double steer = 0) const;
  PlaneVector right(double steer = 0) const;

  /// Wheel 0 front left, 1 front right, 2 rear left, 3 rear right: offset from the centre
  /// of gravity in world axes (m).
  PlaneVector wheelOffset(int wheel) const;
  /// N each wheel carries standing still.
  double staticLoad(int wheel) const;

  double forwardSpeed() const;   ///< m/s along the body, negative when reversing
  double sidewaysSpeed() const;  ///< m/s to the body's right
  bool airborne() const { return pose.height > 0; }

  /// Moves the pose on by h seconds of the current velocity and lets a lifted body fall.
  void integrate(double h);

 private:
  ChassisSettings settings_;
};

}  // namespace g51
