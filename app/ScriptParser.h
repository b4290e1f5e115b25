#pragma once
// The headless script language, one command a line: splitting, checking and the value forms.
// Each line is parsed once into a typed command with every number range-checked, so a whole
// script is checked before anything plays and the runner has nothing left to convert.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "platform/core/BoundArg.h"

namespace g51 {

class ScriptParser {
 public:
  /// Longer lines are an error rather than a reason to hold gigabytes in memory.
  static constexpr size_t kMaxLineLength = 64 * 1024;
  /// A script file larger than this is refused before it is read in full.
  static constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

  /// Splits and checks one line; nullopt for a blank or comment line. Throws
  /// std::invalid_argument with the reason for a malformed line.
  static std::optional<ScriptCommand> parseLine(const std::string& text, int line);
  /// Parses a whole script. False, with `error` naming the line ("script line 3: ...") or
  /// the read error, for a malformed line, an over-long line or a stream that failed.
  static bool parse(std::istream& in, std::vector<ScriptCommand>& out, std::string& error);
  /// Reads a script file ("-" is standard input) in full: false with `error` when it is a
  /// directory, cannot be read, fails part-way or is over kMaxScriptBytes.
  static bool readFile(const std::string& path, std::string& text, std::string& error);
  /// How a text value is written by `print text`: quoted, with quotes, backslashes and line
  /// breaks escaped.
  static std::string quote(const std::string& s);
  /// Keys by name: escape, p, a letter, space, return, arrows, or a key code number. Throws
  /// std::invalid_argument for anything else.
  static int keyCode(const std::string& key);
  /// A call's argument: true/false, a whole number, a number, else the text itself. Throws
  /// std::invalid_argument for a number beyond what a float holds.
  static BoundArg parseArg(const std::string& text);
};

}  // namespace g51
