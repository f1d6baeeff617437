// Finding objects by the paths scripts write, inactive ones included, so a script can read a hidden panel
// or be told why it cannot tap it.
#include <algorithm>

#include "app/console_commands.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace app::console_detail {
namespace {

// The runtime's own look-up sees active objects only; this walks every object, depth first from the roots.
vx::game_object* find_any(vx::runtime& world, std::string_view path) {
  const bool anchored = !path.empty() && path.front() == '/';
  if (anchored) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  std::vector<vx::game_object*> stack = world.root_objects();
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    vx::game_object* o = stack.back();
    stack.pop_back();
    if (o->name() == first) {
      if (slash == std::string_view::npos) return o;
      if (vx::transform* t = o->transform().find(path.substr(slash + 1))) return &t->object();
    }
    if (anchored) continue;
    const auto& children = o->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
  }
  return nullptr;
}

}  // namespace

vx::game_object& object_at(vx::runtime& world, std::string_view path) {
  if (path.empty() || path == "/") throw command_error("an object path is needed, not '" + std::string(path) + "'");
  if (vx::game_object* o = world.find(path)) return *o;
  if (vx::game_object* o = find_any(world, path)) return *o;
  throw command_error("no object at '" + std::string(path) + "'");
}

std::string path_of(const vx::game_object& o) {
  std::string path = "/" + o.name();
  for (const vx::transform* p = o.transform().parent(); p; p = p->parent()) path = "/" + p->object().name() + path;
  return path;
}

const vx::game_object* switched_off(const vx::game_object& o) {
  const vx::game_object* off = nullptr;
  for (const vx::transform* t = &o.transform(); t; t = t->parent())
    if (!t->object().active_self()) off = &t->object();
  return off;
}

}  // namespace app::console_detail
