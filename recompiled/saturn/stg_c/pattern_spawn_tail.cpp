// An entry in the overlay's data area that branches into the burst-firing
// enemy's closing steps: the shot pattern, the view-box test, and removal or
// the placement and drawing. It only makes sense inside that enemy's frame.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/burst_enemy.h"

namespace p_stg_c {

// Finishes one pass of the burst-firing enemy from a point inside its routine: makes the shot if
// asked, then either removes the enemy or draws it. Nothing is pushed here, so r4, r9, r10, r12,
// r14 and the stack slot at r15 must already be as that routine keeps them, and
// burst_closing_steps releases that frame on both ways out.
Routine r_060E6298{module, 0x060E6298, f_060E6298, 175};

namespace {
constexpr u32 kLiteral = 0x060E636E;
constexpr u32 kShotList = 0x06071DDC;
constexpr u32 kTailShotX = 52, kTailShotY = 56, kTailShotZ = 60, kTailShotSpeed = 88, kTailShotHeading = 94;
constexpr u32 kTailShotWord = 112;
constexpr u32 kPush = 3;

namespace ret {
constexpr u32 kPattern = 0x060E5356, kViewBox = 0x060E53EA, kRemove = 0x060E53F2;
} // namespace ret

} // namespace

void burst_closing_steps(SH2Context& ctx, const Timing& tm, bool shot) {
    u32* r = ctx.r;
    if (shot) {
        r[4] += 16;
        r[5] = kShotList;
        r[7] = 64;
        polled_call(ctx, tm, p_mnk::f_06031F9E, ret::kPattern);
        // The new shot's address stays in the frame's stack slot, and last() reads it from there
        // for each field.
        st32(r[15], r[0]);
    }
    if (shot && r[0] != 0) {
        const u32 s = r[14];
        auto last = [&] { return ld32(r[15]); };
        st16(last() + kTailShotHeading, ld16(s + part::kHeading) + 0x8000);
        // Adding 0x80 rounds the heading to the nearest of 256 directions: 0x12C0 becomes 0x13,
        // and 0xFF80 wraps round to 0.
        const u32 i = (u32(i32(lds16(last() + kTailShotHeading) + 0x80) >> 8)) & 0xFF;
        st32(last() + kTailShotX, ld32(last() + kTailShotX) + (p_mnk::direction_x(i) * kPush << 10));
        st32(last() + kTailShotY, ld32(last() + kTailShotY) - (p_mnk::direction_y(i) * kPush << 10));
        st32(last() + kTailShotZ, ld32(s + part::kZ));
        st16(last() + kTailShotSpeed, ld16(s + part::kSpeed));
        st16(last() + kTailShotWord, r[10]);
    }
    r[4] = r[14];
    polled_call(ctx, tm, p_mnk::f_0604ED24, ret::kViewBox);
    if (r[0] == 0xFFFFFFFFu) {
        r[4] = r[14];
        polled_via(ctx, tm, r[9], ret::kRemove);
        st8(r[14], r[12]);
        burst_enemy::release_frame(ctx);
        return rts(ctx);
    }
    // r4 is set first, since r14 need not hold the enemy once the frame is released. The drawing
    // routine then returns straight to the enemy's caller.
    r[4] = r[14];
    burst_enemy::release_frame(ctx);
    branch_poll(ctx, tm);
    place_record_and_draw(ctx, tm);
}

void f_060E6298(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6298);
    ctx.r[8] = lds16(kLiteral);
    branch_poll(ctx, c.tm);
    burst_closing_steps(ctx, c.tm, true);
}

} // namespace p_stg_c
