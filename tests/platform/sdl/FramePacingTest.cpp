#include "platform/sdl/FramePacing.h"

#include <gtest/gtest.h>

namespace g51 {
namespace {

TEST(FramePacing, PacesToTheDisplayWithTheTargetAsCeiling) {
  struct Case {
    const char* what;
    bool vsyncWanted;
    int refreshHz, targetFps, expectedHz;
  };
  const Case cases[] = {
      {"a 60 Hz display under the 300 fps target", true, 60, 300, 60},
      {"a display that does not say counts as 60 Hz", true, 0, 300, 60},
      {"a display faster than the target is held to the target", true, 360, 300, 300},
      {"a target below the display rate wins", true, 120, 30, 30},
      {"no target: the display alone", true, 90, -1, 90},
      {"vsync off on purpose: the target alone", false, 60, 300, 300},
      {"vsync off and no target: unpaced", false, 60, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FramePacing::paceHz(c.vsyncWanted, c.refreshHz, c.targetFps), c.expectedHz);
  }
}

TEST(FramePacing, DropsToTheIdleRateOnlyAfterSecondsWithoutInput) {
  struct Case {
    const char* what;
    int targetFps, idleFps;
    double secondsSinceInput;
    int expectedFps;
  };
  const Case cases[] = {
      {"input a moment ago: the target", 300, 10, 0.5, 300},
      {"just short of three seconds: still the target", 300, 10, 2.99, 300},
      {"three seconds without input: the idle rate", 300, 10, 3.0, 10},
      {"long idle: the idle rate", 300, 10, 600.0, 10},
      {"no idle rate: the target however long", 300, 0, 600.0, 300},
      {"an idle rate above the target never speeds up", 5, 10, 600.0, 5},
      {"no target: the idle rate alone", -1, 10, 600.0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FramePacing::targetFps(c.targetFps, c.idleFps, c.secondsSinceInput), c.expectedFps);
  }
  // Through the pacing: an idle frame that took 20 ms rests until a tenth of a second is up,
  // even when the present waited for the display.
  EXPECT_NEAR(FramePacing::restSeconds(0.02, true, 60, FramePacing::targetFps(300, 10, 5.0)), 0.08, 1e-9);
}

TEST(FramePacing, RestsOnlyForWhatThePresentDidNotWait) {
  // A present that returned at once, 2 ms into a 60 Hz frame: the rest of the frame.
  EXPECT_NEAR(FramePacing::restSeconds(0.002, true, 60, 300), 1.0 / 60 - 0.002, 1e-9);
  // A blocking present took the whole refresh: nothing more.
  EXPECT_EQ(FramePacing::restSeconds(1.0 / 60, true, 60, 300), 0.0);
  // A slow frame never waits.
  EXPECT_EQ(FramePacing::restSeconds(0.05, true, 60, 300), 0.0);
  EXPECT_EQ(FramePacing::restSeconds(0.0, false, 60, -1), 0.0);
}

}  // namespace
}  // namespace g51
