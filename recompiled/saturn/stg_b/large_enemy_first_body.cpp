// The large enemy's first body: its hit reaction and destruction, the aim
// of the turret and the turn of the body, the launcher's salvos, the main
// shot and its follow-up, and the movement and drawing that end each frame
// of the fight, with the removal test of a leaving enemy.
#include "recompiled/saturn/stg_b/large_enemy.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b::large_enemy {
namespace {
using namespace large_slot;
using namespace large_record;
namespace ft = frame_table;

// Runs one frame of the fight while the first body stands. A destroying hit sets up the next phase
// and returns at once; otherwise control goes from the aiming through the weapons to the tail, and
// on to the removal test in the later modes. The steps share the slot at s, record 0 for the
// turret, record 1 for the launcher, and the mode flags, whose top four bits remember lost parts
// and a shot in progress. Aiming comes before the weapons because the main shot compares the
// angles it has just written.
constexpr u32 kFirstScore = 5000;
constexpr i32 kTurretLost = 17;
constexpr i32 kLauncherLost = 23;
constexpr u32 kRecord0Lost = 0x1000;
constexpr u32 kRecord1Lost = 0x2000;
constexpr u32 kShotFired = 0x4000;
// main_shot sets this together with kShotFired. While it is set the body does not turn, and
// follow_up waits until kShotFired stands alone.
constexpr u32 kBodyHeld = 0x8000;
constexpr u32 kShotBits = kShotFired | kBodyHeld;
constexpr u32 kTurnStep = 0x800;
constexpr u32 kLeastTurn = 0x100;
// Half a turn plus 0x400, half of a 0x800 body direction, so the shift rounds to the nearest of
// the 32 body pictures.
constexpr u32 kAngleBias = 0x8400;
constexpr u32 kFirstBodyPattern = 19;
constexpr u32 kTurretPatterns = 51;
constexpr u32 kLauncherPatterns = 67;
constexpr i32 kPlayDepth = 0x20000;
constexpr i32 kSalvoRange = 0x600000;
constexpr i32 kShotRange = 0x700000;
constexpr i32 kFiringHeight = i32(0xFFE20000); // -30.0
constexpr u32 kSweepStep = 32;
constexpr u32 kSweepEnd = 16;
constexpr i32 kSalvoVolleys = 16;
constexpr u32 kFollowUpFlags = 5;
constexpr u32 kRemovalModes = 0x20;

namespace at {
constexpr u32 kHit = 0x50E;
constexpr u32 kWreckPattern = 0x51C;
constexpr u32 kScore = 0x526;
constexpr u32 kWreckBurst = 0x534;
constexpr u32 kAim = 0x576;
constexpr u32 kTurretTurn = 0x5A0;
constexpr u32 kTurnStep = 0x638;
constexpr u32 kBodyTurn = 0x648;
constexpr u32 kDistance = 0x744;
constexpr u32 kSweep = 0x7B0;
constexpr u32 kVolley = 0x84C;
constexpr u32 kMainShot = 0x8FA;
constexpr u32 kShotX = 0x91E;
constexpr u32 kShotY = 0x930;
constexpr u32 kAwaySweep = 0x962;
constexpr u32 kFollowUp = 0x9FC;
constexpr u32 kMove = 0xA92;
constexpr u32 kVelocity = 0xA9A;
constexpr u32 kPlace = 0xAA8;
constexpr u32 kRecordPlace = 0xAB4; // records 2-4, 10 bytes apart
constexpr u32 kSideParts = 0xAD6;
constexpr u32 kQueue = 0xAE2; // records 2-4 and the body, 8 bytes apart
constexpr u32 kDepthColour = 0xB0C;
constexpr u32 kTurretQueue = 0xB2A;
constexpr u32 kTurretDepth = 0xB32;
constexpr u32 kLauncherQueue = 0xB4C;
constexpr u32 kLauncherDepth = 0xB54;
constexpr u32 kOutside = 0xF46;
constexpr u32 kRelease = 0xF50;
} // namespace at

// The body's direction index, from its pattern word.
u32 direction_index(u32 s) {
    // Gives 0 to 31 once aim_and_turn has set the pattern, matching the 32 four-byte pairs in each
    // offset table on the frame.
    return ld16(s + kPattern) - kFirstBodyPattern;
}

// A lost record goes with a burst of shots, whose last is shifted from the
// enemy by an offset turned with its heading.
struct Loss {
    u32 pattern, dx, dy;
    u32 shots_at, burst_at, shift_at;
};
constexpr Loss kTurretLoss{1, 0, u32(-16), 0x5BA, 0x5D6, 0x5EA};
constexpr Loss kLauncherLoss{2, 10, u32(-1), 0x76A, 0x784, 0x798};

// Chooses the branch by the address of loss, not its contents, so a copy of kTurretLoss would be
// handled as the launcher. Callers test the lost bit first, so each part goes once.
void lose(const Frame& f, const Loss& loss) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(p_mnk::f_060464A8, loss.shots_at, s + kSprite, loss.pattern);
    if (&loss == &kTurretLoss) {
        st16(s + kModeFlags, ld16(s + kModeFlags) | kRecord0Lost);
        st16(f.record(0) + kTurretAngle, ld16(s + kBodyAngle));
    } else {
        // aim_and_turn turns the body only while this delay is non-zero, and salvo stops running
        // after the loss. Without the extra count, a launcher lost in mid-salvo, at delay 0, would
        // leave the body unable to turn.
        st16(f.record(1) + kSalvoDelay, ld16(f.record(1) + kSalvoDelay) + 1);
        st16(s + kModeFlags, ld16(s + kModeFlags) | kRecord1Lost);
    }
    const u32 shot = c.call(p_mnk::f_06031F9E, loss.burst_at, s + kSprite, f.frame + ft::kLossBurst,
                            kShotFirstSlot, kShotSlots);
    if (shot != 0) c.call(p_mnk::f_06045F36, loss.shift_at, shot + kX, lds16(s + kHeading), loss.dx, loss.dy);
}

