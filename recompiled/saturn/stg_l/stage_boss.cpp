// The stage 6 boss: it enters along a movement script, fights in cycles of
// three dashes while one of three shot patterns fires and hands over to
// another at random, now and then leaves the screen upward, slides to a new
// place and comes back, and when destroyed drifts and bursts for 240 frames
// before starting the stage-clear sequence.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/stg_l/shootable_look.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Runs one step of the boss per call, chosen by the phase byte in its slot: f_060E6838 reserves a
// small stack frame, wraps slot and frame in a Boss, and one method does the step. Phases 0 and 1
// lead to 2; from 2 the way goes through 3, 4 and 5 back to 2, and destroy() can divert 2 to 5
// into 6. What lasts between calls lives in slot fields, two of which change meaning in phase 6.
// The methods also keep the emulated SH-2 stack in step, so the order of calls and random draws is
// part of the behaviour.
Routine r_060E6838{module, 0x060E6838, f_060E6838, 1049};

namespace {
constexpr u32 kDecrementX = 76; // also the slide's target x
constexpr u32 kAimHeading = 90;
constexpr u32 kScale = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kPatternNow = 114;
constexpr u32 kFlags = 116;
constexpr u32 kExitValue = 118;
constexpr u32 kDashes = 122; // also the explosion countdown
constexpr u32 kPause = 124;  // also the debris index
// Zero means that no pattern is under way, and the next one to fire loads its own count. Phases 3
// to 5 touch neither this nor the shot timer, so a pattern cut short by leaving the screen goes on
// in the next fight phase.
constexpr u32 kShotsLeft = 126;
constexpr u32 kFrames = 130;
constexpr u32 kShotTimer = 0x96;

constexpr u32 kAliveKind = 0xA4;
constexpr u32 kWreckKind = 0xFF;
constexpr u32 kGraphicsTable = 0x060F6120;
constexpr u32 kHitDescription = 0x060F218C;
constexpr u32 kHitPoints = 0x060F1C1A;
constexpr u32 kParts = 0x060F1C2C;
constexpr u32 kEntryScript = 0x06035668;
constexpr u32 kReturnScript = 0x0603567C;
constexpr u32 kDebris = 0x060F210C;
constexpr u32 kDebrisBytes = 32;
constexpr u32 kExplosion = 0x06032B70;
constexpr u32 kStageClear = 0x06014CC4;
constexpr u32 kAward = 1000000;
constexpr u32 kBossFlag = 0x0020;
// Where the clamped step routine leaves its step.
constexpr u32 kClampedStep = 0x060D6E6C;

constexpr u32 kEntryEnded = 0x0002;
constexpr u32 kReturnEnded = 0x0004;
constexpr u32 kFiring = 0x0001;

constexpr u32 kDashSpeed = 0x0800;
constexpr u32 kWreckSpeed = 0x0400;
constexpr u32 kDriftSpeed = 0x0100;
constexpr u32 kExitHeight = 0xFEA00000; // -352.0
constexpr u32 kSlideStep = 0x00080000;
constexpr u32 kTimeLimit = 7200;
constexpr u32 kCountdown = 240;

// Slot ranges of what the boss spawns.
constexpr u32 kLowFirstSlot = 208;
constexpr u32 kLowDownward = 0xFFFF8030; // 48 slots from the top down
constexpr u32 kHighFirstSlot = 256;
constexpr u32 kHighSlots = 128;
// Effects use slots 320 to 383, which is the upper half of the shot range 256 to 383, so debris
// and bursts share slots with the aimed and spray shots. The low range, 208 to 255, is separate.
constexpr u32 kEffectFirstSlot = 320;
constexpr u32 kEffectSlots = 64;

// Shot pattern tables: spawn lists and progress tables of words.
constexpr u32 kFanOdd = 0x060F1C5C, kFanEven = kFanOdd + 24;
constexpr u32 kFanShots = 0x060F1DAC, kFanInterval = 0x060F1DBC, kFanPause = 0x060F1D9C;
constexpr u32 kAimedOdd = 0x060F1CFC, kAimedEven = 0x060F1C8C;
constexpr u32 kAimedShots = 0x060F1D4C, kAimedInterval = 0x060F1D5C, kAimedPause = 0x060F1D3C;
constexpr u32 kSprayBelowOdd = 0x060F1E9C, kSprayBelowEven = 0x060F1DCC;
constexpr u32 kSprayAboveOdd = 0x060F203C, kSprayAboveEven = 0x060F1F6C;
constexpr u32 kSprayOddInterval = 0x060F1D8C, kSprayEvenInterval = 0x060F1D7C, kSprayPause = 0x060F1D6C;
constexpr u32 kSprayShots = 6;

constexpr u32 kFrame = 12;
constexpr u32 kFrameExplosion = 0;
constexpr u32 kFrameHit = 4;

u32 progress(u32 table) {
    return ld16(p_mnk::progress_entry(table, 5, 2));
}

// A view, not a copy: slot and frame are addresses, so the const methods still write straight to
// emulated memory. The frame is valid only until f_060E6838 releases its 12 bytes.
struct Boss {
    const OverlayCode& c;
    u32 slot, frame;

