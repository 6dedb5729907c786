// What the lock shots' handlers share: the trail rings' points and the trail
// shift that ends their frames.
#pragma once
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// Point k of trail ring r.
inline u32 trail_point(u32 ring, u32 k) {
    return kTrailPoints + kTrailRingSize * ring + kTrailPointSize * k;
}

// Adds the vector to the ring's points up to its first gap point and returns
// from the handler whose tail it is; it has no entry of its own.
void shift_trail(SH2Context& ctx, const Timing& tm, u32 vector, u32 ring);

} // namespace p_mnk
