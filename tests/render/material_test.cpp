// Materials: shared assets against a renderer's own copy, named properties, material files.
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using vx::color;

// Checks three sides of materials: how a renderer's own copy parts from the shared asset, how
// named properties feed the drawn colour and blend, and how JSON text becomes a material or an
// error. The renderer tests compare addresses as well as values, since a copy and its source can
// hold equal data. The file tests register the loaders with a fresh asset_db, add text to it and
// then load by name, so no case sees an asset left by an earlier one. The channels of `glow` all
// differ, which makes a swapped channel show up.
const color red{1, 0, 0, 1}, glow{1, 0.8f, 0.2f, 0.5f};

// Makes a new material on each call and leaves `colour` at its default, so a test can tell whether
// a later write to that field reached the asset.
std::shared_ptr<vx::material> bullet_material() {
  auto m = std::make_shared<vx::material>();
  m->key = "material:fx/bullet";
  m->texture = "trail";
  m->set_color("_TintColor", glow);
  return m;
}

using material_instances = render_world;

TEST_F(material_instances, a_renderer_changes_only_its_own_copy) {
  const vx::asset_ref<vx::material> shared(bullet_material());
  auto& mine = make<vx::mesh_renderer>("bullet");
  auto& other = make<vx::mesh_renderer>("other_bullet");
  mine.set_shared_material(shared);
  other.set_shared_material(shared);

  // The first material() call swaps the shared asset for a copy in this renderer; the writes
  // below, set_texture included, must all land in that one copy.
  vx::material& own = mine.material();
  own.set_color("_TintColor", red);
  own.colour = red;
  mine.set_texture("scorched");
  EXPECT_EQ(&mine.material(), &own) << "the copy is made once";
  EXPECT_EQ(mine.texture(), "scorched");
  EXPECT_EQ(mine.shared_material().get(), &own) << "from now on the renderer draws with its copy";
  EXPECT_EQ(own.key, "material:fx/bullet (instance)");

  // Tint, main colour and texture were each changed in the copy, so each is checked on the asset.
  EXPECT_EQ(shared->get_color("_TintColor"), glow);
  EXPECT_EQ(shared->colour, color::white());
  EXPECT_EQ(shared->texture, "trail");
  EXPECT_EQ(other.shared_material(), shared);
  EXPECT_EQ(other.texture(), "trail");

  // Going back to the shared asset drops the copy; the next change copies afresh.
  mine.set_shared_material(shared);
  // The red tint lived only in the dropped copy, so the new copy starts from the asset's glow
  // again.
  EXPECT_EQ(mine.material().get_color("_TintColor"), glow);
  EXPECT_NE(&mine.material(), &own);
}

TEST_F(material_instances, every_slot_gets_its_own_copy_and_a_renderer_without_material_gets_a_blank_one) {
  auto& r = make<vx::renderer>("soldier");
  const vx::asset_ref<vx::material> body(bullet_material()), none;
  r.set_shared_materials({body, none});
  // materials() copies slot by slot and keeps the order; the empty reference in slot 1 turns into
  // a blank material with no texture name.
  std::vector<vx::material*> own = r.materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->texture, "trail");
  EXPECT_EQ(own[1]->texture, "");
  // The blank material is put into the slot itself, so what is written through `own` is what the
  // renderer holds.
  EXPECT_EQ(r.shared_materials()[1].get(), own[1]);
  EXPECT_EQ(body->texture, "trail");

  auto& bare = make<vx::renderer>("bare");
  EXPECT_EQ(bare.texture(), "");
  bare.set_texture("authored");
  EXPECT_EQ(bare.texture(), "authored");
}