    u32 rec() const { return slot + l_slot::kRecord; }
    u32 x() const { return ld32(slot + l_slot::kX); }
    u32 y() const { return ld32(slot + l_slot::kY); }
    void set_phase(u32 p) const { st8(slot + l_slot::kPhase, p); }

    // Heading from a byte direction, then the velocity along it.
    void head(u32 direction, u32 speed, u32 jsr) const {
        // The byte direction becomes the upper half of the 16-bit heading, so 0x40 is stored as
        // 0x4000. Heading and speed must be in the slot before the call, which is handed nothing
        // but the record address.
        st16(slot + l_slot::kHeading, direction << 8);
        st16(slot + l_slot::kSpeed, speed);
        c.call(p_mnk::f_06034D68, jsr, rec());
    }

    // Ends a frame of phases 1 to 5, and the frame of destruction, and is where kFrames grows. The
    // offsets given to run() span two-byte SH-2 instructions with both ends counted: 0x9A0 to
    // 0x9A2 makes 2. The next run starts 4 bytes past a call, beyond the jump and its delay slot:
    // 0x9A2, then 0x9A6.
    void tail() const {
        c.run(0x9A0, 0x9A2, 2);
        c.call(p_mnk::f_0600E6E6, 0x9A2, rec());
        c.run(0x9A6, 0x9AE, 5);
        st16(slot + kFrames, ld16(slot + kFrames) + 1);
    }

    void set_up() const {
        c.run(0x40, 0x84, 35);
        set_up_shootable(slot, {kAliveKind, 0x00A0, kGraphicsTable, 1, 0x0100, 0x84, 0x20, 31});
        c.call(p_mnk::f_0602AE7C, 0x84, slot, kHitPoints);
        c.run(0x88, 0xA8, 17);
        st16(slot + kScale, 0x0180);
        st8(slot + l_slot::kRecord, 0x80);
        st32(slot + l_slot::kVelocityZ, 0);
        st32(slot + l_slot::kVelocityY, 0);
        st32(slot + l_slot::kVelocityX, 0);
        st16(slot + l_slot::kHeading, 0x3F00);
        // The first four arguments go in registers and the fifth on the emulated stack. The caller
        // has to drop that word again after the call, or the end of f_060E6838 would pop a wrong
        // return address and wrong registers.
        push(c.ctx, kLowDownward);
        c.call(p_mnk::f_060324A4, 0xA8, slot, kParts, 0u, kLowFirstSlot);
        c.ctx.r[15] += 4;
        c.run(0xAC, 0xB0, 3);
        c.call(p_mnk::f_06034380, 0xB0, slot, kEntryScript);
        c.run(0xB4, 0xE0, 23);
        // Both fields are tested before anything else in these methods writes them. A set 0x0002
        // in kFlags would end the entrance on its first frame, and a leftover pause would delay
        // the first dash.
        for (const u32 field : {kFlags, kPause})
            st16(slot + field, 0);
        st16(slot + kDashes, 3);
        for (const u32 field : {kPatternNow, kExitValue})
            st16(slot + field, 0);
        // With timer and shot count both zero and the pattern 0, fan() fires on the first frame of
        // the fight and loads a fresh count.
        st8(slot + kShotTimer, 0);
        for (const u32 field : {kShotsLeft, kAimHeading, kFrames})
            st16(slot + field, 0);
        set_phase(1);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    }

