// The set piece that drives the rotation background: a point travelling from
// a fixed start to the image's target point, which RBG0 follows in scroll and
// zoom every frame, throwing debris on the way and a last shower on arrival.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Takes one object through its phases, one call to f_060E64EC a frame: set-up, screen
// configuration, the approach, then the countdown in finale. Set-up reserves the record that
// frame_step reaches through kPieces, and scroll and depth are kept there from one frame to the
// next. Every path ends in leave, directly or through frame_step, because the entry builds a stack
// frame that has to be taken down. frame_step also uses that frame's 16 local bytes for its
// projection, so the two must agree on the size.
Routine r_060E64EC{module, 0x060E64EC, f_060E64EC, 248};

namespace {
constexpr u32 kKindByte = 115;
constexpr u32 kFirstRecordByte = 240;
constexpr u32 kFinale = 122;    // signed halfword
constexpr u32 kFragments = 150; // byte
constexpr u32 kTarget = 0x060EFB34;
constexpr u32 kVramConfig = 0x060ED978;
constexpr u32 kScreenConfig = 0x060EDF00;
constexpr u32 kFollower = 0x060E6838;
constexpr u32 kColourOffset = 0x0601522C;
constexpr u32 kMessage = 0x060372B4;
constexpr u32 kMusic = 0x8068;
constexpr u32 kRbg0 = 1;
// 512.0 in 16.16. It is the reference depth for the zoom and also the first vertical scroll that
// set-up stores.
constexpr u32 kDepthScale = 0x02000000;
// 10.0 in 16.16, used both as the arrival distance and as the value Y must fall below before the
// music starts.
constexpr u32 kMargin = 0x000A0000;
constexpr u32 kScrollBaseX = 0x004F0000, kScrollBaseY = 0x001D0000;
constexpr u32 kDoubleHigh65536 = 0x40F00000;

// The reserved record's fields.
constexpr u32 kScrollX = 60, kScrollY = 64, kDepth = 68;

namespace at {
constexpr u32 kReserve = 0x1A, kMusicCall = 0x4C, kThrow = 0x5E, kReload = 0x64;
constexpr u32 kSpeed = 0x70, kAim = 0x80, kEffect = 0xA0, kFind = 0xB2, kFollow = 0xC2;
constexpr u32 kFinaleThrow = 0xD4, kMessageCall = 0xE2, kShower = 0xF4, kRestore = 0x102;
constexpr u32 kVram = 0x112, kScreen = 0x11C, kPriority = 0x126;
constexpr u32 kMove = 0x136, kOpen = 0x13E, kPlace = 0x14A, kScale = 0x156, kInverse = 0x160;
constexpr u32 kZoom = 0x16A, kProject = 0x17E, kClose = 0x1DE;
struct Sites {
    u32 to_double, multiply, to_integer, product;
};
constexpr Sites kX{0x186, 0x194, 0x198, 0x1A0}, kY{0x1AE, 0x1BC, 0x1C0, 0x1C8};
} // namespace at

// Undoes the entry in reverse order: the 16 local bytes, the return address, then the saved
// registers. r15 must be back where the entry left it, or the wrong words are popped.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E4, 0x1EC, 5);
    ctx.r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// s x 65536 through the run-time library's doubles, as the game forms it,
// then its fixed-point product with k.
u32 scaled(const OverlayCode& c, u32 s, u32 k, const at::Sites& at) {
    SH2Context& ctx = c.ctx;
    // The 16 bytes hold two doubles, the converted s at area and the product at area + 8. Nothing
    // here raises r15 again, so the library calls have to take their stack operands away for leave
    // to find its frame.
    ctx.r[15] -= 16;
    const u32 area = ctx.r[15];
    push(ctx, area);
    ctx.r[0] = s;
    c.call(p_mnk::f_060571A4, at.to_double);
    push(ctx, 0);
    push(ctx, kDoubleHigh65536);
    push(ctx, area + 8);
    c.call(p_mnk::f_0605729C, at.multiply);
    const u32 whole = c.call(p_mnk::f_06057118, at.to_integer);
    return c.call(p_mnk::f_0605B2CC, at.product, whole, k);
}

// The scroll and depth handed to the library here are those already in the record. The new ones
// are worked out after the move and wait there for the next frame, while the zoom from m takes
// effect in this one.
void frame_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x130, 0x136, 2);
    c.call(p_mnk::f_06016330, at::kMove, s);
    c.run(0x13A, 0x13E, 2);
    const u32 r = ld32(s + l_slot::kPieces);
    ctx.r[13] = r;
    c.call(p_mnk::f_0605CC18, at::kOpen, kRbg0);
    c.run(0x142, 0x14A, 4);
    c.call(p_mnk::f_0605CC70, at::kPlace, ld32(r + kScrollX), ld32(r + kScrollY), ld32(r + kDepth));
    c.run(0x14E, 0x156, 6);
    const u32 d = ld32(p_mnk::kCameraPosition + 8) - ld32(s + l_slot::kZ);
    st32(r + kDepth, d);
    const u32 k = c.call(p_mnk::f_0605B2E0, at::kScale, d, kDepthScale);
    c.run(0x15A, 0x160, 3);
    const u32 m = c.call(p_mnk::f_0605B2E0, at::kInverse, kDepthScale, d);
    c.run(0x164, 0x16A, 3);
    c.call(p_mnk::f_0605CED6, at::kZoom, m, m);
    c.run(0x16E, 0x17E, 8);
    // The block is the 16-byte local frame: three longs of input at 0, 4 and 8, then two signed
    // halfwords of output from 12. Its address is taken before scaled lowers r15.
    const u32 block = ctx.r[15]; // the point, then the two screen words
    st32(block + 0, 0u - ld32(p_mnk::kCameraPosition + 0));
    st32(block + 4, 0u - ld32(p_mnk::kCameraPosition + 4));
    st32(block + 8, d);
    const u32 screen = block + 12;
    c.call(p_mnk::f_060040F8, at::kProject, block, screen);
    const u32 sx = u32(i32(i16(ld16(screen + 0)))), sy = u32(i32(i16(ld16(screen + 2))));
    c.run(0x182, 0x186, 3);
    const u32 px = scaled(c, sx, k, at::kX);
    c.run(0x1A4, 0x1AE, 5);
    // With X at -256.0 and sx 0 the product is 0, and the scroll is 256.0 + 79.0 = 335.0, or
    // 0x014F0000.
    st32(r + kScrollX, 0u - ld32(s + l_slot::kX) - px + kScrollBaseX);
    const u32 py = scaled(c, sy, k, at::kY);
    c.run(0x1CC, 0x1DE, 5);
    st32(r + kScrollY, 0u - ld32(s + l_slot::kY) - py + kScrollBaseY);
    c.call(p_mnk::f_0605CC2C, at::kClose);
    leave(c);
}

