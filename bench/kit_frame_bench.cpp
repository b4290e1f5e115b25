// The instrument kit's cost per frame: one headless frame of the kit scene with every widget
// active (the car running and driven, the telemetry and the chart toolbar shown, every
// dialog and the escape menu open), and the same frame of the test ground alone (the car,
// its simulation, the physics world, the camera). The kit's own share is the difference:
// everything but the simulation step and the engine's frame around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

/// Starts the engine, selects D and holds the throttle: the car drives in every frame
/// measured, so the simulation and every widget have work to do.
void drive(Runtime& rt) {
  rt.frame(kDt);
  SimVehicle* v = rt.scene().findComponent<SimVehicle>();
  v->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionStart);
  for (int i = 0; i < 60; ++i) rt.frame(kDt);
  v->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionOn);
  v->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, Bus::kGearModeD);
  rt.input().queueKeyDown('w');
  for (int i = 0; i < 60; ++i) rt.frame(kDt);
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Interleaved batches, the best of each: the frames are deterministic work, so the fastest
  // batch is the one least disturbed by the rest of the machine, and both scenes drive the
  // same car through the same states batch by batch.
  auto kit = kitScene(true);
  auto view = kitScene(false);
  auto ground = groundOnly();
  double full = 1e30, driving = 1e30, bare = 1e30;
  for (int r = 0; r < 40; ++r) {
    full = std::min(full, meanFrameUs(*kit, 120));
    driving = std::min(driving, meanFrameUs(*view, 120));
    bare = std::min(bare, meanFrameUs(*ground, 120));
  }
  std::printf("kit.frame_all_widgets: %.1f us (goal: none; the whole headless frame)\n", full);
  std::printf("kit.frame_ground_only: %.1f us (goal: none; simulation, physics and the engine's frame)\n", bare);
  std::printf("kit.own_share: %.1f us (goal: < 20 us per frame)\n", full - bare);
  std::printf("kit.own_share_driving_view: %.1f us (goal: none; no dialog open)\n", driving - bare);
  std::printf("kit.scene_components: %zu (goal: none)\n", kit->scene().componentCount());
  return 0;
}
