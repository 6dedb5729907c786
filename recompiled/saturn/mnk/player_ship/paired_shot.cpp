// The paired shot of ship types 1 and 3: set up from its table entry, flown
// in a straight line in the x-y plane with a hit entry each frame, and ended
// by a hit or a solid scenery cell with the end animation its entry selects.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Drives one paired shot by its phase byte: 0 sets it up, 1 changes the pattern and runs on into
// 2, the flight, while 3 and 4 to 5 are two alternative endings. The entry point pushes pr once
// before it looks at the phase, and each path must take it off once, through either append or
// leave. The table entry read at set-up decides the later course as well, since its last word
// picks both the end script and the ending phase.
Routine r_06019426{module, 0x06019426, f_06019426, 284};

namespace {
constexpr u32 kDouble65536High = 0x40F00000;
constexpr u32 kOneAndAHalf = 0x00018000;
constexpr u32 kEntrySize = 14;

// word x 65536 x 1.5, the way the game forms it: the word as a double,
// times 65536.0, truncated, then a 16.16 multiply.
u32 offset_units(SH2Context& ctx, const Timing& tm, u32 word, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[15] -= 8;
    const u32 area = r[15];
    r[0] = exts16(word);
    push(ctx, area);
    polled_call(ctx, tm, f_060571A4, ret);
    block(ctx, tm, 12);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, ld32(area + 4));
    push(ctx, ld32(area));
    push(ctx, area);
    polled_call(ctx, tm, f_0605729C, ret + 14);
    polled_call(ctx, tm, f_06057118, ret + 18);
    block(ctx, tm, 3);
    r[4] = r[0];
    r[5] = kOneAndAHalf;
    polled_call(ctx, tm, f_0605B2CC, ret + 24);
    return r[0];
}

void set_up(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    st16(at + obj::kDrawFlags, 0x0080);
    st32(at + obj::kDrawing, kCommonPatternTable);
    st16(at + obj::kColour, 16);
    // The low byte of kWord70 is the entry number. The byte offset is cut to 8 bits, so entry 3
    // lies at 42 and 18, at 252, is the last one reachable; 19 would give 266 and wrap to 10,
    // inside entry 0.
    const u32 e = kPairedShotTable + ((kEntrySize * ld8(at + obj::kWord70 + 1)) & 0xFF);
    const u32 dx = offset_units(ctx, tm, ld16(e + 0), 0x0601946E);
    block(ctx, tm, 4);
    st32(at + obj::kX, ld32(at + obj::kX) + dx);
    const u32 dy = offset_units(ctx, tm, ld16(e + 2), 0x060194A6);
    block(ctx, tm, 40);
    st32(at + obj::kY, ld32(at + obj::kY) + dy);
    st16(at + obj::kSpeed, ld16(e + 4));
    // The slot's old pattern adds only its lowest bit, choosing between two neighbouring launch
    // patterns. The flight pattern waits in kWord74 until phase 1.
    st16(at + obj::kPattern, ld16(e + 6) + (ld16(at + obj::kPattern) & 1));
    st16(at + obj::kWord74, ld16(e + 8));
    st8(at + obj::kDamage, ld8(e + 11));
    st16(at + obj::kWord72, ld16(e + 12));
    st8(at + obj::kTargetMask, 0x36);
    st8(at + obj::kHitFlag, 0);
    st16(at + obj::kScale2, 0x0180);
    st16(at + obj::kWeight, 4);
    st8(at + obj::kSizeByte, 4);
    r[4] = at;
    r[5] = lds16(at + obj::kHeading);
    polled_call(ctx, tm, f_06016448, 0x0601951A);
    block(ctx, tm, 3);
    st8(at + slot::kPhase, 1);
}

// Ends the handler by a jump: pr is restored first, so fn returns to the handler's caller. Nothing
// may follow it, and it must not be combined with leave.
void append(SH2Context& ctx, const Timing& tm, u32 at, SH2Fn fn) {
    block(ctx, tm, 2);
    ctx.r[4] = at + obj::kRecord;
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, fn);
}

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    rts(ctx);
}

void flight(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    bool ends = ld8(at + obj::kHitFlag) != 0;
    if (!ends) {
        r[4] = at;
        polled_call(ctx, tm, f_06029EF0, 0x06019566);
        block(ctx, tm, 3);
        ends = r[0] == 0;
    }
    if (ends) {
        block(ctx, tm, 10);
        r[4] = at + obj::kRecord;
        r[5] = ld32(kShotEndScripts + 4 * lds16(at + obj::kWord72));
        polled_call(ctx, tm, f_0601617C, 0x06019588);
        block(ctx, tm, 5);
        // The low byte of the end word, at +1 because words are big-endian, selects the ending: 0
        // leads to phase 3 and 1 to phase 4. A value of 2 would enter phase 5 directly and skip
        // the colour change.
        st8(at + slot::kPhase, (ld8(at + obj::kWord72 + 1) + 3) & 0xFF);
        return append(ctx, tm, at, f_0600F03E);
    }
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_060163C2, 0x060195A6);
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_06016548, 0x060195AC);
    block(ctx, tm, 3);
    // A shot outside the play area gives up its slot without an end animation, a hit entry or a
    // draw.
    if (r[0] != 0) {
        st8(at + slot::kKind, 0);
        return leave(ctx);
    }
    block(ctx, tm, 3);
    r[4] = at;
    r[5] = kShotHitBox;
    polled_call(ctx, tm, f_060298C0, 0x060195C0);
    append(ctx, tm, at, f_0600F03E);
}

// An end animation's frame; its end frees the slot undrawn.
void end_frame(SH2Context& ctx, const Timing& tm, u32 at, SH2Fn fn, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, ret);
    block(ctx, tm, 3);
    if (i32(ctx.r[0]) < 0) {
        st8(at + slot::kKind, 0);
        return leave(ctx);
    }
    append(ctx, tm, at, fn);
}

} // namespace

void f_06019426(SH2Context& ctx) {
    enter(ctx, r_06019426);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 at = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    switch (ld8(at + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, at);
        return append(ctx, tm, at, f_0600F03E);
    case 1:
        block(ctx, tm, 6);
        st16(at + obj::kPattern, ld16(at + obj::kWord74));
        st8(at + slot::kPhase, 2);
        [[fallthrough]];
    case 2:
        return flight(ctx, tm, at);
    case 3:
        return end_frame(ctx, tm, at, f_0600F03E, 0x060195EC);
    case 4:
        block(ctx, tm, 5);
        // Done once, on the first frame of this ending; phase 5 then repeats only the animation
        // step and its own draw routine.
        st16(at + obj::kColour, 0);
        st8(at + slot::kPhase, 5);
        [[fallthrough]];
    case 5:
        return end_frame(ctx, tm, at, f_0600F1BC, 0x06019618);
    default:
        return leave(ctx);
    }
}

} // namespace p_mnk
