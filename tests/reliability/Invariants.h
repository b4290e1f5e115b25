#pragma once
// What must hold after every frame, whatever the player does: the store's values stay in
// their ranges, counters never run backwards, the kit never writes the vehicle's state, and
// no car's chassis stays under the ground beneath it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace g51 {

class Runtime;

class Invariants {
 public:
  /// Null when everything holds, else what broke.
  std::optional<std::string> check(Runtime& rt);
  long writesChecked() const { return checked_; }

  /// Frames a chassis may spend under the ground (a crash may press one in for a moment, and
  /// the course's guard puts a sunk car back on top after half a second): one second at 60 Hz.
  static constexpr int kSunkFramesAllowed = 60;

 private:
  std::optional<std::string> checkCarsAboveGround(Runtime& rt);
  int lastBought_ = 0, lastCheckpoints_ = 0;
  long checked_ = 0;
  std::map<uint64_t, int> sunkFrames_;  ///< car object id: frames in a row its chassis was under the ground
};

}  // namespace g51
