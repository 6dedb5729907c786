// One check per memory of the board: its entry marked checking, a test block
// on the stack for the firmware's write-and-verify test (or the ROM sum), the
// percentage five cells right of the entry, then good or bad.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/diagnostics/diagnostics.h"

namespace p_cabinet {

// Tests the board's memories and records the outcome in the status bytes of kCheckTable. The
// checks build a 40-byte block on the stack, pass its address in r4 to a test routine and turn r0
// into a status. Most single-entry checks share entry_check; the ROM sum, high work RAM and the
// frame buffers have their own routines. High work RAM is tested from the program's copy in low
// work RAM, and the two frame buffer routines must run in order, since the second needs the first
// one's result.
Routine r_0601C708{module, 0x0601C708, f_0601C708, 76};
Routine r_0601C7A0{module, 0x0601C7A0, f_0601C7A0, 66};
Routine r_0601C824{module, 0x0601C824, f_0601C824, 124};
Routine r_0601C91C{module, 0x0601C91C, f_0601C91C, 68};
Routine r_0601C9A4{module, 0x0601C9A4, f_0601C9A4, 68};
Routine r_0601CA2C{module, 0x0601CA2C, f_0601CA2C, 66};
Routine r_0601CAB0{module, 0x0601CAB0, f_0601CAB0, 80};
Routine r_0601CB50{module, 0x0601CB50, f_0601CB50, 104};

namespace {
// The block's last long lies at offset 36, which makes 40 bytes. Between the cells at 16 and that
// long there is room for nine cells and their end mark.
constexpr u32 kBlockBytes = 40;
constexpr u32 kNoProgress = 0x06018508;
constexpr u32 kFrameBuffer = 0x25C80000, kFrameBufferBytes = 0x40000;
constexpr u32 kEndOfCells = 0xFFFF;

// The progress cell of an entry: five cells right of its place.
u32 entry_cell(u32 entry) {
    // A map row is 128 bytes and a cell two, so five cells are 10 bytes: an entry at column 3, row
    // 5 gives 640 + 6 + 10 = 656.
    const u32 e = kCheckTable + 4 * entry;
    return (ld8(e + 1) * 128 + ld8(e) * 2 + 10) & 0xFFFF;
}
// Fills everything but kLast, which the caller must store itself. The cell list ends with 0xFFFF,
// so one test can report to one entry or to two.
void fill_block(u32 at, u32 start, u32 length, u32 count, u32 routine, std::initializer_list<u32> cells) {
    st32(at + test_block::kStart, start);
    st32(at + test_block::kLength, length);
    st32(at + test_block::kCount, count);
    st32(at + test_block::kRoutine, routine);
    u32 c = at + test_block::kCells;
    for (u32 cell : cells) {
        st16(c, cell);
        c += 2;
    }
    st16(c, kEndOfCells);
}
// Gives the same verdict to several entries, for a test that covers more than one; a nonzero r0
// means bad.
void result_of(u32 r0, std::initializer_list<u32> entries) {
    for (u32 e : entries)
        st8(check::status(e), r0 != 0 ? check::kBad : check::kGood);
}

// The half-word and byte checks of one entry: r4 entry, r5 start, r6 length.
void entry_check(SH2Context& ctx, const Timing& tm, bool mark, u32 progress, SH2Fn test, u32 ret) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[15] -= kBlockBytes;
    // The entry's offset and the table address go into r14 and r13, which are saved above, because
    // r4 is needed for the block and the status is written after the test.
    r[14] = 4 * r[4];
    r[13] = kCheckTable;
    // Without the mark, the status set by the caller stays in place during the test; f_0601CA2C
    // relies on this for the quiet entry.
    if (mark) st8(check::status(r[4]), check::kChecking);
    const u32 block = r[15], length = r[6];
    fill_block(block, r[5], length, 0, progress, {entry_cell(r[14] / 4)});
    // The last long's index: a length of 0x4000 gives 0x1000 - 1 = 0xFFF.
    st32(block + test_block::kLast, divide_via(ctx, tm, f_06026350, length, 4, ret) - 1);
    r[4] = block;
    polled_call(ctx, tm, test, ret + 8);
    // The verdict is stored before f_0601C5B0 is called.
    st8(r[13] + r[14] + 3, r[0] != 0 ? check::kBad : check::kGood);
    polled_call(ctx, tm, f_0601C5B0, ret + 18);
    r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}
} // namespace

void f_0601C91C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C91C);
    entry_check(ctx, tm, true, kit::kProgressPrinter, p_diagnostics::f_0002F55A, 0x0601C95A);
}

// The byte-wide test; the memory check uses it for the backup window, the other entry_check users
// take the half-word test.
void f_0601C9A4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C9A4);
    entry_check(ctx, tm, true, kit::kProgressPrinter, p_diagnostics::f_0002F440, 0x0601C9E2);
}

void f_0601CA2C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CA2C);
    entry_check(ctx, tm, false, kNoProgress, p_diagnostics::f_0002F55A, 0x0601CA66);
}

