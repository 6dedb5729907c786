// A side part riding on a stage 3 parent: shot down (5000 points), or left
// behind by its parent while in view, it fires its side's aimed burst, jolts
// the parent away from its side and drops away spinning with a trail of
// fragments, pulling the parent back a little each frame; then it bursts
// into two objects facing opposite ways and lingers before it is removed.
#include "recompiled/arcade/arcade_2/breakaway.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_2 {

// Runs one frame of the side part whose record arrives in r4, stepping through the phase byte: set
// up, ride, fly, burst, linger. The side is decided once, at set-up, from the sign of the x
// offset, and then selects the pattern, the aimed list, the jolt and the drift. The offset itself
// is overwritten with the recoil at the break, so later phases read the stored side word instead.
// Separate counters serve the flight and the linger, both cleared at set-up. Burst and the first
// linger frame share one call, and each path ends by unwinding the stack frame that holds the
// copied lists.
Routine r_060E7948{module, 0x060E7948, f_060E7948, 460};

namespace {
using namespace part;

constexpr u32 kSideKind = 0xEA, kBrokenKind = 0xFF, kPartColour = 0x0300;
constexpr u32 kScore = 5000, kJolt = 0x00100000, kLingerFrames = 16, kEffectSlots = 64;
// Part fields.
constexpr u32 kLeftSide = 0x72, kFlight = 0x7A, kLinger = 0x7C, kHitByte = 0x98;
constexpr u32 kWeight = 0x9E;

namespace fr {
// The three 24-byte lists from 0x44 to 0x8B are adjacent because the entry fills them with a
// single 72-byte copy; their order must match the source data.
constexpr u32 kFragment = 0, kChildren = 0x24, kRightList = 0x44, kLeftList = 0x5C, kFinalList = 0x74;
constexpr u32 kBytes = 140;
} // namespace fr

namespace at {
// Call positions counted from the routine's start, like the ranges given to run.
constexpr u32 kCopy = 0x14, kProject = 0xAC, kClear = 0xB6, kPlace = 0xC6, kFollow = 0xEE, kViewTest = 0xFC;
constexpr u32 kHit = 0x112, kAward = 0x120, kColour = 0x12E, kDraw = 0x13E, kDepthMark = 0x14A;
constexpr u32 kLeftShots = 0x17A, kRightShots = 0x1A0, kDriftRandom = 0x1CE, kLimit = 0x22E, kMove = 0x272;
constexpr u32 kFlightDraw = 0x27A, kFragment = 0x290, kEndRandom = 0x2A0, kFinalShots = 0x2C8;
constexpr u32 kFirstChild = 0x2D8, kSecondChild = 0x2FA, kLingerDraw = 0x33E;
} // namespace at

// Takes the frame down again, so its size and the restored registers have to match what the entry
// set up, and a path may come here only once.
void leave(const StageCode& c) {
    c.run(0x34C, 0x362, 12);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, 8);
    rts(c.ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x46, 0xAA, 52);
    st8(s + kKind, kSideKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 115);
    st32(s + kDrawData, kCarrierPatterns);
    st16(s + kSavedColour, kPartColour);
    st16(s + kColour, kPartColour);
    // Only a negative offset counts as left; an offset of 0 is taken as the right side.
    const bool left = i32(ld32(s + kOffsetX)) < 0;
    st16(s + kPattern, left ? 1 : 2);
    st16(s + kLeftSide, left ? 1 : 0);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kHitMask, 0x85);
    st8(s + kHitFlags, kLockOn);
    st16(s + kHitShape, 28);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    const i32 w = i32(lds16(kCarrierHitPoints + 2 * level16()));
    // Half the table's word for the level, so 40 gives 20 hit points.
    st16(s + kHitPoints, u32(w / 2));
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0xB0, 0xB4, 3);
    c.call(p_stv::f_060407FA, at::kClear, s, 16);
    c.run(0xBA, 0xC4, 6);
    st16(s + kColourFlag, 0);
    // The break does not reset these two counters, so the flight and the linger rely on the zeros
    // stored here.
    st16(s + kFlight, 0);
    st16(s + kLinger, 0);
    c.call(p_stv::f_06013AA2, at::kPlace, s);
    c.run(0xCA, 0xDE, 10);
    st8(s + kHitByte, 1);
    st16(s + kWeight, 0x2000);
    st8(s + kPhase, 1);
    leave(c);
}

void break_away(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x160, 0x172, 10);
    st8(s + kKind, kBrokenKind);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st16(s + kColour, ld16(s + kSavedColour));
    const u32 parent = ld32(s + kParent);
    // The two branches mirror each other: the parent is pushed 16.0 toward the opposite side, and
    // the recoil gets the sign that will bring it back.
    if (ld16(s + kLeftSide) != 0) {
        c.run(0x174, 0x178, 4);
        c.call(p_stv::f_0602EB30, at::kLeftShots, s + kRecord, frame + fr::kLeftList, kHighSlots, kEffectSlots);
        c.run(0x17E, 0x196, 10);
        st32(parent + kX, ld32(parent + kX) + kJolt);
        // A left part stores -16.0 after moving its parent +16.0, so the shares added later by
        // flying are negative.
        st32(s + kOffsetX, 0 - kJolt);
    } else {
        c.run(0x198, 0x19E, 4);
        c.call(p_stv::f_0602EB30, at::kRightShots, s + kRecord, frame + fr::kRightList, kHighSlots, kEffectSlots);
        c.run(0x1A4, 0x1BC, 10);
        st32(parent + kX, ld32(parent + kX) - kJolt);
        st32(s + kOffsetX, kJolt);
    }
    c.run(0x1BE, 0x1CC, 8);
    st16(s + kHeading, 0);
    st32(s + kVelocityY, ld32(parent + kVelocityY));
    const u32 r = c.random(at::kDriftRandom);
    c.run(0x1D2, 0x1EA, 12);
    // Gives a z velocity from -1.0 to -1.9375, in random steps of 0.0625. The x velocity is left
    // out here because flying works it out anew on each call.
    st32(s + kVelocityZ, 0xFFFF0000 - (r & 0xF000));
    st16(s + kScale2, 0x0180);
    st8(s + kPhase, 2);
    leave(c);
}

