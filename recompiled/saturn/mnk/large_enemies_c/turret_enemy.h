// The kind-0xCD turret enemy's movement states, which run inside its
// handler's frame between the script step and the common work.
#pragma once
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk::turret_enemy {

// The state that the state word selects, run for the slot in r14; any
// value without a state runs nothing.
void movement_state(const HandlerCode& c);

} // namespace p_mnk::turret_enemy
