// A player's weapon level: set with the level's main-shot fire sequence and
// the second-weapon parameters of the ship kind, then the game's level value
// recomputed from both players.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// f_060193E4 stores a player's new level, restarts the main shot's fire sequence at that level,
// then has f_06018B9C load the second weapon's numbers from tables chosen by ship kind. It ends by
// handing over to f_06013704. The first routine takes the player from bit 0 of the slot's kWord70,
// the second from kCurrentPlayer, so both must name the same player when a level is set.
Routine r_06018B9C{module, 0x06018B9C, f_06018B9C, 144};
Routine r_060193E4{module, 0x060193E4, f_060193E4, 34};

namespace {
constexpr u32 kTopLevel = 5;
constexpr u32 kFirstSteeringLevel = 2;

// The level's word of a per-level table.
u32 by_level(u32 table, u32 level) {
    // Entries are 16-bit words, so level 3 reads table + 6. Nothing is bounded here; the level
    // must already be in range.
    return ld16(table + 2 * level);
}
} // namespace

void f_060193E4(SH2Context& ctx) {
    enter(ctx, r_060193E4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 22);
    push(ctx, ctx.pr);
    const u32 p = ld16(r[4] + obj::kWord70) & 1;
    // Only the upper end is held, with a signed compare: 7 becomes 5, while 0 to 5 pass unchanged.
    // Callers must not pass a negative level, as it would index before the tables.
    const u32 level = i32(r[5]) > i32(kTopLevel) ? kTopLevel : r[5];
    const u32 first = ld32(kFireSequenceTable + 4 * level);
    // Start and step pointer both get the sequence's address, so firing restarts at the first step
    // instead of going on inside the old level's sequence.
    st32(kFireSequenceStart + 4 * p, first);
    st32(kFireStepPointer + 4 * p, first);
    st8(kWeaponLevels + p, level);
    st8(kWeaponItemTally + p, 0);
    r[5] = level;
    r[6] = p;
    r[7] = 4 * p;
    polled_call(ctx, tm, f_06018B9C, 0x06019414);
    // The return address is restored before the jump, so f_06013704 returns straight to this
    // routine's caller.
    ctx.pr = pop(ctx);
    jump(ctx, f_06013704);
}

void f_06018B9C(SH2Context& ctx) {
    enter(ctx, r_06018B9C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    namespace lt = level_table;
    block(ctx, tm, 8);
    const u32 p = ld32(kCurrentPlayer);
    const u32 level = r[5];
    // A ship kind outside 1 to 3 keeps its second-weapon values as they were.
    switch (ld32(kShipType)) {
    case 1:
        block(ctx, tm, 40);
        st8(kVolleyInterval + p, by_level(lt::kKind1Interval, level));
        st8(kVolleysPerBurst + p, by_level(lt::kKind1Volleys, level));
        st16(kSecondRange + 2 * p, by_level(lt::kKind1Range, level));
        st16(kSecondFreeNeeded + 2 * p, by_level(lt::kKind1Free, level));
        // Clearing the volleys left and the countdown drops a burst begun under the old level's
        // numbers.
        st8(kVolleysLeft + p, 0);
        st8(kShotCountdowns + p, 0);
        st16(kSweepAngle + 2 * p, by_level(lt::kKind1Low, level));
        st16(kSweepStep + 2 * p, by_level(lt::kKind1Step, level));
        break;
    case 2:
        block(ctx, tm, 12);
        st16(kSecondRange + 2 * p, by_level(lt::kKind2Range, level));
        st16(kSecondFreeNeeded + 2 * p, by_level(lt::kKind2Free, level));
        break;
    case 3:
        block(ctx, tm, 6);
        if (i32(level) < i32(kFirstSteeringLevel)) {
            block(ctx, tm, 6);
            st16(kSweepStep + 2 * p, 0);
            st16(kSteerHeading + 2 * p, 0);
        } else {
            // The current sweep step is passed through the new level's limit rather than cleared,
            // so steering carries over a level change. The return address is saved only on this
            // path, the one that makes a call.
            block(ctx, tm, 10);
            push(ctx, ctx.pr);
            r[4] = lds16(kSweepStep + 2 * p);
            r[5] = exts16(by_level(lt::kKind3SteerLimit, level));
            polled_call(ctx, tm, f_0602AE22, 0x06018C9A);
            block(ctx, tm, 3);
            st16(kSweepStep + 2 * p, r[0]);
            ctx.pr = pop(ctx);
        }
        block(ctx, tm, 30);
        st8(kVolleyInterval + p, by_level(lt::kKind3Interval, level));
        st8(kVolleysPerBurst + p, by_level(lt::kKind3Volleys, level));
        st16(kSecondRange + 2 * p, by_level(lt::kKind3Range, level));
        st16(kSecondFreeNeeded + 2 * p, by_level(lt::kKind3Free, level));
        st8(kVolleysLeft + p, 0);
        st8(kShotCountdowns + p, 0);
        break;
    default:
        break;
    }
    rts(ctx);
}

} // namespace p_mnk
