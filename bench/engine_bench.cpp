// Engine overhead: a scene of 1,000 objects with three components each doing trivial work
// (ns per hook call), and the frame overhead of an empty scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/Runtime.h"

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
  Runtime rt;
  buildBusyScene(rt);
  rt.frame(kDt);
  for (auto _ : state) rt.frame(kDt);
  state.counters["hooks/frame"] = kObjects * kPerObject * 2;
}
BENCHMARK(BM_BusyFrame);

void BM_EmptyFrame(benchmark::State& state) {
  Runtime rt;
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  Runtime empty;
  empty.scenes().add("empty", [](Scene&) {});
  empty.loadSceneNow("empty");
  for (int i = 0; i < 100; ++i) empty.frame(kDt);
  double emptyNs = medianNs(2000, [&] { empty.frame(kDt); });

  Runtime busy;
  buildBusyScene(busy);
  for (int i = 0; i < 20; ++i) busy.frame(kDt);
  double busyNs = medianNs(300, [&] { busy.frame(kDt); });
  double perHook = (busyNs - emptyNs) / (kObjects * kPerObject * 2);

  std::printf("engine.hook_call: %.1f ns (goal: < 20 ns)\n", perHook);
  std::printf("engine.empty_frame: %.2f us (goal: none; the floor under every frame)\n", emptyNs / 1000.0);
  std::printf("engine.busy_frame_3000_components: %.1f us (goal: none)\n", busyNs / 1000.0);
  return 0;
}
