// Number patterns, rounding, thousands separators and hex colours in one table each.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/Format.h"

using namespace g51;

// The zeros before the point set a minimum width: 7 becomes "07", while 123 keeps its three
// digits. Rounding may carry into a new digit, as 99.95 to "100.0", and a negative value that
// rounds to zero loses its minus sign.
TEST(Format, PatternsRoundHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {2.5, "0", "3"},       {-2.5, "0", "-3"},     {0.4, "0", "0"},       {-0.4, "0", "0"},
      {1.25, "0.0", "1.3"},  {-1.25, "0.0", "-1.3"}, {0.125, "0.00", "0.13"}, {3.14159, "0.00", "3.14"},
      {7, "00", "07"},       {7.5, "00", "08"},     {123, "00", "123"},    {0, "0.0", "0.0"},
      {99.95, "0.0", "100.0"}, {-0.04, "0.0", "0.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, unlike in the patterns above. A value
// beyond int is held at the largest int, and NaN gives 0.
TEST(Format, RoundToEvenForPlacementAndLabels) {
  struct Case {
    double value;
    int expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.51, 3}, {1e12, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(roundToEven(c.value), c.expected) << c.value;
  EXPECT_EQ(roundToEven(std::nan("")), 0);
}

// The smallest 64-bit value is in the table because its magnitude does not fit a signed 64-bit
// integer, so simply negating it would overflow.
TEST(Format, ThousandsSeparators) {
  struct Case {
    long long value;
    const char* expected;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {-1234567, "-1,234,567"},
               {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(withThousands(c.value), c.expected);
}

TEST(Color, HexParsesToOpaqueAndRejectsMalformedText) {
  auto c = Color::fromHex("#E6E6E6");
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->r, 230 / 255.0f, 1e-6);
  EXPECT_EQ(c->a, 1.0f);
  // The leading # is optional and either letter case is read; toHex() writes the # and capitals.
  EXPECT_EQ(Color::fromHex("00FF7f")->toHex(), "#00FF7F");
  for (const char* bad : {"#E6E6E", "#GGGGGG", "", "#E6E6E6E6", "red"}) EXPECT_FALSE(Color::fromHex(bad)) << bad;
}
