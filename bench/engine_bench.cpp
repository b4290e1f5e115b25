// Engine overhead: a scene of 1,000 objects with three components each doing trivial work
// (ns per hook call), and the frame overhead of an empty scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/runtime/EngineRuntime.h"

using namespace g51;

namespace {

struct Trivial : Component {
  static constexpr const char* kClassName = "Trivial";
  const char* className() const override { return kClassName; }
  uint64_t counter = 0;
  void onUpdate() override { ++counter; }
  void onLateUpdate() override { counter += 2; }
};

constexpr int kObjects = 1000, kPerObject = 3;

void buildBusyScene(Runtime& rt) {
  rt.scenes().add("busy", [](Scene& s) {
    for (int i = 0; i < kObjects; ++i) {
      SceneObject& o = s.createObject("O" + std::to_string(i));
      for (int c = 0; c < kPerObject; ++c) o.addComponent<Trivial>();
    }
  });
  rt.loadSceneNow("busy");
}

// The time step is small enough that no physics step falls due, so the frame holds exactly
// the update and late-update passes over every component.
constexpr float kDt = 0.001f;

void BM_BusyFrame(benchmark::State& state) {
  EngineRuntime rt;
  buildBusyScene(rt);
  rt.frame(kDt);
  for (auto _ : state) rt.frame(kDt);
  state.counters["hooks/frame"] = kObjects * kPerObject * 2;
}
BENCHMARK(BM_BusyFrame);

void BM_EmptyFrame(benchmark::State& state) {
  EngineRuntime rt;
  rt.scenes().add("empty", [](Scene&) {});
  rt.loadSceneNow("empty");
  for (auto _ : state) rt.frame(kDt);
}
BENCHMARK(BM_EmptyFrame);

template <class Fn>
double medianNs(int rounds, Fn&& fn) {
  std::vector<double> samples;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    auto t1 = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

/// Builds `count` objects with one component each under one root, then removes the root:
/// the whole tree goes in the next frame. Returns the removal frame's time, ns.
double wideTeardownNs(int count) {
  EngineRuntime rt;
  Scene& s = rt.scene();
  SceneObject& root = s.createObject("Forest");
  for (int i = 0; i < count; ++i) s.createObject("Tree", &root).addComponent<Trivial>();
  rt.frame(kDt);
  s.destroy(root);
  auto t0 = std::chrono::steady_clock::now();
  rt.frame(kDt);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

/// One rebuild of 20 marks under a gauge, in a scene already holding `others` objects.
double regenerateNs(int others) {
  EngineRuntime rt;
  Scene& s = rt.scene();
  for (int i = 0; i < others; ++i) s.createObject("Other").addComponent<Trivial>();
  SceneObject& gauge = s.createObject("Gauge");
  auto rebuild = [&] {
    if (SceneObject* old = gauge.findChild("Marks")) s.destroyImmediate(*old);
    SceneObject& marks = s.createObject("Marks", &gauge);
    for (int i = 0; i < 20; ++i) s.createObject("Mark", &marks).addComponent<Trivial>();
    rt.frame(kDt);
  };
  for (int i = 0; i < 20; ++i) rebuild();
  return medianNs(200, rebuild);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  EngineRuntime empty;
  empty.scenes().add("empty", [](Scene&) {});
  empty.loadSceneNow("empty");
  for (int i = 0; i < 100; ++i) empty.frame(kDt);
  double emptyNs = medianNs(2000, [&] { empty.frame(kDt); });

  EngineRuntime busy;
  buildBusyScene(busy);
  for (int i = 0; i < 20; ++i) busy.frame(kDt);
  double busyNs = medianNs(300, [&] { busy.frame(kDt); });
  double perHook = (busyNs - emptyNs) / (kObjects * kPerObject * 2);

  std::printf("engine.hook_call: %.1f ns (goal: < 20 ns)\n", perHook);
  std::printf("engine.empty_frame: %.2f us (goal: none; the floor under every frame)\n", emptyNs / 1000.0);
  std::printf("engine.busy_frame_3000_components: %.1f us (goal: none)\n", busyNs / 1000.0);

  // Removing must cost the same per object whatever the scene's size: a tree of 240,000 is
  // torn down in one frame, and rebuilding a gauge's marks in a big scene costs what it costs
  // in a small one (the frame itself aside).
  const double teardownNs = wideTeardownNs(240000);
  std::printf("engine.teardown_240000_objects: %.0f ms (goal: < 1000 ms)\n", teardownNs / 1e6);
  const double smallNs = regenerateNs(100), bigNs = regenerateNs(20000);
  const double emptyBig = [&] {
    EngineRuntime rt;
    for (int i = 0; i < 20000; ++i) rt.scene().createObject("Other").addComponent<Trivial>();
    for (int i = 0; i < 20; ++i) rt.frame(kDt);
    return medianNs(200, [&] { rt.frame(kDt); });
  }();
  std::printf("engine.regenerate_marks_in_20000_objects: %.1f us (goal: < 2x the %.1f us in 100 objects, its frame aside)\n",
              (bigNs - emptyBig) / 1000.0, smallNs / 1000.0);
  return 0;
}
