// Timing in the translation frame. A routine picks its tier once, at entry,
// and then charges through these helpers only:
//
//     const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
//     issue(ctx, tm, 0x06004000, 0x0600400A);  // issue tier: reports the block's words
//     block(ctx, tm, 9);                       // middle tier: the block's issue units
//     ...
//     branch_poll(ctx, tm);                    // a call, a taken backward branch
//
// Each helper does nothing outside its own tier, so a routine calls all of
// them at their places and the tier decides which one acts.
#pragma once
#include <type_traits>

#include "runtime/core/frame.h"
#include "runtime/core/registry.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/sh2_issue_table.h"
#include "runtime/core/timing.h"
#include "runtime/core/timing_estimate.h"
#include "runtime/core/timing_flags.h"

enum class Tier : u8 {
    issue,   // every instruction reported to sh2_issue::step and commit
    block,   // each block charges its issue units (ostrel_timing::advance)
    branch,  // poll ticks at branches only
};

struct Timing {
    ModuleFamily family;
    Tier tier;
    // In the issue tier, the routine's estimate: a routine timed by it
    // charges its share at each poll and reports no words of its own. In
    // the block tier, a Saturn routine's that entered in combat on the
    // master: a stretch of it that charges no block units charges its share.
    timing_estimate::Slot* estimate = nullptr;
};

// The Saturn program and its stage overlays time combat work instruction by
// instruction only inside stage play (mode 6, sub-mode 2) with load timing on.
inline bool saturn_issue_tier(const SH2Context& ctx) {
    return ostrel_timing::issuing_combat_work == 1 && ostrel_timing::combat_active == 1 && ctx.cpu == 0 &&
           p_mnk::saturn_load_timing == 1 && wram::get16(g_wram_h, 0x0608FFB8 & 0xFFFFF) == 0x0602;
}
// The arcade programs and the firmware time everything the master runs in combat.
inline bool arcade_issue_tier(const SH2Context& ctx) {
    return ostrel_timing::combat_active == 1 && ctx.cpu == 0;
}

// The issue tier with the estimate that the routine's entry just brought up to date.
inline Timing estimated_timing(ModuleFamily family) {
    timing_estimate::Slot* estimate = timing_estimate::entered;
    timing_estimate::entered = nullptr;
    return {family, Tier::issue, estimate};
}
// The block tier, with the estimate of a Saturn routine that its entry
// brought up in combat on the master.
inline Timing block_timing(ModuleFamily family) {
    timing_estimate::Slot* estimate = timing_estimate::opened;
    timing_estimate::opened = nullptr;
    if (estimate) timing_estimate::open_stretches(*estimate);
    return {family, Tier::block, estimate};
}
// An arcade routine's tier.
inline Timing arcade_timing(const SH2Context& ctx, ModuleFamily family, Tier otherwise) {
    if (!arcade_issue_tier(ctx)) return {family, otherwise};
    return estimated_timing(family);
}

// The tier for the whole call. Saturn and arcade code without the issue tier
// charges blocks (the charge itself tests for combat afresh at each block);
// the firmware's untimed path and the cabinet program only tick at branches.
// Test modules name the family whose rules they follow.
inline Timing timing_at_entry(const SH2Context& ctx, ModuleFamily family) {
    switch (family) {
    case ModuleFamily::SaturnMain:
    case ModuleFamily::SaturnOverlay:
        if (!saturn_issue_tier(ctx)) return block_timing(family);
        return estimated_timing(family);
    case ModuleFamily::ArcadeMain:
    case ModuleFamily::ArcadeOverlay:
        return arcade_timing(ctx, family, Tier::block);
    case ModuleFamily::Firmware:
        return arcade_timing(ctx, family, Tier::branch);
    case ModuleFamily::Cabinet:
    case ModuleFamily::Test:
        break;
    }
    return {family, Tier::branch};
}

