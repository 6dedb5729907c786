// The large enemy's fire patterns: aimed spreads with aimed follow-up shots,
// and salvos of eight spawn lists that wait for their launchers and missiles
// to be gone; and the test that ends its attack phases.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_arcade_6 {

// The first routine advances the pattern selected by kFirePattern by one step per call and keeps
// its progress in global words, not in the object. Both patterns use kSpreadAim, kFollowTimer and
// kFollowLeft, with different meanings, so a step is readable only together with its pattern and
// state. The second routine counts the phase timer down and answers in r0 whether the current
// attack phase is over, either by time or because what the phase waits for is gone.
Routine r_060E4BA2{module, 0x060E4BA2, f_060E4BA2, 289};
Routine r_060E4DE4{module, 0x060E4DE4, f_060E4DE4, 160};

namespace {
constexpr u32 kSpreadList = 0x060F57C0, kFollowList = 0x060F57A0, kSalvoLists = 0x060F5638,
              kSalvoListCount = 8;
constexpr u32 kSpreadEntries = 8, kEntryBytes = 16, kEntryDirection = 10, kEnemyX = 0x34;
constexpr u32 kShotFirst = 256, kShotsUp = 64, kShotsDown = 0x8040;
constexpr u32 kLauncherObject = 0x060E5E2E, kMissileObject = 0x060E5F4E, kMainEnemyObject = 0x0602C0D4;
constexpr u32 kPhaseNumber = 0x70, kPhaseTimer = 0x8C, kNone = 0xFFFFFFFF, kShortTime = 300;

} // namespace

void f_060E4BA2(SH2Context& ctx) {
    saved_frame(ctx, r_060E4BA2, 0, [&](const ObjectCalls& c, u32 obj, u32) {
        const auto by_rank = [&](u32 a, u32 b, u32 at) { return c.call(p_stv::f_06027BEC, at, a, b); };
        const auto aim = [&](u32 at) {
            c.call(p_stv::f_06027DC8, at, obj + kEnemyX, kSpreadDistance, kSpreadAim);
        };
        const auto spawn = [&](u32 list, u32 direction, u32 count, u32 at) {
            c.call5(p_stv::f_0602F07E, at, obj, list, direction, kShotFirst, count);
        };
        switch (ld32(kFirePattern)) {
        // With both states back at 0, the next pattern begins with its own first step, which
        // refills the three shared words. That is why kSpreadAim and kFollowLeft need no reset
        // here.
        case 0:
            st16(kSpreadState, 0);
            st16(kFollowTimer, 0);
            st16(kSalvoState, 0);
            return;
        case 1:
            switch (ld16(kSpreadState)) {
            case 0: {
                const u32 s = by_rank(4, 16, 0x2A);
                st16(kSpreadAim, s);
                // The list is patched in memory before it is spawned. Even entries turn by s and
                // odd ones by its negative, kept to the low byte under 0x100: s = 5 gives 0x105
                // and 0x1FB.
                for (u32 i = 0; i < kSpreadEntries; i++)
                    st16(kSpreadList + kEntryBytes * i + kEntryDirection,
                         0x100 | ((i & 1) == 0 ? s & 0xFF : (0u - s) & 0xFF));
                // Up to here kSpreadAim held the spread width s. The spawn reads it as the
                // direction, so the aiming has to come after the loop and before the spawn.
                aim(0x5C);
                spawn(kSpreadList, lds16(kSpreadAim), kShotsUp, 0x74);
                st16(kFollowTimer, by_rank(4, 1, 0x80));
                st16(kFollowLeft, by_rank(4, 8, 0x8C));
                st16(kSpreadState, 1);
                return;
            }
            case 1:
                if (count_down(kFollowTimer) >= 0) return;
                aim(0xB0);
                spawn(kFollowList, lds16(kSpreadAim), kShotsUp, 0xC8);
                if (count_down(kFollowLeft) > 0) {
                    st16(kFollowTimer, by_rank(8, 4, 0xE0));
                } else {
                    // In state 2 kFollowLeft no longer counts follow-up shots but the pause before
                    // the next spread.
                    st16(kFollowLeft, by_rank(100, 60, 0xF0));
                    st16(kSpreadState, 2);
                }
                return;
            case 2:
                if (count_down(kFollowLeft) < 0) st16(kSpreadState, 0);
                return;
            default:
                return;
            }
        case 2:
            switch (ld16(kSalvoState)) {
            case 0: {
                st16(kSpreadAim, 0);
                // The salvo uses the shared words its own way: kSpreadAim is the index of the next
                // list, kFollowTimer the fixed interval of 1 or 2, and kFollowLeft the countdown
                // reloaded from it.
                const u32 k = (c.random(0x13A) & 1) + 1;
                st16(kFollowTimer, k);
                st16(kFollowLeft, k);
                st16(kSalvoState, 1);
                return;
            }
            case 1: {
                if (count_down(kFollowLeft) != 0) return;
                const u32 index = ld16(kSpreadAim);
                // The table holds 4-byte list addresses, so index 3 reads 0x060F5644. The mask
                // keeps the read inside the eight entries.
                spawn(ld32(kSalvoLists + 4 * (index & 7)), 0, kShotsDown, 0x186);
                st16(kSpreadAim, index + 1);
                // The word is tested after the increment: the list at index 7 is spawned, 8 is
                // stored, and the salvo goes on to wait.
                if (ld16(kSpreadAim) == kSalvoListCount)
                    st16(kSalvoState, 2);
                else
                    st16(kFollowLeft, ld16(kFollowTimer));
                return;
            }
            case 2:
                // Missiles are looked for only once no launcher is found. Both must be missing in
                // the same call before a new salvo can begin.
                if (c.call(p_stv::f_06013A7C, 0x1C2, kLauncherObject) == kNone &&
                    c.call(p_stv::f_06013A7C, 0x1D2, kMissileObject) == kNone)
                    st16(kSalvoState, 0);
                return;
            default:
                return;
            }
        default:
            return;
        }
    });
}

