// A homing enemy that leaves a trail. Launched along its spawn heading, it
// brakes for 30 frames while it turns toward the nearer player, then flies
// at a speed and turn rate from the game's progress, homing for a table
// number of frames, and records a trail point every second frame. With a
// trail ring it dies away in place (phase 3 when shot down, 4 when it left
// the screen) while gaps replace its trail points; without one it is gone
// off the screen or becomes the common explosion.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"
#include "recompiled/saturn/mnk/enemies_b/trail_enemies.h"

namespace p_mnk {

// Runs one frame of the enemy in r4, chosen by its phase byte: 0 sets up, 1 launches, 2 flies, 3
// dies and 4 leaves. Set-up runs on into launch or flight within the same frame, and both of those
// end in a common tail that tests for the screen edge and for a fatal hit. Phases 3 and 4 are
// entered only with a ring held and give back both ring and slot when they finish. The helpers
// share r14 as the object and one stack frame, so each path must reach leave exactly once.
Routine r_0602F5B8{module, 0x0602F5B8, f_0602F5B8, 498};

namespace {
using namespace helper_slot;

constexpr u32 kLaunchSpeed = 0x0400;
constexpr u32 kLaunchFrames = 30;
constexpr u32 kLeavingFrames = 20;
constexpr u32 kColourWord = 0x40E0;
constexpr u32 kEndColour = 0x0680;
constexpr u32 kTrailBehind = 3072;

// Sign extension matters here: a stored 0xFFFF reads as -1, which holds_ring takes as no ring.
u32 ring(u32 s) {
    return lds16(s + enemy_slot::kRing);
}
bool holds_ring(u32 s) {
    return i32(ring(s)) >= 0;
}
// The last argument of progress_entry is 2 for these halfword tables, and 1 for the byte table
// that set_up reads.
u32 band_word(u32 table) {
    return lds16(progress_entry(table, 5, 2));
}

void leave(SH2Context& ctx) {
    u32* r = ctx.r;
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

// A value turned toward a target by at most a step, the shorter way.
u32 turn(const HandlerCode& c, u32 jsr, u32 now, u32 target, u32 limit) {
    return c.call(f_06031D96, jsr, now, target, limit);
}

} // namespace

// A point behind the object, opposite to its direction of flight, appended
// to its trail ring; shared with the straight-launch enemy.
void trail_enemy_point(SH2Context& ctx, const HandlerCode& c, u32 jsr) {
    u32* r = ctx.r;
    // This call also advances the ring's cursor and count, so the three stores below must follow
    // it to fill the entry it returned. Callers in this file check holds_ring first, since the
    // ring number indexes tables.
    const u32 e = c.call(f_060319A8, jsr, r[14]);
    c.run(jsr + 4, jsr + 0x22, 12);
    // Adding 0x80 rounds the heading to the nearest of 256 directions: 0x127F gives 0x12, 0x1280
    // gives 0x13, and 0xFFC0 wraps to 0.
    const u32 k = sar(lds16(r[14] + kHeading) + 0x80, 8) & 0xFF;
    st32(e, ld32(r[14] + kX) - direction_x(k) * kTrailBehind);
    st32(e + 4, ld32(r[14] + kY) + direction_y(k) * kTrailBehind);
    st32(e + 8, ld32(r[14] + kZ));
}

namespace {

// The end of a frame in which the object lives on: the counter, and the
// ribbon on the frames it was odd.
void frame_end(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x470, 0x480, 10);
    // The test uses the count from before the increment, the same value flight tests, so a point
    // recorded this frame is already in the ring when the ribbon is drawn. Phase 1 draws no
    // ribbon.
    const u32 count = ld16(r[14] + b_slot::kCounter);
    st16(r[14] + b_slot::kCounter, count + 1);
    if ((count & 1) && ld8(r[14] + slot::kPhase) != 1 && holds_ring(r[14])) {
        c.run(0x482, 0x484, 2);
        c.call(f_0602F360, 0x484, r[14]);
    }
    c.run(0x488, 0x4A2, 12);
    leave(ctx);
}

// The ring number is read from the slot, so the ring is released before the slot. Without a ring
// the index would be -1 and the store would land ahead of the table.
void end_with_ring(SH2Context& ctx) {
    st8(kRingInUse + ring(ctx.r[14]), 0);
    free_slot(ctx.r[14]);
    leave(ctx);
}

// The screen test comes first, so an object that has left is never tested for a hit in that frame.
// Only the path that survives both tests goes through frame_end; the others leave the counter as
// it is and draw no ribbon.
void common_tail(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x2C2, 0x2C4, 2);
    c.call(f_060163C2, 0x2C4, r[14]);
    c.run(0x2C8, 0x2CA, 2);
    c.call(f_0600F03E, 0x2CA, r[14] + 16);
    c.run(0x2CE, 0x2D0, 2);
    if (c.call(f_060165E4, 0x2D0, r[14]) != 0) {
        c.run(0x2D4, 0x2DC, 7);
        if (holds_ring(r[14])) {
            c.run(0x2DE, 0x2E6, 6);
            st8(r[14] + slot::kPhase, 4);
            st16(r[14] + b_slot::kStayTimer, kLeavingFrames);
        } else {
            c.run(0x2E8, 0x2EA, 3);
            free_slot(r[14]);
        }
        return leave(ctx);
    }
    c.run(0x2EC, 0x2EE, 2);
    if (i32(c.call(f_060279BC, 0x2EE, r[14])) >= 0) return frame_end(ctx, c);
    c.run(0x2F2, 0x2F8, 6);
    if (!holds_ring(r[14])) {
        c.run(0x2FA, 0x2FE, 4);
        // The slot lives on under the explosion handler, so it is not freed here.
        c.call(f_06007EC8, 0x2FE, kExplosionHandler, r[14]);
        return leave(ctx);
    }
    c.run(0x302, 0x31A, 12);
    st8(r[14] + slot::kPhase, 3);
    st32(r[14] + enemy_slot::kPatternTable, kLargeExplosionPatterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st16(r[14] + kColour, kEndColour);
    c.call(f_0601617C, 0x31A, r[14] + 16, kLargeExplosionScript);
    c.run(0x31E, 0x322, 4);
    c.call(f_06016E34, 0x322, r[14], kLeavingFrames);
    leave(ctx);
}

// Replaces the launch timer with the homing time and records the first trail point. The speed is
// left as it stands, for flight to bring to its final value from the next frame on.
void start_flight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1B0, 0x1C4, 12);
    st16(r[14] + b_slot::kStayTimer, band_word(kTrailHomingFrames));
    st8(r[14] + slot::kPhase, 2);
    if (holds_ring(r[14])) trail_enemy_point(ctx, c, 0x1C6);
    common_tail(ctx, c);
}

