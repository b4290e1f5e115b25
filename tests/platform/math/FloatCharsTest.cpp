// The C-library stand-ins for floating-point from_chars / to_chars (used where the standard
// library lacks them: the browser build) must accept and refuse what the standard ones do.
#include "platform/math/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace g51 {
namespace {

// Everything a caller can learn from one parse, so that the two parsers can be compared field by
// field.
struct Parsed {
  std::errc ec;
  size_t used;
  double value;
};

Parsed viaStd(const std::string& s) {
  // A value that none of the inputs spells, so a parser that reports success without storing a
  // result shows up.
  double v = -12345;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return {r.ec, static_cast<size_t>(r.ptr - s.data()), v};
}

Parsed viaStrtod(const std::string& s) {
  double v = -12345;
  auto r = doubleFromCharsWithStrtod(s.data(), s.data() + s.size(), v);
  return {r.ec, static_cast<size_t>(r.ptr - s.data()), v};
}

TEST(FloatChars, ParsesAndRefusesLikeFromChars) {
  // Plain strtod would take several of these differently: it skips leading blanks, accepts a plus
  // sign and reads 0x10 as 16, where from_chars refuses the first two and stops after the 0. An
  // unfinished exponent such as "1e" gives 1 with one character used.
  for (const std::string s : {"0", "1", "-1", "0.5", "-3.75", "1e5", "1E-3", "12.5abc", "3.", ".5", "1e", "1e+",
                              "+1", " 1", "\t2", "", "-", "abc", "0x10", "0X1p3", "1e400", "-1e400", "1e-400",
                              "inf", "-inf", "nan", "infinity", "123456789012345678901234567890", "7 8"}) {
    SCOPED_TRACE("input \"" + s + "\"");
    const Parsed a = viaStd(s), b = viaStrtod(s);
    EXPECT_EQ(a.ec, b.ec);
    EXPECT_EQ(a.used, b.used);
    // On an error there is no result to compare, and NaN is unequal even to itself.
    if (a.ec == std::errc() && !std::isnan(a.value)) {
      EXPECT_EQ(a.value, b.value);
    }
  }
}

TEST(FloatChars, PrintsTheShortestTextThatReadsBack) {
  for (float f : {0.0f, 1.0f, -1.0f, 0.5f, -3.75f, 0.1f, 1.0f / 3.0f, 1e10f, 1e-7f, 123456789.0f, 3.4e38f, 16.6667f}) {
    char mine[64], theirs[64];
    auto a = floatToCharsWithPrintf(mine, mine + sizeof mine, f);
    auto b = std::to_chars(theirs, theirs + sizeof theirs, f);
    // a.ptr marks the end of the text only on success, so the test stops before using it.
    ASSERT_EQ(a.ec, std::errc());
    const std::string m(mine, a.ptr), t(theirs, b.ptr);
    SCOPED_TRACE(m + " vs " + t);
    EXPECT_EQ(std::strtof(m.c_str(), nullptr), f);  // reads back exactly
    // As few significant digits as the standard's shortest form.
    auto digits = [](const std::string& s) {
      // The exponent's digits are not significant ones and are cut off first.
      const std::string mantissa = s.substr(0, s.find_first_of("eE"));
      std::string d;
      for (char c : mantissa)
        if (c >= '0' && c <= '9') d += c;
      const size_t nz = d.find_first_not_of('0');
      // All digits are zeros, as for 0.0f, which counts as one digit.
      if (nz == std::string::npos) return size_t{1};
      d = d.substr(nz);
      // Trailing zeros are dropped too, so the count does not depend on the notation:
      // "10000000000" and "1e+10" both give 1, and "0.25" gives 2.
      return d.find_last_not_of('0') + 1;
    };
    EXPECT_LE(digits(m), digits(t));
  }
  // The values scripts and bindings pass print as written.
  char buf[64];
  auto r = floatToCharsWithPrintf(buf, buf + sizeof buf, 0.25f);
  EXPECT_EQ(std::string(buf, r.ptr), "0.25");
  r = floatToCharsWithPrintf(buf, buf + sizeof buf, -3.0f);
  EXPECT_EQ(std::string(buf, r.ptr), "-3");
}

// The text "0.123" takes five characters and the buffer holds three, so an error has to come back
// and not a shortened number.
TEST(FloatChars, ReportsTooSmallABuffer) {
  char buf[3];
  auto r = floatToCharsWithPrintf(buf, buf + sizeof buf, 0.123f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace g51
