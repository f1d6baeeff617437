// Reading material and mesh files, with errors that name the file and the key.
#include "engine/render/detail/asset_files.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/detail/json_text.h"

namespace vx::render_detail {
namespace {

using json = nlohmann::json;

// Errors inside one file: which key was wrong and why.
class file_reader {
 public:
  // Keeps only a reference to the name, so the string must outlive the reader; both parsers pass
  // their own `file` parameter, which does.
  explicit file_reader(const std::string& file) : file_(file) {}

  // Every check here ends in this throw, so code after a failed check can rely on the value being
  // good. An empty key means the complaint is about the file as a whole.
  [[noreturn]] void fail(const std::string& key, const std::string& reason) const {
    throw content_error(file_, "", key, reason);
  }

  json parse(std::string_view text) const {
    json j = content_detail::parse_json(text, file_);
    if (!j.is_object()) fail("", "expected a JSON object at the top");
    return j;
  }

  // Looks at one level of keys only, so the free-form names inside "colors" and "floats" are not
  // checked. A misspelt optional key would otherwise go unnoticed and leave its default in place.
  void only_keys(const json& j, std::initializer_list<std::string_view> known, const std::string& what) const {
    for (const auto& [key, value] : j.items()) {
      bool found = false;
      for (std::string_view k : known) found = found || key == k;
      if (!found) fail(key, "unknown key; " + what);
    }
  }

  std::string text(const json& j, const std::string& key) const {
    if (!j.is_string()) fail(key, "expected a string, got " + shown(j));
    return j.get<std::string>();
  }

  bool flag(const json& j, const std::string& key) const {
    if (!j.is_boolean()) fail(key, "expected true or false, got " + shown(j));
    return j.get<bool>();
  }

  vx::vec2 pair(const json& j, const std::string& key) const {
    if (!j.is_array() || j.size() != 2) fail(key, "expected [x, y], got " + shown(j));
    return {number(j[0], key), number(j[1], key)};
  }

  float number(const json& j, const std::string& key) const {
    // The range is tested as a double, before narrowing: 1e39 is a fine double but lies beyond the
    // largest float, about 3.4e38, and converting it would be undefined.
    if (!j.is_number() || std::fabs(j.get<double>()) > double(std::numeric_limits<float>::max()))
      fail(key, "expected a number, got " + shown(j));
    return static_cast<float>(j.get<double>());
  }

  vx::color colour(const json& j, const std::string& key) const {
    const std::string expected = "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + shown(j);
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      // Only 7 or 9 characters pass, so the digits after '#' come in whole pairs and s[i + 1]
      // below stays inside the string.
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(key, expected);
      float channel[4] = {1, 1, 1, 1};
      // Each step turns two hex digits into one channel: "#ff8000" gives 255, 128 and 0, stored as
      // 1, about 0.502 and 0. With six digits the loop ends before the fourth channel, so alpha
      // stays 1.
      for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        int hi = hex(s[i]), lo = hex(s[i + 1]);
        if (hi < 0 || lo < 0) fail(key, expected);
        channel[c] = float(hi * 16 + lo) / 255.0f;
      }
      return {channel[0], channel[1], channel[2], channel[3]};
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) fail(key, expected);
    float c[4] = {1, 1, 1, 1};
    // Array channels are taken as written, neither divided by 255 nor clamped, so [1, 0.5, 0] is
    // the array form of an orange and alpha is again 1 when left out.
    for (size_t i = 0; i < j.size(); ++i) c[i] = number(j[i], key);
    return {c[0], c[1], c[2], c[3]};
  }

  /// An array of fixed-size number arrays, e.g. [[x, y, z], ...].
  template <size_t N>
  std::vector<std::array<float, N>> tuples(const json& j, const std::string& key, const char* shape) const {
    if (!j.is_array()) fail(key, std::string("expected an array of ") + shape + ", got " + shown(j));
    std::vector<std::array<float, N>> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Names the element at fault, so a bad third vertex is reported as "vertices[2]".
      const std::string at = key + "[" + std::to_string(i) + "]";
      // The size must be settled before the inner loop, which indexes N numbers without looking
      // again.
      if (!j[i].is_array() || j[i].size() != N) fail(at, std::string("expected ") + shape + ", got " + shown(j[i]));
      for (size_t k = 0; k < N; ++k) out[i][k] = number(j[i][k], at);
    }
    return out;
  }

  static std::string shown(const json& j) { return content_detail::excerpt(j); }

 private:
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  const std::string& file_;
};

// Particle and unlit shaders say how they draw in their names; a file only spells it out to differ.
void apply_shader_defaults(material& m) {
  // Matching is case-sensitive and includes the slash: "Particles/Additive" becomes both additive
  // and unlit, while a bare "Unlit" matches neither test.
  const std::string_view shader = m.shader;
  if (shader.ends_with("/Additive")) m.blend = blend_mode::additive;
  if (shader.starts_with("Particles/") || shader.starts_with("Unlit/")) m.unlit = true;
}

}  // namespace

