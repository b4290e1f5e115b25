#pragma once
// Scene builders by name and build index, and the deferred load.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace g51 {

class Scene;

class SceneManager {
 public:
  /// Fills an empty scene with its objects. Called inside a batch.
  using Builder = std::function<void(Scene&)>;

  /// Registers a scene; the build index is the order of registration.
  int add(const std::string& name, Builder builder);
  bool has(const std::string& name) const { return indexOf(name) >= 0; }
  int indexOf(const std::string& name) const;
  const std::string& nameOf(int buildIndex) const;
  int count() const { return static_cast<int>(entries_.size()); }
  const Builder& builder(int buildIndex) const;

  /// Asks for a load at the start of the next frame; the last request of a frame wins.
  /// False when there is no such scene.
  bool load(const std::string& name);
  bool load(int buildIndex);
  std::optional<int> takePendingLoad();
  bool loadPending() const { return pending_.has_value(); }

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> entries_;
  std::optional<int> pending_;
};

}  // namespace g51
