// The tracking cannon of the multi-part enemy: closed and shielded until its
// entry of table b commands it, then it opens, tracks the nearer player and
// fires attacks from two muzzles in the direction it faces, one of 32 images
// showing that direction; when the command returns to 0 it turns back to
// rest, closes and reports itself idle. The cannons alive, with the game's
// progress, pick its timers, shot counts and attacks.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Each call moves one cannon a step through a phase machine and ends by drawing it or giving up
// its slot. Set-up, waiting and opening lead to the approach, which takes an attack phase from a
// table; spent shots lead back to the approach, while command 0 diverts to the turn to rest and
// the closing, which ends in waiting again. The entry of table b brings the command in and carries
// the status out. kPartBCount is shared by the cannons, so one cannon's end shifts the levels of
// the others.
Routine r_060E0D5E{module, 0x060E0D5E, f_060E0D5E, 621};

namespace {
constexpr u32 kKind = 0x77;
constexpr u32 kExplodingKind = 0xFF;
constexpr u32 kAttackPhases = 0x060EDB40; // 16 bytes by level16
constexpr u32 kLevel8Base = 0x060EBE84;   // longs by cannons alive
constexpr u32 kLevel16Base = 0x060EBE98;
constexpr u32 kStartPatterns = 0x060EBEF0;
constexpr u32 kRestAngles = 0x060EBEF8;
constexpr u32 kNextApproach = 0x060EBF00;
constexpr u32 kFirstApproach = 0x060EBF10;
constexpr u32 kFirePeriods = 0x060EBF20;
constexpr u32 kShots = 0x060EBF28;
constexpr u32 kThresholds = 0x060EBF38;
constexpr u32 kWobble = 0x060EBF48;
constexpr u32 kEvenMuzzles = 0x060EBD82;
constexpr u32 kOddMuzzles = 0x060EBE02;
constexpr u32 kShotList = 0x060EECC4;
constexpr u32 kShotSlots = 0xFFFF8040; // 64 from slot 319 down
constexpr u32 kHitPoints = 0x060ECA14;
constexpr u32 kHitBlock = 0x060ECAA4;
constexpr u32 kFragment = 0x060ECAF8;
constexpr u32 kFinalList = 0x060ECCD4;
constexpr u32 kOpeningScripts = 0x060EECEC;
constexpr u32 kClosingScripts = 0x060EECFC;
constexpr u32 kScore = 30000;
constexpr u32 kFirstFacingPattern = 43;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0
constexpr u32 kFrameBytes = 20;
constexpr u32 kFrameIndex = 0; // i × 4
constexpr u32 kFrameTable = 4; // the attack-phase table's copy

namespace field {
constexpr u32 kPattern = 20;
constexpr u32 kColour = 24;
constexpr u32 kAim = 94;
constexpr u32 kBaseColour = 102;
constexpr u32 kDistance = 0x76;
constexpr u32 kTarget = 0x78;
constexpr u32 kBurstDelay = 0x7A;
constexpr u32 kBurstsLeft = 0x7C;
constexpr u32 kWobbleOffset = 0x7E;
constexpr u32 kShotsLeft = 0x80;
constexpr u32 kApproach = 0x82;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
} // namespace field

namespace at {
// Call offsets belong to the place of a call, not to the callee, so track and phase 7 of run both
// pass kPlayer.
constexpr u32 kCopy = 0x14;
constexpr u32 kOnParent = 0x24;
constexpr u32 kDefaults = 0x6A;
constexpr u32 kHitPoints = 0x7C;
constexpr u32 kOpening = 0xC0;
constexpr u32 kStep = 0xE2;
constexpr u32 kPlayer = 0x14C;
constexpr u32 kTurn = 0x15A;
constexpr u32 kFirePeriod = 0x1A2;
constexpr u32 kCountdown = 0x1FC;
constexpr u32 kShot = 0x268;
constexpr u32 kRest = 0x2D0;
constexpr u32 kClosing = 0x2E4;
constexpr u32 kBursts = 0x330;
constexpr u32 kBurstDelay = 0x35A;
constexpr u32 kBurst = 0x36C;
constexpr u32 kFinal = 0x39A;
constexpr u32 kHit = 0x3E4;
constexpr u32 kAward = 0x3F2;
constexpr u32 kShielded = 0x40A;
} // namespace at

// Lives for a single call: the constructor opens the stack frame and the chosen phase must close
// it exactly once, through leave or draw. What has to last between calls is kept in the slot s.
class Cannon {
  public:
    explicit Cannon(SH2Context& ctx) : c(ctx, r_060E0D5E), s(ctx.r[4]) {
        push_saved(ctx, 11);
        push(ctx, ctx.pr);
        ctx.r[15] -= kFrameBytes;
        frame = ctx.r[15];
        ctx.r[14] = s;
    }

