// Three of the large enemy's part routines: the series of shot groups its
// volley count asks for, its charged volleys and sweeping bursts, and the
// schedule by which its turrets fire.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_6 {

// Drives the large enemy's gunfire from three command words, and a zero in any of them puts that
// routine back to its first step. Steps and countdowns live in fixed memory words, so each call
// picks up where the last one stopped. The first two routines spawn shots themselves, while the
// third only writes command bytes that the turrets count down on their own. count_down hands back
// the value from before its decrement, so the comparison used at each place decides how many calls
// a wait lasts.
Routine r_060E467E{module, 0x060E467E, f_060E467E, 81};
Routine r_060E4720{module, 0x060E4720, f_060E4720, 447};
Routine r_060E4A9E{module, 0x060E4A9E, f_060E4A9E, 130};

namespace {
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
constexpr u32 kChargeFirstScript = 0x060EF5C6, kChargeSecondScript = 0x060EF5DE, kChargeList = 0x060F5700;
constexpr u32 kFourthPiece = 288, kEnemyX = 0x34, kShotBase = 0x76;
constexpr u32 kPhaseFrames = 0x7C, kEnemyPieces = 0xBC;
constexpr u32 kShotFirst = 256, kShotsUp = 64, kShotsDown = 0x8040, kShotBaseCap = 384;

u32 by_rank(const ObjectCalls& c, u32 a, u32 b, u32 at) {
    return c.call(p_stv::f_06027BEC, at, a, b);
}
} // namespace

void f_060E467E(SH2Context& ctx) {
    saved_frame(ctx, r_060E467E, 0, [&](const ObjectCalls& c, u32 obj, u32) {
        const u32 count = ld32(kVolleyCount);
        if (count == 0) return st16(kSeriesStep, 0);
        switch (ld16(kSeriesStep)) {
        case 0:
            // Groups are numbered from the count down to 0, so a count of 2 fires groups 2, 1 and
            // 0, three in all. The timer starts at 0 so that the first group leaves on the next
            // call.
            st16(kSeriesGroup, count);
            st16(kSeriesTimer, 0);
            st16(kSeriesInterval, by_rank(c, 6, 2, 0x32));
            st16(kSeriesStep, 1);
            return;
        case 1: {
            // An interval of 6 reads 6, 5, 4, 3, 2, 1 and then 0, so the next group fires on the
            // seventh call after this one.
            if (count_down(kSeriesTimer) > 0) return;
            const u32 group = lds16(kSeriesGroup);
            // The low two bits of the group number pick the list, so group 5 shares list 1 with
            // group 1.
            c.call5(p_stv::f_0602EDEC, 0x72, obj + 0x10, ld32(kSeriesLists + 4 * (group & 3)), 0, kShotFirst,
                    kShotsUp);
            const u32 left = group - 1;
            st16(kSeriesGroup, left);
            if (i32(left) >= 0) {
                st16(kSeriesTimer, ld16(kSeriesInterval));
            } else {
                // Clearing the count ends the series; if it stayed nonzero, step 0 would start the
                // same series again.
                st32(kVolleyCount, 0);
                st16(kSeriesStep, 0);
            }
            return;
        }
        default:
            return;
        }
    });
}