void launch(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x156, 0x158, 2);
    const u32 aim = c.call(f_06031B90, 0x158, r[14] + 16);
    c.run(0x15C, 0x162, 5);
    // At most 0x180 a frame, about 2.1 degrees; thirty frames allow 0x2D00, about 63 degrees.
    st16(r[14] + kHeading, turn(c, 0x162, lds16(r[14] + kHeading), aim, 0x180));
    c.run(0x166, 0x168, 2);
    c.call(f_06016FAA, 0x168, r[14] + 16);
    c.run(0x16C, 0x16E, 2);
    c.call(f_06016FDE, 0x16E, r[14] + 16);
    c.run(0x172, 0x17E, 8);
    // Set-up calls this routine in its own frame, so a timer of 30 reaches zero on the thirtieth
    // launch frame counting that one, and flight starts in that same frame.
    const u32 timer = (ld16(r[14] + b_slot::kStayTimer) - 1) & 0xFFFF;
    st16(r[14] + b_slot::kStayTimer, timer);
    if (timer != 0) return common_tail(ctx, c);
    start_flight(ctx, c);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x20, 0x3E, 12);
    st8(r[14] + slot::kKind, 0x84);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    st16(r[14] + 16 + helper_record::kPattern, 0xF9);
    st16(r[14] + enemy_slot::kSavedColour, kColourWord);
    st16(r[14] + kColour, kColourWord);
    c.run(0x40, 0x5C, 12);
    st8(r[14] + enemy_slot::kHitClass, 0xC5);
    st8(r[14] + enemy_slot::kPlayerBits, 0x20);
    st8(r[14] + hit_slot::kFlash, 0);
    st8(r[14] + enemy_slot::kMultiplier, 0);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st16(r[14] + kScale, 0x180);
    st8(r[14] + kHalfSize, 12);
    c.call(f_0600C1F4, 0x5C, r[14] + 16);
    c.run(0x60, 0x8A, 14);
    st16(r[14] + b_slot::kFlightSpeed, band_word(kTrailFlightSpeeds));
    st16(r[14] + b_slot::kTurnLimit, band_word(kTrailTurnLimits));
    st16(r[14] + enemy_slot::kHitPoints, band_word(kTrailHitPoints));
    st8(r[14] + enemy_slot::kPower, ld8(progress_entry(kTrailValues, 5, 1)));
    c.run(0x8C, 0x8E, 2);
    // Failure to get a ring is not fatal: the mark of -1 makes the later steps skip the trail.
    if (c.call(f_0602A594, 0x8E, r[14]) == 0xFFFFFFFF) {
        c.run(0x92, 0x96, 4);
        st16(r[14] + enemy_slot::kRing, 0xFFFF);
    }
    c.run(0x98, 0x9E, 5);
    // A nonzero word skips the launch: the object takes its starting speed from a table and enters
    // phase 2 at once.
    if (ld16(r[14] + enemy_slot::kWordA) != 0) {
        c.run(0xA0, 0xAA, 7);
        st16(r[14] + kSpeed, band_word(kTrailStartSpeeds));
        return start_flight(ctx, c);
    }
    c.run(0xAC, 0xB4, 6);
    st16(r[14] + kSpeed, kLaunchSpeed);
    c.call(f_06034D68, 0xB4, r[14] + 16);
    c.run(0xB8, 0xC0, 6);
    st16(r[14] + b_slot::kStayTimer, kLaunchFrames);
    c.call(f_06016E34, 0xC0, r[14], kLaunchFrames);
    c.run(0xC4, 0xCC, 6);
    st8(r[14] + slot::kPhase, 1);
    c.call(f_060120EC, 0xCC, 43);
    launch(ctx, c);
}

