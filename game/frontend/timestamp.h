// The build's time stamp text, kept in the scene beside the menus.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

class timestamp : public vx::behaviour {
  VX_COMPONENT(timestamp)

 public:
  std::string BUILD_TIMESTAMP = "09 Dec 2015 21:06";
};

}  // namespace game
