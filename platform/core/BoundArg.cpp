/*
 * Converts a bound argument to the type an operation takes. Each function tests the alternatives
 * it treats specially, and the bool and float readers leave the rest to argAsInt. Numeric text
 * must be consumed whole, otherwise BoundArgError is thrown.
 */
#include "platform/core/BoundArg.h"

#include "platform/math/FloatChars.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace g51 {

namespace {

[[noreturn]] void outOfRange(const std::string& value, const char* type) {
  throw BoundArgError("the argument " + value + " is out of range for " + type);
}

}  // namespace

int argAsInt(const BoundArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  if (auto* f = std::get_if<float>(&a)) {
    // Past the int range the conversion is undefined; NaN has no whole-number value at all.
    const double v = std::trunc(static_cast<double>(*f));
    // Double holds both int limits exactly, so a float of 2147483648 is caught. The negated test
    // also catches NaN, which fails every comparison.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
      outOfRange(argAsString(a), "a whole number");
    return static_cast<int>(v);
  }
  if (auto* s = std::get_if<std::string>(&a)) {
    int v = 0;
    auto r = std::from_chars(s->data(), s->data() + s->size(), v);
    if (r.ec == std::errc::result_out_of_range) outOfRange(*s, "a whole number");
    // Parsing "12abc" stops at the a, short of the end, so it is refused rather than read as 12.
    if (r.ec != std::errc() || r.ptr != s->data() + s->size())
      throw BoundArgError("the argument \"" + *s + "\" is not a whole number");
    return v;
  }
  return 0;
}

bool argAsBool(const BoundArg& a) {
  // Text never throws here: anything but these two exact spellings, "TRUE" included, is false.
  if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
  if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
  return argAsInt(a) != 0;
}

float argAsFloat(const BoundArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* s = std::get_if<std::string>(&a)) {
    double d = 0;
    auto r = doubleFromChars(s->data(), s->data() + s->size(), d);
    if (r.ec == std::errc::result_out_of_range) outOfRange(*s, "a number");
    if (r.ec != std::errc() || r.ptr != s->data() + s->size() || !std::isfinite(d))
      throw BoundArgError("the argument \"" + *s + "\" is not a number");
    // 1e39 fits a double but not a float, so it needs its own check before the cast.
    if (std::fabs(d) > std::numeric_limits<float>::max()) outOfRange(*s, "a number");
    return static_cast<float>(d);
  }
  return static_cast<float>(argAsInt(a));
}

std::string argAsString(const BoundArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (auto* f = std::get_if<float>(&a)) {
    char buf[32];
    auto r = floatToChars(buf, buf + sizeof buf, *f);
    return std::string(buf, r.ptr);
  }
  return {};
}

}  // namespace g51
