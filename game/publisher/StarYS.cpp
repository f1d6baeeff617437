/*
 * Passes each activation of its object to ADSS as a custom-ad request.
 */
#include "game/publisher/StarYS.h"

#include "game/publisher/ADSS.h"

namespace game {

void StarYS::describe(vx::type_builder<StarYS>&) {}

void StarYS::on_enable() { ADSS::Ins().ShowCustomAd(); }

VX_REGISTER_COMPONENT(StarYS)

}  // namespace game