    void entry() const {
        c.run(0xE2, 0xE6, 3);
        c.call(p_mnk::f_060344D4, 0xE6, slot);
        c.run(0xEA, 0xF2, 5);
        // The script call comes first, so an end bit raised by then takes effect in this same
        // frame. The rest of the frame still runs as an entrance frame, and the result of the hit
        // call below is not tested, so phase 1 has no way into destroy().
        if ((ld16(slot + kFlags) & kEntryEnded) != 0) {
            c.call(p_mnk::f_06016E34, 0xF2, slot, 30u);
            c.run(0xF6, 0xFA, 3);
            set_phase(2);
        }
        c.run(0xFC, 0xFE, 2);
        c.call(p_mnk::f_060163C2, 0xFE, slot);
        c.run(0x102, 0x106, 3);
        c.call(p_mnk::f_06027C02, 0x106, slot, frame + kFrameHit);
        tail();
    }

    // Tries to launch one dash. It gives up while the pause runs, and after that until both
    // velocity parts are zero, so the next dash waits for the boss to stand still. A pause of 20
    // reaches 0 on the 20th call, and that call goes straight on to the velocity test.
    void dash() const {
        c.run(0x120, 0x130, 9);
        const u32 pause = ld16(slot + kPause);
        if (pause != 0) {
            st16(slot + kPause, pause - 1);
            if (((pause - 1) & 0xFFFF) != 0) return;
        }
        c.run(0x132, 0x140, 8);
        if (ld32(slot + l_slot::kVelocityX) != 0 || ld32(slot + l_slot::kVelocityY) != 0) return;
        u32 dx, dy;
        if (ld16(slot + kDashes) == 2) {
            const u32 r1 = c.call(p_mnk::f_0605B91E, 0x142);
            c.run(0x146, 0x154, 8);
            dy = (r1 & 0x003FFFFF) - y() + 0xFFA00000;
            const u32 p = c.call(p_mnk::f_06031CE8, 0x154, rec());
            c.run(0x158, 0x164, 7);
            dx = ld32(p_mnk::kPlayerPositions + 12 * p);
        } else {
            const u32 r1 = c.call(p_mnk::f_0605B91E, 0x166);
            c.run(0x16A, 0x178, 8);
            // The target height is random, in 16.16 fixed point: the mask gives 0 to just under 64
            // and 0xFFA00000 is -96, so it lies from -96 to just under -32. Subtracting y() turns
            // it into a distance: with the boss at -50 and a draw of 10, the target is -86 and dy
            // is -36.
            dy = (r1 & 0x003FFFFF) - y() + 0xFFA00000;
            const u32 r2 = c.call(p_mnk::f_0605B91E, 0x178);
            c.run(0x17C, 0x18C, 9);
            // The same for x: a draw below 512 less 256 gives a target from -256 to just under
            // 256. It is a second draw, made after the one for y, and swapping them would change
            // which random number each gets.
            dx = (r2 & 0x01FFFFFF) - x() + 0xFF000000;
        }
        const u32 d = c.call(p_mnk::f_060355B8, 0x18E, dx, dy);
        c.run(0x192, 0x1A0, 8);
        head(d, kDashSpeed, 0x1A0);
        c.run(0x1A4, 0x1A8, 3);
        c.call(p_mnk::f_06016EAE, 0x1A8, slot, 20u);
        c.run(0x1AC, 0x1BC, 9);
        const u32 dashes = ld16(slot + kDashes);
        // Counts the dash just launched. Starting from 3, the first two launches leave 2 and 1 and
        // set the short pause; the third leaves 0 and goes on to the roll below.
        if (dashes != 0) {
            st16(slot + kDashes, dashes - 1);
            if (((dashes - 1) & 0xFFFF) != 0) {
                st16(slot + kPause, 20);
                return;
            }
        }
        const u32 r = c.call(p_mnk::f_0605B91E, 0x1BE);
        c.run(0x1C2, 0x1D0, 8);
        // The two bits give 0, 16, 32 or 48. A value other than 0 starts a new cycle of three
        // after 200 frames, and 48 also keeps the kFiring bit off in fight(); 0 sends the boss off
        // the screen.
        st16(slot + kExitValue, r & 0x30);
        if ((r & 0x30) != 0) {
            st16(slot + kDashes, 3);
            st16(slot + kPause, 200);
            return;
        }
        c.run(0x1D2, 0x1DE, 7);
        // Direction 0 is up. It replaces the heading and speed set for the third dash a few lines
        // earlier, so on this path that dash is not flown. The pause is 0 here, so fight() also
        // clears kFiring in the same frame.
        head(0, kDashSpeed, 0x1DE);
        c.run(0x1E2, 0x1E6, 3);
        set_phase(3);
    }

