// A long headless session of the game at 1/60 s a frame: the time trial in stunt mode with
// eight chase cars, driven round the course and restarted whenever the time runs out.
// Resident memory after the first minute and at the end must differ by under 5 %; under the
// sanitizers (G51_SANITIZED=1) the allocator's quarantine makes resident memory meaningless,
// and LeakSanitizer at exit is the check instead.
//
// G51_SOAK_SECONDS sets the game time; the full run is one hour (tests/reliability/run_full.sh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/AppSetup.h"
#include "platform/core/Runtime.h"
#include "tests/reliability/CourseDriver.h"
#include "tests/reliability/Invariants.h"

using namespace g51;

namespace {

double envSeconds(const char* name, double fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  double d = std::strtod(v, nullptr);
  return std::isfinite(d) && d > 0 ? d : fallback;
}

/// Resident set size of this process, bytes (0 where /proc is missing).
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

TEST(Soak, DrivesTheCourseForLongWithoutGrowing) {
  const bool sanitized = std::getenv("G51_SANITIZED") != nullptr;
  const double seconds = envSeconds("G51_SOAK_SECONDS", sanitized ? 150 : 300);
  constexpr float kDt = 1.0f / 60;
  CommandLine cl;
  cl.headless = true;
  cl.scene = "game";
  cl.prefsPath = ":memory:";
  std::unique_ptr<Runtime> rt;
  try {
    rt = createRuntime(cl);
  } catch (const AppSetupError& e) {
    FAIL() << e.message;
  }
  rt->log().setSink(nullptr);

  CourseDriver driver(*rt, kDt);
  Invariants invariants;
  const long frames = std::lround(seconds / kDt);
  // The first minute fills the caches, pools and the log; after it the size must stay put.
  const long firstMinute = std::min(std::lround(60 / kDt), frames / 2);
  long rssFirstMinute = 0;
  for (long f = 1; f <= frames; ++f) {
    driver.frame();
    if (f % 30 == 0) {
      if (auto broken = invariants.check(*rt)) FAIL() << *broken << " after frame " << f << ": " << driver.summary();
    }
    if (f == firstMinute) rssFirstMinute = residentBytes();
  }
  const long rssEnd = residentBytes();
  const double growth = rssFirstMinute > 0 ? 100.0 * static_cast<double>(rssEnd - rssFirstMinute) / rssFirstMinute : 0;
  std::cout << "soak: " << driver.summary() << ", writes checked " << invariants.writesChecked()
            << ", rss first minute kB " << rssFirstMinute / 1024 << ", rss end kB " << rssEnd / 1024
            << ", rss growth % " << std::round(growth * 100) / 100 << "\n";

  CourseDriver::Figures fig = driver.figures();
  // The session must really have been played: a drive, the chase cars, gates passed.
  ASSERT_GT(fig.drives, 0) << "no drive started: " << driver.summary();
  EXPECT_GE(fig.chaseCars, CourseDriver::kChaseCars) << driver.summary();
  EXPECT_GT(fig.checkpoints, 0) << driver.summary();
  EXPECT_GT(fig.metres, 100) << driver.summary();
  // Under an emulator (a cross build's run) the process also holds the emulator's translated
  // code, which grows as later parts of the session reach code not run before: the figure
  // says nothing about the game's own memory there, so it is reported and not judged.
  const char* emulator = std::getenv("G51_EMULATOR");
  if (emulator && *emulator) {
    std::cout << "soak: rss growth not judged under the emulator (" << emulator << ")\n";
  } else if (!sanitized && rssFirstMinute > 0) {
    EXPECT_LT(std::fabs(growth), 5.0) << driver.summary();
  }
}
