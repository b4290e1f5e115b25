#pragma once
// Cold-start measurement shared by the rendering benchmarks: the benchmark runs itself again
// as a child with "--child FD ..." and the child writes one byte to FD once its first frame
// is presented. Exec to that byte is the cold start; the child's peak memory comes from wait4.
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
  bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

/// Runs `self --child FD extraArgs...` and waits for it.
inline ChildRun runChild(const char* self, const std::vector<std::string>& extraArgs) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  std::vector<std::string> words = {self, "--child", std::to_string(fds[1])};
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
  close(fds[0]);
  struct rusage ru {};
  wait4(pid, &run.status, 0, &ru);
  run.firstFrameMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  run.peakMemoryMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  return run;
}

}  // namespace g51::bench
