#pragma once
// The argument a button or a delayed call passes to a bound operation.
#include <string>
#include <variant>

namespace g51 {

using BoundArg = std::variant<std::monostate, int, bool, float, std::string>;

/// Reads an argument as the type an operation expects. Numbers convert between each other
/// and text parses as a number, so a script's "call ChoseCar.BuyCarButt 2" reaches an int
/// operation whatever way it was written.
int argAsInt(const BoundArg& a);
bool argAsBool(const BoundArg& a);
float argAsFloat(const BoundArg& a);
std::string argAsString(const BoundArg& a);

}  // namespace g51
