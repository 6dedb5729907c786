// The flying enemy's second form: its one-frame set-up, the launcher's
// cycle, the last shots at low hit points, the countdown that ends it by
// itself, its destruction into an explosion, and the movement and drawing
// of both phases.
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_arcade_1::flyer {
namespace {
namespace ft = frame_table;

// Runs the form one frame at a time: second_form_set_up fills in the counters once, and
// second_form then tests for hits, acts and ends in second_tail. The aim angle doubles as the
// switch between two modes: while it is non-zero attack works the launcher, and once attack has
// cleared it countdown runs towards destruction. second_tail moves the enemy, places its records,
// draws them and passes on the result of the removal test, whereas destruction returns an exit
// without going through it.
constexpr u32 kSecondScore = 10000, kFirstCount = 32, kLaunchRange = 0x600000;
constexpr u32 kOpenStep = 86, kCloseStep = 0xFFAA, kPhaseEnd = 5;
// The phase word has eight fraction bits: 0x400 is picture 4, and 93 + 4 is the open pattern 97.
constexpr u32 kClosedPattern = 93, kOpenPattern = 97, kOpenPhase = 0x400;
constexpr u32 kWrapFlag = 0x060CF310; // left by the phase step
constexpr u32 kEffectHandler = 0x0602B954, kEffectSpeed = 0x100, kEffectSpeedWord = 0x58;
constexpr u32 kChildSpeed = 0x380, kLauncher = 4;
constexpr u32 kExplosionHandler = 0x06028F6C, kSecondReloadByProgress = 0x060ECCA8;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kCountRandom = 0xBCA, kHit = 0xBF2, kScore = 0xBFE, kAimedShots = 0xC0A, kChildren = 0xC26;
constexpr u32 kSecondChildren = 0xC36, kRelease = 0xC40, kExplosion = 0xC56, kWindow = 0xC98;
constexpr u32 kOpening = 0xCB4, kLaunchAim = 0xCF0, kLaunch = 0xCFE, kClosing = 0xD22, kThreshold = 0xD76;
constexpr u32 kLastShots = 0xD8C, kLowHitGroup = 0xD9E, kEffect = 0xDF2, kAim = 0xEA0, kMovement = 0xECE;
constexpr u32 kMove = 0xED6, kRecord2 = 0xEE2, kRecord3 = 0xEEC, kRecord4 = 0xEF6, kTilted = 0xEFC;
constexpr u32 kQueue = 0xF08; // record 2, the body, the launcher: 16 bytes apart
constexpr u32 kOutOfView = 0xF44;
} // namespace at

// The launcher's picture from its phase word; true on the wrap.
bool animate(const Frame& f, u32 jsr, u32 step) {
    const u32 launcher = f.record(kLauncher);
    const u32 whole = f.c.call(p_stv::f_0602E5AE, jsr, f.s + kSprayPhase, step, kPhaseEnd);
    st16(launcher + 4, whole + kClosedPattern);
    return ld8(kWrapFlag) != 0;
}

// The state word also serves as a frame counter: 0 waits for the window, 1 opens, 2 to 8 only
// count up, 9 launches, 10 to 24 count up again, and 25 closes and returns to 0.
void launch_cycle(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    const u32 launcher = f.record(kLauncher);
    switch (ld16(launcher + kLauncherState)) {
    case 0:
        if (c.call(p_stv::f_0604230C, at::kWindow, s + kRecord, kLaunchRange, 0) == 1)
            st16(launcher + kLauncherState, 1);
        break;
    case 1:
        if (animate(f, at::kOpening, kOpenStep)) {
            st16(launcher + 4, kOpenPattern);
            // Closing steps down from this value, so the phase is set to the last picture instead
            // of staying where the wrap left it.
            st16(s + kSprayPhase, kOpenPhase);
            st16(launcher + kLauncherState, ld16(launcher + kLauncherState) + 1);
        }
        break;
    case 9: {
        // Pushed before the aim call, this stays on the stack as the last argument of the launch
        // call that follows.
        push(f.ctx(), kShotSlots);
        const u32 aim = c.call(p_stv::f_0602E6AC, at::kLaunchAim, s + kRecord);
        c.call(p_stv::f_0602EFC0, at::kLaunch, s, f.frame + ft::kLaunchGroup, aim, kPartFirstSlot);
        f.ctx().r[15] += 4;
        st16(launcher + kLauncherState, ld16(launcher + kLauncherState) + 1);
        break;
    }
    case 25:
        if (animate(f, at::kClosing, kCloseStep)) {
            st16(launcher + 4, kClosedPattern);
            st16(launcher + kLauncherState, 0);
            st16(s + kSprayPhase, 0);
            // The interval restarts only here, so it is counted from the closed launcher; during
            // the cycle the timer stays at 0 and holds nothing back.
            st8(s + kIntervalTimer, ld8(s + kIntervalReload));
        }
        break;
    default:
        st16(launcher + kLauncherState, ld16(launcher + kLauncherState) + 1);
        break;
    }
}

// The launcher at work while the interval lets it, and its breaking off once
// the hit points are down to a sixth of the form's table value.
void attack(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    const u32 timer = ld8(s + kIntervalTimer);
    bool held = false;
    if (timer != 0) {
        st8(s + kIntervalTimer, timer - 1);
        held = u8(timer - 1) != 0;
    }
    if (!held) launch_cycle(f);
    // The set-up gives half the table value, so with a table value of 600 the form starts at 300
    // and breaks off at 100 or less.
    const u32 sixth = c.divide(progress_word(kHitPointsByProgress, 4), 6, at::kThreshold);
    if (i32(lds16(s + kHitPoints)) > i32(sixth)) return;
    c.call(p_stv::f_06042974, at::kLastShots, s + kRecord, 2);
    // With the angle at 0, second_form calls countdown instead of attack from the next frame on,
    // and second_tail already leaves the launcher undrawn on this one.
    st16(s + kAimAngle, 0);
    c.call(p_stv::f_0602EABA, at::kLowHitGroup, s + kRecord, f.frame + ft::kLowHitGroup, kShotFirstSlot,
           kShotSlots);
}

// Every eighth count an effect object leaves the body backwards; true when
// the count has run out.
bool countdown(const Frame& f) {
    SH2Context& ctx = f.ctx();
    const u32 s = f.s;
    // Tested before the decrement: a start of 32 gives effects at 32, 24, 16 and 8, and a start of
    // 47 at 40, 32, 24, 16 and 8.
    if ((ld16(s + kDestructTimer) & 7) == 0) {
        push(ctx, kShotSlots);
        push(ctx, kShotFirstSlot);
        push(ctx, 0);
        // Half a turn from the facing with the low byte dropped: 0x1234 becomes 0xFFFF9200.
        push(ctx, (lds16(s + kFacing) - 0x8000) & 0xFFFFFF00);
        const u32 effect = f.c.call(p_stv::f_0602EC96, at::kEffect, kEffectHandler, ld32(s + kX),
                                    ld32(s + kY), ld32(s + kZ));
        ctx.r[15] += 16;
        if (effect != 0) st16(effect + kEffectSpeedWord, kEffectSpeed);
    }
    const u32 left = ld16(s + kDestructTimer) - 1;
    st16(s + kDestructTimer, left);
    return u16(left) == 0;
}

// Reached through hits or through the countdown. Both add to the destroyed count, but only hits
// score, which second_form sees to before calling. Returning End::exit skips second_tail, so the
// object is neither moved nor drawn there on this frame.
End destruction(const Frame& f) {
    const StageCode& c = f.c;
    SH2Context& ctx = f.ctx();
    const u32 s = f.s;
    c.call(p_stv::f_0602EB30, at::kAimedShots, s + kRecord, f.frame + ft::kAimedShots, kShotFirstSlot,
           kShotSlots);
    st32(f.frame + ft::kChildOffsets, kChildSpeed);
    st32(f.frame + ft::kChildOffsets + 8, 0);
    st32(f.frame + ft::kChildOffsets + 4, 0);
    push(ctx, kShotSlots);
    c.call(p_stv::f_0604A7DA, at::kChildren, s, f.frame + ft::kChildLists, f.frame + ft::kChildOffsets,
           kShotFirstSlot);
    push(ctx, kShotSlots);
    c.call(p_stv::f_0604A7DA, at::kSecondChildren, s, f.frame + ft::kSecondChildList,
           f.frame + ft::kChildOffsets, kShotFirstSlot);
    ctx.r[15] += 8;
    c.call(p_stv::f_06015792, at::kRelease, s);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    c.call(p_stv::f_06005F68, at::kExplosion, kExplosionHandler, s);
    return End::exit;
}

void draw(const Frame& f, u32 rec, u32 jsr) {
    f.c.call(p_stv::f_0600E352, jsr, rec);
    f.c.call(p_stv::f_0602770A, jsr + 8, rec);
}

// The movement routine must run before f_060E394C, since it limits the vertical speed that the
// latter turns into a table band. Record 3 likewise has to be placed before records 5 to 8 are
// hung from it.
End second_tail(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    c.call(f_060E3AC8, at::kMovement, s);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.call(p_stv::f_0604105C, at::kRecord2, s, 2, 0, 0);
    c.call(p_stv::f_060410CC, at::kRecord3, s, 3, 0, 0);
    c.call(p_stv::f_0604105C, at::kRecord4, s, kLauncher, 0, 0);
    c.call(f_060E394C, at::kTilted, s);
    draw(f, f.record(2), at::kQueue);
    draw(f, s + kRecord, at::kQueue + 16);
    if (ld16(s + kAimAngle) != 0) draw(f, f.record(kLauncher), at::kQueue + 32);
    return removal_test(f, at::kOutOfView);
}
} // namespace

