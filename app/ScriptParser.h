#pragma once
// The headless script language, one command a line: splitting, checking and the value forms.
// Parsing is kept apart from running so a whole script is checked before anything plays.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/BoundArg.h"

namespace g51 {

struct ScriptCommand {
  int line = 0;
  std::vector<std::string> words;  ///< the command split on spaces (quotes keep spaces)
  std::string expected;            ///< for expect: the text after "== "
};

class ScriptParser {
 public:
  /// Splits and checks one line; nullopt for a blank or comment line. Throws
  /// std::invalid_argument with the reason for a malformed line.
  static std::optional<ScriptCommand> parseLine(const std::string& text, int line);
  /// How a text value is written by `print text`: quoted, with quotes, backslashes and line
  /// breaks escaped.
  static std::string quote(const std::string& s);
  /// Keys by name: escape, p, a letter, space, return, arrows, or a key code number. Throws
  /// std::invalid_argument for anything else.
  static int keyCode(const std::string& key);
  /// A call's argument: true/false, a whole number, a number, else the text itself.
  static BoundArg parseArg(const std::string& text);
};

}  // namespace g51
