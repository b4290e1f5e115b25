#include "platform/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefFile.h"
#include "platform/prefs/PrefLock.h"

namespace g51 {
namespace {

constexpr const char* kDirectory = "garage51";
constexpr const char* kFileName = "prefs.sqlite";

std::string quoted(const std::string& key) { return "'" + key + "'"; }

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string PrefStore::defaultPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kDirectory + "/" + kFileName;
  const std::string home = homeDirectory();
  if (home.empty()) throw PrefStoreError("preference store: neither XDG_DATA_HOME nor HOME is set");
  return home + "/.local/share/" + kDirectory + "/" + kFileName;
}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, Warn warn) {
  const PrefFile file(path);
  // The file is judged only once this copy owns the store: a copy starting while another is
  // moving a damaged file aside would otherwise find it gone between two checks and fail with
  // a misleading error instead of being told another copy is running.
  file.prepareDirectory();
  auto lock = std::make_unique<PrefLock>(path);
  file.prepare();
  std::unique_ptr<PrefDatabase> db;
  Values values;
  try {
    try {
      db = std::make_unique<PrefDatabase>(path);
    } catch (const PrefForeignLog& foreign) {
      // The file is ours and healthy; only the log beside it is not. Keep it, never replay it.
      db.reset();
      const std::string aside = file.moveLogAside();
      report(warn, std::string(foreign.what()) + "; moved it to '" + aside + "' and opened the store without it");
      db = std::make_unique<PrefDatabase>(path);
    }
    values = load(*db, path, warn);
  } catch (const PrefFileDamaged& damage) {
    db.reset();  // let go of the file (and its lock) before renaming it
    values.clear();
    const std::string aside = file.moveAside();
    try {
      file.prepare();
      db = std::make_unique<PrefDatabase>(path);
    } catch (const PrefStoreError& e) {
      throw PrefStoreError(std::string(e.what()) + " (after moving a damaged store to '" + aside + "')");
    }
    report(warn, "preference store '" + path + "' was damaged (" + damage.what() + "); moved it to '" + aside +
                     "' and started a fresh store");
  }
  if (!db->usesWal())
    report(warn, "preference store '" + path + "': the file system refused write-ahead logging; using a rollback journal");
  return std::unique_ptr<PrefStore>(
      new PrefStore(path, std::move(warn), std::move(lock), std::move(db), std::move(values)));
}

std::unique_ptr<PrefStore> PrefStore::inMemory(Warn warn) {
  auto db = std::make_unique<PrefDatabase>(PrefDatabase::kInMemory);
  return std::unique_ptr<PrefStore>(new PrefStore(PrefDatabase::kInMemory, std::move(warn), nullptr, std::move(db), {}));
}

PrefStore::PrefStore(std::string path, Warn warn, std::unique_ptr<PrefLock> lock, std::unique_ptr<PrefDatabase> db,
                     Values values)
    : path_(std::move(path)),
      warn_(std::move(warn)),
      lock_(std::move(lock)),
      db_(std::move(db)),
      values_(std::move(values)) {}

PrefStore::~PrefStore() { flush(); }

PrefStore::Values PrefStore::load(PrefDatabase& db, const std::string& path, const Warn& warn) {
  Values values;
  db.forEachRow([&](const std::string& key, std::optional<int64_t> stored) {
    // Only this store writes the file, and only 32-bit values; anything else was put there by
    // hand. Read it as the nearest value rather than refuse the whole store.
    if (!stored) {
      report(warn, "preference store '" + path + "': key " + quoted(key) + " holds no integer; it reads as 0");
      values[key].value = 0;
      return;
    }
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    const int64_t clamped = *stored < lo ? lo : *stored > hi ? hi : *stored;
    if (clamped != *stored)
      report(warn, "preference store '" + path + "': key " + quoted(key) + " holds " + std::to_string(*stored) +
                       ", outside the 32-bit range; it reads as " + std::to_string(clamped));
    values[key].value = static_cast<int32_t>(clamped);
  });
  return values;
}

int32_t PrefStore::read(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second.value;
}

void PrefStore::write(const std::string& key, int32_t value) {
  auto& slot = *values_.try_emplace(key).first;
  slot.second.value = value;
  if (!slot.second.dirty) {
    slot.second.dirty = true;
    dirty_.push_back(&slot);
  }
}

void PrefStore::commit() {
  if (dirty_.empty()) return;
  try {
    db_->begin();
    for (const auto* slot : dirty_) db_->upsert(slot->first, slot->second.value);
    db_->commit();
  } catch (const std::exception& e) {
    // Memory stays the truth and every change stays pending, so the next frame tries again.
    db_->rollback();
    const std::string failure = e.what();
    if (failure != lastFailure_)
      report(warn_, failure + "; " + std::to_string(dirty_.size()) + " change(s) kept in memory, retrying every frame");
    lastFailure_ = failure;
    return;
  }
  for (auto* slot : dirty_) slot->second.dirty = false;
  if (!lastFailure_.empty()) {
    report(warn_, "preference store '" + path_ + "': committed " + std::to_string(dirty_.size()) +
                      " pending change(s) after the earlier failure");
    lastFailure_.clear();
  }
  dirty_.clear();
  if (onWritten_) onWritten_();
}

void PrefStore::checkpoint() { checkpoint(true); }

void PrefStore::checkpoint(bool startNextLog) {
  try {
    db_->checkpoint();
    if (startNextLog) db_->startLog();
  } catch (const std::exception& e) {
    // The data is safe in the log; a checkpoint only keeps the log short.
    report(warn_, e.what());
    return;
  }
  if (onWritten_) onWritten_();
}

void PrefStore::flush() {
  commit();
  checkpoint(false);
}

void PrefStore::report(const Warn& warn, const std::string& message) noexcept {
  try {
    if (warn) {
      warn(message);
      return;
    }
    std::fprintf(stderr, "warning: %s\n", message.c_str());
  } catch (...) {
    // A throwing callback must not turn a warning into a lost frame or a crash at exit.
    std::fprintf(stderr, "warning: %s\n", message.c_str());
  }
}

}  // namespace g51
