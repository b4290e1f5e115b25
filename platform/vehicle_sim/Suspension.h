#pragma once
// The springs and dampers between the body and its wheels when the physics world carries the
// body. Each wheel is a ray cast down from its mount: how far the wheel is pushed up into
// its travel sets the spring's force, how fast it moves sets the damper's. The springs are
// preloaded with the wheel's share of the weight, so a car at rest on level ground stands
// with every wheel at its resting point (compression 0). An anti-roll bar pushes the two
// wheels of an axle toward the same compression.
//
// Car frame: x to the right, y up, z ahead; the body object's origin lies on the ground
// under the centre of gravity when the car stands at rest.
namespace g51 {

struct SuspensionSettings {
  double springRate = 36000;     ///< N/m per wheel, beyond the preload
  double damping = 3600;         ///< N s/m per wheel
  double antiRollRate = 14000;   ///< N/m per axle, per m of compression difference
  double travelUp = 0.12;        ///< m the wheel can rise above its resting point (bump)
  double travelDown = 0.18;      ///< m it can drop below it (droop)
  double bumpStopRate = 250000;  ///< N/m once the wheel passes its full bump travel
  double maxLoadFactor = 12;     ///< a wheel's force at most, in static loads

  void validate() const;  ///< throws std::invalid_argument
};

class Suspension {
 public:
  explicit Suspension(SuspensionSettings settings);
  const SuspensionSettings& settings() const { return settings_; }

  /// N along the contact normal for a wheel carrying `staticLoad` N at rest, pushed up
  /// `compression` m (negative: drooping) and moving up at `compressionSpeed` m/s, with the
  /// anti-roll bar's share `antiRoll` N. Never pulls the wheel onto the ground.
  double force(double staticLoad, double compression, double compressionSpeed, double antiRoll) const;

 private:
  SuspensionSettings settings_;
};

}  // namespace g51
