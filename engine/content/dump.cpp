/*
 * Builds a JSON tree from live objects and prints it as text. object_json walks an object and, if
 * asked, its children; component_json walks a component's reflected fields; value_of turns one
 * field into JSON by its kind and recurses for lists. Floats go through tidy and angles through
 * tidy_angle, so the text shows short decimals instead of conversion noise. Ordered JSON keeps the
 * keys in the order they are added.
 */
#include "engine/content/dump.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/detail/ref_slot.h"
#include "engine/core/game_object.h"

namespace vx {
namespace {

using json = nlohmann::ordered_json;

// A float as the double with the same shortest decimal text, so 0.1f prints as 0.1, not 0.100000001.
double tidy(float f) {
  // Infinity and NaN skip the text round trip; the JSON library prints them as null.
  if (!std::isfinite(f)) return f;
  // The shortest form of a float fits well within 32 characters, so the error codes of the
  // conversions are not looked at.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, f).ptr;
  double d = 0;
  std::from_chars(text, end, d);
  return d;
}

// Euler read-back lands a hair off whole degrees (89.99999); authors wrote whole degrees.
double tidy_angle(float degrees) {
  float whole = std::round(degrees);
  if (std::fabs(degrees - whole) < 1e-3f) degrees = whole;
  // Tested after the rounding, so 359.9995 first becomes 360 and is then written as 0.
  return degrees >= 360.0f ? 0.0 : tidy(degrees);
}

json numbers(std::initializer_list<float> values) {
  json out = json::array();
  for (float v : values) out.push_back(tidy(v));
  return out;
}

// Climbs from the object to its root, putting each parent's name in front: "flash", then
// "muzzle/flash", then "soldier/muzzle/flash", returned as "@/soldier/muzzle/flash".
std::string scene_path(const game_object& o) {
  std::string path = o.name();
  for (const vx::transform* p = o.transform().parent(); p; p = p->parent()) path = p->object().name() + "/" + path;
  return "@/" + path;
}

// The slot yields an untyped object_base, and the casts below trust desc.kind, so the description
// must be the one that belongs to this field.
json reference(const value_desc& desc, const void* field) {
  object_base* target = content_detail::read_ref(field);
  if (!target) return nullptr;
  if (desc.kind == value_kind::object_ref) return scene_path(*static_cast<game_object*>(target));
  if (desc.kind == value_kind::transform_ref) return scene_path(static_cast<vx::transform*>(target)->object());
  const auto* c = static_cast<component*>(target);
  return scene_path(c->object()) + ":" + c->type().name;
}

// `field` must point at a value of exactly the type desc.kind stands for; nothing here can check
// it. The same holds for list entries, which are read with the element's description.
json value_of(const value_desc& desc, void* field) {
  switch (desc.kind) {
    case value_kind::boolean: return *static_cast<const bool*>(field);
    case value_kind::integer: return *static_cast<const int*>(field);
    case value_kind::real: return tidy(*static_cast<const float*>(field));
    case value_kind::text: return *static_cast<const std::string*>(field);
    case value_kind::vec2: {
      auto v = *static_cast<const vec2*>(field);
      return numbers({v.x, v.y});
    }
    case value_kind::vec3: {
      auto v = *static_cast<const vec3*>(field);
      return numbers({v.x, v.y, v.z});
    }
    case value_kind::color: {
      auto c = *static_cast<const color*>(field);
      return numbers({c.r, c.g, c.b, c.a});
    }
    case value_kind::quat: {
      vec3 e = euler_angles(*static_cast<const quat*>(field));
      return json::array({tidy_angle(e.x), tidy_angle(e.y), tidy_angle(e.z)});
    }
    case value_kind::object_ref:
    case value_kind::transform_ref:
    case value_kind::component_ref: return reference(desc, field);
    case value_kind::asset: {
      const asset* a = desc.read_asset(field);
      return a ? json(a->key) : json(nullptr);
    }
    case value_kind::list: {
      json out = json::array();
      for (size_t i = 0, n = desc.size(field); i < n; ++i) out.push_back(value_of(*desc.element, desc.at(field, i)));
      return out;
    }
    // A curve still gets its key in the dump, but with null in place of its contents.
    case value_kind::curve: return nullptr;
  }
  return nullptr;
}

json component_json(component& c) {
  json entry = {{"type", c.type().name}, {"enabled", c.enabled()}};
  for (const field_desc& f : c.type().fields) entry[f.name] = value_of(*f.value, f.access(c));
  return entry;
}

json object_json(const game_object& o, bool include_children) {
  const vx::transform& t = o.transform();
  vec3 p = t.local_position(), e = t.local_euler_angles(), s = t.local_scale();
  json out = {{"name", o.name()},
              {"tag", o.tag().empty() ? std::string("Untagged") : o.tag_text()},
              {"layer", o.layer()},
              {"active", o.active_self()},
              {"position", numbers({p.x, p.y, p.z})},
              {"rotation", json::array({tidy_angle(e.x), tidy_angle(e.y), tidy_angle(e.z)})},
              {"scale", numbers({s.x, s.y, s.z})}};
  json components = json::array();
  for (const auto& c : o.components()) components.push_back(component_json(*c));
  out["components"] = std::move(components);
  // Without this flag there is no "children" key at all; with it, an object that has no children
  // gets an empty array.
  if (include_children) {
    json children = json::array();
    for (const vx::transform* child : t.children()) children.push_back(object_json(child->object(), true));
    out["children"] = std::move(children);
  }
  return out;
}

}  // namespace

std::string dump_object(const game_object& object, bool include_children) {
  return object_json(object, include_children).dump();
}

std::string dump_component(component& c) { return component_json(c).dump(); }

std::string dump_field(component& owner, const field_desc& field) {
  return value_of(*field.value, field.access(owner)).dump();
}

}  // namespace vx
