#pragma once
// A scratch directory beside the benchmark executable, removed at the end: the build tree is on
// the same kind of disk as a player's data directory, unlike a tmpfs /tmp, so a store file in
// it costs what it really costs.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace g51::bench {

class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || base.empty()) base = std::filesystem::current_path();
    std::string pattern = (base / "bench-scratch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) pattern = "/tmp";
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string file(const std::string& name = "prefs.sqlite") const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace g51::bench
