#include "platform/arcade/ChaseLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/arcade/ChaseRoute.h"
#include "platform/math/Units.h"

namespace g51 {

namespace {

float level(const Vec3& d) { return std::hypot(d.x, d.z); }

constexpr float kSwitchMargin = 60;  // m shorter the other way round must be before it turns about
constexpr size_t kBendLookAhead = 12;  // route points ahead whose bends it brakes for
constexpr int kRelocateSteps = 50;     // route steps between two looks over the whole loop

// 0 up to `near`, 1 from `far` on, linear between.
float share(float distance, float near, float far) {
  if (!(far > near)) return distance > near ? 1.0f : 0.0f;
  return clamp01((distance - near) / (far - near));
}

}  // namespace

ChaseLogic::Controls ChaseLogic::standStill(float forwardSpeed) {
  Controls c;
  c.brake = forwardSpeed > 0.5f ? 1.0f : 0.0f;
  return c;
}

void ChaseLogic::followRoute(const Situation& s, Vec3& aim, float& bendLimit, float& roadDistance) {
  const ChaseRoute& r = *s.route;
  // Along the road from last step's points; over the whole loop at first and every so often,
  // in case a walk locked onto a stretch that only nearly passes by (or a car was put back).
  if (sinceLocated_ < 0 || sinceLocated_ >= kRelocateSteps) {
    own_ = r.nearestOverall(s.position);
    target_ = r.nearestOverall(s.target);
    sinceLocated_ = 0;
  } else {
    own_ = r.nearest(s.position, own_);
    target_ = r.nearest(s.target, target_);
    ++sinceLocated_;
  }
  const float ahead = r.forwardLength(own_, target_), behind = r.length() - ahead;
  if (dir_ == 0) dir_ = ahead <= behind ? 1 : -1;
  else if (dir_ > 0 && behind + kSwitchMargin < ahead) dir_ = -1;
  else if (dir_ < 0 && ahead + kSwitchMargin < behind) dir_ = 1;
  roadDistance = dir_ > 0 ? ahead : behind;

  // Aim a little ahead along the road, never past the target.
  const float look = 12 + 0.5f * std::max(s.forwardSpeed, 0.0f);
  size_t i = own_;
  aim = r.point(i);
  for (size_t n = 0; n < r.size() && i != target_ && level(r.point(i) - s.position) < look; ++n) {
    i = r.step(i, dir_);
    aim = r.point(i);
  }
  if (i == target_) aim = s.target;

  // Fast enough to stop down to each bend ahead's speed before it gets there.
  bendLimit = std::numeric_limits<float>::infinity();
  size_t k = own_;
  float along = 0;
  for (size_t n = 0; n <= kBendLookAhead; ++n) {
    const float here = std::min({std::sqrt(cornerAccel * r.bendRadius(k)),
                                 std::sqrt(crestGrip * static_cast<float>(kGravity) * r.crestRadius(k)), r.speedCap(k)});
    bendLimit = std::min(bendLimit, std::sqrt(here * here + 2 * brakeDecel * along));
    const size_t next = r.step(k, dir_);
    along += level(r.point(next) - r.point(k));
    k = next;
  }
}

ChaseLogic::Controls ChaseLogic::decide(const Situation& s) {
  Controls c;
  const Vec3 toTarget = s.target - s.position;
  const float dist = level(toTarget);
  const float forward = s.forwardSpeed;

  Vec3 aim = s.target;
  float bendLimit = std::numeric_limits<float>::infinity();
  float chaseDistance = dist;
  const bool onRoad = s.route && !s.route->empty() && dist > directRange;
  if (onRoad) followRoute(s, aim, bendLimit, chaseDistance);
  const Vec3 toAim = aim - s.position;
  float bearing = std::atan2(toAim.dot(s.right), toAim.dot(s.forward)) * kRadToDeg;  // deg, right positive
  float steer = clampf(bearing / fullLockAngle, -1, 1);

  catchUp_ = share(chaseDistance, catchUpNear, catchUpFar);
  const float topLimit = s.targetTopSpeed > 0 ? s.targetTopSpeed * (1 + catchUpTopShare * catchUp_)
                                              : std::numeric_limits<float>::infinity();
  const float paceLimit =
      std::max(s.targetSpeed, approachSpeed) + catchUpSpeed * share(chaseDistance, catchUpNear, catchUpReach);
  limit_ = std::min({topLimit, paceLimit, bendLimit});

  if (backOut_ > 0) {
    backOut_ -= s.dt;
    if (backOut_ <= 0) detour_ = detourTime;
    c.brake = 1;  // the car's brake reverses: drives backward
    c.steering = backOutSteer_;
    return c;
  }
  if (detour_ > 0) {
    // Round the obstacle on the side the reversing swung the nose to.
    detour_ -= s.dt;
    c.throttle = 0.8f;
    c.steering = -backOutSteer_;
    return c;
  }

  float throttle = 1.0f;
  float brake = 0, handbrake = 0;
  const float turn = std::fabs(bearing);
  if (!onRoad && turn > 100 && dist < 25) {
    // Target close behind: a reversing turn swings the nose round fastest.
    throttle = 0;
    brake = 1;
    steer = -steer;
  } else if (turn > 45 && forward > 12) {
    throttle = 0.4f;
    handbrake = turn > 70 ? 1.0f : 0.0f;
  }
  if (!onRoad && dist < 6 && turn < 30) throttle = 0.7f;  // caught up: keep pushing, no wild lunge
  if (forward > limit_) {
    throttle = 0;
    brake = std::max(brake, clamp01((forward - limit_ - 2) / 6));
  }
  c.throttle = throttle;
  c.brake = brake;
  c.steering = steer;
  c.handbrake = handbrake;
  const bool flatOut = throttle >= 0.7f && brake == 0 && turn < 30 && s.grounded && forward < limit_;
  c.push = flatOut ? catchUpPush * catchUp_ : 0;
  c.boost = s.canBoost && flatOut && dist > boostDistance && turn < 15;

  // Stuck: trying to go and not moving.
  const bool trying = (throttle > 0.5f || brake > 0.5f) && s.grounded;
  stuck_ = (trying && std::fabs(forward) < stuckSpeed) ? stuck_ + s.dt : 0;
  if (stuck_ >= stuckTime) {
    stuck_ = 0;
    backOut_ = backOutTime;
    backOutSteer_ = steer >= 0 ? -1.0f : 1.0f;  // back out turning away, then come round
  }
  return c;
}

}  // namespace g51
