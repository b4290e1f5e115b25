#pragma once
// Places the glyphs of a UTF-8 text inside a rectangle: lines split at '\n' (and at
// spaces when wrapping), each line aligned left, centre or right, the block of lines
// aligned top, middle or bottom. Sizes are em sizes in canvas units.
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24.0f;            ///< em size, canvas units
  Color color = Color::white();
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = false;             ///< break lines at spaces to fit the rectangle's width
  bool bold = false;
  float lineSpacing = 1.0f;      ///< multiple of the font's line height
};

struct PlacedGlyph {
  Vec2 min, max;  ///< quad corners, canvas units (bottom-left, top-right)
  UvRect uv;
};

struct TextLines {
  std::vector<std::u32string> lines;
  std::vector<float> widths;  ///< canvas units, same order
};

class TextLayout {
 public:
  explicit TextLayout(const UiAtlas& atlas) : atlas_(atlas) {}

  /// Decodes UTF-8; malformed bytes become U+FFFD (drawn as the fallback glyph).
  static std::u32string decodeUtf8(std::string_view text);
  /// Width of one line of text at `size`, canvas units.
  float lineWidth(std::u32string_view line, float size, bool bold = false) const;
  /// Distance between baselines at `style`, canvas units.
  float lineHeight(const TextStyle& style) const;
  /// The lines `text` breaks into for a rectangle `width` wide.
  TextLines breakLines(std::string_view text, float width, const TextStyle& style) const;
  /// Appends one quad per visible glyph.
  void layout(std::string_view text, const Rect& rect, const TextStyle& style,
              std::vector<PlacedGlyph>& out) const;

 private:
  const UiAtlas& atlas_;
};

}  // namespace g51
