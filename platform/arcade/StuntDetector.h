#pragma once
// Names the stunts an arcade car does and scores them, on the car's root.
//
// Values the game reads:
//   currentStunt()  the stunt under way, e.g. "Barrel Roll", "Double Back Flip + 360 Spin",
//                   "Big Air", "Drift"; empty while there is none. Air stunts are named
//                   as each rotation completes and cleared once the car has landed (on
//                   its wheels or not); a drift is named while it lasts.
//   score()         points so far; grows when a stunt ends: a clean landing scores the
//                   air stunt, a crash landing scores nothing; a drift scores by time.
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace g51 {

class VehicleController;

class StuntDetector : public Component {
 public:
  static constexpr const char* kClassName = "StuntDetector";
  const char* className() const override { return kClassName; }

  float completeTurn = 320;      ///< deg that count as a full rotation (a forgiving 360)
  float bigAirTime = 1.4f;       ///< s in the air that make "Big Air"
  float minAirTime = 0.35f;      ///< s in the air before rotations count
  float driftAngle = 18;         ///< deg of slide that start a drift
  float driftMinSpeed = 8;       ///< m/s
  float driftMinTime = 0.4f;     ///< s of sliding before it is named
  float flipPoints = 1000, rollPoints = 800, spinPoints = 500, bigAirPoints = 400;
  float driftPointsPerSecond = 250;

  const std::string& currentStunt() const { return text_; }
  float score() const { return score_; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  /// True when the car's slide is surely under driftAngle, so slipAngle's arctangent can wait.
  bool surelyBelowDriftAngle(const Quat& rot);
  float driftTangentOf_ = NAN;  ///< the driftAngle driftTangent_ was computed for
  float driftTangent_ = 0;      ///< tan(driftAngle), with a safety margin below it

  void rebuildText();
  void endAirStunt(bool clean);
  Ref<VehicleController> vehicle_;
  std::string text_;
  float score_ = 0;
  // Air state
  bool inAir_ = false;
  float pitchDeg_ = 0, yawDeg_ = 0, rollDeg_ = 0;  ///< signed accumulated turns in the air
  int flips_ = 0, rolls_ = 0, spins_ = 0;
  bool bigAir_ = false;
  bool flipForward_ = false;
  float groundTime_ = 0;
  // Drift state
  float driftTime_ = 0, driftEndTime_ = 0;
  bool drifting_ = false;
};

}  // namespace g51
