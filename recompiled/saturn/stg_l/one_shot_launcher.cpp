// The one-shot launcher on its parent: it turns half a turn every frame,
// plays its script, launches one short list chosen by game progress with a
// sound at the script's mark, then plays the rest drawn flat and frees its
// slot. It vanishes, undrawn, as soon as its parent is gone.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// One phase byte drives the whole life: phase 0 prepares the slot and runs on into the waiting
// step in the same frame, phase 1 repeats that step until the script raises bit 0, and phase 2
// steps the script to its end. The parent check and the turn come before the phase is looked at,
// so they apply in every phase. Each path ends in leave, which undoes the pushes made on entry, so
// it must be reached exactly once with the stack level.
Routine r_060E6006{module, 0x060E6006, f_060E6006, 144};

namespace {
using namespace l_slot;

constexpr u32 kLauncherKind = 0x7F;
constexpr u32 kDrawFlags = 22;
constexpr u32 kRecordWord82 = 98;
constexpr u32 kDrawingData = 108;
constexpr u32 kHalfTurn = 0x8000;
constexpr u32 kLaunchScript = 0x060EFA0A;
constexpr u32 kListsByProgress = 0x060F2EC0;
constexpr u32 kPatterns = 0x060F34C0;
constexpr u32 kLaunchSound = 79;
constexpr u32 kChildSlots = 256;
constexpr u32 kChildCountDownward = 0xFFFF8040;

namespace at {
constexpr u32 kFollow = 0x0E;
constexpr u32 kStart = 0x64;
constexpr u32 kWaitStep = 0x6E;
constexpr u32 kLaunch = 0x9A;
constexpr u32 kSound = 0xA6;
constexpr u32 kDraw = 0xB8;
constexpr u32 kEndStep = 0xC4;
constexpr u32 kFlat = 0xDA;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0xDE, 0xE2, 3);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void waiting(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x68, 0x6E, 3);
    const u32 flags = c.call(p_mnk::f_0601612A, at::kWaitStep, s + kRecord);
    c.run(0x72, 0x76, 3);
    if (flags & 1) {
        c.run(0x78, 0x9A, 17);
        // Sixteen steps of progress share one list: progress 35 gives index 2, the long 8 bytes
        // into the table.
        const u32 list = ld32(kListsByProgress + 4 * (ld32(p_mnk::kGameProgress) >> 4));
        // The fifth argument travels on the stack and is dropped after the call; otherwise leave
        // would pop it as the return address.
        push(ctx, kChildCountDownward);
        c.call(p_mnk::f_060321C2, at::kLaunch, s + kRecord, list, lds16(s + kHeading), kChildSlots);
        ctx.r[15] += 4;
        c.run(0x9E, 0xA6, 4);
        c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
        c.run(0xAA, 0xAE, 3);
        // Phase 2 never comes back here, which is what keeps the launch to one.
        st8(s + kPhase, 2);
    }
    c.run(0xB0, 0xB8, 4);
    c.call(p_mnk::f_0600E6E6, at::kDraw, s + kRecord);
    leave(c);
}
} // namespace

void f_060E6006(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6006);
    c.run(0x00, 0x0E, 8);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 gone = c.call(p_mnk::f_06015A52, at::kFollow, s);
    c.run(0x12, 0x16, 3);
    if (i32(gone) < 0) {
        c.run(0x18, 0x1C, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x1E, 0x34, 12);
    // The sum wraps in 16 bits, so a heading of 0x1000 goes to 0x9000 and back. The launch passes
    // the heading already turned this frame.
    st16(s + kHeading, ld16(s + kHeading) + kHalfTurn);
    switch (ld8(s + kPhase)) {
    case 0:
        c.run(0x36, 0x64, 24);
        st8(s + kKind, kLauncherKind);
        st32(s + kDrawingData, kPatterns);
        st16(s + kColour, 0x0190);
        st16(s + kDrawFlags, 0x0080);
        st16(s + kRecordWord82, 0x0180);
        st8(s + kCredit, 0);
        st8(s + kPhase, 1);
        c.call(p_mnk::f_0601617C, at::kStart, s + kRecord, kLaunchScript);
        return waiting(c, s);
    case 1:
        return waiting(c, s);
    case 2:
        c.run(0xBC, 0xC4, 4);
        // A negative result ends the script. The kind is cleared first, yet the record is still
        // drawn one last time below.
        if (i32(c.call(p_mnk::f_0601612A, at::kEndStep, s + kRecord)) < 0) {
            c.run(0xC8, 0xCC, 3);
            st8(s + kKind, 0);
        }
        c.run(0xCE, 0xDA, 5);
        c.call(p_mnk::f_0600F03E, at::kFlat, s + kRecord);
        return leave(c);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
