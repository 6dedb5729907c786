// A projectile held on its parent until its script's release entry, then
// turned toward the nearer player and flown straight until it leaves the
// screen or is shot.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Steps one projectile slot per call, with the byte at kPhase choosing the work. Phase 0 fills in
// the slot and runs straight on into phase 1, which looks up the parent, steps the script and
// waits for bit 0 of the step's result. That bit triggers the release and phase 2, in which the
// slot is moved, tested and drawn. The end and draw closures both undo the stack frame, so a path
// must stop after calling one.
Routine r_060E97EC{module, 0x060E97EC, f_060E97EC, 150};

namespace {
constexpr u32 kKind = 0xA1;
constexpr u32 kPhase = 0x02;
constexpr u32 kSprite = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kScorers = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kParentFlags = 0x70;
constexpr u32 kScript = 0x060F0DE4;
constexpr u32 kSpeedTable = 0x060F2648;
constexpr u32 kGraphicsTable = 0x060F5EC0;
constexpr u32 kColourWord = 0x0100;
constexpr u32 kReleaseSound = 40;
} // namespace

void f_060E97EC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E97EC);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 7);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 frame = r[15];
    const u32 slot = r[14] = r[4];
    const auto restore = [&] {
        r[15] += 4;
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
        // r4 is loaded before restore(), which leaves it alone. The jump then runs with the
        // caller's pr back in place, so the drawing routine returns straight to that caller.
        r[4] = slot + kSprite;
        restore();
        jump(ctx, p_mnk::f_0600E9CE);
    };
    const u32 phase = ld8(slot + kPhase);
    if (phase == 2) {
        c.run(0x0E, 0x16, 5);
        c.call(p_mnk::f_060163C2, 0x16, slot);
        c.run(0x1A, 0x1E, 3);
        // Both tests follow the move, so they judge the new position.
        if (c.call(p_mnk::f_060165E4, 0x1E, slot) != 0) return end();
        c.run(0x24, 0x28, 3);
        if (c.call(p_mnk::f_06027F00, 0x28, slot) == 0) return end();
        c.run(0x2E, 0x32, 3);
        c.call(p_mnk::f_0601612A, 0x32, slot + kSprite);
        return draw();
    }
    if (phase > 1) {
        c.run(0x38, 0x3C, 3);
        restore();
        return rts(ctx);
    }
    if (phase == 0) {
        c.run(0x3E, 0x6A, 23);
        st8(slot, kKind);
        st16(slot + kDrawFlags, 0x0080);
        st32(slot + kGraphics, kGraphicsTable);
        st16(slot + kBaseColour, kColourWord);
        st16(slot + kColour, kColourWord);
        st8(slot + kScorers, 0);
        // No hit bits while held; the release below sets the mask to 0x41.
        st8(slot + kHitMask, 0);
        st16(slot + kPattern, 0);
        st8(slot + kSprite, 8);
        st8(slot + kPhase, ld8(slot + kPhase) + 1);
        c.call(p_mnk::f_0601617C, 0x6A, slot + kSprite, kScript);
    }
    c.run(0x6E, 0x72, 3);
    st32(frame, c.call(p_mnk::f_06032912, 0x72, slot));
    c.run(0x76, 0x7E, 5);
    // Ending here on a zero parent means the release below has a real address to write through.
    if (ld32(frame) == 0) return end();
    const u32 flags = c.call(p_mnk::f_0601612A, 0x7E, slot + kSprite);
    c.run(0x82, 0x86, 3);
    if ((flags & 1) != 0) {
        c.run(0x88, 0xAE, 20);
        const u32 parent = ld32(frame);
        // Clears the top bit of the parent's word and keeps the other fifteen: 0x8003 becomes
        // 0x0003.
        st16(parent + kParentFlags, ld16(parent + kParentFlags) & 0x7FFF);
        st8(slot + kHitMask, 0x41);
        st8(slot + kScorers, 0);
        st16(slot + kHitShape, 1);
        // Progress is divided by 16, then scaled to 2-byte entries: 37 gives entry 2, at byte
        // offset 4.
        st16(slot + kSpeed, ld16(kSpeedTable + ((ld32(p_mnk::kGameProgress) >> 4) << 1)));
        st16(slot + kHeading, c.call(p_mnk::f_06031B90, 0xAE, slot + kSprite));
        c.run(0xB2, 0xB6, 3);
        c.call(p_mnk::f_06034D68, 0xB6, slot + kSprite);
        c.run(0xBA, 0xC2, 5);
        st8(slot + kPhase, 2);
        c.call(p_mnk::f_060120EC, 0xC2, kReleaseSound);
    }
    c.run(0xC6, 0xCE, 5);
    draw();
}

} // namespace p_stg_l
