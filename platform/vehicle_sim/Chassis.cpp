/*
 * Derives body axes, wheel positions, loads and speeds from the pose and velocity, and advances
 * the pose with integrate(). Nothing is cached, so outside changes to the public pose and velocity
 * show in the next query.
 */
#include "platform/vehicle_sim/Chassis.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace g51 {

void ChassisSettings::validate() const {
  const auto require = [](bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("ChassisSettings: ") + what);
  };
  require(mass > 0 && yawInertia > 0, "mass and yawInertia must be above 0");
  require(cgToFrontAxle > 0 && cgToRearAxle > 0 && halfTrack > 0,
          "axle distances and halfTrack must be above 0");
  require(cgHeight >= 0 && dragArea >= 0 && airDensity >= 0, "heights and drag not negative");
  // The upper limit stays just short of a quarter turn (about 1.571 rad).
  require(maxSteerAngle > 0 && maxSteerAngle < 1.5, "maxSteerAngle must lie in (0, 1.5) rad");
  require(gravity > 0, "gravity must be above 0");
  require(frontRollShare >= 0 && frontRollShare <= 1, "frontRollShare must lie in [0, 1]");
}

Chassis::Chassis(ChassisSettings settings) : settings_(settings) { settings_.validate(); }

PlaneVector Chassis::forward(double steer) const {
  const double a = pose.heading + steer;
  return {std::sin(a), std::cos(a)};
}

PlaneVector Chassis::right(double steer) const {
  const double a = pose.heading + steer;
  return {std::cos(a), -std::sin(a)};
}

PlaneVector Chassis::wheelOffset(int wheel) const {
  // Odd wheel numbers are on the right, and numbers below 2 are on the front axle.
  const double side = (wheel & 1) ? settings_.halfTrack : -settings_.halfTrack;
  const double along = wheel < 2 ? settings_.cgToFrontAxle : -settings_.cgToRearAxle;
  const PlaneVector f = forward(), r = right();
  return {r.x * side + f.x * along, r.z * side + f.z * along};
}

double Chassis::staticLoad(int wheel) const {
  const double weight = settings_.mass * settings_.gravity;
  // Each axle carries weight in proportion to the centre of gravity's distance from the other
  // axle. By default the front share is 1.45 / 2.65 = 0.547, so each front wheel takes about 27%
  // of the weight.
  const double axleShare =
      (wheel < 2 ? settings_.cgToRearAxle : settings_.cgToFrontAxle) / settings_.wheelbase();
  return 0.5 * weight * axleShare;
}

double Chassis::forwardSpeed() const {
  return forward().dot({velocity.x, velocity.z});
}

double Chassis::sidewaysSpeed() const {
  return right().dot({velocity.x, velocity.z});
}

void Chassis::integrate(double h) {
  pose.x += velocity.x * h;
  pose.z += velocity.z * h;
  // Wraps the heading into -pi..pi, so it doesn't grow without bound while the vehicle circles.
  pose.heading = std::remainder(pose.heading + velocity.yawRate * h, 2.0 * std::numbers::pi);
  // An upward velocity alone is enough to enter, so a body resting at height 0 can be launched.
  if (pose.height > 0 || velocity.y > 0) {
    velocity.y -= settings_.gravity * h;
    pose.height += velocity.y * h;
    // Landing ends the fall without a bounce: height and vertical speed both return to exactly 0.
    if (pose.height <= 0) {
      pose.height = 0;
      velocity.y = 0;
    }
  }
}

}  // namespace g51
