// Values, keys and the commit cycle of the preference store.
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "tests/platform/prefs/PrefTestFiles.h"

namespace g51 {
namespace {

using test::TempDir;

using test::Warnings;

// Exercises a preference store through its public calls and checks the outcome from inside, by
// reading back, and from outside, by SQL queries, file sizes and file modes. A write is visible to
// reads at once but stays pending until a commit puts it in the log; a checkpoint moves the log
// into the main file, and a flush does both. Destroying the store also saves what is pending, so
// the tests end its scope or reset it before they open the same path again. The two helper classes
// change state of the whole process and put it back when they go out of scope.
TEST(PrefStore, ValuesSurviveReopeningCommittedOrFlushedOnDestruction) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  const std::vector<std::pair<std::string, int32_t>> edges = {
      {"Stars", 0}, {"max", INT32_MAX}, {"min", INT32_MIN}, {"minusOne", -1}, {"one", 1}};
  // The product is unsigned and wraps modulo 2^32, so the keys get both signs: 1 gives -1640531535
  // and 2 gives 1013904226.
  auto valueOf = [](int i) { return static_cast<int32_t>(i * 2654435761u); };  // spreads over the sign bit
  {
    Warnings warnings;
    auto store = PrefStore::open(path, warnings.sink());
    for (const auto& [key, value] : edges) store->write(key, value);
    for (int i = 0; i < 1000; ++i) store->write(test::numbered("k", i), valueOf(i));
    store->commit();
    // Quitting without a final end-of-frame commit must not lose these.
    for (int i = 1000; i < 1200; ++i) store->write(test::numbered("k", i), valueOf(i));
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_TRUE(warnings.lines.empty());
  }
  Warnings warnings;
  auto store = PrefStore::open(path, warnings.sink());
  for (const auto& [key, value] : edges) EXPECT_EQ(store->read(key), value) << key;
  for (int i = 0; i < 1200; ++i) ASSERT_EQ(store->read(test::numbered("k", i)), valueOf(i)) << i;
  // A missing key reads as 0, so the stored 0 of "Stars" above can't be told from an absent row by
  // read alone.
  EXPECT_EQ(store->read("never written"), 0);
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(PrefStore, KeysAreExactBytesAndReachTheFileVerbatim) {
  // Neighbouring keys differ only by case, spaces, a leading zero, an accent or bytes after a NUL,
  // so any folding or truncation makes two of them share a row. The explicit length 10 keeps the
  // bytes after the NUL, which a plain literal would lose.
  const std::vector<std::string> keys = {
      "Stars", "stars", "STARS", "Stars ", " Stars", "7", "07", "",
      "'; DROP TABLE prefs; --", "\"double\" and 'single'", "?1", "%_*", "caf\xC3\xA9", "cafe",
      std::string("nul\0inside", 10), "nul"};
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  {
    auto store = PrefStore::open(path);
    // Each key gets its own value, 100 plus its index, so a key that overwrote another shows up as
    // a wrong number on reading.
    for (size_t i = 0; i < keys.size(); ++i) store->write(keys[i], static_cast<int32_t>(100 + i));
  }
  {
    auto store = PrefStore::open(path);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->read(keys[i]), static_cast<int32_t>(100 + i)) << i;
    EXPECT_EQ(store->read("stArs"), 0);
  }
  // Seen from outside: one row per key, the injection text stored as a plain key.
  EXPECT_EQ(test::queryColumn(path, "SELECT count(*) FROM prefs"), std::to_string(keys.size()));
  // The doubled quote is SQL's escape for a single one. The key sits at index 8, hence 108.
  EXPECT_EQ(test::queryColumn(path, "SELECT value FROM prefs WHERE key = '''; DROP TABLE prefs; --'"), "108");
}

// The frame cycle behaves the same with or without a file behind it.
class PrefStoreCycle : public ::testing::TestWithParam<bool> {
 protected:
  // The file variant lives in the fixture's directory, which outlasts the store because the test
  // body's locals are destroyed before the fixture.
  std::unique_ptr<PrefStore> make() { return GetParam() ? PrefStore::open(dir.path("prefs.sqlite")) : PrefStore::inMemory(); }
  TempDir dir;
};

TEST_P(PrefStoreCycle, WritesAreVisibleAtOnceAndCommitClearsPending) {
  auto store = make();
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->read("Stars"), 0);
  store->write("Stars", 5);
  EXPECT_EQ(store->read("Stars"), 5);
  // The read must see the uncommitted 5 for the sum to be 6.
  store->write("Stars", store->read("Stars") + 1);
  EXPECT_EQ(store->read("Stars"), 6);
  EXPECT_TRUE(store->hasPendingChanges());
  store->commit();
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->read("Stars"), 6);
  store->write("Stars", 7);
  store->flush();
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->read("Stars"), 7);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefStoreCycle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PrefStore, OneCommitStoresTheLastValueOfEachKeyAndACleanCommitWritesNothing) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  {
    auto store = PrefStore::open(path);
    store->write("leftstars", 51);
    store->write("leftstars", 50);
    store->write("Stars", 1);
    store->commit();
    // Taken after the first real commit as the baseline: the two clean commits that follow must
    // not append to the log.
    const long long logSize = test::sizeOf(path + "-wal");
    ASSERT_GT(logSize, 0);
    store->commit();
    store->commit();
    EXPECT_EQ(test::sizeOf(path + "-wal"), logSize);
    store->checkpoint();
    // The file alone, without the log beside it, now holds the commit.
    const std::string fileAlone = dir.path("copy.sqlite");
    // The copy has no log beside it, so the query can only see what the checkpoint moved into the
    // main file.
    test::writeBytes(fileAlone, test::readBytes(path));
    EXPECT_EQ(test::queryColumn(fileAlone, "SELECT key || '=' || value FROM prefs ORDER BY key"), "Stars=1|leftstars=50");
    store->flush();
    // sizeOf returns -1 for a missing file, so 0 means the log still exists but has been emptied.
    EXPECT_EQ(test::sizeOf(path + "-wal"), 0);
  }
  EXPECT_EQ(test::queryColumn(path, "SELECT key || '=' || value FROM prefs ORDER BY key"), "Stars=1|leftstars=50");
}

