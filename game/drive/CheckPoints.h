#pragma once
// The checkpoint time trial: a countdown, one active checkpoint at a time, 6 seconds more for
// each one reached, and the best count of one run kept in the store. When the clock runs out
// the driving screen gives way to the time-up screen and game time stops (time scale 0)
// until a restart reloads the scene.
//
// The checkpoints are visited 0, 1, 2, ... 69, then 1, 2, ... 69 again: checkpoint 0 is only
// the start of a run. A scene with fewer checkpoints cycles the same way within the ones it
// has; one with more still turns back after 69.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace g51 {

class AudioSource;
class Bindings;
class Text;

class CheckPoints : public Component {
 public:
  static constexpr const char* kClassName = "CheckPoints";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr int kCheckpointCount = 70;
  static constexpr float kBonusSeconds = 6.0f;

  std::vector<SceneObject*> obecjts;  ///< the checkpoints in course order; only the current one active
 private:
  int32_t objnum = 0;                 ///< index of the current checkpoint
  int32_t checks = 0;                 ///< checkpoints reached in this run
 public:
  float timein = 0;                   ///< s left; the scene gives the starting time
  Text* timetext = nullptr;           ///< time left, whole seconds
  Text* checktext = nullptr;          ///< checkpoints reached in this run
  Text* bestcheck = nullptr;          ///< the best count ("checkpoints")
  Text* runcheck = nullptr;           ///< this run's count on the time-up screen, set at time-up
  SceneObject* hud = nullptr;         ///< the driving screen, hidden at time-up
  SceneObject* settings = nullptr;    ///< the driving screen's settings access, hidden at time-up
  SceneObject* timeupobj = nullptr;   ///< the time-up screen
  AudioSource* audio = nullptr;       ///< the checkpoint sound

  /// A checkpoint has been reached (reported by its points trigger).
  void incre();

  int current() const { return objnum; }
  int reached() const { return checks; }
  /// The checkpoint after `index` in an array of `count`.
  static int next(int index, size_t count);

  void onStart() override;
  void onUpdate() override;
};

}  // namespace g51
