// What the game costs while nobody plays: the game in its window (under the display ./benchmark
// provides, Xvfb when there is none), standing in the garage. The figure is the process's CPU
// time over wall time for 20 s after start-up has settled: how many cores the idle game keeps
// busy. A display that does not make presenting wait is the case that matters: there only the
// loop's own pacing keeps it from spinning.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ScratchDir.h"

extern char** environ;

namespace {

constexpr double kSettleSeconds = 3;
constexpr double kMeasuredSeconds = 20;

/// User plus system CPU time of a live process, seconds; empty once it is gone.
std::optional<double> cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name is in parentheses and may hold spaces: count fields after the last ')'.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::vector<std::string> f;
  for (std::string w; fields >> w;) f.push_back(w);
  if (f.size() < 13 || f[0] == "Z") return std::nullopt;
  // Fields 14 and 15 of the whole line (utime, stime) are the 12th and 13th after the name.
  const double ticks = std::stod(f[11]) + std::stod(f[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void unmeasured(const char* why) {
  std::printf("app.garage_idle_cores: unmeasured, %s (goal: <= 0.5; CPU time / wall time over 20 s in the "
              "garage, windowed)\n",
              why);
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    unmeasured("no display");
    return 1;
  }
  std::error_code ec;
  const auto game = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "garage51";
  if (ec || !std::filesystem::exists(game)) {
    unmeasured("garage51 not built beside the benchmarks");
    return 1;
  }
  g51::bench::ScratchDir dir;
  std::vector<std::string> words = {game.string(), "--prefs", dir.file()};
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    unmeasured("cannot start the game");
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
  const auto cpu0 = cpuSeconds(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasuredSeconds));
  const auto cpu1 = cpuSeconds(pid);
  const auto t1 = Clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!cpu0 || !cpu1) {
    unmeasured("the game did not keep running");
    return 1;
  }
  const double wall = std::chrono::duration<double>(t1 - t0).count();
  std::printf("app.garage_idle_cores: %.2f cores (goal: <= 0.5; CPU time / wall time over %.0f s in the garage, "
              "windowed)\n",
              (*cpu1 - *cpu0) / wall, kMeasuredSeconds);
  return 0;
}
