// Renderer materials: shared assets until a renderer asks for its own copy.
#include "engine/render/renderer.h"

#include <string_view>

#include "engine/core/runtime.h"
#include "engine/render/render_registry.h"

namespace vx {

void renderer::describe(type_builder<renderer>& t) {
  t.field<&renderer::materials_>("materials")
      .field<&renderer::cast_shadows>("cast_shadows")
      .field<&renderer::receive_shadows>("receive_shadows");
}

asset_ref<vx::material> renderer::shared_material() const {
  return materials_.empty() ? asset_ref<vx::material>() : materials_.front();
}

void renderer::set_shared_material(asset_ref<vx::material> m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_.front() = std::move(m);
}

void renderer::set_shared_materials(std::vector<asset_ref<vx::material>> m) { materials_ = std::move(m); }

vx::material& renderer::own_copy(size_t i) {
  if (own_.size() < materials_.size()) own_.resize(materials_.size());
  std::shared_ptr<vx::material>& mine = own_[i];
  if (mine && materials_[i].get() == mine.get()) return *mine;
  const vx::material* shared = materials_[i].get();
  mine = shared ? std::make_shared<vx::material>(*shared) : std::make_shared<vx::material>();
  // Named like the mainstream engine names instances, so a dump tells the copy from the asset.
  static constexpr std::string_view suffix = " (instance)";
  if (!mine->key.empty() && !mine->key.ends_with(suffix)) mine->key += suffix;
  materials_[i] = asset_ref<vx::material>(mine);
  return *mine;
}

vx::material& renderer::material() {
  if (materials_.empty()) materials_.emplace_back();
  return own_copy(0);
}

std::vector<vx::material*> renderer::materials() {
  std::vector<vx::material*> out;
  out.reserve(materials_.size());
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(&own_copy(i));
  return out;
}

const std::string& renderer::texture() const {
  static const std::string none;
  const vx::material* m = materials_.empty() ? nullptr : materials_.front().get();
  return m ? m->texture : none;
}

void renderer::on_enable() { render_registry::of(world()).add(*this); }

void renderer::on_disable() {
  if (auto* registry = world().find_service<render_registry>()) registry->remove(*this);
}

void skinned_mesh_renderer::describe(type_builder<skinned_mesh_renderer>& t) { t.inherits<renderer>(); }

VX_REGISTER_COMPONENT(renderer)
VX_REGISTER_COMPONENT(skinned_mesh_renderer)

}  // namespace vx
