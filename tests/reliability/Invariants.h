#pragma once
// What must hold after every frame, whatever the player does: the store's values stay in
// their ranges, counters never run backwards, and the kit never writes the vehicle's state.
#include <optional>
#include <string>

namespace g51 {

class Runtime;

class Invariants {
 public:
  /// Null when everything holds, else what broke.
  std::optional<std::string> check(Runtime& rt);
  long writesChecked() const { return checked_; }

 private:
  int lastBought_ = 0, lastCheckpoints_ = 0;
  long checked_ = 0;
};

}  // namespace g51
