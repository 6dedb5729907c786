// What the two homing enemies with a trail share.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

// A point 3072 units a direction factor behind the object in r14, opposite
// to its heading, appended to its trail ring; `jsr` is the offset of the
// ring call, the point's stores follow it.
void trail_enemy_point(SH2Context& ctx, const HandlerCode& c, u32 jsr);

} // namespace p_mnk
