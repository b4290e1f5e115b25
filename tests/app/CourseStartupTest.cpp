/*
 * Starts the whole runtime against broken and shipped course files and checks the outcome.
 * CourseFile writes a file and points GARAGE51_COURSE at it, so it must be constructed before
 * createRuntime runs and stay alive until then.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/AppSetup.h"
#include "platform/core/Runtime.h"

namespace g51 {
namespace {

// Points the game at another course file for one test.
class CourseFile {
 public:
  // One file per process: ctest runs these tests side by side.
  explicit CourseFile(const std::string& text)
      : path_(G51_BINARY_DIR "/course-startup-test-" + std::to_string(getpid()) + ".json") {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(path_) << text;
    setenv("GARAGE51_COURSE", path_.c_str(), 1);
  }
  // Runs on a failed assertion too, so a later test in this process does not inherit the path.
  ~CourseFile() {
    unsetenv("GARAGE51_COURSE");
    std::remove(path_.c_str());
  }

 private:
  std::string path_;
};

CommandLine inMemory(const std::string& scene) {
  CommandLine cl;
  cl.prefsPath = ":memory:";
  cl.scene = scene;
  return cl;
}

TEST(CourseStartup, ABrokenCourseStopsTheGameWithStatus2AndNamesTheEntry) {
  // One cell per side needs two heights in each of two rows; the second row has one, so heights[1]
  // is named.
  CourseFile broken(R"({"terrain": {"origin": [0, 0], "cellSize": 10, "cellsX": 1, "cellsZ": 1,
                        "heights": [[0, 0], [0]]}})");
  try {
    createRuntime(inMemory("game"));
    FAIL() << "the game started on a broken course";
  } catch (const AppSetupError& e) {
    EXPECT_EQ(e.exitStatus, 2);
    EXPECT_NE(e.message.find("terrain.heights[1]: expected an array of 2 heights"), std::string::npos) << e.message;
  }
}

TEST(CourseStartup, OtherScenesDoNotNeedTheCourse) {
  CourseFile broken("not json");
  auto rt = createRuntime(inMemory("test"));
  EXPECT_EQ(rt->activeSceneName(), "test");
}

TEST(CourseStartup, TheShippedCourseStartsTheGame) {
  auto rt = createRuntime(inMemory("game"));
  EXPECT_EQ(rt->activeSceneName(), "game");
  EXPECT_EQ(rt->activeSceneBuildIndex(), 0);
  EXPECT_NE(rt->scene().find("StarsText"), nullptr);
}

}  // namespace
}  // namespace g51
