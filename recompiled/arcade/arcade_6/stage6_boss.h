// The stage 6 boss's attack machine, run from its fight phase.
#pragma once
#include "recompiled/arcade/arcade_6/object_calls.h"

namespace p_arcade_6 {

void boss_attack(const ObjectCalls& c, u32 boss);

} // namespace p_arcade_6