namespace {
struct Fire {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    // The direction goes to a shared word that spawn() reads back, so aim() has to run before each
    // spawn.
    void aim(u32 at) const { c.call(p_stv::f_06027DC8, at, obj + kEnemyX, kAimDistance, kAimDirection); }
    void spawn(u32 list, u32 count, u32 at) const {
        c.call5(p_stv::f_0602F07E, at, obj, list, lds16(kAimDirection), kShotFirst, count);
    }
    void charged() const {
        const u32 piece = ld32(obj + kEnemyPieces) + kFourthPiece;
        // True once the script has reached its end, which the stepping call reports as a negative
        // result.
        const auto step = [&](u32 at) { return i32(c.call(p_stv::f_0601417A, at, piece)) < 0; };
        switch (ld16(kChargeStep)) {
        case 0:
            c.call(p_stv::f_060141CC, 0x3A, piece, kChargeFirstScript);
            st16(kChargeStep, 1);
            // Runs on into step 1 so that the script gets its first step on the call that starts
            // it.
            [[fallthrough]];
        case 1:
            if (!step(0x4E)) return;
            aim(0x62);
            spawn(kChargeList, kShotsUp, 0x7A);
            c.call(p_stv::f_060141CC, 0x88, piece, kChargeSecondScript);
            st16(kChargeStep, 2);
            return;
        case 2: {
            if (!step(0x9E)) return;
            const u32 level = ld32(kFightLevel);
            u32 wait;
            if (level == 2) {
                // The base is held in a local because C++ leaves the order of the two operands of
                // + open, and this call must come before the random one. A base of 12 gives a wait
                // of 12 to 16.
                const u32 base = by_rank(c, 12, 4, 0xB8);
                wait = base + c.unsigned_remainder(c.random(0xBE), 5, 0xC6);
            } else if (level == 3) {
                const u32 base = by_rank(c, 10, 1, 0xD4);
                wait = base + (c.random(0xDA) & 3);
            } else {
                const u32 base = by_rank(c, 14, 7, 0xE8);
                wait = base + (c.random(0xEE) & 7);
            }
            st16(kVolleyTimer, wait);
            st16(kChargeStep, 3);
            return;
        }
        case 3:
            // Waits for a negative old value: 4 reads 4, 3, 2, 1, 0, -1, so the step goes back to
            // 0 on the sixth call and the next charge starts on the call after.
            if (count_down(kVolleyTimer) < 0) st16(kChargeStep, 0);
            return;
        default:
            return;
        }
    }
    void burst() const {
        switch (ld16(kBurstStep)) {
        case 0:
            st16(kBurstShotsLeft, by_rank(c, 8, 23, 0x13A));
            // The sweep lies between 0x0C00 and 0x13FF, about 12 to 20 entries of the 256-entry
            // direction circle for each shot.
            st16(kBurstSweep, 0x0C00 + (c.random(0x142) & 0x7FF));
            st16(kBurstAngle, c.random(0x150) & 0xFF00);
            st16(kVolleyTimer, by_rank(c, 20, 10, 0x160));
            st16(kBurstStep, 1);
            return;
        case 1: {
            // Fires only when the old value is exactly 0, so whatever re-arms the timer must store
            // 0 or more; a negative value would have to wrap through the 16-bit range first.
            if (count_down(kVolleyTimer) != 0) return;
            aim(0x18A);
            const u32 s = 0x1000 + (c.random(0x192) & 0x3FF);
            st16(kBurstRadius, s);
            const u32 i = ld16(kBurstAngle) >> 8;
            const i32 x = i16(ld16(kDirectionXTable + 2 * i)), y = i16(ld16(kDirectionYTable + 2 * i));
            // Keeps the upper half of the product: radius 0x1000 and a table value of 0x4000 give
            // 0x04000000, stored as 0x0400. With -0x4000 the stored halfword is 0xFC00, which is
            // -0x0400 when read as signed.
            st16(kSpiralShotList + 4, u32(i32(s) * x) >> 16);
            st16(kSpiralShotList + 6, 0u - 79 - (u32(i32(s) * y) >> 16));
            const i32 base = i16(ld16(obj + kShotBase));
            // Capped from above only: a base of 100 leads to 200 to 455 in the list, and 384 or
            // more to 768 to 1023.
            const u32 v = base >= i32(kShotBaseCap) ? kShotBaseCap : u32(base);
            st16(kSpiralShotList + 14, (c.random(0x1EA) & 0xFF) + 2 * v);
            // Scatters the shot by -511 to +512 around the aimed direction. It has to stand
            // between aim(), which sets this word, and spawn(), which reads it.
            st16(kAimDirection, ld16(kAimDirection) + (c.random(0x200) & 0x3FF) - 511);
            spawn(kSpiralShotList, kShotsDown, 0x21C);
            // The halfword store wraps the angle round the circle: 0xF800 plus 0x0C00 becomes
            // 0x0400.
            st16(kBurstAngle, ld16(kBurstAngle) + ld16(kBurstSweep));
            // A count of 8 gives nine shots, because the burst ends on the shot that finds 0. The
            // timer of 1 makes the next shot come two calls later.
            if (count_down(kBurstShotsLeft) > 0) {
                st16(kVolleyTimer, 1);
                return;
            }
            // The next burst sweeps the other way from the angle where this one stopped; the step
            // stays 1, so no new angle is drawn.
            st16(kBurstSweep, 0u - ld16(kBurstSweep));
            st16(kBurstShotsLeft, by_rank(c, 8, 23, 0x25A));
            const i32 frames = i16(ld16(obj + kPhaseFrames));
            if (frames > 900) {
                // Past 900 the pause loses 1 for every further 32: at 1060, 160 >> 5 takes 5 off,
                // and 20 becomes 15. Taking the larger of a and b puts a floor under it, as a
                // alone drops below 0 in a long phase and the test for 0 would miss it.
                const i32 a = i16(by_rank(c, 20, 10, 0x270) - u32((frames - 900) >> 5));
                const i32 b = i16(by_rank(c, 10, 5, 0x284));
                st16(kVolleyTimer, u32(a > b ? a : b));
            } else {
                const u32 base = by_rank(c, 20, 10, 0x2A0);
                st16(kVolleyTimer, base + (c.random(0x2A6) & 15));
            }
            return;
        }
        default:
            return;
        }
    }
};
} // namespace

