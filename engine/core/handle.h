// Generation-checked handles. Every engine object owns a slot in one process-wide table; a `ref<T>` names
// the slot and the generation it saw, so it reads empty from the moment its target is destroyed.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vx {

class object_base;

/// Index and generation of a slot; generation 0 never names a live object.
struct handle_id {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const handle_id&) const = default;
};

namespace handles {
/// Takes a free slot for a new object.
handle_id acquire(object_base* target);
/// Frees the slot; every handle to it reads empty afterwards.
void release(handle_id id);
/// The live object behind the id, or null.
object_base* resolve(handle_id id);
}  // namespace handles

/// Thrown when code dereferences an empty or stale handle; the frame loop logs it and goes on.
class missing_reference : public std::runtime_error {
 public:
  explicit missing_reference(const std::string& what) : std::runtime_error(what) {}
};

/// Base of everything a handle can name: objects, transforms, components.
class object_base {
 public:
  object_base() : id_(handles::acquire(this)) {}
  virtual ~object_base() { handles::release(id_); }
  object_base(const object_base&) = delete;
  object_base& operator=(const object_base&) = delete;
  handle_id id() const { return id_; }

 private:
  handle_id id_;
};

[[noreturn]] void throw_missing_reference(const char* type_name);

/// A non-owning, generation-checked reference to an engine object of type T.
template <class T>
class ref {
 public:
  constexpr ref() = default;
  constexpr ref(std::nullptr_t) {}
  ref(T* target) : id_(target ? static_cast<const object_base*>(target)->id() : handle_id{}) {}
  ref(T& target) : id_(static_cast<const object_base&>(target).id()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> ref(const ref<U>& other) : ref(other.get()) {}

  /// The target, or null once it has been destroyed.
  T* get() const {
    object_base* p = handles::resolve(id_);
    return p ? static_cast<T*>(p) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }
  /// The target; throws missing_reference when it is gone.
  T& checked() const {
    T* p = get();
    if (!p) throw_missing_reference(typeid(T).name());
    return *p;
  }
  handle_id id() const { return id_; }
  /// Builds a handle from a raw id whose target is known to be a T.
  static ref unchecked_from_id(handle_id id) {
    ref r;
    r.id_ = id;
    return r;
  }
  bool operator==(const ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  handle_id id_;
};

/// A handle of the more derived type U when the target is one, else empty.
template <class U, class T>
ref<U> ref_cast(const ref<T>& r) {
  return ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace vx
