// Every audio source the game ships obeys the player's settings: an object of the committed prefabs and
// scenes that carries an audio source also carries AudioPause1, marked as music exactly when the object
// names a music clip, so "Sound" silences effects and voices and "Music" the tracks and jingles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/asset_db.h"

namespace sound_test {
namespace {

using json = nlohmann::json;

bool names_music(const json& value) {
  if (value.is_string()) return value.get<std::string>().starts_with("clip:music/");
  if (value.is_array() || value.is_object())
    for (const json& v : value)
      if (names_music(v)) return true;
  return false;
}

const json* component(const json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const json& c : object["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// Objects of a scene that instance a prefab are covered by that prefab's own file.
void check_object(const json& object, const std::string& where, std::vector<std::string>& problems, int& sources) {
  const std::string path = where + "/" + object.value("name", "?");
  if (component(object, "audio_source")) {
    ++sources;
    const json* pause = component(object, "AudioPause1");
    const bool music = names_music(object["components"]);
    if (!pause)
      problems.push_back(path + ": an audio source without AudioPause1 ignores the sound and music settings");
    else if (pause->value("isMusic", false) != music)
      problems.push_back(path + ": AudioPause1.isMusic should be " + (music ? "true" : "false"));
  }
  if (object.contains("children"))
    for (const json& child : object["children"]) check_object(child, path, problems, sources);
}

TEST(sound_settings, every_shipped_audio_source_follows_the_sound_or_music_setting) {
  const std::filesystem::path root = vx::asset_db::default_root();
  std::vector<std::string> problems;
  int sources = 0;
  for (const char* folder : {"prefabs", "scenes"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const json file = json::parse(in);
      const std::string where = std::filesystem::relative(entry.path(), root).string() + ":";
      if (file.contains("objects"))
        for (const json& object : file["objects"]) check_object(object, where, problems, sources);
      else
        check_object(file, where, problems, sources);
    }
  }
  EXPECT_GT(sources, 0) << "the walk found no audio source under " << root;
  EXPECT_THAT(problems, testing::IsEmpty());
}

}  // namespace
}  // namespace sound_test
