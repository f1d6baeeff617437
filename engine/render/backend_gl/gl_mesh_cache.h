// GPU copies of meshes: one vertex array per shared mesh, uploaded the first time it is drawn.
#pragma once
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

  /// The GPU copy of `m`, uploaded now if this is its first draw. Attribute 0 is the position, 1 the normal.
  const gpu_mesh& get(const std::shared_ptr<const mesh>& m);

 private:
  struct entry {
    std::shared_ptr<const mesh> keep;
    gpu_mesh gpu;
  };
  std::unordered_map<const mesh*, entry> entries_;
};

}  // namespace vx::gl_detail