void attached(const StageCode& c, u32 s) {
    // The break callback unwinds the frame itself through leave.
    attached_frame(c, s, {at::kFollow, at::kViewTest, at::kHit, at::kAward, at::kColour, at::kDraw, at::kDepthMark}, kScore, 0xFFFA0000, leave,
                   [&] { break_away(c, s); });
}

void flying(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x1EC, 0x216, 20);
    // The old count is kept for the whole call: turn, fragment and end test all work from this
    // value, though the field is stored again further down.
    const u32 k = ld16(s + kFlight);
    const u32 parent = ld32(s + kParent);
    // The parent's current x velocity plus 1.0 outward, negative on the left, so the part follows
    // any change in the parent's speed while drifting off.
    st32(s + kVelocityX, ld32(parent + kVelocityX) + (ld16(s + kLeftSide) != 0 ? 0xFFFF0000 : 0x10000));
    // On counts 0, 4, 8 and so on the heading turns by the x velocity over 256; 0x10000 adds
    // 0x100.
    if ((k & 3) == 0) st16(s + kHeading, ld16(s + kHeading) + u32(i32(ld32(s + kVelocityX)) >> 8));
    c.run(0x218, 0x22C, 8);
    // Adds about 0.025 per frame; the sum then goes with 1.5 to the call at kLimit, whose result
    // becomes the velocity.
    st32(s + kVelocityY, ld32(s + kVelocityY) + 0x0666);
    st32(s + kVelocityY, c.call(p_stv::f_06027B34, at::kLimit, ld32(s + kVelocityY), 0x18000));
    c.run(0x232, 0x270, 30);
    const u32 recoil = ld32(s + kOffsetX);
    const u32 p = ld32(s + kParent);
    // The parent gets a thirty-second of the recoil, at first 0.5 back toward its old place. The
    // recoil itself shrinks only while it is larger than 3.0, then stays constant.
    st32(p + kX, ld32(p + kX) + u32(i32(recoil) >> 5));
    if (i32(p_stv::magnitude(recoil)) > 0x30000) st32(s + kOffsetX, recoil - u32(i32(recoil) >> 5));
    c.call(p_stv::f_06014380, at::kMove, s);
    c.run(0x276, 0x278, 3);
    c.call(p_stv::f_0600ECAA, at::kFlightDraw, s + kRecord);
    c.run(0x27E, 0x286, 4);
    if ((k & 7) == 0) {
        c.run(0x288, 0x28E, 5);
        c.call(p_stv::f_0602826E, at::kFragment, s + kRecord, frame + fr::kFragment, kHighSlots, kEffectSlots);
    }
    c.run(0x294, 0x29E, 6);
    st16(s + kFlight, k + 1);
    const u32 r = c.random(at::kEndRandom);
    c.run(0x2A4, 0x2B6, 8);
    // The limit of 65 to 80 is drawn again on each call, so the flight cannot end before its 65th
    // frame and cannot last beyond its 80th.
    if (u16(k + 1) >= (r & 15) + 65) st8(s + kPhase, 3);
    leave(c);
}

void linger(const StageCode& c, u32 s) {
    linger_frame(c, s, kLinger, kLingerFrames, at::kLingerDraw, leave);
}

void burst(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x2B8, 0x2C6, 8);
    // The final aimed burst belongs to this phase alone; the phase moves on below, so it is fired
    // once.
    c.call(p_stv::f_0602EB30, at::kFinalShots, s + kRecord, frame + fr::kFinalList, kHighSlots, kEffectSlots);
    c.run(0x2CC, 0x2D6, 6);
    opposite_children(c, s, frame + fr::kChildren, at::kFirstChild, at::kSecondChild);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    linger(c, s);
}
} // namespace

void f_060E7948(SH2Context& ctx) {
    const StageCode c(ctx, r_060E7948);
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x12, 12);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    // This copy routine takes its arguments in r0 to r2: the byte count, the destination and the
    // source. The 72 bytes cover the right, left and final lists together.
    ctx.r[0] = 72;
    ctx.r[1] = frame + fr::kRightList;
    ctx.r[2] = 0x060ED88C;
    c.call(p_stv::f_060533DC, at::kCopy);
    c.run(0x18, 0x44, 22);
    copy_longs(frame + fr::kChildren, 0x060ED8D4, 32);
    copy_longs(frame + fr::kFragment, 0x060ED8F4, 36);
    // A phase above 4 does nothing but unwind the frame.
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return attached(c, s);
    case 2: return flying(c, s);
    case 3: return burst(c, s);
    case 4: return linger(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
