// A homing enemy that first flies straight along its spawn heading for a
// time its spawner or the game's progress sets, then chases the nearer
// player with a capped turn and speed, leaving a trail. At its end it hands
// a held trail ring to the homing trail enemy's dying and leaving phases.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"
#include "recompiled/saturn/mnk/enemies_b/trail_enemies.h"

namespace p_mnk {

// Phase 0 sets up and runs on into phase 1, the straight flight, whose timer leads to phase 2, the
// chase; both flights finish in common. Common feeds the trail, tests for the end and queues the
// enemy. The sign of the ring word decides how it ends: without a ring the slot is freed or turned
// into an explosion, with one it gets another handler along with phase 3 or 4, which this handler
// does not treat. The tables are copied to the stack on each call, and set_up and straight read
// them there.
Routine r_0602FA5C{module, 0x0602FA5C, f_0602FA5C, 471};

namespace {
using namespace helper_slot;

constexpr u32 kLocals = 88;
// The stack copies of the game-image tables; only the three eight-word
// tables are read.
constexpr u32 kCopyUnused8 = 0, kCopyUnused32 = 8, kCopyStraight = 40, kCopyReaims = 56, kCopySpeeds = 72;
constexpr u32 kSetUpSpeed = 0x200;
constexpr u32 kTurnStep = 0x400;
constexpr u32 kLeavingFrames = 20;
constexpr u32 kEndColour = 0x0680;

// Byte offset into the eight-word tables, one word for each 32 steps of progress: 70 gives index 2
// and offset 4. Progress below 256 stays within a table.
u32 band() {
    return 2 * (ld32(kGameProgress) >> 5);
}
// The ring word is read as signed: 0xFFFF is -1 and means none, while 0 is a valid ring.
bool holds_ring(u32 s) {
    return i32(lds16(s + enemy_slot::kRing)) >= 0;
}

// Mirrors the entry: the locals go first, then macl, the return address and the saved registers.
// macl is kept for the caller because homing multiplies through it.
void leave(SH2Context& ctx) {
    u32* r = ctx.r;
    r[15] += kLocals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void common(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x354, 0x35C, 6);
    if (ld16(r[14] + b_slot::kCounter) & 1) {
        c.run(0x35E, 0x364, 5);
        // On odd counts a ring holder adds to its trail, while an enemy without a ring repeats the
        // request made in set_up, so a failure there is not final.
        if (holds_ring(r[14]))
            trail_enemy_point(ctx, c, 0x366);
        else
            c.call(f_0602A594, 0x38E, r[14]);
    }
    c.run(0x392, 0x394, 2);
    c.call(f_060163C2, 0x394, r[14]);
    c.run(0x398, 0x39A, 2);
    if (c.call(f_060165E4, 0x39A, r[14]) != 0) {
        c.run(0x39E, 0x3A4, 5);
        // A slot that holds a ring cannot simply be freed, as the ring is still attached to it.
        // Phase and handler change together, because phase 4 has a meaning only for the new
        // handler.
        if (holds_ring(r[14])) {
            c.run(0x3A6, 0x3B2, 8);
            st8(r[14] + slot::kPhase, 4);
            st32(r[14] + slot::kHandler, kTrailEnemyHandler);
            st16(r[14] + b_slot::kStayTimer, kLeavingFrames);
        } else {
            c.run(0x3B4, 0x3B6, 3);
            free_slot(r[14]);
        }
        return leave(ctx);
    }
    c.run(0x3B8, 0x3BA, 2);
    if (i32(c.call(f_060279BC, 0x3BA, r[14])) < 0) {
        c.run(0x3BE, 0x3C2, 4);
        // Without a ring the common explosion takes the slot over. With one, the slot keeps its
        // ring and gets the explosion's patterns, colour and script here, before the other handler
        // carries on from phase 3.
        if (!holds_ring(r[14])) {
            c.run(0x3C4, 0x3C8, 4);
            c.call(f_06007EC8, 0x3C8, kExplosionHandler, r[14]);
            return leave(ctx);
        }
        c.run(0x3CC, 0x3EA, 14);
        st8(r[14] + slot::kPhase, 3);
        st32(r[14] + slot::kHandler, kTrailEnemyHandler);
        st32(r[14] + enemy_slot::kPatternTable, kLargeExplosionPatterns);
        st16(r[14] + 16 + helper_record::kPattern, 1);
        st16(r[14] + kColour, kEndColour);
        c.call(f_0601617C, 0x3EA, r[14] + 16, kLargeExplosionScript);
        c.run(0x3EE, 0x3F2, 4);
        c.call(f_06016E34, 0x3F2, r[14], kLeavingFrames);
        return leave(ctx);
    }
    c.run(0x3F6, 0x3F8, 2);
    c.call(f_0600F03E, 0x3F8, r[14] + 16);
    c.run(0x3FC, 0x40A, 10);
    const u32 count = ld16(r[14] + b_slot::kCounter);
    st16(r[14] + b_slot::kCounter, count + 1);
    // Tests the count from before the increment, the same parity as at the top: a count of 3 is
    // stored as 4 but still takes this step. The ring is looked up again because the request above
    // may have been granted in this frame.
    if ((count & 1) && holds_ring(r[14])) {
        c.run(0x40C, 0x40E, 2);
        c.call(f_0602F360, 0x40E, r[14]);
    }
    c.run(0x412, 0x41A, 12);
    leave(ctx);
}

void straight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1B0, 0x1C4, 12);
    const u32 timer = (ld16(r[14] + b_slot::kStayTimer) - 1) & 0xFFFF;
    st16(r[14] + b_slot::kStayTimer, timer);
    // The signed test also covers a timer of 0, which wraps to 0xFFFF, or -1, and ends the
    // straight flight at once. The timer is then reused for the number of times the chase may aim.
    if (i16(timer) <= 0) {
        c.run(0x1C6, 0x1D6, 9);
        st16(r[14] + b_slot::kStayTimer, ld16(r[15] + kCopyReaims + band()));
        st8(r[14] + slot::kPhase, 2);
    }
    common(ctx, c);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x42, 0x5E, 12);
    st8(r[14] + slot::kKind, 0x91);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    st16(r[14] + 16 + helper_record::kPattern, 0xFA);
    st16(r[14] + enemy_slot::kSavedColour, 0xE0);
    st16(r[14] + kColour, 0xE0);
    c.run(0x60, 0x7E, 12);
    st8(r[14] + enemy_slot::kHitClass, 0xC5);
    st8(r[14] + enemy_slot::kPlayerBits, 0x20);
    st8(r[14] + hit_slot::kFlash, 0);
    st8(r[14] + enemy_slot::kMultiplier, 0);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st16(r[14] + kScale, 0x180);
    st8(r[14] + kHalfSize, 8);
    st16(r[14] + kSpeed, kSetUpSpeed);
    c.call(f_06034D68, 0x7E, r[14] + 16);
    c.run(0x82, 0x94, 10);
    st32(r[14] + kVelocityZ, 0);
    // The set-up speed serves only the call above; from here the slot holds the speed that homing
    // uses. The z velocity is cleared after that call so that nothing it leaves there carries
    // over.
    st16(r[14] + kSpeed, ld16(r[15] + kCopySpeeds + band()));
    c.call(f_0602A594, 0x94, r[14]);
    c.run(0x98, 0x9C, 4);
    if (r[0] == 0xFFFFFFFF) {
        c.run(0x9E, 0xA2, 4);
        st16(r[14] + enemy_slot::kRing, 0xFFFF);
    } else {
        trail_enemy_point(ctx, c, 0xE4);
    }
    c.run(0x10A, 0x10C, 2);
    c.call(f_0600C1F4, 0x10C, r[14] + 16);
    c.run(0x110, 0x11C, 8);
    const u32 spawn = ld16(r[14] + enemy_slot::kWordA);
    // A nonzero spawn word overrides the table. Set-up goes straight on into the first countdown,
    // so a word of 10 starts the chase on the 11th call.
    st16(r[14] + b_slot::kStayTimer, spawn != 0 ? spawn : ld16(r[15] + kCopyStraight + band()));
    c.run(0x11E, 0x13A, 14);
    st16(r[14] + enemy_slot::kHitPoints, ld16(progress_entry(kTrailHitPoints, 5, 2)));
    st8(r[14] + enemy_slot::kPower, ld8(progress_entry(kTrailValues, 5, 1)));
    st8(r[14] + slot::kPhase, 1);
    c.call(f_060120EC, 0x13A, 43);
    straight(ctx, c);
}

