#pragma once
// The chase AI's decisions, apart from any engine: each physics step it is told where the
// chase car and its target are and answers with the pedals, the steering and the catch-up
// push. ChaseDriver plays the answers through a VehicleController; the physics benchmark's
// bare-Bullet chasers play the same ones through Bullet's own vehicle, so both floors and
// ours do the same thinking.
//
// How it drives: far from its target it keeps to the road (a ChaseRoute, when it has one),
// the shorter way round, braking in time for the bends; within `directRange` it goes straight
// at the target. Stuck against something, it backs out and drives round it.
//
// Catch-up: it adapts to the car it chases. Its speed limit is the target's speed plus a
// margin that grows with the distance, from nothing within `catchUpNear` (close behind it is
// no faster than the target, so a good driver is not gained on) to `catchUpSpeed` at
// `catchUpReach` and beyond; its top speed is the target's top speed and, far behind, up to
// `catchUpTopShare` more, where it is also pushed on by up to `catchUpPush` (more power the
// further behind, out to `catchUpFar`). A car driven at an ordinary pace is soon caught, one
// driven well keeps it off for a while.
#include <cstddef>

#include "platform/math/Vec.h"

namespace g51 {

class ChaseRoute;

class ChaseLogic {
 public:
  struct Situation {
    Vec3 position;               ///< the chase car's
    Vec3 forward{0, 0, 1};       ///< unit, its nose
    Vec3 right{1, 0, 0};         ///< unit, its right side
    float forwardSpeed = 0;      ///< m/s along the nose, negative backing up
    bool grounded = true;        ///< a wheel on the ground
    bool canBoost = false;       ///< the car has a boost tank
    Vec3 target;                 ///< the chased car's position
    float targetSpeed = 0;       ///< m/s, how fast the chased car moves
    float targetTopSpeed = 0;    ///< m/s, the chased car's; 0: unknown, no limit
    const ChaseRoute* route = nullptr;  ///< the road to keep to while far; null: none
    float dt = 0.02f;            ///< s
  };
  struct Controls {
    float throttle = 0, brake = 0, handbrake = 0;  ///< 0..1
    float steering = 0;                            ///< -1..1, right positive
    bool boost = false;
    float push = 0;  ///< m/s^2 forward: the catch-up, on top of what the engine does
  };

  float fullLockAngle = 35;     ///< deg off the aim's bearing that give full steering
  float stuckSpeed = 1.0f;      ///< m/s below which, while trying to drive, the car is stuck
  float stuckTime = 1.5f;       ///< s of being stuck before it backs out
  float backOutTime = 1.3f;     ///< s it backs out for
  float detourTime = 1.5f;      ///< s it then drives off to the side before chasing again
  float boostDistance = 50;     ///< m beyond which it boosts, if the car can
  float directRange = 40;       ///< m within which it leaves the road and goes straight at the target
  float catchUpNear = 8;        ///< m within which it is no faster than the target
  float catchUpReach = 60;      ///< m from which it may be the full `catchUpSpeed` faster
  float catchUpSpeed = 15;      ///< m/s faster than the target it may be, far behind
  float approachSpeed = 15;     ///< m/s it counts a slower target as, so a stopped car is still reached
  float catchUpFar = 150;       ///< m from which the push and the top speed's share are full
  float catchUpTopShare = 0.3f; ///< top speed above the target's at full catch-up
  float catchUpPush = 4;        ///< m/s^2 of push at full catch-up
  float cornerAccel = 8;        ///< m/s^2 sideways it takes the road's bends with
  float brakeDecel = 7;         ///< m/s^2 it plans its braking for a bend with
  float crestGrip = 0.8f;       ///< share of the pull of gravity it lets a crest take off it

  /// This step's controls.
  Controls decide(const Situation& s);
  /// Without a target: brakes to a stop and waits.
  static Controls standStill(float forwardSpeed);

  bool backingOut() const { return backOut_ > 0; }
  /// m/s, the speed it allowed itself in the last step (bends and catch-up included).
  float speedLimit() const { return limit_; }
  /// 0..1, the catch-up in the last step.
  float catchUp() const { return catchUp_; }

 private:
  /// The road point to aim at, the speed the bends ahead allow and the road distance to
  /// the target.
  void followRoute(const Situation& s, Vec3& aim, float& bendLimit, float& roadDistance);

  float stuck_ = 0;
  float backOut_ = 0;
  float backOutSteer_ = 0;
  float detour_ = 0;
  size_t own_ = 0, target_ = 0;  ///< the route points nearest the car and its target, last step
  int sinceLocated_ = -1;        ///< route steps since both were looked for over the whole loop; -1 never
  int dir_ = 0;                  ///< which way round the route it chases: +1, -1, 0 not yet
  float limit_ = 0;
  float catchUp_ = 0;
};

}  // namespace g51