void aim_and_turn(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    const u32 turret = f.record(0);
    st16(s + kAttackWord, c.call(p_mnk::f_06031B90, at::kAim, s + kSprite));
    if ((ld16(s + kModeFlags) & kRecord0Lost) == 0) {
        if (i32(lds16(s + kHitPoints)) > kTurretLost) {
            st16(turret + kTurretAngle,
                 c.call(p_mnk::f_06031D96, at::kTurretTurn, lds16(turret + kTurretAngle),
                        lds16(s + kAttackWord), kTurnStep));
        } else {
            lose(f, kTurretLoss);
        }
    }
    // The body turns on one frame in four, and not during a salvo (delay 0) or while a shot holds
    // it.
    if ((ld32(p_mnk::kFrameCounter) & 3) == 0 && (ld16(s + kModeFlags) & kBodyHeld) == 0 &&
        ld16(f.record(1) + kSalvoDelay) != 0) {
        const i32 d = i32(lds16(turret + kTurretAngle)) - i32(lds16(s + kHeading));
        const u32 half = u32(d < 0 ? -d : d) >> 1;
        const u32 step = c.call(p_mnk::f_0602AD80, at::kTurnStep, half, kLeastTurn, kTurnStep);
        st16(s + kBodyAngle, c.call(p_mnk::f_06031D96, at::kBodyTurn, lds16(s + kBodyAngle),
                                    lds16(turret + kTurretAngle), step));
    }
    st16(turret + child_record::kPattern,
         kTurretPatterns + (((lds16(turret + kTurretAngle) + kAngleBias) >> 12) & 15));
    // Angle 0 gives 0x8400 >> 11 = 16, so pattern 35 and, on the next line, heading 0x8000. The
    // heading is computed from the stored pattern, so it moves in steps of 0x800 and lies half a
    // turn from the body angle.
    st16(s + kPattern, kFirstBodyPattern + (((lds16(s + kBodyAngle) + kAngleBias) >> 11) & 31));
    st16(s + kHeading, (ld16(s + kPattern) - kFirstBodyPattern) << 11);
}

u32 sweep(const Frame& f, u32 jsr) {
    const u32 whole = f.c.call(p_mnk::f_06031A92, jsr, f.s + kAnimPhase, kSweepStep, kSweepEnd);
    st16(f.record(1) + child_record::kPattern, kLauncherPatterns + whole);
    return whole;
}

