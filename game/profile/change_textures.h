// Gives a soldier's skinned mesh one of several uniforms, at random or on request.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/renderer.h"

namespace game {

/// Puts one of `textures` on the skinned mesh of its object (or, failing that, of its first descendant with one).
class change_textures : public vx::behaviour {
  VX_COMPONENT(change_textures)

 public:
  /// The uniforms to choose from, by texture name.
  std::vector<std::string> textures;
  /// Keeps the authored texture at start instead of drawing one.
  bool not_random = false;

  /// Unless `not_random`, puts a random texture on and records its index as the soldier's `text_no`.
  void start() override;
  /// Puts texture `no` on; an index outside `textures` is logged and ignored.
  void change_tex(int no);

 private:
  bool put_on(int no);
  void record_uniform_number(int no) const;
};

}  // namespace game