void flight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1F2, 0x1FC, 7);
    // Speed and heading are both settled before f_06034D68 builds the velocity from them. The
    // speed moves by at most 16 a frame, even after homing has ended.
    st16(r[14] + kSpeed, turn(c, 0x1FC, lds16(r[14] + kSpeed), lds16(r[14] + b_slot::kFlightSpeed), 16));
    c.run(0x200, 0x208, 6);
    const u32 timer = ld16(r[14] + b_slot::kStayTimer);
    // At zero the timer stays there and the heading is held, so the object flies straight on until
    // it is hit or leaves the screen.
    if (timer != 0) {
        c.run(0x20A, 0x210, 5);
        st16(r[14] + b_slot::kStayTimer, timer - 1);
        const u32 aim = c.call(f_06031B90, 0x210, r[14] + 16);
        c.run(0x214, 0x21C, 6);
        st16(r[14] + kHeading,
             turn(c, 0x21C, lds16(r[14] + kHeading), aim, lds16(r[14] + b_slot::kTurnLimit)));
    }
    c.run(0x220, 0x222, 2);
    c.call(f_06034D68, 0x222, r[14] + 16);
    c.run(0x226, 0x22E, 6);
    if (ld16(r[14] + b_slot::kCounter) & 1) {
        c.run(0x230, 0x236, 5);
        // An object without a ring asks for one again on each odd count, so its trail can begin
        // late.
        if (holds_ring(r[14]))
            trail_enemy_point(ctx, c, 0x238);
        else
            c.call(f_0602A594, 0x264, r[14]);
    }
    c.run(0x268, 0x26C, 4);
    c.call(f_0602AA4A, 0x26C, r[14] + 16, 0x00010000);
    common_tail(ctx, c);
}

// The explosion script sets the length of this phase: a negative result from f_0601612A ends it.
// The common tail is not used, so a dying object is not tested for hits again.
void dying(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x446, 0x448, 2);
    c.call(f_0601706A, 0x448, r[14] + 16);
    c.run(0x44C, 0x44E, 2);
    if (i32(c.call(f_0601612A, 0x44E, r[14] + 16)) < 0) {
        c.run(0x452, 0x45A, 7);
        return end_with_ring(ctx);
    }
    c.run(0x45C, 0x45E, 2);
    c.call(f_060163C2, 0x45E, r[14]);
    c.run(0x462, 0x464, 2);
    c.call(f_0602A68E, 0x464, r[14]);
    c.run(0x468, 0x46A, 2);
    c.call(f_0600E6E6, 0x46A, r[14] + 16);
    frame_end(ctx, c);
}

void leaving(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x3D0, 0x3DC, 8);
    // The timer is lowered before the sign test, so 20 gives twenty more frames, down to 0, and
    // the next one wraps to 0xFFFF and frees the object.
    const u32 timer = (ld16(r[14] + b_slot::kStayTimer) - 1) & 0xFFFF;
    st16(r[14] + b_slot::kStayTimer, timer);
    if (i16(timer) < 0) {
        c.run(0x3DE, 0x3E6, 7);
        return end_with_ring(ctx);
    }
    c.run(0x3E8, 0x3EA, 2);
    c.call(f_0602A68E, 0x3EA, r[14]);
    frame_end(ctx, c);
}
} // namespace

void f_0602F5B8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602F5B8);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 12);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    c.run(0x12, 0x1E, 10);
    st32(r[15], ld32(kTrailUnusedPair));
    st32(r[15] + 4, ld32(kTrailUnusedPair + 4));
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return launch(ctx, c);
    case 2:
        return flight(ctx, c);
    case 3:
        return dying(ctx, c);
    case 4:
        return leaving(ctx, c);
    default:
        // An unknown phase changes nothing in the object, not even its counter.
        c.run(0x3EE, 0x3F2, 4);
        return leave(ctx);
    }
}

} // namespace p_mnk
