// The lit mesh shader's programs: per fog mode and texture, and for the opaque untinted surfaces that make
// most of a picture, with the scene's fog written into the shader.
#pragma once
#include <array>
#include <string>

namespace vx::gl_detail {

/// Where a lit program takes the uniforms the renderer sets (-1 for those it lacks).
struct lit_uniforms {
  int view_projection, texture, unlit, ambient, light_direction, light_colour, camera_position, fog_target, fog_scale,
      fog_offset, min_alpha, tint_keep, tint_add;
};

struct lit_program {
  unsigned id = 0;
  lit_uniforms u{};
};

/// No fog, then the render settings' fog modes in their order (linear, exponential, squared exponential).
inline constexpr int lit_fog_modes = 4;

/// The fog as the lit shader takes it: the mode (0 none, then the render settings' modes in their order),
/// fog = clamp(d * scale + offset) for linear fog, 1 - 2^(d * scale) for exponential and
/// 1 - 2^(d^2 * scale) for squared exponential fog, and the colour surfaces fade towards.
struct lit_fog {
  int mode = 0;
  float scale = 0, offset = 0;
  float colour[3] = {};
  bool operator==(const lit_fog&) const = default;
};

/// The lit programs built so far. Opaque surfaces under no screen tint, nearly every pixel of a picture,
/// are drawn by programs with the scene's fog written in: a software rasterizer reads each uniform again
/// for every few pixels. They are built again for each new fog (a new scene's). Everything else, rarer,
/// is drawn by programs per fog mode that take the fog and the screen tint as uniforms, as a program for
/// every kind of surface would cost the driver's memory.
class lit_programs {
 public:
  lit_programs() = default;
  lit_programs(const lit_programs&) = delete;
  lit_programs& operator=(const lit_programs&) = delete;
  ~lit_programs() { release(); }

  /// The program for one kind of surface under `fog`, built on first use. Asked for an opaque untinted
  /// surface under another fog than the last such, it first lets go of the programs of the old fog.
  const lit_program& get(const lit_fog& fog, bool textured, bool tinted, bool opaque);
  /// Lets go of every program built (on the GL context current).
  void release();
  /// How many programs have been built so far, counting each build again after a release.
  int built() const { return built_; }

 private:
  lit_fog baked_fog_{};
  std::array<lit_program, 2> baked_{};
  // Per fog mode, then texture; all with the screen tint built in.
  std::array<lit_program, lit_fog_modes * 2> by_mode_{};
  int built_ = 0;
};

}  // namespace vx::gl_detail
