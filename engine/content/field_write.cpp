/*
 * Parses the text, decodes it completely and only then stores it in the component. During
 * decoding, live_context walks the running scene for every reference and collects the targets in
 * `made`. The tree_refs it hands back are indices into that collection, so the decoded value has
 * meaning only together with the context that produced it, and store_value receives both. Faults
 * found while decoding arrive as value_error and leave as field_write_error with the field's name
 * in front.
 */
#include "engine/content/field_write.h"

#include <nlohmann/json.hpp>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/reference_path.h"
#include "engine/content/detail/tree_builder.h"
#include "engine/content/detail/value_decoder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace vx {
namespace {

using content_detail::value_error;

// The object's path from its root, for error messages; it has no "@".
std::string path_of(const game_object& o) {
  std::string path = o.name();
  for (const vx::transform* p = o.transform().parent(); p; p = p->parent()) path = p->object().name() + "/" + path;
  return "/" + path;
}

// Resolves references against the live scene; each target found becomes one entry of `made`, so the
// shared store step points the field at it.
class live_context final : public content_detail::value_context {
 public:
  explicit live_context(component& owner) : owner_(owner) {}

  // The two lists in it grow in step, so one index serves both. The component slot is null when
  // the field refers to an object or transform.
  content_detail::made_tree made;

  // Every call appends an entry, even for a target seen before. In a list of two references the
  // first gets {0, 0} and the second {1, 1}.
  tree_ref reference(const value_desc& desc, std::string_view path_text) override {
    const content_detail::reference_path path = content_detail::parse_reference(path_text);
    const std::string quoted = "\"@" + std::string(path_text) + "\"";
    game_object& target = walk(path, quoted);
    component* picked = nullptr;
    if (desc.kind != value_kind::component_ref) {
      if (!path.component_type.empty())
        throw value_error{"reference " + quoted + " names a component, but this field holds " +
                          (desc.kind == value_kind::transform_ref ? "a transform" : "an object") + ": write \"@path\""};
    } else {
      picked = pick_component(desc, path, target, quoted);
    }
    made.objects.push_back(&target);
    made.components.push_back(picked);
    const auto index = static_cast<int32_t>(made.objects.size() - 1);
    return {index, index};
  }

  // Asset errors are turned into value_error, so they pick up the list index and field name like
  // any other decoding fault.
  std::shared_ptr<const asset> load_asset(std::string_view reference) override {
    try {
      return assets().load(reference);
    } catch (const missing_asset& e) {
      throw value_error{e.what()};
    } catch (const content_error& e) {
      throw value_error{std::string("cannot read ") + std::string(reference) + ": " + e.what()};
    }
  }

 private:
  // Follows the steps one object at a time. A relative path starts at the owner's object, and with
  // no steps it ends there too. For "@/root/child" the first step picks the root and the loop goes
  // on from step 1. A rooted path must have at least one step, as steps[0] is read unchecked.
  game_object& walk(const content_detail::reference_path& path, const std::string& quoted) const {
    game_object* at = &owner_.object();
    size_t step = 0;
    if (path.from_root) {
      at = nullptr;
      // If several roots share the name, the first in the world's order is taken.
      for (game_object* root : owner_.world().root_objects())
        if (root->name() == path.steps[0]) {
          at = root;
          break;
        }
      if (!at) throw value_error{"reference " + quoted + ": the scene has no root object \"" + path.steps[0] + "\""};
      step = 1;
    }
    for (; step < path.steps.size(); ++step) {
      const std::string& s = path.steps[step];
      if (s == "..") {
        vx::transform* parent = at->transform().parent();
        if (!parent)
          throw value_error{"reference " + quoted + ": \"" + path_of(*at) + "\" is a root and has no parent"};
        at = &parent->object();
        continue;
      }
      vx::transform* child = at->transform().find(s);
      if (!child) throw value_error{"reference " + quoted + ": \"" + path_of(*at) + "\" has no child \"" + s + "\""};
      at = &child->object();
    }
    return *at;
  }

  // With a type in the path, the first component that is an instance of it decides: if the field
  // does not accept that one, the search ends in an error. Without a type, components that do not
  // fit are passed over until one does.
  static component* pick_component(const value_desc& desc, const content_detail::reference_path& path,
                                   game_object& target, const std::string& quoted) {
    const component_type* wanted = nullptr;
    if (!path.component_type.empty()) {
      wanted = find_component_type(path.component_type);
      if (!wanted)
        throw value_error{"reference " + quoted + " names unknown component type \"" + path.component_type + "\""};
    }
    for (const auto& c : target.components()) {
      if (wanted && !wanted->is_instance(*c)) continue;
      // A description without an `accepts` test takes whichever component gets this far.
      if (!desc.accepts || desc.accepts(c.get())) return c.get();
      if (wanted) throw value_error{"reference " + quoted + ": a " + c->type().name + " does not fit this field"};
    }
    throw value_error{"reference " + quoted + ": \"" + path_of(target) + "\" has no " +
                      (wanted ? wanted->name + " component" : "component that fits this field")};
  }

  component& owner_;
};

}  // namespace

void write_field(component& owner, const field_desc& field, std::string_view json_text) {
  // The last argument turns parser exceptions off; bad text then comes back as a discarded value,
  // which the next line tests.
  const nlohmann::json value = nlohmann::json::parse(json_text, nullptr, false);
  if (value.is_discarded()) throw field_write_error("'" + std::string(json_text) + "' is not one JSON value");
  live_context context(owner);
  field_value decoded;
  try {
    decoded = content_detail::decode_value(*field.value, value, context);
  } catch (const value_error& e) {
    // For a bad third entry in a list field named "points" this reads "points[2]: expected ...".
    throw field_write_error(field.name + e.suffix + ": " + e.reason);
  }
  // Decoding finished without a fault, so the store below writes the whole value or nothing.
  content_detail::store_value(*field.value, field.access(owner), decoded, context.made);
}

}  // namespace vx
