// The flying enemy's flight step: its movement script, then what its kind
// and the script's manoeuvre flags ask for. Kinds 20 and 21 wobble sideways,
// kinds 33 and 34 turn to a fixed heading, and all four drop that once they
// draw level with a ship in x. Level flight shows a bank frame chosen by the
// lateral velocity; a roll flies 32 frames with a swerve; a loop changes depth.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/large_enemies_c/flight_step.h"

namespace p_mnk {

// Runs the movement script first and then branches on the kind word the script may have left.
// Kinds 20 and 21 go straight to rolling or banking, while 33, 34 and the others pass through
// manoeuvre(), which can also start or continue a loop. The helpers communicate through the slot's
// kind word, picture and step timer, and re-read the word because pass_test() can change it within
// the same call.
Routine r_0603C78C{module, 0x0603C78C, f_0603C78C, 2048};

namespace {
using namespace large_slot;
using namespace flyer;

constexpr u32 kFrame = 44; // +0 the position copy, +12 the bank frames
constexpr u32 kFramePosition = 0;
constexpr u32 kFrameBanks = 12;
constexpr u32 kPassTolerance = 0x300000;
constexpr u32 kBankLimit = 0x20000;
constexpr u32 kBankBucket = 0x4924;
constexpr u32 kSwerve = 25;

// Pops in the reverse of the entry's pushes. macl is among them because roll_frame() leaves its
// product there.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x7C6, 0x7DE, 14);
    ctx.r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void wobble(const HandlerCode& c, u32 s) {
    const u32 rnd = c.random(0x60) & 15;
    c.run(0x64, 0x80, 14);
    const u32 v = ld32(s + kVx);
    const u32 m = long_magnitude(v);
    const u32 less = v - sar(v, 5), more = v + sar(v, 5);
    // Above 2.0 the speed shrinks by a 32nd. Between 1.0 and 2.0 it shrinks for draws 0 to 6,
    // holds for 7 to 11 and grows for 12 to 15; below 1.0 it grows from 7 up. At 1.5 a step is
    // 0xC00, and a velocity of zero stays zero.
    u32 next = v;
    if (i32(m) > 0x20000 || rnd <= 6)
        next = less;
    else if (i32(m) < 0x10000 || rnd >= 12)
        next = more;
    st32(s + kVx, next);
}

void turn(const HandlerCode& c, u32 s, u32 kind) {
    // The two targets are 0x4100 and its negative, sign-extended to match the heading passed
    // beside them.
    const u32 target = kind == 33 ? 0x4100 : 0xFFFFBF00;
    c.run(0xA0, 0xAC, 8);
    st16(s + kHeading, c.call(f_06031D96, 0xAE, lds16(s + kHeading), target, 0x100));
    c.run(0xB2, 0xC0, 9);
    c.call(f_06045F14, 0xC2, s + kVx, ld16(s + kHeading),
               long_magnitude(lds16(s + kSpeed)) & 0xFFFF);
}

void pass_test(SH2Context& ctx, const HandlerCode& c, u32 s, u32 kind) {
    u32* r = ctx.r;
    c.run(0xD0, 0xD2, 2);
    const u32 ship = c.call(f_0602AFB6, 0xD4, s);
    c.run(0xD8, 0xEA, 12);
    st32(s + kTargetShip, ship);
    const u32 copy = r[15] + kFramePosition;
    st32(copy, ld32(s + kX));
    st32(copy + 4, ld32(s + kY));
    st32(copy + 8, ld32(s + kZ));
    const u32 near = c.call(f_06048760, 0xEC, copy, ship + kX, kPassTolerance);
    c.run(0xF0, 0xF6, 4);
    // Only bit 0 of the answer is used; the other bits do not end the manoeuvre.
    if ((near & 1) == 0) return;
    c.run(0xF8, 0x10E, 12);
    st16(s + kStepTimer, 1);
    st16(s + kInvertedMark, 1);
    if (kind == 20 || kind == 21)
        st16(s + kKindWord, kPassed);
    else
        st16(s + kKindWord, ld16(s + kKindWord) | kPassed);
}

void bank_frame(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x200, 0x20A, 6);
    const u32 v = c.call(f_0602AE54, 0x20C, ld32(s + kVx), kBankLimit);
    ctx.r[1] = v;
    ctx.r[0] = kBankBucket;
    polled_call(ctx, c.tm, f_06056594, c.base + 0x21C);
    c.run(0x21C, 0x22C, 10);
    // Entry 7 is level. A velocity of 2.0 divided by 0x4924 gives 7, so -2.0 to 2.0 spans entries
    // 0 to 14, the fifteen words copied at entry. The velocity in the slot is not altered.
    const u32 index = ctx.r[0] + 7;
    st16(s + kPattern, ld16(ctx.r[15] + kFrameBanks + 2 * index));
}

void roll_frame(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x240, 0x256, 12);
    const u32 kw = ld16(s + kKindWord);
    const bool down = (kw & kRollDown) != 0;
    const u32 pattern = ld16(s + kPattern);
    if (ld16(s + kRollCounter) == 0 && pattern != 33 && pattern != 1) {
        c.run(0x258, 0x264, 7);
        // Starts the counter at the place the present picture has in the roll, so the picture does
        // not jump: going up from 5, the counter becomes 4, then 5, and the picture 6.
        st16(s + kRollCounter, down ? 33 - pattern : pattern - 1);
    }
    c.run(0x266, 0x290, 14);
    const u32 counter = (ld16(s + kRollCounter) + 1) & 0xFFFF;
    st16(s + kRollCounter, counter);
    ctx.macl = lds16(s + kSpeed) * kSwerve;
    const u32 push = ctx.macl;
    // True from count 18 on, when the push changes sign. A full upward roll adds it 17 times and
    // subtracts it 15 times, which leaves two pushes of sideways velocity.
    const bool first_half = i32(i16(counter)) > 17;
    const u32 vx = ld32(s + kVx);
    if (down) {
        st32(s + kVx, first_half ? vx + push : vx - push);
        st16(s + kPattern, 33 - counter);
    } else {
        st32(s + kVx, first_half ? vx - push : vx + push);
        st16(s + kPattern, counter + 1);
    }
    c.run(0x292, 0x2A0, 8);
    const u32 now = ld16(s + kPattern);
    // Both directions end on count 32, upward at picture 33 and downward at 1. The counter returns
    // to 0 so that the next roll picks its own start.
    if (now == 1 || now == 33) {
        c.run(0x2A2, 0x2B6, 12);
        st16(s + kStepTimer, 1);
        st16(s + kRollCounter, 0);
        st16(s + kKindWord, ld16(s + kKindWord) & 0xFCFF);
    }
}