    void run() {
        copy_table(frame + kFrameTable, kAttackPhases, 16);
        // A result of -1 ends the cannon without an explosion, with the same three writes that
        // finish explosion(). The index is worked out afresh because i and entry are not set yet.
        if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) {
            st8(s + p_mnk::slot::kKind, 0);
            st8(kPartTableB + part_entry::kSize * index() + part_entry::kStatus, 0xFF);
            st32(kPartBCount, ld32(kPartBCount) - 1);
            return leave();
        }
        i = index();
        entry = kPartTableB + part_entry::kSize * i;
        st32(frame + kFrameIndex, 4 * i);
        switch (phase()) {
        case 0:
            return set_up();
        case 1:
            return waiting();
        case 2:
            return opening();
        case 3:
            return approach();
        case 6:
            track(0x200);
            return aim_and_fire();
        case 7:
            c.call(p_mnk::f_0602B0E8, at::kPlayer, s + 52, s + field::kDistance, s + field::kTarget);
            // The wobble index moves on as shots are spent: 10 shots left and an offset of 9 give
            // 19 & 15 = 3. The turn step below is twice that of phase 6.
            st16(s + field::kTarget,
                 ld16(s + field::kTarget) +
                     ld16(kWobble +
                          2 * ((ld16(s + field::kShotsLeft) + ld16(s + field::kWobbleOffset)) & 15)));
            turn(ld16(s + field::kTarget), 0x400);
            return aim_and_fire();
        case 8:
            return return_to_rest();
        case 9:
            return closing();
        case 10:
            return explosion();
        default:
            // Any other phase number from the attack table fires along the aim the approach left,
            // without turning.
            return aim_and_fire();
        }
    }

  private:
    u32 index() const { return ld16(s + p_mnk::slot::kStartWord) & 3; }
    u32 phase() const { return ld8(s + p_mnk::slot::kPhase); }
    void set_phase(u32 p) const { st8(s + p_mnk::slot::kPhase, p); }
    // Sign-extended, so that a byte of 0xFF compares equal to u32(-1) and other high values test
    // as negative.
    u32 command() const { return lds8(entry + part_entry::kCommand); }
    void status(u32 v) const { st8(entry + part_entry::kStatus, v); }
    u32 word_of(u32 table) const { return ld16(table + 2 * i); }
    u32 long_of(u32 table) const { return ld32(table + 4 * i); }
    u32 alive() const { return ld32(kPartBCount); }
    // Fewer or more cannons alive select the base, and progress adds to it: base 2 with progress
    // 100 gives 2 + 3 = 5, while progress 200 gives 8 and is capped at 7. The cap keeps the tables
    // indexed by it to eight entries. Only five longs lie between kLevel8Base and kLevel16Base, so
    // the count must stay within 0 to 4.
    u32 level8() const {
        const u32 v = ld32(kLevel8Base + 4 * alive()) + (ld32(p_mnk::kGameProgress) >> 5);
        return v < 7 ? v : 7;
    }
    u32 level16() const {
        const u32 v = ld32(kLevel16Base + 4 * alive()) + (ld32(p_mnk::kGameProgress) >> 4);
        return v < 15 ? v : 15;
    }
    // Adding half a sector rounds to the nearest of 32 directions 0x800 apart: 0x3FF gives 0 and
    // 0x400 gives 1. The mask wraps the top, so 0xFC00 gives 32 & 31 = 0.
    u32 sector() const { return ((ld16(s + field::kAim) + 0x400) >> 11) & 31; }

    // Undoes the constructor in reverse order; the frame must not be read after this.
    void restore() const {
        SH2Context& ctx = c.ctx;
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
    }
    void leave() const {
        restore();
        rts(c.ctx);
    }
    // A tail call: the arguments are loaded and the stack is restored before the jump, so the
    // drawing routine returns straight to this routine's caller.
    void draw() const {
        c.ctx.r[4] = s + 16;
        c.ctx.r[5] = kDepthBias;
        restore();
        jump(c.ctx, p_mnk::f_0600EC4C);
    }

