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

namespace p_stv {
void f_060143C8(SH2Context& ctx); // slot r4's position moved by its velocity and extra velocity
void f_060151AC(SH2Context& ctx); // slot r4's extra velocity decayed
void f_06027864(SH2Context& ctx); // game flags: the large enemy destroyed
void f_0600EF70(SH2Context& ctx); // record r5 placed on record r4 and queued
void f_060281AC(SH2Context& ctx); // angle r4 turned toward r5 by r6 within r7 and the stacked start
void f_06014B54(SH2Context& ctx); // velocity r7 and braking steps (stacked) from r4 toward r5 at r6
void f_06031E14(SH2Context& ctx); // r0 = the 256-step direction of (r4, r5)
void f_0602F2C4(SH2Context& ctx); // part tree of slot r4 from list r5 in slots r7, stacked count
void f_06014634(SH2Context& ctx); // r0 = -1 when slot r4 is off screen
void f_060150BA(SH2Context& ctx); // record r4's velocity toward 0 by its braking steps
void f_06014746(SH2Context& ctx); // point r4 moved toward r5 by the fraction r6
void f_06014C24(SH2Context& ctx); // record r4's half distance to point r5 in +0x5A
void f_06014C80(SH2Context& ctx); // record r4 steered onto r5 on the speed profile r6, r7; r0 distance
void f_06027C14(SH2Context& ctx); // r0 = game-progress interpolation of 16.16 r4, r5
void f_06014A06(SH2Context& ctx); // point r6 = r4 moved toward r5 by r7
void f_06027F20(SH2Context& ctx); // distance r5 and angle r6 from slot r4 to its destination
void f_06028038(SH2Context& ctx); // angle word r4 turned toward r5 by at most r6; r0 0 on arrival
void f_06014498(SH2Context& ctx); // slot r4's x, y velocity from heading r5 and its speed word
void f_06014EFE(SH2Context& ctx); // slot r4's braking steps: velocity / r5, at least 1
void f_060150DE(SH2Context& ctx); // record r4's x, y velocity braked; r0 0 when stopped
void f_06013A30(SH2Context& ctx); // r0 = 0 when handler r4 runs in slots 208-255, else -1
void f_06011B44(SH2Context& ctx); // sound effect r4
void f_06013A7C(SH2Context& ctx); // r0 = 0 when handler r4 runs in slots 256-383, else -1
void f_06014FFA(SH2Context& ctx); // record r4's x velocity braked
void f_0601502E(SH2Context& ctx); // record r4's y velocity braked
void f_0603764A(SH2Context& ctx); // the stage's result display, variant r4
void f_06027A60(SH2Context& ctx); // r0 = r4 held within r5 .. r6 (signed words)
void f_0600BEF8(SH2Context& ctx); // sprite_record r4 projected to its screen words
void f_060407FA(SH2Context& ctx); // slot r4's motion longs cleared but those in keep mask r5
void f_06015792(SH2Context& ctx); // slot r4's record_run released
void f_0600E0C0(SH2Context& ctx); // record r4 drawn at scale 1.5 from depth z r5
void f_0600DBAE(SH2Context& ctx); // record r4 drawn at perspective scale 1.0
void f_060136A4(SH2Context& ctx); // slot r4 linked to the in-use entry with id r5; r0 -1 when none
void f_06030BDC(SH2Context& ctx); // slot r4 placed and started on motion descriptor r5
void f_0602EFC0(SH2Context& ctx); // linked parts of slot r4 from 12-byte list r5 about angle r6
void f_06014412(SH2Context& ctx); // slot r4's x, y moved by its velocity
void f_0600ECAA(SH2Context& ctx); // record r4 appended to display_list (draw state 2)
void f_0600E352(SH2Context& ctx); // record r4 queued at perspective scale
void f_06013748(SH2Context& ctx); // slot r4 placed from its linked entry and offsets
void f_0602EF48(SH2Context& ctx); // parts of slot r4 from 8-byte list r5 in slots r6, count r7
void f_0602EB30(SH2Context& ctx); // aimed parts of slot r4 from 12-byte list r5
} // namespace p_stv

namespace p_stv {
void f_06027B02(SH2Context& ctx); // r0 = signed word r4 held within -r5 .. r5
void f_06030D30(SH2Context& ctx); // one frame of slot r4's movement script
void f_06013AA2(SH2Context& ctx); // part r4 placed on its parent by its offsets; r0 -1 when orphaned
void f_06032BCC(SH2Context& ctx); // palette-cycle record r4 registered; r0 its entry or 0
void f_0605EB8C(SH2Context& ctx); // level-0 DMA end interrupt unmasked, transfer flag cleared
void f_0605ECEE(SH2Context& ctx); // r0 = 0 once no DMA transfer is running
void f_06058746(SH2Context& ctx); // VDP1 character r4 released
void f_06013728(SH2Context& ctx); // slot r4 kept on its linked entry
void f_060265A0(SH2Context& ctx); // hit box r5 of slot r4 entered in the hit list being filled
void f_06057B38(SH2Context& ctx); // r0 = 16.16 quotient r4 / r5
void f_06010B70(SH2Context& ctx); // record r4 queued with draw state 13 and draw data r5
void f_06057B4C(SH2Context& ctx); // r0 = whole units r4 as 16.16
void f_0600DE3E(SH2Context& ctx); // record r4 queued with the depth detail of z r5
void f_06014380(SH2Context& ctx); // slot r4's x, y, z moved by its velocity
} // namespace p_stv
