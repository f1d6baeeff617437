// The error a nav mesh build reports: bad settings, empty or oversized geometry, or nothing to walk on.
#pragma once
#include <stdexcept>

namespace vx {

/// Thrown by nav_mesh::build; the message names what was wrong and how to fix it.
class nav_build_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vx
