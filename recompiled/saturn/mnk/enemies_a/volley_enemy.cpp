// An enemy drawn as five pieces: its body, an aiming piece that circles the
// body's centre and turns toward a player, two side pieces on either side of
// a point ahead along their common heading, and a swinging piece that follows
// the changes of the body's vertical speed; acceleration parts show while it
// speeds up. A movement script moves it and grants it one volley of shots
// and its way out of the view. Destroyed, it dies over 61 frames with small
// explosions about it and its slot becomes a large explosion.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

// Each run copies three tables to the stack and then acts on the slot's phase: 0 sets up, 1 is the
// living enemy, 5 is dying, and any other value returns at once. In phase 1 the movement script's
// flag bits decide whether the enemy may leave or fire; then either place() computes the pieces
// from the body or a fatal hit switches to phase 5. The phase functions share r14 as the slot and
// r15 as the frame. Each path through them ends in exactly one leave(), often by way of draw(), so
// nothing may touch the frame afterwards.
Routine r_0602CA10{module, 0x0602CA10, f_0602CA10, 888};

namespace {
using namespace helper_slot;

constexpr u32 kFireIntervals = 0x0606EB18; // copied to frame +32
constexpr u32 kTurnLimits = 0x0606EB28;    // copied to frame +16
constexpr u32 kHitRecord = 0x0606EB38;     // copied to frame +8
constexpr u32 kMoveSteps = 0x06075A78;
constexpr u32 kVolleyList = 0x0606EB00;
constexpr u32 kSideScript = 0x0606EA10;
constexpr u32 kSwingEntry = 0x0606E87A;
constexpr u32 kPiecePatterns = 0x06075A00;
constexpr u32 kPartTable = 0x06075A84;
constexpr u32 kSpeedUpParts = 0x0606EAC0;
constexpr u32 kSlowDownParts = 0x0606EAE0;

// The frame holds a scratch word at +0, the blast at +4, the hit record at +8 and two tables of
// eight halfwords at +16 and +32. Indexed by progress >> 5, eight entries cover progress 0 to 255.
constexpr u32 kFrame = 48;
constexpr u32 kSway = enemy_slot::kTimer; // the dying-frame count in phase 5
constexpr u32 kPartCounter = b_slot::kCounter;
// This is the sign bit of the halfword, which is why the tests elsewhere compare it with 0 as an
// i16.
constexpr u32 kVolleyFired = 0x8000;

// The four child records, 96 bytes apart.
struct Pieces {
    u32 a, b, c, d;
};
// Only the first child's address is stored in the slot. The others are computed, so the four must
// stay one contiguous run in this order.
Pieces pieces(u32 slot) {
    const u32 a = ld32(slot + b_slot::kFirstChild);
    return {a, a + 96, a + 192, a + 288};
}

// Undoes the entry code in reverse order. r15 must be back at the frame's base, with any pushed
// argument already dropped, or the wrong words are popped.
void leave(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x6B0, 0x6C4, 12);
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Submits the swinging piece first, then the side pieces, the body and the aiming piece. It ends
// the run through leave(), so a caller must return straight after it.
void draw(SH2Context& ctx, const HandlerCode& c) {
    const Pieces p = pieces(ctx.r[14]);
    c.run(0x670, 0x672, 2);
    c.call(f_0600E6E6, 0x672, p.d);
    c.run(0x676, 0x678, 2);
    c.call(f_0600F03E, 0x678, p.b);
    c.run(0x67C, 0x67E, 2);
    c.call(f_0600F03E, 0x67E, p.c);
    c.run(0x682, 0x684, 2);
    c.call(f_0600E6E6, 0x684, ctx.r[14] + 16);
    c.run(0x688, 0x68A, 2);
    c.call(f_0600F03E, 0x68A, p.a);
    leave(ctx, c);
}

// The value is sign-extended before the call, and callers store just the low halfword of the
// result.
u32 toward_word(const HandlerCode& c, u32 value, u32 target, u32 step, u32 jsr) {
    return c.call(f_06031D96, jsr, exts16(value), target, step);
}

void start(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x5C, 0x82, 12);
    c.run(0x84, 0xA6, 12);
    c.run(0xA8, 0xCC, 14);
    st8(r[14] + slot::kKind, 150);
    st16(r[14] + enemy_slot::kDrawFlags, 128);
    st32(r[14] + enemy_slot::kPatternTable, kPiecePatterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st16(r[14] + enemy_slot::kSavedColour, 384);
    st16(r[14] + kColour, 384);
    st8(r[14] + kHalfSize, 72);
    st8(r[14] + enemy_slot::kHitClass, 196);
    st8(r[14] + enemy_slot::kPlayerBits, 0x20);
    st16(r[14] + enemy_slot::kHitSize, 51);
    st8(r[14] + b_slot::kChain, 0);
    st8(r[14] + hit_slot::kFlash, 0);
    st16(r[14] + enemy_slot::kHitPoints, 80);
    st16(r[14] + enemy_slot::kWeight, 1280);
    st16(r[14] + kHeading, 0x8000);
    for (u32 k = 0; k < 6; k++)
        st32(r[14] + kVelocityX + 4 * k, 0);
    for (u32 k = 0; k < 6; k++)
        st32(r[14] + kExtraX + 4 * k, 0);
    const u32 a = c.call(f_06017716, 0xCC, r[14], 4);
    c.run(0xD0, 0xD2, 3);
    // Without the four children the enemy is given up: the slot is freed, and since this returns
    // before the counter at the end, it is not counted as having appeared.
    if (a == 0) {
        c.run(0xD4, 0xD6, 3);
        free_slot(r[14]);
        return leave(ctx, c);
    }
    const Pieces p{a, a + 96, a + 192, a + 288};
    c.run(0xD8, 0xFE, 12);
    c.run(0x100, 0x124, 12);
    c.run(0x126, 0x140, 14);
    for (u32 piece : {p.a, p.b, p.c, p.d})
        st16(piece + 6, 128);
    // The swinging piece is left out because it gets a pattern table of its own below.
    for (u32 piece : {p.a, p.b, p.c})
        st32(piece + 92, kPiecePatterns);
    st16(p.a + helper_record::kPattern, 4);
    st16(p.b + helper_record::kPattern, 5);
    st16(p.c + helper_record::kPattern, 5);
    st16(p.d + helper_record::kPattern, 1);
    st16(p.a + 8, 320);
    for (u32 piece : {p.a, p.b, p.c, p.d})
        st16(piece + 82, 384);
    for (u32 piece : {p.a, p.b, p.c})
        st16(piece + helper_record::kHeading, 0x8000);
    c.call(f_0601617C, 0x140, p.b, kSideScript);
    c.run(0x144, 0x164, 14);
    // The piece's table pointer leads to a longword inside its own record, which in turn points at
    // the 14 bytes copied to +52. This private copy is what lets place() rewrite the entry at +54
    // and +60 every frame without changing the shared data.
    st32(p.d + 92, p.d + 48);
    st32(p.d + 48, p.d + 52);
    for (u32 k = 0; k < 14; k += 2) {
        // The pass: the halfword's load and store, the step, the compare and the branch.
        block(ctx, c.tm, 10);
        if (k) branch_poll(ctx, c.tm);
        st16(p.d + 52 + k, ld16(kSwingEntry + k));
    }
    c.run(0x166, 0x180, 14);
    st8(r[14] + enemy_slot::kCountdown, 0);
    // The low byte of the interval is kept: progress 70 selects index 2, the halfword at frame
    // +36.
    st8(r[14] + enemy_slot::kReload, ld16(r[15] + 32 + 2 * (ld32(kGameProgress) >> 5)));
    // On entry this word is the index of the movement script. It has to be used before it is
    // cleared below, because from then on its top bit records that the volley was fired.
    const u32 steps = ld32(kMoveSteps + 4 * lds16(r[14] + enemy_slot::kWordA));
    c.call(f_06034380, 0x180, r[14], steps);
    c.run(0x184, 0x19A, 14);
    st16(r[14] + b_slot::kScriptFlags, 0);
    st16(r[14] + kSway, 0);
    st16(r[14] + enemy_slot::kWordA, 0);
    // The set-up run draws nothing; the enemy is first placed and drawn on its next run.
    st8(r[14] + slot::kPhase, 1);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    leave(ctx, c);
}

void volley(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1E0, 0x1E6, 6);
    const u32 count = ld8(r[14] + enemy_slot::kCountdown);
    // A countdown of 3 returns with 2, then 1, and fires on the third run. A countdown of 0, as
    // set-up leaves it, tries to fire at once.
    if (count != 0) {
        c.run(0x1E8, 0x1F0, 7);
        st8(r[14] + enemy_slot::kCountdown, count - 1);
        if (((count - 1) & 0xFF) != 0) return;
    }
    c.run(0x1F2, 0x206, 14);
    // The fifth argument goes on the stack, so frame offsets are 4 larger until r15 is moved back
    // after the call.
    push(ctx, kDownward64Long);
    r[6] = lds16(r[15] + 78);
    const u32 shot = c.call(f_060324A4, 0x206, r[14], kVolleyList, r[6], kShotFirstSlot);
    r[15] += 4;
    c.run(0x20A, 0x20E, 4);
    // If no shot could be made, the countdown stays 0 and the fired bit stays clear, so the next
    // run tries again.
    if (shot == 0) return;
    c.run(0x210, 0x22E, 14);
    st16(r[14] + enemy_slot::kWordA, ld16(r[14] + enemy_slot::kWordA) | kVolleyFired);
    st32(shot + b_slot::kTargetX, 0);
    // 0xFFE00000 is -32.0 in 16.16, so the shot's target is (0, -32, 0).
    st32(shot + b_slot::kTargetY, 0xFFE00000);
    st32(shot + b_slot::kTargetZ, 0);
    st8(r[14] + enemy_slot::kCountdown, ld8(r[14] + enemy_slot::kReload));
}

