// Shared, immutable content loaded once (clips, controllers, prefabs, materials) and the typed handle
// that component fields hold.
#pragma once
#include <memory>
#include <string>

namespace vx {

/// Base of every asset type; each derived type names its kind (the prefix of its references, e.g. "clip").
class asset {
 public:
  virtual ~asset() = default;
  /// The reference it was loaded under, e.g. "clip:voice/head_shot".
  std::string key;
};

/// A shared handle to an asset of type T (which declares `static constexpr const char* asset_kind`).
template <class T>
class asset_ref {
 public:
  asset_ref() = default;
  explicit asset_ref(std::shared_ptr<const T> p) : p_(std::move(p)) {}
  const T* get() const { return p_.get(); }
  const T* operator->() const { return p_.get(); }
  const T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  const std::shared_ptr<const T>& shared() const { return p_; }
  bool operator==(const asset_ref&) const = default;

 private:
  std::shared_ptr<const T> p_;
};

}  // namespace vx
