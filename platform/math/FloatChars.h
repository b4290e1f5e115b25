#pragma once
// std::from_chars for double and std::to_chars for float (shortest form that reads back the
// same), where the standard library has them; clang 14's libc++ (the browser build's) has
// them for integers only, and there these stand in with the C library under the same rules:
// no leading space or '+', no hexadecimal, out-of-range reported as result_out_of_range.
#include <charconv>

namespace g51 {

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value);
std::to_chars_result floatToChars(char* first, char* last, float value);

/// The C library's stand-ins, built everywhere so the native tests hold them to the standard's.
std::from_chars_result doubleFromCharsWithStrtod(const char* first, const char* last, double& value);
std::to_chars_result floatToCharsWithPrintf(char* first, char* last, float value);

}  // namespace g51