TEST(PrefStore, CreatesPrivateDirectoriesAndFilesWhateverTheUmask) {
  TempDir dir;
  const std::string path = dir.path("data/garage51/prefs.sqlite");
  // With a zero mask nothing is stripped from the requested modes, so the checks see what the
  // store itself asks for. The mask belongs to the whole process and is put back below.
  const mode_t saved = umask(0);
  {
    auto store = PrefStore::open(path);
    store->write("Stars", 1);
    store->commit();
    EXPECT_EQ(test::modeOf(path), 0600u);
    EXPECT_EQ(test::modeOf(path + "-wal"), 0600u);
    EXPECT_FALSE(test::fileExists(path + "-shm"));  // exclusive locking keeps the log index in memory
  }
  umask(saved);
  EXPECT_EQ(test::modeOf(dir.path("data")), 0700u);
  EXPECT_EQ(test::modeOf(dir.path("data/garage51")), 0700u);
  EXPECT_EQ(test::modeOf(path), 0600u);
}

// Restores a resource limit and a signal disposition however the test leaves.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    rlimit tight = saved_;
    // Only the soft limit is lowered. The hard limit stays, which lets an unprivileged process
    // raise the soft one again.
    tight.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() { lift(); }
  // May be called early and again by the destructor; the flag makes the second call do nothing.
  void lift() {
    if (lifted_) return;
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
    lifted_ = true;
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
  bool lifted_ = false;
};

TEST(PrefStore, AFailedCommitWarnsOnceKeepsValuesAndRetriesUntilItSucceeds) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  Warnings warnings;
  auto store = PrefStore::open(path, warnings.sink());
  store->write("Stars", 3);
  store->commit();
  // Fifty such keys with their numbers come to 100,090 bytes, far more than the log left by one
  // small commit can take.
  const std::string longKey(2000, 'x');
  {
    // The log cannot grow by a single byte: like a full disk in the middle of a drive.
    FileSizeLimit limit(static_cast<rlim_t>(test::sizeOf(path + "-wal")));
    for (int i = 0; i < 50; ++i) store->write(test::numbered(longKey, i), i + 1);
    store->write("Stars", 4);
    store->commit();
    store->commit();
    store->flush();
    // Lifted before the checks because the limit covers every file the process writes, including
    // test output redirected to a file.
    limit.lift();
    // Three failed attempts in a row, two commits and a flush, give a single warning.
    ASSERT_EQ(warnings.lines.size(), 1u) << (warnings.lines.empty() ? "" : warnings.lines.back());
    EXPECT_NE(warnings.lines[0].find(path), std::string::npos) << warnings.lines[0];
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->read("Stars"), 4);
    EXPECT_EQ(store->read(longKey + "49"), 50);
  }
  store->commit();
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(warnings.lines.size(), 2u);  // the recovery is reported too
  // The first store must be closed before the second opens the same file.
  store.reset();
  auto reopened = PrefStore::open(path, warnings.sink());
  EXPECT_EQ(reopened->read("Stars"), 4);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened->read(test::numbered(longKey, i)), i + 1);
  EXPECT_EQ(warnings.lines.size(), 2u);
}

// Sets or clears one environment variable for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, since the setenv or unsetenv below may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which the destructor restores by unsetting it,
  // unlike a variable set to "".
  std::optional<std::string> saved_;
};

TEST(PrefStore, DefaultPathFollowsTheXdgDataDirectory) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME; only an
  // absolute one is used.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/garage51/prefs.sqlite"},
      {std::nullopt, "/home/p", "/home/p/.local/share/garage51/prefs.sqlite"},
      {"", "/home/p", "/home/p/.local/share/garage51/prefs.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/garage51/prefs.sqlite"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PrefStore::defaultPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

// The browser copies the store's folder to IndexedDB when told the file changed: after each
// commit that wrote and each checkpoint, never after a commit with nothing to write.
TEST(PrefStore, TellsWhenTheFileWasWritten) {
  TempDir dir;
  auto store = PrefStore::open(dir.path("prefs.sqlite"));
  int written = 0;
  store->setOnWritten([&] { ++written; });
  store->commit();
  EXPECT_EQ(written, 0);
  store->write("Stars", 3);
  EXPECT_EQ(written, 0);  // only memory so far
  store->commit();
  EXPECT_EQ(written, 1);
  store->commit();
  EXPECT_EQ(written, 1);
  store->checkpoint();
  EXPECT_EQ(written, 2);
  store->write("Stars", 4);
  store->flush();
  // The flush counts twice, once for its commit and once for its checkpoint: 2 + 1 + 1 = 4.
  EXPECT_EQ(written, 4);
  // Clearing the callback stops the count. It also matters at the end of the test, where the
  // counter is destroyed before the store that would call into it.
  store->setOnWritten(nullptr);
  store->write("Stars", 5);
  store->commit();
  EXPECT_EQ(written, 4);
}

}  // namespace
}  // namespace g51
