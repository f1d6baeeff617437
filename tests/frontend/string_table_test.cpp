// The string tables: the reader refuses what is not a table of texts and names the entry at fault; the
// captions of every committed scene and prefab have their words in every language, the same keys in each;
// a caption whose key a table lacks keeps its scene text and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/string_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/caption_key.h"
#include "game/profile/vocabulary.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// One malformed table and a fragment its error must contain. The name becomes the test's suffix,
// so it may hold only letters, digits and underscores.
struct bad_table {
  std::string name;
  std::string text;
  std::string reason;  // a part of the error
};

class string_table_reader : public testing::TestWithParam<bad_table> {};

// FAIL runs only when from_json returns normally. An exception of another type is not caught here,
// and gtest reports it as a failure as well.
TEST_P(string_table_reader, refuses_what_is_not_a_table_of_texts) {
  const bad_table& c = GetParam();
  try {
    vx::string_table::from_json(c.text, "strings/xx.json");
    FAIL() << "read " << c.text;
  } catch (const vx::content_error& e) {
    const std::string what = e.what();
    // The label given to from_json must come back in the message, so that whoever broke a table
    // learns which file to open.
    EXPECT_NE(what.find("strings/xx.json"), std::string::npos) << what;
    EXPECT_NE(what.find(c.reason), std::string::npos) << what;
  }
}

// Each row after the first is valid JSON that breaks one rule. For not_json the expected reason is
// the path itself, so the parser's own wording is not pinned.
INSTANTIATE_TEST_SUITE_P(
    strings, string_table_reader,
    testing::Values(bad_table{"not_json", "{\"language\": ", "strings/xx.json"},
                    bad_table{"an_array", "[]", "a JSON object"},
                    bad_table{"no_language", R"({"strings": {}})", "language"},
                    bad_table{"empty_language", R"({"language": "", "strings": {}})", "non-empty"},
                    bad_table{"no_strings", R"({"language": "X"})", "\"strings\" must be an object"},
                    bad_table{"a_number_for_a_text", R"({"language": "X", "strings": {"a.b": 3}})", "strings.a.b"},
                    bad_table{"an_empty_key", R"({"language": "X", "strings": {"": "t"}})", "1 to 128"},
                    bad_table{"an_unknown_field", R"({"language": "X", "strings": {}, "extra": 1})", "extra"},
                    bad_table{"a_key_twice", R"({"language": "X", "strings": {"a": "1", "a": "2"}})", "a"}),
    [](const testing::TestParamInfo<bad_table>& p) { return p.param.name; });

// A lookup returns a pointer to the text, or null when the key is absent. "menu.pla" is a stored
// key less its last letter, so a prefix must not count as a match.
TEST(string_table, finds_texts_by_key_and_knows_its_language) {
  const auto table = vx::string_table::from_json(R"({"language": "简体中文", "strings": {"menu.play": "开始"}})", "t");
  EXPECT_EQ(table->language(), "简体中文");
  ASSERT_NE(table->find("menu.play"), nullptr);
  EXPECT_EQ(*table->find("menu.play"), "开始");
  EXPECT_EQ(table->find("menu.pla"), nullptr);
}

// Every caption_key of the committed content.
void collect_keys(const json& value, std::set<std::string>& keys) {
  if (value.is_object()) {
    // The contains check has to come first: operator[] on a const json must not be given a key
    // that is absent. A "type" that is present but not a string makes value() throw, which fails
    // the test.
    if (value.value("type", "") == "caption_key" && value.contains("key")) keys.insert(value["key"].get<std::string>());
    // The walk goes on into the members even after a match, so components nested at any depth
    // under children are reached.
    for (const auto& [name, item] : value.items()) collect_keys(item, keys);
  } else if (value.is_array()) {
    for (const json& item : value) collect_keys(item, keys);
  }
}

TEST(string_table, every_caption_has_its_words_in_every_language) {
  std::set<std::string> used;
  for (const auto& entry : fs::recursive_directory_iterator(vx::asset_db::default_root())) {
    // The files in a "strings" directory are the tables themselves, not scenes that use them.
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "strings") continue;
    std::ifstream in(entry.path());
    // With exceptions off, a file that does not parse yields a discarded value. That is neither
    // object nor array, so it adds no keys.
    collect_keys(json::parse(in, nullptr, false), used);
  }
  // Guards against an empty pass: had the walk found no captions, the lookups below would have
  // nothing to check.
  ASSERT_GT(used.size(), 50u) << "the menu, the HUD and the result panels carry caption keys";
  std::set<std::string> first_keys;
  for (std::string_view language : game::caption_key::language_files) {
    const auto table = vx::assets().get<vx::string_table>(language);
    for (const std::string& key : used) EXPECT_NE(table->find(key), nullptr) << language << " lacks " << key;
    const auto keys = table->keys();
    const std::set<std::string> these(keys.begin(), keys.end());
    // The first table read becomes the reference for the ones after it. Comparing whole sets
    // catches an extra key as well as a missing one, even if no caption uses it.
    if (first_keys.empty()) first_keys = these;
    EXPECT_EQ(these, first_keys) << language << " has other keys than " << game::caption_key::language_files[0];
  }
}

// The capture begins just before the first apply_caption, and the count must be exactly one. The
// second half switches to a key the table has, so the text changes only because the lookup
// succeeds, even with language id 7 stored.
TEST(caption_key, a_key_the_table_lacks_keeps_the_scene_text_and_says_so) {
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::runtime world;
  vx::game_object& o = world.create_object("label");
  auto& text = o.add_component<vx::ui_text>();
  text.text = "AS AUTHORED";
  auto& caption = o.add_component<game::caption_key>();
  caption.key = "no.such.key";
  vx::log_capture log;
  caption.apply_caption();
  EXPECT_EQ(text.text, "AS AUTHORED");
  EXPECT_EQ(log.count(vx::log_level::warning), 1);
  caption.key = "menu.play";
  vx::player_prefs::current().set_int(game::keys::language_selected, 7);
  caption.apply_caption();
  EXPECT_EQ(text.text, "PLAY") << "an unknown language id reads as the first language";
}

}  // namespace
}  // namespace frontend_test
