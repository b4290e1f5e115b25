#pragma once
// The parts of the kit's test ground that show the driving aids at work, all solid for the
// car's suspension rays:
//   - `SlopeUp`, `SlopeTop`, `SlopeDown`: a 15 % hill beside the pad (x 36..44, z 10..80);
//   - `BankedBend` (a smooth triangle-mesh collider) drawn by `BankedBend0`..: a 90-degree
//     left-hand bend banked 14 degrees, entered heading +z at x = -6, z = 118;
//   - `LowGripPatch`: a wet, snow-like patch (grip 0.3) under the skid circle;
//   - `Barrier0`..`Barrier3`: concrete blocks the car stops at.
namespace g51 {

class Scene;
struct Vec3;

class KitTestTrackBuilder {
 public:
  static constexpr float kSlopeGrade = 0.15f;   ///< rise per metre of the hill's sides
  static constexpr float kLowGrip = 0.3f;       ///< the patch's friction multiplier
  static void build(Scene& scene);

 private:
  static void buildSlope(Scene& scene);
  static void buildBankedBend(Scene& scene);
  static void buildLowGripPatch(Scene& scene);
  static void buildBarriers(Scene& scene);
};

}  // namespace g51
