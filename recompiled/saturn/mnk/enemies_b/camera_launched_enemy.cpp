// An enemy that starts one unit in front of the camera and flies off at a
// fixed speed along half a turn, pitched frame by frame by its script's flags
// byte, firing aimed shots while that byte is 0x40. Once behind the plane of
// depth 0 it goes when it leaves the view or passes the reference depth, and
// scatters a fragment while it is just above that depth.
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"

namespace p_mnk {

// Runs one frame of the enemy by its phase: 0 sets it up, 1 flies it, 2 frees the slot. Setting up
// takes a frame of its own, and flight begins with the next call. flight never frees the slot
// itself: it sets phase 2 and leaves, so the slot lasts until the following call. The entry also
// copies the two longs of the hit record to the stack, and flight passes their address to
// hand_over_check as its last step before leaving.
Routine r_0602E6E0{module, 0x0602E6E0, f_0602E6E0, 476};

namespace {
using namespace helper_slot;

constexpr u32 kHitRecord = 0x0606FB10;
constexpr u32 kFlightScript = 0x0606F9B8;
constexpr u32 kFiringFlags = 0x40;

// Mirrors the entry's pushes: 8 bytes of locals, PR, r8, then r11 up to r14.
void leave(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x35C, 0x36A, 13);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 11; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    fighter_set_up(ctx, c, 0x30, 0x200, false);
    c.run(0xEA, 0xEA, 1);
    // The mask leaves 0 to 31 whole units and the constant takes off 16, so the offset runs from
    // -16 to +15. Random bits of 0x00050000 give 0xFFF50000, which is -11.
    const u32 offset = (c.random(0xEA) & 0x001F0000) + 0xFFF00000;
    c.run(0xEE, 0x106, 16);
    st32(r[14] + kX, ld32(r[14] + kX) + offset);
    st32(r[14] + kY, ld32(r[14] + kY) + ld32(kPlayYMin));
    c.call(f_0601617C, 0x106, r[14] + 16, kFlightScript);
    c.run(0x10A, 0x11C, 14);
    st32(r[14] + kZ, ld32(kCameraPosition + 8) + 0xFFFF0000);
    st8(r[14] + slot::kPhase, 1);
    c.call(f_0600C1F4, 0x11C, r[14] + 16);
    r[13] = kFirstShotDelays;
    shot_set_up(ctx, c, 0x120);
    c.run(0x158, 0x160, 6);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    leave(ctx, c);
}

void flight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x162, 0x174, 13);
    const u32 record = r[14] + 16;
    // The script stands still on pattern 64 while the depth is above 28 units; at exactly 28 it
    // steps again.
    if (!(ld16(record + helper_record::kPattern) == 64 && i32(ld32(r[14] + kZ)) > 0x001C0000)) {
        c.run(0x176, 0x178, 2);
        c.call(f_0601612A, 0x178, record);
    }
    c.run(0x17C, 0x194, 14);
    st16(r[14] + kHeading, 0x8000);
    // The flags byte counts 128 to the turn: 0x20 gives 0x4000, a quarter, and 0x40 gives 0x8000,
    // a half. Bit 7 falls off in the 16-bit store.
    st16(r[14] + b_slot::kPitch, ld8(record + helper_record::kFlags) << 9);
    st16(r[14] + kSpeed, 0x300);
    c.call(f_06034EBC, 0x194, record);
    c.run(0x198, 0x19A, 2);
    c.call(f_06016378, 0x19A, r[14]);
    c.run(0x19E, 0x1A0, 2);
    c.call(f_0601715C, 0x1A0, r[14]);
    c.run(0x1A4, 0x1AA, 6);
    if (i32(ld32(r[14] + kZ)) < 0) {
        c.run(0x1AC, 0x1AE, 2);
        if (c.call(f_0603171E, 0x1AE, r[14]) != 0) {
            c.run(0x1B2, 0x1B6, 4);
            st8(r[14] + slot::kPhase, 2);
            return leave(ctx, c);
        }
        c.run(0x1B8, 0x1C6, 11);
        const i32 depth = reference_depth();
        const u32 z = ld32(r[14] + kZ);
        if (depth > i32(z)) {
            c.run(0x1C8, 0x1CC, 4);
            st8(r[14] + slot::kPhase, 2);
            return leave(ctx, c);
        }
        c.run(0x1CE, 0x1D8, 8);
        // True for less than 16 units above the reference depth. With that depth at -40, a depth
        // of -30 scatters a fragment and -24 does not; -41 has already left above.
        if (depth > i32(z + 0xFFF00000)) depth_fragment(ctx, c, 0x1DA, true, false);
    }
    c.run(0x1E8, 0x1F4, 10);
    // The order matters: shot_due is asked only when the flags byte matches and bit 0x40 of the
    // word is clear, and fire_aimed runs only on its yes.
    if (ld8(record + helper_record::kFlags) == kFiringFlags &&
        (ld16(r[14] + enemy_slot::kWordA) & 0x40) == 0 && shot_due(ctx, c, 0x1F6))
        fire_aimed(ctx, c, 0x220);
    c.run(0x244, 0x246, 2);
    c.call(f_0602AA2A, 0x246, record);
    c.run(0x24A, 0x24C, 2);
    c.call(f_0600E6E6, 0x24C, record);
    c.run(0x250, 0x252, 2);
    c.call(f_06031310, 0x252, r[14]);
    r[12] = 0x06007EC8;
    hand_over_check(ctx, c, 0x256, r[15]);
    leave(ctx, c);
}
} // namespace

void f_0602E6E0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602E6E0);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 12);
    for (int i = 14; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[15] -= 8;
    c.run(0x16, 0x2E, 18);
    st32(r[15], ld32(kHitRecord));
    st32(r[15] + 4, ld32(kHitRecord + 4));
    r[11] = helper_callee::kRandom;
    r[12] = kGameProgress;
    r[13] = 0;
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return flight(ctx, c);
    case 2:
        c.run(0x36C, 0x370, 4);
        free_slot(r[14]);
        return leave(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk
