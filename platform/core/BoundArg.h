#pragma once
// The argument a button or a delayed call passes to a bound operation.
#include <stdexcept>
#include <string>
#include <variant>

namespace g51 {

using BoundArg = std::variant<std::monostate, int, bool, float, std::string>;

/// An argument the operation cannot take: a number outside the type's range, or text that is
/// no number where one is needed. Never a silent zero or a cast past the range.
struct BoundArgError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

/// Reads an argument as the type an operation expects. Numbers convert between each other
/// and text parses as a number, so a script's "call ChoseCar.BuyCarButt 2" reaches an int
/// operation whatever way it was written. Throws BoundArgError when the value does not fit.
int argAsInt(const BoundArg& a);
bool argAsBool(const BoundArg& a);
float argAsFloat(const BoundArg& a);
std::string argAsString(const BoundArg& a);

}  // namespace g51
