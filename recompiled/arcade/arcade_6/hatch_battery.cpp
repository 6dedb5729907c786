// The hatch battery: a gun under a sliding cover on the structure of linked
// entry 4. Started by the battery signal it opens its cover, fires spiral
// bursts aimed at the nearer player, then side volleys through a pause, and
// drives the turret groups' modes and the battery phase others read. Past its
// age limit it closes and leaves; destroyed, it burns, patches the background
// map, spawns a final list and is released.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_6 {

Routine r_060E2A04{module, 0x060E2A04, f_060E2A04, 1130};

namespace {
namespace f = battery;
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kLoopCounter;
using p_stv::kGameProgress;

constexpr u32 kBatteryCases = 0x060E2A68, kBatteryCaseBase = 0x060E2A52, kBatteryPhases = 13;
// The case entries' offsets from the case base, in phase order.
constexpr u16 kCaseOffsets[kBatteryPhases] = {48,   280,  320,  464,  588,  1102, 1178,
                                              1266, 1318, 1350, 1418, 1458, 1738};
constexpr u32 kBatteryHitPoints = 0x060EC9CC, kBatteryHitBlock = 0x060ECAAC, kBatteryFinalList = 0x060ED57C;
constexpr u32 kBatteryFragment = 0x060ED6AC, kHatchOpenScript = 0x060EF576, kHatchCloseScript = 0x060EF59E;
constexpr u32 kBatteryReadyScript = 0x060EF6F2, kBatteryEndScript = 0x060EF71A;
constexpr u32 kClosedOffset = 0x060EFA1C, kSideVolleyLists = 0x060F5628;
constexpr u32 kKindBattery = 125, kKindBurning = 255, kEntryId = 4, kLockOn = 0x20, kScore = 10000;
constexpr u32 kOpeningSound = 0x8030, kOpenedSound = 0x8031, kFirstItem = 80, kSecondItem = 84;
constexpr u32 kClosed = 256, kCoverTurn = 8, kDrawBias = 0xFFEE0000, kSpawnFirst = 256,
              kSpawnDown = 0xFFFF8040;
constexpr u32 kFinalFirst = 256, kFinalSlots = 128, kFragmentFirst = 320, kFragmentSlots = 64;
// Ages count frames since the signal, as finish_brief() adds them up. Past 2400 the pauses shrink,
// past 4800 the battery closes.
constexpr u32 kAgeFaster = 2400, kAgeLimit = 4800, kFarthest = 384, kBothGroupsAbove = 240;

// The values set how much of the frame's end runs. Only full tests for hits and fires side
// volleys; cover moves the cover; brief leaves the cover and the hatch script alone; release frees
// the slot; none touches nothing.
enum class Tail { full, cover, brief, release, none };

// dispatch() runs one phase and hands its Tail to tail(). After the start and the wait for the
// signal, the battery opens and then loops through ready, bursts, end animation and pause (3 to
// 6). Age leads out by 7, 8 and 9; a fatal hit, noticed in hits(), leads to 10, 11 and 12. Several
// fields change meaning between phases: kAim is the cover's position while the cover moves and the
// firing angle while the battery fights.
struct Battery {
    SH2Context& ctx;
    const ObjectCalls& c;
    // closed points at a stack copy that lives only for this call, so its address must not be
    // stored in the object.
    u32 obj, closed;

    u32 rec() const { return obj + f::kRecord; }
    // Both parts lie in the block obtained in start(), the hatch right behind the cover. Neither
    // may be used before that succeeds.
    u32 cover() const { return ld32(obj + f::kChildRecords); }
    u32 hatch() const { return cover() + f::kPartBytes; }
    u32 rank(u32 a, u32 b, u32 at) const { return c.call(p_stv::f_06027BEC, at, a, b); }
    u32 phase() const { return ld8(obj + f::kPhase); }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    // True when the signed word had run out (was negative) before its decrement.
    bool run_out(u32 field) const { return count_down(obj + field) < 0; }
    bool older_than(u32 age) const { return i32(lds16(obj + f::kAge)) > i32(age); }
    u32 step_own(u32 at) const { return c.call(p_stv::f_0601417A, at, rec()); }
    void own_script(u32 script, u32 at) const { c.call(p_stv::f_060141CC, at, rec(), script); }
    void measure(u32 at) const {
        c.call(p_stv::f_06027DC8, at, obj + f::kX, obj + f::kDistance, obj + f::kAim);
    }
    // Fires along kAim, so measure() has to come first in the same frame.
    void spawn(u32 list, u32 at) const {
        c.call5(p_stv::f_0602F07E, at, obj, list, lds16(obj + f::kAim), kSpawnFirst, kSpawnDown);
    }
    void patch(u32 n, u32 at) const {
        c.call(p_stv::f_06024280, at, kMapPatches + kMapPatchBytes * n, ld32(obj + f::kLinkedEntry));
    }

