#pragma once
// A TrueType font file read with stb_truetype: metrics, advances, kerning and signed
// distance bitmaps of glyphs. Not copyable: stb keeps pointers into the file bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace g51 {

/// The system copy of DejaVu Sans (Debian's fonts-dejavu-core).
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// A glyph as a single-channel distance image: 128 on the outline, brighter inside.
struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  ///< pixels from the pen to the image's top-left, y down
  std::vector<uint8_t> pixels;   ///< width * height, rows top to bottom
};

class Font {
 public:
  /// Reads and parses a font file; nullptr (and `error` set) when it cannot.
  static std::unique_ptr<Font> load(const std::string& path, std::string* error = nullptr);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Vertical metrics in em units (1 = the font size): ascent above the baseline
  /// (positive), descent below it (negative) and the gap between lines.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  /// 0 when the font has no glyph for `codepoint`.
  int glyphIndex(uint32_t codepoint) const;
  float advance(int glyph) const;             ///< em units
  float kerning(int glyph, int next) const;   ///< em units, usually <= 0
  /// Distance image of `glyph` at `emPx` pixels per em with `padding` pixels of margin
  /// over which the distance falls from 128 to 0. Empty for blank glyphs (space).
  GlyphBitmap distanceBitmap(int glyph, float emPx, int padding) const;

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace g51