TEST(material_properties, named_colours_round_trip_and_the_main_colour_is_color) {
  vx::material m;
  // All three names go through the same calls, but "_Color" is kept in `colour` and not in the
  // named map, as the checks after the loop show.
  for (const char* property : {"_TintColor", "_EmissionColor", "_Color"}) {
    SCOPED_TRACE(property);
    m.set_color(property, glow);
    EXPECT_TRUE(m.has_color(property));
    EXPECT_EQ(m.get_color(property), glow);
  }
  EXPECT_EQ(m.colour, glow) << "\"_Color\" is the main colour";
  EXPECT_EQ(m.named_colors().count("_Color"), 0u);
  EXPECT_FALSE(m.has_color("_RimColor"));
  // An unset name gives back the caller's fallback, here red; floats follow the same rule with 0.5
  // below.
  EXPECT_EQ(m.get_color("_RimColor", red), red);

  m.set_float("_Glossiness", 0.25f);
  EXPECT_TRUE(m.has_float("_Glossiness"));
  EXPECT_EQ(m.get_float("_Glossiness"), 0.25f);
  EXPECT_EQ(m.get_float("_Cutoff", 0.5f), 0.5f);
}

TEST(material_files, load_every_property_a_file_sets) {
  vx::asset_db db("/nonexistent");
  vx::register_render_assets(db);
  db.add_text("materials/fx/glow.json", R"({
    // additive glow on the golden bullet
    "shader": "Particles/Additive", "color": "#ff000080", "texture": "glow",
    "colors": {"_TintColor": [1, 0.8, 0.2, 0.5], "_EmissionColor": [0, 1, 0]},
    "floats": {"_InvFade": 1.5}
  })");
  // The name is the path below "materials/" without its extension, and the key puts the type in
  // front of it.
  vx::asset_ref<vx::material> m = db.get<vx::material>("fx/glow");
  EXPECT_EQ(m->key, "material:fx/glow");
  EXPECT_EQ(m->shader, "Particles/Additive");
  // Hex 80 is 128, so the alpha is 128 / 255, about 0.502 and not exactly 0.5.
  EXPECT_EQ(m->colour, (color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(m->texture, "glow");
  EXPECT_EQ(m->get_color("_TintColor"), glow);
  // A colour given as three numbers gets an alpha of 1.
  EXPECT_EQ(m->get_color("_EmissionColor"), (color{0, 1, 0, 1}));
  EXPECT_EQ(m->get_float("_InvFade"), 1.5f);
}

// The blend compared is drawn_blend(), which falls back on the colour's alpha when neither file
// nor shader settles it. "Particles/Alpha Blended" makes a material unlit but leaves the blend
// open: a tint alpha of 0.2 draws alpha, no tint draws opaque. An explicit "blend" wins both ways:
// "opaque" holds at a colour alpha of 0.1, and "alpha" holds at 1 under the additive shader.
TEST(material_files, blend_and_lighting_follow_the_file_then_the_shader_then_the_colour) {
  struct {
    const char* text;
    vx::blend_mode blend;
    bool unlit;
  } const cases[] = {
      {R"({"shader": "Standard"})", vx::blend_mode::opaque, false},
      {R"({"color": [1, 1, 1, 0.5]})", vx::blend_mode::alpha, false},
      {R"({"shader": "Particles/Additive", "colors": {"_TintColor": [1, 1, 1, 0.2]}})", vx::blend_mode::additive, true},
      {R"({"shader": "Particles/Alpha Blended", "colors": {"_TintColor": [1, 1, 1, 0.2]}})", vx::blend_mode::alpha,
       true},
      {R"({"shader": "Particles/Alpha Blended"})", vx::blend_mode::opaque, true},
      {R"({"shader": "Unlit/Texture", "blend": "additive", "unlit": false})", vx::blend_mode::additive, false},
      {R"({"shader": "Particles/Additive", "blend": "alpha", "color": [1, 1, 1, 1]})", vx::blend_mode::alpha, true},
      {R"({"blend": "opaque", "color": [1, 1, 1, 0.1]})", vx::blend_mode::opaque, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new database per row lets each one reuse the name "m" without getting the previous row's
    // material.
    vx::asset_db db("/nonexistent");
    vx::register_render_assets(db);
    db.add_text("materials/m.json", c.text);
    vx::asset_ref<vx::material> m = db.get<vx::material>("m");
    EXPECT_EQ(m->drawn_blend(), c.blend);
    EXPECT_EQ(m->unlit, c.unlit);
  }
}

TEST(material_files, tile_their_texture_by_scale_and_offset) {
  vx::asset_db db("/nonexistent");
  vx::register_render_assets(db);
  db.add_text("materials/ground.json",
              R"({"texture": "surfaces/sand", "texture_scale": [40, 25], "texture_offset": [0.5, -0.25]})");
  db.add_text("materials/plain.json", R"({"texture": "surfaces/sand"})");
  EXPECT_EQ(db.get<vx::material>("ground")->texture_scale, (vx::vec2{40, 25}));
  EXPECT_EQ(db.get<vx::material>("ground")->texture_offset, (vx::vec2{0.5f, -0.25f}));
  EXPECT_EQ(db.get<vx::material>("plain")->texture_scale, (vx::vec2{1, 1}));
  EXPECT_EQ(db.get<vx::material>("plain")->texture_offset, (vx::vec2{0, 0}));
}

// The fade of particle-style materials runs through "_TintColor", and it decides the blend while unset.
TEST(material_properties, a_fading_tint_turns_an_unset_blend_from_opaque_to_alpha) {
  vx::material m;
  m.colour = {1, 1, 1, 1};
  EXPECT_EQ(m.drawn_blend(), vx::blend_mode::opaque);
  // The main colour is opaque white, so the 0.4 that now decides the blend comes from the tint
  // alone.
  m.set_color("_TintColor", {1, 0.8f, 0.2f, 0.4f});
  EXPECT_EQ(m.drawn_colour(), (color{1, 0.8f, 0.2f, 0.4f}));
  EXPECT_EQ(m.drawn_blend(), vx::blend_mode::alpha);
  m.blend = vx::blend_mode::additive;
  EXPECT_EQ(m.drawn_blend(), vx::blend_mode::additive);
  for (vx::blend_mode b : {vx::blend_mode::opaque, vx::blend_mode::alpha, vx::blend_mode::additive})
    EXPECT_EQ(vx::blend_mode_from_name(vx::blend_mode_name(b)), b);
  // Names match by exact case, and an unknown one gives an empty result instead of a default mode.
  EXPECT_FALSE(vx::blend_mode_from_name("Additive"));
}

// The key is the dotted path to the faulty value, such as "colors._TintColor". It is empty when
// the text as a whole is at fault: broken syntax, a top level that is no object, a number like
// 1e400 that overflows a double, or a key given twice. `fault` needs to be only a part of the
// reason, while file and key must match exactly.
TEST(material_files, a_bad_file_names_the_file_the_key_and_the_fault) {
  struct {
    const char* text;
    const char* key;
    const char* fault;
  } const cases[] = {
      {R"({"colour": [1, 1, 1]})", "colour", "unknown key"},
      {R"({"colors": {"_TintColor": [1, 1]}})", "colors._TintColor", "expected a colour"},
      {R"({"colors": {"_TintColor": "#12345"}})", "colors._TintColor", "expected a colour"},
      {R"({"floats": {"_Glossiness": "high"}})", "floats._Glossiness", "expected a number"},
      {R"({"shader": 3})", "shader", "expected a string"},
      {R"({"shader": "Standard",})", "", "malformed JSON"},
      {R"({"blend": "glow"})", "blend", "\"glow\" names no blend mode"},
      {R"({"blend": true})", "blend", "expected a string"},
      {R"({"unlit": "yes"})", "unlit", "expected true or false"},
      {R"({"texture_scale": [4]})", "texture_scale", "expected [x, y]"},
      {R"({"texture_offset": ["a", 1]})", "texture_offset", "expected a number"},
      {R"([1, 2])", "", "JSON object"},
      {R"({"floats": {"_Glossiness": 1e400}})", "", "number overflow"},
      {R"({"shader": "Standard", "shader": "Unlit"})", "", "\"shader\" appears twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    vx::asset_db db("/nonexistent");
    vx::register_render_assets(db);
    db.add_text("materials/bad.json", c.text);
    try {
      // load() takes the key with its type in front, unlike get(). It must throw, and the key must
      // not count as loaded afterwards.
      db.load("material:bad");
      ADD_FAILURE() << "loaded";
    } catch (const vx::content_error& e) {
      EXPECT_EQ(e.file(), "materials/bad.json");
      EXPECT_EQ(e.field(), c.key);
      EXPECT_NE(e.reason().find(c.fault), std::string::npos) << e.reason();
    }
    EXPECT_FALSE(db.is_loaded("material:bad"));
  }
}

}  // namespace
}  // namespace render_test
