// The system libraries at the top of the program: the SMPC peripheral library
// that reads the pads, the clock and the SMPC status once a frame; the SCU DMA
// copy helpers; and the table of the program's own interrupt routines behind
// the BIOS vectors.
#pragma once
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/system_library/system_library_memory.h"
#include "runtime/core/frame.h"
#include "runtime/core/scu.h"

namespace p_mnk {

void f_0606136C(SH2Context& ctx); // peripheral library initialisation in mode r4
void f_06061530(SH2Context& ctx); // per-frame read: publish, then the next INTBACK
void f_0606174A(SH2Context& ctx); // SMPC interrupt handler: one block

void f_06061CFC(SH2Context& ctx); // request state 1 once the record table is full
void f_06061D14(SH2Context& ctx); // request state 2 at a used-up block with more to come
void f_06061D60(SH2Context& ctx); // output registers up to r4 into the staging area
void f_06061D96(SH2Context& ctx); // kept data bytes into the current record
void f_06061DDE(SH2Context& ctx); // exchange reset
void f_06061F1E(SH2Context& ctx); // type r4 into the current record
void f_06061F38(SH2Context& ctx); // data size r4 into the current record

void f_06061EDA(SH2Context& ctx); // rest of the current port as empty connectors
void f_06061F54(SH2Context& ctx); // front tables merged into the back ones
void f_06061F9A(SH2Context& ctx); // one port of the merge block r4

void f_060621CC(SH2Context& ctx); // DMA copy reset
void f_0606220E(SH2Context& ctx); // r6 bytes r5 -> r4 by SCU DMA level 0 or the CPU
void f_0606232E(SH2Context& ctx); // 2 while the last DMA copy runs, else 0

void f_06062408(SH2Context& ctx); // routine r5 for vector r4, its relay stub to the BIOS
void f_06062428(SH2Context& ctx); // the routine for vector r4

void f_06063C14(SH2Context& ctx); // get status, decoded into r4
void f_06063D1A(SH2Context& ctx); // hardware information into r4
void f_06063D7C(SH2Context& ctx); // table of contents into r4
void f_06063DC0(SH2Context& ctx); // session r4's information to r5
void f_06063E02(SH2Context& ctx); // initialise: flags r4, standby r5, ECC r6, retries r7
void f_06063E6C(SH2Context& ctx); // command 0x05
void f_06063EAC(SH2Context& ctx); // data-ready wait; r4 1: the end of transfer too
void f_06063EF6(SH2Context& ctx); // end data transfer, the words counted to r4
void f_06063F4C(SH2Context& ctx); // play the record r4
void f_06063F90(SH2Context& ctx); // position record r4 encoded into r5
void f_06063FEA(SH2Context& ctx); // seek to position record r4
void f_06064016(SH2Context& ctx); // command 0x12 with r4
void f_0606409E(SH2Context& ctx); // r4 data words to r5
void f_06063C4E(SH2Context& ctx); // the saved CD status report into r4; 0
void f_06063C54(SH2Context& ctx); // the periodic report decoded into r4; 0, -3 or -8
void f_06063C98(SH2Context& ctx); // CR1-CR4 into r4 once two reads agree; 0 or -3
void f_06064048(SH2Context& ctx); // the CD block's data port
void f_0606404E(SH2Context& ctx); // HIRQ
void f_06064056(SH2Context& ctx); // HIRQ into the flag copy, then cleared but for r4
void f_06064068(SH2Context& ctx); // HIRQ = r4
void f_0606406E(SH2Context& ctx); // HIRQ and the copy reset
void f_06064080(SH2Context& ctx); // flags r4 into the copy
void f_060640F6(SH2Context& ctx); // command exchange, masked: flags r4, command r5, answer r6
void f_0606412E(SH2Context& ctx); // command exchange
void f_060641E8(SH2Context& ctx); // wait for a HIRQ flag of r4, HIRQ to r5; 0 or -3
void f_06064218(SH2Context& ctx); // CR1-CR4 = the record r4
void f_06064232(SH2Context& ctx); // CR1-CR4 into the record r4

void f_06064268(SH2Context& ctx); // the slave restarted in its job loop
void f_060642DA(SH2Context& ctx); // the slave's job loop; never returns
void f_0606432E(SH2Context& ctx); // job r4 with argument r5 posted to the slave
void f_0606433E(SH2Context& ctx); // wait for the slave's job, then the cache purge request

void f_060643B2(SH2Context& ctx); // r6 halfwords r5 -> r4, one at a time upwards
void f_060643C4(SH2Context& ctx); // the command being written onto level r4's chain
void f_06064410(SH2Context& ctx); // r4 levels' chains from r5 (and r6) joined; the last record to r7

void f_060645E0(SH2Context& ctx); // colour-RAM offset of screen selector r4
void f_06064698(SH2Context& ctx); // offset r5 and transparency r6 for the screens of mask r4
void f_06064840(SH2Context& ctx); // window-control bits r7 set or cleared by the screens of r4, r5

void f_0606495C(SH2Context& ctx); // SCU DMA level r5's registers from the record r4
void f_060649B0(SH2Context& ctx); // start SCU DMA level r4 under its own end routine
void f_06064A5C(SH2Context& ctx); // level r5's busy byte as a long at r4
void f_06064ACC(SH2Context& ctx); // level 0 end: the saved routine and vector back
void f_06064B22(SH2Context& ctx); // level 1 end
void f_06064B78(SH2Context& ctx); // level 2 end

void f_06064BFC(SH2Context& ctx); // cache cleared and on, way mode r4
void f_06064C5A(SH2Context& ctx); // purge the whole cache
void f_06064C82(SH2Context& ctx); // purge the lines of r5 bytes from r4

namespace syslib {

// Routines of the libraries beneath these, reached by address.
namespace callee {
constexpr u32 kDmaLevelSetUp = 0x0606495C;
constexpr u32 kDmaLevelStart = 0x060649B0;
constexpr u32 kDmaLevelBusy = 0x06064A5C;
constexpr u32 kCachePurge = 0x06064C82;
} // namespace callee

// The libraries' critical sections keep the caller's interrupt level (SR bits
// 4-7) in a stack slot, run at level 15 and put the kept level back, leaving
// the other SR bits as they stand then.
inline void save_level(SH2Context& ctx, u32 slot) {
    st32(slot, sh2_sr(ctx) & 0xF0);
    ctx.i = 15;
}
inline void restore_level(SH2Context& ctx, u32 slot) {
    ctx.i = (ld32(slot) >> 4) & 15;
}

// In the program's load screens the runtime lets an unmasked DMA-end interrupt
// in between the DMA routines' instructions, so that a caller waiting for a
// transfer sees its end at once.
inline bool load_dma_watch(const SH2Context& ctx) {
    return ctx.cpu == 0 && ostrel_timing::combat_active == 1 && p_mnk::saturn_load_timing != 0 &&
           ld16(kModeWord) == kLoadScreenMode;
}
inline void load_dma_point(SH2Context& ctx, bool watch) {
    if (watch) saturn_check_load_dma(ctx);
}

// Record n of a peripheral record table.
inline u32 record_address(u32 table, u32 n) {
    return table + n * (ld8(periph::kCapacity) + 2);
}
inline u32 current_record() {
    return record_address(ld32(periph::kBackRecords), ld32(periph::kFilled));
}

} // namespace syslib

} // namespace p_mnk
