// The instrument kit's cost per frame: one headless frame of the kit scene with every widget
// active (the car running and driven, the telemetry and the chart toolbar shown, every
// dialog and the escape menu open), and the same frame of the test ground alone (the car,
// its simulation, the physics world, the camera). The kit's own share is the difference:
// everything but the simulation step and the engine's frame around it.
//
// The car drives full throttle on full left lock, a widening circle that stays on the test
// ground for the whole run: driven straight on, it left the 600 m field after 20 s and fell
// for the rest of the run, so most frames measured a car with no wheel on the ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppSetup.h"
#include "app/scenes/KitSceneParts.h"
#include "app/scenes/KitWorldBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"

using namespace g51;

namespace {

using Bus = VehicleStateBus;
constexpr float kDt = 1.0f / 60.0f;

/// The app's own runtime (physics world, bindings, every scene) on a store in memory.
std::unique_ptr<Runtime> appRuntime() {
  CommandLine cl;
  cl.headless = true;
  cl.prefsPath = ":memory:";
  cl.scene = "kit";
  return createRuntime(cl);
}

/// Starts the engine, selects D and holds the throttle and left lock: the car drives on the
/// ground in every frame measured, so the simulation and every widget have work to do.
void drive(Runtime& rt) {
  rt.frame(kDt);
  SimVehicle* v = rt.scene().findComponent<SimVehicle>();
  v->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionStart);
  for (int i = 0; i < 60; ++i) rt.frame(kDt);
  v->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionOn);
  v->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, Bus::kGearModeD);
  rt.input().queueKeyDown('w');
  rt.input().queueKeyDown('a');
  for (int i = 0; i < 60; ++i) rt.frame(kDt);
}

/// Where the car is, so a run that lost it (off the field, upside down) is not reported as a
/// figure of a car driving.
struct CarState {
  Vec3 position;
  double speedMs = 0;
};
CarState carState(Runtime& rt) {
  SimVehicle* v = rt.scene().findComponent<SimVehicle>();
  return {v->object().position(),
          static_cast<double>(v->bus().read(Bus::kVehicleChannel, Bus::kSpeed)) / Bus::kVehicleScale};
}

/// The kit scene driving, with the telemetry figures and the chart toolbar shown and the
/// mouse hovering over the aids panel (the pointer is raycast against the UI every frame).
/// With `dialogs` every dialog and the escape menu are shown as well: the overlay's group
/// allows one dialog at a time, so the objects are switched on directly and all of them
/// update and take part in the raycast together.
std::unique_ptr<Runtime> kitScene(bool dialogs) {
  auto rt = appRuntime();
  drive(*rt);
  Scene& s = rt->scene();
  if (auto* t = s.findComponent<TelemetryDisplay>()) t->showData = true;
  if (SceneObject* o = s.find("chartsToolbar", true)) o->setActive(true);
  if (dialogs)
    for (const char* name : {"setupDialog", "inputDialog", "configDialog", "helpDialog", "escapeDialog"})
      if (SceneObject* o = s.find(name, true)) o->setActive(true);
  rt->input().queueMouseMove({120, 420});
  rt->frame(kDt);
  return rt;
}

/// The same test ground and car without the kit.
std::unique_ptr<Runtime> groundOnly() {
  auto rt = appRuntime();
  rt->scenes().add("kit-ground", [](Scene& s) {
    s.beginBatch();
    KitSceneParts parts;
    KitWorldBuilder::build(s, parts);
    s.endBatch();
  });
  rt->loadSceneNow("kit-ground");
  drive(*rt);
  return rt;
}

void BM_KitFrameAllWidgets(benchmark::State& state) {
  auto rt = kitScene(true);
  for (auto _ : state) rt->frame(kDt);
}
BENCHMARK(BM_KitFrameAllWidgets);

void BM_KitGroundOnlyFrame(benchmark::State& state) {
  auto rt = groundOnly();
  for (auto _ : state) rt->frame(kDt);
}
BENCHMARK(BM_KitGroundOnlyFrame);

/// Mean µs per frame over `frames` frames (a physics step falls in five frames of six at
/// 60 fps).
double meanFrameUs(Runtime& rt, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) rt.frame(kDt);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

constexpr int kPasses = 5;
constexpr int kBatches = 40;
constexpr int kFramesPerBatch = 120;

/// Per batch of the drive, the fastest of the passes: every pass drives the same car through
/// the same states batch by batch (the frames are deterministic), so the fastest is the one
/// least disturbed by the rest of the machine, and the kit and the ground alone are compared
/// in the same stretch of the drive rather than each at its own cheapest stretch.
struct Batches {
  std::vector<double> kit, view, ground;
  Batches() : kit(kBatches, 1e30), view(kBatches, 1e30), ground(kBatches, 1e30) {}
  static double meanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += a[i] - b[i];
    return sum / static_cast<double>(a.size());
  }
  static double mean(const std::vector<double>& a) {
    double sum = 0;
    for (double v : a) sum += v;
    return sum / static_cast<double>(a.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  Batches b;
  CarState kitEnd, groundEnd;
  size_t components = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    auto kit = kitScene(true);
    auto view = kitScene(false);
    auto ground = groundOnly();
    // Interleaved, so a disturbance of the machine hits all three scenes alike.
    for (int r = 0; r < kBatches; ++r) {
      b.kit[r] = std::min(b.kit[r], meanFrameUs(*kit, kFramesPerBatch));
      b.view[r] = std::min(b.view[r], meanFrameUs(*view, kFramesPerBatch));
      b.ground[r] = std::min(b.ground[r], meanFrameUs(*ground, kFramesPerBatch));
    }
    kitEnd = carState(*kit);
    groundEnd = carState(*ground);
    components = kit->scene().componentCount();
  }
  // The drive must have stayed a drive: on the test ground (its top is y = 0, the field runs
  // to 300 m each way), moving, and the same in both scenes.
  for (const CarState& c : {kitEnd, groundEnd})
    if (std::fabs(c.position.y) > 2 || std::fabs(c.position.x) > 290 || std::fabs(c.position.z) > 290 ||
        c.speedMs < 5) {
      std::printf("kit.drive: car at (%.1f, %.1f, %.1f) m, %.1f m/s: not driving on the test ground\n",
                  c.position.x, c.position.y, c.position.z, c.speedMs);
      return 1;
    }
  const Vec3 apart = kitEnd.position - groundEnd.position;
  if (apart.length() > 5) {
    std::printf("kit.drive: the cars of the kit scene and of the ground alone ended %.1f m apart\n", apart.length());
    return 1;
  }
  std::printf("kit.frame_all_widgets: %.1f us (goal: none; the whole headless frame)\n", Batches::mean(b.kit));
  std::printf("kit.frame_ground_only: %.1f us (goal: none; simulation, physics and the engine's frame)\n",
              Batches::mean(b.ground));
  std::printf("kit.own_share: %.1f us (goal: < 20 us per frame)\n", Batches::meanDifference(b.kit, b.ground));
  std::printf("kit.own_share_driving_view: %.1f us (goal: none; no dialog open)\n",
              Batches::meanDifference(b.view, b.ground));
  std::printf("kit.scene_components: %zu (goal: none)\n", components);
  return 0;
}
