// Score awards and extra lives: points to the players an object or a hit
// entry credits, at most one extra life per award when the score reaches the
// player's threshold (with its sound, the next threshold from extend_table
// and the lives redraw), and nothing at all while the flags word holds the
// no-awards bit.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Awards pass awards_stopped first, then run credit for each player picked by the object's flags,
// the hit entry's flags or the ship word. credit adds the points, compares the score with that
// player's threshold word and, on an extra life, has f_0602A1CC move the threshold on before the
// lives are redrawn. Scores, thresholds and lives sit in Saturn memory, indexed by player 0 or 1;
// arguments travel in ctx registers and on the emulated stack, so an exit must undo exactly what
// its entry pushed. When both players are picked, each gets the full amount.
Routine r_0602A1CC{module, 0x0602A1CC, f_0602A1CC, 59};
Routine r_0602A246{module, 0x0602A246, f_0602A246, 160};
Routine r_0602A38C{module, 0x0602A38C, f_0602A38C, 88};
Routine r_0602A44C{module, 0x0602A44C, f_0602A44C, 68};
Routine r_0602A4DC{module, 0x0602A4DC, f_0602A4DC, 70};

namespace {
constexpr u32 kCreditPlayer1 = 0x01, kCreditPlayer2 = 0x02; // slot +0x90 and entry +3 bits
constexpr u32 kMultipliedAward = 0x08, kQuarteredAward = 0x10;
constexpr u32 kKeptCreditBits = 0xE0;
constexpr u32 kPlayer1Out = 0x0010, kPlayer2Out = 0x0020; // ship-word bits
constexpr u32 kHalvedCode = 0x82, kQuarteredCode = 0x84;
// From this threshold upward f_0602A1CC no longer adds the repeating step.
constexpr u32 kRepeatLimit = 0x10000000;
constexpr u32 kHitEntryAward = 10;

bool awards_stopped(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at + 8, 12});
    return (ld16(kPlayerFlags) & kNoAwards) != 0;
}

// The credit step of player p. With `tail` the lives redraw of an extra life
// is the routine's own end: `frame` bytes are released and PR popped before
// it, so the redraw returns to the routine's caller; the result says so.
bool credit(SH2Context& ctx, const Timing& tm, u32 p, u32 amount, u32 at, bool tail = false, u32 frame = 0) {
    // at is the address of this copy of the credit code. The same steps occur at several
    // addresses, and blocks and return addresses are offsets from it.
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 14, 20});
    st32(p_mnk::kPlayerScores + 4 * p, ld32(p_mnk::kPlayerScores + 4 * p) + amount);
    const u32 threshold = ld32(kExtendThresholds + 4 * p);
    // A zero threshold means no more extra lives; the points above have already been added.
    if (threshold == 0) return false;
    block(ctx, tm, {at + 16, at + 22, 10});
    // The compare is signed, and reaching the threshold exactly is enough. It runs once per award,
    // so an amount that passes two thresholds gives one life now and leaves the second to the next
    // award.
    if (i32(ld32(p_mnk::kPlayerScores + 4 * p)) < i32(threshold)) return false;
    block(ctx, tm, {at + 24, at + 34, 16});
    st8(kLives + p, ld8(kLives + p) + 1);
    r[4] = kExtraLifeSound;
    polled_call(ctx, tm, f_060120EC, at + 38);
    block(ctx, tm, {at + 38, at + 40, 3});
    // r4 is loaded again before each call because it carries the argument and the callee need not
    // keep it.
    r[4] = p;
    polled_call(ctx, tm, f_0602A1CC, at + 44);
    block(ctx, tm, {at + 44, at + 48, 6});
    r[4] = p;
    // PR must be restored before the jump, so the redraw's own return leads to the routine's
    // caller. The caller of credit must then return at once: running plain_end as well would
    // release the frame and pop PR twice.
    if (tail) {
        r[15] += frame;
        ctx.pr = pop(ctx);
        jump(ctx, f_060232FA);
        return true;
    }
    polled_call(ctx, tm, f_060232FA, at + 52);
    return false;
}

