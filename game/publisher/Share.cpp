#include "game/publisher/Share.h"

namespace game {

void Share::describe(vx::type_builder<Share>& t) { t.field<&Share::title>("title").field<&Share::content>("content"); }

void Share::share_game() {}
void Share::CallShare(const std::string&, const std::string&, const std::string&) {}
void Share::CallShare() {}

VX_REGISTER_COMPONENT(Share)

}  // namespace game
