#pragma once
// RGBA colour with float channels in 0..1.
#include <optional>
#include <string>
#include <string_view>

namespace g51 {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  /// "#RRGGBB" (the '#' optional) to an opaque colour; nullopt for anything else.
  static std::optional<Color> fromHex(std::string_view hex);
  /// Like fromHex for literals we write ourselves: a malformed text is a programming error
  /// and gives magenta so it shows on screen instead of failing silently.
  static Color hex(std::string_view hex);
  /// "#RRGGBB", each channel rounded to the nearest of 0..255 (alpha dropped).
  std::string toHex() const;
  static Color lerp(const Color& a, const Color& b, float t);
};

}  // namespace g51
