#pragma once
// Keeps every car in the world and on the ground. It knows the road's centre line, the
// playable area's fence and the lowest ground of the course, and offers the put-backs the
// rest of the game uses:
//   placeOnGround   a car upright on the surface under a point: a ray cast from above the
//                   course down onto terrain, road or ramp, never into a hill, a tree or a
//                   rock (such a spot, or one outside the fence, gives the nearest road point)
//   putBackOnRoad   a car at rest on the nearest point of the road, facing along it
//   roadBehind      a free place on the road behind a car, for a chaser to start from
// Every few frames it looks at every car (tags "Player" and "Chaser"): one outside the fence
// or below the lowest ground has left the world and is put back on the road; one whose
// chassis has stayed under the ground beneath it (sunk into the road after a crash) is put
// back on top, where it is.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/garage/CarPlacer.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class RigidBody;

class CourseGuard : public Component, public CarPlacer {
 public:
  static constexpr const char* kClassName = "CourseGuard";
  const char* className() const override { return kClassName; }

  static constexpr const char* kNoStandingTag = "NoStanding";  ///< trees, rocks, the fence: not ground to put a car on
  static constexpr float kCheckPeriod = 0.1f;   ///< s of game time between two looks at the cars
  static constexpr float kFallMargin = 3.0f;    ///< m below the lowest ground that count as fallen out
  static constexpr float kClearance = 0.3f;     ///< m from the ground to a put-back car's origin (its wheels' feet)
  /// s a car's chassis may stay under the ground before it is put back on top: long enough
  /// for the physics to push out a chassis a crash pressed in, short enough not to leave a
  /// player stuck.
  static constexpr float kSunkPatience = 0.5f;

  std::vector<Vec3> roadPoints;  ///< the road's centre line, a closed loop in driving order
  std::vector<Vec2> fence;       ///< the playable area's edge, (x, z) corners; empty: no bound
  float lowestGround = 0;        ///< m
  float highestGround = 0;       ///< m; put-back rays start above it

  struct Place {
    Vec3 position;  ///< on the ground
    Vec3 heading;   ///< unit, level
  };

  bool inBounds(const Vec3& p) const;
  /// Whether the car has left the world: outside the fence or below the lowest ground.
  bool outOfWorld(const Vec3& p) const;
  /// The ground under (x, z) with its normal, or nothing over a tree, a rock or no ground.
  std::optional<Vec3> groundUnder(float x, float z, const RigidBody* ignore, Vec3* normal = nullptr) const;
  /// m the centre of the car's chassis (its first box collider; its origin without one) is
  /// under the ground beneath it, negative above it; nothing over no ground (or a tree or rock).
  std::optional<float> chassisDepth(const SceneObject& car) const;
  /// The road point nearest to `p` and the direction along the road there.
  std::optional<Place> nearestRoad(const Vec3& p) const;
  /// A point on the road `minDistance` to `maxDistance` m behind `car` (measured along the
  /// road, against the car's heading) with no other car within `clearance` m.
  std::optional<Place> roadBehind(const SceneObject& car, float minDistance, float maxDistance,
                                  float clearance) const;

  /// Puts `car` at rest, upright on the surface under `target`, facing `heading`. Returns
  /// false, leaving the car alone, when there is no physics world to find the ground in.
  bool placeOnGround(SceneObject& car, const Vec3& target, const Vec3& heading) override;
  bool putBackOnRoad(SceneObject& car);

  int putBacks() const { return putBacks_; }

  void onUpdate() override;

 private:
  bool placeAt(SceneObject& car, const Vec3& ground, const Vec3& normal, const Vec3& heading);
  bool carNear(const Vec3& p, float radius, const SceneObject* except) const;
  void lookAt(SceneObject& car, float elapsed, std::vector<std::pair<uint64_t, float>>& stillSunk);
  float sinceCheck_ = 0;
  int putBacks_ = 0;
  std::vector<std::pair<uint64_t, float>> sunk_;  ///< object id, s its chassis has been under the ground
};

}  // namespace g51
