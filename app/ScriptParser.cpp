#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/input/Input.h"

namespace g51 {

namespace {

bool parseLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

/// A whole number that fits a 32-bit int (bus channels, items and values).
bool parseInt(const std::string& s, long& out) { return parseLong(s, out) && out >= INT32_MIN && out <= INT32_MAX; }

bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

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

/// Keys by name: escape, p, a letter, space, return, arrows, or a key code number.
int keyCodeOf(const std::string& k) {
  static const std::pair<const char*, int> named[] = {
      {"escape", Key::Escape}, {"space", Key::Space},   {"return", Key::Return}, {"enter", Key::Return},
      {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"up", Key::Up},       {"down", Key::Down},
      {"left", Key::Left},     {"right", Key::Right},   {"shift", Key::LeftShift}};
  for (auto& [n, c] : named)
    if (k == n) return c;
  if (k.size() == 1) {
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c > 32 && c < 127) return c;
  }
  long n = 0;
  if (parseLong(k, n) && n > 0 && n < 100000) return static_cast<int>(n);
  throw std::invalid_argument("unknown key \"" + k + "\"");
}

BoundArg argOf(const std::string& s) {
  long i = 0;
  double d = 0;
  if (s == "true") return true;
  if (s == "false") return false;
  if (parseLong(s, i) && i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
  if (parseDouble(s, d)) return static_cast<float>(d);
  return s;
}



void requireWords(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) throw std::invalid_argument(std::string("usage: ") + usage);
}

void checkPrintForm(const std::vector<std::string>& w, size_t first) {
  if (w.size() <= first) throw std::invalid_argument("print needs what to print");
  const std::string& what = w[first];
  size_t n = w.size() - first;
  if (what == "pref" || what == "text" || what == "active" || what == "position" || what == "exists" ||
      what == "color" || what == "fill" || what == "rotation") {
    if (n != 2) throw std::invalid_argument("usage: print " + what + " NAME");
  } else if (what == "timescale") {
    if (n != 1) throw std::invalid_argument("usage: print timescale");
  } else if (what == "bus") {
    long a = 0, b = 0;
    if (n != 3 || !parseInt(w[first + 1], a) || !parseInt(w[first + 2], b))
      throw std::invalid_argument("usage: print bus CHANNEL ITEM");
  } else {
    throw std::invalid_argument("cannot print \"" + what + "\"");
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

std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& raw, int line) {
  std::string text = raw;
  // A '#' outside quotes starts a comment when it opens the line or a space follows it, so a
  // colour such as #FF8A1F stays a value ("expect color NAME == #FF8A1F").
  bool inQuotes = false;
  const size_t firstChar = text.find_first_not_of(" \t");
  for (size_t i = 0; i < text.size(); ++i) {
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
  ScriptCommand c;
  c.line = line;
  std::string head = text;
  if (text.rfind("expect", 0) == 0) {
    size_t eq = text.find(" == ");
    if (eq == std::string::npos) throw std::invalid_argument("expect needs \"== VALUE\"");
    head = text.substr(0, eq);
    c.expected = trim(text.substr(eq + 4));
  }
  c.words = split(head);
  const auto& w = c.words;
  const std::string& cmd = w[0];
  long n = 0;
  double d = 0;
  if (cmd == "frames") {
    requireWords(w, 2, 2, "frames N");
    if (!parseLong(w[1], n) || n < 0) throw std::invalid_argument("frames needs a whole number >= 0");
  } else if (cmd == "seconds") {
    requireWords(w, 2, 2, "seconds S");
    if (!parseDouble(w[1], d) || d < 0) throw std::invalid_argument("seconds needs a number >= 0");
  } else if (cmd == "click") {
    requireWords(w, 2, 2, "click NAME");
  } else if (cmd == "press") {
    requireWords(w, 2, 3, "press NAME [BUTTON]");
    if (w.size() == 3 && (!parseLong(w[2], n) || n < 0 || n > 2)) throw std::invalid_argument("BUTTON is 0, 1 or 2");
  } else if (cmd == "release") {
    requireWords(w, 1, 1, "release");
  } else if (cmd == "touch") {
    if (w.size() < 3 || !parseLong(w[1], n) || n < 0 || n > 63)
      throw std::invalid_argument("usage: touch ID down NAME | touch ID up (ID 0..63)");
    if (w[2] == "down") requireWords(w, 4, 4, "touch ID down NAME");
    else if (w[2] == "up") requireWords(w, 3, 3, "touch ID up");
    else throw std::invalid_argument("usage: touch ID down NAME | touch ID up");
  } else if (cmd == "key") {
    requireWords(w, 2, 2, "key KEY");
    keyCodeOf(w[1]);
  } else if (cmd == "tilt") {
    requireWords(w, 4, 4, "tilt X Y Z");
    for (int i = 1; i <= 3; ++i)
      if (!parseDouble(w[static_cast<size_t>(i)], d)) throw std::invalid_argument("tilt needs three numbers");
  } else if (cmd == "call") {
    requireWords(w, 2, 3, "call CLASS.OPERATION [ARG]");
    size_t dot = w[1].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[1].size())
      throw std::invalid_argument("call needs CLASS.OPERATION");
  } else if (cmd == "print") {
    checkPrintForm(w, 1);
  } else if (cmd == "expect") {
    checkPrintForm(w, 1);
  } else if (cmd == "set") {
    if (w.size() >= 2 && w[1] == "pref") {
      requireWords(w, 4, 4, "set pref KEY VALUE");
      if (!parseLong(w[3], n) || n < INT32_MIN || n > INT32_MAX)
        throw std::invalid_argument("set pref needs a 32-bit integer value");
    } else if (w.size() >= 2 && w[1] == "bus") {
      long a = 0, b = 0;
      if (w.size() != 5 || !parseInt(w[2], a) || !parseInt(w[3], b) || !parseInt(w[4], n))
        throw std::invalid_argument("usage: set bus CHANNEL ITEM VALUE");
    } else {
      throw std::invalid_argument("usage: set pref KEY VALUE | set bus CHANNEL ITEM VALUE");
    }
  } else if (cmd == "moveto") {
    requireWords(w, 3, 3, "moveto NAME TARGET");
  } else if (cmd == "screenshot") {
    requireWords(w, 2, 2, "screenshot FILE.png");
  } else {
    throw std::invalid_argument("unknown command \"" + cmd + "\"");
  }
  return c;
}

}  // namespace g51
