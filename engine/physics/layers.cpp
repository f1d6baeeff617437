/*
 * Words the message for a layer outside 0..31 and passes it to report_misuse.
 */
#include "engine/physics/layers.h"

#include <string>

#include "engine/core/log.h"

namespace vx::layers {

void report_bad_layer(int layer, const char* where) {
  report_misuse(std::string(where) + ": layer " + std::to_string(layer) + " is outside 0..31", "use a layer 0..31");
}

}  // namespace vx::layers