void place(SH2Context& ctx, const HandlerCode& c, const Pieces& p) {
    u32* r = ctx.r;
    const u32 x = ld32(r[14] + kX), y = ld32(r[14] + kY), z = ld32(r[14] + kZ);
    const u32 vx = ld32(r[14] + kVelocityX), vy = ld32(r[14] + kVelocityY);
    c.run(0x2C0, 0x2C2, 2);
    st16(r[15], c.call(f_06031B90, 0x2C2, r[14] + 16));
    c.run(0x2C6, 0x2F2, 14);
    // Adding 0x80 rounds the heading to the nearest of 256 directions: 0x40C0 gives 0x41. The
    // position uses the heading from before this run's turn.
    const u32 i = ((ld16(p.a + helper_record::kHeading) + 0x80) >> 8) & 0xFF;
    st32(p.a + helper_record::kX, x + direction_x(i) * 2048);
    st32(p.a + helper_record::kY, y - direction_y(i) * 2048 + 0x00040000);
    st32(p.a + helper_record::kZ, z);
    st16(p.a + helper_record::kHeading,
         toward_word(c, ld16(p.a + helper_record::kHeading), lds16(r[15]), 1024, 0x2F2));
    c.run(0x2F6, 0x2FE, 8);
    // Until the volley is fired the side pieces turn with the same step as the aiming piece and
    // keep pattern 5. Afterwards the step comes from the progress table and f_0601612A is called
    // on the piece whose script was set in start().
    if (i16(ld16(r[14] + enemy_slot::kWordA)) >= 0) {
        c.run(0x300, 0x306, 6);
        st16(p.b + helper_record::kHeading,
             toward_word(c, ld16(p.b + helper_record::kHeading), lds16(r[15]), 1024, 0x306));
        c.run(0x30A, 0x312, 8);
        st16(p.b + helper_record::kPattern, 5);
        st16(p.b + 8, 352);
    } else {
        c.run(0x314, 0x328, 12);
        const u32 limit = lds16(r[15] + 16 + 2 * (ld32(kGameProgress) >> 5));
        st16(p.b + helper_record::kHeading,
             toward_word(c, ld16(p.b + helper_record::kHeading), lds16(r[15]), limit, 0x328));
        c.run(0x32C, 0x32E, 2);
        c.call(f_0601612A, 0x32E, p.b);
        c.run(0x332, 0x336, 4);
        st16(p.b + 8, 336);
    }
    c.run(0x338, 0x342, 8);
    // Unlike the aiming piece, the direction is cut down and not rounded, and it is taken after
    // the turn: heading 0x8000 gives direction 128.
    st16(r[15], sar(lds16(p.b + helper_record::kHeading), 8));
    const u32 j = ld16(r[15]) & 0xFF;
    c.run(0x344, 0x372, 12);
    c.run(0x374, 0x3A4, 14);
    // (dx, -dy) is the way ahead and (dy, dx) is at right angles to it. The 2816 terms put the
    // shared point ahead of the body, and the 4608 terms move this piece to one side of it.
    st32(p.b + helper_record::kX, x + direction_x(j) * 2816 + direction_y(j) * 4608);
    st32(p.b + helper_record::kY, y - direction_y(j) * 2816 + direction_x(j) * 4608);
    st32(p.b + helper_record::kZ, z + 0xFFFC0000);
    c.run(0x3A6, 0x3D2, 12);
    c.run(0x3D4, 0x404, 14);
    // Heading, pattern and colour word are copied from the first side piece, so that piece must be
    // finished first. The side distance differs a little, 4864 against 4608.
    st16(p.c + helper_record::kHeading, ld16(p.b + helper_record::kHeading));
    st16(p.c + helper_record::kPattern, ld16(p.b + helper_record::kPattern));
    st16(p.c + 8, ld16(p.b + 8));
    st32(p.c + helper_record::kX, x + direction_x(j) * 2816 - direction_y(j) * 4864);
    st32(p.c + helper_record::kY, y - direction_y(j) * 2816 - direction_x(j) * 4864);
    st32(p.c + helper_record::kZ, z + 0xFFFC0000);
    c.run(0x406, 0x40E, 8);
    // The aiming piece's step fields serve as storage for the body's velocity of the previous run.
    const u32 before = ld32(p.a + helper_record::kStepY);
    if (vy != before) {
        c.run(0x410, 0x41A, 8);
        // A rising vertical speed moves the sway toward 0 and a falling one toward 128, in steps
        // of 8. With no change in speed the sway stays where it is.
        const u32 goal = i32(vy) > i32(before) ? 0 : 128;
        st16(r[14] + kSway, toward_word(c, ld16(r[14] + kSway), goal, 8, 0x41A));
    }
    c.run(0x41E, 0x44E, 14);
    c.run(0x450, 0x47A, 12);
    // The low byte of the big-endian halfword, which serves as an index into the 256 directions.
    const u32 s = ld8(r[14] + kSway + 1);
    const u32 swing = sar(direction_y(s) * 64, 8);
    st16(p.d + 60, swing);
    // The sign of the swing chooses between two values for the private entry set up in start().
    st16(p.d + 54, i16(swing) >= 0 ? 641 : 642);
    st32(p.d + helper_record::kX, x);
    st32(p.d + helper_record::kY, y - direction_y(s) * 8192);
    st32(p.d + helper_record::kZ, z + 0xFFF80000);
    st16(p.d + 8, ld16(r[14] + kColour));
    c.run(0x47C, 0x496, 14);
    const u32 dvx = vx - ld32(p.a + helper_record::kStepX);
    const u32 dvy = vy - ld32(p.a + helper_record::kStepY);
    // The differences overwrite the old velocity here, so the sway test above must come first.
    st32(p.a + helper_record::kStepX, dvx);
    st32(p.a + helper_record::kStepY, dvy);
    if (dvx != 0 || dvy != 0) {
        c.run(0x498, 0x4B4, 14);
        const u32 sway = ld16(r[14] + kSway);
        // The change counts as speeding up only once the sway has fully reached the end that
        // matches its direction; until then the other part list is used.
        const bool speeding = (sway == 0 && i32(dvy) > 0) || (sway == 128 && i32(dvy) < 0);
        r[8] = speeding ? kSpeedUpParts : kSlowDownParts;
        const u32 direction = c.call(f_060355B8, 0x4B4, dvx, dvy);
        c.run(0x4B8, 0x4CE, 14);
        // The byte direction becomes a 16-bit angle, so direction 64 is passed as 0x4000.
        push(ctx, exts8(direction) << 8);
        c.call(f_06030AC8, 0x4CE, r[14] + 16, r[8], kPartTable, r[14] + kPartCounter);
        r[15] += 4;
    }
    c.run(0x4D2, 0x4DE, 10);
    // Puts the velocity itself back, ready for the next run's comparison; without this the next
    // run would compare against a difference.
    st32(p.a + helper_record::kStepX, vx);
    st32(p.a + helper_record::kStepY, vy);
}

