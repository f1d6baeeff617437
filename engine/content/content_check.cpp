#include "engine/content/content_check.h"

#include <map>

namespace vx {
namespace {

// Made on first use: checks register from other files' static initialisers.
std::map<const component_type*, content_check>& checks() {
  static std::map<const component_type*, content_check> registered;
  return registered;
}

}  // namespace

void register_content_check(const component_type& type, content_check check) { checks()[&type] = check; }

content_check find_content_check(const component_type& type) {
  auto found = checks().find(&type);
  return found == checks().end() ? nullptr : found->second;
}

}  // namespace vx
