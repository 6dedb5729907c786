// A signalled part on its parent, with two extra records: it opens in two
// animated steps on the commands of its part_signal_table entry and reports
// the end of each, can be damaged only while open once the enemy's fight
// allows it, and ends in fragment bursts and the main program's destruction
// list.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs one frame of the part whose slot address arrives in r4. The slot's phase byte picks a
// handler: commands 1 and 2 and the end of the second record's script carry it from phase 1 to
// phase 4, and a kill or command 3 starts the burst countdown of phase 5. Handlers of a living
// part normally finish through one of the two hit routines, which end in draw. Drawing and the
// ending paths also unwind the stack and leave, so a handler must do nothing after calling them.
Routine r_060E18EA{module, 0x060E18EA, f_060E18EA, 406};

namespace {
constexpr u32 kKind = 0x75;
constexpr u32 kFirstPatterns = 0x060EBFD0; // by part index
constexpr u32 kPartPatterns = 0x060EBFD8;
constexpr u32 kHitPoints = 0x060EC9F4;
constexpr u32 kHitBlock = 0x060ECA8C;
constexpr u32 kFragment = 0x060ECAD4;
// The four script tables stand 16 bytes apart, room for one long per part index. Part 2, for
// example, finds its opening script at 0x060EED1C.
constexpr u32 kOpeningScripts = 0x060EED14;
constexpr u32 kSecondIdleScripts = 0x060EED24;
constexpr u32 kSecondFirstScripts = 0x060EED34;
constexpr u32 kSecondStepScripts = 0x060EED44;
constexpr u32 kDestructionList = 0x0606FB40;
constexpr u32 kScore = 40000;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0
constexpr u32 kRecordSize = 96;
constexpr u32 kParentFightPhase = 7;

namespace at {
// Call-site offsets handed to c.call and c.random. Phases that go through the same helper share
// its offset, as first_step and open do through part_step.
constexpr u32 kOnParent = 0x10;
constexpr u32 kRelease = 0x1E;
constexpr u32 kDefaults = 0x3C;
constexpr u32 kReserve = 0x62;
constexpr u32 kFirstDefaults = 0x76;
constexpr u32 kSecondDefaults = 0x94;
constexpr u32 kSecondIdle = 0xA8;
constexpr u32 kOpening = 0xD8;
constexpr u32 kOpeningDelay = 0xE0;
constexpr u32 kSecondFirst = 0xF8;
constexpr u32 kHitPoints = 0x104;
constexpr u32 kPartStep = 0x128;
constexpr u32 kSecondStep = 0x13E;
constexpr u32 kSecondScript = 0x17E;
constexpr u32 kSecondDelay = 0x186;
constexpr u32 kOpenHit = 0x1E6;
constexpr u32 kAward = 0x1F6;
constexpr u32 kShieldedHit = 0x206;
constexpr u32 kBursts = 0x22A;
constexpr u32 kBurstDelay = 0x252;
constexpr u32 kBurst = 0x266;
constexpr u32 kDestruction = 0x2A2;
constexpr u32 kDrawRecord = 0x2D4;
constexpr u32 kDrawSecond = 0x2E4;
constexpr u32 kDrawPart = 0x2F2;
} // namespace at

class Part {
  public:
    // The saved set is pushed first and pr last, the reverse of the order in restore. The slot
    // address is kept in s because later calls reuse r4 for their arguments.
    explicit Part(SH2Context& ctx) : c(ctx, r_060E18EA), s(ctx.r[4]) {
        push_saved(ctx, 12);
        push(ctx, ctx.pr);
        ctx.r[14] = s;
    }

    void run() {
        if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) return end_released();
        // Two bits keep i within 0 to 3, the range of the per-part tables and of the entry picked
        // on the next line.
        i = ld16(s + p_mnk::slot::kStartWord) & 3;
        entry = kPartSignalTable + part_entry::kSize * i;
        switch (ld8(s + p_mnk::slot::kPhase)) {
        case 0:
            // Set-up and the closed handler run in the same frame, so a failed reservation has to
            // leave here, before closed() reaches for the extra records.
            if (!set_up()) return end_released();
            [[fallthrough]];
        case 1:
            return closed();
        case 2:
            return first_step();
        case 3:
            return half_open();
        case 4:
            return open();
        case 5:
            return explosion();
        case 6:
            return draw();
        default:
            return open_hit();
        }
    }

