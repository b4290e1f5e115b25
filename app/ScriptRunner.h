#pragma once
// Runs a script through a front end (headless or windowed, the same commands either way):
// one command a line, '#' starts a comment.
// The whole script is parsed before anything runs, so a malformed line never leaves a
// half-played session. Exit statuses: 0 finished, 1 an expect failed, 2 a malformed line or
// a command that cannot be carried out (an unknown object, a screenshot without a window).
// The commands are listed in the README's "Scripting" section.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptParser.h"

namespace g51 {

class FrontEnd;
class Runtime;
class SceneObject;

class ScriptRunner {
 public:
  /// Every frame of the script is `frontEnd.stepFrame(dt)`; a screenshot is the front end's
  /// (an error headless).
  ScriptRunner(FrontEnd& frontEnd, float dt, std::ostream& out, std::ostream& err);

  /// Parses and runs the script; returns the exit status. A stream that fails part-way is
  /// status 2, as is a malformed or over-long line; nothing runs then.
  int run(std::istream& script);
  /// Runs the script in `path` ("-" reads standard input); an unreadable file (a directory,
  /// a read error) is status 2.
  int runFile(const std::string& path);
  /// Runs commands already parsed; returns the exit status.
  int run(const std::vector<ScriptCommand>& commands);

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
  void execute(const script::Frames& c);
  void execute(const script::Seconds& c);
  void execute(const script::Click& c);
  void execute(const script::Press& c);
  void execute(const script::Release& c);
  void execute(const script::TouchDown& c);
  void execute(const script::TouchUp& c);
  void execute(const script::Key& c);
  void execute(const script::Tilt& c);
  void execute(const script::Call& c);
  void execute(const script::Print& c);
  void execute(const script::Expect& c);
  void execute(const script::SetPref& c);
  void execute(const script::SetBus& c);
  void execute(const script::MoveTo& c);
  void execute(const script::Screenshot& c);
  /// "NAME = VALUE" as print shows it.
  std::string printValue(const script::Query& q);
  SceneObject& object(const std::string& name, bool mustBeActive);
  Vec2 centre(SceneObject& o);
  void frames(long n);
  void queueKeyUps();

  FrontEnd& frontEnd_;
  Runtime& rt_;
  float dt_;
  std::ostream& out_;
  std::ostream& err_;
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