// The end shared by the three plain awards: frame released, PR popped.
void plain_end(SH2Context& ctx, const Timing& tm, u32 frame, u32 at) {
    block(ctx, tm, {at, at + 4, 6});
    ctx.r[15] += frame;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

// Moves one player's threshold (r4) to its next value by walking up to three entries of the row
// chosen by the extend setting. An even entry is an absolute score, taken if it is above the
// present threshold; an odd one is a repeating step; zero ends extra lives. With a made-up row of
// 100, 301, a threshold of 0 becomes 100, then 400, then 700. If three even entries are all
// passed, the threshold stays as it is.
void f_0602A1CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A1CC);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A1CC, 0x0602A1E2, 26});
    push_saved(ctx, 8);
    r[14] = kExtendThresholds + 4 * (r[4] & 0xFF);
    for (r[13] = 0; r[13] < 3; r[13]++) {
        block(ctx, tm, {0x0602A1E4, 0x0602A1FA, 24});
        const u32 row = lds8(p_mnk::kExtendSetting + 3);
        // The row offset is 12 bytes per row, cut to a signed byte: row 10 gives 120, but row 11
        // would give 132 and wrap to -124.
        const u32 e = ld32(kExtendTable + exts8(12 * row) + 4 * r[13]);
        const u32 t = ld32(r[14]);
        if (e == 0) {
            block(ctx, tm, {0x0602A1FC, 0x0602A200, 5});
            st32(r[14], 0);
            break;
        }
        if ((e & 1) != 0) {
            block(ctx, tm, {0x0602A202, 0x0602A20C, 13});
            // Bit 0 only marks the entry as a step and is masked off, so 301 adds 300.
            if (i32(t) < i32(kRepeatLimit)) st32(r[14], t + (e & ~1u));
            break;
        }
        block(ctx, tm, {0x0602A20E, 0x0602A212, 6});
        if (t < e) {
            block(ctx, tm, {0x0602A214, 0x0602A216, 3});
            st32(r[14], e);
            break;
        }
        block(ctx, tm, {0x0602A218, 0x0602A21C, 5});
        if (r[13] + 1 < 3) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0602A22E, 0x0602A23C, 16});
    pop_saved(ctx, 8);
    rts(ctx);
}

// Awards r5 points for the object in r4, first scaled by its hit flags. The scaled amount stays in
// r13 and the code for f_060225F2 in r12, across the calls made for both players. While awards are
// stopped it leaves before the flags are cleared, so the credit bits stay set.
void f_0602A246(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A246);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A246, 0x0602A252, 14});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    auto finish = [&](u32 at) {
        block(ctx, tm, {at, at + 12, 18});
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    if (awards_stopped(ctx, tm, 0x0602A254)) return finish(0x0602A376);

    block(ctx, tm, {0x0602A25E, 0x0602A264, 8});
    const u32 bits = ld8(r[14] + hit_slot::kHitFlags);
    if ((bits & kMultipliedAward) != 0) {
        block(ctx, tm, {0x0602A266, 0x0602A26E, 11});
        const u32 count = ld8(r[14] + hit_slot::kMultiplier);
        // The factor is the count less two: 100 points with a count of 5 give 300 and code 3.
        // Counts of 0 to 2 would give a zero or wrapped factor, so they take half instead, 50
        // points and code 0x82.
        if (count > 2) {
            block(ctx, tm, {0x0602A270, 0x0602A27A, 14});
            ctx.macl = r[5] * (count - 2);
            r[13] = ctx.macl;
            r[12] = count - 2;
        } else {
            block(ctx, tm, {0x0602A27C, 0x0602A282, 7});
            r[13] = sar(r[5], 1);
            r[12] = kHalvedCode;
        }
    } else if ((bits & kQuarteredAward) != 0) {
        // Tested only when the multiplied bit is clear, so that bit wins if both are set.
        block(ctx, tm, {0x0602A284, 0x0602A28E, 11});
        r[13] = sar(r[5], 2);
        r[12] = kQuarteredCode;
    } else {
        block(ctx, tm, {0x0602A290, 0x0602A294, 5});
        r[13] = r[5];
        // Code 0 marks an unscaled award, for which f_060225F2 is not called.
        r[12] = 0;
    }

    const u32 credits[2] = {kCreditPlayer1, kCreditPlayer2};
    for (u32 p = 0; p < 2; p++) {
        // The two players' code copies lie 0x6A bytes apart, the second at 0x0602A300.
        const u32 at = 0x0602A296 + p * 0x6A;
        block(ctx, tm, {at, at + 6, 8});
        if ((ld8(r[14] + hit_slot::kHitFlags) & credits[p]) == 0) continue;
        credit(ctx, tm, p, r[13], at + 8);
        if (r[12] != 0) {
            block(ctx, tm, {at + 60, at + 66, 8});
            r[4] = p;
            r[5] = r[12];
            polled_call(ctx, tm, f_060225F2, at + 70);
        }
    }
    block(ctx, tm, {0x0602A36A, 0x0602A374, 13});
    // Clearing the low five bits drops the credits and the scaling marks together, so a second
    // call does not pay the same hit again. The top three bits survive.
    st8(r[14] + hit_slot::kHitFlags, ld8(r[14] + hit_slot::kHitFlags) & kKeptCreditBits);
    finish(0x0602A376);
}

