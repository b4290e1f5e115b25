// A frame's commit goes to the log in one write, and all of it is in the kernel by the time
// commit() returns: the files copied right then (what a SIGKILL leaves) hold the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "tests/platform/prefs/PowerCutVfs.h"
#include "tests/platform/prefs/PrefTestFiles.h"

namespace g51 {
namespace {

using test::PowerCutVfs;
using test::TempDir;

/// Opens a copy of the store's file and log as they are in the kernel right now.
std::unique_ptr<PrefStore> openCopyOf(const std::string& path, const TempDir& elsewhere, const std::string& name) {
  const std::string copy = elsewhere.path(name);
  test::writeBytes(copy, test::readBytes(path));
  test::writeBytes(copy + "-wal", test::readBytes(path + "-wal"));
  return PrefStore::open(copy, [](const std::string& w) { ADD_FAILURE() << w; });
}

struct Frame {
  const char* what;
  std::vector<std::string> keys;  ///< each written with the frame's number
};

TEST(LogWriteGathering, EachFrameCommitIsOneWriteAndWhollyInTheLogWhenCommitReturns) {
  TempDir live, copies;
  const std::string path = live.path("prefs.sqlite");
  PowerCutVfs vfs(live.root());
  auto store = PrefStore::open(path);
  store->write("Stars", 0);
  store->write("leftstars", 51);
  store->commit();
  store->checkpoint();  // as a scene load: the log is started before the drive's frames
  std::vector<std::string> manyNewKeys;
  for (int i = 0; i < 40; ++i) manyNewKeys.push_back(test::numbered("car ", i));
  const std::vector<Frame> frames = {
      {"a gate: one key that exists", {"checkpoints"}},
      {"the gate again", {"checkpoints"}},
      {"a star: two keys that exist and a new one", {"Stars", "leftstars", "7"}},
      {"another star", {"Stars", "leftstars", "8"}},
      {"forty new keys at once", manyNewKeys},
  };
  int32_t number = 0;
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.what);
    ++number;
    const size_t before = vfs.pendingCount();
    for (const std::string& key : frame.keys) store->write(key, number);
    store->commit();
    EXPECT_EQ(vfs.pendingCount() - before, 1u) << "writes for one commit";
    auto copy = openCopyOf(path, copies, test::numbered("frame", number) + ".sqlite");
    for (const std::string& key : frame.keys) EXPECT_EQ(copy->read(key), number) << key;
  }
}

TEST(LogWriteGathering, ATransactionBiggerThanWhatIsHeldGoesOutWhole) {
  // Several hundred kilobytes in one commit leave in pieces; every piece reaches the log.
  TempDir live, copies;
  const std::string path = live.path("prefs.sqlite");
  auto store = PrefStore::open(path);
  const std::string longKey(1000, 'k');
  for (int i = 0; i < 400; ++i) store->write(test::numbered(longKey, i), i + 1);
  store->commit();
  EXPECT_TRUE(store->lastFailure().empty()) << store->lastFailure();
  EXPECT_GT(test::sizeOf(path + "-wal"), 300 * 1024);
  auto copy = openCopyOf(path, copies, "copy.sqlite");
  for (int i = 0; i < 400; ++i) ASSERT_EQ(copy->read(test::numbered(longKey, i)), i + 1) << i;
}

}  // namespace
}  // namespace g51
