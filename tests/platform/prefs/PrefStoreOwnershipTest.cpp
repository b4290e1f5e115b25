// One copy of the game owns a store: a second one is refused before it judges the file, so
// two copies started together on a damaged store never set aside each other's progress. And a
// path is always a path, whatever it looks like.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/PrefStore.h"
#include "tests/platform/prefs/PrefTestFiles.h"

namespace g51 {
namespace {

using test::TempDir;
using test::Warnings;

constexpr int kRefused = 3, kOtherError = 4;

TEST(PrefStoreOwnership, ASecondCopyIsRefusedAndTouchesNothing) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  test::writeBytes(path, "not a database at all, but long enough to be judged");
  Warnings warnings;
  auto first = PrefStore::open(path, warnings.sink());
  first->write("Stars", 7);
  first->flush();
  try {
    PrefStore::open(path, warnings.sink());
    FAIL() << "a second copy opened the store";
  } catch (const PrefStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("'" + path + "' is in use: another copy of the game is running"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(dir.namesStartingWith("prefs.sqlite.damaged-").size(), 1u) << "set aside once, by the owner";
  first.reset();
  EXPECT_EQ(PrefStore::open(path)->read("Stars"), 7) << "the owner's store is the one at the path";
}

TEST(PrefStoreOwnership, TwoCopiesStartedTogetherOnADamagedStoreKeepEverySavedWrite) {
  // Each trial damages the store, then starts two processes at the same instant. Whatever
  // order they take, every write a copy saved (it exited 0) is in the store at the path, the
  // damaged file is set aside exactly once, and a refused copy says why.
  int bothRan = 0, oneRefused = 0;
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempDir dir;
    const std::string path = dir.path("prefs.sqlite");
    test::writeBytes(path, std::string(8192, 'x'));
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
      kids[k] = fork();
      ASSERT_GE(kids[k], 0);
      if (kids[k] == 0) {
        close(gate[1]);
        char go;
        if (read(gate[0], &go, 1) != 0) _exit(kOtherError);  // both wait for the gate to close
        try {
          auto store = PrefStore::open(path, [](const std::string&) {});
          store->write("copy" + std::to_string(k), 1);
          store->flush();
          usleep(static_cast<useconds_t>(1000 * (trial % 3)));  // hold it a while, or not
        } catch (const PrefStoreError& e) {
          _exit(std::string(e.what()).find("another copy of the game is running") != std::string::npos ? kRefused
                                                                                                        : kOtherError);
        }
        _exit(0);
      }
    }
    close(gate[0]);
    close(gate[1]);  // the gate opens for both at once
    int status[2];
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(waitpid(kids[k], &status[k], 0), kids[k]);
      ASSERT_TRUE(WIFEXITED(status[k]));
      status[k] = WEXITSTATUS(status[k]);
      EXPECT_TRUE(status[k] == 0 || status[k] == kRefused) << "copy " << k << " exited " << status[k];
    }
    EXPECT_TRUE(status[0] == 0 || status[1] == 0) << "neither copy got the store";
    (status[0] == 0 && status[1] == 0 ? bothRan : oneRefused)++;
    EXPECT_EQ(dir.namesStartingWith("prefs.sqlite.damaged-").size(), 1u);
    auto store = PrefStore::open(path);
    for (int k = 0; k < 2; ++k) {
      if (status[k] != 0) continue;
      EXPECT_EQ(store->read("copy" + std::to_string(k)), 1) << "copy " << k << " lost its write";
    }
  }
  std::printf("two copies: %d trials one refused, %d both ran in turn\n", oneRefused, bothRan);
}

TEST(PrefStoreOwnership, APathStartingWithFileIsAPlainFileNotAUri) {
  // SQLite would take "file:...?mode=memory" as a URI and keep the store in memory only.
  TempDir dir;
  const std::string name = "file:prefs.sqlite?mode=memory";
  ASSERT_EQ(chdir(dir.root().c_str()), 0);
  PrefStore::open(name)->write("Stars", 21);
  EXPECT_EQ(PrefStore::open(name)->read("Stars"), 21) << "kept on disk, under that very name";
  EXPECT_GT(test::sizeOf(dir.path(name)), 0);
  ASSERT_EQ(chdir("/"), 0);
}

}  // namespace
}  // namespace g51
