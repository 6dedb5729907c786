// The score awards and the extra lives they give: an award lifting a player's
// score to the next extend threshold adds one life, plays the extra-life
// sound, picks the next threshold and redraws the lives. No award during
// demo play.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_06026EAC{module, 0x06026EAC, f_06026EAC, 61};
Routine r_06026F26{module, 0x06026F26, f_06026F26, 142};
Routine r_0602706C{module, 0x0602706C, f_0602706C, 75};
Routine r_0602712C{module, 0x0602712C, f_0602712C, 72};
Routine r_060271BC{module, 0x060271BC, f_060271BC, 70};

using namespace hits;
namespace pl = ships::player;

namespace {
bool demo() {
    return ld16(kGameFlags) & score::kDemoPlay;
}
// Player p credited with `amount`; the calls return inside the routine at `at`.
void award_to(SH2Context& ctx, const Timing& tm, u32 p, u32 amount, u32 at) {
    const u32 s = kPlayerScores + 4 * p;
    const u32 v = ld32(s) + amount;
    st32(s, v);
    const u32 t = ld32(kExtend + 4 * p);
    // A threshold of 0 means no more extends. The comparison runs once, so an award that passes
    // several thresholds still gives one life; the next award is then held against the new
    // threshold.
    if (t == 0 || i32(v) < i32(t)) return;
    st8(kLives + p, ld8(kLives + p) + 1);
    ctx.r[4] = score::kExtraLifeSound;
    polled_call(ctx, tm, f_06011B44, at);
    ctx.r[4] = p;
    // The old threshold must still be in kExtend here, since the routine works out the next one
    // from it.
    polled_call(ctx, tm, f_06026EAC, at + 8);
    ctx.r[4] = p;
    polled_call(ctx, tm, f_0602033A, at + 16);
}
// The frame of the award routines: r14-r12 and PR saved.
void open(SH2Context& ctx) {
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
}
// Undoes open in reverse order, so it may run only on paths that went through open.
void close(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}
} // namespace

// Takes the player in r4 and moves the threshold on along a row of up to three longs. With a row
// of 100, 201, 0 the threshold goes from 0 to 100, then to 300 and 500, because the odd 201 means
// repeat in steps of 200.
void f_06026EAC(SH2Context& ctx) {
    core_entry(ctx, r_06026EAC);
    const u32 p = ctx.r[4] & 0xFF;
    const u32 row = score::kExtendTable + score::kRowSize * lds8(score::kExtendSetting + 3);
    const u32 at = kExtend + 4 * p;
    for (u32 i = 0; i < 3; i++) {
        const u32 e = ld32(row + 4 * i);
        const u32 t = ld32(at);
        if (e == 0) {
            // A zero entry ends the row and switches further extends off for this player.
            st32(at, 0);
            break;
        }
        if (e & 1) {
            if (i32(t) < i32(score::kRepeatLimit)) st32(at, t + (e & ~1u));
            break;
        }
        // An even entry is an absolute threshold; those already reached are passed over.
        if (t < e) {
            st32(at, e);
            break;
        }
    }
    rts(ctx);
}

void f_06026F26(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06026F26);
    // The demo check comes before open, so this return has no saved registers to pop.
    if (demo()) return rts(ctx);
    u32* r = ctx.r;
    open(ctx);
    r[14] = r[4];
    r[13] = r[5]; // amount
    r[12] = 0;    // flash code
    const u32 flags = ld8(r[14] + slot::kFlags);
    if (flags & score::kFactor) {
        const u32 f = ld8(r[14] + slot::kMultiplier);
        // A multiplier of 5 turns 300 into 900 with code 3; one of 2 or less halves the amount
        // instead.
        if (f > 2) {
            r[13] *= f - 2;
            r[12] = f - 2;
        } else {
            r[13] = sar(r[13], 1);
            r[12] = score::kHalvedCode;
        }
    } else if (flags & score::kQuarter) {
        r[13] = sar(r[13], 2);
        r[12] = score::kQuarteredCode;
    }
    for (u32 p = 0; p < 2; p++) {
        // With both player bits set each player gets the full amount, not a share. The flags are
        // read again after the first player's calls.
        if (!(ld8(r[14] + slot::kFlags) & (1u << p))) continue;
        const u32 at = p == 0 ? 0x06026F8A : 0x06026FD8;
        award_to(ctx, tm, p, r[13], at);
        if (r[12] != 0) {
            r[4] = p;
            r[5] = r[12];
            polled_call(ctx, tm, f_0601F28E, at + 24);
        }
    }
    // Drops the bits outside kKeptFlags, only after the loop has read the player bits.
    st8(r[14] + slot::kFlags, ld8(r[14] + slot::kFlags) & score::kKeptFlags);
    close(ctx);
}

// Credits the amount in r5 unscaled and leaves the slot's flags as they are.
void f_0602706C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602706C);
    if (demo()) return rts(ctx);
    u32* r = ctx.r;
    open(ctx);
    r[14] = r[4];
    r[13] = r[5];
    if (ld8(r[14] + slot::kFlags) & 1) award_to(ctx, tm, 0, r[13], 0x0602709A);
    if (ld8(r[14] + slot::kFlags) & 2) award_to(ctx, tm, 1, r[13], 0x060270D0);
    close(ctx);
}

// Here r4 is the amount itself, and kShipWord decides who receives it.
void f_0602712C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602712C);
    if (demo()) return rts(ctx);
    u32* r = ctx.r;
    open(ctx);
    r[13] = r[4];
    if (!(ld16(kShipWord) & score::kOutOfPlay)) award_to(ctx, tm, 0, r[13], 0x06027156);
    if (!(ld16(kShipWord) & score::kOutOfPlay << 1)) award_to(ctx, tm, 1, r[13], 0x06027188);
    close(ctx);
}

// Takes a hit-list entry rather than a slot and reads the player bits from the entry's own flags.
void f_060271BC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060271BC);
    if (demo()) return rts(ctx);
    u32* r = ctx.r;
    open(ctx);
    r[14] = r[4];
    if (ld8(r[14] + entry::kFlags) & 1) award_to(ctx, tm, 0, score::kHitScore, 0x060271E8);
    if (ld8(r[14] + entry::kFlags) & 2) award_to(ctx, tm, 1, score::kHitScore, 0x0602721A);
    close(ctx);
}

} // namespace p_stv