void active(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1A0, 0x1A2, 2);
    c.call(f_060344D4, 0x1A2, r[14]);
    c.run(0x1A6, 0x1A8, 2);
    c.call(f_060163C2, 0x1A8, r[14]);
    c.run(0x1AC, 0x1B4, 7);
    // Bit 0 of the script flags allows the enemy to leave. It then goes without a burst and
    // without being counted as destroyed.
    if ((ld16(r[14] + b_slot::kScriptFlags) & 1) != 0) {
        c.run(0x1B6, 0x1B8, 2);
        if (c.call(f_0603171E, 0x1B8, r[14]) != 0) {
            c.run(0x1BC, 0x1BE, 2);
            c.call(f_0601788A, 0x1BE, r[14]);
            c.run(0x1C2, 0x1C6, 4);
            free_slot(r[14]);
            return leave(ctx, c);
        }
    }
    c.run(0x1C8, 0x1DE, 12);
    // Bit 1 grants the volley, and the sign bit of the other word blocks it once a shot has been
    // made.
    if ((ld16(r[14] + b_slot::kScriptFlags) & 2) != 0 && i16(ld16(r[14] + enemy_slot::kWordA)) >= 0)
        volley(ctx, c);
    const Pieces p = pieces(r[14]);
    c.run(0x230, 0x23E, 12);
    // Any answer but -1 means the enemy lives on. On a fatal hit place() is skipped, so the pieces
    // are drawn where the previous run left them.
    if (c.call(f_06027A2E, 0x23E, r[14], r[15] + 8) != 0xFFFFFFFF) {
        place(ctx, c, p);
        return draw(ctx, c);
    }
    c.run(0x242, 0x248, 6);
    c.call(f_0602A246, 0x248, r[14], 10000);
    c.run(0x24C, 0x25A, 12);
    c.call(f_06031F9E, 0x25A, r[14] + 16, kDestructionBurst, kEffectFirstSlot, kDownward64);
    c.run(0x25E, 0x28C, 12);
    c.run(0x28E, 0x2BE, 14);
    st16(p.a + helper_record::kPattern, 4);
    st16(p.b + helper_record::kPattern, 5);
    st16(p.c + helper_record::kPattern, 5);
    // Body and swinging piece go back to the saved colour, so a colour changed while the enemy was
    // alive does not last through the dying frames.
    const u32 colour = ld16(r[14] + enemy_slot::kSavedColour);
    st16(r[14] + kColour, colour);
    st16(p.d + 8, colour);
    st16(p.b + 8, 352);
    st16(p.c + 8, 352);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st8(r[14] + slot::kKind, 255);
    st8(r[14] + slot::kPhase, 5);
    // The sway angle becomes the dying-frame count, so it has to start from 0.
    st16(r[14] + kSway, 0);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    draw(ctx, c);
}