    // Whether the chosen player is below the boss (greater y, strictly).
    bool player_below(u32 jsr) const {
        const u32 p = c.call(p_mnk::f_06031CE8, jsr, rec());
        c.run(jsr + 4, jsr + 16, 7);
        return i32(ld32(p_mnk::kPlayerPositions + 4 + 12 * p)) > i32(y());
    }

    // The shot timer runs first; returns whether the pattern fires now.
    bool timer_due(u32 at) const {
        c.run(at, at + 12, 7);
        const u32 timer = ld8(slot + kShotTimer);
        // Timers of 0 and 1 both fire on the next call: 0 returns at once and is not decremented,
        // 1 is counted down to 0. A timer of 5 fires on the fifth call.
        if (timer == 0) return true;
        st8(slot + kShotTimer, timer - 1);
        return ((timer - 1) & 0xFF) == 0;
    }

    // One shot less; the pattern's end sets its pause and the next pattern.
    void shot_done(u32 at, u32 interval, u32 pause, u32 next_mask, u32 next_base) const {
        c.run(at, at + 14, 8);
        // The count must not be 0 here, since the 16-bit subtraction would turn it into 65535.
        // That is why the patterns load it before firing and why their tables need non-zero
        // counts.
        st16(slot + kShotsLeft, ld16(slot + kShotsLeft) - 1);
        if (ld16(slot + kShotsLeft) != 0) {
            // An interval address of 0 means that the caller has set the timer itself. spray()
            // does this because its gap depends on whether the shot was odd or even. After the
            // last shot the pause replaces that value.
            if (interval != 0) st8(slot + kShotTimer, progress(interval));
            return;
        }
        st8(slot + kShotTimer, progress(pause));
        const u32 r = c.call(p_mnk::f_0605B91E, at + 16);
        c.run(at + 20, at + 26, 4);
        // Each caller's mask and base leave out its own pattern: fan() with 1 and 1 gives 1 or 2,
        // aimed() with 2 and 0 gives 0 or 2, spray() with 1 and 0 gives 0 or 1. A new pattern
        // would need a pair with the same property.
        st16(slot + kPatternNow, (r & next_mask) + next_base);
    }

    void fan() const {
        if (!timer_due(0x260)) return;
        c.run(0x26E, 0x278, 6);
        if (ld16(slot + kShotsLeft) == 0) st16(slot + kShotsLeft, progress(kFanShots));
        const bool below = player_below(0x27A);
        c.run(0x28C, 0x2A4, 13);
        // The parity is taken before shot_done() lowers the count, so successive shots alternate
        // between the two lists. For a player below, this pattern keeps its lists and passes
        // 0x8000, sign-extended, instead of 0; spray() changes the list and passes 0 both times.
        const bool odd = (ld16(slot + kShotsLeft) & 1) != 0;
        push(c.ctx, kLowDownward);
        c.call(p_mnk::f_060324A4, 0x2A4, slot, odd ? kFanOdd : kFanEven, below ? 0xFFFF8000u : 0u,
               kLowFirstSlot);
        c.ctx.r[15] += 4;
        shot_done(0x2A8, kFanInterval, kFanPause, 1, 1);
    }

