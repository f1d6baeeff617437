// A caption shown in the player's language: the text object carries the key of its caption, and the
// string table of the chosen language supplies the words each time the caption comes on show.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/reflect.h"

namespace vx {
class runtime;
}

namespace game {

/// On a text object (next to its `ui_text`).
class caption_key : public vx::behaviour {
  VX_COMPONENT(caption_key)

 public:
  /// The caption's key in the string tables.
  std::string key;

  /// The table file of each language id the language buttons carry, in id order.
  static constexpr std::string_view language_files[] = {"en", "zh"};

  /// A caption coming on show speaks the language chosen now.
  void on_enable() override;
  /// Writes the caption of `key` in the chosen language into the object's text; a key the table lacks
  /// keeps the text the scene gave and says so in the log.
  void apply_caption();

  /// The table file of a language id; an unknown id reads as the first language.
  static std::string_view language_file(int language_id);
  /// The text under `key` for `language_id`, or nullptr when that language's table lacks it.
  static const std::string* lookup(std::string_view key, int language_id);
  /// Every caption in the world, shown or not, takes the chosen language again.
  static void refresh_all(vx::runtime& world);
};

}  // namespace game