// Takes the entry in r4 and the start in r5; the length is fixed at 0x80000, so kLast is the
// constant 0x20000 - 1. Unlike entry_check, it returns without calling f_0601C5B0.
void f_0601C7A0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C7A0);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[15] -= kBlockBytes;
    r[14] = 4 * r[4];
    r[13] = kCheckTable;
    st8(check::status(r[4]), check::kChecking);
    fill_block(r[15], r[5], 0x80000, 0, kit::kProgressPrinter, {entry_cell(r[4])});
    st32(r[15] + test_block::kLast, 0x1FFFF);
    r[4] = r[15];
    polled_call(ctx, tm, p_diagnostics::f_0002F55A, 0x0601C7F8);
    r[0] = r[0] != 0 ? check::kBad : check::kGood;
    st8(r[13] + r[14] + 3, r[0]);
    r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

void f_0601C708(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C708);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 8});
    push(ctx, ctx.pr);
    r[15] -= kBlockBytes;
    r[14] = r[4];
    st8(check::status(r[14]), check::kChecking);
    // The length stops four bytes short of 0x80000, which keeps the expected sum at 0x7FFFE out of
    // the range being summed.
    fill_block(r[15], 0, 0x7FFFC, 0, kit::kProgressPrinter, {entry_cell(r[14])});
    st32(r[15] + test_block::kLast, 62);
    r[8] = ld16(0x0007FFFE);
    r[4] = r[15];
    polled_call(ctx, tm, f_0601CD84, 0x0601C75A);
    // Only the low 16 bits of the sum count, as the stored value is a half-word.
    st8(check::status(r[14]), (r[0] & 0xFFFF) == r[8] ? check::kGood : check::kBad);
    r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {8, 13, 14});
    rts(ctx);
}

// One test covers the full megabyte for entries 4 and 5, so both get the same verdict. The stack
// frame holds a result slot at r15 and the block 4 bytes above it.
void f_0601C824(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C824);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4 + kBlockBytes;
    st8(check::status(4), check::kChecking);
    st8(check::status(5), check::kChecking);
    // The progress routine comes from a firmware ROM long, because the program's own printer lies
    // in the memory being overwritten.
    fill_block(r[15] + 4, kHighWorkRam, 0x100000, 0, ld32(service::kPatternProgressRom),
               {entry_cell(4), entry_cell(5)});
    st32(r[15] + 4 + test_block::kLast, 0x1FFFF);
    // Interrupts are masked before the move and stay so until the program is back, since the
    // program's handlers lie in the memory under test.
    ctx.i = 15;
    branch_poll(ctx, tm);
    // Returns into the low copy with r15 lowered by 0x05E00000, so 0x0601C8B4 becomes 0x0021C8B4.
    // The block's address is therefore worked out only after this call.
    call_moved(ctx, f_0601CCDC, 0x0601C8B4, 0x0601C8B4 - kLowCopyDistance);
    r[4] = r[15] + 4;
    polled_call(ctx, tm, p_diagnostics::f_0002F65E, 0x0021C8BC);
    // The result is kept in the low copy's stack. The restore moves r15 back up, and the same slot
    // is then read in high work RAM, so the stack must travel with the copied memory.
    st32(r[15], r[0]);
    branch_poll(ctx, tm);
    call_via_moved(ctx, kLowCopyRestore, 0x0021C8C2, 0x0021C8C2 + kLowCopyDistance);
    ctx.i = 0;
    result_of(ld32(r[15]), {4, 5});
    r[15] += 4 + kBlockBytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// First of two passes over the frame buffer window. It leaves entries 7 and 8 at checking and
// returns the test's r0, which the caller hands to f_0601CB50 after the frame change.
void f_0601CAB0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CAB0);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= kBlockBytes;
    st8(check::status(7), check::kChecking);
    st8(check::status(8), check::kChecking);
    fill_block(r[15], kFrameBuffer, kFrameBufferBytes, 0, kit::kProgressPrinter,
               {entry_cell(7), entry_cell(8)});
    // Counts the longs of both passes, 2 * 0x10000 - 1, though this pass covers 0x10000 of them,
    // so the percentage runs on into the second.
    st32(r[15] + test_block::kLast, 0x1FFFF);
    r[4] = r[15];
    polled_call(ctx, tm, p_diagnostics::f_0002F55A, 0x0601CAF8);
    r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601CB50(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CB50);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[15] -= kBlockBytes;
    r[13] = check::kBad;
    r[14] = kCheckTable;
    // A fault in the first pass marks both entries bad and skips the second test.
    if (r[4] != 0) {
        result_of(1, {7, 8});
    } else {
        // The count starts at 0x40000 / 4 = 0x10000, about half of kLast, so the progress
        // continues from where the first pass ended.
        fill_block(r[15], kFrameBuffer, kFrameBufferBytes, kFrameBufferBytes / 4, kit::kProgressPrinter,
                   {entry_cell(7), entry_cell(8)});
        st32(r[15] + test_block::kLast, 0x1FFFF);
        r[4] = r[15];
        polled_call(ctx, tm, p_diagnostics::f_0002F55A, 0x0601CBA4);
        result_of(r[0], {7, 8});
    }
    r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

} // namespace p_cabinet
