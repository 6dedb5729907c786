// Stage 1's scenery on its linked entries: entries 0 and 1 close in on the
// camera by forward_speed; entry 2 also raises RBG0 once it is in front,
// ramps RBG0's colour-calculation ratio with its depth and gives up its entry
// before it reaches the camera plane. Entry 1's second look reopens it with a
// sideways step every fifth frame and starts the descending sprite.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_1 {

// Moves scenery entries in depth and keeps RBG0's and NBG1's display settings in step with them.
// Two callbacks do nothing but the depth step; the third adds a one-time priority change, a ratio
// that follows depth, and a release that clears its own callback. The second-look routine opens an
// entry and installs the sideways callback by its address, then ends in a jump that starts the
// sprite. Register changes go to memory images together with a mark on the changed group.
Routine r_060E0108{module, 0x060E0108, f_060E0108, 21};
Routine r_060E0132{module, 0x060E0132, f_060E0132, 60};
Routine r_060E01AA{module, 0x060E01AA, f_060E01AA, 8};
Routine r_060E01BA{module, 0x060E01BA, f_060E01BA, 8};
Routine r_060E01CA{module, 0x060E01CA, f_060E01CA, 91};

namespace {
constexpr u32 kStateBits = 0x7F, kCallbackOn = 0x80;
constexpr u32 kRbg0 = 1, kRbg0Priority = 5, kNbg1 = 8, kNbg1Priority = 2;
constexpr u32 kCameraPlane = 0x01000000, kRelease = 0x00800000, kFar = 0x01100000;
constexpr u32 kLeastRatio = 15;
constexpr u32 kRbg0ColourCalcOff = 0xFFEF;

// The second look's data in the overlay image.
constexpr u32 kSecondLookConfig = 0x060E88BC, kSecondLookTemplate = 0x060EC154;
constexpr u32 kDescendingSprite = 0x060E06B8; // its handler
constexpr u32 kSpriteFirstSlot = 320, kSpriteSlots = 64;
constexpr u32 kXStep = 0x00400000, kXMask = 0x03FFFFFF;

// The old depth into r1; the depth moved on by forward_speed.
void depth_step(SH2Context& ctx, u32 e) {
    // The old depth is saved before the sum is stored, so the entry keeps both this frame's and
    // the last frame's depth.
    u32* r = ctx.r;
    r[1] = ld32(e + entry::kZ);
    st32(e + entry::kPreviousZ, r[1]);
    r[2] = ld32(kForwardSpeed);
    r[3] = r[1] + r[2];
    st32(e + entry::kZ, r[3]);
}
} // namespace

void f_060E01AA(SH2Context& ctx) {
    const StageCode c(ctx, r_060E01AA);
    c.run(0x00, 0x0E, 8);
    depth_step(ctx, ctx.r[4]);
    rts(ctx);
}

void f_060E01BA(SH2Context& ctx) {
    const StageCode c(ctx, r_060E01BA);
    c.run(0x00, 0x0E, 8);
    depth_step(ctx, ctx.r[4]);
    rts(ctx);
}

