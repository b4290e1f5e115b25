#pragma once
// Seeded random play: clicks, presses and releases on random points and on random active
// widgets, touch holds, keys and tilt readings, including extreme and broken ones.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Random.h"

namespace g51 {

class Runtime;

class Monkey {
 public:
  Monkey(Runtime& runtime, uint64_t seed) : rt_(&runtime), random_(seed) {}
  /// Plays on another runtime (the game was started again).
  void retarget(Runtime& runtime) {
    rt_ = &runtime;
    mouseHeld_ = false;
    touches_.clear();
  }
  /// Queues this frame's random input (call before each frame).
  void act();
  long inputsTried() const { return inputs_; }
  /// What the monkey did in its last few actions, for a failure report.
  std::string recent() const;

 private:
  void note(const std::string& what);
  void clickWidget();
  Runtime* rt_;
  Random random_;
  long inputs_ = 0;
  bool mouseHeld_ = false;
  std::vector<int> touches_;
  std::vector<std::string> recent_;
};

}  // namespace g51
