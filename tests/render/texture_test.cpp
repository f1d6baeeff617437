// Loading textures: PNG pixels arrive bottom row first with alpha filled in, sidecars set sampling,
// render targets carry a size and no pixels, and every bad file is refused with its name and fault.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace {

// PNG bytes of an image given top row first, as image files store it.
std::string png_bytes(int w, int h, int channels, const std::vector<uint8_t>& top_row_first) {
  std::string out;
  stbi_write_png_to_func([](void* context, void* data,
                            int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                         &out, w, h, channels, top_row_first.data(), w * channels);
  return out;
}

class texture_files : public testing::Test {
 protected:
  texture_files() {
    auto owned = std::make_unique<vx::asset_db>("/nonexistent");
    db = owned.get();
    vx::install_assets(std::move(owned));
  }
  ~texture_files() override { vx::install_assets(nullptr); }

  /// Loads texture:<key>, expecting a content_error naming `file` and `field`, with `fault` in its reason.
  void expect_refused(const std::string& key, const std::string& file, const std::string& field,
                      const std::string& fault) {
    try {
      db->load("texture:" + key);
      ADD_FAILURE() << "loaded";
    } catch (const vx::content_error& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.field(), field);
      EXPECT_NE(e.reason().find(fault), std::string::npos) << e.reason();
    }
    EXPECT_FALSE(db->is_loaded("texture:" + key));
  }

  vx::asset_db* db = nullptr;
};

TEST_F(texture_files, png_pixels_come_bottom_row_first_as_rgba) {
  // 2 x 2 RGB: top row red, green; bottom row blue, white. Alpha is added as opaque.
  db->add_text("textures/units/flag.png", png_bytes(2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
  auto t = db->get<vx::texture>("units/flag");
  EXPECT_EQ(t->key, "texture:units/flag");
  EXPECT_EQ(t->width, 2);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(t->pixels, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255}));
  EXPECT_FALSE(t->render_target);
  EXPECT_TRUE(t->repeat);
  EXPECT_TRUE(t->smooth);

  // A 1 x 3 RGBA strip keeps its alpha and its row order flips.
  db->add_text("textures/strip.png", png_bytes(1, 3, 4, {10, 0, 0, 0, 20, 0, 0, 128, 30, 0, 0, 255}));
  db->add_text("textures/strip.json", R"({"repeat": false, "smooth": false})");
  auto strip = db->get<vx::texture>("strip");
  EXPECT_EQ(strip->pixels, (std::vector<uint8_t>{30, 0, 0, 255, 20, 0, 0, 128, 10, 0, 0, 0}));
  EXPECT_FALSE(strip->repeat) << "the sidecar sets the wrap mode";
  EXPECT_FALSE(strip->smooth) << "the sidecar sets the filtering";
}

// An image data chunk may be empty; stb_image would copy it from a null buffer, which sanitizers stop.
TEST_F(texture_files, an_empty_image_data_chunk_decodes_as_if_it_were_not_there) {
  const std::string plain = png_bytes(1, 1, 4, {1, 2, 3, 4});
  constexpr size_t after_header = 8 + 4 + 4 + 13 + 4;  // the signature, then IHDR's length, type, data and CRC
  std::string with_empty = plain;
  with_empty.insert(after_header, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));  // length 0, type, CRC
  db->add_text("textures/empty_chunk.png", with_empty);
  EXPECT_EQ(db->get<vx::texture>("empty_chunk")->pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
}

// A chunk claiming more than the file holds: stb_image gives up on one past 2 GB without saying why, and
// allocates what a smaller one claims; either way the file is refused by name.
TEST_F(texture_files, an_image_data_chunk_claiming_gigabytes_is_refused_by_name) {
  for (const std::string& length : {std::string("\xf0\0\0\0", 4), std::string("\x40\0\0\0", 4)}) {
    std::string huge = png_bytes(1, 1, 4, {1, 2, 3, 4});
    constexpr size_t idat_length = 8 + 4 + 4 + 13 + 4;  // after the signature and the whole IHDR chunk
    huge.replace(idat_length, 4, length);
    db->add_text("textures/huge_chunk.png", huge);
    expect_refused("huge_chunk", "textures/huge_chunk.png", "", "runs past the end of the file");
  }
}

TEST_F(texture_files, a_render_target_has_a_size_and_no_pixels) {
  db->add_text("textures/scope.json", R"({"render_target": true, "width": 512, "height": 256, "repeat": false})");
  auto t = db->get<vx::texture>("scope");
  EXPECT_TRUE(t->render_target);
  EXPECT_EQ(t->width, 512);
  EXPECT_EQ(t->height, 256);
  EXPECT_TRUE(t->pixels.empty());
  EXPECT_FALSE(t->repeat);
}

