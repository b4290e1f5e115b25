// The store under real process deaths: a child process writes and commits like the game's frame
// loop and is killed with SIGKILL, then the parent opens the same file and checks what survived.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "platform/prefs/PrefStore.h"
#include "tests/platform/prefs/PrefTestFiles.h"

namespace g51 {
namespace {

using test::TempDir;

// A forked child running `body`, with a pipe on which it reports 32-bit numbers. The child never
// returns into the test framework. Whatever happens to the test, the child is killed and reaped.
class Child {
 public:
  using Report = std::function<void(int32_t)>;

  explicit Child(const std::function<void(const Report&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      close(fds[0]);
      const int out = fds[1];
      try {
        body([out](int32_t n) {
          if (write(out, &n, sizeof n) != sizeof n) _exit(3);
        });
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    close(fds[1]);
    in_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) killAndReap();
    close(in_);
  }

  /// The next number the child reported; empty when the child is gone.
  std::optional<int32_t> next() {
    int32_t n = 0;
    size_t got = 0;
    while (got < sizeof n) {
      const ssize_t r = read(in_, reinterpret_cast<char*>(&n) + got, sizeof n - got);
      if (r <= 0) return std::nullopt;
      got += static_cast<size_t>(r);
    }
    return n;
  }

  /// Kills the child with SIGKILL and returns its wait status.
  int killAndReap() {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
};

TEST(PrefStoreCrash, ACommittedFrameSurvivesSigkillRightAfterIt) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  Child child([&](const Child::Report& report) {
    auto store = PrefStore::open(path);
    // Five frames of star pickups, each committed as the frame ends.
    for (int frame = 1; frame <= 5; ++frame) {
      store->write("Stars", store->read("Stars") + 1);
      store->write("leftstars", 51 - frame);
      store->write(std::to_string(frame), 1);
      store->commit();
    }
    report(5);
    pause();  // alive and holding the store until killed: no destructor, no flush
  });
  ASSERT_EQ(child.next(), 5);
  const int status = child.killAndReap();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  std::vector<std::string> warnings;
  auto store = PrefStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
  EXPECT_EQ(store->read("Stars"), 5);
  EXPECT_EQ(store->read("leftstars"), 46);
  for (int frame = 1; frame <= 5; ++frame) EXPECT_EQ(store->read(std::to_string(frame)), 1) << frame;
  EXPECT_TRUE(warnings.empty());
}

// Each frame f writes "frame" = f, "neg" = -f and "k<f mod 7>" = f, then commits. Frames are
// transactions, so any state on disk is exactly the one after some frame F: this is the state
// the parent expects once it has read F.
constexpr int kSlots = 7;

int32_t expectedSlot(int32_t lastFrame, int slot) {
  const int32_t f = lastFrame - ((lastFrame - slot) % kSlots + kSlots) % kSlots;
  return f >= 1 ? f : 0;
}

void runFrames(const std::string& path, const Child::Report& report) {
  auto store = PrefStore::open(path);
  // Each child carries on from what the last one left, so the kills build on each other.
  for (int32_t frame = store->read("frame") + 1; frame < 1'000'000; ++frame) {
    store->write("frame", frame);
    store->write("neg", -frame);
    store->write(test::numbered("k", frame % kSlots), frame);
    store->commit();
    report(frame);
  }
}

TEST(PrefStoreCrash, KillsAtRandomMomentsLeaveAReadableStoreHoldingOneFrame) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  std::mt19937 random(51);
  std::uniform_int_distribution<int> framesToWait(0, 12);
  std::uniform_int_distribution<long> delayNs(0, 3'000'000);
  int32_t confirmed = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(test::numbered("round ", round));
    {
      Child child([&](const Child::Report& report) { runFrames(path, report); });
      // Wait for a few confirmed commits (none at all kills it while it opens the file), then
      // a little longer so the kill falls anywhere inside a later frame.
      for (int n = framesToWait(random); n > 0; --n) {
        const auto frame = child.next();
        ASSERT_TRUE(frame.has_value()) << "the child died on its own";
        confirmed = *frame;
      }
      const timespec pause{0, delayNs(random)};
      nanosleep(&pause, nullptr);
      child.killAndReap();
    }
    std::vector<std::string> warnings;
    auto store = PrefStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    const int32_t last = store->read("frame");
    ASSERT_GE(last, confirmed) << "a confirmed commit was lost";
    ASSERT_EQ(store->read("neg"), -last);
    for (int slot = 0; slot < kSlots; ++slot)
      ASSERT_EQ(store->read(test::numbered("k", slot)), expectedSlot(last, slot)) << "slot " << slot << " at frame " << last;
    confirmed = last;
  }
  EXPECT_GT(confirmed, 0);
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
}

}  // namespace
}  // namespace g51
