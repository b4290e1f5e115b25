// The headless script runner: commands, printed forms and its errors.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "app/scenes/TestScene.h"
#include "platform/core/HeadlessFrontEnd.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "tests/TestRuntime.h"

using namespace g51;

namespace {

struct RunResult {
  int status;
  std::string out, err;
};

// Builds a new front end and runner for each call, so whatever carries over between calls, such as
// held keys, prefs and the frame count, lives in the runtime passed in. Each scripted frame lasts
// 1/60 s.
RunResult runScript(Runtime& rt, const std::string& script) {
  std::ostringstream out, err;
  HeadlessFrontEnd headless(rt);
  ScriptRunner runner(headless, 1.0f / 60, out, err);
  std::istringstream in(script);
  int status = runner.run(in);
  return {status, out.str(), err.str()};
}

struct RunnerFixture : ::testing::Test {
  test::TestRuntime rt;
  void SetUp() override {
    rt.scenes().add("test", buildTestScene);
    // Scripts reach TestCounter's operations by name through the bindings, so these must be
    // registered before a script with a "call" line runs.
    TestCounter::registerBindings(rt.bindings());
    rt.loadSceneNow("test");
  }
};

}  // namespace

TEST_F(RunnerFixture, ClickCallPrintAndExpectWork) {
  // The pref ends at 5 because the click adds 1 and the call adds 4. An expect that holds prints
  // nothing, so the output consists of the two print lines, with the label's quotes and line break
  // escaped.
  RunResult r = runScript(rt,
                    "frames 1\n"
                    "click AddButton   # two frames: press, then release\n"
                    "call TestCounter.Add 4\n"
                    "expect pref count == 5\n"
                    "print text AddButtonLabel\n"
                    "expect active Hidden == false\n"
                    "call TestCounter.Reveal true\n"
                    "expect active Hidden == true\n"
                    "moveto Mover Target\n"
                    "print position tag:Player\n"
                    "set pref Stars 30\n"
                    "expect pref Stars == 30\n"
                    "expect exists Nothing == false\n"
                    "expect timescale == 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "text AddButtonLabel = \"Add \\\"one\\\"\\nline two\"\nposition tag:Player = 10.250 0.500 -4.000\n");
  // One frame comes from "frames 1" and two from the click; the other commands advance none.
  EXPECT_EQ(rt.time().frameCount(), 3);
}

TEST_F(RunnerFixture, ErrorsNameTheLineAndGiveTheirExitStatus) {
  struct Case {
    const char* script;
    int status;
    const char* message;
  } cases[] = {
      {"frames 1\nfrobnicate 3\n", 2, "script line 2: unknown command"},
      {"frames x\n", 2, "script line 1: frames needs a whole number"},
      {"frames 1\n\n# c\nclick NoSuchButton\n", 2, "script line 4: no object named \"NoSuchButton\""},
      {"click Hidden\n", 2, "script line 1: object \"Hidden\" is not active"},
      {"expect pref count == 3\n", 1, "script line 1: expect failed: pref count: expected 3, got 0"},
      {"expect text CountText\n", 2, "script line 1: expect needs \"== VALUE\""},
      {"screenshot shot.png\n", 2, "script line 1: screenshot needs a window"},
      {"call Nobody.Add 1\n", 2, "script line 1: no active Nobody"},
      {"call TestCounter.Explode\n", 2, "has no bound operation \"Explode\""},
      {"release\n", 2, "release without a press"},
      {"set pref Stars 99999999999\n", 2, "32-bit"},
      {"print bus 0 9\n", 2, "no simulated vehicle"},
      {"print bus 3000000000 0\n", 2, "usage: print bus CHANNEL ITEM"},
      {"set bus 0 -3000000000 1\n", 2, "usage: set bus CHANNEL ITEM VALUE"},
      {"tilt 1 nan 0\n", 2, "three numbers"},
  };
  for (const Case& c : cases) {
    RunResult r = runScript(rt, c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    // A match anywhere in the error text is enough, so a case may leave out the line prefix.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
  }
}

TEST_F(RunnerFixture, AMalformedLineStopsTheRunBeforeAnythingPlays) {
  RunResult r = runScript(rt, "call TestCounter.Add 1\nframes 10\nkey\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(rt.prefs().read("count"), 0);
  EXPECT_EQ(rt.time().frameCount(), 0);
}

TEST_F(RunnerFixture, KeyIsATapDownInTheNextFrameOnly) {
  RunResult r = runScript(rt, "key escape\nframes 1\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(rt.input().keyDown(Key::Escape));
  // This script never mentions the key and has its own runner, yet one frame later the key is up.
  runScript(rt, "frames 1\n");
  EXPECT_FALSE(rt.input().keyHeld(Key::Escape));
}

// The press and the release come from separate scripts, so the hold has to outlast the runner that
// made it.
TEST_F(RunnerFixture, KeyDownHoldsTheKeyAcrossFramesUntilKeyUp) {
  ASSERT_EQ(runScript(rt, "key w down\nframes 5\n").status, 0);
  EXPECT_TRUE(rt.input().keyHeld('w')) << "still held five frames on";
  ASSERT_EQ(runScript(rt, "key w up\nframes 1\n").status, 0);
  EXPECT_FALSE(rt.input().keyHeld('w'));
  RunResult r = runScript(rt, "key w sideways\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("key KEY [down|up]"), std::string::npos) << r.err;
}

// At the start of a line a hash makes the whole line a comment, and parseLine returns an empty
// result. Further on it needs a space or the end of the line after it, so "#FF8A1F" survives as a
// value. Inside quotes it is kept even before a space.
TEST(ScriptParse, AHashStartsACommentAtTheLineStartOrBeforeASpaceOnly) {
  // A colour value keeps its '#'; a trailing comment after it still goes.
  auto c = ScriptRunner::parseLine("expect color gearD == #FF8A1F   # the engaged mode", 1);
  ASSERT_TRUE(c);
  ASSERT_TRUE(std::holds_alternative<script::Expect>(c->action));
  EXPECT_EQ(std::get<script::Expect>(c->action).expected, "#FF8A1F");
  c = ScriptRunner::parseLine("  frames 2 #", 2);
  ASSERT_TRUE(c);
  ASSERT_TRUE(std::holds_alternative<script::Frames>(c->action));
  EXPECT_EQ(std::get<script::Frames>(c->action).count, 2);
  EXPECT_FALSE(ScriptRunner::parseLine("#FF8A1F on its own is a comment", 3));
  c = ScriptRunner::parseLine("print text \"# kept\"", 4);
  ASSERT_TRUE(c);
  ASSERT_TRUE(std::holds_alternative<script::Print>(c->action));
  EXPECT_EQ(std::get<script::Print>(c->action).query.name, "# kept");
}

// The line break becomes a backslash and an n, so a quoted value stays on one output line; empty
// text still gets its pair of quotes.
TEST(ScriptQuote, EscapesQuotesBackslashesAndLineBreaks) {
  EXPECT_EQ(ScriptRunner::quote("a\"b\\c\nd"), "\"a\\\"b\\\\c\\nd\"");
  EXPECT_EQ(ScriptRunner::quote(""), "\"\"");
}