void f_060E4720(SH2Context& ctx) {
    saved_frame(ctx, r_060E4720, 0, [&](const ObjectCalls& c, u32 obj, u32) {
        const Fire fire{ctx, c, obj};
        switch (ld32(kPatternMode)) {
        case 0:
            // Both patterns share this timer but keep separate steps; clearing all three makes
            // whichever mode follows begin at its step 0.
            st16(kVolleyTimer, 0);
            st16(kChargeStep, 0);
            st16(kBurstStep, 0);
            return;
        case 1:
        case 2:
            return fire.charged();
        case 3:
            return fire.burst();
        default:
            return;
        }
    });
}

void f_060E4A9E(SH2Context& ctx) {
    saved_frame(ctx, r_060E4A9E, 0, [&](const ObjectCalls& c, u32, u32) {
        switch (ld32(kTurretSchedule)) {
        case 0:
            st16(kRippleTimer, 0);
            st16(kRippleStep, 0);
            return;
        case 1:
            if (ld16(kRippleStep) == 0) {
                st16(kRippleTimer, by_rank(c, 90, 50, 0x3A));
                for (u32 i = 0; i < kTurretCommandCount; i++)
                    st8(kTurretCommands + i, 0);
                st16(kRippleStep, 1);
            } else if (ld16(kRippleStep) == 1 && count_down(kRippleTimer) < 0) {
                // Each turret fires when its byte counts down to 0, so turrets 2 and 5 go first,
                // then 1 and 4, then 0 and 3. With 11 here and 6 for the middle pair, the shots
                // fall on the turrets' passes 1, 6 and 11.
                const u32 late = by_rank(c, 11, 5, 0x6E);
                st8(kTurretCommands + 0, late);
                st8(kTurretCommands + 3, late);
                const u32 middle = by_rank(c, 6, 3, 0x80);
                st8(kTurretCommands + 1, middle);
                st8(kTurretCommands + 4, middle);
                st8(kTurretCommands + 2, 1);
                st8(kTurretCommands + 5, 1);
                const u32 base = by_rank(c, 90, 50, 0xA4);
                st16(kRippleTimer, base + c.unsigned_remainder(c.random(0xAA), 20, 0xB2));
            }
            return;
        case 2:
            // The turrets take 127 as free fire and do not count it down.
            for (u32 i = 0; i < kTurretCommandCount; i++)
                st8(kTurretCommands + i, 127);
            return;
        default:
            return;
        }
    });
}

} // namespace p_arcade_6