// The aim angle is not set here: it must already be non-zero for the launcher to work, as 0 sends
// second_form straight to countdown. The timer starts at the full reload value, so the first
// launch waits out an interval.
End second_form_set_up(const Frame& f) {
    const u32 s = f.s;
    st16(f.record(kLauncher) + kLauncherState, 0);
    st8(s + kIntervalReload, progress_word(kSecondReloadByProgress, 5));
    st8(s + kIntervalTimer, ld8(s + kIntervalReload));
    st16(s + kSprayPhase, 0);
    const i32 full = i32(progress_word(kHitPointsByProgress, 4));
    st16(s + kHitPoints, u32(full / 2));
    st16(s + kDestructTimer, (f.c.random(at::kCountRandom) & 15) + kFirstCount);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return second_tail(f);
}

End second_form(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    if (c.call(p_stv::f_06024A90, at::kHit, s, kBodyHitParameters) == kDestroyed) {
        c.call(p_stv::f_06026F26, at::kScore, s, kSecondScore);
        return destruction(f);
    }
    // A departing enemy neither attacks nor counts down, though the hit test above still applies
    // to it.
    if ((ld16(s + kSpawnWord) & 0xFF) != kDeparture) {
        if (ld16(s + kAimAngle) != 0) {
            attack(f);
        } else if (countdown(f)) {
            return destruction(f);
        }
    }
    st16(s + kFacing, c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord));
    return second_tail(f);
}

} // namespace p_arcade_1::flyer
