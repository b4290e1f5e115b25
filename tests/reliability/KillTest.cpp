// A child process plays a scripted session and is killed with SIGKILL at random moments;
// after each kill a fresh process must open the store, find every write of the frames it
// reported as finished (and none of a frame it never finished), and see the invariants hold.
// G51_KILLS sets the number of kills.
//
// Each step of the session writes its sequence number and a key of its own ("w<step>") whose
// value carries the kill's number, so a value left from an earlier child never passes for
// this child's write. The kill lands at a random step (or during start-up), after a random
// pause of a few milliseconds so it hits every part of a frame, the commit included.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"

using namespace g51;

namespace {

const std::string kBinary = G51_BINARY_DIR "/garage51";
constexpr int kSteps = 400;  ///< steps in one session; the kill lands before the last

int stepValue(int kill, int step) { return kill * 100000 + step; }

/// The game's side of a step, as the session script plays it and the check replays it.
struct GameState {
  int stars = 0, bought = 0, count = 0;
  void step(const std::string& scene, int i) {
    if (scene != "game") {
      ++count;
      return;
    }
    if (i % 7 == 0) {  // ChoseCar.BuyCarButt: a car not yet owned, for 10 x car + 10 stars
      int car = i / 7 % 4, price = 10 * car + 10;
      if (car > bought && stars >= price) {
        stars -= price;
        bought = car;
      }
    }
    if (i % 5 == 0) stars = i;
  }
};

std::string sessionScript(const std::string& scene, int kill) {
  std::string s = "frames 1\n";
  for (int i = 1; i <= kSteps; ++i) {
    s += "set pref seq " + std::to_string(i) + "\n";
    s += "set pref w" + std::to_string(i) + " " + std::to_string(stepValue(kill, i)) + "\n";
    if (scene == "game") {
      if (i % 7 == 0) s += "call ChoseCar.BuyCarButt " + std::to_string(i / 7 % 4) + "\n";
      if (i % 5 == 0) s += "set pref Stars " + std::to_string(i) + "\n";
    } else {
      s += "call TestCounter.Add 1\n";
    }
    s += "frames 1\nprint pref seq\n";
  }
  // Frames on after the last step, so the child is still running whenever the kill comes.
  return s + "frames 100000000\n";
}

struct Child {
  pid_t pid;
  int out;  ///< read end of its standard output
};

Child spawn(const std::string& scene, const std::string& prefs, const std::string& script) {
  // A cross build's binary only runs through the emulator, which G51_EMULATOR names; the
  // kill then lands on the emulator, which is the game's process.
  std::vector<std::string> command;
  std::istringstream emulator(std::getenv("G51_EMULATOR") ? std::getenv("G51_EMULATOR") : "");
  for (std::string word; emulator >> word;) command.push_back(word);
  for (const std::string& arg : {kBinary, std::string("--headless"), std::string("--scene"), scene,
                                 std::string("--prefs"), prefs, std::string("--script"), script})
    command.push_back(arg);
  std::vector<char*> argv;  // made before the fork: the child only calls exec
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipeFd[2];
  if (pipe(pipeFd) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    close(pipeFd[0]);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  return {pid, pipeFd[0]};
}

/// The last complete "pref seq = N" line of `output`.
int lastReported(const std::string& output) {
  int last = 0;
  size_t pos = 0;
  while (true) {
    size_t nl = output.find('\n', pos);
    if (nl == std::string::npos) break;
    std::string line = output.substr(pos, nl - pos);
    if (line.rfind("pref seq = ", 0) == 0) last = std::stoi(line.substr(11));
    pos = nl + 1;
  }
  return last;
}

/// Reads the child's output until it has reported step `target` (or ended, or a minute passed).
void readUntil(Child& c, std::string& out, int target) {
  while (lastReported(out) < target) {
    pollfd p{c.out, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) return;
    char buf[4096];
    ssize_t n = read(c.out, buf, sizeof buf);
    if (n <= 0) return;
    out.append(buf, static_cast<size_t>(n));
  }
}

struct KillFigures {
  int survived = 0;
  long stepsCommitted = 0;
  long writesChecked = 0;
  long bytesLost = 0;
};

void killAtRandomMoments(const std::string& scene) {
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << "no binary at " << kBinary;
  int kills = std::getenv("G51_KILLS") ? std::atoi(std::getenv("G51_KILLS")) : 50;
  auto dir = std::filesystem::path(G51_BINARY_DIR) / ("kill-" + scene);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string prefs = (dir / "prefs.sqlite").string();
  std::string script = (dir / "session.g51").string();
  Random random(99);
  KillFigures fig;
  const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int k = 1; k <= kills; ++k) {
    const int partsBefore = result.total_part_count();
    // What the store holds before this child: the game's side of the replay starts from it.
    GameState state;
    {
      auto before = PrefStore::open(prefs);
      before->write("seq", 0);
      before->flush();
      state = {before->read("Stars"), before->read("boughtCar"), before->read("count")};
    }
    std::ofstream(script, std::ios::trunc) << sessionScript(scene, k);
    int target = random.rangeInt(0, kSteps + 1);  // 0: during start-up
    Child c = spawn(scene, prefs, script);
    std::string out;
    if (target > 0) readUntil(c, out, target);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(random.range(0, 3000))));
    ::kill(c.pid, SIGKILL);
    int status = 0;
    waitpid(c.pid, &status, 0);
    char buf[4096];
    ssize_t n;
    while ((n = read(c.out, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(c.out);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "scene \"" << scene << "\" is not available";
    ASSERT_FALSE(WIFEXITED(status)) << "kill " << k << ": the session ended before the kill (status "
                                    << WEXITSTATUS(status) << ")";

    int reported = lastReported(out);
    std::unique_ptr<PrefStore> store;
    std::string warnings;
    ASSERT_NO_THROW(store = PrefStore::open(prefs, [&](const std::string& w) { warnings += w + "\n"; }))
        << "kill " << k;
    long lostBefore = fig.bytesLost;
    if (!warnings.empty()) {
      ADD_FAILURE() << "kill " << k << ": the store was damaged: " << warnings;
      fig.bytesLost += static_cast<long>(std::filesystem::file_size(prefs));
    }
    int onDisk = store->read("seq");
    // The frame after the last reported one may have committed before it could print.
    EXPECT_TRUE(onDisk == reported || onDisk == reported + 1)
        << "kill " << k << ": reported " << reported << ", store holds " << onDisk;
    // Every write of a finished frame is there: 4 bytes lost for each one that is not.
    for (int i = 1; i <= std::max(onDisk, reported); ++i) {
      ++fig.writesChecked;
      if (store->read("w" + std::to_string(i)) != stepValue(k, i)) fig.bytesLost += 4;
    }
    // Nothing of a frame that never finished: the store moved whole frames at a time.
    if (onDisk < kSteps) {
      EXPECT_NE(store->read("w" + std::to_string(onDisk + 1)), stepValue(k, onDisk + 1))
          << "kill " << k << ": step " << onDisk + 1 << " is half there";
    }
    for (int i = 1; i <= onDisk; ++i) state.step(scene, i);
    if (scene == "game") {
      fig.writesChecked += 2;
      EXPECT_EQ(store->read("Stars"), state.stars) << "kill " << k << " after step " << onDisk;
      EXPECT_EQ(store->read("boughtCar"), state.bought) << "kill " << k << " after step " << onDisk;
    } else {
      fig.writesChecked += 1;
      EXPECT_EQ(store->read("count"), state.count) << "kill " << k << " after step " << onDisk;
    }
    EXPECT_GE(store->read("Stars"), 0);
    EXPECT_LE(store->read("boughtCar"), 3);
    EXPECT_EQ(fig.bytesLost, lostBefore) << "kill " << k << ": writes of finished frames are missing";
    fig.stepsCommitted += onDisk;
    if (result.total_part_count() == partsBefore) ++fig.survived;
  }
  std::cout << "kill." << scene << ": kills survived " << fig.survived << " of " << kills << ", steps committed "
            << fig.stepsCommitted << ", writes checked " << fig.writesChecked << ", bytes lost " << fig.bytesLost
            << "\n";
}

}  // namespace

TEST(KillTest, TestSceneSurvivesSigkillAtRandomMoments) { killAtRandomMoments("test"); }
TEST(KillTest, GameSceneSurvivesSigkillAtRandomMoments) { killAtRandomMoments("game"); }