    void aimed() const {
        if (!timer_due(0x2E0)) return;
        c.run(0x2EE, 0x2F8, 6);
        if (ld16(slot + kShotsLeft) == 0) {
            st16(slot + kShotsLeft, progress(kAimedShots));
            // The aim is taken once, when the count is loaded, and kept in the slot for the whole
            // pattern, so later shots do not follow a change of aim.
            st16(slot + kAimHeading, c.call(p_mnk::f_06031B90, 0x2FA, rec()));
            c.run(0x2FE, 0x300, 2);
        }
        c.run(0x302, 0x318, 12);
        const bool odd = (ld16(slot + kShotsLeft) & 1) != 0;
        push(c.ctx, kHighSlots);
        c.call(p_mnk::f_06032562, 0x318, slot, odd ? kAimedOdd : kAimedEven, lds16(slot + kAimHeading),
               kHighFirstSlot);
        c.ctx.r[15] += 4;
        shot_done(0x31C, kAimedInterval, kAimedPause, 2, 0);
    }

    void spray() const {
        if (!timer_due(0x360)) return;
        c.run(0x36E, 0x378, 6);
        if (ld16(slot + kShotsLeft) == 0) st16(slot + kShotsLeft, kSprayShots);
        const bool below = player_below(0x37A);
        c.run(0x38C, 0x3A4, 13);
        const bool odd = (ld16(slot + kShotsLeft) & 1) != 0;
        const u32 list =
            below ? (odd ? kSprayBelowOdd : kSprayBelowEven) : (odd ? kSprayAboveOdd : kSprayAboveEven);
        push(c.ctx, kHighSlots);
        c.call(p_mnk::f_06032562, 0x3A4, slot, list, 0u, kHighFirstSlot);
        c.ctx.r[15] += 4;
        c.run(0x3A8, 0x3AE, 4);
        st8(slot + kShotTimer, progress(odd ? kSprayOddInterval : kSprayEvenInterval));
        shot_done(0x3B0, 0, kSprayPause, 1, 0);
    }

    void fight() const {
        c.run(0x108, 0x10C, 3);
        c.call(p_mnk::f_0601708E, 0x10C, rec());
        dash();
        c.run(0x1E8, 0x204, 15);
        // Pauses between dashes are 20, so only the long pause passes this test: the bit is on
        // while it stands at 200 down to 31, unless the roll was 48. After a return the roll is
        // still 0, so the bit comes on then too. The patterns below fire whatever this bit says.
        const bool firing = i32(lds16(slot + kPause)) > 30 && ld16(slot + kExitValue) != 48;
        st16(slot + kFlags, firing ? ld16(slot + kFlags) | kFiring : ld16(slot + kFlags) & 0xFFFE);
        c.call(p_mnk::f_060163C2, 0x204, slot);
        c.run(0x208, 0x20C, 3);
        // A result of -1 means destroyed. Returning here keeps a destroyed boss from firing, and
        // since destroy() ends with tail() itself, the tail still runs once in the frame.
        if (c.call(p_mnk::f_06027D42, 0x20C, slot, frame + kFrameHit) == 0xFFFFFFFF) return destroy();
        c.run(0x210, 0x21E, 8);
        switch (ld16(slot + kPatternNow)) {
        case 0:
            fan();
            break;
        case 1:
            aimed();
            break;
        case 2:
            spray();
            break;
        default:
            break;
        }
        tail();
    }

    // Shared end of phases 3 to 5, run after they may have changed the phase; destroy() then
    // overwrites that with 6. The limit of 7200 frames is tested only here, so a boss still
    // fighting when it passes stays until it next leaves the screen.
    void away() const {
        c.run(0x500, 0x502, 2);
        c.call(p_mnk::f_060163C2, 0x502, slot);
        c.run(0x506, 0x50A, 3);
        const u32 hit = c.call(p_mnk::f_06027D42, 0x50A, slot, frame + kFrameHit);
        c.run(0x50E, 0x51C, 8);
        if (hit == 0xFFFFFFFF || i32(lds16(slot + kFrames)) > i32(kTimeLimit)) return destroy();
        tail();
    }

    void exit() const {
        c.run(0x400, 0x40C, 7);
        // The comparison has to be signed, since heights above the screen are negative. The new x
        // is drawn in whole units, 0 to 255 less 128, so it lies from -128 to 127.
        if (i32(y()) < i32(kExitHeight)) {
            const u32 r = c.call(p_mnk::f_0605B91E, 0x40E);
            c.run(0x412, 0x420, 8);
            st32(slot + kDecrementX, (r & 0x00FF0000) + 0xFF800000);
            set_phase(4);
        }
        away();
    }

