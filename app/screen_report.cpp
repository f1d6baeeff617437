#include "app/screen_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/mission/player_queries.h"

namespace app {
namespace {

/// A soldier's rectangle is this share of its height wide on each side of its middle.
constexpr float half_width_share = 0.22f;

// Screen pixels (origin bottom left) to the PNG's [left, top, right, bottom], clipped to the image; empty
// when nothing of it is on the image.
nlohmann::json image_rect(vx::vec2 min, vx::vec2 max, int width, int height) {
  const float left = std::max(min.x, 0.0f), right = std::min(max.x, static_cast<float>(width));
  const float bottom = std::max(min.y, 0.0f), top = std::min(max.y, static_cast<float>(height));
  if (left >= right || bottom >= top) return nullptr;
  auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  return {px(left), px(static_cast<float>(height) - top), px(right), px(static_cast<float>(height) - bottom)};
}

std::string hex(vx::color c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

std::string path_of(const vx::transform& t) {
  return t.parent() ? path_of(*t.parent()) + "/" + t.object().name() : t.object().name();
}

// Nothing stands between the camera and the soldier's head: the first collider the ray meets is the
// soldier's own. Colliders of the camera's own rig (the player's body) do not block the view.
bool in_sight(vx::runtime& world, const vx::camera& cam, vx::transform& soldier, vx::vec3 head) {
  const vx::vec3 eye = cam.transform().position();
  const vx::vec3 to_head = head - eye;
  const float distance = to_head.length();
  if (distance <= 0) return false;
  const vx::transform& rig = cam.transform().root();
  for (const vx::raycast_hit& hit : world.service<vx::physics_world>().raycast_all(
           eye, to_head / distance, distance + 1, vx::layers::default_raycast, false)) {
    vx::transform& hit_at = hit.object->transform();
    if (&hit_at.root() == &rig) continue;
    return hit_at.is_child_of(soldier);
  }
  return false;
}

nlohmann::json soldiers(vx::runtime& world, int width, int height) {
  nlohmann::json out = nlohmann::json::array();
  vx::camera* cam = vx::camera::main().get();
  if (!cam) return out;
  for (const game::target_head& head : game::living_target_heads(world)) {
    vx::transform& soldier = head.soldier->transform();
    const vx::vec3 feet = cam->world_to_screen_point(soldier.position());
    const vx::vec3 top = cam->world_to_screen_point(head.position);
    if (feet.z <= 0 || top.z <= 0 || !in_sight(world, *cam, soldier, head.position)) continue;
    // The rectangle reaches a head's radius above the head's centre.
    const float radius = cam->orthographic ? head.radius / cam->orthographic_size * static_cast<float>(height) / 2
                                           : head.radius / (top.z * std::tan(cam->field_of_view * 3.14159265f / 360)) *
                                                 static_cast<float>(height) / 2;
    const float low = std::min(feet.y, top.y - radius), high = std::max(feet.y, top.y + radius);
    const float middle = (feet.x + top.x) / 2, half = std::max((high - low) * half_width_share, radius);
    nlohmann::json rect = image_rect({middle - half, low}, {middle + half, high}, width, height);
    if (!rect.is_null()) out.push_back({{"rect", rect}});
  }
  return out;
}

nlohmann::json buttons(vx::runtime& world, int width, int height) {
  nlohmann::json out = nlohmann::json::array();
  for (vx::ui_button* button : world.find_objects_of_type<vx::ui_button>()) {
    vx::game_object& o = button->object();
    const auto* area = o.get_component<vx::rect_transform>();
    if (!o.active_in_hierarchy() || !area) continue;
    const vx::rect r = area->screen_rect();
    nlohmann::json rect = image_rect(r.min, r.max, width, height);
    if (rect.is_null()) continue;
    nlohmann::json entry = {{"name", path_of(o.transform())}, {"rect", rect}};
    if (const auto* image = o.get_component<vx::ui_image>()) {
      entry["color"] = hex(image->tint);
      entry["sprite"] = image->sprite;
    }
    out.push_back(entry);
  }
  return out;
}

}  // namespace

nlohmann::json screen_report(vx::runtime& world, int width, int height) {
  return {{"soldiers", soldiers(world, width, height)}, {"buttons", buttons(world, width, height)}};
}

}  // namespace app
