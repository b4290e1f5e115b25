#include "platform/arcade/StuntDetector.h"

#include <algorithm>
#include <cmath>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

std::string times(int n, const std::string& name) {
  switch (n) {
    case 1: return name;
    case 2: return "Double " + name;
    case 3: return "Triple " + name;
    default: return name + " x" + std::to_string(n);
  }
}

}  // namespace

void StuntDetector::onStart() { vehicle_ = object().getComponent<VehicleController>(); }

void StuntDetector::rebuildText() {
  std::string t;
  auto add = [&](const std::string& part) { t += (t.empty() ? "" : " + ") + part; };
  if (flips_) add(times(flips_, flipForward_ ? "Front Flip" : "Back Flip"));
  if (rolls_) add(times(rolls_, "Barrel Roll"));
  if (spins_) add(spins_ == 1 ? std::string("360 Spin") : std::to_string(360 * spins_) + " Spin");
  if (bigAir_) add("Big Air");
  if (drifting_) add("Drift");
  text_ = t;
}

void StuntDetector::endAirStunt(bool clean) {
  if (clean)
    score_ += flips_ * flipPoints + rolls_ * rollPoints + spins_ * spinPoints + (bigAir_ ? bigAirPoints : 0);
  inAir_ = false;
  pitchDeg_ = yawDeg_ = rollDeg_ = 0;
  flips_ = rolls_ = spins_ = 0;
  bigAir_ = false;
}

bool StuntDetector::surelyBelowDriftAngle(const Quat& rot) {
  // Nearly every step the car rolls well inside the drift angle: comparing the tangent
  // answers that without the slip angle's arctangent. The margin (0.1 %) dwarfs atan2's
  // last-bit error, so near the angle the exact slip angle decides, as before. Only angles
  // strictly between 0 and 80 degrees are filtered; NaN compares false and takes the exact path.
  if (driftAngle != driftTangentOf_) {
    driftTangentOf_ = driftAngle;
    driftTangent_ = driftAngle > 0 && driftAngle < 80 ? std::tan(driftAngle * kDegToRad) * 0.999f : 0.0f;
  }
  const Vec3 v = vehicle_->body()->velocity();
  return std::fabs(v.dot(rot.right())) < std::fabs(v.dot(rot.forward())) * driftTangent_;
}

void StuntDetector::onPhysicsStep() {
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  if (!vehicle_ || !vehicle_->body()) return;
  const float dt = runtime().time().fixedDeltaTime();
  const Quat rot = object().rotation();

  if (vehicle_->airborne()) {
    // The turning counts only in the air: on the ground (nearly every step) it is not needed.
    const Vec3 w = rot.inverse() * vehicle_->body()->angularVelocity();  // car frame, rad/s
    groundTime_ = 0;
    // Turns count from take-off; they are named once the car has been up long enough to
    // call it a jump, and a completed turn stays completed (landing corrections turn back).
    pitchDeg_ += w.x * dt * kRadToDeg;
    yawDeg_ += w.y * dt * kRadToDeg;
    rollDeg_ += w.z * dt * kRadToDeg;
    if (vehicle_->airTime() >= minAirTime) inAir_ = true;
    if (inAir_) {
      auto count = [&](float deg) {
        float a = std::fabs(deg);
        return a < completeTurn ? 0 : 1 + static_cast<int>((a - completeTurn) / 360.0f);
      };
      int f = std::max(flips_, count(pitchDeg_)), r = std::max(rolls_, count(rollDeg_)),
          s = std::max(spins_, count(yawDeg_));
      bool big = bigAir_ || vehicle_->airTime() >= bigAirTime;
      if (f != flips_ || r != rolls_ || s != spins_ || big != bigAir_) {
        if (f != flips_) flipForward_ = pitchDeg_ > 0;
        flips_ = f;
        rolls_ = r;
        spins_ = s;
        bigAir_ = big;
        rebuildText();
      }
    }
  } else if (!inAir_) {
    pitchDeg_ = yawDeg_ = rollDeg_ = 0;  // a hop over a bump: forget its turning
  } else {
    // Touched down: give it a moment to settle so a bounce on two wheels still counts; on
    // its roof it has failed at once.
    groundTime_ += dt;
    const float upright = rot.up().dot(ArcadeSettings::worldUp());
    if (upright < 0) {
      endAirStunt(false);
      rebuildText();
    } else if (groundTime_ >= 0.25f) {
      endAirStunt(upright > 0.6f && vehicle_->wheelsOnGround() >= 2);
      rebuildText();
    }
  }

  // Drifts: sliding sideways fast on the ground.
  const bool sliding = !vehicle_->airborne() && vehicle_->speed() >= driftMinSpeed &&
                       !surelyBelowDriftAngle(rot) && vehicle_->slipAngle() >= driftAngle &&
                       vehicle_->forwardSpeed() > 0;
  if (sliding) {
    driftTime_ += dt;
    driftEndTime_ = 0;
    if (drifting_) score_ += driftPointsPerSecond * dt;
    if (!drifting_ && driftTime_ >= driftMinTime) {
      drifting_ = true;
      score_ += driftPointsPerSecond * driftTime_;
      rebuildText();
    }
  } else {
    driftTime_ = 0;
    if (drifting_) {
      driftEndTime_ += dt;
      if (driftEndTime_ >= 0.3f) {  // a wobble mid-drift keeps it going
        drifting_ = false;
        rebuildText();
      }
    }
  }
}

}  // namespace g51
