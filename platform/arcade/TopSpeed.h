#pragma once
// How fast a car can go flat out on level ground, worked out from its parts without driving
// it: the engine's torque curve and limiter, the ratio the transmission settles on at full
// throttle, the driven tyres' radius, air drag, downforce and rolling resistance (boost left
// out: the tank empties). The chase AI reads it from the car it chases, so its catch-up
// follows the cars' tuning instead of fixed numbers.
namespace g51 {

class VehicleController;

class TopSpeed {
 public:
  /// m/s; 0 for a car that cannot drive itself (no engine, no driven wheel, no body).
  static float of(const VehicleController& car);
};

}  // namespace g51