// The Saturn program's graphics decoders test only bit 0 of the load-timing
// byte for the issue tier.
inline Timing decoder_timing_at_entry(const SH2Context& ctx) {
    const bool issue = ostrel_timing::issuing_combat_work == 1 && ostrel_timing::combat_active == 1 && ctx.cpu == 0 &&
                       (p_mnk::saturn_load_timing & 1) != 0 &&
                       wram::get16(g_wram_h, 0x0608FFB8 & 0xFFFFF) == 0x0602;
    if (!issue) return block_timing(ModuleFamily::SaturnMain);
    // Without the program's own issue tier the entry brought no estimate up.
    return estimated_timing(ModuleFamily::SaturnMain);
}

namespace frame_detail {
// A block's charge in the middle tier, or its floor in the issue tier; units()
// works its units out, only where they are due.
template <typename Units>
inline void charge_block(SH2Context& ctx, const Timing& tm, Units units) {
    if (tm.tier == Tier::block) {
        if (ostrel_timing::combat_active != 1 || ctx.cpu != 0) return;
        const u32 n = units();
        if (tm.estimate) timing_estimate::blocks_charged(ctx, *tm.estimate, n);
        ostrel_timing::advance(ctx, n);
    } else if (tm.estimate && tm.estimate->floor) {
        timing_estimate::floor_block(ctx, *tm.estimate, units());
    }
}
}  // namespace frame_detail

// Middle tier: a block's issue units, charged at the block's start. A block
// longer than 12 instructions is charged in pieces of 12, each at its own
// start (a delayed branch keeps its slot in its piece). In the issue tier the
// same units are the floor of a Saturn routine that the estimate times.
inline void block(SH2Context& ctx, const Timing& tm, u32 units) {
    frame_detail::charge_block(ctx, tm, [units] { return units; });
}

// A block with fixed units whose words are reported as one range: charged in
// the middle tier, reported in the issue tier, at the block's start.
struct BlockSpan {
    u32 first, last;  // addresses of its first and last instruction words
    u32 units;
};
inline void issue(SH2Context& ctx, const Timing& tm, u32 first, u32 last);
namespace frame_detail {
[[gnu::noinline]] inline void issue_block(SH2Context& ctx, const Timing& tm, const BlockSpan& b) {
    block(ctx, tm, b.units);
    issue(ctx, tm, b.first, b.last);
}
// A call's report of its own words where the report decides no more: the
// words, and the stretch has reported one of its own. While measuring, the
// same way with the cycles the words took measured.
[[gnu::always_inline]] inline void own_words(SH2Context& ctx, timing_estimate::Slot& s, u32 first, u32 last) {
    sh2_issue::issue_words(ctx, first, last);
    s.said = true;
}
[[gnu::noinline]] inline void measured_own_words(SH2Context& ctx, timing_estimate::Slot& s, u32 first, u32 last) {
    const u64 before = sh2_issue::master.issue_cycle;
    own_words(ctx, s, first, last);
    timing_estimate::reported(s, sh2_issue::master.issue_cycle - before);
}
[[gnu::always_inline]] inline void own_report(SH2Context& ctx, timing_estimate::Slot& s, u32 first, u32 last) {
    if (timing_estimate::measuring) [[unlikely]]
        return measured_own_words(ctx, s, first, last);
    own_words(ctx, s, first, last);
}
}  // namespace frame_detail
[[gnu::always_inline]] inline void block(SH2Context& ctx, const Timing& tm, const BlockSpan& b) {
    if (tm.tier == Tier::block) return block(ctx, tm, b.units);
    if (tm.tier == Tier::branch) return;
    // A call that reports its own words has a floor that the report makes
    // moot: the stretch reports a word of its own.
    if (tm.estimate && timing_estimate::takes_own_report(*tm.estimate, b.first)) [[likely]]
        return frame_detail::own_report(ctx, *tm.estimate, b.first, b.last);
    frame_detail::issue_block(ctx, tm, b);
}

