// The UI's font: DroidSansFallback loaded once, glyphs rasterised on demand into one alpha atlas that
// the GL side uploads whenever it changed. Kept free of GL so layout can be checked without a display.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::ui_gl {

/// The code points of a UTF-8 string; a malformed byte becomes U+FFFD so the rest still shows.
std::u32string decode_utf8(std::string_view text);

/// Where a glyph's bitmap sits in the atlas and how it is placed against the pen (pixels, y up).
struct glyph {
  int atlas_x = 0, atlas_y = 0, width = 0, height = 0;
  /// Offset of the bitmap's lower-left corner from the pen on the baseline.
  float left = 0, bottom = 0;
  float advance = 0;
};

/// Vertical metrics of the font at one pixel size.
struct line_metrics {
  float ascent = 0, descent = 0, line_height = 0;
};

class glyph_atlas {
 public:
  /// Side of the square atlas in texels; texels (0..1, 0..1) are opaque for plain quads.
  static constexpr int size = 1024;

  /// Loads the first font file of `candidates` that exists; with none it logs once and draws no text.
  /// The first of `supplements` that exists serves the code points the main font lacks (the fallback
  /// font carries CJK but little Latin).
  explicit glyph_atlas(const std::vector<std::string>& candidates = default_font_paths(),
                       const std::vector<std::string>& supplements = supplement_font_paths());
  ~glyph_atlas();
  glyph_atlas(const glyph_atlas&) = delete;
  glyph_atlas& operator=(const glyph_atlas&) = delete;

  /// Where DroidSansFallback is looked for, in order.
  static std::vector<std::string> default_font_paths();
  /// Where a Latin font to go with it is looked for, in order.
  static std::vector<std::string> supplement_font_paths();

  /// Whether a font was loaded.
  bool has_font() const;
  /// The glyph of a code point at a pixel height, rasterised on first use; null without a font or
  /// when the atlas is full.
  const glyph* find(char32_t code_point, int pixel_height);
  /// The font's line metrics at a pixel height (zero without a font).
  line_metrics metrics(int pixel_height) const;

  /// One byte of coverage per texel, row 0 first.
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  /// Set when glyphs were added since the last clear_dirty().
  bool dirty() const { return dirty_; }
  void clear_dirty() { dirty_ = false; }

 private:
  struct font;
  std::unique_ptr<font> font_;
  std::unique_ptr<font> supplement_;
  std::vector<unsigned char> pixels_;
  std::map<std::pair<char32_t, int>, glyph> glyphs_;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
  bool dirty_ = true;
  bool full_reported_ = false;

  bool reserve(int w, int h, int& x, int& y);
};

}  // namespace vx::ui_gl
