// The arcade main program's routines that the stage 1 overlay calls by name.
// Declared here rather than through their subsystems' headers, whose memory
// names would meet the overlay's own.
#pragma once
#include "runtime/core/sh2.h"

namespace p_stv {
void f_06005CD8(SH2Context& ctx); // handler r4 spawned in slot range r5, r6; r0 slot or 0
void f_06005F68(SH2Context& ctx); // slot r5 activated with handler r4
void f_06010BA4(SH2Context& ctx); // VDP2 start-up
void f_06012EDC(SH2Context& ctx); // colour offsets: the screens darkened
void f_0602212A(SH2Context& ctx); // linked_entry_table reset
void f_0600DB6A(SH2Context& ctx); // graphics set r4 loaded
void f_0601147C(SH2Context& ctx); // VDP2 graphics item r4 kept and streamed
void f_0601F334(SH2Context& ctx); // text layer cleared
void f_060365C8(SH2Context& ctx); // stage command r4
void f_060384DA(SH2Context& ctx); // cartridge colours into colour index r4
void f_060208C4(SH2Context& ctx); // stage-name panel
void f_0600DA48(SH2Context& ctx); // sprite graphics set r4 loaded
void f_0601134E(SH2Context& ctx); // VDP2 graphics item r4 streamed in chunks of r5
void f_060135F4(SH2Context& ctx); // the in-use entry with id r4 made current
void f_060103FC(SH2Context& ctx); // sprite_record r4 queued without perspective
void f_06021D00(SH2Context& ctx); // linked entry r7 opened from r4, r5; r0 the entry
void f_06013D98(SH2Context& ctx); // child r4 kept on its parent, unturned; r0 -1 when orphaned
void f_06013EAE(SH2Context& ctx); // child r4 kept on its turning parent; r0 -1 when orphaned
} // namespace p_stv

namespace p_stv {
void f_060141CC(SH2Context& ctx); // record r4 starts animation script r5
void f_0601417A(SH2Context& ctx); // record r4's script stepped; r0 < 0 at its end
void f_0600EE28(SH2Context& ctx); // sprite_record r4 queued with draw state 11
void f_060315C4(SH2Context& ctx); // record r4's velocity from speed and heading word
void f_06024EA4(SH2Context& ctx); // hit test of r7 points from r5 by r6, width stacked
void f_06028C48(SH2Context& ctx); // debris at r4 about heading r6 by spread r7
void f_06010854(SH2Context& ctx); // record r4 drawn as a beam from r5 by piece list r6
void f_0601562A(SH2Context& ctx); // r5 shot_lists records reserved for slot r4; r0 the first or 0
void f_06027A44(SH2Context& ctx); // slot r4's six hit accumulators cleared
void f_0602F07E(SH2Context& ctx); // linked parts of slot r4 from 16-byte list r5
void f_06027BEC(SH2Context& ctx); // r0 = game-progress interpolation of r4, r5
void f_060280A8(SH2Context& ctx); // angle word r4 eased toward r5 at rate r6
void f_06014130(SH2Context& ctx); // point r5 moved to r4 by r7 along heading r6
} // namespace p_stv

namespace p_stv {
void f_06024A90(SH2Context& ctx); // hit handling of slot r4 with table r5; r0 < 0 when destroyed
void f_06026F26(SH2Context& ctx); // score r5 for slot r4's players
void f_06027B5C(SH2Context& ctx); // r0 = game-progress pick from table r5
} // namespace p_stv

namespace p_stv {
void f_0602826E(SH2Context& ctx); // fragment from descriptor r5 at record r4 in slots r6, r7; r0 it or 0
void f_0602EABA(SH2Context& ctx); // 8-byte entries of list r5 about record r4 in slots r6, r7
void f_0602770A(SH2Context& ctx); // record r4's depth flag in its colour word
void f_0600EF32(SH2Context& ctx); // record r4 queued on display_list without perspective
void f_060044DE(SH2Context& ctx); // r0 = whole-unit distance of points r4, r5
void f_06027C96(SH2Context& ctx); // r0 = the nearest present player's ship, or 0
void f_06027B34(SH2Context& ctx); // r0 = r4 held within -r5 .. r5
} // namespace p_stv

namespace p_stv {
void f_06024826(SH2Context& ctx); // hit handling of part r4 with block r5; r0 < 0 when destroyed
void f_06028B10(SH2Context& ctx); // debris of list r5 around slot r4
void f_06027B8A(SH2Context& ctx); // slot r4's fire countdown and reload from byte table r5
void f_0602824C(SH2Context& ctx); // slot r4's fire countdown stepped; r0 0 when it fires
void f_06027DC8(SH2Context& ctx); // distance r5 and direction r6 from point r4 to the nearest player
} // namespace p_stv