// The default issue units of the instructions at first..last (inclusive), the
// one rule for every block whose units are not fixed otherwise: per
// instruction 1; 1 more for a delayed unconditional branch (BRA, BSR, BRAF,
// BSRF, JMP, JSR, RTS) and for BT, BF, BT/S and BF/S; 2 more per data memory
// access (PC-relative literal loads excepted); 2 more for MUL.L, DMULS.L,
// DMULU.L, MULS.W and MULU.W. The words are read from the loaded image.
inline u32 default_block_units(u32 first, u32 last) {
    u32 units = 0;
    for (u32 a = first; a <= last; a += 2) {
        const u16 op = u16(rt::ld16(a));
        const u8 kind = sh2_issue::instructions[op].kind;
        units += 1 + 2 * sh2_issue::data_accesses(op);
        if (kind == sh2_issue::kBranch || kind == sh2_issue::kConditional || kind == sh2_issue::kDelayedConditional)
            units += 1;
        if (kind == sh2_issue::kMultiply32 || kind == sh2_issue::kMultiply16) units += 2;
    }
    return units;
}
// Middle tier with the default units; the words are read only when a charge
// (or a Saturn estimate's floor) is due.
inline void block_at(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    frame_detail::charge_block(ctx, tm, [first, last] { return default_block_units(first, last); });
}

// A straight run with the default units in both timed tiers: charged in the
// middle tier, its words reported in the issue tier.
inline void block_issue_at(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    block_at(ctx, tm, first, last);
    issue(ctx, tm, first, last);
}

// A branch-poll point: before a call (PR set) and at a taken backward branch.
// Saturn and arcade code polls in every tier; the firmware ticks only off its
// timed path, the cabinet program always. A routine timed by the estimate
// charges its poll share here; in the block tier, the stretch that the poll
// point ends charges its share if it charged no block units.
inline void branch_poll(SH2Context& ctx, const Timing& tm) {
    if (tm.estimate) {
        if (tm.tier == Tier::issue)
            timing_estimate::at_poll(ctx, *tm.estimate);
        else if (ostrel_timing::combat_active == 1 && ctx.cpu == 0)
            timing_estimate::polled(ctx, *tm.estimate);
    }
    // An interrupt that a poll of the devices found held off by the CPU's
    // mask is taken at the first poll point that the mask lets it through,
    // as the SH-2 takes it once the mask is lowered: a wait whose ticks all
    // fall under its mask would otherwise never see it.
    if (g_scu_held) [[unlikely]]
        scu_take_held(ctx);
    switch (tm.family) {
    case ModuleFamily::Firmware:
        if (tm.tier != Tier::issue) tick(ctx);
        return;
    case ModuleFamily::Cabinet:
        tick(ctx);
        return;
    default:
        ostrel_timing::branch_poll(ctx);
        return;
    }
}

// A call as the routines make it (BSR, JSR): the branch-poll point, then the
// call, which must come back to ret. polled_via is for a target known only at
// run time (a register, a table read, the overlay window).
inline void polled_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
}
inline void polled_via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
}

// One pass of a busy-wait on a word that only an interrupt handler changes:
// the pass's issue units in combat on the master, whatever the tier, one tick
// otherwise. A taken branch back polls nothing in combat, so without the
// charge the devices would never run and the handler never clear the word.
inline void wait_pass(SH2Context& ctx, u32 units) {
    if (ostrel_timing::combat_active == 1 && ctx.cpu == 0)
        ostrel_timing::advance(ctx, units);
    else
        tick(ctx);
}

