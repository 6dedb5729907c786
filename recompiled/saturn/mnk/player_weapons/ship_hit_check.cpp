// The ship's hit check, once a frame: the shot buttons leave the held word,
// the hits the collision code counted turn into one report unless the ship
// is flashing, and the ship enters the hit list being filled. Beside it, the
// smallest vertical distance from an object to a present player.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601D9F2{module, 0x0601D9F2, f_0601D9F2, 111};
Routine r_0601DAD0{module, 0x0601DAD0, f_0601DAD0, 52};

namespace {
constexpr u32 kNormalHitSize = 2;
constexpr u32 kWideHitSize = 4;
} // namespace

void f_0601D9F2(SH2Context& ctx) {
    enter(ctx, r_0601D9F2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 s = r[14] = r[4];
    const u32 p = current_player();

    // 1. The shot buttons leave the held word.
    block(ctx, tm, 12);
    const u32 shots = lds16(kControlSettings + exts8(control::kRecordSize * p) + control::kShotMask);
    st16(kHeldButtons, ld16(kHeldButtons) & (0xFFFF - shots));

    // 2. Counted hits: a report unless the ship flashes; dropped either way.
    block(ctx, tm, 5);
    r[13] = 0;
    if (ld16(s + ship_slot::kHits) != 0) {
        block(ctx, tm, 5);
        if (ld8(s + ship_slot::kFlash) == 0) {
            block(ctx, tm, 4);
            st8(s + ship_slot::kFlash, ld8(s + ship_slot::kHits + 1));
            r[13] = 0xFFFFFFFF;
        }
        block(ctx, tm, 2);
        st16(s + ship_slot::kHits, 0);
    }

    // 3-5. Class and size, and the entry with the box the flag word picks.
    block(ctx, tm, 12);
    st8(s + ship_slot::kClass, kShipClass);
    u32 box;
    if ((ld16(kPlayerFlagWord) & ld16(kHitBoxBits + 2 * p)) != 0) {
        block(ctx, tm, 6);
        st8(s + ship_slot::kHitSize, kWideHitSize);
        box = ld32(kWideHitBoxes + 4 * p);
    } else {
        block(ctx, tm, 6);
        st8(s + ship_slot::kHitSize, kNormalHitSize);
        box = ld32(kHitBoxes + 4 * p);
    }
    r[4] = s;
    r[5] = box;
    polled_call(ctx, tm, f_060298C0, 0x0601DAA6);

    // 6-7.
    block(ctx, tm, 12);
    st8(s + ship_slot::kToucher, 0);
    r[0] = r[13];
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601DAD0(SH2Context& ctx) {
    enter(ctx, r_0601DAD0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = 0xFFFFFFFF;
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 5);
        if (ld8(kPlayerPresent + p) == 0) continue;
        block(ctx, tm, 6);
        r[4] = ld32(r[14] + ship_slot::kY) - ld32(kPlayerPositions + 12 * p + 4);
        polled_call(ctx, tm, f_06056D1C, p == 0 ? 0x0601DAF2 : 0x0601DB14);
        block(ctx, tm, 6);
        if (i32(r[13]) < 0 || i32(r[0]) < i32(r[13])) r[13] = r[0];
    }
    block(ctx, tm, 10);
    r[0] = r[13];
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
