// Uploading meshes into interleaved position + normal + uv (+ colour) buffers.
#include "engine/render/backend_gl/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/backend_gl/gl_instances.h"
#include "engine/render/mesh.h"

namespace vx::gl_detail {
namespace {

// Meshes authored without normals still get lit, from normals worked out of their triangles.
std::vector<vec3> normals_of(const mesh& m) {
  if (m.normals.size() == m.vertices.size()) return m.normals;
  mesh copy;
  copy.vertices = m.vertices;
  copy.indices = m.indices;
  copy.recalculate_normals();
  return copy.normals;
}

const void* at_float(size_t n) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(n * sizeof(float))); }

// Fills the buffers of `g` (made when missing) and lays the vertex array out for them.
void upload(const mesh& m, gpu_mesh& g, GLenum usage) {
  const std::vector<vec3> normals = normals_of(m);
  const bool has_uvs = m.uvs.size() == m.vertices.size();
  const bool has_colours = m.colors.size() == m.vertices.size();
  const size_t floats = has_colours ? 12 : 8;
  std::vector<float> interleaved;
  interleaved.reserve(m.vertices.size() * floats);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const vec3 p = m.vertices[i];
    const vec3 n = i < normals.size() ? normals[i] : vec3{0, 1, 0};
    const vec2 uv = has_uvs ? m.uvs[i] : vec2{};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    if (has_colours) {
      const vx::color c = m.colors[i];
      interleaved.insert(interleaved.end(), {c.r, c.g, c.b, c.a});
    }
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               usage);
  const GLsizei stride = static_cast<GLsizei>(floats * sizeof(float));
  glEnableVertexAttribArray(attribute::position);
  glVertexAttribPointer(attribute::position, 3, GL_FLOAT, GL_FALSE, stride, at_float(0));
  glEnableVertexAttribArray(attribute::normal);
  glVertexAttribPointer(attribute::normal, 3, GL_FLOAT, GL_FALSE, stride, at_float(3));
  glEnableVertexAttribArray(attribute::uv);
  glVertexAttribPointer(attribute::uv, 2, GL_FLOAT, GL_FALSE, stride, at_float(6));
  // Without colours the attribute is off and reads the renderer's constant white.
  if (has_colours) {
    glEnableVertexAttribArray(attribute::colour);
    glVertexAttribPointer(attribute::colour, 4, GL_FLOAT, GL_FALSE, stride, at_float(8));
  } else {
    glDisableVertexAttribArray(attribute::colour);
  }
  enable_instance_attributes();
  glBindVertexArray(0);
  g.index_count = static_cast<int>(m.indices.size());
}

void release(gpu_mesh& g) {
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  glDeleteVertexArrays(1, &g.vao);
}

}  // namespace

mesh_cache::~mesh_cache() {
  for (auto& [key, e] : entries_) release(e.gpu);
}

const gpu_mesh& mesh_cache::get(const std::shared_ptr<const mesh>& m) {
  auto it = entries_.find(m.get());
  if (it == entries_.end()) {
    entry& e = entries_.emplace(m.get(), entry{m, {}, m->revision()}).first->second;
    upload(*m, e.gpu, GL_STATIC_DRAW);
    return e.gpu;
  }
  entry& e = it->second;
  if (e.revision != m->revision()) {
    // A mesh that changed once is a generated one that will change again: stream it from now on.
    e.revision = m->revision();
    upload(*m, e.gpu, GL_DYNAMIC_DRAW);
  }
  return e.gpu;
}

void mesh_cache::drop_unused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.keep.use_count() == 1) {
      release(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vx::gl_detail
