/*
 * Holds the process-wide registry of component types and fills the field and message tables of
 * each description. A description comes from new_type, gains entries through add_field and
 * add_message, and becomes findable by name through register_component_type. The registry keeps
 * plain pointers, so a registered description must stay alive at the same address.
 */
#include "engine/core/component_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/name.h"

namespace vx {
namespace {

struct type_registry {
  std::vector<const component_type*> ordered;
  std::unordered_map<std::string, const component_type*> by_name;
};

type_registry& registry() {
  // Built on first use, so types can register during static initialisation whatever order the
  // source files run in.
  static type_registry r;
  return r;
}

}  // namespace

const field_desc* component_type::find_field(std::string_view field_name) const {
  for (const field_desc& f : fields)
    if (f.name == field_name) return &f;
  return nullptr;
}

void component_type::add_message(message_desc m) {
  for (message_desc& existing : messages)
    if (existing.id == m.id) {  // a derived type's registration overrides its base's
      existing = std::move(m);
      return;
    }
  // by_id_ stores a message's position plus one, with 0 for none: a first message with id 7 grows
  // the table to 8 slots and puts 1 in slot 7. An override above keeps its position, so its slot
  // stays right.
  if (m.id >= by_id_.size()) by_id_.resize(m.id + 1, 0);
  messages.push_back(std::move(m));
  by_id_[messages.back().id] = static_cast<uint16_t>(messages.size());
}

void component_type::add_field(field_desc f) {
  for (field_desc& existing : fields)
    if (existing.name == f.name) {
      existing = std::move(f);
      return;
    }
  // Growing the vector can move the fields, which invalidates pointers handed out by find_field.
  fields.push_back(std::move(f));
}

const component_type* find_component_type(std::string_view name) {
  auto& r = registry();
  auto it = r.by_name.find(std::string(name));
  return it == r.by_name.end() ? nullptr : it->second;
}

const std::vector<const component_type*>& component_types() { return registry().ordered; }

void register_component_type(const component_type& t) {
  auto& r = registry();
  if (r.by_name.emplace(t.name, &t).second)
    r.ordered.push_back(&t);
  else
    report_misuse("two component types are named " + t.name + "; content finds only the first", "rename one of them",
                  log_level::warning);
}

namespace reflect_detail {

component_type& new_type(std::string type_name) {
  // A deque's emplace_back leaves existing elements in place, so earlier references stay valid.
  static std::deque<component_type> storage;  // descriptions live as long as the process
  component_type& t = storage.emplace_back();
  t.name = std::move(type_name);
  return t;
}

}  // namespace reflect_detail

std::string readable_type_name(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Drop namespaces but keep template arguments whole.
  size_t depth = 0, cut = 0;
  // Only a "::" outside angle brackets moves the cut: "vx::asset_ref<vx::clip>" is cut at 4 and
  // gives "asset_ref<vx::clip>".
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
  }
  return full.substr(cut);
}

}  // namespace vx
