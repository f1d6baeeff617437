/*
 * Reads a prefab or scene document into one flat template_tree. Objects and components are laid
 * out first, recursing through children and copying nested prefabs in place, while the JSON
 * holding field values is queued in pending_. decode_fields then works through that queue, and the
 * value decoder calls back into reference and load_asset to resolve what it meets. Content checks
 * run last, on the finished tree. here_path_, here_field_ and here_object_ carry the current place
 * through all of this, for error messages and as the start of relative references, so each step
 * must set them before anything can fail.
 */
#include "engine/content/detail/tree_parser.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>

#include "engine/content/asset_db.h"
#include "engine/content/content_check.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/json_text.h"
#include "engine/content/detail/reference_path.h"
#include "engine/content/detail/value_decoder.h"
#include "engine/content/prefab.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace vx::content_detail {
namespace {

using json = nlohmann::json;

constexpr const char* object_keys[] = {"name",     "tag",   "layer",      "active",  "position",
                                       "rotation", "scale", "components", "children"};
// Layer, components and children are absent because they come from the prefab. A key added here
// also needs code that reads it, since read_common passes over keys it does not know.
constexpr const char* instance_keys[] = {"prefab",   "name",     "tag",   "active",
                                         "position", "rotation", "scale", "overrides"};

template <size_t N>
bool one_of(const std::string& key, const char* const (&keys)[N]) {
  return std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) != std::end(keys);
}

// Moves references of a copied subtree by the place the copy starts at.
void shift_refs(field_value& v, int32_t first_object, int32_t first_component_index) {
  // Negative indices mean "none" and must stay negative. With a copy starting at object 5 and
  // component 3, {1, 2} becomes {6, 5} and {1, -1} becomes {6, -1}.
  if (auto* r = std::get_if<tree_ref>(&v.data)) {
    if (r->object >= 0) r->object += first_object;
    if (r->component >= 0) r->component += first_component_index;
  } else if (auto* l = std::get_if<field_value::list>(&v.data)) {
    for (field_value& e : *l) shift_refs(e, first_object, first_component_index);
  }
}

// Reads one file into a template tree. Pass one lays out objects and components (so references may point
// forward); pass two decodes field values and resolves references against the finished layout.
class tree_parser final : public value_context {
 public:
  tree_parser(const std::string& file, asset_db& db) : file_(file), db_(db) {}

  template_tree prefab(const json& root, const std::string& default_name) {
    here_path_.clear();
    if (!root.is_object()) fail("", "a prefab file holds one object, got " + describe(root));
    // Parent -1 makes the entry a root. It may itself be an instance of another prefab, in which
    // case the default name is not used.
    read_entry(root, -1, default_name);
    decode_fields();
    run_checks(false);
    // The tree is a member, so it has to be moved out explicitly; the parser is spent afterwards.
    return std::move(tree_);
  }

  template_tree scene(const json& doc) {
    if (!doc.is_object()) fail("", "a scene file holds {\"name\": ..., \"objects\": [...]}, got " + describe(doc));
    for (const auto& [key, value] : doc.items()) {
      if (key == "name" && !value.is_string()) fail("name", "expected a string, got " + describe(value));
      if (key != "name" && key != "objects") fail(key, "unknown key; a scene has only \"name\" and \"objects\"");
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) fail("objects", "a scene needs an array \"objects\"");
    for (const json& entry : *objects) {
      // The entry before left its own path here, which would otherwise show up in this entry's
      // errors.
      here_path_.clear();
      if (!entry.is_object()) fail("objects", "expected an object, got " + describe(entry));
      read_entry(entry, -1, "GameObject");
    }
    decode_fields();
    run_checks(true);
    return std::move(tree_);
  }

 private:
  // A JSON object of field values waiting for the second pass: either a component's own entry or
  // one target of "overrides". `index` counts within the object's components, and indices are kept
  // instead of pointers because both vectors still grow. `source` points into the parsed document,
  // which must outlive decode_fields.
  struct pending_component {
    int32_t object;
    size_t index;
    const json* source;
  };

  // Reports at here_path_, so callers point that at the right object first.
  [[noreturn]] void fail(const std::string& field, const std::string& reason) const {
    throw content_error(file_, here_path_, field, reason);
  }

