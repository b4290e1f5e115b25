/*
 * Turns script text into typed commands, stopping at the first error. `parse` takes one bounded
 * line at a time from a stream and hands it to `parseLine`, which drops the comment, sets aside
 * the expected value of an `expect`, splits the rest into words and lets `actionOf` build the
 * command. The helpers below report a malformed line by throwing std::invalid_argument, and
 * `parse` turns that into a message with the line number. `readFile` stands apart: it only loads
 * the text, and its caller passes that on. No state is kept between calls.
 */
#include "app/ScriptParser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/input/Input.h"
#include "platform/math/FloatChars.h"

namespace g51 {

namespace {

using namespace script;

/// The longest `seconds` a script may wait: a day of game time is already far beyond any test.
constexpr double kMaxSeconds = 86400;
/// Tilt is in g; a phone reads a few, so anything beyond this is a typing slip.
constexpr double kMaxTilt = 1000;

// Accepts a string only if the number uses all of it, so "3frames" and "" are refused. Callers put
// their own range check after this call in the same condition, so a failed parse never has its
// value looked at.
bool parseLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

/// A whole number that fits a 32-bit int (bus channels, items and values).
bool parseInt(const std::string& s, int& out) {
  long v = 0;
  if (!parseLong(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

/// A finite number written in full; over- and underflow (1e400, 1e-400) are not numbers here.
bool parseDouble(const std::string& s, double& out) {
  auto r = doubleFromChars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Carriage returns count as blanks because `readLine` removes only the '\n', which leaves a '\r'
// at the end of each line of a file with Windows line breaks.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits at blanks outside quotes. Quotes join what they touch instead of starting a new word:
// click "Start Button" gives two words, and a"b c"d gives the single word ab cd. Inside quotes a
// backslash takes the next character as it stands, so a quote or a backslash can be part of a
// name; outside quotes it is an ordinary character.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> words;
  std::string cur;
  bool inQuotes = false, any = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (inQuotes) {
      if (c == '\\' && i + 1 < s.size()) cur.push_back(s[++i]);
      else if (c == '"') inQuotes = false;
      else cur.push_back(c);
    } else if (c == '"') {
      // `any` records that a word has begun even if it has no characters, so "" yields an empty
      // word instead of vanishing.
      inQuotes = any = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (any || !cur.empty()) words.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur.push_back(c);
      any = true;
    }
  }
  if (inQuotes) throw std::invalid_argument("unterminated quote");
  if (any || !cur.empty()) words.push_back(cur);
  return words;
}

// Tries the names first, then a single character, then a number. The names match in lower case
// only.
int keyCodeOf(const std::string& k) {
  // g51::Key, the input's key codes; script::Key is the parsed command of that name.
  static const std::pair<const char*, int> named[] = {
      {"escape", g51::Key::Escape}, {"space", g51::Key::Space}, {"return", g51::Key::Return},
      {"enter", g51::Key::Return},  {"backspace", g51::Key::Backspace}, {"tab", g51::Key::Tab},
      {"up", g51::Key::Up},         {"down", g51::Key::Down},   {"left", g51::Key::Left},
      {"right", g51::Key::Right},   {"shift", g51::Key::LeftShift}};
  for (auto& [n, c] : named)
    if (k == n) return c;
  // A single printable character is its own code, with capitals folded to lower case, so P and p
  // are the same key. Digits are characters here too: "5" gives 53, the code of that character,
  // while "10" falls through to the number below and gives 10.
  if (k.size() == 1) {
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c > 32 && c < 127) return c;
  }
  long n = 0;
  if (parseLong(k, n) && n > 0 && n < 100000) return static_cast<int>(n);
  throw std::invalid_argument("unknown key \"" + k + "\"");
}

/// Text that reads as a number but is none a float holds (1e39, 1e-400) is refused: passing
/// it on as text would turn it into some other number later.
bool looksNumeric(const std::string& s) {
  double d = 0;
  auto r = doubleFromChars(s.data(), s.data() + s.size(), d);
  // The empty string has to be excluded by name: nothing is left over after it and `d` is still 0,
  // so it would otherwise pass as a number.
  return r.ptr == s.data() + s.size() && !s.empty() && (r.ec == std::errc::result_out_of_range || std::isfinite(d));
}

// The order of the tests decides the type: "7" becomes an int, "7.0" a float, and "3000000000",
// too big for an int, also a float. "inf" and "nan" are not finite numbers and so end up as text.
BoundArg argOf(const std::string& s) {
  long i = 0;
  double d = 0;
  if (s == "true") return true;
  if (s == "false") return false;
  if (parseLong(s, i) && i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
  if (parseDouble(s, d)) {
    // This is the smallest normal float, about 1.2e-38. Smaller values other than zero are refused
    // because they would lose precision or turn into 0. 1e39 fits a double and is stopped here by
    // the upper limit, whereas 1e400 already fails in parseDouble and is caught by looksNumeric
    // below.
    const double smallest = std::numeric_limits<float>::min();
    if (std::fabs(d) > std::numeric_limits<float>::max() || (d != 0 && std::fabs(d) < smallest))
      throw std::invalid_argument("the number " + s + " is out of range for an argument");
    return static_cast<float>(d);
  }
  if (looksNumeric(s)) throw std::invalid_argument("the number " + s + " is out of range for an argument");
  return s;
}

// The limits count the command word itself, so 2 to 3 means one required argument and one optional
// one.
void requireWords(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) throw std::invalid_argument(std::string("usage: ") + usage);
}

// Shared by `print` and `expect`: w[0] is the command and w[1] the kind. An `expect` arrives here
// without its "== VALUE" part, so both have the same shape.
Query queryOf(const std::vector<std::string>& w) {
  if (w.size() < 2) throw std::invalid_argument(w[0] + " needs what to print");
  static const std::pair<const char*, Query::Kind> named[] = {
      {"pref", Query::Kind::Pref},         {"text", Query::Kind::Text},   {"active", Query::Kind::Active},
      {"position", Query::Kind::Position}, {"exists", Query::Kind::Exists}, {"color", Query::Kind::Color},
      {"fill", Query::Kind::Fill},         {"rotation", Query::Kind::Rotation}};
  Query q;
  q.word = w[1];
  // Counts the words after the command. "print pref Stars" gives 2, the kind and one name, while
  // "print bus 1 2" gives 3.
  const size_t n = w.size() - 1;
  for (auto& [name, kind] : named) {
    if (q.word != name) continue;
    if (n != 2) throw std::invalid_argument("usage: print " + q.word + " NAME");
    q.kind = kind;
    q.name = w[2];
    return q;
  }
  if (q.word == "timescale") {
    if (n != 1) throw std::invalid_argument("usage: print timescale");
    q.kind = Query::Kind::TimeScale;
    return q;
  }
  if (q.word == "bus") {
    if (n != 3 || !parseInt(w[2], q.channel) || !parseInt(w[3], q.item))
      throw std::invalid_argument("usage: print bus CHANNEL ITEM");
    q.kind = Query::Kind::Bus;
    return q;
  }
  throw std::invalid_argument("cannot print \"" + q.word + "\"");
}

// Expects at least one word, since w[0] is read unchecked. `expected` matters only to `expect`;
// the other commands ignore it.
Action actionOf(const std::vector<std::string>& w, const std::string& expected) {
  const std::string& cmd = w[0];
  long n = 0;
  double d = 0;
  if (cmd == "frames") {
    requireWords(w, 2, 2, "frames N");
    if (!parseLong(w[1], n) || n < 0) throw std::invalid_argument("frames needs a whole number >= 0");
    return Frames{n};
  }
  if (cmd == "seconds") {
    requireWords(w, 2, 2, "seconds S");
    if (!parseDouble(w[1], d) || d < 0 || d > kMaxSeconds)
      throw std::invalid_argument("seconds needs a number from 0 to 86400, not " + w[1]);
    return Seconds{d};
  }
  if (cmd == "click") {
    requireWords(w, 2, 2, "click NAME");
    return Click{w[1]};
  }
  if (cmd == "press") {
    requireWords(w, 2, 3, "press NAME [BUTTON]");
    // When BUTTON is left out, w[2] does not exist, so both this check and the result below test
    // the word count before using it.
    if (w.size() == 3 && (!parseLong(w[2], n) || n < 0 || n > 2)) throw std::invalid_argument("BUTTON is 0, 1 or 2");
    return Press{w[1], w.size() == 3 ? static_cast<int>(n) : 0};
  }
  if (cmd == "release") {
    requireWords(w, 1, 1, "release");
    return Release{};
  }
  if (cmd == "touch") {
    // The size test comes first so that w[1] and w[2] exist by the time they are read. The exact
    // word count depends on down or up and is checked in each branch.
    if (w.size() < 3 || !parseLong(w[1], n) || n < 0 || n > 63)
      throw std::invalid_argument("usage: touch ID down NAME | touch ID up (ID 0..63)");
    if (w[2] == "down") {
      requireWords(w, 4, 4, "touch ID down NAME");
      return TouchDown{static_cast<int>(n), w[3]};
    }
    if (w[2] == "up") {
      requireWords(w, 3, 3, "touch ID up");
      return TouchUp{static_cast<int>(n)};
    }
    throw std::invalid_argument("usage: touch ID down NAME | touch ID up");
  }
  if (cmd == "key") {
    requireWords(w, 2, 3, "key KEY [down|up]");
    // `hold` keeps its default, Tap, unless a third word says down or up.
    script::Key k{keyCodeOf(w[1])};
    if (w.size() == 3) {
      if (w[2] == "down") k.hold = script::Key::Hold::Down;
      else if (w[2] == "up") k.hold = script::Key::Hold::Up;
      else throw std::invalid_argument("usage: key KEY [down|up]");
    }
    return k;
  }
  if (cmd == "tilt") {
    requireWords(w, 4, 4, "tilt X Y Z");
    float g[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!parseDouble(w[i + 1], d)) throw std::invalid_argument("tilt needs three numbers");
      if (std::fabs(d) > kMaxTilt) throw std::invalid_argument("tilt values are from -1000 to 1000 g, not " + w[i + 1]);
      g[i] = static_cast<float>(d);  // in range: a tiny value rounds to zero, as it should
    }
    return Tilt{{g[0], g[1], g[2]}};
  }
  if (cmd == "call") {
    requireWords(w, 2, 3, "call CLASS.OPERATION [ARG]");
    // Splits at the first dot, so any later dots stay in the operation: "A.b.c" gives class A and
    // operation b.c. The check below makes sure neither half is empty.
    size_t dot = w[1].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[1].size())
      throw std::invalid_argument("call needs CLASS.OPERATION");
    // Without ARG the call carries a default BoundArg, which is separate from passing "" as an
    // empty text.
    return Call{w[1].substr(0, dot), w[1].substr(dot + 1), w.size() == 3 ? argOf(w[2]) : BoundArg{}};
  }
  if (cmd == "print") return Print{queryOf(w)};
  if (cmd == "expect") return Expect{queryOf(w), expected};
  if (cmd == "set") {
    if (w.size() >= 2 && w[1] == "pref") {
      requireWords(w, 4, 4, "set pref KEY VALUE");
      int v = 0;
      if (!parseInt(w[3], v)) throw std::invalid_argument("set pref needs a 32-bit integer value");
      return SetPref{w[2], v};
    }
    if (w.size() >= 2 && w[1] == "bus") {
      SetBus s;
      if (w.size() != 5 || !parseInt(w[2], s.channel) || !parseInt(w[3], s.item) || !parseInt(w[4], s.value))
        throw std::invalid_argument("usage: set bus CHANNEL ITEM VALUE");
      return s;
    }
    throw std::invalid_argument("usage: set pref KEY VALUE | set bus CHANNEL ITEM VALUE");
  }
  if (cmd == "moveto") {
    requireWords(w, 3, 3, "moveto NAME TARGET");
    return MoveTo{w[1], w[2]};
  }
  if (cmd == "screenshot") {
    requireWords(w, 2, 2, "screenshot FILE.png");
    return Screenshot{w[1]};
  }
  throw std::invalid_argument("unknown command \"" + cmd + "\"");
}

/// One line of at most kMaxLineLength characters (without its line break). False at the end
/// of the input; `tooLong` when the line goes on past the limit (the rest is not read).
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Reads the stream's buffer directly so the length limit applies while the line is being read,
  // not after it is already in memory. The end-of-file flag therefore has to be set by hand below;
  // it makes the next call return false.
  std::streambuf* buf = in.rdbuf();
  if (!buf || !in.good()) return false;
  bool any = false;
  for (;;) {
    int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a line break still counts, as `any` is true. After a final line break
      // nothing more was read, so no extra empty line is reported.
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // Tested after the line break, so a line of exactly 65536 characters is accepted and the next
    // character is what makes it too long.
    if (line.size() == ScriptParser::kMaxLineLength) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

int ScriptParser::keyCode(const std::string& key) { return keyCodeOf(key); }

BoundArg ScriptParser::parseArg(const std::string& text) { return argOf(text); }

std::string ScriptParser::quote(const std::string& s) {
  std::string q = "\"";
  for (char c : s) {
    switch (c) {
      case '"': q += "\\\""; break;
      case '\\': q += "\\\\"; break;
      case '\n': q += "\\n"; break;
      case '\r': q += "\\r"; break;
      case '\t': q += "\\t"; break;
      default: q.push_back(c);
    }
  }
  return q + "\"";
}

// The comment is removed first, so a " == " inside it cannot be taken for the one that belongs to
// an `expect`.
std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& raw, int line) {
  std::string text = raw;
  // A '#' outside quotes starts a comment when it opens the line or a space follows it, so a
  // colour such as #FF8A1F stays a value ("expect color NAME == #FF8A1F").
  bool inQuotes = false;
  const size_t firstChar = text.find_first_not_of(" \t");
  for (size_t i = 0; i < text.size(); ++i) {
    // Follows the same escape rule as `split`: an escaped quote does not close the quoted part, so
    // a '#' after it is still inside.
    if (text[i] == '\\' && inQuotes) {
      ++i;
      continue;
    }
    if (text[i] == '"') inQuotes = !inQuotes;
    const bool spaceAfter = i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t' || text[i + 1] == '\r';
    if (text[i] == '#' && !inQuotes && (i == firstChar || spaceAfter)) {
      text.erase(i);
      break;
    }
  }
  text = trim(text);
  if (text.empty()) return std::nullopt;
  std::string head = text, expected;
  if (text.rfind("expect", 0) == 0) {
    // "expect pref Stars == 3" becomes the head "expect pref Stars" and the expected text "3".
    // Only the first " == " divides the line. The expected text never goes through `split`, so its
    // quotes and backslashes stay as written, in the form that `quote` produces.
    size_t eq = text.find(" == ");
    if (eq == std::string::npos) throw std::invalid_argument("expect needs \"== VALUE\"");
    head = text.substr(0, eq);
    expected = trim(text.substr(eq + 4));
  }
  std::vector<std::string> words = split(head);
  if (words.empty()) throw std::invalid_argument("a command is missing");
  return ScriptCommand{line, actionOf(words, expected)};
}

// Commands are appended to `out`, which is not cleared first. After a failure it still holds those
// from the lines before the bad one, so use it only when the result is true.
bool ScriptParser::parse(std::istream& in, std::vector<ScriptCommand>& out, std::string& error) {
  std::string text;
  bool tooLong = false;
  int line = 0;
  while (readLine(in, text, tooLong)) {
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    ++line;
    if (tooLong) {
      error = "script line " + std::to_string(line) + ": longer than " + std::to_string(kMaxLineLength) + " characters";
      return false;
    }
    try {
      if (auto c = parseLine(text, line)) out.push_back(std::move(*c));
    } catch (const std::invalid_argument& e) {
      error = "script line " + std::to_string(line) + ": " + e.what();
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot read the script after line " + std::to_string(line);
    return false;
  }
  return true;
}

bool ScriptParser::readFile(const std::string& path, std::string& text, std::string& error) {
  const bool standardInput = path == "-";
  const std::string shown = standardInput ? "standard input" : "\"" + path + "\"";
  int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read script " + shown + ": " + std::strerror(errno);
    return false;
  }
  // The reason is turned into a string before this runs, so the close cannot overwrite the errno
  // it came from. Standard input is not closed, as it was not opened here.
  auto fail = [&](const std::string& why) {
    error = "cannot read script " + shown + ": " + why;
    if (!standardInput) ::close(fd);
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  // Opening a directory for reading succeeds on POSIX systems and only the read would fail, so it
  // is caught here with a clearer message.
  if (S_ISDIR(st.st_mode)) return fail("it is a directory");
  text.clear();
  char chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal can interrupt a read before any data arrives; that is no error, and the read is
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    // The limit is checked against the bytes actually read, not a size reported beforehand, so it
    // also holds for pipes and standard input. Checking before the append keeps `text` within 16
    // MB; a file of exactly that size still passes.
    if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes)
      return fail("larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB");
    text.append(chunk, static_cast<size_t>(n));
  }
  if (!standardInput) ::close(fd);
  return true;
}

}  // namespace g51
