#pragma once
// The garage room on its plateau inside the loop: four turntables with the showcase cars
// and the showcase camera that drifts around the car on show.
#include "platform/math/Vec.h"

namespace g51 {

class Scene;
struct Course;
struct GameSceneParts;

class GarageWorldBuilder {
 public:
  static constexpr float kTurntableTop = 0.15f;          ///< m above the garage floor
  static constexpr float kCameraDistance = 4.2f;         ///< m, the showcase camera's usual distance
  static constexpr float kViewDistancePerSize = 1.5f;    ///< m of distance per m of car that fills the view
  /// Share of a car's height the camera aims at: below the middle, so the car sits above the
  /// garage's bottom row of panels.
  static constexpr float kLookHeight = 0.35f;
  static constexpr Vec3 kModelRoom{18, 6, 18};           ///< m, the size of the renderer's garage model
  static constexpr float kBeamRadius = 3.4f;             ///< m, a spotlight's pool of light on the floor

  static void build(Scene& scene, const Course& course, GameSceneParts& parts);
};

}  // namespace g51