  private:
    // set_up does not store this pointer itself: f_06017716 must have left the pair's address at
    // +0xBC by the time it returns non-zero.
    u32 first() const { return ld32(s + 0xBC); }
    u32 second() const { return first() + kRecordSize; }
    // Commands are only read here, not cleared. Phases 1, 3 and 4 each look for a different
    // number, so one left standing does not trigger the next step.
    u32 command() const { return ld8(entry + part_entry::kCommand); }
    void set_phase(u32 p) const { st8(s + p_mnk::slot::kPhase, p); }
    u32 by_part(u32 table) const { return ld32(table + 4 * i); }

    void restore() const {
        c.ctx.pr = pop(c.ctx);
        pop_saved(c.ctx, 12);
    }
    void end_released() const {
        st8(s + p_mnk::slot::kKind, 0);
        c.call(p_mnk::f_0601788A, at::kRelease, s);
        restore();
        rts(c.ctx);
    }

    bool set_up() const {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        st16(s + 0x8E, 4);
        st8(s + 0x91, 2);
        st8(s + 0x90, 0);
        st16(s + 0x9E, 0x0800);
        // The object's own record starts at s + 16, so s + 20 is its pattern word, the same word
        // that records + 4 is in the first extra record.
        st16(s + 20, ld16(kPartPatterns + 2 * i));
        const u32 records = c.call(p_mnk::f_06017716, at::kReserve, s, 2);
        if (records == 0) return false;
        c.call(f_060E08F6, at::kFirstDefaults, records);
        st16(records + 4, ld16(kFirstPatterns + 2 * i));
        for (u32 o : {60u, 64u, 68u})
            st32(records + o, 0);
        const u32 r2 = records + kRecordSize;
        c.call(f_060E08F6, at::kSecondDefaults, r2);
        for (u32 o : {60u, 64u, 68u})
            st32(r2 + o, 0);
        c.call(p_mnk::f_0601617C, at::kSecondIdle, r2, by_part(kSecondIdleScripts));
        st16(r2 + 4, 0);
        set_phase(1);
        return true;
    }

