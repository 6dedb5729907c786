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
