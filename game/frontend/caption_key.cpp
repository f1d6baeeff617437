/*
 * Puts the words for a caption's key into the text component beside it, using the language id
 * stored in the player preferences. The same step runs on enable, on the apply_caption message and
 * from refresh_all, and it reads the language afresh each time, so a new choice must be stored
 * before a refresh is asked for.
 */
#include "game/frontend/caption_key.h"

#include <iterator>

#include "engine/content/asset_db.h"
#include "engine/content/string_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/profile/vocabulary.h"

namespace game {

void caption_key::describe(vx::type_builder<caption_key>& t) {
  t.field<&caption_key::key>("key").message<&caption_key::apply_caption>(msg::apply_caption.str());
}

void caption_key::on_enable() { apply_caption(); }

std::string_view caption_key::language_file(int language_id) {
  // Ids 0 and 1 pick "en" and "zh"; -1 or 2 would index outside the array and so falls back to
  // "en".
  if (language_id < 0 || language_id >= static_cast<int>(std::size(language_files))) return language_files[0];
  return language_files[language_id];
}

const std::string* caption_key::lookup(std::string_view key, int language_id) {
  const vx::asset_ref<vx::string_table> table = vx::assets().get<vx::string_table>(language_file(language_id));
  return table->find(key);
}

void caption_key::apply_caption() {
  auto* label = object().get_component<vx::ui_text>();
  if (!label || key.empty()) return;
  const int language = vx::player_prefs::current().get_int(keys::language_selected);
  // A content_error from the lookup is logged and stops here, so the caption keeps its present
  // text and refresh_all carries on with the next one.
  try {
    if (const std::string* text = lookup(key, language)) {
      label->text = *text;
      return;
    }
    vx::log_warning("caption_key: the " + std::string(language_file(language)) + " string table has no \"" + key +
                    "\"; the caption keeps its scene text");
  } catch (const vx::content_error& e) {
    vx::log_error(std::string("caption_key: ") + e.what());
  }
}

void caption_key::refresh_all(vx::runtime& world) {
  // The true argument takes in inactive captions as well.
  for (caption_key* caption : world.find_objects_of_type<caption_key>(true)) caption->apply_caption();
}

VX_REGISTER_COMPONENT(caption_key)

}  // namespace game
