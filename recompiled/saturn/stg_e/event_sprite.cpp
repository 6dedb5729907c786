// The sprite object of the sequence's event 0x100: one of three sprite sets
// by the ship variant, sliding in from below; it animates once past -128.0
// and is drawn while the sequence's bit 0x100 stays set, and once that bit
// is cleared it counts down its frames and frees its slot.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Runs one object slot as a two-state machine on its phase byte: the first call only fills the
// slot and advances the phase, and later calls step it. The step tests the sequence flags anew on
// each call, and they choose between moving and drawing on one side and counting down to release
// on the other. Other phase values leave the slot untouched.
Routine r_060E156C{module, 0x060E156C, f_060E156C, 128};

namespace {
using namespace sprite_slot;

constexpr u32 kScript = 0x060E8DA0;
constexpr u32 kShownBit = 0x100;
constexpr u32 kAnimateAbove = 0xFF800000; // -128.0
constexpr u16 kLeaveFrames = 20;

struct Variant {
    u32 patterns, set, character;
};
constexpr Variant kVariants[] = {
    {0x060ED4A4, 66, 1},
    {0x060ED4E8, 67, 2},
    {0x060ED52C, 68, 3},
};

namespace at {
constexpr u32 kLoad = 0x4A;
constexpr u32 kProject = 0x7A;
constexpr u32 kScriptStart = 0x84;
constexpr u32 kAnimate = 0xA4;
constexpr u32 kMove = 0xB4;
constexpr u32 kUpload = 0xBC;
} // namespace at

// Pops in the reverse order of the entry's pushes, so PR comes off first.
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x16, 0x2A, 20);
    st16(s + kDrawMode, 0x0080);
    st16(s + kPattern, 1);
    st8(s + kSize, 30);
    st16(s + kColour, 0x0400);
    const u32 variant = ld32(kShipVariant);
    // The unsigned test also keeps negative values out of the three-row table. With 3 or more, the
    // pattern table field keeps what the slot already held and nothing is loaded.
    if (variant < 3) {
        const Variant& v = kVariants[variant];
        c.run(0x2C, 0x4C, 14);
        st32(s + kPatternTable, v.patterns);
        c.call(p_mnk::f_0604DEF0, at::kLoad, s, v.set, v.character);
    }
    c.run(0x4E, 0x7C, 36);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    // The start is x 18.0, y -200.0 with velocities of about -0.05 and +0.5, so y has 72.0 units
    // to cover before animation begins.
    st32(s + kX, 0x00120000);
    st32(s + kY, 0xFF380000);
    st32(s + kZ, 0);
    st32(s + kVelocityX, 0xFFFFF334);
    st32(s + kVelocityY, 0x00008000);
    st32(s + kVelocityZ, 0);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x7E, 0x86, 5);
    c.call(p_mnk::f_0601617C, at::kScriptStart, s + kRecord, kScript);
    c.run(0x88, 0x96, 12);
    st16(s + kLeaveCount, kLeaveFrames);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    restore(ctx);
    rts(ctx);
}

void run_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x98, 0xA0, 6);
    // Both sides are cast to signed: compared unsigned, a y of 1.0 (0x00010000) would count as
    // less than 0xFF800000 and the animation would stop above zero.
    if (i32(ld32(s + kY)) > i32(kAnimateAbove)) {
        c.run(0xA2, 0xA6, 3);
        c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    }
    c.run(0xA8, 0xAE, 6);
    if ((ld32(kSequenceFlags) & kShownBit) != 0) {
        c.run(0xB0, 0xB6, 4);
        c.call(p_mnk::f_060163C2, at::kMove, s);
        c.run(0xB8, 0xBE, 4);
        c.call(p_mnk::f_0604DFE0, at::kUpload, s);
        c.run(0xC0, 0xCE, 16);
        ctx.r[4] = s + kRecord;
        // The frame is taken down before the jump, so the draw routine returns straight to this
        // object's caller with r4 as its argument.
        restore(ctx);
        return jump(ctx, p_mnk::f_0600DF42);
    }
    c.run(0xD0, 0xDE, 10);
    // Starting from 20, the twentieth call with the bit clear stores 0 and frees the slot. The
    // count is not reloaded if the bit comes back in between.
    const u16 left = u16(ld16(s + kLeaveCount) - 1);
    st16(s + kLeaveCount, left);
    if (left == 0) {
        c.run(0xE0, 0xE4, 4);
        st8(s + kActive, 0);
    }
    c.run(0xE6, 0xF0, 15);
    restore(ctx);
    rts(ctx);
}

} // namespace

void f_060E156C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E156C);
    c.run(0x00, 0x14, 15);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase == 1) return run_step(c, s);
    c.run(0xF2, 0xFE, 15);
    restore(ctx);
    rts(ctx);
}

} // namespace p_stg_e