std::shared_ptr<material> parse_material(std::string_view text, const std::string& file) {
  return content_detail::guard_json(file, [&] {
    file_reader in(file);
    // The document is const, and indexing a const json object with an absent key is undefined, so
    // each optional key is tested with contains before it is read.
    const json j = in.parse(text);
    in.only_keys(
        j, {"shader", "color", "texture", "texture_scale", "texture_offset", "blend", "unlit", "colors", "floats"},
        "a material file has shader, color, texture, texture_scale, texture_offset, blend, unlit, colors and "
        "floats");
    auto m = std::make_shared<material>();
    if (j.contains("shader")) m->shader = in.text(j["shader"], "shader");
    if (j.contains("color")) m->colour = in.colour(j["color"], "color");
    if (j.contains("texture")) m->texture = in.text(j["texture"], "texture");
    if (j.contains("texture_scale")) m->texture_scale = in.pair(j["texture_scale"], "texture_scale");
    if (j.contains("texture_offset")) m->texture_offset = in.pair(j["texture_offset"], "texture_offset");
    // Has to sit between reading the shader and reading "blend" and "unlit", so that what the file
    // spells out wins: "Particles/Additive" with "unlit": false stays additive but is lit.
    apply_shader_defaults(*m);
    if (j.contains("blend")) {
      const std::string name = in.text(j["blend"], "blend");
      m->blend = blend_mode_from_name(name);
      // An empty result would otherwise pass for a material with no blend set, and drawn_blend
      // would quietly pick one from the colour's alpha.
      if (!m->blend) in.fail("blend", "\"" + name + "\" names no blend mode (opaque, alpha or additive)");
    }
    if (j.contains("unlit")) m->unlit = in.flag(j["unlit"], "unlit");
    if (j.contains("colors")) {
      if (!j["colors"].is_object()) in.fail("colors", "expected an object of property names and colours");
      // A "_Color" entry here goes through set_color to the main colour, so it replaces what
      // "color" set above.
      for (const auto& [name, value] : j["colors"].items()) m->set_color(name, in.colour(value, "colors." + name));
    }
    if (j.contains("floats")) {
      if (!j["floats"].is_object()) in.fail("floats", "expected an object of property names and numbers");
      for (const auto& [name, value] : j["floats"].items()) m->set_float(name, in.number(value, "floats." + name));
    }
    return m;
  });
}

std::shared_ptr<mesh> parse_mesh(std::string_view text, const std::string& file) {
  return content_detail::guard_json(file, [&] {
    file_reader in(file);
    const json j = in.parse(text);
    in.only_keys(j, {"vertices", "triangles", "normals", "uvs", "colors"},
                 "a mesh file has vertices, triangles, normals, uvs and colors");
    // Only presence is tested here; the shapes of both arrays are checked as they are read.
    if (!j.contains("vertices") || !j.contains("triangles")) in.fail("", "a mesh file needs vertices and triangles");
    auto m = std::make_shared<mesh>();
    for (auto v : in.tuples<3>(j["vertices"], "vertices", "[x, y, z]")) m->vertices.push_back({v[0], v[1], v[2]});
    // File normals may have any length: [0, 0, 2] is stored as (0, 0, 1).
    if (j.contains("normals"))
      for (auto n : in.tuples<3>(j["normals"], "normals", "[x, y, z]"))
        m->normals.push_back(normalize({n[0], n[1], n[2]}));
    if (j.contains("uvs"))
      for (auto uv : in.tuples<2>(j["uvs"], "uvs", "[u, v]")) m->uvs.push_back({uv[0], uv[1]});
    // Entries go through the same colour reader as materials, so hex strings and number arrays can
    // be mixed in one list.
    if (j.contains("colors")) {
      if (!j["colors"].is_array()) in.fail("colors", "expected an array of colours, one per vertex");
      for (size_t i = 0; i < j["colors"].size(); ++i)
        m->colors.push_back(in.colour(j["colors"][i], "colors[" + std::to_string(i) + "]"));
    }
    const json& triangles = j["triangles"];
    if (!triangles.is_array()) in.fail("triangles", "expected an array of vertex indices");
    for (size_t i = 0; i < triangles.size(); ++i) {
      const json& index = triangles[i];
      // The parser stores whole numbers from 0 up as unsigned, so -1 and 1.0 both fail the first
      // test. The second stops 4294967296 from wrapping round to index 0 in the cast.
      if (!index.is_number_unsigned() || index.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
        in.fail("triangles[" + std::to_string(i) + "]",
                "expected a vertex index (a whole number from 0), got " + file_reader::shown(index));
      m->indices.push_back(static_cast<uint32_t>(index.get<uint64_t>()));
    }
    // Runs once all the arrays are filled and before normals and bounds are worked out from them.
    // The returned text completes a sentence starting "the mesh", and an empty one means no
    // complaint.
    if (std::string why = m->problem(); !why.empty()) in.fail("", "the mesh " + why);
    // An empty "normals" array counts as none. Bounds are computed for every mesh, since the file
    // has no key for them.
    if (m->normals.empty()) m->recalculate_normals();
    m->recalculate_bounds();
    return m;
  });
}

}  // namespace vx::render_detail
