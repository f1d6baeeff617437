/*
 * Picks a texture from a list and puts it on a skinned mesh at or below the object. The random
 * choice at start and the change_tex message both go through put_on, which checks the index and
 * the mesh and reports a problem instead of carrying on. Only the start path then records the
 * index on the soldier's root object; a later change_tex leaves that number as it was.
 */
#include "game/profile/change_textures.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {
// The soldier's damage component keeps the uniform number; it is reached by type name until that
// component exists in this build.
constexpr std::string_view uniform_holder_type = "enemy_damage";
constexpr std::string_view uniform_field = "text_no";
}  // namespace

void change_textures::describe(vx::type_builder<change_textures>& t) {
  t.field<&change_textures::textures>("textures")
      .field<&change_textures::not_random>("not_random")
      .message<&change_textures::change_tex>(msg::change_tex.str());
}

void change_textures::start() {
  if (not_random) return;
  if (textures.empty()) {
    vx::report_misuse("change_textures on \"" + object().name() + "\" has no textures to choose from",
                      "fill textures, or set not_random");
    return;
  }
  // The upper bound is the last valid index, so three textures give 0 and 2 as bounds.
  int chosen = vx::rng().range(0, static_cast<int>(textures.size()) - 1);
  // A texture that could not be put on is not recorded, and the holder keeps its number.
  if (put_on(chosen)) record_uniform_number(chosen);
}

void change_textures::change_tex(int no) { put_on(no); }

bool change_textures::put_on(int no) {
  // Checked while still signed: cast to size_t, -1 would become a huge index.
  if (no < 0 || no >= static_cast<int>(textures.size())) {
    vx::report_misuse("change_textures on \"" + object().name() + "\": texture " + std::to_string(no) +
                          " asked for, but it has " + std::to_string(textures.size()),
                      "ask for an index below that, or add the texture");
    return false;
  }
  auto* mesh = object().get_component_in_children<vx::skinned_mesh_renderer>(true);
  if (!mesh) {
    vx::report_misuse("change_textures on \"" + object().name() + "\" finds no skinned mesh to put texture " +
                          std::to_string(no) + " on",
                      "put a skinned_mesh_renderer on the object or below it");
    return false;
  }
  mesh->set_texture(textures[static_cast<size_t>(no)]);
  return true;
}

void change_textures::record_uniform_number(int no) const {
  const vx::game_object& root = transform().root().object();
  for (const auto& c : root.components()) {
    if (c->type().name != uniform_holder_type) continue;
    const vx::field_desc* field = c->type().find_field(uniform_field);
    // The kind is checked before the cast because the field is reached by name through an untyped
    // address; writing an int over another kind of value would corrupt it.
    if (field && field->value->kind == vx::value_kind::integer) *static_cast<int*>(field->access(*c)) = no;
    return;
  }
}

VX_REGISTER_COMPONENT(change_textures)

}  // namespace game
