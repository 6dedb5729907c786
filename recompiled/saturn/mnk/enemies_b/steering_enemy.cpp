// A small enemy that sinks faster and faster (its y velocity grows by 1/32 a
// frame up to 3.0) while its depth closes on 0, and after a wait of 30
// frames pushes its x velocity toward the nearer player every frame. Shot
// down, its slot becomes the common explosion object.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"

namespace p_mnk {

// The phases differ only in how they treat x: 1 counts the wait down, 2 steers, and 3 leaves the x
// velocity alone. Phase 0 sets up and falls through into 1, so a new enemy already moves and is
// drawn on its first frame. All of them end in common, which sinks the enemy, tests whether it is
// finished and queues it. The entry also builds an eight-byte hit record on the stack, which
// common passes to the hit test and leave drops.
Routine r_0602F1B4{module, 0x0602F1B4, f_0602F1B4, 176};

namespace {
using namespace helper_slot;

constexpr u32 kWait = 122;
// 1/32 in 16.16 fixed point (2048 / 65536), used for the sinking as well as the steering.
constexpr u32 kPush = 0x800;
constexpr i32 kTopSinkSpeed = 0x00030000;

void leave(SH2Context& ctx) {
    u32* r = ctx.r;
    r[15] += 8;
    ctx.pr = pop(ctx);
    for (int i = 12; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x44, 0x5C, 12);
    st8(r[14] + slot::kKind, 0x83);
    st16(r[14] + 16 + helper_record::kPattern, 0xF9);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    st16(r[14] + enemy_slot::kSavedColour, 0xE0);
    st16(r[14] + kColour, 0xE0);
    c.run(0x5E, 0x7C, 14);
    st8(r[14] + enemy_slot::kHitClass, 0xC5);
    st8(r[14] + enemy_slot::kPlayerBits, 0x20);
    st8(r[14] + hit_slot::kFlash, 0);
    st8(r[14] + enemy_slot::kMultiplier, 0);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st16(r[14] + kScale, 0x180);
    st8(r[14] + kHalfSize, 12);
    c.run(0x7E, 0x96, 12);
    st16(r[14] + enemy_slot::kHitPoints, 10);
    st8(r[14] + enemy_slot::kPower, 10);
    // The set-up frame already counts: the wait drops to 29 in the same call, reaches 0 on the
    // 30th, and steering begins on the 31st.
    st16(r[14] + kWait, 30);
    st16(r[14] + b_slot::kStayTimer, 45);
    st16(r[14] + kSpeed, 0x100);
    c.call(f_06034D68, 0x96, r[14] + 16);
    c.run(0x9A, 0x9C, 2);
    c.call(f_0600C1F4, 0x9C, r[14] + 16);
    c.run(0xA0, 0xA6, 5);
    st8(r[14] + slot::kPhase, 1);
    c.call(f_060120EC, 0xA6, 43);
}

void common(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x100, 0x10C, 8);
    const u32 vy = ld32(r[14] + kVelocityY);
    // The limit is tested before the step. Starting from 0, 96 steps land on 3.0 exactly; a value
    // just below it, such as 0x2FFFF, still gains a full step and ends at 0x307FF. The signed test
    // lets an upward velocity be turned round too.
    if (i32(vy) < kTopSinkSpeed) st32(r[14] + kVelocityY, vy + kPush);
    c.run(0x10E, 0x112, 4);
    c.call(f_0602AA4A, 0x112, r[14] + 16, 0x00010000);
    c.run(0x116, 0x118, 2);
    c.call(f_060163C2, 0x118, r[14]);
    c.run(0x11C, 0x11E, 2);
    if (c.call(f_060165E4, 0x11E, r[14]) != 0) {
        c.run(0x122, 0x126, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x128, 0x12A, 2);
    // r15 must still point at the hit record copied on entry. On -1 the slot is handed over to the
    // explosion handler, so it must not be freed here as it is above.
    if (c.call(f_06027A2E, 0x12A, r[14], r[15]) == 0xFFFFFFFF) {
        c.run(0x12E, 0x132, 4);
        c.call(f_06007EC8, 0x132, kExplosionHandler, r[14]);
        return leave(ctx);
    }
    c.run(0x136, 0x138, 2);
    c.call(f_0600F03E, 0x138, r[14] + 16);
    c.run(0x13C, 0x15E, 10);
    leave(ctx);
}
} // namespace

void f_0602F1B4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602F1B4);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    for (int i = 14; i >= 12; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    c.run(0x14, 0x30, 14);
    st32(r[15], ld32(kSteeringHitRecord));
    st32(r[15] + 4, ld32(kSteeringHitRecord + 4));
    r[12] = 0;
    const u32 phase = ld8(r[14] + slot::kPhase);
    switch (phase) {
    case 0:
        set_up(ctx, c);
        [[fallthrough]];
    case 1: {
        c.run(0xAA, 0xB8, 8);
        const u32 wait = (ld16(r[14] + kWait) - 1) & 0xFFFF;
        st16(r[14] + kWait, wait);
        if (wait == 0) st8(r[14] + slot::kPhase, 2);
        return common(ctx, c);
    }
    case 2: {
        c.run(0xBA, 0xBC, 2);
        const u32 player = c.call(f_06031CE8, 0xBC, r[14] + 16);
        c.run(0xC0, 0xD6, 14);
        const u32 vx = ld32(r[14] + kVelocityX);
        // Positions lie 12 bytes apart with x first, so player 1 is read at +12. Equal x counts as
        // left: a velocity of 0x400 then becomes -0x400.
        const bool right = i32(ld32(kPlayerPositions + 12 * player)) > i32(ld32(r[14] + kX));
        st32(r[14] + kVelocityX, right ? vx + kPush : vx - kPush);
        return common(ctx, c);
    }
    case 3:
        return common(ctx, c);
    default:
        c.run(0x30, 0x32, 3);
        return leave(ctx);
    }
}

} // namespace p_mnk