void throw_fragment(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(f_060E6468, jsr, s);
}

void approach(const OverlayCode& c, u32 s) {
    c.run(0x56, 0x5A, 3);
    const u32 count = ld8(s + kFragments);
    st8(s + kFragments, count - 1);
    // The test uses the count from before the decrement. A reload of 0 throws again on the next
    // frame and 1 skips a frame, while the 10 stored by phase 4 gives ten frames without a throw,
    // counting the frame that stores it.
    if ((count & 0xFF) == 0) {
        c.run(0x5C, 0x5E, 1);
        throw_fragment(c, s, at::kThrow);
        c.run(0x62, 0x64, 1);
        const u32 reload = c.random(at::kReload) & 1;
        c.run(0x68, 0x6A, 2);
        st8(s + kFragments, reload);
    }
    c.run(0x6C, 0x70, 2);
    // From 1.0 to just under 3.0 in 16.16, drawn afresh each frame.
    const u32 speed = 0x00010000 + (c.random(at::kSpeed) & 0x0001FF00);
    c.run(0x74, 0x80, 6);
    c.call(p_mnk::f_06016924, at::kAim, s + l_slot::kX, kTarget, speed, s + l_slot::kVelocityX);
    c.run(0x84, 0x96, 9);
    // The approach goes on only while Y and Z both exceed the target's by more than 10.0, compared
    // as signed values. Either one coming within the margin ends it.
    if (i32(ld32(s + l_slot::kY)) > i32(ld32(kTarget + 4) + kMargin)) {
        c.run(0x98, 0x9C, 3);
        if (i32(ld32(s + l_slot::kZ)) > i32(ld32(kTarget + 8) + kMargin)) return frame_step(c, s);
    }
    c.run(0x9E, 0xA0, 3);
    c.call(p_mnk::f_06007C38, at::kEffect, kColourOffset, 0, 7);
    c.run(0xA4, 0xAC, 4);
    // finale tests the value before decrementing it, so 50 gives 51 frames of debris, from 50 down
    // to 0.
    st16(s + kFinale, 50);
    st8(s + l_slot::kPhase, 6);
    frame_step(c, s);
}

