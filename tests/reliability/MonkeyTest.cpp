// Monkey play on every scene. G51_MONKEY_FRAMES sets the frames per scene (the full run is
// 100000: tests/reliability/run_full.sh); G51_MONKEY_SEED replays one seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "app/AppSetup.h"
#include "platform/core/Runtime.h"
#include "tests/reliability/Invariants.h"
#include "tests/reliability/Monkey.h"

using namespace g51;

namespace {

// An empty variable counts as unset.
long envLong(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// One seed feeds both the runtime and the monkey, so a replay needs only the seed and the frame
// count. The invariants are checked after every frame because their sunk counts go up once per
// call.
void play(const std::string& scene) {
  long frames = envLong("G51_MONKEY_FRAMES", std::getenv("G51_SANITIZED") ? 3000 : 20000);
  uint64_t seed = static_cast<uint64_t>(envLong("G51_MONKEY_SEED", 5151));
  CommandLine cl;
  cl.headless = true;
  cl.scene = scene;
  cl.prefsPath = ":memory:";
  cl.seed = seed;
  std::unique_ptr<Runtime> rt;
  try {
    rt = createRuntime(cl);
  } catch (const AppSetupError& e) {
    // Leaves play at once, so a scene that cannot be set up is skipped, not failed.
    GTEST_SKIP() << e.message;
  }
  rt->log().setSink(nullptr);
  Monkey monkey(*rt, seed);
  Invariants inv;
  for (long f = 0; f < frames; ++f) {
    monkey.act();
    rt->frame(1.0f / 60);
    if (auto broken = inv.check(*rt)) {
      // Since f starts at 0, a break after frame 41 needs 42 frames to replay.
      FAIL() << scene << ": " << *broken << " after frame " << f << " (replay with G51_MONKEY_SEED=" << seed
             << " G51_MONKEY_FRAMES=" << f + 1 << ")\nlast inputs:\n"
             << monkey.recent();
    }
    if (rt->app().quitRequested()) {  // the quit button: the player starts the game again
      // The old runtime is destroyed before its successor is built, and the monkey still points to
      // it until retarget, which also forgets the held mouse and touches.
      rt.reset();
      rt = createRuntime(cl);
      rt->log().setSink(nullptr);
      monkey.retarget(*rt);
    }
  }
  std::cout << "monkey." << scene << ": frames " << frames << ", inputs " << monkey.inputsTried() << ", checks "
            << inv.writesChecked() << "\n";
}

}  // namespace

TEST(Monkey, GameScene) { play("game"); }
TEST(Monkey, KitScene) { play("kit"); }
TEST(Monkey, TestScene) { play("test"); }