    void facing() const { st16(s + field::kPattern, kFirstFacingPattern + sector()); }
    // Runs after a phase has done its own work, so command 0 overrides a phase chosen earlier in
    // the same call. Hits are still tested while the cannon is being sent back to rest.
    void command_step() const {
        const u32 cmd = command();
        if (cmd == u32(-1)) return destruction();
        if (cmd == 0) {
            set_phase(8);
            return hit_step();
        }
        if (cmd == 1) return hit_step();
        facing();
        late_command_step();
    }
    // Used once closing has begun: command 0 is ignored here, since command_step would answer it
    // with phase 8 and start the return again.
    void late_command_step() const {
        if (i32(command()) >= 0) return hit_step();
        destruction();
    }
    // The score is awarded only on this path; destruction by command gives none.
    void hit_step() const {
        if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock)) < 0) {
            c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
            return destruction();
        }
        draw();
    }
    // The result is dropped, so no hit leads to destruction from the waiting phase.
    void shielded_hit_step() const {
        c.call(p_mnk::f_06027C02, at::kShielded, s, kHitBlock);
        draw();
    }
    // Picks 3 to 10 bursts, with the first due on the next call. Phase 10 never reads the command
    // or tests hits, so this is not entered twice; the cannon stays in the count until the
    // explosion ends.
    void destruction() const {
        st16(s + field::kBurstsLeft, (c.random(at::kBursts) & 7) + 3);
        st16(s + field::kBurstDelay, 0);
        st16(s + field::kColour, ld16(s + field::kBaseColour));
        st8(s + field::kScoreFlags, 0);
        st8(s + p_mnk::slot::kKind, kExplodingKind);
        set_phase(10);
        draw();
    }

    void set_up() const {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        st16(s + field::kPattern, word_of(kStartPatterns));
        c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPoints);
        st8(s + field::kHitMask, 2);
        st32(kPartBCount, ld32(kPartBCount) + 1);
        set_phase(phase() + 1);
        draw();
    }

    // Opening is reported as status 1 at once, but this call still ends with the shielded test.
    void waiting() const {
        const u32 cmd = command();
        if (cmd == u32(-1)) return destruction();
        if (cmd != 0) {
            status(1);
            c.call(p_mnk::f_0601617C, at::kOpening, s + 16, long_of(kOpeningScripts));
            set_phase(2);
        }
        shielded_hit_step();
    }

    u32 script_step() const { return c.call(p_mnk::f_0601612A, at::kStep, s + 16); }

    // A negative script result marks its end. The aim then starts from this cannon's rest angle,
    // so that tracking turns away from there.
    void opening() const {
        if (i32(script_step()) < 0) {
            st16(s + field::kAim, word_of(kRestAngles));
            st16(s + field::kApproach, ld16(kFirstApproach + 2 * level8()));
            st8(s + field::kScoreFlags, 0x20);
            set_phase(3);
        }
        command_step();
    }

    // Returns whether the aim is still turning.
    bool turn(u32 target, u32 step) const {
        return c.call(p_mnk::f_0602B358, at::kTurn, s + field::kAim, target, step) != 0;
    }
    bool track(u32 step) const {
        c.call(p_mnk::f_0602B0E8, at::kPlayer, s + 52, s + field::kDistance, s + field::kTarget);
        return turn(ld16(s + field::kTarget), step);
    }

    void approach() const {
        // Stops at 0 instead of wrapping, so a cannon held up by its aim or the distance can
        // attack as soon as those allow.
        if (ld16(s + field::kApproach) != 0) st16(s + field::kApproach, ld16(s + field::kApproach) - 1);
        const bool turning = track(0x200);
        // The attack needs a settled aim, a spent wait and a distance strictly above the level's
        // threshold.
        if (!turning && ld16(s + field::kApproach) == 0 &&
            i32(lds16(s + field::kDistance)) > i32(lds16(kThresholds + 2 * level8()))) {
            st16(s + field::kShotsLeft, ld16(kShots + 2 * level8()));
            c.call(p_mnk::f_0602AEAA, at::kFirePeriod, s, kFirePeriods);
            // level16 is at most 15, which keeps the read inside the 16 bytes copied to the frame.
            set_phase(ld8(frame + kFrameTable + level16()));
        }
        facing();
        command_step();
    }

    // The count is tested before its decrement: 3 shots fire with n = 2, 1 and 0, and the next
    // time the countdown returns 0 the attack ends. The 0xFFFF left behind is replaced when the
    // approach starts another attack.
    void aim_and_fire() const {
        const u32 sec = sector();
        if (c.call(p_mnk::f_0602B56C, at::kCountdown, s) == 0) {
            const u32 before = ld16(s + field::kShotsLeft);
            const u32 n = u16(before - 1);
            st16(s + field::kShotsLeft, n);
            if (before != 0) {
                fire(sec, n);
            } else if (command() == 0) {
                set_phase(8);
            } else {
                st16(s + field::kApproach, ld16(kNextApproach + 2 * level8()));
                set_phase(3);
            }
        }
        facing();
        command_step();
    }

    // The shot list's first entry is rewritten in the image before each shot.
    void fire(u32 sec, u32 n) const {
        // The parity of n alternates the muzzles. Each table holds two words for each of the 32
        // sectors, 128 bytes in all.
        const u32 muzzle = ((n & 1) ? kOddMuzzles : kEvenMuzzles) + 4 * sec;
        st16(kShotList + 4, ld16(muzzle));
        st16(kShotList + 6, ld16(muzzle + 2));
        // Rounds as sector() does but leaves the direction in a high byte: aim 0x1234 gives 0x16 &
        // 0xF8 = 0x10, which is sector 2 times 8.
        st16(kShotList + 10, ((ld16(s + field::kAim) + 0x400) >> 8) & 0xF8);
        // The fifth argument goes on the stack, and the caller has to take it off again.
        push(c.ctx, kShotSlots);
        c.call(p_mnk::f_06032562, at::kShot, s, kShotList, 0, 256);
        c.ctx.r[15] += 4;
    }

    // A new command does not interrupt the return; it is acted on only after closing has led back
    // to waiting.
    void return_to_rest() const {
        if (c.call(p_mnk::f_0602B358, at::kRest, s + field::kAim, word_of(kRestAngles), 0x400) != 0) {
            facing();
            return command_step();
        }
        c.call(p_mnk::f_0601617C, at::kClosing, s + 16, long_of(kClosingScripts));
        st8(s + field::kScoreFlags, 0);
        set_phase(9);
        facing();
        late_command_step();
    }

    // Status 0 is written only when the script has ended, and the command is next read in the
    // waiting phase.
    void closing() const {
        if (i32(script_step()) >= 0) return late_command_step();
        status(0);
        st16(s + field::kColour, ld16(s + field::kBaseColour));
        set_phase(1);
        draw();
    }

    // Both counters are tested before their decrement. A delay of 2 lets two calls pass and bursts
    // on the third, and 3 bursts give three fragments before the final list.
    void explosion() const {
        const u32 delay = ld16(s + field::kBurstDelay);
        st16(s + field::kBurstDelay, delay - 1);
        if (delay != 0) return draw();
        const u32 bursts = ld16(s + field::kBurstsLeft);
        st16(s + field::kBurstsLeft, bursts - 1);
        if (bursts != 0) {
            st16(s + field::kBurstDelay, c.random(at::kBurstDelay) & 3);
            const u32 f = c.call(p_mnk::f_0602B58E, at::kBurst, s + 16, kFragment, 320, 64);
            // The call can return 0, and then there is no fragment to write to.
            if (f != 0) {
                st32(f + 64, 0);
                st32(f + 68, 0);
                st32(f + 72, 0);
            }
            return draw();
        }
        c.call(p_mnk::f_060320C0, at::kFinal, s + 16, kFinalList, 320, 64);
        st8(s + p_mnk::slot::kKind, 0);
        status(0xFF);
        // Lowered only here, together with the freed slot, to balance the increment in set_up.
        st32(kPartBCount, ld32(kPartBCount) - 1);
        leave();
    }

    const OverlayCode c;
    const u32 s;
    u32 frame = 0, i = 0, entry = 0;
};
} // namespace

void f_060E0D5E(SH2Context& ctx) {
    Cannon(ctx).run();
}

} // namespace p_stg_s
