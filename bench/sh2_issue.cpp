// The issue tier as the game runs it. BM_issue_object_handlers runs ten of
// the stage 3 overlay's object handlers with their real callees in the issue
// tier: each block reports its words through issue(), which reads them from
// the image. No game data is at hand, so the words at the addresses the
// handlers report are a made-up handler mix (the one below), written there
// before the run; the figure to read is host instructions per reported
// instruction (scripts/benchmarks). BM_step_commit_handler_mix is the model
// alone: step and commit over a prepared trace of that mix, without the
// per-word work of issue(). In both, combat is on so that commits charge
// ticks, with a poll budget that keeps sh2_poll out of the figure.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include "bench/copy_ratio.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "runtime/core/frame_timing.h"
#include "runtime/core/memory.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/timing_flags.h"

namespace {

struct Insn {
    u16 op;
    bool delayed; // a delayed branch: the next entry is its slot
    bool taken;   // conditional branches: T is set so that it is taken
    u32 target;
};

// One pass of a handler at 0x06020000 over the object in r14, returning to 0x06030000.
constexpr u32 kBase = 0x06020000, kReturn = 0x06030000;
constexpr Insn kHandler[] = {
    {0x2FE6, false, false, 0},            // MOV.L R14,@-R15
    {0x4F22, false, false, 0},            // STS.L PR,@-R15
    {0x6E43, false, false, 0},            // MOV R4,R14
    {0xD103, false, false, 0},            // MOV.L @(12,PC),R1
    {0x84E2, false, false, 0},            // MOV.B @(2,R14),R0
    {0x8801, false, false, 0},            // CMP/EQ #1,R0
    {0x8B04, false, false, kBase + 0x16}, // BF, falls through
    {0x51E3, false, false, 0},            // MOV.L @(12,R14),R1
    {0x52E4, false, false, 0},            // MOV.L @(16,R14),R2
    {0x312C, false, false, 0},            // ADD R2,R1
    {0x1E13, false, false, 0},            // MOV.L R1,@(12,R14)
    {0x0127, false, false, 0},            // MUL.L R2,R1
    {0x011A, false, false, 0},            // STS MACL,R1
    {0x4121, false, false, 0},            // SHAR R1
    {0x4121, false, false, 0},            // SHAR R1
    {0x1E15, false, false, 0},            // MOV.L R1,@(20,R14)
    {0x85E4, false, false, 0},            // MOV.W @(8,R14),R0
    {0xC902, false, false, 0},            // AND #2,R0
    {0x2008, false, false, 0},            // TST R0,R0
    {0x8901, false, true, kBase + 0x2A},  // BT, taken
    {0x9206, false, false, 0},            // MOV.W @(12,PC),R2
    {0x6323, false, false, 0},            // MOV R2,R3
    {0x7301, false, false, 0},            // ADD #1,R3
    {0x81E5, false, false, 0},            // MOV.W R0,@(10,R14)
    {0x63E2, false, false, 0},            // MOV.L @R14,R3
    {0x3320, false, false, 0},            // CMP/EQ R2,R3
    {0x4F26, false, false, 0},            // LDS.L @R15+,PR
    {0x000B, true, false, kReturn},       // RTS
    {0x6EF6, false, false, 0},            // MOV.L @R15+,R14, its slot
};

struct Report {
    u16 op;
    u8 t;
    u8 commit; // the last report of an instruction (a branch's slot for the pair)
    u32 next, target;
};

std::vector<Report> trace() {
    std::vector<Report> out;
    const u32 n = sizeof kHandler / sizeof kHandler[0];
    for (u32 i = 0; i < n; i++) {
        const Insn& in = kHandler[i];
        const u32 address = kBase + 2 * i;
        if (in.delayed) {
            out.push_back({in.op, 0, 0, address + 4, in.target});
            out.push_back({kHandler[++i].op, 0, 1, in.target + 2, 0});
        } else {
            out.push_back({in.op, u8(in.taken), 1, address + 4, in.target});
        }
    }
    return out;
}

void BM_step_commit_handler_mix(benchmark::State& state) {
    const std::vector<Report> reports = trace();
    sh2_issue::reset();
    ostrel_timing::combat_active = 1;
    ostrel_timing::pending_issue_units = 0;
    SH2Context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.r[15] = 0x06002000;
    ctx.pr = kReturn;
    u32 object = 0;
    bench::CopyRatio ratio(sizeof ctx); // the context the trace steps through
    for (auto _ : state) {
        // 96 objects of 64 bytes: more than the cache keeps.
        ctx.r[4] = ctx.r[14] = 0x060C0000 + (object % 96) * 64;
        object++;
        ctx.poll_budget = INT_MAX / 2; // keeps sh2_poll out of the figure
        for (const Report& r : reports) {
            ctx.t = r.t;
            // As the frame reports them: the last word of an instruction with its commit.
            if (r.commit)
                sh2_issue::step_commit(ctx, r.op, r.next, r.target);
            else
                sh2_issue::step(ctx, r.op, r.next, r.target);
        }
        benchmark::DoNotOptimize(sh2_issue::master.issue_cycle);
    }
    ratio.report(state);
    ostrel_timing::combat_active = 0;
    state.SetItemsProcessed(state.iterations() * i64(reports.size()));
    state.counters["target_per_s"] = 3 * 28.6e6;
}
BENCHMARK(BM_step_commit_handler_mix);

constexpr u32 kStack = 0x06001F00, kCaller = 0x06006000;
constexpr SH2Fn kHandlers[] = {
    p_stg_o::f_060E2302, p_stg_o::f_060E2568, p_stg_o::f_060E2BE8, p_stg_o::f_060E2D74, p_stg_o::f_060E3020,
    p_stg_o::f_060E3658, p_stg_o::f_060E395C, p_stg_o::f_060E3DA2, p_stg_o::f_060E4100, p_stg_o::f_060E43C8,
};
constexpr u32 kHandlerCount = sizeof kHandlers / sizeof kHandlers[0];
constexpr u32 kFrames = 8; // a handler's set-up and its first frames of play
constexpr u32 kMount = p_mnk::kObjectTable + 229 * p_mnk::kObjectSlotSize;
inline u32 slot(u32 i) {
    return p_mnk::kObjectTable + (200 + i) * p_mnk::kObjectSlotSize;
}

// Each handler on its own slot, all mounted on one parent in front of the
// camera, with made-up direction tables.
void set_up_objects() {
    using namespace p_stg_o::o_slot;
    for (u32 j = 0; j < 320; j++)
        st16(p_mnk::kDirectionXTable + 2 * j, u32(i32(j) * 3 - 500));
    st32(p_mnk::kCameraPosition + 8, 0x1000000);
    st8(kMount, 0x99);
    st32(kMount + kX, 10u << 16);
    st32(kMount + kX + 4, 20u << 16);
    st32(kMount + kX + 8, 30u << 16);
    st16(kMount + kDurability, 5);
    for (u32 i = 0; i < kHandlerCount; i++) {
        st8(slot(i), 0x99);
        st32(slot(i) + kParent, kMount);
        st8(slot(i) + kParentKind, 0x99);
    }
}

// One pass: every handler for kFrames frames, as the object runner calls them.
void pass(SH2Context& ctx) {
    for (u32 i = 0; i < kHandlerCount; i++) {
        for (u32 f = 0; f < kFrames; f++) {
            ctx.r[4] = slot(i);
            ctx.r[15] = kStack;
            ctx.pr = kCaller;
            ctx.poll_budget = INT_MAX / 2; // keeps sh2_poll out of the figure
            kHandlers[i](ctx);
        }
    }
}

// The timed passes, apart from the others for a profile.
[[gnu::noinline]] void timed_pass(SH2Context& ctx) {
    pass(ctx);
}

// The reported instructions, found by an interrupt check that notes each
// instruction's address (a delayed branch's slot comes with it unchecked).
std::set<u32> reported_at;
u64 reported;
void note_instruction(SH2Context&) {
    const u32 a = sh2_issue::exception_address();
    reported_at.insert(a);
    reported += frame_detail::delayed(u16(rt::ld16(a))) ? 2 : 1;
}
u64 reported_in_a_pass(SH2Context& ctx) {
    reported_at.clear();
    reported = 0;
    const sh2_issue::InterruptCheck check = sh2_issue::interrupt_check;
    sh2_issue::interrupt_check = note_instruction;
    pass(ctx);
    sh2_issue::interrupt_check = check;
    return reported;
}

void BM_issue_object_handlers(benchmark::State& state) {
    sh2_registry_init();
    sh2_deactivate_all();
    sh2_activate(&p_mnk::module);
    sh2_activate(&p_stg_o::module);
    sh2_set_watch(0, 0);
    std::memset(g_wram_h, 0, kWorkRamSize);
    std::memset(g_wram_l, 0, kWorkRamSize);
    g_cpu = &g_master;
    scu_set_mask(0xBFFF); // no SCU interrupt is delivered in the pass
    ostrel_timing::issuing_combat_work = 1;
    ostrel_timing::combat_active = 1;
    ostrel_timing::pending_issue_units = 0;
    p_mnk::saturn_load_timing = 1;
    st16(0x0608FFB8, 0x0602); // stage play
    set_up_objects();
    SH2Context ctx{};
    sh2_issue::reset();

    // The words: the mix at every address that a pass over the empty image reports.
    const std::vector<u8> empty(g_wram_h, g_wram_h + kWorkRamSize);
    reported_in_a_pass(ctx);
    std::memcpy(g_wram_h, empty.data(), kWorkRamSize);
    constexpr u32 kMix = sizeof kHandler / sizeof kHandler[0];
    for (u32 a : reported_at)
        st16(a, kHandler[(a >> 1) % kMix].op);

    // A pass starts from the same memory each time: the bytes that one pass changes are put back.
    const std::vector<u8> start(g_wram_h, g_wram_h + kWorkRamSize);
    ctx = SH2Context{};
    const u64 instructions = reported_in_a_pass(ctx);
    struct Run {
        u32 offset, bytes;
    };
    std::vector<Run> changed; // in 64-byte pieces, neighbours joined
    for (u32 i = 0; i < kWorkRamSize; i += 64) {
        if (std::memcmp(g_wram_h + i, start.data() + i, 64) == 0) continue;
        if (!changed.empty() && changed.back().offset + changed.back().bytes == i)
            changed.back().bytes += 64;
        else
            changed.push_back({i, 64});
    }
    bench::CopyRatio ratio(sizeof ctx);
    for (auto _ : state) {
        for (const Run& r : changed)
            std::memcpy(g_wram_h + r.offset, start.data() + r.offset, r.bytes);
        ctx = SH2Context{};
        timed_pass(ctx);
        benchmark::DoNotOptimize(sh2_issue::master.issue_cycle);
    }
    ratio.report(state);
    ostrel_timing::combat_active = 0;
    ostrel_timing::issuing_combat_work = 0;
    state.SetItemsProcessed(state.iterations() * i64(instructions));
    state.counters["instructions_a_pass"] = double(instructions);
}
BENCHMARK(BM_issue_object_handlers);

} // namespace
