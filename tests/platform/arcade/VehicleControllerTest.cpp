/*
 * Drives whole cars on the test scene's ground and checks what the VehicleController and its
 * gearbox, transmission and steering presets make of the inputs. Most tests build a car, set
 * inputs from a callback while time runs, and then read speed, gear or position. Since these are
 * simulated results, the bounds are mostly loose; exact values are kept for inputs, gears and
 * presets. The last test changes the ground and the car's spec to compare stopping distances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/arcade/ContinuousTransmission.h"
#include "platform/arcade/SteeringPresetSwitcher.h"
#include "platform/arcade/SteppedGearbox.h"
#include "platform/arcade/VehicleEngine.h"
#include "tests/platform/arcade/ArcadeTestScene.h"

using namespace g51;
using namespace g51::test;

TEST(VehicleController, SettersClampToTheirRanges) {
  struct Case {
    float in, unit, signedUnit;
  };
  // NaN needs care in the setters: a plain clamp lets it through, since both its comparisons are
  // false. It must come out as 0, and the equality checks would fail on NaN itself.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {{-2, 0, -1}, {-1, 0, -1}, {-0.25f, 0, -0.25f}, {0, 0, 0},
                        {0.4f, 0.4f, 0.4f}, {1, 1, 1}, {3, 1, 1}, {nan, 0, 0}};
  VehicleController v;
  for (const Case& c : cases) {
    v.setThrottleInput(c.in);
    v.setBrakeInput(c.in);
    v.setHandbrakeInput(c.in);
    v.setSteeringInput(c.in);
    v.setYawInput(c.in);
    v.setPitchInput(c.in);
    EXPECT_EQ(v.throttleInput(), c.unit) << c.in;
    EXPECT_EQ(v.brakeInput(), c.unit) << c.in;
    EXPECT_EQ(v.handbrakeInput(), c.unit) << c.in;
    EXPECT_EQ(v.steeringInput(), c.signedUnit) << c.in;
    EXPECT_EQ(v.yawInput(), c.signedUnit) << c.in;
    EXPECT_EQ(v.pitchInput(), c.signedUnit) << c.in;
  }
}

TEST(VehicleController, EveryCarRestsOnItsWheelsAtItsModelHeight) {
  const std::vector<Scene::Builder> builders = test::TestCars::all();
  for (size_t i = 0; i < builders.size(); ++i) {
    SCOPED_TRACE(i);
    ArcadeTestScene t;
    SceneObject& car = t.car(builders[i], {0, 0.05f, 0});
    // The car is set down 5 cm up, so it needs these steps to drop and settle before its height
    // means anything.
    t.steps(100);
    auto& v = ArcadeTestScene::controller(car);
    EXPECT_EQ(v.wheelsOnGround(), 4);
    // The suspension preload holds the car where its mesh expects to stand: origin on y = 0.
    EXPECT_NEAR(car.position().y, 0.0f, 0.03f);
    EXPECT_LT(v.speed(), 0.05f);
  }
}

TEST(VehicleController, FullThrottleShiftsUpThroughTheGearsAndBrakingShiftsDown) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::car);
  auto& v = ArcadeTestScene::controller(car);
  auto* box = car.getComponent<SteppedGearbox>();
  ASSERT_NE(box, nullptr);
  t.steps(20);
  EXPECT_EQ(box->currentGear(), SteppedGearbox::kNeutral);
  std::vector<int> gears;
  float lastSpeed = 0;
  t.drive(16, [&] {
    v.setThrottleInput(1);
    // Adds a gear only when it differs from the last one, so a gear held for many calls gives one
    // entry and the list is the sequence of shifts. The empty check must come first, as back()
    // needs an element.
    if (gears.empty() || gears.back() != box->currentGear()) gears.push_back(box->currentGear());
  });
  EXPECT_GT(v.speed(), 30.0f);
  lastSpeed = v.speed();
  // Neutral, then first, second... each shift one gear up.
  ASSERT_GE(gears.size(), 4u);
  EXPECT_EQ(gears[0], SteppedGearbox::kNeutral);
  // Needs neutral and the forward gears to be numbered in sequence; a skipped gear or a shift down
  // on the way would break the +1.
  for (size_t i = 1; i < gears.size(); ++i) EXPECT_EQ(gears[i], gears[i - 1] + 1);
  EXPECT_GE(gears.back(), SteppedGearbox::kFirst + 3);
  const int top = box->currentGear();
  t.drive(8, [&] {
    v.setThrottleInput(0);
    v.setBrakeInput(1);
  });
  EXPECT_LT(v.speed(), 0.5f);
  EXPECT_LT(v.speed(), lastSpeed);
  EXPECT_LT(box->currentGear(), top);
  // Allows first or a gear numbered below it, such as neutral, since the car has stopped.
  EXPECT_LE(box->currentGear(), SteppedGearbox::kFirst);
}

TEST(VehicleController, BrakeReversesDrivesBackwardsOnlyOnceStopped) {
  struct Case {
    bool brakeReverses;
    bool expectBackward;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.brakeReverses);
    ArcadeTestScene t;
    SceneObject& car = t.car(&TestCars::car);
    auto& v = ArcadeTestScene::controller(car);
    v.brakeReverses = c.brakeReverses;
    t.drive(4, [&] { v.setThrottleInput(1); });
    ASSERT_GT(v.forwardSpeed(), 10.0f);
    // Braking from speed first stops the car...
    float minForward = 1e9f;
    bool wentBackBeforeStopping = false;
    float previous = v.forwardSpeed();
    t.drive(6, [&] {
      v.setThrottleInput(0);
      v.setBrakeInput(1);
      float f = v.forwardSpeed();
      // Looks for a jump between two calls: 10 m/s followed by -1 sets the flag, while 0.3
      // followed by -0.6 is a car that slowed down first and may back up.
      if (f < -0.5f && previous > 2.0f) wentBackBeforeStopping = true;
      previous = f;
      minForward = std::min(minForward, f);
    });
    EXPECT_FALSE(wentBackBeforeStopping);
    // ...then, still braking, it backs up (or stays put without the flag).
    if (c.expectBackward) {
      EXPECT_LT(v.forwardSpeed(), -3.0f);
      EXPECT_TRUE(v.reversing());
      EXPECT_EQ(car.getComponent<SteppedGearbox>()->currentGear(), SteppedGearbox::kReverse);
    } else {
      EXPECT_NEAR(v.forwardSpeed(), 0.0f, 0.3f);
      EXPECT_FALSE(v.reversing());
    }
    // Throttle again: forward.
    t.drive(5, [&] {
      v.setBrakeInput(0);
      v.setThrottleInput(1);
    });
    EXPECT_GT(v.forwardSpeed(), 3.0f);
  }
}

TEST(VehicleController, TheContinuousRatioFallsAsSpeedRises) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::cvtCar);
  auto& v = ArcadeTestScene::controller(car);
  auto* cvt = car.getComponent<ContinuousTransmission>();
  ASSERT_NE(cvt, nullptr);
  // Kept in time order, so under steady throttle a later sample belongs to a faster car. The
  // comparison below takes samples 25 apart and skips the first 60, the launch.
  std::vector<std::pair<float, float>> samples;  // speed, ratio
  t.drive(20, [&] {
    v.setThrottleInput(1);
    samples.push_back({v.speed(), cvt->currentRatio()});
  });
  EXPECT_FLOAT_EQ(samples.front().second, cvt->maxRatio);
  EXPECT_GT(samples.back().first, 25.0f);
  EXPECT_LT(samples.back().second, cvt->maxRatio * 0.8f);
  // Once moving, a faster car never has a higher ratio than a slower one had.
  for (size_t i = 60; i + 25 < samples.size(); i += 25)
    EXPECT_LE(samples[i + 25].second, samples[i].second + 1e-4f) << "at " << samples[i].first << " m/s";
  for (auto& s : samples) {
    EXPECT_GE(s.second, cvt->minRatio);
    EXPECT_LE(s.second, cvt->maxRatio);
  }
}

TEST(VehicleController, WheelsKeepTheGroundWhileTheCarDrivesThroughATrigger) {
  ArcadeTestScene t;
  // A gate-sized trigger standing on the road, as a star or checkpoint does.
  SceneObject& gate = t.boxTrigger("Gate", {0, 1.5f, 40}, {16, 3, 4});
  (void)gate;
  SceneObject& car = t.car(&TestCars::car);
  auto& v = ArcadeTestScene::controller(car);
  int stepsInside = 0, stepsLifted = 0;
  t.drive(6, [&] {
    v.setThrottleInput(1);
    float z = car.position().z;
    // The gate spans z 38 to 42. The window reaches 2 m further on both sides because z is the
    // car's origin, and its wheels enter before it and leave after it.
    if (z > 36 && z < 44) {
      ++stepsInside;
      if (v.wheelsOnGround() < 4) ++stepsLifted;
    }
  });
  ASSERT_GT(car.position().z, 50.0f);
  // Without enough samples inside the window, the zero below would prove nothing.
  EXPECT_GT(stepsInside, 5);
  EXPECT_EQ(stepsLifted, 0);
  // And the gate saw the car go through, once.
  EXPECT_EQ(std::count(t.log.begin(), t.log.end(), std::string("Gate:TestCar")), 1);
}

TEST(VehicleController, SkidSteeringTurnsTheCarOnTheSpot) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::car);
  auto& v = ArcadeTestScene::controller(car);
  car.getComponent<SteeringPresetSwitcher>()->SetPreset(1);
  EXPECT_EQ(v.steeringMode, SteeringMode::Skid);
  t.steps(10);
  t.drive(3, [&] { v.setSteeringInput(1); });
  float yaw = car.eulerAngles().y;
  EXPECT_GT(yaw, 20.0f);  // turned right...
  // The two bounds shut out headings within 20 degrees of straight ahead on either side: 350 would
  // be a car that has hardly turned.
  EXPECT_LT(yaw, 340.0f);
  Vec3 p = car.position();
  EXPECT_LT(std::sqrt(p.x * p.x + p.z * p.z), 1.5f);  // ...about where it stood
}

TEST(SteeringPresetSwitcher, CyclesThroughThePresetsAndWraps) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::cvtCar);
  auto* sw = car.getComponent<SteeringPresetSwitcher>();
  auto& v = ArcadeTestScene::controller(car);
  t.steps(1);
  struct Step {
    int op;  // -99: NextPreset, else SetPreset(op)
    int preset;
    SteeringMode mode;
  };
  // The order matters, as NextPreset goes on from where the last step left off. SetPreset wraps
  // over the three presets both ways: 4 gives 1, and -1 gives 2, where a bare % in C++ would leave
  // -1.
  const Step steps[] = {{-99, 1, SteeringMode::Skid}, {-99, 2, SteeringMode::Crab}, {-99, 0, SteeringMode::Front},
                        {-1, 2, SteeringMode::Crab},  {4, 1, SteeringMode::Skid},   {0, 0, SteeringMode::Front}};
  for (const Step& s : steps) {
    if (s.op == -99) sw->NextPreset();
    else sw->SetPreset(s.op);
    EXPECT_EQ(sw->currentPreset(), s.preset);
    EXPECT_EQ(v.steeringMode, s.mode);
  }
}

// A tyre grips what the ground under it grips (Collider::tyreGrip), less the share its
// off-road grip keeps: braking as hard as the tyres allow, the stop from 15 m/s is as much
// longer as the grip is lower.
TEST(VehicleController, TheTyresGripWhatTheGroundAndTheirOffRoadGripAllow) {
  struct Case {
    float groundGrip, offRoadGrip, gripShare;  // share of the grip on a road
  };
  // The share is ground + (1 - ground) * offRoad: 0.3 and 0.2 give 0.3 + 0.7 * 0.2 = 0.44. On
  // full-grip ground the off-road grip changes nothing.
  const Case cases[] = {{1, 0, 1}, {1, 1, 1}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.75f}, {0.5f, 1, 1}, {0.3f, 0.2f, 0.44f}};
  auto stoppingDistance = [](float groundGrip, float offRoadGrip) {
    ArcadeTestScene t;
    t.scene().find("Ground")->getComponent<HeightFieldCollider>()->tyreGrip = groundGrip;
    CarSpec model = TestCars::plain();
    model.handling.brakeForce = 1e6f;  // far past what the tyres hold: the grip sets the stop
    model.frontWheel.offRoadGrip = model.rearWheel.offRoadGrip = offRoadGrip;
    // The written return type is needed: without it the lambda would return a SceneObject by value
    // instead of the reference to the one in the scene.
    SceneObject& car = t.car([model](Scene& s) -> SceneObject& { return CarBuilder::build(s, model); }, {0, 0.05f, 0});
    t.steps(50);
    // Sets the speed directly once the car has settled, so that every run brakes from the same 15
    // m/s whatever its grip does to acceleration.
    car.getComponent<RigidBody>()->setVelocity({0, 0, 15});
    auto& v = ArcadeTestScene::controller(car);
    const float from = car.position().z;
    v.setBrakeInput(1);
    // The step limit ends the loop for a car that never stops, and the check after it then reports
    // that.
    for (int i = 0; i < 1000 && v.forwardSpeed() > 0.1f; ++i) t.steps(1);
    EXPECT_LE(v.forwardSpeed(), 0.1f);
    return car.position().z - from;
  };
  const float road = stoppingDistance(1, 0);
  // This distance is the numerator of every ratio below, so a car that hardly rolled must end the
  // test here.
  ASSERT_GT(road, 5.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ground " << c.groundGrip << ", off-road " << c.offRoadGrip);
    // Stopping distance goes with 1 / grip at a given speed, so road over measured distance gives
    // the share: half the grip doubles the distance and the ratio is 0.5.
    EXPECT_NEAR(road / stoppingDistance(c.groundGrip, c.offRoadGrip), c.gripShare, 0.06f);
  }
}