TEST_F(texture_files, bad_descriptions_name_the_file_the_key_and_the_fault) {
  struct {
    const char* text;
    bool beside_png;
    const char* field;
    const char* fault;
  } const cases[] = {
      {R"({"render_target": true, "width": 0, "height": 4})", false, "width", "whole number"},
      {R"({"render_target": true, "width": 1.5, "height": 4})", false, "width", "whole number"},
      {R"({"render_target": true, "width": 9000, "height": 4})", false, "width", "whole number"},
      {R"({"render_target": true, "width": 4})", false, "height", "needs its height"},
      {R"({"width": 4, "height": 4})", false, "render_target", "must be a render target"},
      {R"({"render_target": "yes", "width": 4, "height": 4})", false, "render_target", "true or false"},
      {R"({"render_target": true, "width": 4, "height": 4, "wrap": "clamp"})", false, "wrap", "unknown key"},
      {R"({"repeat": false,})", false, "", "malformed JSON"},
      {R"([true])", false, "", "JSON object"},
      {R"({"repeat": 1e400})", true, "", "number overflow"},
      {R"({"smooth": 0})", true, "smooth", "true or false"},
      {R"({"render_target": true})", true, "render_target", "only \"repeat\" and \"smooth\""},
  };
  db->add_text("textures/sided.png", png_bytes(1, 1, 4, {1, 2, 3, 4}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string key = c.beside_png ? "sided" : "lone";
    db->add_text("textures/" + key + ".json", c.text);
    expect_refused(key, "textures/" + key + ".json", c.field, c.fault);
  }
}

TEST_F(texture_files, a_corrupt_or_missing_png_is_refused_by_name) {
  std::string cut = png_bytes(4, 4, 4, std::vector<uint8_t>(64, 7));
  cut.resize(cut.size() / 2);
  db->add_text("textures/cut.png", cut);
  expect_refused("cut", "textures/cut.png", "", "not a readable PNG");
  db->add_text("textures/text.png", "not an image at all");
  expect_refused("text", "textures/text.png", "", "not a readable PNG");

  try {
    db->load("texture:nothing");
    ADD_FAILURE() << "loaded";
  } catch (const vx::missing_asset& e) {
    EXPECT_EQ(e.file(), "texture:nothing");
    EXPECT_NE(e.reason().find("textures/nothing.png"), std::string::npos) << e.reason();
  }
}

TEST_F(texture_files, find_texture_shares_loads_and_warns_once_per_bad_name) {
  db->add_text("textures/units/camo.png", png_bytes(1, 1, 4, {1, 2, 3, 4}));
  vx::log_capture logs;
  auto camo = vx::find_texture("units/camo");
  ASSERT_TRUE(camo);
  EXPECT_EQ(vx::find_texture("texture:units/camo"), camo) << "the reference form finds the same texture";
  EXPECT_FALSE(vx::find_texture(""));
  EXPECT_EQ(logs.count(vx::log_level::warning), 0) << "no sprite is not a fault";

  db->add_text("textures/find_broken.png", "garbage");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(vx::find_texture("find_missing"));
    EXPECT_FALSE(vx::find_texture("find_broken"));
  }
  EXPECT_EQ(logs.count(vx::log_level::warning), 2);
  EXPECT_TRUE(logs.contains("find_missing", vx::log_level::warning));
  EXPECT_TRUE(logs.contains("textures/find_broken.png", vx::log_level::warning));
}

// Every texture name the shipped content uses loads, and what a camera draws into is a render target; a
// typo would otherwise only show as a warning and a blank surface.
TEST(texture_content, every_texture_the_content_names_loads_as_the_right_kind) {
  namespace fs = std::filesystem;
  vx::asset_db db;
  struct use {
    std::string file, name;
    bool camera_target;
  };
  std::vector<use> uses;
  const std::function<void(const nlohmann::json&, const std::string&)> collect = [&](const nlohmann::json& j,
                                                                                     const std::string& file) {
    if (j.is_object()) {
      for (const auto& [key, value] : j.items()) {
        if (value.is_string() && !value.get<std::string>().empty() &&
            (key == "texture" || key == "sprite" || key == "target_texture"))
          uses.push_back({file, value.get<std::string>(), key == "target_texture"});
        collect(value, file);
      }
    } else if (j.is_array()) {
      for (const auto& item : j) collect(item, file);
    }
  };
  for (const char* folder : {"materials", "prefabs", "scenes"})
    for (const auto& entry : fs::recursive_directory_iterator(db.root() / folder))
      if (entry.path().extension() == ".json")
        collect(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, true, true), entry.path().string());
  ASSERT_FALSE(uses.empty());
  for (const use& u : uses) {
    SCOPED_TRACE(u.file + ": \"" + u.name + "\"");
    try {
      const bool render_target = db.get<vx::texture>(u.name)->render_target;
      if (u.camera_target) {
        EXPECT_TRUE(render_target);
      }
    } catch (const vx::content_error& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