    void slide() const {
        c.run(0x440, 0x448, 5);
        c.call(p_mnk::f_06031E0C, 0x448, x(), ld32(slot + kDecrementX), kSlideStep);
        c.run(0x44C, 0x45C, 9);
        st32(slot + l_slot::kVelocityY, 0);
        // The step routine leaves its result, limited to 8.0, at a fixed address, so it is read
        // before another call can replace it. A step of 0 means that x has reached the target. The
        // cleared vertical velocity keeps the boss at the height where it left.
        const u32 step = ld32(kClampedStep);
        st32(slot + l_slot::kVelocityX, step);
        if (step == 0) {
            c.call(p_mnk::f_06034380, 0x45E, slot, kReturnScript);
            c.run(0x462, 0x466, 3);
            set_phase(5);
        }
        away();
    }

    void return_home() const {
        c.run(0x480, 0x484, 3);
        c.call(p_mnk::f_060344D4, 0x484, slot);
        c.run(0x488, 0x490, 5);
        if ((ld16(slot + kFlags) & kReturnEnded) != 0) {
            // Left set, this bit would end the next return on its first frame. The entrance bit
            // can stay, because phase 1 is not entered a second time.
            st16(slot + kFlags, ld16(slot + kFlags) & 0xFFFB);
            c.call(p_mnk::f_06016EAE, 0x492, slot, 20u);
            c.run(0x496, 0x4A6, 9);
            st16(slot + kDashes, 3);
            st16(slot + kPause, 200);
            set_phase(2);
        }
        away();
    }

    void debris(u32 jsr) const {
        // In phase 6 kPause is the index of the next 32-byte entry. destroy() uses entry 0, and
        // explode() uses 1, 2 and 3 when its countdown stands at 25, 20 and 15.
        c.call(p_mnk::f_060320C0, jsr, rec(), kDebris + kDebrisBytes * ld16(slot + kPause), kEffectFirstSlot,
               kEffectSlots);
        c.run(jsr + 4, jsr + 10, 4);
        st16(slot + kPause, ld16(slot + kPause) + 1);
    }

    // Reached through hits and through the time limit alike, so both grant the award. The
    // countdown and the debris index must be loaded before debris() and explode() use them. The
    // vector (-x, -y) points from the boss to the origin, so the wreck first drifts that way.
    void destroy() const {
        c.run(0x600, 0x606, 4);
        c.call(p_mnk::f_0602A246, 0x606, slot, kAward);
        c.run(0x60A, 0x630, 20);
        st16(slot + l_slot::kColour, ld16(slot + kBaseColour));
        st8(slot + l_slot::kCredit, 0);
        st16(slot + kDashes, kCountdown);
        st16(slot + kPause, 0);
        st8(slot + l_slot::kKind, kWreckKind);
        set_phase(6);
        const u32 d = c.call(p_mnk::f_060355B8, 0x630, 0u - x(), 0u - y());
        c.run(0x634, 0x640, 7);
        head(d, kWreckSpeed, 0x640);
        c.run(0x644, 0x648, 3);
        c.call(p_mnk::f_06016EAE, 0x648, slot, 60u);
        c.run(0x64C, 0x658, 7);
        debris(0x658);
        c.call(p_mnk::f_0602AB84, 0x666);
        c.run(0x66A, 0x67C, 10);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        c.call(p_mnk::f_0603B4CE, 0x67C, 0u);
        c.run(0x680, 0x682, 2);
        c.call(p_mnk::f_0603B0F2, 0x682, 0u);
        tail();
    }

