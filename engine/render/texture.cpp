// The texture loader: PNGs decoded with stb_image (flipped to GL's bottom-row-first order), their
// optional sampling sidecar, and render-target descriptions.
#include "engine/render/texture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/json_text.h"
#include "engine/core/log.h"

namespace vx {
namespace {

using json = nlohmann::json;

/// Larger than any texture the game draws; a bigger size is a typo, not a wish.
constexpr int max_side = 8192;

[[noreturn]] void fail(const std::string& file, const std::string& field, const std::string& reason) {
  throw content_error(file, "", field, reason);
}

json parse_object(const std::string& text, const std::string& file) {
  json j = content_detail::parse_json(text, file);
  if (!j.is_object()) fail(file, "", "expected a JSON object at the top");
  return j;
}

bool flag(const json& j, const std::string& key, const std::string& file) {
  if (!j.is_boolean()) fail(file, key, "expected true or false, got " + content_detail::excerpt(j));
  return j.get<bool>();
}

int side(const json& j, const std::string& key, const std::string& file) {
  if (!j.is_number_integer() || j.get<long long>() < 1 || j.get<long long>() > max_side)
    fail(file, key,
         "expected a whole number of pixels from 1 to " + std::to_string(max_side) + ", got " +
             content_detail::excerpt(j));
  return j.get<int>();
}

// Applies a texture description; a PNG's sidecar may only set sampling, a lone file describes a
// render target and must say so.
void apply_description(texture& t, const json& j, const std::string& file, bool beside_png) {
  return content_detail::guard_json(file, [&] {
    bool has_width = false, has_height = false;
    for (const auto& [key, value] : j.items()) {
      if (key == "repeat")
        t.repeat = flag(value, key, file);
      else if (key == "smooth")
        t.smooth = flag(value, key, file);
      else if (beside_png)
        fail(file, key, "unknown key; beside a PNG only \"repeat\" and \"smooth\" are read");
      else if (key == "render_target")
        t.render_target = flag(value, key, file);
      else if (key == "width")
        t.width = side(value, key, file), has_width = true;
      else if (key == "height")
        t.height = side(value, key, file), has_height = true;
      else
        fail(file, key, "unknown key; a texture reads render_target, width, height, repeat and smooth");
    }
    if (beside_png) return;
    if (!t.render_target)
      fail(file, "render_target", "a texture without a PNG must be a render target (\"render_target\": true)");
    if (!has_width) fail(file, "width", "a render target needs its width");
    if (!has_height) fail(file, "height", "a render target needs its height");
  });
}

// The PNG with its empty image data chunks left out: they hold nothing, and stb_image would copy one from a
// null buffer (undefined behaviour). A chunk that claims more bytes than the file holds is refused here,
// before stb_image allocates what it claims (up to 4 GB). A tail too short for a chunk is kept for stb_image.
std::string without_empty_data_chunks(const std::string& bytes, const std::string& file) {
  constexpr size_t signature = 8, chunk_frame = 12;  // length, type and CRC around the data
  if (bytes.size() < signature) return bytes;
  std::string out = bytes.substr(0, signature);
  size_t at = signature;
  while (bytes.size() - at >= chunk_frame) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length > bytes.size() - at - chunk_frame)
      fail(file, "",
           "not a readable PNG (a chunk of " + std::to_string(length) + " bytes runs past the end of the file)");
    if (length != 0 || bytes.compare(at + 4, 4, "IDAT") != 0) out.append(bytes, at, chunk_frame + length);
    at += chunk_frame + length;
  }
  out.append(bytes, at, std::string::npos);
  return out;
}

void decode_png(texture& t, const std::string& bytes, const std::string& file) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) fail(file, "", "the file is too large to be a texture");
  const std::string png = without_empty_data_chunks(bytes, file);
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w,
                                        &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();  // null where stb_image gives up without a word
    fail(file, "", std::string("not a readable PNG (") + (why ? why : "damaged image data") + ")");
  }
  if (w > max_side || h > max_side) {
    stbi_image_free(data);
    fail(file, "", "the image is larger than " + std::to_string(max_side) + " pixels on a side");
  }
  t.width = w;
  t.height = h;
  const size_t row = static_cast<size_t>(w) * 4;
  t.pixels.resize(row * static_cast<size_t>(h));
  // PNG rows run top to bottom; GL wants the bottom row first.
  for (int y = 0; y < h; ++y)
    std::memcpy(t.pixels.data() + row * static_cast<size_t>(y), data + row * static_cast<size_t>(h - 1 - y), row);
  stbi_image_free(data);
}

// Reads a content file, or returns false when there is none (any other fault still throws).
bool read_if_present(asset_db& db, const std::string& file, std::string& out) {
  try {
    out = db.read_text(file);
    return true;
  } catch (const missing_asset&) {
    return false;
  }
}

std::shared_ptr<asset> load_texture(asset_db& db, const std::string& key) {
  const std::string png_file = "textures/" + key + ".png", json_file = "textures/" + key + ".json";
  auto t = std::make_shared<texture>();
  std::string png, description;
  const bool has_png = read_if_present(db, png_file, png);
  const bool has_description = read_if_present(db, json_file, description);
  if (!has_png && !has_description)
    throw missing_asset(std::string(texture::asset_kind) + ":" + key, "", "",
                        "neither " + png_file + " nor " + json_file + " exists");
  if (has_png) decode_png(*t, png, png_file);
  if (has_description) apply_description(*t, parse_object(description, json_file), json_file, has_png);
  return t;
}

}  // namespace

VX_ASSET_LOADER(texture::asset_kind, &load_texture)

asset_ref<texture> find_texture(std::string_view name) {
  if (name.starts_with("texture:")) name.remove_prefix(std::strlen("texture:"));
  if (name.empty()) return {};
  try {
    return assets().get<texture>(name);
  } catch (const content_error& e) {
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second) log_warning("texture \"" + std::string(name) + "\": " + e.what());
    return {};
  }
}

}  // namespace vx