void f_060E4DE4(SH2Context& ctx) {
    enter(ctx, r_060E4DE4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E4DE4.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const auto none_near = [&](u32 handler, u32 at) {
        return c.call(p_stv::f_06013A30, at, handler) == kNone;
    };
    const auto none_far = [&](u32 handler, u32 at) {
        return c.call(p_stv::f_06013A7C, at, handler) == kNone;
    };
    const auto over = [&]() -> bool {
        // The test uses the value before the decrement. A timer of 1 is stored as 0 and the phase
        // may go on; the next call finds 0 and ends it.
        const u32 t = ld16(obj + kPhaseTimer);
        st16(obj + kPhaseTimer, t - 1);
        if (t == 0) return true;
        switch (lds16(obj + kPhaseNumber)) {
        case 1:
            return ld32(kVolleyCount) == 0 && none_far(kMainEnemyObject, 0x3A);
        case 2:
            return none_near(kLargeTurretHandler, 0x52);
        case 4:
            // A result of 0 for the launcher part ends phase 4 at any time. Otherwise launchers
            // and missiles must be gone and the decremented timer below 300, so a word of 300 at
            // entry already qualifies as 299.
            if (c.call(p_stv::f_06013A56, 0x68, kLauncherPartHandler) == 0) return true;
            return ld16(obj + kPhaseTimer) < kShortTime && none_far(kLauncherObject, 0x84) &&
                   none_far(kMissileObject, 0x92);
        case 5:
            return none_near(kRingPartHandler, 0xAA);
        case 6:
            return ld32(kVolleyCount) == 0 && none_far(kMainEnemyObject, 0xC6) &&
                   none_near(kRingPartHandler, 0xD4);
        // Other phase numbers, 3 among them, end by the timer alone.
        default:
            return false;
        }
    };
    // The answer is 0 when the phase is over and 0xFFFFFFFF while it continues.
    ctx.r[0] = over() ? 0 : kNone;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
