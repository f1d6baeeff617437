// Interned names: message names, tags and method names hashed into small ids once, compared as integers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

/// Returns the id of a name, interning it on first sight. The empty name is id 0.
uint32_t intern(std::string_view text);
/// The text of an interned id.
const std::string& name_text(uint32_t id);

/// An interned name. Construct once (e.g. as a constant) and pass around as an integer.
class name {
 public:
  constexpr name() = default;
  name(std::string_view text) : id_(intern(text)) {}
  name(const char* text) : id_(intern(text)) {}
  name(const std::string& text) : id_(intern(text)) {}
  static constexpr name from_id(uint32_t id) {
    name n;
    n.id_ = id;
    return n;
  }
  constexpr uint32_t id() const { return id_; }
  const std::string& str() const { return name_text(id_); }
  constexpr bool empty() const { return id_ == 0; }
  constexpr bool operator==(const name&) const = default;

 private:
  uint32_t id_ = 0;
};

}  // namespace vx
