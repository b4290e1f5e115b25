// Costs of the preference store on a real file with the settings the game runs with (WAL,
// exclusive locking, synchronous NORMAL): a write on its own, a write with its share of the
// end-of-frame commit, a commit holding a single change, and the frame of a star pickup (its
// three keys and the commit), which is the frame a player would feel a hitch in.
//
// The Google Benchmark cases print means; the figure lines after them are medians over frames
// timed one by one, since one slow fsync should not hide what a typical frame costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ScratchDir.h"
#include "platform/prefs/PrefStore.h"

namespace {

using g51::PrefStore;
using g51::bench::ScratchDir;

constexpr int kWritesPerFrame = 10;
constexpr int kFramesPerCheckpoint = 1000;  // a scene load now and then keeps the log short

// Writes the game's own keys in turn, each with a new value.
class KeyCycle {
 public:
  KeyCycle() : keys_{"Stars", "leftstars", "SelectedCar", "boughtCar", "checkpoints",
                     "Sound", "Controle",  "XControle",   "Restarted", "first"} {
    for (int star = 1; star <= 51; ++star) keys_.push_back(std::to_string(star));
  }
  void write(PrefStore& store, int count) {
    for (int i = 0; i < count; ++i) {
      store.write(keys_[next_], ++value_);
      next_ = (next_ + 1) % keys_.size();
    }
  }

 private:
  std::vector<std::string> keys_;
  size_t next_ = 0;
  int32_t value_ = 0;
};

void BM_PrefWriteInMemory(benchmark::State& state) {
  ScratchDir dir;
  auto store = PrefStore::open(dir.file());
  KeyCycle keys;
  for (auto _ : state) keys.write(*store, 1);
}
BENCHMARK(BM_PrefWriteInMemory);

void BM_PrefFrameOfTenWritesAndCommit(benchmark::State& state) {
  ScratchDir dir;
  auto store = PrefStore::open(dir.file());
  KeyCycle keys;
  int frames = 0;
  for (auto _ : state) {
    keys.write(*store, kWritesPerFrame);
    store->commit();
    if (++frames % kFramesPerCheckpoint == 0) {
      state.PauseTiming();
      store->checkpoint();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_PrefFrameOfTenWritesAndCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefCommitOneChange(benchmark::State& state) {
  ScratchDir dir;
  auto store = PrefStore::open(dir.file());
  KeyCycle keys;
  int frames = 0;
  for (auto _ : state) {
    keys.write(*store, 1);
    store->commit();
    if (++frames % kFramesPerCheckpoint == 0) {
      state.PauseTiming();
      store->checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PrefCommitOneChange)->UseRealTime()->Unit(benchmark::kMicrosecond);

double medianOf(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Times `frames` frames one by one; each frame makes `writes` writes and commits.
// Returns the median frame time in microseconds.
double medianFrameUs(int frames, int writes) {
  ScratchDir dir;
  auto store = PrefStore::open(dir.file());
  KeyCycle keys;
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    keys.write(*store, writes);
    store->commit();
    const auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if ((f + 1) % kFramesPerCheckpoint == 0) store->checkpoint();
  }
  return medianOf(std::move(samples));
}

// The frame of a star pickup, timed one by one: the three keys a pickup writes and the commit.
// A checkpoint now and then (untimed, as a scene load would) keeps the log as short as a drive's.
double medianStarPickupFrameUs(int frames) {
  ScratchDir dir;
  auto store = PrefStore::open(dir.file());
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const int star = f % 51 + 1;
    const auto start = std::chrono::steady_clock::now();
    store->write("Stars", f + 1);
    store->write("leftstars", 51 - star);
    store->write(std::to_string(star), 1);
    store->commit();
    const auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if ((f + 1) % 51 == 0) store->checkpoint();
  }
  return medianOf(std::move(samples));
}

// Mean cost of write() alone in nanoseconds: too short to time one by one.
double writeAloneNs(int writes) {
  ScratchDir dir;
  auto store = PrefStore::open(dir.file());
  KeyCycle keys;
  const auto start = std::chrono::steady_clock::now();
  keys.write(*store, writes);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / writes;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double frameUs = medianFrameUs(2000, kWritesPerFrame);
  const double commitUs = medianFrameUs(2000, 1);
  std::printf("prefs.write_median: %.2f us (goal: < 5 us; one write plus a tenth of a commit of %d writes)\n",
              frameUs / kWritesPerFrame, kWritesPerFrame);
  std::printf("prefs.write_alone_mean: %.1f ns (goal: none, reference; the in-memory part)\n", writeAloneNs(1'000'000));
  std::printf("prefs.commit_one_change_median: %.1f us (goal: none, reference; one transaction into the log)\n",
              commitUs);
  std::printf("prefs.event_frame_commit_median: %.1f us (goal: <= 30 us; a star pickup's 3 keys and the commit)\n",
              medianStarPickupFrameUs(2040));
  return 0;
}
