// The common enemy routines: hit settlement, the hit tests against the hit
// lists, the enemy hit reactions, the swept and collision tests and the
// damage step. r4 is the object's slot; the hit tests return -1 destroyed,
// 1 hit, 0 no hit.
#pragma once
#include "recompiled/saturn/mnk/enemy_common/enemy_common_memory.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

void f_0602952C(SH2Context& ctx); // hit of entry r4 on slot r5 settled on the owner
void f_06029644(SH2Context& ctx); // the same without the velocity take-over
void f_06029274(SH2Context& ctx); // owner of a tested-list entry within size r5
void f_0602865A(SH2Context& ctx); // main hit test, profile r5, no damage r6
void f_06028D3E(SH2Context& ctx); // box-overlap test against the tested list
void f_0602935C(SH2Context& ctx); // overlap check of entry r6
void f_060283A2(SH2Context& ctx); // second hit test

// Entry r of list `list`.
inline u32 hit_entry_at(u32 list, u32 n) {
    return kHitLists + list * kHitListSize + n * kHitEntrySize;
}
inline u32 hit_count_of(u32 list) {
    return ld32(kHitCounts + 4 * list);
}

} // namespace p_mnk