void f_060E01CA(SH2Context& ctx) {
    const StageCode c(ctx, r_060E01CA);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 8);
    save(ctx, 13);
    r[14] = r[4];
    const u32 e = r[14];
    // The low seven bits serve as a done mark: 0x80 becomes 0x81 after the priority is set, so
    // this runs once. The depth tested is the one before this frame's step.
    if ((ld8(e + entry::kCallbackControl) & kStateBits) == 0 && i32(ld32(e + entry::kZ)) > 0) {
        c.call(p_stv::f_0605B17C, 0x16, kRbg0, kRbg0Priority);
        c.run(0x1A, 0x20, 4);
        st8(e + entry::kCallbackControl, ld8(e + entry::kCallbackControl) + 1);
    }
    c.run(0x22, 0x34, 10);
    depth_step(ctx, e);
    const u32 z = ld32(e + entry::kZ);
    const u32 d = kCameraPlane - z;
    // d at or below 0x00800000 means the new depth has reached 0x00800000, half the way to the
    // plane.
    if (i32(d) <= i32(kRelease)) {
        c.stepped(0x36, 0x5E, 20, [&](SteppedRun& run) { edit_control(run, kRbg0ColourCalcOff, 0); });
        // Control, callback and flags are all cleared before the jump, so the entry no longer
        // names this routine when the closing call takes over.
        st8(e + entry::kCallbackControl, 0);
        st32(e + entry::kCallback, 0);
        st16(e + entry::kFlags, 0);
        r[4] = lds16(e + entry::kScreen);
        r[5] = kClosingScreenConfig;
        restore(ctx, 13);
        // The saved registers are back before the jump, so the callee returns straight to this
        // routine's caller.
        jump(ctx, p_stv::f_0605B820);
        return;
    }
    // Here the depth is negative. Only above -0x00100000 is the ratio held at 15; further out the
    // register image is left alone.
    if (i32(d) > i32(kCameraPlane)) {
        c.run(0x60, 0x66, 4);
        if (i32(d) < i32(kFar)) {
            c.stepped(0x68, 0x74, 7, [&](SteppedRun& run) {
                mark_group(run, vdp2::kChangedRatios);
                run.access();
                st16(vdp2::kRbg0Ratio, kLeastRatio);
            });
        }
    } else {
        c.stepped(0x76, 0x7E, 6, [&](SteppedRun& run) { mark_group(run, vdp2::kChangedRatios); });
        // The depth now lies from 0 up to just below 0x00800000. A result of 64 gives 8 + 15 = 23,
        // and 127 gives 15 + 15 = 30, so the ratio rises as the entry nears.
        const u32 whole = c.call(p_stv::f_06057B54, 0x80, z);
        c.stepped(0x84, 0x8E, 6, [&](SteppedRun& run) {
            run.access();
            st16(vdp2::kRbg0Ratio, u32(i32(exts16(whole)) >> 3) + kLeastRatio);
        });
    }
    c.run(0x90, 0x98, 5);
    restore(ctx, 13);
    rts(ctx);
}

void f_060E0108(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0108);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 10);
    push(ctx, ctx.pr);
    const u32 e = r[4];
    const u32 n = lds16(e + entry::kCounter);
    st16(e + entry::kCounter, n + 1);
    // This helper takes its operands in r1 and r0, not in the usual argument registers. The count
    // before the increment is used, so a count of 0 already steps.
    r[1] = n;
    r[0] = 5;
    const u32 m = c.call(p_stv::f_060531F4, 0x14);
    c.run(0x18, 0x28, 9);
    // The mask wraps x at 0x04000000: 0x03C00000 plus one step gives 0, so sixteen steps make a
    // full round.
    if (m == 0) st32(e + entry::kX, (ld32(e + entry::kX) + kXStep) & kXMask);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E0132(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0132);
    u32* r = ctx.r;
    c.run(0x00, 0x06, 4);
    push(ctx, ctx.pr);
    c.call(p_stv::f_0605B17C, 0x08, kNbg1, kNbg1Priority);
    const u32 e = c.call(p_stv::f_06021D00, 0x14, kSecondLookConfig, kSecondLookTemplate, 0, 1);
    c.run(0x18, 0x1A, 2);
    // With a result of 0 there is no entry to fill in, yet the colour settings and the sprite
    // start below still go ahead.
    if (e != 0) {
        c.run(0x1C, 0x2A, 8);
        st32(e + entry::kCallback, r_060E0108.address);
        st8(e + entry::kCallbackControl, kCallbackOn);
        st16(e + entry::kModeB2, 0);
        st16(e + entry::kMode, 0);
    }
    c.stepped(0x2C, 0x6A, 31, [&](SteppedRun& run) {
        // Each mask removes just the bit that is then set, bit 9 and then bit 1, leaving the other
        // bits alone.
        edit_control(run, 0xFDFF, 0x0200);
        edit_control(run, 0xFFFD, 0x0002);
        mark_group(run, vdp2::kChangedSpriteRatios);
        run.access();
        const u32 sprite_ratio = ld16(vdp2::kSpriteRatio);
        run.access();
        // Only the low byte is replaced: 0x1F1F would become 0x1F05.
        st16(vdp2::kSpriteRatio, (sprite_ratio & 0xFF00) | 0x0005);
    });
    r[4] = kDescendingSprite;
    r[5] = kSpriteFirstSlot;
    r[6] = kSpriteSlots;
    // pr is restored before the jump, so the sprite starter returns to this routine's caller.
    ctx.pr = pop(ctx);
    jump(ctx, p_stv::f_06005CD8);
}

} // namespace p_arcade_1
