// The spread-volley part of the multi-part enemy: closed until the attack
// sequencer commands it through its entry of table d, then it opens after a
// random delay, fires volleys of a spread list all turned by one random
// offset, closes and reports itself idle. It takes damage from its first
// attack on; destroyed it reports at once and bursts into fragments.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"
#include "recompiled/saturn/stg_s/stg_s_memory.h"

namespace p_stg_s {

// Each call advances the part in r4 by one frame, chosen by its phase byte. Phases 2 to 5 form the
// attack cycle of opening, firing, closing and waiting open, and a new command sends phase 5 back
// to 2. Commands and status pass through the entry that run looks up first. Most handlers change
// the phase and then finish in open_hit, so a kill in the same frame overrides both the phase and
// the status just written. Drawing and leaving both unwind the stack and must come last.
Routine r_060E0AA0{module, 0x060E0AA0, f_060E0AA0, 302};

namespace {
constexpr u32 kKind = 0x78;
constexpr u32 kHitPoints = 0x060ECA04;
constexpr u32 kOpening = 0x060EB384;
constexpr u32 kClosing = 0x060EB39C;
constexpr u32 kFirePeriods = 0x060EBFA0;
constexpr u32 kVolleys = 0x060EBFA8;
constexpr u32 kSpreadList = 0x060EBFB8;
constexpr u32 kHitBlock = 0x060ECA9C;
constexpr u32 kFragment = 0x060ECB1C;
constexpr u32 kScore = 20000;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0

namespace field {
// These offsets count from the slot, whose own record begins at 16: 18, 20, 24 and 102 are words
// 2, 4, 8 and 86 of that record.
constexpr u32 kTimer = 18; // the record's animation timer
constexpr u32 kPattern = 20;
constexpr u32 kColour = 24;
constexpr u32 kBaseColour = 102;
constexpr u32 kBurstDelay = 0x7A;
constexpr u32 kBurstsLeft = 0x7C;
constexpr u32 kVolleysLeft = 0x7E;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kImpact = 0x9E;
} // namespace field
constexpr u32 kLockTarget = 0x20;

namespace at {
constexpr u32 kOnParent = 0x10;
constexpr u32 kDefaults = 0x46;
constexpr u32 kHitPoints = 0x54;
constexpr u32 kOpening = 0x98;
constexpr u32 kDelay = 0xA0;
constexpr u32 kScriptStep = 0xD6;
constexpr u32 kFirePeriod = 0xE6;
constexpr u32 kCountdown = 0x10C;
constexpr u32 kAngle = 0x116;
constexpr u32 kVolley = 0x132;
constexpr u32 kClosing = 0x154;
constexpr u32 kBursts = 0x1A8;
constexpr u32 kBurstDelay = 0x1D6;
constexpr u32 kBurst = 0x1EA;
constexpr u32 kFinal = 0x21C;
constexpr u32 kOpenHit = 0x236;
constexpr u32 kAward = 0x248;
constexpr u32 kShieldedHit = 0x26A;
} // namespace at

class Part {
  public:
    Part(SH2Context& ctx) : c(ctx, r_060E0AA0), s(ctx.r[4]) {
        push_saved(ctx, 12);
        push(ctx, ctx.pr);
        // Four bytes of frame stay reserved for the whole call; restore gives them back before it
        // pops pr.
        ctx.r[15] -= 4;
        ctx.r[14] = s;
    }

    void run() {
        if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) return end();
        entry = c.ctx.r[13] = part_entry_of(s, kPartTableD, 1);
        switch (phase()) {
        case 0:
            return set_up();
        case 1:
            return wait(false);
        case 2:
            return opening();
        case 3:
            return firing();
        case 4:
            return closing();
        case 5:
            return wait(true);
        case 6:
            // Phase 6 lasts one frame: it loads the counters and runs on into the explosion. The
            // delay of 1 makes this frame draw only, and the first burst comes on the next.
            set_phase(7);
            st16(s + field::kBurstDelay, 1);
            st16(s + field::kBurstsLeft, (c.random(at::kBursts) & 3) + 3);
            [[fallthrough]];
        case 7:
            return explosion();
        default:
            return open_hit();
        }
    }

  private:
    u32 phase() const { return ld8(s + p_mnk::slot::kPhase); }
    void set_phase(u32 p) const { st8(s + p_mnk::slot::kPhase, p); }
    u32 status() const { return entry + part_entry::kStatus; }

    void restore() const {
        SH2Context& ctx = c.ctx;
        ctx.r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
    }
    void leave() const {
        restore();
        rts(c.ctx);
    }
    void end() const {
        st8(s + p_mnk::slot::kKind, 0);
        leave();
    }
    void draw() const {
        c.ctx.r[4] = s + 16;
        c.ctx.r[5] = kDepthBias;
        restore();
        jump(c.ctx, p_mnk::f_0600EC4C);
    }
    // A negative result from f_06027A2E is the kill. The status goes to 0xFF here at once, while
    // the fragments are still to come.
    void open_hit() const {
        if (i32(c.call(p_mnk::f_06027A2E, at::kOpenHit, s, kHitBlock)) < 0) {
            c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
            st8(status(), 0xFF);
            set_phase(6);
        }
        draw();
    }
    void shielded_hit() const {
        c.call(p_mnk::f_06027C02, at::kShieldedHit, s, kHitBlock);
        draw();
    }
    u32 script_step() const { return c.call(p_mnk::f_0601612A, at::kScriptStep, s + 16); }

