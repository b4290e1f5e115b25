#pragma once
// The garage room on its plateau inside the loop: four turntables with the showcase cars
// and the showcase camera that drifts around the car on show.
namespace g51 {

class Scene;
struct Course;
struct GameSceneParts;

class GarageWorldBuilder {
 public:
  static constexpr float kTurntableRadius = 3.2f;  ///< m
  static constexpr float kTurntableTop = 0.15f;    ///< m above the garage floor

  static void build(Scene& scene, const Course& course, GameSceneParts& parts);
};

}  // namespace g51
