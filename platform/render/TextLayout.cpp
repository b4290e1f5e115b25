/*
 * Turns UTF-8 text into positioned glyph quads: decode, break into lines with their widths, then
 * walk each line with a pen. Measuring and placing add up the same advances and kerning from the
 * atlas, and must stay in step or centred and right-aligned lines drift. Glyph metrics are in ems
 * and are scaled by the style's size; y grows upwards.
 */
#include "platform/render/TextLayout.h"

namespace g51 {

// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 becomes (3 <<
// 6) | 0x29 = U+00E9.
std::u32string TextLayout::decodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    } else if ((b0 >> 5) == 0x6) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 >> 4) == 0xE) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 >> 3) == 0x1E) {
      extra = 3;
      cp = b0 & 0x07;
    }
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Only one byte is consumed, so decoding resumes at the very next one: E2 82 41 gives two
    // U+FFFD and then 'A', and the letter is not lost.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

float TextLayout::lineWidth(std::u32string_view line, float size, bool bold) const {
  float w = 0;
  const AtlasGlyph* prev = nullptr;
  for (char32_t cp : line) {
    const AtlasGlyph& g = atlas_.glyph(cp, bold);
    if (prev) w += atlas_.kerning(*prev, g, bold);
    w += g.advance;
    prev = &g;
  }
  return w * size;
}

float TextLayout::lineHeight(const TextStyle& st) const {
  return (atlas_.ascent() - atlas_.descent() + atlas_.lineGap()) * st.size * st.lineSpacing;
}

// Always returns at least one line: empty text gives one empty line, and a trailing '\n' adds
// another. layout relies on this when it subtracts 1 from the line count.
TextLines TextLayout::breakLines(std::string_view text, float width, const TextStyle& st) const {
  TextLines out;
  std::u32string all = decodeUtf8(text);
  auto push = [&](std::u32string line) {
    out.widths.push_back(lineWidth(line, st.size, st.bold));
    out.lines.push_back(std::move(line));
  };
  size_t start = 0;
  while (true) {
    size_t nl = all.find(U'\n', start);
    std::u32string para = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    if (!st.wrap) {
      push(para);
    } else {
      // Greedy: take words while they fit; a word wider than the rectangle stands alone.
      std::u32string line;
      size_t i = 0;
      // Running up to and including size() lets a trailing space yield an empty last word, which
      // keeps that space in the line.
      while (i <= para.size()) {
        size_t sp = para.find(U' ', i);
        if (sp == std::u32string::npos) sp = para.size();
        std::u32string word = para.substr(i, sp - i);
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // The test for an empty line stops an overlong first word from pushing a blank line before
        // itself.
        if (!line.empty() && lineWidth(candidate, st.size, st.bold) > width) {
          push(line);
          line = word;
        } else {
          line = candidate;
        }
        i = sp + 1;
      }
      push(line);
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return out;
}

void TextLayout::layout(std::string_view text, const Rect& r, const TextStyle& st,
                        std::vector<PlacedGlyph>& out) const {
  if (text.empty() || st.size <= 0) return;
  TextLines lines = breakLines(text, r.width, st);
  const float lh = lineHeight(st);
  const float ascent = atlas_.ascent() * st.size;
  // Baseline steps between the lines plus one ascent-to-descent height, so spacing below the last
  // line does not upset the alignment.
  const float block = lh * static_cast<float>(lines.lines.size() - 1) + (atlas_.ascent() - atlas_.descent()) * st.size;
  float top = (r.y + r.height);
  // For a height of 100 and a block of 40, top is r.y + 40 at the bottom and r.y + 70 in the
  // middle.
  if (st.vAlign == VAlign::Bottom) top = r.y + block;
  else if (st.vAlign == VAlign::Middle) top = r.y + (r.height + block) * 0.5f;
  for (size_t li = 0; li < lines.lines.size(); ++li) {
    const float baseline = top - ascent - lh * static_cast<float>(li);
    float x = r.x;
    if (st.hAlign == HAlign::Center) x = r.x + (r.width - lines.widths[li]) * 0.5f;
    else if (st.hAlign == HAlign::Right) x = (r.x + r.width) - lines.widths[li];
    const AtlasGlyph* prev = nullptr;
    for (char32_t cp : lines.lines[li]) {
      // prev keeps pointing at an atlas entry across later glyph calls, so the atlas must not move
      // its entries when it bakes new ones.
      const AtlasGlyph& g = atlas_.glyph(cp, st.bold);
      if (prev) x += atlas_.kerning(*prev, g, st.bold) * st.size;
      if (!g.blank())
        out.push_back({{x + g.x0 * st.size, baseline + g.y0 * st.size},
                       {x + g.x1 * st.size, baseline + g.y1 * st.size},
                       g.uv});
      x += g.advance * st.size;
      prev = &g;
    }
  }
}

}  // namespace g51