void homing(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x20C, 0x214, 6);
    const u32 timer = ld16(r[14] + b_slot::kStayTimer);
    // The aim is renewed only while the timer lasts. With 3 on it the enemy aims on three frames,
    // then keeps turning and accelerating toward the last angle it found.
    if (timer != 0) {
        c.run(0x216, 0x218, 2);
        st16(r[14] + kSecondAngle, c.call(f_06031B90, 0x218, r[14] + 16));
        c.run(0x21C, 0x224, 6);
        st16(r[14] + b_slot::kStayTimer, ld16(r[14] + b_slot::kStayTimer) - 1);
    }
    c.run(0x226, 0x230, 7);
    // The heading moves toward the aim by at most 0x400, which is 1/64 of a full 16-bit turn.
    st16(r[14] + kHeading, c.call(f_06031D96, 0x230, lds16(r[14] + kHeading),
                                      lds16(r[14] + kSecondAngle), kTurnStep));
    c.run(0x234, 0x260, 14);
    // Rounds the aim to the nearest of 256 directions: 0x12C0 gives 0x13, and 0xFFC0 wraps round
    // to 0. The acceleration follows this aim and not the heading just turned.
    const u32 a = sar(lds16(r[14] + kSecondAngle) + 0x80, 8) & 0xFF;
    const u32 s = lds16(r[14] + kSpeed);
    ctx.macl = direction_x(a) * s;
    st32(r[14] + kVelocityX, ld32(r[14] + kVelocityX) + sar(ctx.macl, 4));
    c.run(0x262, 0x27C, 12);
    ctx.macl = direction_y(a) * s;
    // The product is negated before the shift, and the order matters because the shift rounds
    // down: a product of 8 gives -1 this way, but 0 if shifted first.
    st32(r[14] + kVelocityY, ld32(r[14] + kVelocityY) + sar(0 - ctx.macl, 4));
    // Comes after both components have changed, so the limit applies to the new velocity. A speed
    // word of 0x200 is passed as 0x20000, or 2.0 in 16.16.
    c.call(f_06031A24, 0x27C, r[14] + 16, s << 8);
    common(ctx, c);
}
} // namespace

void f_0602FA5C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602FA5C);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kLocals;
    r[14] = r[4];
    c.run(0x16, 0x40, 24);
    for (u32 k = 0; k < 16; k += 4) {
        st32(r[15] + kCopyStraight + k, ld32(kStraightFrames + k));
        st32(r[15] + kCopyReaims + k, ld32(kStraightReaims + k));
        st32(r[15] + kCopySpeeds + k, ld32(kStraightSpeeds + k));
    }
    for (u32 k = 0; k < 32; k += 4)
        st32(r[15] + kCopyUnused32 + k, ld32(kStraightUnused32 + k));
    st32(r[15] + kCopyUnused8, ld32(kStraightUnused8));
    st32(r[15] + kCopyUnused8 + 4, ld32(kStraightUnused8 + 4));
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return straight(ctx, c);
    case 2:
        return homing(ctx, c);
    default:
        c.run(0x41C, 0x420, 4);
        return leave(ctx);
    }
}

} // namespace p_mnk
