#include "platform/math/Format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace g51 {

std::string formatNumber(double value, std::string_view pattern) {
  int intDigits = 0, decimals = 0;
  bool afterPoint = false;
  for (char c : pattern) {
    if (c == '.') afterPoint = true;
    else if (c == '0') (afterPoint ? decimals : intDigits)++;
  }
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Round halves away from zero on the decimal scale; a tiny nudge keeps values such as
  // 0.125 (stored as 0.12499999...) rounding the way a reader expects.
  double scale = std::pow(10.0, decimals);
  double scaled = std::fabs(value) * scale;
  double rounded = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled));
  bool negative = value < 0 && rounded > 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%0*.*f", intDigits + (decimals > 0 ? decimals + 1 : 0), decimals,
                rounded / scale);
  std::string out(buf);
  if (negative) out.insert(out.begin(), '-');  // insert, not "-" + s: GCC 12 -O3 warns falsely on that
  return out;
}

int roundToEven(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(std::nearbyint(value));  // default FE_TONEAREST: halves to even
}

std::string intText(long long value) { return std::to_string(value); }

std::string withThousands(long long value) {
  unsigned long long magnitude = static_cast<unsigned long long>(value);
  if (value < 0) magnitude = 0ULL - magnitude;  // well defined even for the minimum
  std::string digits = std::to_string(magnitude);
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  if (value < 0) out.insert(out.begin(), '-');
  return out;
}

}  // namespace g51
