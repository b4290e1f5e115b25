/*
 * Keeps scene builders in a list whose position is the build index, and holds at most one
 * requested load until the caller collects it with takePendingLoad().
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

namespace g51 {

int SceneManager::add(const std::string& name, Builder builder) {
  int existing = indexOf(name);
  if (existing >= 0) {
    // Registering a known name swaps only the builder, so its index and those of later scenes stay
    // valid.
    entries_[static_cast<size_t>(existing)].builder = std::move(builder);
    return existing;
  }
  entries_.push_back({name, std::move(builder)});
  return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::indexOf(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::nameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= count()) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  return entries_[static_cast<size_t>(buildIndex)].name;
}

const SceneManager::Builder& SceneManager::builder(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= count()) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  return entries_[static_cast<size_t>(buildIndex)].builder;
}

// An unknown name arrives as -1, fails the range check and leaves an earlier request in place.
bool SceneManager::load(const std::string& name) { return load(indexOf(name)); }

bool SceneManager::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= count()) return false;
  pending_ = buildIndex;
  return true;
}

std::optional<int> SceneManager::takePendingLoad() {
  auto p = pending_;
  // Clearing here hands each request out once.
  pending_.reset();
  return p;
}

}  // namespace g51