namespace frame_detail {
inline bool delayed(u16 op) {
    switch (op >> 12) {
    case 0x0: return (op & 0xFF) == 0x03 || (op & 0xFF) == 0x23 || op == 0x000B || op == 0x002B;
    case 0x4: return (op & 0xFF) == 0x0B || (op & 0xFF) == 0x2B;
    case 0x8: return (op & 0x0D00) == 0x0D00;  // BT/S, BF/S
    case 0xA:
    case 0xB: return true;
    default: return false;
    }
}
// Where the instruction at a branches to, from the registers as they stand.
inline u32 branch_target(const SH2Context& ctx, u16 op, u32 a) {
    const u32 n = (op >> 8) & 15;
    switch (op >> 12) {
    case 0x0:
        if (op == 0x000B) return ctx.pr;
        if (op == 0x002B) return sh2_issue::interrupt_return_pc();
        if ((op & 0xDF) == 0x03) return a + 4 + ctx.r[n];  // BSRF, BRAF
        return 0;
    case 0x4:
        return ((op & 0xDF) == 0x0B) ? ctx.r[n] : 0;  // JSR, JMP
    case 0x8:
        if ((op & 0x0900) == 0x0900) return a + 4 + u32(i32(i8(op & 0xFF)) * 2);  // BT, BF, BT/S, BF/S
        return 0;
    case 0xA:
    case 0xB:
        return a + 4 + u32((i32(u32(op) << 20) >> 20) * 2);
    default:
        return 0;
    }
}

// Reports the words at first..last one by one through step and step_commit,
// each read from the image as it comes: issue_words for any model.
inline void issue_each(SH2Context& ctx, u32 first, u32 last) {
    for (u32 a = first; a <= last; a += 2) {
        const u16 op = u16(rt::ld16(a));
        const u32 target = branch_target(ctx, op, a);
        if (!delayed(op)) {
            sh2_issue::step_commit(ctx, op, a + 4, target);
            continue;
        }
        sh2_issue::step(ctx, op, a + 4, target);
        bool falls_through = (op >> 12) == 0x8 && ((op & 0x0200) ? ctx.t != 0 : ctx.t == 0);
        a += 2;
        sh2_issue::step_commit(ctx, u16(rt::ld16(a)), falls_through ? a + 4 : target + 2, 0);
    }
}
}  // namespace frame_detail

// Issue tier: reports the game's instruction words at first..last (inclusive)
// in order, each with its address + 4 and its branch target, and commits each;
// a delayed branch is reported with its slot (the word after it, even past
// last) under one commit, the slot with the target + 2, or its own address + 4
// when a BT/S or BF/S falls through. Registers and T are taken as they stand:
// an instruction whose address operand or branch condition an earlier
// instruction of the range sets is reported in a range of its own after that
// effect. Outside the issue tier nothing happens, nor in a routine timed by
// the estimate, whose words are not on record.
namespace frame_detail {
// The reports of a routine without an estimate, or that decide more than that
// the call is timed by its reports: out of line.
[[gnu::noinline]] inline void issue_reported(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    if (tm.estimate && !tm.estimate->exact) return;
    const u64 before = sh2_issue::master.issue_cycle;
    sh2_issue::issue_words(ctx, first, last);
    if (!tm.estimate) return;
    tm.estimate->said = true;
    if (timing_estimate::measuring) [[unlikely]]
        timing_estimate::reported(*tm.estimate, sh2_issue::master.issue_cycle - before);
}
}  // namespace frame_detail
inline void issue(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    if (tm.tier != Tier::issue) return;
    if (tm.estimate && timing_estimate::takes_own_report(*tm.estimate, first)) [[likely]]
        return frame_detail::own_report(ctx, *tm.estimate, first, last);
    frame_detail::issue_reported(ctx, tm, first, last);
}
inline void issue(SH2Context& ctx, const Timing& tm, u32 address) { issue(ctx, tm, address, address); }

// Sets a timing flag for a scope and puts the previous value back when the
// scope ends, also when a control-flow exception passes through it.
template <typename T>
class FlagScope {
  public:
    explicit FlagScope(T& flag) : flag_(flag), saved_(flag) {}
    FlagScope(T& flag, std::type_identity_t<T> value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    T saved() const { return saved_; }

  private:
    T& flag_;
    T saved_;
};
