// The flying enemy's first form: its hits and destruction, the tracking part
// and the body's turn after it, the two parts it sheds as it is worn down,
// the spraying part's groups, the muzzle part and the fire that follows it,
// and the movement and drawing that end each frame of the form, with the
// removal of a departing one.
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_arcade_1::flyer {
namespace {
namespace ft = frame_table;

constexpr u32 kFirstScore = 5000;
constexpr i32 kTrackerShedAt = 17, kSprayerShedAt = 23;
constexpr u32 kTrackerShed = 0x1000, kSprayerShed = 0x2000, kFireArmed = 0x4000, kBodyHeld = 0x8000;
constexpr u32 kFireBits = kFireArmed | kBodyHeld;
constexpr u32 kTrackStep = 0x800, kLeastTurn = 0x100, kAngleBias = 0x8400;
constexpr u32 kBodyPatterns = 19, kTrackerPatterns = 51, kSprayerPatterns = 67;
constexpr u32 kPassiveDepth = 0x20000;
constexpr i32 kSprayRange = 0x600000, kMuzzleRange = 0x700000, kFiringHeight = i32(0xFFE20000); // -30.0
constexpr u32 kSprayStep = 32, kSprayEnd = 16;
constexpr i32 kSprayGroups = 16;
constexpr u32 kRecord1StartByProgress = 0x060ECCB8, kMuzzlePartList = 0x060710D4;
constexpr u32 kFirePartList = 0x060F1EF8, kFiredPartLink = 0x06068B38, kFiredPartWord = 5;
constexpr u32 kRemovalStates = 0x20;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kHit = 0x506, kDestroyShots = 0x514, kScore = 0x51E, kDestroyGroup = 0x52C, kAim = 0x56E;
constexpr u32 kTrack = 0x598, kTurnStep = 0x630, kBodyTurn = 0x640, kDistance = 0x73C, kSprayPhase = 0x7A8;
constexpr u32 kSpray = 0x844, kMuzzle = 0x8F2, kMuzzleX = 0x916, kMuzzleY = 0x928, kPassivePhase = 0x95A;
constexpr u32 kFire = 0x9F4, kMovement = 0xA7A, kMove = 0xA82, kRotated = 0xA90;
constexpr u32 kOnBody = 0xA9C;                 // records 2-4, 10 bytes apart
constexpr u32 kTilted = 0xAB8, kQueue = 0xACA; // records 2-4 and the body, 8 bytes apart
constexpr u32 kDepthFlags = 0xAF4, kTrackerQueue = 0xB12, kTrackerDepth = 0xB1A, kSprayerQueue = 0xB34;
constexpr u32 kSprayerDepth = 0xB3C, kOutOfView = 0xF44, kRelease = 0xF4E;
} // namespace at

// The body's direction index, from its pattern word.
u32 direction_index(u32 s) {
    return ld16(s + kPattern) - kBodyPatterns;
}

// A shed part goes with a shot pattern and a group, whose last object is
// moved from the body by an offset turned with its facing.
struct Shedding {
    u32 pattern, dx, dy;
    u32 shots_at, group_at, shift_at;
};
constexpr Shedding kTrackerShedding{1, 0, u32(-16), 0x5B2, 0x5CE, 0x5E2};
constexpr Shedding kSprayerShedding{2, 10, u32(-1), 0x762, 0x77C, 0x790};

void shed(const Frame& f, const Shedding& how) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    c.call(p_stv::f_06042974, how.shots_at, s + kRecord, how.pattern);
    if (&how == &kTrackerShedding) {
        st16(s + kSpawnWord, ld16(s + kSpawnWord) | kTrackerShed);
        st16(f.record(0) + kTrackingAngle, ld16(s + kBodyAngle));
    } else {
        st16(f.record(1) + kSprayCountdown, ld16(f.record(1) + kSprayCountdown) + 1);
        st16(s + kSpawnWord, ld16(s + kSpawnWord) | kSprayerShed);
    }
    const u32 object = c.call(p_stv::f_0602EABA, how.group_at, s + kRecord, f.frame + ft::kShedGroup,
                              kShotFirstSlot, kShotSlots);
    if (object != 0) c.call(p_stv::f_06042402, how.shift_at, object + kX, lds16(s + kFacing), how.dx, how.dy);
}

