/*
 * Hands out and recycles the slots behind every handle. Acquire takes a slot from a free list
 * threaded through the slots and grows the table only when that list is empty. Release bumps the
 * slot's generation and puts it back on the list, so ids issued earlier no longer match in
 * resolve.
 */
#include "engine/core/handle.h"

#include <vector>

#include "engine/core/component_type.h"

namespace vx {
namespace {

struct slot {
  object_base* target = nullptr;
  uint32_t generation = 1;
  uint32_t next_free = 0;
};

struct slot_table {
  std::vector<slot> slots{slot{}};  // slot 0 is never handed out
  uint32_t free_head = 0;
};

slot_table& table() {
  static slot_table t;
  return t;
}

}  // namespace

namespace handles {

handle_id acquire(object_base* target) {
  slot_table& t = table();
  uint32_t index = t.free_head;
  // Index 0 marks the end of the free list.
  if (index != 0) {
    t.free_head = t.slots[index].next_free;
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].target = target;
  return {index, t.slots[index].generation};
}

void release(handle_id id) {
  slot_table& t = table();
  slot& s = t.slots[id.index];
  s.target = nullptr;
  // An id {3, 1} resolves to null once slot 3 reaches generation 2. Wrap-around skips 0, the
  // generation of an empty handle.
  if (++s.generation == 0) s.generation = 1;
  s.next_free = t.free_head;
  t.free_head = id.index;
}

object_base* resolve(handle_id id) {
  const slot_table& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.target : nullptr;
}

}  // namespace handles

void throw_missing_reference(const char* type_name) {
  throw missing_reference("the " + readable_type_name(type_name) +
                          " this handle named has been destroyed (or was never set); check it before use");
}

}  // namespace vx
