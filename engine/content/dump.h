// Writing an object back as JSON text in the prefab file format, for the automation console and the
// inspector.
#pragma once
#include <string>

namespace vx {

class component;
class game_object;
struct field_desc;

/// The object's name, tag, layer, active flag, local pose (rotation as Euler degrees) and its components
/// with every reflected field, as one line of JSON; with `include_children` its whole subtree as well.
/// References read "@/root/child" (":type" for a component) from the scene's roots, assets their
/// "kind:key", empty references null.
std::string dump_object(const game_object& object, bool include_children = false);
/// One component as it appears in its object's dump: "type", "enabled" and every reflected field.
std::string dump_component(component& c);
/// One reflected field of `owner` as JSON, as the dump writes it.
std::string dump_field(component& owner, const field_desc& field);

}  // namespace vx
