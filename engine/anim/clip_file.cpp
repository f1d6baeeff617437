// Reading clip files: {"name", "length", "wrap"}.
#include "engine/anim/anim_assets.h"
#include "engine/anim/detail/json_reader.h"
#include "engine/content/asset_db.h"
#include "engine/content/detail/json_text.h"

namespace vx {

// The key supplies the name when the file gives none: its part after the last slash, so
// "hero/walk" becomes "walk" and a key without a slash is used whole.
std::shared_ptr<animation_clip> parse_clip(std::string_view text, const std::string& file, std::string_view key) {
  return content_detail::guard_json(file, [&] {
    const nlohmann::json root = anim_detail::parse_json(text, file);
    anim_detail::json_object o(root, file, "");
    o.allow_only({"name", "length", "wrap"});
    auto clip = std::make_shared<animation_clip>();
    size_t slash = key.rfind('/');
    clip->name = o.text("name", std::string(slash == std::string_view::npos ? key : key.substr(slash + 1)));
    clip->length = o.number("length", 1);
    if (clip->length <= 0) o.fail("\"length\" must be above 0 seconds");
    const std::string wrap = o.text("wrap", "once");
    // The word is compared with wrap_mode_name of each mode, so reading follows the same spelling
    // as that function. A mode missing from this list is rejected even if the enum has it.
    bool known = false;
    for (wrap_mode m : {wrap_mode::once, wrap_mode::loop, wrap_mode::ping_pong, wrap_mode::clamp_forever})
      if (wrap == wrap_mode_name(m)) {
        clip->wrap = m;
        known = true;
      }
    if (!known) o.fail("\"wrap\": unknown wrap mode \"" + wrap + "\" (once, loop, ping_pong, clamp_forever)");
    return clip;
  });
}

// The key may contain slashes: "hero/walk" is read from "anim/hero/walk.json".
std::shared_ptr<asset> load_clip(asset_db& db, const std::string& key) {
  const std::string file = "anim/" + key + ".json";
  return parse_clip(db.read_text(file), file, key);
}

VX_ASSET_LOADER(animation_clip::asset_kind, &load_clip)

}  // namespace vx
