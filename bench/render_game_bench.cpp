// The game's own rendering figures under the same conditions as render_floor_bench:
// cold start (exec of a child to its first presented frame), median frame time over 600
// frames of driving at 1280x720 with vsync off, draw calls and triangles per frame, and
// the child's peak memory. Without a display it prints a skip line.
//   render_game_bench [--start-only]    (only the cold start: no drive, no frame figures)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/CourseMeshes.h"
#include "app/ScriptRunner.h"
#include "app/scenes/Course.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/SdlApp.h"


namespace {

using namespace g51;

constexpr float kDt = 1.0f / 60.0f;
/// The child's exit status when its script could not start the drive: the figures would be
/// the garage's, so there are none.
constexpr int kNoDrive = 6;

int child(int notifyFd, bool startOnly) {
  std::string error;
  auto cl = CommandLine::parse({"--prefs", ":memory:", "--no-vsync"}, error);
  if (!cl) return 3;
  auto rt = createRuntime(*cl);
  SdlAppSettings s;
  s.window.vsync = false;
  s.pauseOnFocusLoss = false;
  SdlApp app(*rt, s);
  CourseMeshes::registerKinds(app.renderer().meshes(), rt->service<Course>());
  app.step(kDt);
  char one = 1;
  if (write(notifyFd, &one, 1) != 1) return 4;
  close(notifyFd);
  if (startOnly) return 0;
  // Start a drive and hold the throttle, as a player would.
  std::ostringstream quiet;
  ScriptRunner runner(*rt, [&] { app.step(kDt); }, kDt, quiet, quiet);
  std::istringstream script("frames 30\nclick butts0\nframes 60\ntouch 0 down Throttle\nframes 30\n");
  const int status = runner.run(script);
  if (status != 0 || !rt->scene().findWithTag("Player")) {
    std::printf("render.game: drive did not start (script status %d%s)\n", status,
                rt->scene().findWithTag("Player") ? "" : ", no car on the course");
    std::fprintf(stderr, "%s", quiet.str().c_str());
    std::fflush(stdout);
    return kNoDrive;
  }
  std::vector<double> ms;
  std::vector<int> calls, tris;
  for (int i = 0; i < 600; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    app.step(kDt);
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    calls.push_back(app.renderer().stats().drawCalls);
    tris.push_back(app.renderer().stats().triangles);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(tris.begin(), tris.end());
  std::printf("render.game.frame_time: %.2f ms (goal: <= 1.5x render.floor.frame_time)\n", ms[ms.size() / 2]);
  std::printf("render.game.draw_calls: %d calls (goal: <= 60 per frame while driving; the most in any frame)\n",
              *std::max_element(calls.begin(), calls.end()));
  std::printf("render.game.triangles: %d triangles (goal: none; median per frame, for the floor's --triangles)\n",
              tris[tris.size() / 2]);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool startOnly = false;
  for (int i = 1; i < argc; ++i) startOnly = startOnly || std::strcmp(argv[i], "--start-only") == 0;
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    try {
      return child(std::atoi(argv[2]), startOnly);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "render_game_bench: %s\n", e.what());
      return 5;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::printf("render.game: skipped (no display)\n");
    return 0;
  }
  std::vector<std::string> extra;
  if (startOnly) extra.push_back("--start-only");
  g51::bench::ChildRun run = g51::bench::runChild(argv[0], extra);
  if (!run.started) return 1;
  if (run.presented && run.exitedWith(kNoDrive)) return 1;  // the child said why
  if (!run.presented || !run.exitedWith(0)) {
    std::printf("render.game: failed (the game did not present and finish its drive)\n");
    return 1;
  }
  std::printf("render.game.first_frame: %.1f ms (goal: <= 2x render.floor.first_frame)\n", run.firstFrameMs);
  if (!startOnly) std::printf("render.game.peak_memory: %.1f MB (goal: < 150 MB)\n", run.peakMemoryMb);
  return 0;
}
