// The weapon-part carrier's two weapon parts, run once a frame between their
// placing and their drawing. In launch mode each is a bay: it rests, opens
// when a player is far enough away on its side while the carrier sits at
// depth 0, releases its launch list one child every 6 frames while it shows
// its open picture, and closes. Gun mode runs the turrets' step instead.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/weapon_parts.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Steps both parts in turn, choosing bay or gun from the carrier's part mode. A bay's state word
// goes from 0 at rest to 1 while opening and launching, then 7 while closing, and back to 0. One
// timer per part serves first as the rest time and then as the gap between children, so each state
// must leave it ready for the next. The script address and launch list are read from a stack frame
// that is filled before the loop.
Routine r_0603F61C{module, 0x0603F61C, f_0603F61C, 700};

namespace {
using namespace large_slot;
using namespace part_carrier;
using namespace weapon_parts;

constexpr u32 kRecordSize = 96;
constexpr u32 kOneUnit = 0x00010000;
constexpr u32 kRestingPicture = 5;
constexpr u32 kOpenPicture = 15;
constexpr u32 kLaunchGap = 5;
constexpr u32 kClosing = 7;
constexpr u32 kLaunchFirstSlot = 256;
constexpr u32 kLaunchSlots = 64;

bool level(u32 s) {
    // Within 1.0 of depth 0 on either side; exactly 1.0 fails.
    return i32(long_magnitude(ld32(s + kZ))) < i32(kOneUnit);
}

void resting(const HandlerCode& c, u32 s, u32 rec, u32 part) {
    c.run(0x80, 0x86, 4);
    const u32 timer = ld16(rec + kPartTimer);
    if (timer != 0) {
        c.run(0x88, 0x94, 7);
        // The rest time only runs down while the carrier is level. The frame that brings it to 0
        // still returns, so opening is first tried on the next.
        if (level(s)) {
            c.run(0x96, 0x98, 2);
            st16(rec + kPartTimer, timer - 1);
        }
        return;
    }
    c.run(0x9A, 0xA0, 4);
    if (ld16(s + kOptions) & kPartsHold) return;
    c.run(0xA2, 0xAA, 6);
    const u32 distance = c.call(f_0605B2F4, 0xAC, lds16(progress_entry(kLaunchDistances, 5, 2)));
    c.run(0xB0, 0xB2, 2);
    if (c.call(f_06045E40, 0xB4, rec, distance, 0) != 1) return;
    c.run(0xB8, 0xBE, 4);
    if (ld16(s + kPattern) != kRestingPicture) return;
    c.run(0xC0, 0xC0, 1);
    const i32 d = i16(c.call(f_06031B90, 0xC2, rec));
    c.run(0xC6, 0xCE, 5);
    // The sign of the direction picks the side: part 0 needs 0 or more, part 1 a negative value.
    if (part == 0 ? d < 0 : d >= 0) return;
    c.run(0xD0, 0xDC, 7);
    // Tested again because a timer that is already 0 skips the level test above.
    if (!level(s)) return;
    c.run(0xDE, 0xE6, 5);
    st16(rec + kBayState, 1);
    st16(rec + kBayListIndex, 0);
    c.call(f_0601617C, 0xE8, rec, ld32(c.ctx.r[15] + kFrameScript));
    c.run(0xEC, 0xFA, 8);
    st16(rec + 4, 1);
    // Clears bits 4 to 7 while the bay is busy; closing fills them again from bits 8 to 11.
    st16(s + kPartMode, ld16(s + kPartMode) & 0xFF0F);
}

void launching(const HandlerCode& c, u32 rec) {
    SH2Context& ctx = c.ctx;
    c.run(0x100, 0x100, 1);
    c.call(f_0601612A, 0x102, rec);
    c.run(0x106, 0x10C, 4);
    // Until the script shows the open picture no child is released. The timer is 0 on opening, so
    // the first one leaves as soon as that picture appears.
    if (ld16(rec + 4) != kOpenPicture) return;
    c.run(0x10E, 0x112, 3);
    const u32 timer = ld16(rec + kPartTimer);
    if (timer != 0) {
        c.run(0x114, 0x116, 3);
        st16(rec + kPartTimer, timer - 1);
        return;
    }
    c.run(0x118, 0x136, 16);
    const u32 n = ld16(progress_entry(kListStarts, 4, 2)) + lds16(rec + kBayListIndex);
    // Entries are 12 bytes long, so n of 3 gives offset 36. The address must be worked out before
    // the two pushes below, which move r15.
    const u32 entry = ctx.r[15] + kFrameLaunchList + ((12 * n) & 0xFF);
    st32(ctx.r[15] + kFrameScratch, rec);
    push(ctx, kLaunchSlots);
    push(ctx, kLaunchFirstSlot);
    c.call(f_0604E3BE, 0x138, rec, entry, 0, rec + kBayListIndex);
    c.run(0x13C, 0x144, 5);
    ctx.r[15] += 8;
    // The call gets the address of the list index, and finding it at 0 afterwards ends the
    // launching.
    if (ld16(rec + kBayListIndex) == 0) {
        c.run(0x146, 0x148, 2);
        st16(rec + kBayState, kClosing);
    }
    c.run(0x14A, 0x14C, 2);
    st16(rec + kPartTimer, kLaunchGap);
}

void closing(const HandlerCode& c, u32 s, u32 rec) {
    c.run(0x150, 0x150, 1);
    // A result of 0 or more means the closing script is still going.
    if (i32(c.call(f_0601612A, 0x152, rec)) >= 0) return;
    c.run(0x156, 0x16E, 13);
    const u32 mode = ld16(s + kPartMode);
    // With a mode of 0x0231, opening left 0x0201; shifting that down by 4 and keeping bits 4 to 7
    // gives 0x20, so the mode becomes 0x0221.
    st16(s + kPartMode, mode | (u32(i32(i16(mode)) >> 4) & 0xF0));
    st16(rec + kBayState, 0);
    st16(rec + kPartTimer, ld8(s + kPartRestTime));
}

void launch_step(const HandlerCode& c, u32 part) {
    const u32 s = c.ctx.r[14];
    const u32 rec = c.ctx.r[12];
    c.run(0x70, 0x7C, 7);
    const i32 state = i16(ld16(rec + kBayState));
    if (state == 0) return resting(c, s, rec, part);
    if (state >= 1 && state <= 6) return launching(c, rec);
    // Besides 7, any negative state or one above 7 also ends up here.
    closing(c, s, rec);
}

} // namespace

