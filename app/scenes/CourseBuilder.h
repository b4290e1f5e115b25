#pragma once
// The course from its data: terrain, road, ramps, the stars and the checkpoint gates of
// the time trial (under the trial's object, only the first one active).
namespace g51 {

class Scene;
class SceneObject;
struct Course;
struct GameSceneParts;

class CourseBuilder {
 public:
  static constexpr float kStarTriggerRadius = 1.6f;  ///< m, a car passing within it collects the star
  /// m from the drive camera beyond which a star holds still: there it is a few pixels across
  /// and its spin and bob cannot be seen, and most of the course's stars are that far.
  static constexpr float kStarsAnimatedWithin = 150;
  static constexpr float kFenceWallHeight = 60.0f;  ///< m of collision above the lower foot
  static constexpr float kFenceWallDepth = 6.0f;    ///< m thick: a fast car cannot cross it in one physics step
  static constexpr float kFenceRailHeight = 1.6f;   ///< m, the visible rail
  static constexpr float kGateHeight = 5.0f;         ///< m, clear height of a checkpoint gate
  static constexpr float kGateDepth = 3.0f;          ///< m, thickness of a gate's trigger along the road
  /// m, height of a gate's trigger: far above the arch, so a car flying off a ramp over a
  /// gate still counts it (the next gate could never be reached otherwise).
  static constexpr float kGateReach = 16.0f;

  /// Tyre grip on the terrain beside the road (grass), as a share of the road's: a road tyre
  /// slides wide there, a knobbly one (WheelSettings::offRoadGrip) keeps most of its grip.
  static constexpr float kGrassTyreGrip = 0.55f;
  /// m from the road's centre line that grips as road: half its width and the kerbs.
  static constexpr float kRoadGripMargin = 0.5f;

  /// The terrain and road renderers are handed course.source and mesh the same file.
  static void build(Scene& scene, const Course& course, GameSceneParts& parts);

 private:
  static void buildGround(Scene& scene, const Course& course);
  static void buildScenery(Scene& scene, const Course& course);
  /// The fence round the playable area: a rail a player sees and, behind it, a wall no car
  /// gets over, however fast or high it comes.
  static void buildFence(Scene& scene, const Course& course);
  static void buildStars(Scene& scene, const Course& course, GameSceneParts& parts);
  static void buildCheckpoints(Scene& scene, const Course& course, GameSceneParts& parts);
};

}  // namespace g51