    Tail start() const {
        st8(obj + f::kKind, kKindBattery);
        // Asks for the two part records. If that fails, the slot is given up before the battery is
        // counted as having appeared, and Tail::none keeps the tail off the parts.
        if (c.call(p_stv::f_0601562A, 0x86, obj, 2) == 0) {
            st8(obj + f::kKind, 0);
            return Tail::none;
        }
        c.prepare_record(rec(), 0x90);
        st8(obj + f::kHitMask, 2);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kHitFlags, 0);
        st8(obj + f::kSize, 128);
        c.call(p_stv::f_06027B5C, 0xA6, obj, kBatteryHitPoints);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        c.call(p_stv::f_060136A4, 0xB6, obj, kEntryId);
        st16(obj + f::kHeading, 0);
        for (u32 w : {0x70u, 0x72u, 0x74u, 0x76u, 0x7Au, 0x7Cu, 0x7Eu, 0x80u})
            st16(obj + w, 0);
        c.prepare_record(cover(), 0xD8);
        // The cover starts at the closed offset; pattern 152 is also what the cover tail picks
        // near position 256.
        copy_longs(cover() + f::kPartOffset, closed, 12);
        st16(cover() + f::kPartPattern, 152);
        st16(cover() + f::kPartWord16, 0xFFE8);
        c.prepare_record(hatch(), 0xF6);
        copy_longs(hatch() + f::kPartOffset, kFragmentVelocity, 12);
        st16(hatch() + f::kPartWord16, 0xFFEC);
        c.call(p_stv::f_060141CC, 0x112, hatch(), kHatchOpenScript);
        c.call(p_stv::f_0601417A, 0x11A, hatch());
        c.call(p_stv::f_06011266, 0x122, kFirstItem);
        c.call(p_stv::f_06011266, 0x12A, kSecondItem);
        set_phase(1);
        return Tail::brief;
    }
    Tail wait() const {
        if (ld32(kBatterySignal) == 0) return Tail::brief;
        // The pause field is borrowed for the sound's handle until open() has used it; ready()
        // later stores the real pause there. A negative handle means that there is nothing to end.
        st16(obj + f::kBurstPause, exts8(c.call(p_stv::f_06011B44, 0x142, kOpeningSound)));
        set_phase(2);
        // Here kAim is the cover's position, with 256 closed and 0 open. At steps of 8 the way
        // takes 32 moves.
        st16(obj + f::kAim, kClosed);
        return Tail::brief;
    }
    Tail open() const {
        if (ld16(obj + f::kAim) != 0) {
            c.call(p_stv::f_060280A8, 0x166, obj + f::kAim, 0, kCoverTurn);
            return Tail::cover;
        }
        const u32 handle = lds16(obj + f::kBurstPause);
        if (i32(handle) >= 0) c.call(p_stv::f_0604BD7A, 0x17E, handle);
        c.call(p_stv::f_06011B44, 0x186, kOpenedSound);
        // The lock-on flag is set only once the cover is fully open.
        st8(obj + f::kHitFlags, kLockOn);
        own_script(kBatteryReadyScript, 0x196);
        st16(cover() + f::kPartPattern, 113);
        st16(hatch() + f::kPartPattern, 0);
        set_phase(3);
        return Tail::full;
    }
    Tail ready() const {
        if (i32(step_own(0x1D6)) >= 0) return Tail::full;
        st32(kBatteryPhase, 1);
        // Both counts are tested before their decrement, so a length of 8 fires ten shots and a
        // bursts count of 3 gives five bursts.
        const u32 length = rank(8, 23, 0x1EA);
        st16(obj + f::kBurstLength, length);
        st16(obj + f::kTimer, length);
        const u32 bursts = rank(3, 7, 0x1F8);
        st16(obj + f::kBurstsLeft, bursts + (c.random(0x1FE) & 3));
        st16(obj + f::kSpiralAngle, c.random(0x208) & 0xFF00);
        // The step lies between 0xC00 and 0x13FF and is added to a 16-bit angle, which wraps.
        st16(obj + f::kSpiralStep, 0xC00 + (c.random(0x214) & 0x7FF));
        st8(obj + f::kShotTimer, 1);
        st8(obj + f::kShotInterval, 1);
        st16(obj + f::kBurstPause, rank(30, 10, 0x22E));
        set_phase(4);
        return Tail::full;
    }
    void spiral_shot() const {
        measure(0x25A);
        const u32 radius = 0x800 + (c.random(0x262) & 0x3FF);
        // The top byte of the angle picks one of 256 directions.
        const u32 h = ld16(obj + f::kSpiralAngle) >> 8;
        const i32 x = i16(ld16(kDirectionXTable + 2 * h)), y = i16(ld16(kDirectionYTable + 2 * h));
        // Only the low 16 bits are stored, so the unsigned shift gives the same halfword as a
        // signed one, also for negative products.
        st16(kSpiralShotList + 4, u32(i32(radius) * x) >> 16);
        st16(kSpiralShotList + 6, 0u - (u32(i32(radius) * y) >> 16));
        const i32 d = i16(ld16(obj + f::kDistance));
        // Caps the distance at 384, then doubles it and adds 0 to 255: a distance of 100 gives 200
        // to 455, and 500 gives 768 to 1023.
        const u32 near = d >= i32(kFarthest) ? kFarthest : u32(d);
        st16(kSpiralShotList + 14, (c.random(0x2A6) & 0xFF) + 2 * near);
        spawn(kSpiralShotList, 0x2C0);
        st16(obj + f::kSpiralAngle, ld16(obj + f::kSpiralAngle) + ld16(obj + f::kSpiralStep));
    }
    Tail bursts() const {
        if (c.call(p_stv::f_0602824C, 0x24C, obj) == 0) {
            spiral_shot();
            if (run_out(f::kTimer)) {
                if (run_out(f::kBurstsLeft)) {
                    // The last burst hands the attack over: state 2 makes the gun turrets fire,
                    // mode 1 holds group 0 open without firing, and index 1 starts the side
                    // volleys.
                    st32(kBatteryPhase, 2);
                    st16(obj + f::kTimer, rank(120, 50, 0x30A));
                    st8(kGroupModes, 1);
                    st16(obj + f::kVolleyIndex, 1);
                    own_script(kBatteryEndScript, 0x324);
                    set_phase(5);
                } else {
                    if (older_than(kAgeFaster)) {
                        // Takes one frame off the pause for each 16 frames of age beyond 2400,
                        // down to the limit below. A pause of 30 at age 2560 becomes 30 - 160 / 16
                        // = 20.
                        const u32 pause =
                            lds16(obj + f::kBurstPause) - u32(i32(lds16(obj + f::kAge) - kAgeFaster) >> 4);
                        const u32 least = rank(10, 5, 0x34E);
                        st8(obj + f::kShotTimer, i32(pause) > i32(least) ? pause : least);
                    } else {
                        // Reads the low byte of the big-endian pause word and adds 0 to 15.
                        st8(obj + f::kShotTimer, (c.random(0x36A) & 0x0F) + lds8(obj + f::kBurstPause + 1));
                    }
                    st16(obj + f::kTimer, ld16(obj + f::kBurstLength) + (c.random(0x37E) & 7));
                    // Negating the step makes the next burst turn the other way.
                    st16(obj + f::kSpiralStep, 0u - ld16(obj + f::kSpiralStep));
                }
            }
        }
        // Tested even when no shot was due, and after the burst logic, so it can replace a phase 5
        // that was set just above.
        if (older_than(kAgeLimit)) {
            own_script(kBatteryEndScript, 0x3A4);
            set_phase(7);
        }
        return Tail::full;
    }
    Tail end_animation() const {
        // The timer runs while the script plays and stops at 0 instead of wrapping. The phase ends
        // only when both are done.
        if (ld16(obj + f::kTimer) != 0) st16(obj + f::kTimer, ld16(obj + f::kTimer) - 1);
        if (i32(step_own(0x3CE)) >= 0) return Tail::full;
        if (ld16(obj + f::kTimer) != 0) return Tail::full;
        st32(kBatteryPhase, 3);
        st16(obj + f::kTimer, rank(90, 150, 0x3EC));
        set_phase(6);
        return Tail::full;
    }
    Tail pause() const {
        if (!run_out(f::kTimer)) return Tail::full;
        st16(obj + f::kVolleyIndex, 0);
        if (older_than(kAgeLimit)) {
            // No script is started here, because bursts() has already put the end script on the
            // record and close_start() waits for that one to finish.
            set_phase(7);
            return Tail::full;
        }
        st8(kGroupModes, 2);
        // Group 1 joins in only on a later loop or at a progress above 240.
        if (ld32(kLoopCounter) != 0 || ld32(kGameProgress) > kBothGroupsAbove) st8(kGroupModes + 1, 2);
        own_script(kBatteryReadyScript, 0x438);
        st32(kBatteryPhase, 1);
        set_phase(3);
        return Tail::full;
    }
    Tail close_start() const {
        // While the end script runs the battery keeps the full tail and can still be destroyed.
        if (i32(step_own(0x454)) >= 0) return Tail::full;
        st8(obj + f::kHitFlags, 0);
        c.call(p_stv::f_060141CC, 0x466, hatch(), kHatchCloseScript);
        st32(kBatteryPhase, 0);
        // kAim still holds a firing angle. The cover tail reads it as a position in this same
        // frame, so it has to be 0, fully open, first.
        st16(obj + f::kAim, 0);
        st8(kGroupModes + 1, 0);
        st8(kGroupModes, 0);
        set_phase(8);
        return Tail::cover;
    }
    Tail closing() const {
        // Moves the position back to 256; a nonzero result means that the cover has not arrived.
        if (c.call(p_stv::f_060280A8, 0x4A0, obj + f::kAim, kClosed, kCoverTurn) != 0) return Tail::cover;
        st32(kBatterySignal, 0xFFFFFFFF);
        set_phase(9);
        return Tail::cover;
    }
    Tail leaving() const {
        return c.call(p_stv::f_06014634, 0x4C2, obj) == 0xFFFFFFFF ? Tail::release : Tail::brief;
    }
    void destroyed() const {
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st16(obj + f::kVolleyIndex, 0);
        // Lasts 120 to 183 frames. It must start above 60, or burning() would miss the map patches
        // at 60 and 30.
        st16(obj + f::kTimer, 120 + (c.random(0x4E6) & 0x3F));
        st8(obj + f::kShotTimer, 0);
        set_phase(11);
        // The turrets of group 0 read this mode byte as above 5 and blow up.
        st8(kGroupModes, 0xFF);
    }
    Tail burning() const {
        if (run_out(f::kTimer)) {
            patch(2, 0x51A);
            patch(3, 0x526);
            c.call(p_stv::f_0602EBDC, 0x536, rec(), kBatteryFinalList, kFinalFirst, kFinalSlots);
            st16(obj + f::kTimer, 10);
            set_phase(12);
            return Tail::full;
        }
        // run_out() has already taken one off, so a timer of 120 reads 60 on the 60th call. Each
        // value occurs once, and so does its pair of patches.
        const u32 left = ld16(obj + f::kTimer);
        if (left == 60) {
            patch(6, 0x560);
            patch(7, 0x56C);
        } else if (left == 30) {
            patch(4, 0x582);
            patch(5, 0x58E);
        }
        const u32 wait = ld8(obj + f::kShotTimer);
        // The 255 stored when the wait was 0 is replaced below by 0 or 1, so fragments come each
        // frame or every second one.
        st8(obj + f::kShotTimer, wait - 1);
        if (wait != 0) return Tail::full;
        const u32 g =
            c.call(p_stv::f_0602826E, 0x5B4, rec(), kBatteryFragment, kFragmentFirst, kFragmentSlots);
        if (g != 0) {
            // Two random bits choose the fragment's handler: 0 keeps the one it was spawned with,
            // 1 makes it stage debris, 2 and 3 a still explosion with the three longs from 0x40
            // cleared.
            const u32 k = (c.random(0x5C0) >> 5) & 3;
            if (k == 1) {
                st32(g + 4, kStageDebrisHandler);
            } else if (k >= 2) {
                st32(g + 4, kStillExplosionHandler);
                st32(g + 0x40, 0);
                st32(g + 0x44, 0);
                st32(g + 0x48, 0);
            }
        }
        st8(obj + f::kShotTimer, c.random(0x5F4) & 1);
        return Tail::full;
    }
    // A timer of 10 gives eleven more full frames; the twelfth call releases the slot.
    Tail last_calls() const { return run_out(f::kTimer) ? Tail::release : Tail::full; }

