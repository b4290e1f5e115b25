#pragma once
// Hands the game components the objects the scene's builders made: the garage controller
// and its showcase camera, the restart, the left-stars label, the checkpoint trial and the
// vehicle menu with its HUD.
#include "platform/math/Vec.h"

namespace g51 {

struct Course;
struct GameSceneParts;

class GameWiring {
 public:
  static constexpr float kFirstDriftSpeed = 1.2f;  ///< m/s, the showcase camera's opening drift
  static constexpr float kTrialSeconds = 30.0f;    ///< starting time of a time trial

  static void garage(GameSceneParts& parts);
  static void trial(GameSceneParts& parts);
  /// The vehicle menu: car templates, spawn point and direction, the HUD it fills.
  static void drive(GameSceneParts& parts, const Vec3& spawnPoint, const Vec3& spawnDirection);
  /// The world guard: the road, the fence and the ground it keeps every car on; the garage's
  /// respawn and the vehicle menu's chasers use it.
  static void guard(GameSceneParts& parts, const Course& course);
};

}  // namespace g51
