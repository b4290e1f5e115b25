// One headless frame of the whole game scene while driving: the app's own runtime (the store
// in a real file as the game keeps it, adverts offline), the game scene on the shipped course, a time trial under way,
// and the car driven round the road through the game's real input path: the throttle key
// held on the on-screen control panel and the steering from tilt, fed to the car's input
// bridge as a phone's accelerometer would. Every component runs: garage controller, vehicle
// menu filling the HUD, input bridge, stars with their animation and pickups, the trial's
// clock and gates, the follow camera, the physics with the car and every trigger.
//
// Frames are 1/60 s of game time; physics steps at the game's fixed 50 Hz, so a frame holds
// 0.83 steps on average. Rendering is the front end's and is not part of this frame.
//
// Beside it, the tuned bare Bullet program of the physics benchmark (BareCourseWorld.h) steps
// the same course world for the same game time, driven round the same road with the same
// recovery, on the same 60 Hz frame clock: each of its frames holds the 50 Hz steps that fall
// in it, as ours do (one, or none every sixth frame). The figure tracked is our mean frame
// over its mean frame, the same statistic on both sides: the whole drive's time over the bare
// physics' time for the same minute of game time, so what the engine and every game component
// cost on top of the physics, the frames that write to the store included. (A median frame
// over a median floor frame, shown for reference, would skip the dearer frames.) The same drive with the store
// in memory tells what the file costs the slowest frames (the ones that pick up a star).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/AppSetup.h"
#include "bench/BareCourseWorld.h"
#include "bench/ScratchDir.h"
#include "bench/TrialDriver.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "game/drive/CheckPoints.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace {

using namespace g51;

constexpr float kFrame = 1.0f / 60;  // s
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 3600;  // one minute of driving

/// The trial drive with its frames timed: only the frame itself, not the driver's arithmetic.
class GameDrive {
 public:
  /// `prefsPath` a file, or ":memory:".
  explicit GameDrive(const std::string& prefsPath) : driver_(prefsPath, /*throttleFromStart=*/true) {}

  double timedFrame() {
    driver_.decide();
    auto t0 = std::chrono::steady_clock::now();
    driver_.frame();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
  }
  float distanceFromStart() const { return driver_.distanceFromStart(); }
  int starsCollected() { return driver_.runtime().prefs().read("Stars"); }
  int checkpointsReached() { return driver_.runtime().prefs().read("checkpoints"); }
  int resets() const { return driver_.resets(); }

 private:
  g51::bench::TrialDriver driver_;
};

struct FloorFrames {
  double median = 0, mean = 0;  // us
};

/// The bare world on the game's frame clock: a frame's time is that of the steps due in it.
FloorFrames measureFloor(bare::BareWorld& world) {
  double gameTime = 0, stepped = 0;
  auto frame = [&] {
    gameTime += kFrame;
    double us = 0;
    while (stepped + bare::kStep <= gameTime + 1e-7) {
      us += world.timedStep();
      stepped += bare::kStep;
    }
    return us;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> frames;
  frames.reserve(kMeasuredFrames);
  for (int i = 0; i < kMeasuredFrames; ++i) frames.push_back(frame());
  FloorFrames f;
  for (double us : frames) f.mean += us;
  f.mean /= static_cast<double>(frames.size());
  std::sort(frames.begin(), frames.end());
  f.median = frames[frames.size() / 2];
  return f;
}

struct Figures {
  double median = 0, mean = 0, p99 = 0;  // us
  std::vector<double> frames;       ///< us, every measured frame in order
  std::vector<double> storeFrames;  ///< us, the frames that wrote to the store (star, gate)
};

double percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[std::min(samples.size() - 1, static_cast<size_t>(samples.size() * fraction))];
}

Figures measure(GameDrive& drive) {
  for (int i = 0; i < kWarmUpFrames; ++i) drive.timedFrame();
  Figures f;
  f.frames.reserve(kMeasuredFrames);
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const int stars = drive.starsCollected(), gates = drive.checkpointsReached();
    f.frames.push_back(drive.timedFrame());
    if (drive.starsCollected() != stars || drive.checkpointsReached() != gates) f.storeFrames.push_back(f.frames.back());
  }
  for (double s : f.frames) f.mean += s;
  f.mean /= static_cast<double>(f.frames.size());
  f.median = percentile(f.frames, 0.5);
  f.p99 = percentile(f.frames, 0.99);
  return f;
}

