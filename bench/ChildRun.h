#pragma once
// Cold-start measurement shared by the rendering benchmarks: the benchmark runs itself again
// as a child with "--child FD ..." and the child writes one byte to FD once its first frame
// is presented. Exec to that byte is the cold start; the child's peak memory comes from wait4.
// Whatever the child writes to FD after the byte is its report ("NAME VALUE" lines).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace g51::bench {

struct ChildRun {
  bool started = false;    ///< the child could be spawned at all
  bool presented = false;  ///< it wrote its byte: the first frame is on screen
  int status = 0;          ///< as wait4 gives it
  double firstFrameMs = 0;
  double peakMemoryMb = 0;
  std::string report;      ///< what the child wrote after its byte
  /// The value of report line "NAME VALUE"; `fallback` when there is none.
  double value(const std::string& name, double fallback = -1) const {
    size_t at = 0;
    while (at < report.size()) {
      size_t end = report.find('\n', at);
      if (end == std::string::npos) end = report.size();
      const std::string line = report.substr(at, end - at);
      if (line.rfind(name + " ", 0) == 0) return std::stod(line.substr(name.size() + 1));
      at = end + 1;
    }
    return fallback;
  }
  bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

/// Runs `self ROLE FD extraArgs...` (ROLE "--child" unless given) and waits for it.
inline ChildRun runChild(const char* self, const std::vector<std::string>& extraArgs, const char* role = "--child") {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  std::vector<std::string> words = {self, role, std::to_string(fds[1])};
  words.insert(words.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, args.data(), environ) != 0) {
    close(fds[0]);
    close(fds[1]);
    return run;
  }
  run.started = true;
  close(fds[1]);
  char byte = 0;
  run.presented = read(fds[0], &byte, 1) == 1;
  auto t1 = std::chrono::steady_clock::now();
  char buffer[256];
  for (ssize_t n; run.presented && (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  struct rusage ru {};
  wait4(pid, &run.status, 0, &ru);
  run.firstFrameMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  run.peakMemoryMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  return run;
}

}  // namespace g51::bench