void finale(const OverlayCode& c, u32 s) {
    c.run(0xAE, 0xB2, 2);
    // The result -1 means that no follower was found. Looking first keeps a second one from being
    // started beside it.
    if (c.call(p_mnk::f_060159E0, at::kFind, kFollower) == 0xFFFFFFFF) {
        c.run(0xB6, 0xC2, 3);
        c.call(p_mnk::f_06007CEC, at::kFollow, kFollower, p_stg_l::kEnemyFirstSlot, p_stg_l::kEnemySlots);
    }
    c.run(0xC6, 0xD0, 5);
    const i16 left = i16(ld16(s + kFinale));
    st16(s + kFinale, u32(left) - 1);
    if (left >= 0) {
        c.run(0xD2, 0xD4, 1);
        throw_fragment(c, s, at::kFinaleThrow);
        return frame_step(c, s);
    }
    c.run(0xD8, 0xE2, 3);
    const u32 message = c.call(p_mnk::f_06007CEC, at::kMessageCall, kMessage, 7, 7);
    c.run(0xE6, 0xEA, 2);
    if (message != 0) {
        c.run(0xEC, 0xEE, 2);
        st16(message + l_slot::kParam, 4);
    }
    for (u32 i = 0; i < 20; i++) {
        c.run(0xF0, 0xF4, 2);
        throw_fragment(c, s, at::kShower);
    }
    c.run(0xF8, 0x102, 4);
    // frame_step is left out on this path, since it would set RBG0's scroll and zoom again after
    // the reset configuration.
    c.call(p_mnk::f_0605EFC4, at::kRestore, kRbg0, kResetScreenConfig);
    c.run(0x106, 0x10A, 2);
    st8(s + l_slot::kKind, 0);
    leave(c);
}
} // namespace

void f_060E64EC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E64EC);
    const u32 s = ctx.r[4];
    c.run(0x00, 0x0C, 7);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[15] -= 16;
    ctx.r[14] = s;
    const u32 phase = ld8(s + l_slot::kPhase);
    c.run(0x0E, 0x14, 3);
    switch (phase) {
    case 0:
    case 1: {
        c.run(0x16, 0x1A, 3);
        st8(s + l_slot::kKind, kKindByte);
        const u32 record = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
        c.run(0x1E, 0x20, 2);
        // With no record to be had the phase stays as it was, so the next call tries again.
        if (record == 0) return leave(c);
        c.run(0x22, 0x3A, 12);
        st32(record + kScrollX, 0);
        st32(record + kScrollY, kDepthScale);
        st32(s + l_slot::kX, 0xFF000000);
        st32(s + l_slot::kY, 0x017C0000);
        st32(s + l_slot::kZ, 0xFF000000);
        st8(s + l_slot::kRecord, kFirstRecordByte);
        st8(s + l_slot::kPhase, 2);
        return frame_step(c, s);
    }
    case 2:
        c.run(0x10C, 0x112, 3);
        c.call(p_mnk::f_0605EB50, at::kVram, kVramConfig);
        c.run(0x116, 0x11C, 3);
        c.call(p_mnk::f_0605EFC4, at::kScreen, kRbg0, kScreenConfig);
        c.run(0x120, 0x126, 3);
        c.call(p_mnk::f_0605E920, at::kPriority, kRbg0, 3);
        c.run(0x12A, 0x12E, 3);
        st8(s + l_slot::kPhase, 3);
        st8(s + l_slot::kPhase, 4);
        return frame_step(c, s);
    case 3:
        c.run(0x3C, 0x3E, 2);
        st8(s + l_slot::kPhase, 4);
        return frame_step(c, s);
    case 4:
        c.run(0x40, 0x46, 4);
        // Y starts at 380.0, so the music waits for most of the descent. approach runs on either
        // path, so debris can be thrown before the music as well.
        if (i32(ld32(s + l_slot::kY)) < i32(kMargin)) {
            c.run(0x48, 0x4C, 2);
            c.call(p_mnk::f_06012004, at::kMusicCall, kMusic);
            c.run(0x50, 0x54, 3);
            st8(s + kFragments, 10);
            st8(s + l_slot::kPhase, 5);
        }
        return approach(c, s);
    case 5:
        return approach(c, s);
    case 6:
        return finale(c, s);
    default:
        return frame_step(c, s);
    }
}

} // namespace p_stg_l