void BM_GameFrame(benchmark::State& state) {
  bench::ScratchDir dir;
  GameDrive drive(dir.file());
  for (int i = 0; i < kWarmUpFrames; ++i) drive.timedFrame();
  for (auto _ : state) drive.timedFrame();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Several fresh drives, the best median (and the best p99): a busy machine only ever makes
  // a run slower. The drives with the file, in memory and the bare floors take turns, so a
  // busy spell hits them all alike.
  Figures best, bestInMemory;
  FloorFrames bare, tuned;  // each the best of its runs, mean and median apart
  double bestMean = 0;
  double bestP99 = 0;
  // The p99s compared are of every frame of the five drives of each kind: the frames that write
  // to the store are under 1 % of a drive's, so one drive's p99 falls at the edge between them
  // and the rest, where a single busy moment of the machine moves it (1.0-1.9 between runs).
  std::vector<double> allFile, allMemory, storeFile, storeMemory;
  int stars = 0, gates = 0, resets = 0;
  float travelled = 0;
  for (int run = 0; run < 5; ++run) {
    {
      bench::ScratchDir dir;
      GameDrive drive(dir.file());
      Figures f = measure(drive);
      if (run == 0 || f.median < best.median) best = f;
      if (run == 0 || f.mean < bestMean) bestMean = f.mean;
      if (run == 0 || f.p99 < bestP99) bestP99 = f.p99;
      allFile.insert(allFile.end(), f.frames.begin(), f.frames.end());
      storeFile.insert(storeFile.end(), f.storeFrames.begin(), f.storeFrames.end());
      stars = drive.starsCollected();
      gates = drive.checkpointsReached();
      travelled = drive.distanceFromStart();
      resets = drive.resets();
    }
    GameDrive drive(":memory:");
    Figures f = measure(drive);
    if (run == 0 || f.median < bestInMemory.median) bestInMemory = f;
    allMemory.insert(allMemory.end(), f.frames.begin(), f.frames.end());
    storeMemory.insert(storeMemory.end(), f.storeFrames.begin(), f.storeFrames.end());
    for (bool tunedWorld : {true, false}) {
      bare::BareWorld world(0, tunedWorld);
      FloorFrames& best = tunedWorld ? tuned : bare;
      const FloorFrames f = measureFloor(world);
      if (run == 0 || f.mean < best.mean) best.mean = f.mean;
      if (run == 0 || f.median < best.median) best.median = f.median;
    }
  }
  std::printf("game.frame: %.1f us (goal: < 500 us; median headless frame of the game scene while driving)\n",
              best.median);
  std::printf("game.frame_vs_bare_physics: %.2f x (goal: none, reference; mean frame / stock bare Bullet's mean frame for the same game time)\n",
              bestMean / bare.mean);
  std::printf("game.bare_physics_frame: %.1f us (goal: none, reference; stock Bullet's mean frame, %.2f steps a frame)\n",
              bare.mean, kFrame / bare::kStep);
  std::printf("game.frame_vs_tuned_bare_physics: %.2f x (goal: <= 2.0; mean frame / tuned bare Bullet's mean frame for the same game time, %.1f / %.1f us)\n",
              bestMean / tuned.mean, bestMean, tuned.mean);
  std::printf("game.frame_vs_tuned_bare_physics_median: %.2f x (goal: none, reference; median frame / tuned bare Bullet's median frame, %.1f / %.1f us)\n",
              best.median / tuned.median, best.median, tuned.median);
  std::printf("game.frame_mean: %.1f us (goal: none, reference; p99 %.1f us)\n", bestMean, bestP99);
  const double p99File = percentile(allFile, 0.99), p99Memory = percentile(allMemory, 0.99);
  std::printf("game.frame_p99_file_vs_memory: %.2f x (goal: <= 1.5; p99 frame with the store in a file / in memory, "
              "%.1f / %.1f us, over %zu frames each)\n",
              p99File / p99Memory, p99File, p99Memory, allFile.size());
  // What the file itself costs: the frames that write to it, set beside the same frames with
  // the store in memory.
  const double storeFileMedian = percentile(storeFile, 0.5), storeMemoryMedian = percentile(storeMemory, 0.5);
  std::printf("game.store_frame_file_vs_memory: %.2f x (goal: none, reference; median of the %zu frames that wrote "
              "to the store, %.1f / %.1f us)\n",
              storeFileMedian / storeMemoryMedian, storeFile.size(), storeFileMedian, storeMemoryMedian);
  std::printf("game.drive_check: %d stars, %d checkpoints in %.0f s (goal: none, reference; %.0f m from the start, "
              "%d resets)\n",
              stars, gates, (kWarmUpFrames + kMeasuredFrames) * kFrame, travelled, resets);
  return 0;
}