  std::string path_below(int32_t parent, const std::string& child_name) const {
    return parent < 0 ? child_name : paths_[parent] + "/" + child_name;
  }

  // An entry of "children" or "objects": a plain object or a nested prefab instance.
  void read_entry(const json& j, int32_t parent, const std::string& default_name) {
    if (j.contains("prefab"))
      read_instance(j, parent);
    else
      read_object(j, parent, default_name);
  }

  // Appends to tree_.objects, paths_, children_ and child_names_ together, so one index serves all
  // four. The parent must have been added already, which keeps parents ahead of their children as
  // build_tree needs.
  int32_t add_object(object_template o, int32_t parent) {
    // Siblings of one name would make a "@path" through them ambiguous.
    auto& names = parent < 0 ? root_names_ : child_names_[parent];
    if (!names.insert(o.name).second) {
      // The clash belongs to the list holding both siblings, so the error names the parent, not
      // the new object.
      here_path_ = parent < 0 ? "" : paths_[parent];
      fail(parent < 0 ? "objects" : "children",
           (parent < 0 ? "two root objects are named \"" : "two children are named \"") + o.name +
               "\": a \"@path\" through them would be ambiguous");
    }
    // Copies of nested prefabs pass through here object by object, so they count towards the limit
    // as well.
    if (tree_.objects.size() >= max_objects_per_file) {
      here_path_ = parent < 0 ? "" : paths_[parent];
      fail(parent < 0 ? "objects" : "children",
           "more than " + std::to_string(max_objects_per_file) + " objects in one file (nested prefabs included)");
    }
    o.parent = parent;
    tree_.objects.push_back(std::move(o));
    int32_t index = static_cast<int32_t>(tree_.objects.size()) - 1;
    // The name is read back from the tree because `o` has just been moved from.
    paths_.push_back(path_below(parent, tree_.objects.back().name));
    children_.emplace_back();
    child_names_.emplace_back();
    if (parent < 0)
      tree_.roots.push_back(index);
    else
      children_[parent].push_back(index);
    return index;
  }

  std::string read_name(const json& j, int32_t parent, const std::string& default_name) {
    auto it = j.find("name");
    if (it == j.end()) return default_name;
    if (!it->is_string()) {
      // The object has no path until its name is known, so a bad name is reported at the parent.
      here_path_ = parent < 0 ? "" : paths_[parent];
      fail("name", "expected a string, got " + describe(*it));
    }
    return it->get<std::string>();
  }

  // The settings a nested instance may override too: tag, active and the local pose.
  void read_common(const json& j, object_template& o) {
    // Settings the JSON leaves out keep what `o` already holds: the defaults for a plain object,
    // the prefab's values for an instance. Other keys are skipped here, as both callers check them
    // against their own list.
    for (const auto& [key, value] : j.items()) {
      try {
        if (key == "tag") {
          if (!value.is_string()) throw value_error{"expected a string, got " + describe(value)};
          o.tag = vx::name(value.get<std::string>());
        } else if (key == "active") {
          if (!value.is_boolean()) throw value_error{"expected true or false, got " + describe(value)};
          o.active = value.get<bool>();
        } else if (key == "position") {
          o.position = decode_vec3(value);
        } else if (key == "rotation") {
          o.rotation = decode_euler(value);
        } else if (key == "scale") {
          o.scale = decode_vec3(value);
        }
      } catch (const value_error& e) {
        // A value_error knows only the reason; the file, object and key are added here.
        fail(key, e.reason);
      }
    }
  }

