// Internal: reading and writing any reflected ref<T> field. Every ref<T> holds only a handle_id, so one
// layout serves objects, transforms and every component type.
#pragma once
#include "engine/core/handle.h"

namespace vx::content_detail {

/// Points the ref<T> field at `target` (null empties it).
inline void store_ref(void* field, object_base* target) {
  *static_cast<ref<object_base>*>(field) = ref<object_base>(target);
}

/// The live target of a ref<T> field, or null.
inline object_base* read_ref(const void* field) { return static_cast<const ref<object_base>*>(field)->get(); }

}  // namespace vx::content_detail