void f_0603F61C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603F61C);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    r[14] = r[4];
    for (u32 k = 0; k < kShotBlockBytes; k += 4) {
        c.run(0x18, 0x1E, 4);
        st32(r[15] + kFrameShots + k, ld32(kShotBlock + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x20, 0x2A, 6);
    // This copy routine takes its length, source and target in r0, r2 and r1 rather than as normal
    // arguments.
    r[0] = kLaunchBlockBytes;
    r[2] = kLaunchBlock;
    r[1] = r[15] + kFrameLaunchList;
    polled_call(ctx, c.tm, f_060568D8, c.base + 0x2E);
    c.run(0x2E, 0x34, 4);
    st32(r[15] + kFrameScript, kBayScript);
    for (u32 part = 0; part < 2; part++) {
        c.run(0x36, 0x46, 8);
        r[9] = part;
        r[13] = kRecordSize * part;
        // launch_step reads the slot from r14 and the part's record from r12, so r12 must be set
        // before either step runs.
        r[12] = ld32(r[14] + kFirstRecord) + r[13];
        if (ld16(r[14] + kPartMode) & kLaunchModeBits)
            launch_step(c, part);
        else
            gun_step(c, part);
        c.run(0x48, 0x4E, 4);
        branch_poll(ctx, c.tm);
    }
    c.run(0x50, 0x62, 10);
    // The frame goes first, then the pops mirror the pushes: macl, pr and the saved registers.
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
