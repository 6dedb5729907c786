// step + commit per instruction on an object-handler-like mix: stack pushes and
// pops, field loads and stores over a table of objects, ALU work, a multiply,
// literal loads and conditional branches, in combat so that commit charges
// ticks. Recompiled code passes its words and addresses as constants, so the
// trace is prepared once and the loop only replays it. The figure to read is
// items_per_second (instructions stepped and committed); the target is three
// times the master SH-2's 28.6 MIPS.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <vector>

#include "bench/copy_ratio.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/timing_flags.h"

namespace {

struct Insn {
    u16 op;
    bool delayed;  // a delayed branch: the next entry is its slot
    bool taken;    // conditional branches: T is set so that it is taken
    u32 target;
};

// One pass of a handler at 0x06020000 over the object in r14, returning to 0x06030000.
constexpr u32 kBase = 0x06020000, kReturn = 0x06030000;
constexpr Insn kHandler[] = {
    {0x2FE6, false, false, 0},           // MOV.L R14,@-R15
    {0x4F22, false, false, 0},           // STS.L PR,@-R15
    {0x6E43, false, false, 0},           // MOV R4,R14
    {0xD103, false, false, 0},           // MOV.L @(12,PC),R1
    {0x84E2, false, false, 0},           // MOV.B @(2,R14),R0
    {0x8801, false, false, 0},           // CMP/EQ #1,R0
    {0x8B04, false, false, kBase + 0x16},  // BF, falls through
    {0x51E3, false, false, 0},           // MOV.L @(12,R14),R1
    {0x52E4, false, false, 0},           // MOV.L @(16,R14),R2
    {0x312C, false, false, 0},           // ADD R2,R1
    {0x1E13, false, false, 0},           // MOV.L R1,@(12,R14)
    {0x0127, false, false, 0},           // MUL.L R2,R1
    {0x011A, false, false, 0},           // STS MACL,R1
    {0x4121, false, false, 0},           // SHAR R1
    {0x4121, false, false, 0},           // SHAR R1
    {0x1E15, false, false, 0},           // MOV.L R1,@(20,R14)
    {0x85E4, false, false, 0},           // MOV.W @(8,R14),R0
    {0xC902, false, false, 0},           // AND #2,R0
    {0x2008, false, false, 0},           // TST R0,R0
    {0x8901, false, true, kBase + 0x2A},  // BT, taken
    {0x9206, false, false, 0},           // MOV.W @(12,PC),R2
    {0x6323, false, false, 0},           // MOV R2,R3
    {0x7301, false, false, 0},           // ADD #1,R3
    {0x81E5, false, false, 0},           // MOV.W R0,@(10,R14)
    {0x63E2, false, false, 0},           // MOV.L @R14,R3
    {0x3320, false, false, 0},           // CMP/EQ R2,R3
    {0x4F26, false, false, 0},           // LDS.L @R15+,PR
    {0x000B, true, false, kReturn},      // RTS
    {0x6EF6, false, false, 0},           // MOV.L @R15+,R14, its slot
};

struct Report {
    u16 op;
    u8 t;
    u8 commit;  // the last report of an instruction (a branch's slot for the pair)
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
        ctx.poll_budget = INT_MAX / 2;  // keeps sh2_poll out of the figure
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

}  // namespace