// The delay counts down only on frames when the player is beyond the range and the enemy is above
// the firing height. At 0, each new sector of the sweep fires one volley until sixteen are out.
void salvo(const Frame& f) {
    const u32 s = f.s;
    const u32 launcher = f.record(1);
    const i32 sector = i32(lds16(s + kAnimPhase)) / 128;
    const u32 delay = ld16(launcher + kSalvoDelay);
    if (delay != 0) {
        if (i32(ld32(s + kPlayerDistance)) <= kSalvoRange) return;
        // The last count also waits for the sweep to line up with the heading: sector 16 gives
        // 0x8000, which matches heading 0x8000.
        if (delay == 1 && ((u32(sector) << 11) & 0xFF00) != (ld16(s + kHeading) & 0xFF00)) return;
        if (i32(ld32(s + kY)) >= kFiringHeight) return;
        st16(launcher + kSalvoDelay, delay - 1);
        return;
    }
    // Phase 300 lies in sector 2 and fires at 2 * 0x800 + 0x800 = 0x1800; later frames in that
    // sector stop here. The stored sector is 0 after a full salvo, so the next one does not open
    // in sector 0.
    if (sector == i32(lds16(launcher + kSalvoSector))) return;
    st16(launcher + kSalvoSector, u32(sector));
    call_pushing(f, p_mnk::f_060324A4, at::kVolley, kShotSlots, s, f.frame + ft::kVolley,
                 (lds16(launcher + kSalvoSector) << 11) + 0x800, kVolleyFirstSlot);
    st16(launcher + kSalvoCount, ld16(launcher + kSalvoCount) + 1);
    if (i32(lds16(launcher + kSalvoCount)) >= kSalvoVolleys) {
        st16(launcher + kSalvoSector, 0);
        st16(launcher + kSalvoCount, 0);
        st16(launcher + kSalvoDelay, progress_word(kLargeSalvoDelays, 5));
    }
}

// A count of 1 drops to 0 and tries the shot in the same frame. It then stays at 0 until angles,
// range and height all fit, so a blocked shot is tried again every frame.
void main_shot(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    const u32 count = ld8(s + kFireCount);
    if (count != 0) {
        st8(s + kFireCount, count - 1);
        if (u8(count - 1) != 0) return;
    }
    if (lds16(s + kBodyAngle) != lds16(f.record(0) + kTurretAngle) ||
        i32(ld32(s + kPlayerDistance)) <= kShotRange || i32(ld32(s + kY)) >= kFiringHeight)
        return;
    // Set before the call's result is known, so the follow-up and the reload go ahead even when
    // the call returns 0.
    st16(s + kModeFlags, ld16(s + kModeFlags) | kShotBits);
    const u32 shot = call_pushing(f, p_mnk::f_06032562, at::kMainShot, kShotSlots, s, kMainShotList,
                                  lds16(s + kHeading), kVolleyFirstSlot);
    if (shot != 0) {
        st16(shot + kHeading, ld16(s + kHeading) + 0x8000);
        const u32 pair = f.frame + ft::kMainShotOffsets + 4 * direction_index(s);
        st32(shot + kPlacement, c.call(p_mnk::f_0605B2F4, at::kShotX, lds16(pair)));
        st32(shot + kPlacement + 4, c.call(p_mnk::f_0605B2F4, at::kShotY, lds16(pair + 2)));
    }
    st8(s + kFireCount, ld8(s + kFireReload));
}

// Called outside the play depth and while leaving too, so a follow-up still due is not dropped
// there.
void follow_up(const Frame& f) {
    const u32 s = f.s;
    if ((ld16(s + kModeFlags) & kShotBits) != kShotFired) return;
    const u32 pair = f.frame + ft::kFollowUpOffsets + 4 * direction_index(s);
    st16(kFollowUpList + 4, ld16(pair));
    st16(kFollowUpList + 6, ld16(pair + 2));
    SH2Context& ctx = f.ctx();
    push(ctx, kShotSlots);
    push(ctx, kVolleyFirstSlot);
    push(ctx, kFollowUpLink);
    push(ctx, 0);
    push(ctx, 0);
    f.c.call(p_mnk::f_0604E460, at::kFollowUp, s, kFollowUpList, lds16(s + kHeading), kFollowUpFlags);
    ctx.r[15] += 20;
    // Drops both shot bits but keeps the mode byte and the two lost bits, so one main shot gives
    // one follow-up.
    st16(s + kModeFlags, ld16(s + kModeFlags) & 0x3FFF);
}

