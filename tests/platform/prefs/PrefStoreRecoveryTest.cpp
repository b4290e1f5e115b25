// What the store does with a file it cannot use as it is: damaged files are moved aside (never
// deleted) and replaced; a location it cannot write is an error; anything healthy is kept.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <random>

#include "platform/prefs/PrefStore.h"
#include "tests/platform/prefs/PrefTestFiles.h"

namespace g51 {
namespace {

using test::TempDir;

using test::Warnings;

std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// A healthy store of several pages, as this store itself leaves it after a clean quit.
std::string healthyStoreBytes() {
  TempDir scratch;
  const std::string path = scratch.path("prefs.sqlite");
  {
    auto store = PrefStore::open(path);
    for (int i = 0; i < 600; ++i) store->write(test::numbered("key number ", i), i);
  }
  return test::readBytes(path);
}

std::string databaseBytes(const std::string& sql) {
  TempDir scratch;
  test::makeDatabase(scratch.path("db"), sql);
  return test::readBytes(scratch.path("db"));
}

struct DamageCase {
  const char* name;
  std::function<std::string()> bytes;
  bool withLog;  // a "-wal" file lies beside it and must move along
};

// "prefs.sqlite.damaged-YYYYMMDDTHHMMSSZ": the name a moved-aside store gets, checked character
// by character (a regex here cost more compile time than the rest of the file).
bool isDamagedCopyName(const std::string& name) {
  const std::string prefix = "prefs.sqlite.damaged-";
  const std::string stamp = "ddddddddTddddddZ";  // d: any decimal digit
  if (name.size() != prefix.size() + stamp.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = 0; i < stamp.size(); ++i) {
    const char c = name[prefix.size() + i];
    if (stamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != stamp[i]) return false;
  }
  return true;
}

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideWithAWarningAndReplacedByAFreshStore) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  const std::string damaged = GetParam().bytes();
  const std::string log = randomBytes(5000, 9);
  test::writeBytes(path, damaged);
  if (GetParam().withLog) test::writeBytes(path + "-wal", log);

  Warnings warnings;
  {
    auto store = PrefStore::open(path, warnings.sink());
    EXPECT_EQ(store->read("key number 5"), 0);
    store->write("Stars", 12);
  }
  const auto copies = dir.namesStartingWith("prefs.sqlite.damaged-");
  ASSERT_EQ(copies.size(), GetParam().withLog ? 2u : 1u) << ::testing::PrintToString(copies);
  EXPECT_TRUE(isDamagedCopyName(copies[0])) << copies[0];
  EXPECT_TRUE(test::readBytes(dir.path(copies[0])) == damaged) << "the damaged copy differs from the damaged file";
  if (GetParam().withLog) {
    EXPECT_EQ(copies[1], copies[0] + "-wal");
    EXPECT_TRUE(test::readBytes(dir.path(copies[1])) == log) << "the log copy differs";
  }
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("'" + path + "'"), std::string::npos) << warnings.lines[0];
  EXPECT_NE(warnings.lines[0].find(dir.path(copies[0])), std::string::npos) << warnings.lines[0];

  // The fresh store is a normal one: private, and it keeps what is written to it.
  EXPECT_EQ(test::modeOf(path), 0600u);
  auto reopened = PrefStore::open(path, warnings.sink());
  EXPECT_EQ(reopened->read("Stars"), 12);
  EXPECT_EQ(warnings.lines.size(), 1u);
}

const std::string& healthy() {
  static const std::string bytes = healthyStoreBytes();
  return bytes;
}

