// A projectile mounted on one side of its parent, following the parent's
// place, heading and pattern until the mounted script's release entry sends
// it off along that heading.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// A phase byte takes the projectile from set-up through mounted to flight. Set-up falls straight
// into the mounted step, so a new slot is placed and drawn in the same call. While mounted, it
// looks up its parent each call and takes heading and offset from it, until a bit in the script's
// result releases it. In flight it moves by itself and ends on either of two tests. Drawing is a
// tail jump, so the saved registers must be back in place first.
Routine r_060E9D16{module, 0x060E9D16, f_060E9D16, 170};

namespace {
constexpr u32 kKind = 0xA3;
constexpr u32 kPhase = 0x02;
constexpr u32 kSprite = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
constexpr u32 kBaseSize = 0x62;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kSide = 0x70;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kScorers = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kParentFlags = 0x70;
constexpr u32 kRightSide = 0x060EFE64;
constexpr u32 kLeftSide = 0x060EFEE8;
constexpr u32 kSpeedTable = 0x060F26B0;
constexpr u32 kMountedScript = 0x0606C19C;
constexpr u32 kFlightScript = 0x0606C4F8;
constexpr u32 kGraphicsTable = 0x06074F64;
constexpr u32 kColourWord = 0x0670;
constexpr u32 kReleaseSound = 40;
} // namespace

void f_060E9D16(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E9D16);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const u32 slot = r[14] = r[4];
    // Pops in the reverse order of the pushes at entry; each path out must run it exactly once.
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
    };
    const auto end = [&] {
        st8(slot, 0);
        restore();
        rts(ctx);
    };
    const auto draw = [&] {
        // The argument is set before the jump, and with the return address restored the drawing
        // routine returns straight to this routine's caller.
        r[4] = slot + kSprite;
        restore();
        jump(ctx, p_mnk::f_0600F03E);
    };
    const u32 phase = ld8(slot + kPhase);
    if (phase == 2) {
        c.run(0x0C, 0x14, 5);
        c.call(p_mnk::f_060163C2, 0x14, slot);
        c.run(0x18, 0x1C, 3);
        // The two tests have opposite senses: a nonzero result ends the flight here, a zero result
        // ends it in the next one.
        if (c.call(p_mnk::f_060165E4, 0x1C, slot) != 0) return end();
        c.run(0x22, 0x26, 3);
        if (c.call(p_mnk::f_06027F00, 0x26, slot) == 0) return end();
        c.run(0x2C, 0x30, 3);
        c.call(p_mnk::f_0601612A, 0x30, slot + kSprite);
        return draw();
    }
    // Phases above 2 return without drawing or clearing the slot.
    if (phase > 1) {
        c.run(0x36, 0x3A, 3);
        restore();
        return rts(ctx);
    }
    if (phase == 0) {
        c.run(0x3C, 0x6C, 25);
        st8(slot, kKind);
        st16(slot + kDrawFlags, 0x0080);
        st32(slot + kGraphics, kGraphicsTable);
        st16(slot + kBaseColour, kColourWord);
        st16(slot + kColour, kColourWord);
        st8(slot + kScorers, 0);
        // A zero hit mask holds while mounted; the release sets it to 0x41.
        st8(slot + kHitMask, 0);
        st16(slot + kPattern, 0);
        st8(slot + kSprite, 8);
        st16(slot + kBaseSize, 0x0140);
        st8(slot + kPhase, ld8(slot + kPhase) + 1);
        c.call(p_mnk::f_0601617C, 0x6C, slot + kSprite, kMountedScript);
    }
    c.run(0x70, 0x74, 3);
    const u32 parent = r[13] = c.call(p_mnk::f_06032912, 0x74, slot);
    c.run(0x78, 0xA8, 24);
    // A projectile that has lost its parent before release is removed, not launched.
    if (parent == 0) return end();
    st16(slot + kHeading, ld16(parent + kHeading));
    const u32 table = ld16(slot + kSide) != 0 ? kRightSide : kLeftSide;
    // Each parent pattern has four bytes, a signed x and y. The right table has room for 33 points
    // before the left one begins, so patterns 0 to 32 fit.
    const u32 point = table + 4 * ld16(parent + kPattern);
    for (u32 k = 0; k < 2; k++) {
        const u32 v = lds16(point + 2 * k);
        const u32 at = k == 0 ? kX : kY;
        // Scales the offset by 1.25 and shifts it to 16.16: 8 becomes 10.0. The shift rounds down,
        // so -6 becomes -6 - 2 = -8.0.
        st32(slot + at, ld32(slot + at) + ((v + u32(i32(v) >> 2)) << 16));
    }
    const u32 flags = c.call(p_mnk::f_0601612A, 0xA8, slot + kSprite);
    c.run(0xAC, 0xB0, 3);
    if ((flags & 1) != 0) {
        c.run(0xB2, 0xDC, 22);
        // Clears the top bit of the parent's word and leaves its other bits alone.
        st16(parent + kParentFlags, ld16(parent + kParentFlags) & 0x7FFF);
        st8(slot + kHitMask, 0x41);
        st8(slot + kScorers, 0);
        st16(slot + kHitShape, 1);
        // The speed is stored, and the heading copied above, before f_06034D68 gets the record.
        st16(slot + kSpeed, ld16(kSpeedTable + ((ld32(p_mnk::kGameProgress) >> 4) << 1)));
        c.call(p_mnk::f_06034D68, 0xDC, slot + kSprite);
        c.run(0xE0, 0xE8, 5);
        // Flight begins with the next call; this one still ends by drawing the projectile at its
        // mounted place.
        st8(slot + kPhase, 2);
        c.call(p_mnk::f_0601617C, 0xE8, slot + kSprite, kFlightScript);
        c.run(0xEC, 0xF0, 3);
        c.call(p_mnk::f_060120EC, 0xF0, kReleaseSound);
    }
    c.run(0xF4, 0xFC, 5);
    draw();
}

} // namespace p_stg_l
