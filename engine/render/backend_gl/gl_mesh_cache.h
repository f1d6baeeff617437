// GPU copies of meshes: one vertex array per mesh, uploaded the first time it is drawn and again whenever
// the mesh's revision moves (generated meshes that change every frame stream through GL_DYNAMIC_DRAW).
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace vx {
class mesh;
}

namespace vx::gl_detail {

/// A mesh on the GPU: its vertex array and how many indices to draw.
struct gpu_mesh {
  unsigned int vao = 0, vbo = 0, ibo = 0;
  int index_count = 0;
};

/// Keyed by the mesh itself and holding it alive, so a freed mesh can never alias a new one's address.
class mesh_cache {
 public:
  mesh_cache() = default;
  ~mesh_cache();
  mesh_cache(const mesh_cache&) = delete;
  mesh_cache& operator=(const mesh_cache&) = delete;

  /// The GPU copy of `m`, uploaded now if this is its first draw or it changed since. Attributes follow
  /// gl_detail::attribute (position, normal, uv, colour when the mesh has colours), with the per-instance
  /// attributes enabled.
  const gpu_mesh& get(const std::shared_ptr<const mesh>& m);

  /// Lets go of the GPU copies of meshes nobody but this cache holds any more (they cannot be drawn
  /// again), so short-lived generated meshes do not pile up.
  void drop_unused();

 private:
  struct entry {
    std::shared_ptr<const mesh> keep;
    gpu_mesh gpu;
    uint32_t revision = 0;
  };
  std::unordered_map<const mesh*, entry> entries_;
};

}  // namespace vx::gl_detail
