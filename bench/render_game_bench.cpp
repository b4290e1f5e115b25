// The game's rendering figures against their floor (bench/RenderFloor.h), both measured the
// same way: a cold start (exec of a child to its first presented frame), the median frame
// time over 600 frames of the same drive at 1280x720 with vsync off, and the child's peak
// memory. The game's frame is the whole frame (logic, 3D, UI); its draw calls are the most
// in any frame. Without a display it prints a skip line.
//   render_game_bench [--start-only]    (only the cold starts: no drive, no frame figures)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/RenderFloor.h"

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/CourseMeshes.h"
#include "app/ScriptRunner.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/SdlApp.h"

namespace {

using namespace g51;
using g51::bench::kFrameDt;

/// The child's exit status when its script could not start the drive: the figures would be
/// the garage's, so there are none.
constexpr int kNoDrive = 6;

int gameChild(int notifyFd, bool startOnly) {
  std::string error;
  auto cl = CommandLine::parse({"--prefs", ":memory:", "--no-vsync"}, error);
  if (!cl) return 3;
  auto content = std::make_shared<GameContent>();
  auto rt = createRuntime(*cl, nullptr, content);
  SdlAppSettings s;
  s.window.vsync = false;
  s.pauseOnFocusLoss = false;
  SdlApp app(*rt, s);
  CourseMeshes::registerKinds(app.renderer().meshes(), content->loadedCourse());
  app.stepFrame(kFrameDt);
  char one = 1;
  if (write(notifyFd, &one, 1) != 1) return 4;
  if (startOnly) return 0;
  std::ostringstream quiet;
  ScriptRunner runner(app, kFrameDt, quiet, quiet);
  std::istringstream script(g51::bench::kDriveScript);
  const int status = runner.run(script);
  if (status != 0 || !rt->scene().findWithTag("Player")) {
    std::printf("render.game: drive did not start (script status %d%s)\n", status,
                rt->scene().findWithTag("Player") ? "" : ", no car on the course");
    std::fprintf(stderr, "%s", quiet.str().c_str());
    std::fflush(stdout);
    return kNoDrive;
  }
  std::vector<double> ms;
  std::vector<int> tris;
  int calls = 0;
  for (int i = 0; i < g51::bench::kTimedFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    app.stepFrame(kFrameDt);
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    calls = std::max(calls, app.renderer().stats().drawCalls);
    tris.push_back(app.renderer().stats().triangles);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(tris.begin(), tris.end());
  const std::string report = "frame_ms " + std::to_string(ms[ms.size() / 2]) + "\ndraw_calls " +
                             std::to_string(calls) + "\ntriangles " + std::to_string(tris[tris.size() / 2]) + "\n";
  if (write(notifyFd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 4;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool startOnly = false;
  for (int i = 1; i < argc; ++i) startOnly = startOnly || std::strcmp(argv[i], "--start-only") == 0;
  if (argc >= 3 && (std::strcmp(argv[1], "--child") == 0 || std::strcmp(argv[1], "--floor-child") == 0)) {
    try {
      return std::strcmp(argv[1], "--child") == 0 ? gameChild(std::atoi(argv[2]), startOnly)
                                                  : g51::bench::renderFloorChild(std::atoi(argv[2]), startOnly);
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
  g51::bench::ChildRun floor = g51::bench::runChild(argv[0], extra, "--floor-child");
  if (!floor.started) return 1;
  if (!floor.presented || !floor.exitedWith(0)) {
    std::printf("render.floor: failed (no GL ES 3.0 window, or the floor's drive did not start)\n");
    return 1;
  }
  g51::bench::ChildRun game = g51::bench::runChild(argv[0], extra);
  if (!game.started) return 1;
  if (game.presented && game.exitedWith(kNoDrive)) return 1;  // the child said why
  if (!game.presented || !game.exitedWith(0)) {
    std::printf("render.game: failed (the game did not present and finish its drive)\n");
    return 1;
  }
  std::printf("render.floor.first_frame: %.1f ms (goal: none; the game's scene and meshes with one plain shader)\n",
              floor.firstFrameMs);
  std::printf("render.game.first_frame: %.1f ms (goal: <= 2x render.floor.first_frame)\n", game.firstFrameMs);
  std::printf("render.game.first_frame_vs_floor: %.2f x (goal: <= 2)\n", game.firstFrameMs / floor.firstFrameMs);
  if (startOnly) return 0;
  const double floorMs = floor.value("frame_ms"), gameMs = game.value("frame_ms");
  std::printf("render.floor.frame_time: %.2f ms (goal: none; the game's drive, its meshes, one plain shader)\n", floorMs);
  std::printf("render.game.frame_time: %.2f ms (goal: none; the whole frame: logic, 3D, UI)\n", gameMs);
  std::printf("render.game.frame_vs_floor: %.2f x (goal: <= 1.5)\n", gameMs / floorMs);
  std::printf("render.game.draw_calls: %.0f calls (goal: <= 60; the most in any frame of the drive)\n",
              game.value("draw_calls"));
  std::printf("render.game.triangles: %.0f triangles (goal: none; median per frame on screen)\n",
              game.value("triangles"));
  std::printf("render.game.peak_memory: %.1f MB (goal: < 150 MB)\n", game.peakMemoryMb);
  std::printf("render.floor.peak_memory: %.1f MB (goal: none)\n", floor.peakMemoryMb);
  return 0;
}
