#pragma once
// A star's number, read from its "carnum" text. The text is also the star's key in the store,
// so one number must have one spelling: "07" and "7" never both stand for star 7. The course
// loader and the star pickup read it with the same rule.
#include <optional>
#include <string>

namespace g51 {

class StarNumber {
 public:
  /// The numbered stars of the course, "1" to "51"; every other number is a bonus star.
  static constexpr int kNumberedStars = 51;

  /// A plain decimal integer: an optional '-', then up to nine digits without leading zeros
  /// ("0" itself is fine, "-0" is not). Anything else is no number.
  static std::optional<int> parse(const std::string& carnum);
  /// Whether `number` is one of the numbered stars.
  static bool numbered(int number) { return number >= 1 && number <= kNumberedStars; }
  /// Whether `carnum` names one of the numbered stars.
  static bool numbered(const std::string& carnum);
};

}  // namespace g51
