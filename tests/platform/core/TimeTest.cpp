#include <gtest/gtest.h>

#include "platform/core/Time.h"

using namespace g51;

TEST(Time, PhysicsStepsFollowScaledGameTimeAndFrameRatioStaysInRange) {
  Time t;
  int steps = 0;
  for (int f = 0; f < 60; ++f) {
    t.beginFrame(1.0f / 60);
    while (t.nextPhysicsStep()) ++steps;
    t.endPhysicsSteps();
    EXPECT_GE(t.frameRatio(), 0.0f);
    EXPECT_LE(t.frameRatio(), 1.0f);
  }
  EXPECT_EQ(steps, 50);  // one second at 0.02 s
  EXPECT_NEAR(t.time(), 1.0, 1e-5);

  t.setTimeScale(0.5f);
  t.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(t.deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
  t.setTimeScale(-1);
  EXPECT_FLOAT_EQ(t.timeScale(), 0.5f) << "a negative scale is ignored";
}

TEST(Time, FrameRatioIsGameTimeSinceTheLastStepOverTheStepLength) {
  Time t;
  t.beginFrame(0.03f);  // one step at 0.02, 0.01 s past it
  while (t.nextPhysicsStep()) {}
  t.endPhysicsSteps();
  EXPECT_NEAR(t.frameRatio(), 0.5f, 1e-4);
  EXPECT_NEAR(t.fixedTime(), 0.02, 1e-6);
}

TEST(Time, AHitchIsLimitedSoItNeverRunsDozensOfSteps) {
  Time t;
  t.beginFrame(5.0f);
  int steps = 0;
  while (t.nextPhysicsStep()) ++steps;
  EXPECT_LE(steps, 17);
}

TEST(Time, NoTimeScaleRunsMoreThanTheStepCapInOneFrame) {
  // call ChoseCar.timescale 1e8 once asked for a hundred million steps in the next frame.
  for (float scale : {3.0f, 1e3f, 1e8f, 3e38f}) {
    Time t;
    t.setTimeScale(scale);
    for (int f = 0; f < 3; ++f) {
      t.beginFrame(1.0f / 60);
      int steps = 0;
      while (t.nextPhysicsStep()) ++steps;
      t.endPhysicsSteps();
      EXPECT_LE(steps, Time::kMaxPhysicsStepsPerFrame) << scale;
      EXPECT_GE(steps, 1) << scale;
      EXPECT_LE(t.fixedTime(), t.time()) << scale;
    }
  }
  Time normal;  // a hitch at the normal scale stays within the cap and loses nothing
  normal.beginFrame(1.0f);
  int steps = 0;
  while (normal.nextPhysicsStep()) ++steps;
  EXPECT_EQ(steps, 16);
}
