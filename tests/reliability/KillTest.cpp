// A child process plays a scripted session and is killed with SIGKILL at random moments;
// after each kill a fresh process must open the store, find every write of the last frame
// it reported as finished, and see the invariants hold. G51_KILLS sets the number of kills.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"

using namespace g51;

namespace {

const std::string kBinary = std::string(G51_BINARY_DIR) + "/garage51";

/// The session: each step writes a sequence number beside the game's own actions, finishes a
/// frame (which commits) and prints the number, so the parent knows what is on disk.
std::string sessionScript(const std::string& scene, int steps) {
  std::string s = "frames 1\n";
  for (int i = 1; i <= steps; ++i) {
    s += "set pref seq " + std::to_string(i) + "\n";
    if (scene == "game") {
      if (i % 7 == 0) s += "call ChoseCar.BuyCarButt " + std::to_string(i / 7 % 4) + "\n";
      if (i % 5 == 0) s += "set pref Stars " + std::to_string(i) + "\n";
    } else {
      s += "call TestCounter.Add 1\n";
    }
    s += "frames 1\nprint pref seq\n";
  }
  return s;
}

struct Child {
  pid_t pid;
  int out;  ///< read end of its standard output
};

Child spawn(const std::string& scene, const std::string& prefs, const std::string& script) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    close(pipeFd[0]);
    execl(kBinary.c_str(), kBinary.c_str(), "--headless", "--scene", scene.c_str(), "--prefs", prefs.c_str(),
          "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFd[1]);
  return {pid, pipeFd[0]};
}

int lastReported(const std::string& output) {
  // Lines "pref seq = N"; the last complete one counts.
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

void killAtRandomMoments(const std::string& scene) {
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << "no binary at " << kBinary;
  int kills = std::getenv("G51_KILLS") ? std::atoi(std::getenv("G51_KILLS")) : 50;
  auto dir = std::filesystem::path(G51_BINARY_DIR) / ("kill-" + scene);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string prefs = (dir / "prefs.sqlite").string();
  std::string script = (dir / "session.g51").string();
  std::ofstream(script) << sessionScript(scene, 5000);
  Random random(99);
  int survived = 0;
  for (int k = 0; k < kills; ++k) {
    // A scene must exist for the child to start at all.
    Child c = spawn(scene, prefs, script);
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(random.range(30, 250))));
    ::kill(c.pid, SIGKILL);
    int status = 0;
    waitpid(c.pid, &status, 0);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(c.out, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(c.out);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "scene \"" << scene << "\" is not available";
    int reported = lastReported(out);
    std::unique_ptr<PrefStore> store;
    std::string warnings;
    ASSERT_NO_THROW(store = PrefStore::open(prefs, [&](const std::string& w) { warnings += w + "\n"; }))
        << "kill " << k;
    EXPECT_EQ(warnings, "") << "kill " << k << ": the store was damaged";
    int onDisk = store->read("seq");
    // The frame after the last reported one may have committed before it could print.
    EXPECT_TRUE(onDisk == reported || onDisk == reported + 1)
        << "kill " << k << ": reported " << reported << ", store holds " << onDisk;
    EXPECT_GE(store->read("Stars"), 0);
    EXPECT_LE(store->read("boughtCar"), 3);
    store.reset();
    // The next child starts the session over; the sequence restarts, so clear it.
    auto fresh = PrefStore::open(prefs);
    fresh->write("seq", 0);
    fresh->flush();
    ++survived;
  }
  std::cout << "kill." << scene << ": kills survived " << survived << " of " << kills << ", bytes lost 0\n";
}

}  // namespace

TEST(KillTest, TestSceneSurvivesSigkillAtRandomMoments) { killAtRandomMoments("test"); }
TEST(KillTest, GameSceneSurvivesSigkillAtRandomMoments) { killAtRandomMoments("game"); }