    // Command 1 starts both scripts and fills the hit points, well before phase 4 first tests for
    // damage. The random timer runs from 4 (0 + 4) to 35 (31 + 4).
    void closed() const {
        if (command() == 1) {
            c.call(p_mnk::f_0601617C, at::kOpening, s + 16, by_part(kOpeningScripts));
            st8(s + 18, (c.random(at::kOpeningDelay) & 31) + 4);
            c.call(p_mnk::f_0601617C, at::kSecondFirst, second(), by_part(kSecondFirstScripts));
            c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPoints);
            st8(s + 0x90, 0x20);
            set_phase(2);
        }
        shielded_hit();
    }

    // The part's script step lifts the second record by its flags.
    void part_step() const {
        const u32 f = c.call(p_mnk::f_0601612A, at::kPartStep, s + 16);
        // A 16-bit store into the long that set_up zeroed fills its upper half, so a result of 3
        // becomes 0x00030000. Zero leaves the last offset in place.
        if (f != 0) st16(second() + 64, f);
    }
    bool second_step_ended() const { return i32(c.call(p_mnk::f_0601612A, at::kSecondStep, second())) < 0; }

    void first_step() const {
        part_step();
        if (second_step_ended()) {
            st8(entry + part_entry::kStatus, 1);
            set_phase(3);
        }
        shielded_hit();
    }

    void half_open() const {
        if (command() == 2) {
            c.call(p_mnk::f_0601617C, at::kSecondScript, second(), by_part(kSecondStepScripts));
            st8(second() + 2, (c.random(at::kSecondDelay) & 31) + 5);
            set_phase(4);
        }
        shielded_hit();
    }

    void open() const {
        if (command() == 3) {
            destruction();
            return draw();
        }
        part_step();
        // The phase stays at 4 after the script ends, so status 2 is written again in each frame
        // whose step still returns a negative result.
        if (second_step_ended()) st8(entry + part_entry::kStatus, 2);
        open_hit();
    }

    void open_hit() const {
        const u32 parent = ld32(s + p_mnk::slot::kParent);
        // Damage needs both the parent in phase 7 or later and a non-zero group level. Failing
        // either, the part still goes through the shielded hit call.
        if (ld8(parent + p_mnk::slot::kPhase) >= kParentFightPhase && ld32(kPartGroupLevel) != 0) {
            if (i32(c.call(p_mnk::f_06027A2E, at::kOpenHit, s, kHitBlock)) < 0) {
                c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
                destruction();
            }
            return draw();
        }
        shielded_hit();
    }
    void shielded_hit() const {
        c.call(p_mnk::f_06027C02, at::kShieldedHit, s, kHitBlock);
        draw();
    }

    // Shared by the kill and by command 3; only the kill awards the score, before coming here. The
    // base colour word at s + 102 goes back to the colour word at s + 24, and a zero delay lets
    // the first burst come on the next frame.
    void destruction() const {
        set_phase(5);
        st16(s + 24, ld16(s + 102));
        st8(s + 0x90, 0);
        st16(s + 0x7A, 0);
        st16(s + 0x7C, (c.random(at::kBursts) & 3) + 5);
    }

    void explosion() const {
        const u32 delay = lds16(s + 0x7A);
        st16(s + 0x7A, delay - 1);
        if (i32(delay) > 0) return draw();
        // The mask 5 keeps bits 0 and 2, so the delay is 0, 1, 4 or 5 frames.
        st16(s + 0x7A, c.random(at::kBurstDelay) & 5);
        const u32 f = c.call(p_mnk::f_0602B58E, at::kBurst, s + 16, kFragment, 320, 64);
        if (f != 0) {
            st32(f + 64, 0);
            st32(f + 68, 0);
            st32(f + 72, 0);
        }
        // The count is tested before the decrement and after the burst call, so a start value of 5
        // gives six burst calls and 8 gives nine.
        const u32 left = ld16(s + 0x7C);
        st16(s + 0x7C, left - 1);
        if (left != 0) return draw();
        st8(entry + part_entry::kStatus, 0xFF);
        set_phase(6);
        c.call(p_mnk::f_06031F9E, at::kDestruction, s + 16, kDestructionList, 320, 64);
        st8(s + p_mnk::slot::kKind, 0);
        restore();
        rts(c.ctx);
    }

    void draw_record(u32 jsr, u32 record) const {
        c.call(p_mnk::f_0600EEE4, jsr, s + 16, record, kDepthBias);
    }
    // In phase 4 the second record is drawn first and the part last; otherwise the order is first
    // record, part, second record. The first record takes the part's colour word before it is
    // drawn.
    void draw() const {
        SH2Context& ctx = c.ctx;
        if (ld8(s + p_mnk::slot::kPhase) == 4) {
            draw_record(at::kDrawSecond, second());
            st16(first() + 8, ld16(s + 24));
            draw_record(at::kDrawRecord, first());
            ctx.r[4] = s + 16;
            ctx.r[5] = kDepthBias;
            restore();
            return jump(ctx, p_mnk::f_0600EC4C);
        }
        st16(first() + 8, ld16(s + 24));
        draw_record(at::kDrawRecord, first());
        c.call(p_mnk::f_0600EC4C, at::kDrawPart, s + 16, kDepthBias);
        ctx.r[4] = s + 16;
        ctx.r[5] = second();
        ctx.r[6] = kDepthBias;
        // The stack is unwound before the jump, so the drawing routine returns straight to this
        // routine's caller.
        restore();
        jump(ctx, p_mnk::f_0600EEE4);
    }

    const OverlayCode c;
    const u32 s;
    u32 i = 0, entry = 0;
};
} // namespace

void f_060E18EA(SH2Context& ctx) {
    Part(ctx).run();
}

} // namespace p_stg_s