void aim_and_turn(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    const u32 tracker = f.record(0);
    st16(s + kAimAngle, c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord));
    if ((ld16(s + kSpawnWord) & kTrackerShed) == 0) {
        if (i32(lds16(s + kHitPoints)) > kTrackerShedAt) {
            st16(tracker + kTrackingAngle,
                 c.call(p_stv::f_0602E8B2, at::kTrack, lds16(tracker + kTrackingAngle), lds16(s + kAimAngle),
                        kTrackStep));
        } else {
            shed(f, kTrackerShedding);
        }
    }
    if ((ld32(kFrameCounter) & 3) == 0 && (ld16(s + kSpawnWord) & kBodyHeld) == 0 &&
        ld16(f.record(1) + kSprayCountdown) != 0) {
        const i32 d = i32(lds16(tracker + kTrackingAngle)) - i32(lds16(s + kFacing));
        const u32 half = u32(d < 0 ? -d : d) >> 1;
        const u32 step = c.call(p_stv::f_06027A60, at::kTurnStep, half, kLeastTurn, kTrackStep);
        st16(s + kBodyAngle, c.call(p_stv::f_0602E8B2, at::kBodyTurn, lds16(s + kBodyAngle),
                                    lds16(tracker + kTrackingAngle), step));
    }
    st16(tracker + 4, kTrackerPatterns + (((lds16(tracker + kTrackingAngle) + kAngleBias) >> 12) & 15));
    st16(s + kPattern, kBodyPatterns + (((lds16(s + kBodyAngle) + kAngleBias) >> 11) & 31));
    st16(s + kFacing, (ld16(s + kPattern) - kBodyPatterns) << 11);
}

u32 spray_phase(const Frame& f, u32 jsr) {
    const u32 whole = f.c.call(p_stv::f_0602E5AE, jsr, f.s + kSprayPhase, kSprayStep, kSprayEnd);
    st16(f.record(1) + 4, kSprayerPatterns + whole);
    return whole;
}

void spray(const Frame& f) {
    const u32 s = f.s;
    SH2Context& ctx = f.ctx();
    const u32 sprayer = f.record(1);
    const i32 k = i32(lds16(s + kSprayPhase)) / 128;
    const u32 countdown = ld16(sprayer + kSprayCountdown);
    if (countdown != 0) {
        if (i32(ld32(s + kPlayerDistance)) <= kSprayRange) return;
        if (countdown == 1 && ((u32(k) << 11) & 0xFF00) != (ld16(s + kFacing) & 0xFF00)) return;
        if (i32(ld32(s + kY)) >= kFiringHeight) return;
        st16(sprayer + kSprayCountdown, countdown - 1);
        return;
    }
    if (k == i32(lds16(sprayer + kSprayStep))) return;
    st16(sprayer + kSprayStep, u32(k));
    push(ctx, kShotSlots);
    f.c.call(p_stv::f_0602EFC0, at::kSpray, s, f.frame + ft::kSprayGroup,
             (lds16(sprayer + kSprayStep) << 11) + 0x800, kPartFirstSlot);
    ctx.r[15] += 4;
    st16(sprayer + kSprayCount, ld16(sprayer + kSprayCount) + 1);
    if (i32(lds16(sprayer + kSprayCount)) >= kSprayGroups) {
        st16(sprayer + kSprayStep, 0);
        st16(sprayer + kSprayCount, 0);
        st16(sprayer + kSprayCountdown, progress_word(kRecord1StartByProgress, 5));
    }
}

void muzzle(const Frame& f) {
    const StageCode& c = f.c;
    SH2Context& ctx = f.ctx();
    const u32 s = f.s;
    const u32 timer = ld8(s + kIntervalTimer);
    if (timer != 0) {
        st8(s + kIntervalTimer, timer - 1);
        if (u8(timer - 1) != 0) return;
    }
    if (lds16(s + kBodyAngle) != lds16(f.record(0) + kTrackingAngle) ||
        i32(ld32(s + kPlayerDistance)) <= kMuzzleRange || i32(ld32(s + kY)) >= kFiringHeight)
        return;
    st16(s + kSpawnWord, ld16(s + kSpawnWord) | kFireBits);
    push(ctx, kShotSlots);
    const u32 part =
        c.call(p_stv::f_0602F07E, at::kMuzzle, s, kMuzzlePartList, lds16(s + kFacing), kPartFirstSlot);
    ctx.r[15] += 4;
    if (part != 0) {
        st16(part + kFacing, ld16(s + kFacing) + 0x8000);
        const u32 pair = f.frame + ft::kMuzzleOffsets + 4 * direction_index(s);
        st32(part + kPlacement, c.call(p_stv::f_06057B4C, at::kMuzzleX, lds16(pair)));
        st32(part + kPlacement + 4, c.call(p_stv::f_06057B4C, at::kMuzzleY, lds16(pair + 2)));
    }
    st8(s + kIntervalTimer, ld8(s + kIntervalReload));
}

