// Uploading meshes into interleaved position + normal buffers.
#include "engine/render/backend_gl/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/mesh.h"

namespace vx::gl_detail {
namespace {

// Meshes authored without normals still get lit, from normals worked out of their triangles.
std::vector<vec3> normals_of(const mesh& m) {
  if (m.normals.size() == m.vertices.size()) return m.normals;
  mesh copy = m;
  copy.recalculate_normals();
  return copy.normals;
}

gpu_mesh upload(const mesh& m) {
  std::vector<vec3> normals = normals_of(m);
  std::vector<float> interleaved;
  interleaved.reserve(m.vertices.size() * 6);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const vec3 p = m.vertices[i];
    const vec3 n = i < normals.size() ? normals[i] : vec3{0, 1, 0};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  gpu_mesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 6 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  g.index_count = static_cast<int>(m.indices.size());
  return g;
}

}  // namespace

mesh_cache::~mesh_cache() {
  for (auto& [key, e] : entries_) {
    glDeleteBuffers(1, &e.gpu.vbo);
    glDeleteBuffers(1, &e.gpu.ibo);
    glDeleteVertexArrays(1, &e.gpu.vao);
  }
}

const gpu_mesh& mesh_cache::get(const std::shared_ptr<const mesh>& m) {
  auto it = entries_.find(m.get());
  if (it != entries_.end()) return it->second.gpu;
  return entries_.emplace(m.get(), entry{m, upload(*m)}).first->second.gpu;
}

}  // namespace vx::gl_detail