  void read_object(const json& j, int32_t parent, const std::string& default_name) {
    object_template o;
    o.name = read_name(j, parent, default_name);
    // Set before the keys are checked, so their errors already name this object.
    here_path_ = path_below(parent, o.name);
    for (const auto& [key, value] : j.items())
      if (!one_of(key, object_keys)) fail(key, "unknown key in an object");
    read_common(j, o);
    if (auto it = j.find("layer"); it != j.end()) {
      // The range is tested on 64 bits before narrowing: 4294967297 cut to 32 bits could pass for
      // layer 1. A value such as 3.0 is refused because it is not an integer in the JSON.
      if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
        fail("layer", "expected a layer number 0..31, got " + describe(*it));
      o.layer = it->get<int>();
    }
    // The object goes in before its components and children, which need its index and path.
    int32_t self = add_object(std::move(o), parent);
    read_components(j, self);
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) fail("children", "expected an array of objects, got " + describe(*it));
      for (const json& child : *it) {
        // Reading the previous child moved here_path_ down into that child's subtree.
        here_path_ = paths_[self];
        if (!child.is_object()) fail("children", "expected an object, got " + describe(child));
        read_entry(child, self, "GameObject");
      }
    }
  }

  void read_components(const json& j, int32_t self) {
    // This reference stays valid because nothing in this method adds to tree_.objects.
    object_template& o = tree_.objects[self];
    // Components are numbered through the whole tree: if 3 came before, this object's second one
    // has index 4. An object without components still gets the running count.
    o.first_component = tree_.component_count;
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) fail("components", "expected an array, got " + describe(*it));
    if (it->size() > max_components_per_object)
      fail("components", std::to_string(it->size()) + " components on one object; at most " +
                             std::to_string(max_components_per_object) + " are allowed");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      const std::string where = "components[" + std::to_string(i) + "]";
      if (!c.is_object()) fail(where, "expected an object, got " + describe(c));
      auto type_name = c.find("type");
      if (type_name == c.end() || !type_name->is_string()) fail(where + ".type", "a component needs a \"type\" string");
      const component_type* type = find_component_type(type_name->get<std::string>());
      if (!type) fail(where + ".type", "unknown component type \"" + type_name->get<std::string>() + "\"");
      // Both probing a type and building from the template need an instance, so a type that cannot
      // create one is refused here.
      if (!type->create) fail(where + ".type", "component type \"" + type->name + "\" is abstract");
      component_template made;
      made.type = type;
      if (auto e = c.find("enabled"); e != c.end()) {
        if (!e->is_boolean()) fail(type->name + ".enabled", "expected true or false, got " + describe(*e));
        made.enabled = e->get<bool>();
      }
      o.components.push_back(std::move(made));
      // Only queued: a field may refer to an object further down the file that has no index yet.
      pending_.push_back({self, o.components.size() - 1, &c});
    }
    tree_.component_count += static_cast<int32_t>(o.components.size());
  }

  // Copies a nested prefab's tree in place, then applies the few overrides an instance may carry.
  void read_instance(const json& j, int32_t parent) {
    const json& which = j.at("prefab");
    here_path_ = parent < 0 ? "" : paths_[parent];
    if (!which.is_string() || which.get_ref<const std::string&>().empty())
      fail("prefab", "expected a prefab name, got " + describe(which));
    std::string key = which.get<std::string>();
    // "prefab:door" and "door" name the same prefab; both leave "door" as the key.
    if (key.rfind("prefab:", 0) == 0) key.erase(0, 7);
    // Without a "name" the key stands in for now, so that errors while loading have a path. The
    // prefab's root name replaces it once loaded.
    std::string name = read_name(j, parent, key);
    here_path_ = path_below(parent, name);
    // load_asset adds this field to its "needed by" text if the nested file turns out to be
    // faulty.
    here_field_ = "prefab";
    std::shared_ptr<const vx::prefab> nested;
    try {
      nested = std::dynamic_pointer_cast<const vx::prefab>(load_asset("prefab:" + key));
    } catch (const value_error& e) {
      fail("prefab", e.reason);
    }
    // The cast gives null when the loaded asset is of another kind.
    if (!nested) fail("prefab", "\"prefab:" + key + "\" is not a prefab");
    here_field_.clear();
    if (!j.contains("name")) name = nested->root_name();
    here_path_ = path_below(parent, name);
    for (const auto& [key_name, value] : j.items())
      if (!one_of(key_name, instance_keys))
        fail(key_name, "a prefab instance may set only name, tag, active, position, rotation, scale and overrides");

    const template_tree& source = nested->tree();
    // Both offsets are taken before the first copy is added. With 10 objects and 6 components
    // already laid out, the prefab's object 2 becomes 12 and its component 0 becomes 6.
    const auto first_object = static_cast<int32_t>(tree_.objects.size());
    const int32_t first_component_index = tree_.component_count;
    for (const object_template& from : source.objects) {
      // The loaded prefab is const, so renaming and shifting are done on a copy.
      object_template copy = from;
      copy.first_component += first_component_index;
      for (component_template& c : copy.components)
        for (field_assignment& f : c.fields) shift_refs(f.value, first_object, first_component_index);
      bool is_root = from.parent < 0;
      if (is_root) {
        // The name must be final before add_object, which records the path and checks it against
        // the siblings. read_common then lays the instance's tag, active state and pose over the
        // prefab's.
        copy.name = name;
        read_common(j, copy);
      }
      add_object(std::move(copy), is_root ? parent : from.parent + first_object);
    }
    // Raised only after the loop, because every copy is shifted by the same starting count.
    tree_.component_count += source.component_count;
    // Overrides come last since they look up their targets through the children_ and paths_
    // entries the copies have just filled.
    if (auto it = j.find("overrides"); it != j.end()) read_overrides(*it, first_object + source.roots.front());
  }

  // "overrides": {"path/inside:Type": {"field": value}}: field values of the copy's components, written in
  // (and resolved against) the outer file, so an instance can be wired to the objects around it.
  void read_overrides(const json& overrides, int32_t instance_root) {
    if (!overrides.is_object()) fail("overrides", "expected {\"path:Type\": {fields}}, got " + describe(overrides));
    for (const auto& [target, fields] : overrides.items()) {
      const std::string where = "overrides[\"" + target + "\"]";
      // The last ':' splits the key: "body/wheel:Type" gives the path "body/wheel" and the type
      // "Type". With ":Type" the path is empty, the loop below does not run and the instance's
      // root is the target.
      size_t colon = target.rfind(':');
      if (colon == std::string::npos)
        fail(where, "name the component as \"path:Type\" (\":Type\" for the instance itself)");
      if (!fields.is_object()) fail(where, "expected an object of field values, got " + describe(fields));
      int32_t at = instance_root;
      std::string_view path(target.data(), colon);
      while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        auto child = std::find_if(children_[at].begin(), children_[at].end(),
                                  [&](int32_t c) { return tree_.objects[c].name == step; });
        if (child == children_[at].end())
          fail(where, "\"" + paths_[at] + "\" has no child \"" + std::string(step) + "\"");
        at = *child;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      }
      const std::string type_name = target.substr(colon + 1);
      const auto& list = tree_.objects[at].components;
      // Takes the first component whose type has exactly this name; a derived type does not match.
      auto found = std::find_if(list.begin(), list.end(),
                                [&](const component_template& c) { return c.type->name == type_name; });
      if (found == list.end()) fail(where, "\"" + paths_[at] + "\" has no " + type_name + " component");
      // Queued like a component's own fields, so its references start at the overridden
      // component's object. For one on "car/wheel", "@.." is the car and "@../.." the car's parent
      // in the outer file.
      pending_.push_back({at, static_cast<size_t>(found - list.begin()), &fields});
    }
  }

  void decode_fields() {
    // No objects or components are added from here on, so the references taken below stay valid
    // and each index is final.
    for (const pending_component& p : pending_) {
      here_path_ = paths_[p.object];
      component_template& c = tree_.objects[p.object].components[p.index];
      for (const auto& [key, value] : p.source->items()) {
        // Both were already dealt with by read_components and are not fields.
        if (key == "type" || key == "enabled") continue;
        here_field_ = c.type->name + "." + key;
        const field_desc* field = c.type->find_field(key);
        if (!field) fail(here_field_, "unknown field: " + c.type->name + " has no field \"" + key + "\"");
        // walk starts relative references from this object.
        here_object_ = p.object;
        try {
          field_value decoded = decode_value(*field->value, value, *this);
          // A copied component arrives with its prefab's decoded fields, so the field may be
          // present already. Appending a second entry would leave two values for one field.
          auto same = std::find_if(c.fields.begin(), c.fields.end(),
                                   [&](const field_assignment& f) { return f.field == field; });
          if (same != c.fields.end())
            same->value = std::move(decoded);  // an instance's override replaces the prefab's own value
          else
            c.fields.push_back({field, std::move(decoded)});
        } catch (const value_error& e) {
          fail(here_field_ + e.suffix, e.reason);
        }
      }
    }
    here_field_.clear();
  }

  // What a component type's content check sees of one component of the finished tree.
  class check_context final : public content_check_context {
   public:
    // Holds references to the parser and the component, so it is good only for the duration of one
    // check.
    check_context(tree_parser& parser, int32_t object, const component_template& c, bool scene)
        : parser_(parser), object_(object), c_(c), scene_(scene) {}
    // Null means the content gave no value for the field, and the component's own default will
    // stand.
    const field_value* value(std::string_view field) const override {
      for (const field_assignment& f : c_.fields)
        if (f.field->name == field) return &f.value;
      return nullptr;
    }
    const component_type* find_component(const tree_ref& at, const component_type& wanted) const override {
      if (at.object < 0) return nullptr;
      // Derived types count as well, which is why each component's type is asked through a probe
      // instance and not by name.
      for (const component_template& other : parser_.tree_.objects[at.object].components)
        if (wanted.is_instance(parser_.probe(*other.type))) return other.type;
      return nullptr;
    }
    std::string path_of(const tree_ref& at) const override {
      return at.object < 0 ? std::string() : parser_.paths_[at.object];
    }
    bool is_scene() const override { return scene_; }
    [[noreturn]] void fail(const std::string& field, const std::string& reason) const override {
      // Uses the checked component's own path, because here_path_ still names the last object
      // decoded.
      throw content_error(parser_.file_, parser_.paths_[object_], c_.type->name + "." + field, reason);
    }

   private:
    tree_parser& parser_;
    int32_t object_;
    const component_template& c_;
    bool scene_;
  };

  // Runs after every value and reference of the file is known, so a check sees what instantiation will build.
  void run_checks(bool scene) {
    // Copied objects are checked too, with this file's overrides already applied to them.
    for (size_t i = 0; i < tree_.objects.size(); ++i)
      for (const component_template& c : tree_.objects[i].components)
        if (content_check check = find_content_check(*c.type))
          check(check_context(*this, static_cast<int32_t>(i), c, scene));
  }

  // ---- value_context

  std::shared_ptr<const asset> load_asset(std::string_view reference) override {
    try {
      return db_.load(reference);
    } catch (const missing_asset& e) {
      // Here the reference itself is at fault, so it becomes a value_error and the caller reports
      // it at the field in this file.
      throw value_error{e.what()};
    } catch (const content_error& e) {
      // The fault is inside the other file: name that place, and say who needed it.
      std::string needed_by = file_;
      // Empty parts are left out: for file F, object "car/door" and field "prefab" the text is "F:
      // car/door: prefab".
      for (const std::string* part : {&here_path_, &here_field_})
        if (!part->empty()) needed_by += ": " + *part;
      throw content_error(e.file(), e.object_path(), e.field(), e.reason() + " (needed by " + needed_by + ")");
    }
  }

  tree_ref reference(const value_desc& desc, std::string_view path_text) override {
    reference_path path = parse_reference(path_text);
    const std::string quoted = "\"@" + std::string(path_text) + "\"";
    int32_t target = walk(path, quoted);
    if (desc.kind != value_kind::component_ref) {
      if (!path.component_type.empty())
        throw value_error{"reference " + quoted + " names a component, but this field holds " +
                          (desc.kind == value_kind::transform_ref ? "a transform" : "an object") + ": write \"@path\""};
      // The target's index serves objects and transforms alike, as build_tree gets the transform
      // from the object. -1 says no component is meant.
      return {target, -1};
    }
    const object_template& o = tree_.objects[target];
    // Stays null when the reference names no type; then the first component that fits the field is
    // taken.
    const component_type* wanted = nullptr;
    if (!path.component_type.empty()) {
      wanted = find_component_type(path.component_type);
      if (!wanted)
        throw value_error{"reference " + quoted + " names unknown component type \"" + path.component_type + "\""};
    }
    // Components on one object often all refer to one of their own: found once, not once per reference.
    const found_key key{target, wanted, desc.accepts};
    if (auto known = found_.find(key); known != found_.end()) return {target, known->second};
    for (size_t i = 0; i < o.components.size(); ++i) {
      const component& sample = probe(*o.components[i].type);
      if (wanted && !wanted->is_instance(sample)) continue;
      if (!desc.accepts || desc.accepts(&sample)) {
        // Turns the place within the object into the tree-wide number: first_component 4 and i 2
        // give 6.
        const int32_t index = o.first_component + static_cast<int32_t>(i);
        found_.emplace(key, index);
        return {target, index};
      }
      // The first component of the named type settles the matter: if it does not fit the field,
      // later ones are not tried.
      if (wanted)
        throw value_error{"reference " + quoted + ": a " + o.components[i].type->name + " does not fit this field"};
    }
    throw value_error{"reference " + quoted + ": \"" + paths_[target] + "\" has no " +
                      (wanted ? wanted->name + " component" : "component that fits this field")};
  }

  // Follows the steps from the holder, or from a named root. From "car/wheel", "../door" goes up
  // to "car" and down to its child "door"; no steps at all gives the holder.
  int32_t walk(const reference_path& path, const std::string& quoted) const {
    size_t step = 0;
    int32_t at = here_object_;
    if (path.from_root) {
      // parse_reference lets a root path through only with a first step that is a name, so
      // steps[0] exists.
      auto root = std::find_if(tree_.roots.begin(), tree_.roots.end(),
                               [&](int32_t r) { return tree_.objects[r].name == path.steps[0]; });
      if (root == tree_.roots.end())
        throw value_error{"reference " + quoted + ": the file has no root object \"" + path.steps[0] + "\""};
      at = *root;
      step = 1;
    }
    for (; step < path.steps.size(); ++step) {
      const std::string& s = path.steps[step];
      if (s == "..") {
        if (tree_.objects[at].parent < 0)
          throw value_error{"reference " + quoted + ": \"" + paths_[at] + "\" is a root and has no parent"};
        at = tree_.objects[at].parent;
        continue;
      }
      auto child = std::find_if(children_[at].begin(), children_[at].end(),
                                [&](int32_t c) { return tree_.objects[c].name == s; });
      if (child == children_[at].end())
        throw value_error{"reference " + quoted + ": \"" + paths_[at] + "\" has no child \"" + s + "\""};
      at = *child;
    }
    return at;
  }

  // A throw-away instance of a type, to ask type questions (is it a T, does it fit a ref<T>) that only
  // an instance can answer.
  const component& probe(const component_type& type) {
    // One instance per type, made on first use. Only types of components in the tree are asked
    // for, and read_components has refused those without a create function. The returned reference
    // survives later additions to the map.
    auto& slot = probes_[&type];
    if (!slot) slot = type.create();
    return *slot;
  }

  // Held by reference, so the caller's string must outlive the parser.
  const std::string& file_;
  asset_db& db_;
  template_tree tree_;
  // This and the next two vectors run parallel to tree_.objects; add_object is the one place that
  // grows them.
  std::vector<std::string> paths_;
  std::vector<std::vector<int32_t>> children_;
  std::vector<std::unordered_set<std::string>> child_names_;
  // Roots have no parent entry in child_names_, so their names are kept apart.
  std::unordered_set<std::string> root_names_;
  std::vector<pending_component> pending_;
  std::map<const component_type*, std::unique_ptr<component>> probes_;
  // The component a reference (object, named type, field's type test) resolved to.
  using found_key = std::tuple<int32_t, const component_type*, bool (*)(const object_base*)>;
  // Entries never go stale, as references are resolved only after the layout is finished.
  std::map<found_key, int32_t> found_;
  std::string here_path_, here_field_;
  // Set by decode_fields before each value, ahead of any call to walk.
  int32_t here_object_ = -1;
};

}  // namespace

template_tree read_prefab_tree(std::string_view text, const std::string& file, const std::string& default_name,
                               asset_db& db) {
  // The document must outlive the parser, whose queue points into it. Parsing stays outside
  // guard_json because parse_json reports its own errors as content_error.
  json doc = parse_json(text, file);
  return guard_json(file, [&] { return tree_parser(file, db).prefab(doc, default_name); });
}

template_tree read_scene_tree(std::string_view text, const std::string& file, asset_db& db) {
  json doc = parse_json(text, file);
  // The guard covers library exceptions thrown while the values are read, so callers see them as
  // content errors naming the file.
  return guard_json(file, [&] { return tree_parser(file, db).scene(doc); });
}

}  // namespace vx::content_detail
