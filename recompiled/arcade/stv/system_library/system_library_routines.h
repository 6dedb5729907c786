// The system library's routines, for the callers in other subsystems: the
// declarations alone, without the library's memory names and helpers.
#pragma once
#include "runtime/core/frame.h"

namespace p_stv {

void f_0605C63A(SH2Context& ctx); // selected rotation screen: tilt r4, Z angle r5, display angle r6 added
void f_0605D1FA(SH2Context& ctx); // selected rotation screen's matrix turned by r4 about Z
void f_0605D36E(SH2Context& ctx); // selected rotation screen's display angle turned on by r4
void f_0605D514(
    SH2Context& ctx); // colour-offset fade of set r4 over r6 commits, triple r7 to the fifth argument
void f_0605D668(SH2Context& ctx); // colour offset r4 of r6, r7, fifth argument for the screens of mask r5
void f_0605D80C(SH2Context& ctx); // sprite window for the screens of r5: AND logic r4, area bit r6
void f_0605D8BC(SH2Context& ctx); // back screen of r5 colours from r6 at VRAM r4
void f_0605D93C(SH2Context& ctx); // VDP1 frame-change mode r4
void f_0605D9CA(SH2Context& ctx); // the frame wait
void f_0605D9EC(SH2Context& ctx); // frame-change control reset
void f_0605DA48(SH2Context& ctx); // vertical-blank-start work: field count, VDP2 commit
void f_0605DA76(SH2Context& ctx); // vertical-blank-end work: FBCR and TVMR writes
void f_0605DBC8(SH2Context& ctx); // peripheral library set-up: mode r4, limit r5, size r6, area r7
void f_0605DE0C(SH2Context& ctx); // peripheral read into the longs at r4 and r5
void f_0605E75C(SH2Context& ctx); // peripheral cycle reset
void f_0605E862(SH2Context& ctx); // the current port's remaining records marked missing
void f_0605E8DE(SH2Context& ctx); // ID/size byte r4 of the current write-side record
void f_0605E90C(SH2Context& ctx); // ports 1 and 2 of the write sides completed from the read sides
void f_0605E012(SH2Context& ctx); // SMPC interrupt: status block, clock bytes or the pad batch
void f_0605E56C(SH2Context& ctx); // collection marked full once the rows reach the capacity
void f_0605E584(SH2Context& ctx); // empty
void f_0605E5E2(SH2Context& ctx); // the current row's two data bytes from the board's ports
void f_0605E8C0(SH2Context& ctx); // type byte r4 of the current write-side record
void f_0605E956(SH2Context& ctx); // one port of the write sides completed from the record at r4
void f_0605EB8C(SH2Context& ctx); // DMA copy reset: level-0 end unmasked, nothing started
void f_0605EBCE(SH2Context& ctx); // copy r6 bytes from r5 to r4, by DMA level 0 or the CPU
void f_0605ECEE(SH2Context& ctx); // r0 = 2 while the copy's DMA runs, else 0
void f_0605EDC8(SH2Context& ctx); // r0 = r4 x r5 cleared bytes from the pool, or 0
void f_0605EE08(SH2Context& ctx); // the pool: r5 bytes from r4
void f_0605EE28(SH2Context& ctx); // the slave restarted on its job loop
void f_0605EE9A(SH2Context& ctx); // the slave's job loop
void f_0605EEEE(SH2Context& ctx); // routine r4 with argument r5 posted to the slave
void f_0605EEFE(SH2Context& ctx); // the slave's completion awaited
void f_0605EF72(SH2Context& ctx); // r6 words from r5 to r4
void f_0605EF84(SH2Context& ctx); // the next command linked into level r4
void f_0605EFD0(SH2Context& ctx); // r4 levels' chains from r5 (and r6) walked into jump links
void f_0605F1A0(SH2Context& ctx); // r0 = colour-RAM offset of screen r4
void f_0605F258(SH2Context& ctx); // colour-RAM offset r5 for the screens of r4, transparency r6
void f_0605F400(SH2Context& ctx); // window-control bits r7 set for r4, cleared for the rest of r5
void f_0605F51C(SH2Context& ctx); // DMA level r5 programmed from the record at r4
void f_0605F570(SH2Context& ctx); // DMA level r4 started with its end handler routed
void f_0605F61C(SH2Context& ctx); // busy byte of DMA level r5 into the long at r4
void f_0605F68C(SH2Context& ctx); // end of DMA level 0
void f_0605F6E2(SH2Context& ctx); // end of DMA level 1
void f_0605F738(SH2Context& ctx); // end of DMA level 2
void f_0605F7BC(SH2Context& ctx); // cache invalidated and on with mode bits r4
void f_0605F81A(SH2Context& ctx); // cache invalidated and on
void f_0605F860(SH2Context& ctx); // cache lines of r5 bytes from r4 purged
void f_0605F890(SH2Context& ctx); // r0 = r4 bytes from the pool, or 0
void f_0605F900(SH2Context& ctx); // handler r5 of vector r4, its relay stub registered
void f_0605F920(SH2Context& ctx); // r0 = handler of vector r4
void f_06069154(SH2Context& ctx); // the idle routine: sleep until an interrupt

} // namespace p_stv
