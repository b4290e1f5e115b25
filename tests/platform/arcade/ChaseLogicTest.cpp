#include <gtest/gtest.h>

#include <cmath>

#include "platform/arcade/ChaseLogic.h"
#include "platform/arcade/ChaseRoute.h"

using namespace g51;

namespace {

// A chase car on the level at the origin facing +z, its target `distance` m straight ahead.
ChaseLogic::Situation straightBehind(float distance, float targetSpeed, float ownSpeed) {
  ChaseLogic::Situation s;
  s.forwardSpeed = ownSpeed;
  s.target = {0, 0, distance};
  s.targetSpeed = targetSpeed;
  s.targetTopSpeed = 50;
  return s;
}

}  // namespace

// The catch-up grows with the distance and is bounded: close behind the chaser allows itself no
// more than the target's speed, far behind more, never over 1.3 x the target's top speed.
TEST(ChaseLogic, SpeedLimitGrowsWithTheDistanceAndIsBounded) {
  struct Case {
    float distance, targetSpeed, lowest, highest;  // m, m/s, the limit's range
  };
  const Case cases[] = {
      {5, 30, 30, 30},     // close: the target's speed, no more
      {30, 30, 34, 42},    // part way
      {100, 30, 45, 45},   // far: the full margin
      {100, 45, 59, 60},   // far behind a fast car: the top speed's share at 100 m bounds it
      {400, 55, 65, 65},   // very far behind a car going all out: 1.3 x its top speed at most
      {5, 2, 15, 15},      // a car standing still is still driven up to at a steady pace
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ChaseLogic logic;
    logic.decide(straightBehind(c.distance, c.targetSpeed, 20));
    EXPECT_GE(logic.speedLimit(), c.lowest - 0.6f);
    EXPECT_LE(logic.speedLimit(), c.highest + 0.6f);
  }
}

TEST(ChaseLogic, PushesOnlyWhenFarBehindAndBelowItsLimit) {
  ChaseLogic logic;
  EXPECT_EQ(logic.decide(straightBehind(6, 30, 25)).push, 0.0f);            // close
  EXPECT_GT(logic.decide(straightBehind(200, 30, 25)).push, 3.9f);          // far: the full push
  ChaseLogic::Controls over = logic.decide(straightBehind(200, 10, 60));    // far, but over its limit
  EXPECT_EQ(over.push, 0.0f);
  EXPECT_EQ(over.throttle, 0.0f);
  EXPECT_GT(over.brake, 0.0f);
}

// On a circular road of radius 100 m with the target a quarter of the way round ahead, it
// keeps to the road (aims along it, not across the middle) and brakes for the bend.
TEST(ChaseLogic, FollowsTheRouteTheShorterWayRoundAndSlowsForItsBends) {
  std::vector<Vec3> circle;
  for (int i = 0; i < 64; ++i) {
    float a = static_cast<float>(i) * 2 * kPi / 64;
    circle.push_back({100 * std::sin(a), 0, 100 * std::cos(a) - 100});  // from the origin toward +x
  }
  ChaseRoute route(circle);
  EXPECT_NEAR(route.length(), 2 * kPi * 100, 2.0f);
  EXPECT_NEAR(route.bendRadius(10), 100, 2.0f);
  EXPECT_EQ(route.nearestOverall({1, 0, 0}), 0u);
  EXPECT_EQ(route.nearest({1, 0, 0}, 40), 0u);  // walks round from a hint half the loop away
  EXPECT_EQ(route.nearest(circle[20], 18), 20u);

  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    ChaseLogic logic;
    ChaseLogic::Situation s;
    s.forward = {static_cast<float>(side), 0, 0};  // along the loop, either way
    s.right = {0, 0, static_cast<float>(-side)};
    s.forwardSpeed = 45;
    s.target = circle[side > 0 ? 16 : 48];
    s.targetSpeed = 40;
    s.targetTopSpeed = 60;
    s.route = &route;
    ChaseLogic::Controls c = logic.decide(s);
    // A car at 45 m/s going the wrong way round would have to turn about: it steers along
    // the road toward the target the short way, which bends toward -z for both.
    EXPECT_GT(c.steering * static_cast<float>(side), -0.01f);
    EXPECT_LT(logic.speedLimit(), std::sqrt(logic.cornerAccel * 100) + 1);  // the bend, not the catch-up
  }
}

TEST(ChaseRoute, CrestsAndSlowSpotsCapTheSpeed) {
  // A straight road over a hump: up 1 in 5, then down again.
  std::vector<Vec3> road;
  for (int i = 0; i <= 20; ++i) road.push_back({0, 0.2f * static_cast<float>(10 - std::abs(i - 10)) * 10, 10.0f * i});
  for (int i = 19; i > 0; --i) road.push_back({40, 0, 10.0f * i});  // back beside it, level
  ChaseRoute route(road);
  EXPECT_LT(route.crestRadius(10), 200.0f);    // the top of the hump
  EXPECT_GT(route.crestRadius(5), 5000.0f);    // its even flank
  EXPECT_TRUE(std::isinf(route.speedCap(3)));
  route.slowAt({1, 0, 31}, 20);
  EXPECT_EQ(route.speedCap(3), 20.0f);
  EXPECT_TRUE(ChaseRoute({{0, 0, 0}, {1, 0, 0}}).empty());  // two points are no loop
}
