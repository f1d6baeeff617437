// Internal: the pointer lists the render registry keeps for the backend to walk every frame.
#pragma once
#include <cstddef>
#include <vector>

namespace vx::render_detail {

/// Pointers that members join and leave in constant time; each member keeps its own position in `slot`,
/// so a level unloading thousands of renderers never scans the list.
template <class T>
class live_list {
 public:
  /// The slot value of a member that is not in the list.
  static constexpr size_t absent = static_cast<size_t>(-1);

  /// Members in no particular order (leaving moves the last member into the gap).
  const std::vector<T*>& items() const { return items_; }

  /// Joins; a member already in the list stays where it is.
  void add(T& item, size_t& slot) {
    if (slot != absent) return;
    slot = items_.size();
    items_.push_back(&item);
    slots_.push_back(&slot);
  }

  /// Leaves; a member not in the list is ignored.
  void remove(size_t& slot) {
    if (slot == absent) return;
    items_[slot] = items_.back();
    slots_[slot] = slots_.back();
    *slots_[slot] = slot;
    items_.pop_back();
    slots_.pop_back();
    slot = absent;
  }

 private:
  std::vector<T*> items_;
  std::vector<size_t*> slots_;
};

}  // namespace vx::render_detail
