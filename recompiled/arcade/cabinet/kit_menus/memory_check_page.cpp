// The board's self-check: the twelve memory checks in a fixed order, with
// the hardware kept off the memories under test, then the ROM check page,
// all under the check-time vertical-blank handler.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Runs the board's memory checks and the page around them. f_0601C4CC installs the check-time
// handler, resets the status table, calls f_0601BA14 for the checks, waits for a select press,
// shows the ROM check page and puts the other handler back. The order inside f_0601BA14 matters:
// backup memory is saved and restored before high work RAM, which holds the saved bytes, is
// tested, and low work RAM is tested before the program's copy runs there. Results reach the page
// through the status bytes in kCheckTable.
Routine r_0601BA14{module, 0x0601BA14, f_0601BA14, 156};
Routine r_0601C4CC{module, 0x0601C4CC, f_0601C4CC, 114};

namespace {
constexpr u32 kVblankIn = 0x40;
constexpr u32 kQuietEntry = 10;
constexpr u32 kSoundHeld = 0x10;

void entry_check(SH2Context& ctx, const Timing& tm, SH2Fn check, u32 entry, u32 start, u32 length, u32 ret) {
    ctx.r[4] = entry;
    ctx.r[5] = start;
    ctx.r[6] = length;
    polled_call(ctx, tm, check, ret);
}
void copy_longs(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    ctx.r[4] = to;
    ctx.r[5] = from;
    ctx.r[6] = count;
    polled_call(ctx, tm, f_06018C88, ret);
}
// Only loads the arguments; the caller then calls or jumps through the firmware's kSetInterrupt
// entry.
void set_handler(SH2Context& ctx, u32 handler) {
    ctx.r[4] = kVblankIn;
    ctx.r[5] = handler;
}
} // namespace

void f_0601BA14(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601BA14);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[4] = 0;
    polled_call(ctx, tm, f_0601C708, 0x0601BA20);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BA24);
    r[14] = kBackupWindow;
    // The test writes over backup memory, so its 0x1000 longs (0x4000 bytes, the length tested)
    // are set aside first and copied back straight afterwards.
    copy_longs(ctx, tm, kBackupSaveArea, r[14], 0x1000, 0x0601BA32);
    entry_check(ctx, tm, f_0601C9A4, 1, r[14], 0x4000, 0x0601BA3E);
    copy_longs(ctx, tm, r[14], kBackupSaveArea, 0x1000, 0x0601BA4A);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BA4E);
    r[14] = 0x80000;
    entry_check(ctx, tm, f_0601C91C, 2, 0x20200000, r[14], 0x0601BA5C);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BA60);
    entry_check(ctx, tm, f_0601C91C, 3, 0x20280000, r[14], 0x0601BA6C);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BA70);
    r[13] = kit::kFieldWait;
    polled_call(ctx, tm, f_0601547E, 0x0601BA76);
    polled_call(ctx, tm, f_0601C824, 0x0601BA7A);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BA7E);
    entry_check(ctx, tm, f_0601C91C, 6, 0x25C00000, r[14], 0x0601BA8A);
    polled_call(ctx, tm, f_0601CAB0, 0x0601BA8E);
    // The first frame buffer's result must outlive the calls that follow, so it waits in the stack
    // slot until f_0601CB50 takes it in r4.
    st32(r[15], r[0]);
    // The VDP1 has two frame buffers behind one address range, so a frame change is requested
    // before the second pass.
    st32(kVdp1FrameChange, 1);
    polled_call(ctx, tm, f_0601547E, 0x0601BA9A);
    polled_call(ctx, tm, f_0601547E, 0x0601BA9E);
    r[4] = ld32(r[15]);
    polled_call(ctx, tm, f_0601CB50, 0x0601BAA4);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BAA8);
    entry_check(ctx, tm, f_0601C91C, 9, 0x25E00000, 0x40000, 0x0601BAB4);
    // This half of VDP2 RAM contains the text plane, so the entry is marked quiet and tested
    // without a progress display. The mark is set before f_0601C5B0 runs and before the test
    // starts.
    st8(check::status(kQuietEntry), check::kQuiet);
    polled_call(ctx, tm, f_0601C5B0, 0x0601BABE);
    polled_call(ctx, tm, f_0601547E, 0x0601BAC2);
    // The commit flag stays clear while the text plane's memory is under test and is set again
    // afterwards.
    st32(kVdp2Commit, 0);
    entry_check(ctx, tm, f_0601CA2C, kQuietEntry, 0x25E40000, 0x40000, 0x0601BAD0);
    st32(kVdp2Commit, 1);
    polled_call(ctx, tm, f_06017F2A, 0x0601BAD8);
    image_rmw16(0, 0xFFFF, 0x8000);
    polled_call(ctx, tm, f_0601CC20, 0x0601BAE8);
    // The bit is added to the shadow first and the port is loaded from it, so the two agree and
    // the other port bits keep their values.
    st8(kPort2Shadow, ld8(kPort2Shadow) | kSoundHeld);
    st8(kPdr2, ld8(kPort2Shadow));
    st16(kScspControl, 0x0200);
    entry_check(ctx, tm, f_0601C91C, 11, 0x25A00000, r[14], 0x0601BB0A);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    // The frame is already undone, so f_0601C5B0 returns straight to this routine's caller.
    jump(ctx, f_0601C5B0);
}

void f_0601C4CC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C4CC);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[11] = kInputBlock;
    r[12] = kSelectBits;
    r[13] = kRunFlag;
    r[14] = 0;
    polled_call(ctx, tm, f_0601547E, 0x0601C4DA);
    set_handler(ctx, 0x06015360);
    polled_via(ctx, tm, ld32(service::kSetInterrupt), 0x0601C4E4);
    st32(kVdp1Interlace, 0);
    st32(kVdp1FrameChange, 1);
    // A fresh copy of all twelve 4-byte entries, 48 bytes, drops the statuses left by an earlier
    // visit.
    for (u32 k = 0; k < 48; k++) {
        st8(kCheckTable + k, ld8(kCheckTableImage + k));
        if (k + 1 < 48) branch_poll(ctx, tm);
    }
    clear_text_screen(ctx, tm, r[14]);
    polled_call(ctx, tm, f_0601CC20, 0x0601C526);
    // When the low three bits of port A are all zero the checks are skipped, but the page still
    // waits for the press and goes on to the ROM check.
    if ((ld8(kPortA) & 7) != 0) polled_call(ctx, tm, f_0601BA14, 0x0601C532);
    polled_call(ctx, tm, f_060183FE, 0x0601C536);
    st32(r[13], 1);
    while (ld32(r[13]) != 0) {
        // Offset 0x2C is kMenuSwitches + kPressedOffset, so a switch merely held down does not end
        // the wait.
        if (ld16(r[11] + 0x2C) & r[12]) st32(r[13], r[14]);
        branch_poll(ctx, tm);
    }
    polled_call(ctx, tm, f_0601BB4C, 0x0601C550);
    polled_call(ctx, tm, f_0601547E, 0x0601C554);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    // The handler is exchanged last, as a tail call, so the firmware entry returns to this
    // routine's caller.
    set_handler(ctx, 0x06015278);
    jump_via(ctx, ld32(service::kSetInterrupt));
}

} // namespace p_cabinet