    void burst(u32 size) const {
        c.run(0x780, 0x78A, 6);
        const u32 blast = c.call(p_mnk::f_06007CEC, 0x78A, kExplosion, kEffectFirstSlot, kEffectSlots);
        c.run(0x78E, 0x794, 4);
        // Without an explosion object the burst is skipped, and the two random draws below are not
        // made either.
        if (blast == 0) return;
        st32(frame + kFrameExplosion, blast);
        const u32 r1 = c.call(p_mnk::f_0605B91E, 0x796);
        c.run(0x79A, 0x7A8, 8);
        // The blast is scattered around the wreck: up to 128 to either side, and with the smaller
        // mask below up to 32 above or below it.
        st32(blast + l_slot::kX, x() + (r1 & 0x00FFFFFF) + 0xFF800000);
        const u32 r2 = c.call(p_mnk::f_0605B91E, 0x7AA);
        c.run(0x7AE, 0x7C8, 14);
        st32(blast + l_slot::kY, y() + (r2 & 0x003FFFFF) + 0xFFE00000);
        st32(blast + l_slot::kZ, ld32(slot + l_slot::kZ));
        st16(blast + l_slot::kParam, size);
    }

    void explode() const {
        c.run(0x700, 0x704, 3);
        if (c.call(p_mnk::f_0601708E, 0x704, rec()) == 0) {
            c.run(0x708, 0x714, 7);
            const u32 d = c.call(p_mnk::f_060355B8, 0x714, 0u - x(), 0u - y());
            const u32 r = c.call(p_mnk::f_0605B91E, 0x718);
            c.run(0x71C, 0x72A, 8);
            st16(slot + l_slot::kHeading, ((d << 8) + r) & 0x0FFF);
            st16(slot + l_slot::kSpeed, kDriftSpeed);
            c.call(p_mnk::f_06034D68, 0x72A, rec());
            c.run(0x72E, 0x732, 3);
            c.call(p_mnk::f_06016EAE, 0x732, slot, 32u);
        }
        c.run(0x736, 0x738, 2);
        c.call(p_mnk::f_060163C2, 0x738, slot);
        c.run(0x73C, 0x74C, 9);
        const u32 old = ld16(slot + kDashes);
        st16(slot + kDashes, old - 1);
        // old is the countdown before this frame and n after it. From 240, the 240th call sees old
        // at 1 and ends the phase, returning before the closing f_0600E6E6 call.
        const i32 n = i32(lds16(slot + kDashes));
        if (old == 1) {
            st8(slot + l_slot::kKind, 0);
            c.call(p_mnk::f_06007C38, 0x74E, kStageClear, 0u, 7u);
            c.run(0x752, 0x75E, 7);
            st16(p_mnk::kPlayerFlags, ld16(p_mnk::kPlayerFlags) | kBossFlag);
            return;
        }
        c.run(0x760, 0x76E, 8);
        if (old == 25 || old == 20 || old == 15) debris(0x770);
        c.run(0x77A, 0x77E, 3);
        // n runs from 239 down to 16 here, and its low two bits give a burst every second frame
        // with alternating sizes: 238 gives 0x0200, 236 gives 0x0100. The last one comes at 16.
        if (n > 15) {
            if ((n & 3) == 0)
                burst(0x0100);
            else if ((n & 3) == 2)
                burst(0x0200);
        }
        c.run(0x7CA, 0x7CC, 2);
        c.call(p_mnk::f_0600E6E6, 0x7CC, rec());
    }
};
} // namespace

void f_060E6838(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6838);
    u32* r = ctx.r;
    c.run(0x00, 0x26, 20);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    // The frame holds one word for the explosion's address and then the 8-byte hit description.
    // The description is copied on each call, because the frame is given up at the end.
    copy_table(r[15] + kFrameHit, kHitDescription, 8);
    const Boss boss{c, r[14] = r[4], r[15]};
    c.run(0x28, 0x3E, 12);
    switch (ld8(boss.slot + l_slot::kPhase)) {
    case 0:
        boss.set_up();
        break;
    case 1:
        boss.entry();
        break;
    case 2:
        boss.fight();
        break;
    case 3:
        boss.exit();
        break;
    case 4:
        boss.slide();
        break;
    case 5:
        boss.return_home();
        break;
    case 6:
        boss.explode();
        break;
    default:
        break;
    }
    c.run(0x9B0, 0x9C8, 13);
    // Each phase ends here, and the stack is undone in reverse order: frame, return address, saved
    // registers. A method that left a word on the stack would break all three.
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_l