std::string scrambled(std::string bytes, size_t at, size_t n) {
  const std::string noise = randomBytes(n, 3);
  bytes.replace(at, n, noise);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        DamageCase{"RandomBytes", [] { return randomBytes(8192, 1); }, true},
        DamageCase{"TextFile", [] { return std::string("Stars=12\nSelectedCar=2\n"); }, false},
        DamageCase{"HeaderCutShort", [] { return healthy().substr(0, 40); }, false},
        DamageCase{"OnlyTheFirstPage", [] { return healthy().substr(0, 4096); }, true},
        DamageCase{"CutInTheMiddleOfAPage", [] { return healthy().substr(0, healthy().size() / 2 + 100); }, false},
        DamageCase{"PageOverwrittenWithNoise", [] { return scrambled(healthy(), 4096 + 8, 3000); }, true},
        DamageCase{"NoPrefsTable", [] { return databaseBytes("CREATE TABLE scores(name TEXT, points INTEGER)"); }, false},
        DamageCase{"WrongColumnTypes",
                   [] { return databaseBytes("CREATE TABLE prefs(key INTEGER PRIMARY KEY, value TEXT NOT NULL)"); }, false},
        DamageCase{"ValueMayBeNull", [] { return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)"); }, false},
        DamageCase{"ExtraColumn",
                   [] { return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT)"); },
                   false},
        DamageCase{"PrefsIsAView",
                   [] {
                     return databaseBytes(
                         "CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                         "CREATE VIEW prefs AS SELECT key, value FROM t");
                   },
                   false},
        // Shapes that look like ours but lose or change writes: only the exact table passes.
        DamageCase{"KeyCollatedWithoutCase",
                   [] { return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, value INTEGER NOT NULL)"); },
                   false},
        DamageCase{"ValueChecked",
                   [] { return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL CHECK(value < 100))"); },
                   false},
        DamageCase{"UniqueIndexOnTheValue",
                   [] {
                     return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                                          "CREATE UNIQUE INDEX one_each ON prefs(value)");
                   },
                   false},
        DamageCase{"TriggerDeletingRows",
                   [] {
                     return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                                          "CREATE TRIGGER forget AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
                   },
                   false},
        DamageCase{"BlobKeyShadowingATextKey",
                   [] {
                     return databaseBytes("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                                          "INSERT INTO prefs VALUES('key number 5', 5);"
                                          "INSERT INTO prefs VALUES(CAST('key number 5' AS BLOB), 99)");
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreRecovery, ADamagedFileAndTheLogOfItsLastRunAreKeptExactlyAsFound) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  test::writeBytes(path, healthy());
  // A run that commits and then dies leaves its last frames in the log only.
  const pid_t pid = fork();
  if (pid == 0) {
    auto store = PrefStore::open(path);
    store->write("key number 5", 555);
    store->commit();
    _exit(0);  // no destructor: no checkpoint, the log stays
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(test::sizeOf(path + "-wal"), 0);
  // Then the disk loses most of the database file.
  const std::string damaged = healthy().substr(0, 4096);
  test::writeBytes(path, damaged);
  const std::string log = test::readBytes(path + "-wal");

  Warnings warnings;
  PrefStore::open(path, warnings.sink());
  const auto copies = dir.namesStartingWith("prefs.sqlite.damaged-");
  ASSERT_EQ(copies.size(), 2u) << ::testing::PrintToString(copies);
  EXPECT_TRUE(test::readBytes(dir.path(copies[0])) == damaged) << "the damaged file was changed before it was moved";
  EXPECT_TRUE(test::readBytes(dir.path(copies[1])) == log) << "the log was changed before it was moved";
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(PrefStoreRecovery, ASecondDamageKeepsBothDamagedCopies) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  const std::string first = randomBytes(4096, 21);
  const std::string second = randomBytes(4096, 22);
  test::writeBytes(path, first);
  PrefStore::open(path, [](const std::string&) {});
  test::writeBytes(path, second);
  PrefStore::open(path, [](const std::string&) {});
  const auto copies = dir.namesStartingWith("prefs.sqlite.damaged-");
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {test::readBytes(dir.path(copies[0])), test::readBytes(dir.path(copies[1]))};
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(contents == expected) << "the damaged copies are not the two damaged files";
}

TEST(PrefStoreRecovery, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  // What a crash right after creating the file leaves behind.
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  test::writeBytes(path, "");
  Warnings warnings;
  PrefStore::open(path, warnings.sink())->write("Stars", 2);
  EXPECT_TRUE(warnings.lines.empty());
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
  EXPECT_EQ(PrefStore::open(path)->read("Stars"), 2);
}

TEST(PrefStoreRecovery, AStoreWrittenByAnotherToolIsKeptAndOddValuesAreClampedWithAWarning) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  test::makeDatabase(path,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "CREATE TABLE notes(text TEXT);"
                     "INSERT INTO notes VALUES('kept');"
                     "INSERT INTO prefs VALUES('Stars', 40), ('big', 5000000000), ('small', -5000000000),"
                     "  ('word', 'many'), ('half', 2.5), ('max', 2147483647);");
  Warnings warnings;
  {
    auto store = PrefStore::open(path, warnings.sink());
    EXPECT_EQ(store->read("Stars"), 40);
    EXPECT_EQ(store->read("max"), INT32_MAX);
    EXPECT_EQ(store->read("big"), INT32_MAX);
    EXPECT_EQ(store->read("small"), INT32_MIN);
    EXPECT_EQ(store->read("word"), 0);
    EXPECT_EQ(store->read("half"), 0);
    store->write("Stars", 41);
  }
  ASSERT_EQ(warnings.lines.size(), 4u);
  for (const char* key : {"'big'", "'small'", "'word'", "'half'"}) {
    const bool named = std::any_of(warnings.lines.begin(), warnings.lines.end(),
                                   [&](const std::string& line) { return line.find(key) != std::string::npos; });
    EXPECT_TRUE(named) << key;
  }
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
  EXPECT_EQ(test::queryColumn(path, "SELECT text FROM notes"), "kept");
  EXPECT_EQ(test::queryColumn(path, "SELECT value FROM prefs WHERE key = 'Stars'"), "41");
}

// Locations every user, root included, cannot use. The healthy store in use by another
// connection must be refused, never taken for damage.
TEST(PrefStoreRecovery, AnUnusableLocationThrowsANamedErrorAndTouchesNothing) {
  TempDir dir;
  test::writeBytes(dir.path("plainfile"), "x");
  ASSERT_EQ(mkdir(dir.path("adirectory").c_str(), 0700), 0);
  const std::string inUse = dir.path("inuse.sqlite");
  auto holder = PrefStore::open(inUse);
  holder->write("Stars", 9);
  holder->commit();

  for (const std::string& path : {dir.path("plainfile/prefs.sqlite"), dir.path("plainfile/deeper/prefs.sqlite"),
                                  dir.path("adirectory"), inUse, std::string()}) {
    SCOPED_TRACE(path);
    try {
      PrefStore::open(path);
      ADD_FAILURE() << "opened";
    } catch (const PrefStoreError& e) {
      EXPECT_NE(std::string(e.what()).find(path.empty() ? "empty" : path.substr(0, path.find("/prefs.sqlite"))),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(test::readBytes(dir.path("plainfile")), "x");
  EXPECT_TRUE(dir.namesStartingWith("inuse.sqlite.damaged").empty());
  holder->write("Stars", 10);
  holder->commit();
  EXPECT_FALSE(holder->hasPendingChanges());
  holder.reset();
  EXPECT_EQ(PrefStore::open(inUse)->read("Stars"), 10);
}

// Root ignores mode bits, so when the suite runs as root the read-only cases run in a child that
// has dropped to an ordinary user ("nobody") owning the directory. Exit codes of the child:
enum Outcome { kThrew = 10, kOpened = 11, kOtherError = 12, kCannotDrop = 77, kCanWriteAnyway = 78 };
constexpr uid_t kNobody = 65534;

// Makes the ordinary user the owner, so the owner's mode bits are the ones that count.
bool handToOrdinaryUser(const std::string& path) { return geteuid() != 0 || chown(path.c_str(), kNobody, kNobody) == 0; }

int openAsOrdinaryUser(const std::string& dir, const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotDrop);
    const bool fileWritable = !test::fileExists(path) || access(path.c_str(), W_OK) == 0;
    if (access(dir.c_str(), W_OK) == 0 && fileWritable) _exit(kCanWriteAnyway);
    try {
      PrefStore::open(path);
      _exit(kOpened);
    } catch (const PrefStoreError&) {
      _exit(kThrew);
    } catch (...) {
      _exit(kOtherError);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefStoreRecovery, AReadOnlyFileOrDirectoryIsAnErrorAndTheHealthyFileIsKept) {
  struct Case {
    const char* name;
    mode_t dirMode, fileMode;
    bool withStore;
  };
  const Case cases[] = {
      {"read-only file", 0700, 0400, true},
      {"read-only directory holding a store", 0500, 0600, true},
      {"read-only directory without a store", 0500, 0, false},
  };
  TempDir base;
  ASSERT_TRUE(handToOrdinaryUser(base.root()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = base.path(c.name);
    const std::string path = dir + "/prefs.sqlite";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    std::string before;
    if (c.withStore) {
      PrefStore::open(path)->write("Stars", 33);
      before = test::readBytes(path);
      ASSERT_TRUE(handToOrdinaryUser(path));
      chmod(path.c_str(), c.fileMode);
    }
    ASSERT_TRUE(handToOrdinaryUser(dir));
    chmod(dir.c_str(), c.dirMode);

    const int outcome = openAsOrdinaryUser(dir, path);
    if (outcome == kCannotDrop) GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    if (outcome == kCanWriteAnyway) GTEST_SKIP() << "this user can write to read-only files here";
    EXPECT_EQ(outcome, kThrew);
    chmod(dir.c_str(), 0700);
    if (c.withStore) EXPECT_TRUE(test::readBytes(path) == before) << "the healthy file was changed";
    else EXPECT_FALSE(test::fileExists(path));
    // Nothing beside the store and its lock file, which stays for the next copy to lock.
    std::error_code ec;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      files += e.path().filename() != "prefs.sqlite.lock";
    EXPECT_EQ(files, c.withStore ? 1u : 0u);
  }
}

}  // namespace
}  // namespace g51

namespace g51 {
namespace {

/// Opens the store at `path` in a child that commits `key` = `value` and dies before it can
/// checkpoint: the commit is left in the log beside the file. With `afterALoad`, the commit
/// follows a checkpoint (a scene load), so the log is the one that checkpoint started.
void commitAndDie(const std::string& path, const std::string& key, int32_t value, bool afterALoad = false) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = PrefStore::open(path, [](const std::string&) {});
    if (afterALoad) {
      store->write(key, value - 1);
      store->commit();
      store->checkpoint();
    }
    for (int frame = 0; frame < 3; ++frame) {
      store->write(key, value);
      store->commit();
    }
    _exit(0);  // no destructor: no checkpoint, the log stays
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(PrefStoreLog, TheLogOfTheStoresOwnLastRunIsReplayed) {
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  PrefStore::open(path)->write("Stars", 1);
  commitAndDie(path, "Stars", 2);
  ASSERT_GT(test::sizeOf(path + "-wal"), 0);
  Warnings warnings;
  EXPECT_EQ(PrefStore::open(path, warnings.sink())->read("Stars"), 2);
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST(PrefStoreLog, ALogOfAnotherStoreIsSetAsideNotReplayed) {
  // Another store's log beside ours (a store copied over this one, an old log left behind):
  // replayed, its pages would overwrite ours. Told apart by the identity its first transaction
  // carries, whether the log was begun at opening or by a checkpoint.
  for (bool afterALoad : {false, true}) {
    SCOPED_TRACE(afterALoad ? "their log begun by a checkpoint" : "their log begun at opening");
    TempDir dir;
    const std::string ours = dir.path("prefs.sqlite"), theirs = dir.path("other.sqlite");
    {
      auto store = PrefStore::open(ours);
      for (int i = 0; i < 50; ++i) store->write(test::numbered("ours ", i), i);
    }
    {
      auto store = PrefStore::open(theirs);
      for (int i = 0; i < 50; ++i) store->write(test::numbered("theirs ", i), 1000 + i);
    }
    commitAndDie(theirs, "theirs 3", 7, afterALoad);
    const std::string log = test::readBytes(theirs + "-wal");
    ASSERT_FALSE(log.empty());
    test::writeBytes(ours + "-wal", log);

    Warnings warnings;
    {
      auto store = PrefStore::open(ours, warnings.sink());
      EXPECT_EQ(store->read("ours 3"), 3);
      EXPECT_EQ(store->read("theirs 3"), 0);
      store->write("after", 1);
    }
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("belongs to another database"), std::string::npos) << warnings.lines[0];
    const auto kept = dir.namesStartingWith("prefs.sqlite.foreign-log-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(test::readBytes(dir.path(kept[0])) == log) << "the foreign log is kept as found";
    EXPECT_EQ(PrefStore::open(ours)->read("after"), 1) << "the store goes on as usual";
    EXPECT_EQ(PrefStore::open(theirs)->read("theirs 3"), 7) << "their own log is theirs to replay";
  }
}

TEST(PrefStoreLog, ADamagedFileJoinsTheLogMovedAsideBeforeAKill) {
  // Killed between the two renames: the log already went aside, the damaged file did not.
  // The next start gives the file the log's name, so the two stay a pair.
  TempDir dir;
  const std::string path = dir.path("prefs.sqlite");
  const std::string damaged = std::string(8192, 'x');
  test::writeBytes(path, damaged);
  const std::string orphan = path + ".damaged-20260101T000000Z";
  test::writeBytes(orphan + "-wal", "the log that went first");
  PrefStore::open(path, [](const std::string&) {})->write("Stars", 4);
  EXPECT_TRUE(test::readBytes(orphan) == damaged);
  EXPECT_EQ(test::readBytes(orphan + "-wal"), "the log that went first");
  EXPECT_EQ(dir.namesStartingWith("prefs.sqlite.damaged-").size(), 2u) << "one pair, nothing else";
}

}  // namespace
}  // namespace g51
