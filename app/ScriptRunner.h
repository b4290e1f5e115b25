#pragma once
// Runs a headless script against a Runtime: one command a line, '#' starts a comment.
// The whole script is parsed before anything runs, so a malformed line never leaves a
// half-played session. Exit statuses: 0 finished, 1 an expect failed, 2 a malformed line or
// a command that cannot be carried out (an unknown object, a screenshot without a window).
// The commands are listed in the README's "Scripting" section.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptParser.h"

namespace g51 {

class Runtime;
class SceneObject;

class ScriptRunner {
 public:
  /// `screenshot` is null when there is no window (headless): the command is then an error.
  using Screenshot = std::function<bool(const std::string& file, std::string& error)>;
  /// Runs one frame of the app (headless: runtime.frame(dt); windowed: also renders).
  using FrameFn = std::function<void()>;

  ScriptRunner(Runtime& runtime, FrameFn frame, float dt, std::ostream& out, std::ostream& err);
  void setScreenshot(Screenshot s) { screenshot_ = std::move(s); }

  /// Parses and runs the script; returns the exit status.
  int run(std::istream& script);
  /// Runs the script in `path` ("-" reads standard input); an unreadable file is status 2.
  int runFile(const std::string& path);

  using Command = ScriptCommand;
  /// See ScriptParser.
  static std::optional<Command> parseLine(const std::string& text, int line) {
    return ScriptParser::parseLine(text, line);
  }
  static std::string quote(const std::string& s) { return ScriptParser::quote(s); }

 private:
  struct Failure {
    int status;
    std::string message;
  };
  void execute(const Command& c);
  std::string printValue(const std::vector<std::string>& words, size_t first, int line);
  SceneObject& object(const std::string& name, int line, bool mustBeActive);
  void frames(long n);
  void queueKeyUps();

  Runtime& rt_;
  FrameFn frame_;
  float dt_;
  std::ostream& out_;
  std::ostream& err_;
  Screenshot screenshot_;
  std::vector<int> keysToRelease_;
  struct Held {
    int id;
    float x, y;
    int button;
  };
  std::optional<Held> pressed_;
  std::vector<Held> touches_;
};

}  // namespace g51