void fire(const Frame& f) {
    const u32 s = f.s;
    if ((ld16(s + kSpawnWord) & kFireBits) != kFireArmed) return;
    const u32 pair = f.frame + ft::kFireOffsets + 4 * direction_index(s);
    st16(kFirePartList + 4, ld16(pair));
    st16(kFirePartList + 6, ld16(pair + 2));
    SH2Context& ctx = f.ctx();
    push(ctx, kShotSlots);
    push(ctx, kPartFirstSlot);
    push(ctx, kFiredPartLink);
    push(ctx, 0);
    push(ctx, 0);
    f.c.call(p_stv::f_0604A662, at::kFire, s, kFirePartList, lds16(s + kFacing), kFiredPartWord);
    ctx.r[15] += 20;
    st16(s + kSpawnWord, ld16(s + kSpawnWord) & 0x3FFF);
}

void queue_with_depth(const Frame& f, u32 rec, u32 queue_at, u32 depth_at) {
    f.c.call(p_stv::f_0600E352, queue_at, rec);
    f.c.call(p_stv::f_0602770A, depth_at, rec);
}
} // namespace

End first_form(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    if (c.call(p_stv::f_06024A90, at::kHit, s, kBodyHitParameters) == kDestroyed) {
        c.call(p_stv::f_06042974, at::kDestroyShots, s + kRecord, 3);
        c.call(p_stv::f_06026F26, at::kScore, s, kFirstScore);
        c.call(p_stv::f_0602EABA, at::kDestroyGroup, s + kRecord, f.frame + ft::kGroups, kShotFirstSlot,
               kShotSlots);
        st16(f.record(0) + 4, 93);
        st16(s + kPattern, 83);
        st8(s + kHitFlash, 0);
        st16(s + kAimAngle, 1);
        st16(s + kColour, ld16(s + kRestColour));
        st8(s + kPhase, 5);
        return End::exit;
    }
    aim_and_turn(f);
    return first_form_attacks(f);
}

End first_form_attacks(const Frame& f) {
    const u32 s = f.s;
    const u32 z = ld32(s + kZ);
    if ((i32(z) < 0 ? 0 - z : z) >= kPassiveDepth || (ld16(s + kSpawnWord) & 0xFF) == kDeparture) {
        spray_phase(f, at::kPassivePhase);
    } else {
        st32(s + kPlayerDistance, f.c.call(p_stv::f_0604A47C, at::kDistance, s + kRecord));
        if ((ld16(s + kSpawnWord) & kSprayerShed) == 0) {
            if (i32(lds16(s + kHitPoints)) <= kSprayerShedAt) {
                shed(f, kSprayerShedding);
            } else {
                spray_phase(f, at::kSprayPhase);
                spray(f);
            }
        }
        muzzle(f);
    }
    fire(f);
    return first_form_body(f);
}

End first_form_body(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    c.call(f_060E3AC8, at::kMovement, s);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.call(p_stv::f_06040E88, at::kRotated, f.record(0), s + kRecord, f.frame + ft::kRotatedOffsets);
    for (u32 k = 2; k <= 4; k++)
        c.call(p_stv::f_0604105C, at::kOnBody + 10 * (k - 2), s, k, 0, 0);
    c.call(f_060E394C, at::kTilted, s);
    for (u32 k = 2; k <= 4; k++)
        c.call(p_stv::f_0600E352, at::kQueue + 8 * (k - 2), f.record(k));
    c.call(p_stv::f_0600E352, at::kQueue + 24, s + kRecord);
    c.call(p_stv::f_06040C34, at::kDepthFlags, s, 2, 5);
    if ((ld16(s + kSpawnWord) & kTrackerShed) == 0)
        queue_with_depth(f, f.record(0), at::kTrackerQueue, at::kTrackerDepth);
    if ((ld16(s + kSpawnWord) & kSprayerShed) == 0)
        queue_with_depth(f, f.record(1), at::kSprayerQueue, at::kSprayerDepth);
    if ((ld16(s + kSpawnWord) & 0xF0) < kRemovalStates) return End::exit;
    return removal_test(f, at::kOutOfView);
}

End removal_test(const Frame& f, u32 jsr) {
    if (f.c.call(p_stv::f_0604AF08, jsr, f.s) != kDestroyed) return End::exit;
    f.c.call(p_stv::f_06015792, jsr + (at::kRelease - at::kOutOfView), f.s);
    return End::free;
}

} // namespace p_arcade_1::flyer
