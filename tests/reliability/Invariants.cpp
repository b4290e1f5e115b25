/*
 * Checks the preference store, the vehicles and the cars' height against the ground, and describes
 * the first breach it meets as text. Preference ranges go first, then counters, stars and vehicle
 * channels; the ray test for sunken cars comes last, so an earlier breach ends the call before it.
 * The last counter values and the sunk counts live on between calls, so one object has to follow a
 * session from call to call.
 */
#include "tests/reliability/Invariants.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

std::optional<std::string> Invariants::check(Runtime& rt) {
  PrefStore& p = rt.prefs();
  auto range = [&](const char* key, int lo, int hi) -> std::optional<std::string> {
    ++checked_;
    int v = p.read(key);
    if (v < lo || v > hi)
      return std::string("\"") + key + "\" = " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." +
             std::to_string(hi);
    return std::nullopt;
  };
  // The list is built before the loop starts, so all seven keys are read and counted even when the
  // first is out of range.
  for (auto r : {range("Stars", 0, INT32_MAX), range("SelectedCar", 0, 3), range("boughtCar", 0, 3),
                 range("Restarted", 0, 1), range("first", 0, 1), range("leftstars", 0, 51),
                 range("checkpoints", 0, INT32_MAX)})
    if (r) return r;
  int bought = p.read("boughtCar");
  // A fall returns before the stored value is replaced, so the old value stays the yardstick; an
  // equal value passes.
  if (bought < lastBought_) return "\"boughtCar\" fell from " + std::to_string(lastBought_) + " to " + std::to_string(bought);
  lastBought_ = bought;
  int cps = p.read("checkpoints");
  if (cps < lastCheckpoints_)
    return "\"checkpoints\" fell from " + std::to_string(lastCheckpoints_) + " to " + std::to_string(cps);
  lastCheckpoints_ = cps;
  int collected = 0;
  for (int i = 1; i <= 51; ++i) {
    int flag = p.read(std::to_string(i));
    if (flag != 0 && flag != 1) return "star key \"" + std::to_string(i) + "\" = " + std::to_string(flag);
    collected += flag;
  }
  // Tied only while first is 1: with 3 star flags set, leftstars has to read 48.
  if (p.read("first") == 1 && p.read("leftstars") != 51 - collected)
    return "\"leftstars\" = " + std::to_string(p.read("leftstars")) + " but " + std::to_string(collected) +
           " numbered stars are collected";
  for (auto* v : rt.scene().findComponents<SimVehicle>(true))
    if (!v->vehicleChannelAsPublished()) return "VehicleChannel of \"" + v->object().name() + "\" was written outside the simulation";
  return checkCarsAboveGround(rt);
}

// The ground under a car is what a ray from high above meets first among the static
// colliders; the chassis is the car's first box. A chassis centre under that ground for more
// than kSunkFramesAllowed frames in a row is a car sunk into the road.
std::optional<std::string> Invariants::checkCarsAboveGround(Runtime& rt) {
  const PhysicsWorld* world = rt.physicsWorld();
  if (!world) return std::nullopt;
  constexpr float kTop = 1000;
  std::map<uint64_t, int> sunk;
  for (const char* tag : {"Player", "Chaser"})
    for (SceneObject* car : rt.scene().findAllWithTag(tag)) {
      const auto* chassis = car->getComponent<BoxCollider>();
      if (!chassis) continue;
      ++checked_;
      const Vec3 centre = car->position() + car->rotation() * chassis->center;
      RaycastFilter filter;
      filter.ignore = car->getComponent<RigidBody>();
      filter.mask = CollisionGroups::Static;
      RaycastHit hit;
      // The ray runs from y 1000 down to y -1000. A miss, or a hit at or below the centre, leaves
      // the car out of the new map, which resets its count.
      if (!world->raycast({centre.x, kTop, centre.z}, {0, -1, 0}, 2 * kTop, hit, filter) || hit.point.y <= centre.y)
        continue;
      const auto before = sunkFrames_.find(car->id());
      const int frames = (before == sunkFrames_.end() ? 0 : before->second) + 1;
      // A count of 60 still passes and 61 fails.
      if (frames > kSunkFramesAllowed)
        return "the chassis of \"" + car->name() + "\" has been " + std::to_string(hit.point.y - centre.y) +
               " m under the ground for " + std::to_string(frames) + " frames, at " + std::to_string(centre.x) + ", " +
               std::to_string(centre.z);
      sunk[car->id()] = frames;
    }
  // Replacing the whole map also drops cars that are no longer found.
  sunkFrames_.swap(sunk);
  return std::nullopt;
}

}  // namespace g51