    void set_up() const {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        st16(s + field::kPattern, 20);
        c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPoints);
        st16(s + field::kHitShape, 6);
        st8(s + field::kHitMask, 2);
        st8(s + field::kScoreFlags, 0);
        st16(s + field::kImpact, 0x0800);
        // Phase 0 leaves without drawing, so the part first appears on the following frame, in
        // phase 1.
        set_phase(phase() + 1);
        leave();
    }

    void wait(bool open) const {
        // The sign-extending load turns a command byte of 0xFF into -1. That command starts the
        // explosion without the score award and without a status write of its own.
        const u32 command = lds8(entry + part_entry::kCommand);
        if (command == u32(-1)) {
            set_phase(6);
            return draw();
        }
        // The flag carries the only difference between phases 1 and 5: before the first attack an
        // idle part is shielded, afterwards it stays open to damage.
        if (command == 0) return open ? open_hit() : shielded_hit();
        c.call(p_mnk::f_0601617C, at::kOpening, s + 16, kOpening);
        st8(s + field::kTimer, c.random(at::kDelay) & 15);
        st8(status(), 1);
        // Clearing the command accepts it once; if it stayed set, phase 5 would open again as soon
        // as the attack ended.
        st8(entry + part_entry::kCommand, 0);
        st8(s + field::kScoreFlags, kLockTarget);
        set_phase(2);
        open_hit();
    }

    void opening() const {
        if (i32(script_step()) < 0) {
            c.call(p_mnk::f_0602AEAA, at::kFirePeriod, s, kFirePeriods);
            // The volley count is a halfword picked by progress in steps of 32: progress 71 gives
            // index 2, byte offset 4. Eight halfwords fit before the spread list, so progress has
            // to stay below 256.
            st16(s + field::kVolleysLeft, ld16(kVolleys + 2 * (ld32(p_mnk::kGameProgress) >> 5)));
            set_phase(3);
        }
        open_hit();
    }

    void firing() const {
        if (c.call(p_mnk::f_0602B56C, at::kCountdown, s) != 0) return open_hit();
        // The mask leaves 32 values from 0 to 0x1F00 in steps of 0x100, and the subtraction
        // centres them: the offset runs from -0x0F80 to +0x0F80, and zero itself does not occur.
        const u32 angle = (c.random(at::kAngle) & 0x1F00) - 0x0F80;
        // The fifth argument travels on the stack, and the caller drops it after the call.
        push(c.ctx, 64);
        c.call(p_mnk::f_060321C2, at::kVolley, s + 16, kSpreadList, angle, 256);
        c.ctx.r[15] += 4;
        // Tested after the decrement, so a count of 3 fires three volleys. The table must give at
        // least 1, since 0 would wrap to 0xFFFF.
        const u32 left = u16(ld16(s + field::kVolleysLeft) - 1);
        st16(s + field::kVolleysLeft, left);
        if (left == 0) {
            c.call(p_mnk::f_0601617C, at::kClosing, s + 16, kClosing);
            st8(s + field::kScoreFlags, 0);
            set_phase(4);
        }
        open_hit();
    }

    void closing() const {
        if (i32(script_step()) < 0) {
            // Status 0 is what tells the sequencer that the attack is over; the base colour goes
            // back at the same moment, before the open wait.
            st8(status(), 0);
            st16(s + field::kColour, ld16(s + field::kBaseColour));
            set_phase(5);
        }
        open_hit();
    }

    void explosion() const {
        const u32 delay = ld16(s + field::kBurstDelay);
        st16(s + field::kBurstDelay, delay - 1);
        // A delay of 0 has just been stored as 0xFFFF. The burst branch replaces it with 0 to 3,
        // and the final branch ends the object.
        if (delay != 0) return draw();
        const u32 bursts = ld16(s + field::kBurstsLeft);
        st16(s + field::kBurstsLeft, bursts - 1);
        // Tested before the decrement, so a start value of 3 gives bursts at 3, 2 and 1, and the
        // visit that finds 0 makes the final call and frees the slot.
        if (bursts != 0) {
            st16(s + field::kBurstDelay, c.random(at::kBurstDelay) & 3);
            const u32 fragment = c.call(p_mnk::f_0602B58E, at::kBurst, s + 16, kFragment, 320, 64);
            if (fragment != 0) {
                st32(fragment + 64, 0);
                st32(fragment + 68, 0);
                st32(fragment + 72, 0);
            }
            return draw();
        }
        c.call(p_mnk::f_060320C0, at::kFinal, s + 16, kFinalList, 320, 64);
        end();
    }

    const OverlayCode c;
    const u32 s;
    u32 entry = 0;
};
} // namespace

void f_060E0AA0(SH2Context& ctx) {
    Part(ctx).run();
}

} // namespace p_stg_s
