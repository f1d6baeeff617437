// Which mesh an object draws (and, through bounds(), how big a mesh collider on it should be).
#pragma once
#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"

namespace vx {

/// Holds the mesh of its object: a mesh asset, or else a built-in shape by name.
class mesh_filter : public component {
  VX_COMPONENT(mesh_filter)

 public:
  /// A built-in shape: "cube", "sphere", "capsule", "cylinder", "plane" or "quad"; used when `shared_mesh` is empty.
  std::string primitive;
  /// A mesh asset ("mesh:<key>"); wins over `primitive`.
  asset_ref<vx::mesh> shared_mesh;

  /// The mesh drawn: the asset, else the named built-in shape; empty when neither names one.
  asset_ref<vx::mesh> mesh() const;
  /// The mesh's box in the object's local space; a zero box at the origin when there is no mesh.
  vx::bounds bounds() const;

  /// Reports a primitive name that names no shape.
  void awake() override;
};

}  // namespace vx
