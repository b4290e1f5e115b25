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
  static constexpr float kShowcaseCentreHeight = 0.7f;   ///< m, a car body's middle above its wheels' base
  static constexpr Vec3 kModelRoom{18, 6, 18};           ///< m, the size of the renderer's garage model

  static void build(Scene& scene, const Course& course, GameSceneParts& parts);
};

}  // namespace g51
