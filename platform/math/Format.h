#pragma once
// Number formats shared by every label.
#include <string>
#include <string_view>

namespace g51 {

/// Formats with a pattern "0", "0.0", "0.00" or "00": as many decimals as the pattern has
/// after the point, at least as many integer digits as before it, halves rounded away from
/// zero. An unknown pattern formats with no decimals.
std::string formatNumber(double value, std::string_view pattern);

/// Rounds to an integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), as
/// placement and dial labels do. Values beyond the int range saturate; NaN gives 0.
int roundToEven(double value);

/// Decimal integer with thousands separators: 12345 -> "12,345".
std::string withThousands(long long value);

/// Plain decimal integer text.
std::string intText(long long value);

}  // namespace g51