void roll_and_bank(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x1F0, 0x1FA, 6);
    if (ld16(s + kKindWord) & kRolling)
        roll_frame(ctx, c, s);
    else
        bank_frame(ctx, c, s);
}

void manoeuvre(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x140, 0x14C, 7);
    const u32 kw = ld16(s + kKindWord);
    if (kw & kLooping) return flight::loop_step(c, s);
    const u32 pattern = ld16(s + kPattern);
    c.run(0x150, 0x15C, 7);
    // Pictures below 33 come before the request test, so a requested loop waits until the picture
    // has reached 33.
    if (pattern < 33) return roll_and_bank(ctx, c, s);
    c.run(0x15E, 0x16A, 7);
    if ((kw & kLoopRequest) == 0) {
        // Pictures above 33 with no loop requested are left unchanged.
        if (pattern == 33) roll_and_bank(ctx, c, s);
        return;
    }
    // Only the set-up happens here; depth and picture begin to move on a later call.
    flight::loop_start(c, s);
}

} // namespace

void f_0603C78C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603C78C);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    r[14] = r[4];
    // Fifteen words go above the 12 bytes that pass_test() uses for its position copy, so the two
    // do not overlap in the frame.
    for (u32 k = 0; k < 30; k += 2) {
        c.run(0x18, 0x20, 6);
        st16(r[15] + kFrameBanks + k, ld16(flyer::kBankPatterns + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x22, 0x24, 2);
    c.call(f_060344D4, 0x26, r[14]);
    c.run(0x2A, 0x3C, 10);
    const u32 s = r[14];
    const u32 kind = ld16(s + kKindWord) & kSpawnKind;
    if (kind == 20 || kind == 21) {
        wobble(c, s);
        pass_test(ctx, c, s, kind);
        roll_and_bank(ctx, c, s);
    } else if (kind == 33 || kind == 34) {
        turn(c, s, kind);
        pass_test(ctx, c, s, kind);
        manoeuvre(ctx, c, s);
    } else {
        manoeuvre(ctx, c, s);
    }
    leave(ctx, c);
}

} // namespace p_mnk