void queue_with_depth(const Frame& f, u32 rec, u32 queue_at, u32 depth_at) {
    f.c.call(p_mnk::f_0600E6E6, queue_at, rec);
    f.c.call(p_mnk::f_0602AA2A, depth_at, rec);
}
} // namespace

End first_body(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (c.call(p_mnk::f_06027D42, at::kHit, s, kLargeHitBlock) == kDestroyed) {
        c.call(p_mnk::f_060464A8, at::kWreckPattern, s + kSprite, 3);
        c.call(p_mnk::f_0602A246, at::kScore, s, kFirstScore);
        c.call(p_mnk::f_06031F9E, at::kWreckBurst, s + kSprite, f.frame + ft::kFirstBurst, kShotFirstSlot,
               kShotSlots);
        st16(f.record(0) + child_record::kPattern, 93);
        st16(s + kPattern, 83);
        st8(s + kFlashTimer, 0);
        // The word held the aim until now; second_body reads it as its attack flag, so it has to
        // be non-zero here.
        st16(s + kAttackWord, 1);
        st16(s + kColour, ld16(s + kBaseColour));
        st8(s + kPhase, 5);
        return End::ret;
    }
    aim_and_turn(f);
    return first_body_weapons(f);
}

End first_body_weapons(const Frame& f) {
    const u32 s = f.s;
    const i32 z = i32(ld32(s + kZ));
    // The magnitude is compared unsigned, so even the lowest 32-bit depth counts as far. At a
    // depth of 2.0 or more, or when leaving, the launcher just keeps sweeping and cannot be lost.
    if ((z < 0 ? 0 - u32(z) : u32(z)) >= u32(kPlayDepth) || (ld16(s + kModeFlags) & 0xFF) == kLeaveMode) {
        sweep(f, at::kAwaySweep);
    } else {
        st32(s + kPlayerDistance, f.c.call(p_mnk::f_0604E228, at::kDistance, s + kSprite));
        if ((ld16(s + kModeFlags) & kRecord1Lost) == 0) {
            if (i32(lds16(s + kHitPoints)) <= kLauncherLost) {
                lose(f, kLauncherLoss);
            } else {
                sweep(f, at::kSweep);
                salvo(f);
            }
        }
        main_shot(f);
    }
    follow_up(f);
    return first_body_tail(f);
}

// f_060E3B70 sets the velocities and the picture of record 2, so it has to run before the parts
// are placed and queued.
End first_body_tail(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(f_060E3B70, at::kMove, s);
    c.call(p_mnk::f_060163C2, at::kVelocity, s);
    c.call(p_mnk::f_060449BC, at::kPlace, f.record(0), s + kSprite, f.frame + ft::kPlacement);
    for (u32 k = 2; k <= 4; k++)
        c.call(p_mnk::f_06044B90, at::kRecordPlace + 10 * (k - 2), s, k, 0, 0);
    c.call(f_060E39F4, at::kSideParts, s);
    for (u32 k = 2; k <= 4; k++)
        c.call(p_mnk::f_0600E6E6, at::kQueue + 8 * (k - 2), f.record(k));
    c.call(p_mnk::f_0600E6E6, at::kQueue + 24, s + kSprite);
    c.call(p_mnk::f_06044768, at::kDepthColour, s, 2, 5);
    // A lost part is no longer queued, but its record stays in use: aim_and_turn still reads the
    // turret angle and the salvo delay.
    if ((ld16(s + kModeFlags) & (kRecord0Lost | kRecord1Lost)) != (kRecord0Lost | kRecord1Lost)) {
        if ((ld16(s + kModeFlags) & kRecord0Lost) == 0)
            queue_with_depth(f, f.record(0), at::kTurretQueue, at::kTurretDepth);
        if ((ld16(s + kModeFlags) & kRecord1Lost) == 0)
            queue_with_depth(f, f.record(1), at::kLauncherQueue, at::kLauncherDepth);
    }
    if ((ld16(s + kModeFlags) & 0xF0) < kRemovalModes) return End::ret;
    return removal_test(f);
}

// first_body_tail calls this from mode 0x20 up, second_tail in every mode. The release call comes
// before End::free, which clears the kind byte.
End removal_test(const Frame& f) {
    if (f.c.call(p_mnk::f_0604ED24, at::kOutside, f.s) != kOutsidePlay) return End::ret;
    f.c.call(p_mnk::f_0601788A, at::kRelease, f.s);
    return End::free;
}

} // namespace p_stg_b::large_enemy
