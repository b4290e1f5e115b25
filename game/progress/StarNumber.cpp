/*
 * Reads a star's text strictly, refusing any second spelling of a number.
 */
#include "game/progress/StarNumber.h"

namespace g51 {

std::optional<int> StarNumber::parse(const std::string& s) {
  const size_t first = (!s.empty() && s[0] == '-') ? 1 : 0;
  const size_t digits = s.size() - first;
  // A lone "-" has no digits and stops here, so s[first] below is a real character.
  if (digits == 0 || digits > 9) return std::nullopt;
  if (s[first] == '0' && (digits > 1 || first == 1)) return std::nullopt;
  int value = 0;
  for (size_t k = first; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
    value = value * 10 + (s[k] - '0');  // nine digits fit in an int
  }
  return first == 1 ? -value : value;
}

bool StarNumber::numbered(const std::string& carnum) {
  const std::optional<int> n = parse(carnum);
  // "-7" and "52" parse, yet neither is a numbered star.
  return n && numbered(*n);
}

}  // namespace g51
