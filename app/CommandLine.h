#pragma once
// The garage51 command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace g51 {

struct CommandLine {
  static constexpr double kMinDt = 1e-4, kMaxDt = 1;  ///< the --dt range, s
  bool headless = false;
  bool help = false;
  std::string scene = "game";
  std::optional<std::string> prefsPath;  ///< default: the user's data directory
  float dt = 1.0f / 60.0f;               ///< headless frame time, s
  uint64_t seed = 51;
  std::optional<std::string> script;     ///< "-" reads standard input
  std::string ads = "offline";           ///< "offline" or "test"
  bool fullscreen = false;
  int width = 1280, height = 720;
  std::optional<std::string> screenshot; ///< write a PNG after `frames` frames, then quit
  std::optional<long> frames;            ///< stop after this many frames
  bool vsync = true;
  std::optional<std::string> font;

  /// Parses argv; on a malformed command line returns nullopt and sets `error`.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
};

}  // namespace g51