void dying(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x4E0, 0x4E8, 8);
    // Counts 0, 4, 8 and so on to 60 each ask for a small explosion, 16 requests in all. If none
    // is available, the random draws are skipped too.
    if ((ld16(r[14] + kSway) & 3) == 0) {
        c.run(0x4EA, 0x4F2, 6);
        const u32 blast =
            c.call(f_06007CEC, 0x4F2, b_callee::kExplosionEffect, kEffectFirstSlot, kEffectSlots);
        c.run(0x4F6, 0x4FC, 6);
        st32(r[15] + 4, blast);
        if (blast != 0) {
            c.run(0x4FE, 0x4FE, 1);
            // The mask gives 0 to just under 64 units, and taking off 32 centres it on the body.
            // The y draw uses twice that range, from -64 to just under +64.
            const u32 dx = c.random(0x4FE) & 0x003FFFFF;
            c.run(0x502, 0x514, 14);
            st32(blast + kX, ld32(r[14] + kX) + dx - 0x00200000);
            const u32 dy = c.random(0x514) & 0x007FFFFF;
            c.run(0x518, 0x536, 14);
            st32(blast + kY, ld32(r[14] + kY) + dy - 0x00400000);
            st32(blast + kZ, ld32(r[14] + kZ));
            st16(blast + enemy_slot::kWordA, 256);
        }
    }
    c.run(0x538, 0x54A, 14);
    const u32 count = ld16(r[14] + kSway) + 1;
    st16(r[14] + kSway, count);
    // Counts 1 to 60 are drawn. The 61st run skips drawing and turns the slot into the large
    // explosion.
    if (i16(count) <= 60) return draw(ctx, c);
    c.run(0x54C, 0x54E, 2);
    c.call(f_0601788A, 0x54E, r[14]);
    c.run(0x552, 0x556, 4);
    c.call(f_06007EC8, 0x556, b_callee::kExplosionEffect, r[14]);
    c.run(0x55A, 0x564, 8);
    // Scale and heading are written after the slot has been handed to the explosion effect, so
    // these values are the ones that remain.
    st16(r[14] + kScale, 768);
    st16(r[14] + kHeading, 0);
    leave(ctx, c);
}
} // namespace

void f_0602CA10(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602CA10);
    u32* r = ctx.r;
    c.run(0x00, 0x1A, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    r[14] = r[4];
    c.run(0x1C, 0x40, 12);
    // The tables are copied whatever the phase, before it is tested, so each phase function may
    // rely on them in the frame.
    for (u32 k = 0; k < 16; k += 4)
        st32(r[15] + 32 + k, ld32(kFireIntervals + k));
    for (u32 k = 0; k < 16; k += 4)
        st32(r[15] + 16 + k, ld32(kTurnLimits + k));
    for (u32 k = 0; k < 8; k += 4)
        st32(r[15] + 8 + k, ld32(kHitRecord + k));
    c.run(0x42, 0x5A, 14);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return start(ctx, c);
    case 1:
        return active(ctx, c);
    case 5:
        return dying(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk
