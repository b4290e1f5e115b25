#include "platform/math/FloatChars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace g51 {

std::from_chars_result doubleFromCharsWithStrtod(const char* first, const char* last, double& value) {
  // from_chars takes an optional '-', then digits, '.', an exponent, or inf / nan; strtod
  // would also skip spaces and take '+' and hexadecimal, which from_chars refuses.
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
      *first == '\v' || *first == '\f')
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);  // strtod wants the end marked
  const size_t x = text.find_first_of("xXpP");
  if (x != std::string::npos) {
    // Only "0x..." reads as hexadecimal (and 'p' only after it); from_chars stops before.
    return doubleFromCharsWithStrtod(first, first + x, value);
  }
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

std::to_chars_result floatToCharsWithPrintf(char* first, char* last, float value) {
  // The fewest significant digits that read back as the same float (9 always do).
  char buf[64];
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, std::errc()};
}

#ifdef __cpp_lib_to_chars

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

std::to_chars_result floatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

#else

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
  return doubleFromCharsWithStrtod(first, last, value);
}

std::to_chars_result floatToChars(char* first, char* last, float value) {
  return floatToCharsWithPrintf(first, last, value);
}

#endif

}  // namespace g51
