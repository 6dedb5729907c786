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
void f_0602819E(SH2Context& ctx); // hits along a path, counted
void f_06028404(SH2Context& ctx); // hits along a path, with damage
void f_060277F2(SH2Context& ctx); // hit reaction with the swept test
void f_06027A2E(SH2Context& ctx); // hit reaction with the main hit test
void f_06027C02(SH2Context& ctx); // the same, another blink
void f_06027D42(SH2Context& ctx); // hit reaction with the second hit test
void f_06027F00(SH2Context& ctx); // collision test: 0 struck, -1 not
void f_06027FDA(SH2Context& ctx); // ship within distance r5, or 0
void f_060279BC(SH2Context& ctx); // damage step by contact
void f_0602806C(SH2Context& ctx); // contact damage sum

void f_060298C0(SH2Context& ctx); // box entry of slot r4 from box part r5
void f_0602993A(SH2Context& ctx); // sphere entry of slot r4 from sphere part r5
void f_060299A0(SH2Context& ctx); // sphere entry of radius r5 about slot r4
void f_06029840(SH2Context& ctx); // every hit part of slot r4's kind word
void f_060296F0(SH2Context& ctx); // hit of entry r6 on enemy r4 by profile r5
void f_060299F8(SH2Context& ctx); // contact push of r4 and the owner of entry r5
void f_06029A24(SH2Context& ctx); // contact push of slots r4 and r5
void f_06029C3A(SH2Context& ctx); // push response of slots r4 and r5
void f_06029EAC(SH2Context& ctx); // direction between two points on the stack
void f_06029EF0(SH2Context& ctx); // map cell at slot r4 in the deciding entry
void f_0602A07C(SH2Context& ctx); // map cell at slot r4 in the first entry
void f_0602A1CC(SH2Context& ctx); // player r4's next extend threshold
void f_0602A246(SH2Context& ctx); // destruction award r5 for slot r4
void f_0602A38C(SH2Context& ctx); // plain award r5 to slot r4's players
void f_0602A44C(SH2Context& ctx); // award r4 to every player in play
void f_0602A4DC(SH2Context& ctx); // 10 points to entry r4's players

// Entry r of list `list`.
inline u32 hit_entry_at(u32 list, u32 n) {
    return kHitLists + list * kHitListSize + n * kHitEntrySize;
}
inline u32 hit_count_of(u32 list) {
    return ld32(kHitCounts + 4 * list);
}

} // namespace p_mnk