// Awards r5 points unscaled to the players in the flags of object r4, and leaves those flags set.
// Both arguments are kept in an 8-byte stack frame, since the first credit may make calls that
// overwrite r4 and r5.
void f_0602A38C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A38C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A38C, 0x0602A394, 10});
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15] + 4, r[4]);
    st32(r[15], r[5]);
    if (!awards_stopped(ctx, tm, 0x0602A396)) {
        block(ctx, tm, {0x0602A3A0, 0x0602A3A6, 9});
        if ((ld8(ld32(r[15] + 4) + hit_slot::kHitFlags) & kCreditPlayer1) != 0)
            credit(ctx, tm, 0, ld32(r[15]), 0x0602A3A8);
        block(ctx, tm, {0x0602A3DC, 0x0602A3E2, 9});
        // Only the last credit may end the routine by a tail jump, and its frame of 8 must match
        // the bytes reserved above. Without an extra life it returns false and plain_end does the
        // release.
        if ((ld8(ld32(r[15] + 4) + hit_slot::kHitFlags) & kCreditPlayer2) != 0 &&
            credit(ctx, tm, 1, ld32(r[15]), 0x0602A3E4, true, 8))
            return;
    }
    plain_end(ctx, tm, 8, 0x0602A41C);
}

// Awards r4 points to each player whose out bit in the ship word is clear; no object is involved.
void f_0602A44C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A44C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A44C, 0x0602A452, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    if (!awards_stopped(ctx, tm, 0x0602A454)) {
        block(ctx, tm, {0x0602A45E, 0x0602A462, 6});
        if ((ld16(kShipWord) & kPlayer1Out) == 0) credit(ctx, tm, 0, ld32(r[15]), 0x0602A464);
        block(ctx, tm, {0x0602A498, 0x0602A49C, 6});
        if ((ld16(kShipWord) & kPlayer2Out) == 0 && credit(ctx, tm, 1, ld32(r[15]), 0x0602A49E, true, 4))
            return;
    }
    plain_end(ctx, tm, 4, 0x0602A4D2);
}

// Awards the fixed 10 points to the players credited by the flags of the hit entry in r4. The
// entry's address, not an amount, is kept on the stack, and its flags are read afresh for the
// second player.
void f_0602A4DC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A4DC);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A4DC, 0x0602A4E2, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    if (!awards_stopped(ctx, tm, 0x0602A4E4)) {
        block(ctx, tm, {0x0602A4EE, 0x0602A4F4, 9});
        if ((ld8(ld32(r[15]) + hit_entry::kFlags) & kCreditPlayer1) != 0)
            credit(ctx, tm, 0, kHitEntryAward, 0x0602A4F6);
        block(ctx, tm, {0x0602A52A, 0x0602A530, 9});
        if ((ld8(ld32(r[15]) + hit_entry::kFlags) & kCreditPlayer2) != 0 &&
            credit(ctx, tm, 1, kHitEntryAward, 0x0602A532, true, 4))
            return;
    }
    plain_end(ctx, tm, 4, 0x0602A566);
}

} // namespace p_mnk