    Tail dispatch(u32 index) const {
        switch (index) {
        case 0:
            return start();
        case 1:
            return wait();
        case 2:
            return open();
        case 3:
            return ready();
        case 4:
            return bursts();
        case 5:
            return end_animation();
        case 6:
            return pause();
        case 7:
            return close_start();
        case 8:
            return closing();
        case 9:
            return leaving();
        case 10:
            destroyed();
            return burning();
        case 11:
            return burning();
        default:
            return last_calls();
        }
    }

    void side_volley() const {
        const u32 index = ld16(obj + f::kVolleyIndex);
        // Index 0 switches the volleys off, and the timer then stands still because run_out() is
        // not reached.
        if (index == 0 || !run_out(f::kVolleyTimer)) return;
        measure(0x640);
        // The four lists are used in turn, beginning with number 1: 1, 2, 3, 0, 1. The index
        // itself keeps counting up.
        spawn(ld32(kSideVolleyLists + 4 * (index & 3)), 0x65E);
        st16(obj + f::kVolleyIndex, index + 1);
        st16(obj + f::kVolleyTimer, rank(20, 6, 0x672));
    }
    void hits() const {
        // From phase 10 on the battery is already destroyed; without this test the points and the
        // count could be given again.
        if (phase() >= 10) return;
        if (i32(c.call(p_stv::f_06024826, 0x68A, obj, kBatteryHitBlock)) >= 0) return;
        c.call(p_stv::f_06026F26, 0x696, obj, kScore);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        // Gun turrets read this as a negative state and are destroyed without points.
        st32(kBatteryPhase, 0xFFFFFFFF);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st8(obj + f::kHitFlags, 0);
        st8(obj + f::kKind, kKindBurning);
        set_phase(10);
    }
    void finish_brief() const {
        // The phase has been updated by now, so the frame in which the signal arrives counts as
        // the first, while the waiting frames before it do not.
        if (phase() != 1) st16(obj + f::kAge, ld16(obj + f::kAge) + 1);
        c.call(p_stv::f_0600EE64, 0x72A, rec(), hatch(), 0);
    }
    // Steps the hatch script and submits the cover before finish_brief() submits the hatch. Brief
    // frames skip both steps, so neither the script nor the cover appears in them.
    void finish_cover() const {
        c.call(p_stv::f_0601417A, 0x70C, hatch());
        c.call(p_stv::f_0600EE64, 0x716, rec(), cover(), 0);
        finish_brief();
    }
    void tail(Tail t) const {
        switch (t) {
        case Tail::full:
            c.call(p_stv::f_0601378C, 0x630, obj);
            side_volley();
            hits();
            c.call(p_stv::f_0600E8B8, 0x6C6, rec(), kDrawBias);
            return finish_cover();
        case Tail::cover: {
            // The position times 256 serves as the fraction between the two offsets: 256 becomes
            // 0x10000, the closed offset, and 0 the open one.
            c.call(p_stv::f_06014794, 0x6E6, kFragmentVelocity, closed, cover() + f::kPartOffset,
                   lds16(obj + f::kAim) << 8);
            const i32 aim = i16(ld16(obj + f::kAim));
            // Positions of 193 and above show 152, 97 to 192 show 151, and 96 and below 112.
            st16(cover() + f::kPartPattern, aim > 192 ? 152 : aim > 96 ? 151 : 112);
            c.call(p_stv::f_0601378C, 0x704, obj);
            return finish_cover();
        }
        case Tail::brief:
            c.call(p_stv::f_0601378C, 0x720, obj);
            return finish_brief();
        case Tail::release:
            // Called while the object is still intact; the kind is cleared afterwards.
            c.call(p_stv::f_06015792, 0x740, obj);
            st8(obj + f::kKind, 0);
            st32(kBatterySignal, 0xFFFFFFFF);
            return;
        case Tail::none:
            return;
        }
    }
};

} // namespace

void f_060E2A04(SH2Context& ctx) {
    saved_frame(ctx, r_060E2A04, 12, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        // The closed offset is copied into the 12 reserved stack bytes before any phase runs,
        // since start() and the cover tail read it from there.
        copy_longs(frame, kClosedOffset, 12);
        const Battery b{ctx, c, obj, frame};
        const u32 phase = b.phase();
        // Phases outside the table are not looked up; they get the full tail.
        if (phase >= kBatteryPhases) return b.tail(Tail::full);
        const int index = case_index(kBatteryCases, phase, kCaseOffsets, kBatteryPhases);
        if (index >= 0) return b.tail(b.dispatch(u32(index)));
        // An offset that names none of the cases: the game's jump goes there.
        branch_poll(ctx, c.tm);
        call_via(ctx, kBatteryCaseBase + lds16(kBatteryCases + 2 * phase), c.ret(0x62));
    });
}

} // namespace p_arcade_6
