// The store after a power cut: frames that each pick up a star (three keys written, one commit)
// run on a file system that remembers what was fsynced (PowerCutVfs). The files as a reboot
// would find them, for cuts at many points, are opened again: the store must open without
// complaint, hold whole frames only (never two keys of a pickup without the third), and lose
// nothing committed before its last checkpoint.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/prefs/PrefStore.h"
#include "tests/platform/prefs/PowerCutVfs.h"
#include "tests/platform/prefs/PrefTestFiles.h"

namespace g51 {
namespace {

using test::PowerCutVfs;
using test::TempDir;
using test::Warnings;

constexpr int kDurableFrames = 10;  // picked up before the checkpoint
constexpr int kLaterFrames = 10;    // picked up after it, committed only

// Frame n collects star n: what DestroyStars and the star counter write at a pickup.
void pickUp(PrefStore& store, int n) {
  store.write("Stars", n);
  store.write("leftstars", 51 - n);
  store.write(std::to_string(n), 1);
  store.commit();
}

void writeFile(const std::string& path, const std::optional<std::string>& bytes) {
  if (!bytes) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

TEST(PrefStorePowerCut, EveryCutKeepsWholeFramesAndEverythingBeforeTheCheckpoint) {
  TempDir live, rebooted;
  const std::string path = live.path("prefs.sqlite");
  const std::string wal = path + "-wal";
  PowerCutVfs vfs(live.root());
  auto store = PrefStore::open(path);
  for (int n = 1; n <= kDurableFrames; ++n) pickUp(*store, n);
  store->checkpoint();
  const int syncsAtCheckpoint = vfs.syncCount(path) + vfs.syncCount(wal);
  ASSERT_GT(syncsAtCheckpoint, 0) << "a checkpoint must put what was committed on the disk";
  // The checkpoint has started the next log itself (SQLite fsyncs a new log's header), so not
  // even the first pickup after it waits for the disk: every frame's commit goes to the log
  // without an fsync.
  for (int n = kDurableFrames + 1; n <= kDurableFrames + kLaterFrames; ++n) pickUp(*store, n);
  EXPECT_EQ(vfs.syncCount(path) + vfs.syncCount(wal), syncsAtCheckpoint);
  ASSERT_GT(vfs.pendingCount(), 0u);

  int cuts = 0;
  const size_t pending = vfs.pendingCount();
  for (size_t reached = 0; reached <= pending; ++reached)
    for (bool torn : {false, true}) {
      if (torn && reached == 0) continue;
      SCOPED_TRACE("cut after " + std::to_string(reached) + " of " + std::to_string(pending) +
                   " pending writes" + (torn ? ", the last torn" : ""));
      const std::string copy = rebooted.path("cut" + std::to_string(++cuts) + ".sqlite");
      writeFile(copy, vfs.imageAfterCut(path, reached, torn));
      writeFile(copy + "-wal", vfs.imageAfterCut(wal, reached, torn));
      Warnings warnings;
      auto after = PrefStore::open(copy, warnings.sink());
      EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
      const int stars = after->read("Stars");
      EXPECT_GE(stars, kDurableFrames) << "progress before the checkpoint was lost";
      EXPECT_LE(stars, kDurableFrames + kLaterFrames);
      EXPECT_EQ(after->read("leftstars"), 51 - stars) << "half a frame survived";
      for (int n = 1; n <= kDurableFrames + kLaterFrames; ++n)
        EXPECT_EQ(after->read(std::to_string(n)), n <= stars ? 1 : 0) << "star " << n;
    }
  // With everything that was written on the disk, nothing at all is lost: the case of the
  // process being killed rather than the power going.
  auto whole = PrefStore::open(rebooted.path("cut" + std::to_string(cuts - 1) + ".sqlite"));
  EXPECT_EQ(whole->read("Stars"), kDurableFrames + kLaterFrames);
}

}  // namespace
}  // namespace g51
