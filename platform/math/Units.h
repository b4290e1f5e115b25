#pragma once
// Unit conversions and physical constants the whole project shares, so each has one value.
// (Degrees and radians are in Vec.h beside kPi.)
#include <numbers>

namespace g51 {

constexpr double kRadSToRpm = 60.0 / (2.0 * std::numbers::pi);  ///< rpm per rad/s
constexpr double kRpmToRadS = 1.0 / kRadSToRpm;                 ///< rad/s per rpm

/// m/s^2 downward: the physics world's default pull, and what the vehicle simulation's
/// chassis assumes unless its settings say otherwise.
constexpr double kGravity = 9.81;

}  // namespace g51
