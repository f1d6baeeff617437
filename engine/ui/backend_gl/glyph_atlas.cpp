// Font loading, UTF-8 decoding and shelf packing of rasterised glyphs.
#include "engine/ui/backend_gl/glyph_atlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/mapped_file.h"

namespace vx::ui_gl {

// A lead byte tells how many continuation bytes follow (0 to 3) and each adds six bits. The bytes
// E2 82 AC give 0x2, then 0x82, then 0x20AC, the euro sign.
std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {  // unknown lead byte or cut short
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = ok && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so the bytes behind it are read afresh
    // and an ordinary letter after a broken lead still appears.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

struct glyph_atlas::font {
  // stbtt reads glyph data straight from these bytes whenever a glyph is asked for, so the mapping
  // has to live as long as `info`.
  mapped_file file;
  stbtt_fontinfo info{};

  /// The first readable font of `paths`, or null; a file that is there but no font is reported.
  static std::unique_ptr<font> load(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      auto f = std::make_unique<font>();
      f->file = mapped_file(path);
      if (f->file.empty()) continue;
      const unsigned char* bytes = f->file.data();
      if (stbtt_InitFont(&f->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) return f;
      log_warning("ui text: " + path + " is not a font stbtt can read");
    }
    return nullptr;
  }
};

std::vector<std::string> glyph_atlas::supplement_font_paths() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/droid/DroidSans.ttf",
          "/usr/share/fonts/TTF/DejaVuSans.ttf", "/system/fonts/Roboto-Regular.ttf"};
}

std::vector<std::string> glyph_atlas::default_font_paths() {
  return {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
          "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf", "/usr/share/fonts/droid/DroidSansFallbackFull.ttf",
          "/usr/share/fonts/google-droid/DroidSansFallbackFull.ttf", "/system/fonts/DroidSansFallback.ttf"};
}

glyph_atlas::glyph_atlas(const std::vector<std::string>& candidates, const std::vector<std::string>& supplements)
    : pixels_(size * size, 0) {
  // A small opaque block in the corner lets plain quads share the text texture and so one draw call.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) pixels_[static_cast<size_t>(y * size + x)] = 255;
  // The first shelf starts to the right of the opaque block and is at least as tall, so no glyph
  // overwrites it.
  shelf_x_ = 2;
  shelf_height_ = 2;
  font_ = font::load(candidates);
  if (font_) {
    // The supplement is loaded only beside a main font; on its own it would not make has_font()
    // true.
    supplement_ = font::load(supplements);
    return;
  }
  log_warning("ui text: no DroidSansFallback font found (looked in /usr/share/fonts); UI text is not drawn");
}

// Defined here because unique_ptr needs the complete `font` type to delete it, and the header only
// declares it.
glyph_atlas::~glyph_atlas() = default;

bool glyph_atlas::has_font() const { return font_ != nullptr; }

line_metrics glyph_atlas::metrics(int pixel_height) const {
  if (!font_) return {};
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixel_height));
  // Font descent is normally negative, so subtracting it adds to the height: ascent 1900, descent
  // -500, gap 0 at scale 0.01 give 19, -5 and a line height of 24.
  return {ascent * scale, descent * scale, (ascent - descent + gap) * scale};
}

// Glyphs fill rows left to right; a glyph that does not fit starts a new row under the tallest so far.
bool glyph_atlas::reserve(int w, int h, int& x, int& y) {
  // The extra texel keeps a gap beside and below each glyph. With shelf_x_ at 1000, a glyph 30
  // wide would need 1031 of 1024 texels and moves to the next row.
  if (shelf_x_ + w + 1 > size) {
    shelf_y_ += shelf_height_ + 1;
    shelf_x_ = 0;
    shelf_height_ = 0;
  }
  if (w + 1 > size || shelf_y_ + h + 1 > size) return false;
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + 1;
  if (h > shelf_height_) shelf_height_ = h;
  return true;
}

const glyph* glyph_atlas::find(char32_t code_point, int pixel_height) {
  if (!font_ || pixel_height <= 0) return nullptr;
  const auto key = std::make_pair(code_point, pixel_height);
  // Each pixel height has its own entry. A std::map leaves its nodes in place on insertion, so
  // pointers handed out earlier stay valid as glyphs are added.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  const int cp = static_cast<int>(code_point);
  const bool missing = stbtt_FindGlyphIndex(&font_->info, cp) == 0;
  // If neither font has the code point, the main font is kept and its missing-glyph shape is
  // drawn.
  const stbtt_fontinfo& face =
      missing && supplement_ && stbtt_FindGlyphIndex(&supplement_->info, cp) != 0 ? supplement_->info : font_->info;
  const float scale = stbtt_ScaleForPixelHeight(&face, static_cast<float>(pixel_height));
  int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointHMetrics(&face, cp, &advance, &bearing);
  stbtt_GetCodepointBitmapBox(&face, cp, scale, scale, &x0, &y0, &x1, &y1);
  glyph g;
  g.width = x1 - x0;
  g.height = y1 - y0;
  g.left = static_cast<float>(x0);
  // stbtt boxes have y running down, so y1 is the lower edge; a descender reaching 4 pixels under
  // the baseline gives bottom -4.
  g.bottom = static_cast<float>(-y1);
  g.advance = advance * scale;
  // A glyph without a bitmap, such as a space, takes no atlas room but is still cached for its
  // advance.
  if (g.width > 0 && g.height > 0) {
    if (!reserve(g.width, g.height, g.atlas_x, g.atlas_y)) {
      if (!full_reported_) log_warning("ui text: the glyph atlas is full; further new glyphs are not drawn");
      full_reported_ = true;
      // Nothing is cached on failure, so a later call tries again; the flag keeps the warning to
      // one.
      return nullptr;
    }
    unsigned char* at = &pixels_[static_cast<size_t>(g.atlas_y) * size + static_cast<size_t>(g.atlas_x)];
    // The stride is the atlas width, so the rows of the bitmap land under each other in the shared
    // image.
    stbtt_MakeCodepointBitmap(&face, at, g.width, g.height, size, scale, scale, cp);
    dirty_ = true;
  }
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace vx::ui_gl
