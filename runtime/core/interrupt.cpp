// Interrupts as nested host calls: the SH-2 exception frame goes onto the
// emulated stack, the handler's routine runs on the host stack, and its RTE
// must pop the marker that stands in for the return PC. Also the entries for
// control flow that the recompiled world cannot follow.
#include "runtime/core/interrupt.h"

#include <optional>
#include <string>

#include "runtime/core/control.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/timing_flags.h"
#include "runtime/core/tasks.h"
#include "runtime/devices/bios.h"
#include "runtime/online/online.h"

int g_int_depth;
u64 g_int_counts[128];
int g_program_starts;

namespace {
// Counts the interrupt for as long as it runs, however it is left.
struct DepthScope {
    DepthScope() { g_int_depth++; }
    ~DepthScope() { g_int_depth--; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};
}  // namespace

void sat_interrupt(SH2Context& ctx, u32 vector, u32 level) {
    DepthScope depth;
    g_int_counts[vector & 0x7F]++;
    SH2Context saved = ctx;
    u32 handler = rt::ld32(ctx.vbr + 4 * vector);
    std::optional<sh2_issue::Interrupt> timed;
    u32 back = kRteMarker;
    if (sh2_issue::kTimedInterruptEntry) {
        timed.emplace(ctx, vector, handler);
        // Fully timed code resumes at the instruction it was interrupted at.
        if (&ctx == &g_master && ostrel_timing::combat_active && sh2_issue::exception_address())
            back = sh2_issue::exception_address();
    }
    ctx.r[15] -= 4;
    st32(ctx.r[15], sh2_sr(ctx));
    ctx.r[15] -= 4;
    st32(ctx.r[15], back);
    ctx.i = level;
    if (bios_is_dispatcher(vector, handler)) {
        // The BIOS's own dispatcher stub runs natively and ends the interrupt itself.
        bios_dispatch(ctx, vector);
    } else {
        ctx.pc = 0;
        {
            VectorCallScope through(vector, ctx.vbr + 4 * vector, handler);
            sh2_call(ctx, handler);
        }
        if (ctx.pc != back)
            sat_data_fatal(nullptr, "interrupt %02X: handler %08X did not rte (went to %08X)", vector,
                           handler, ctx.pc);
    }
    // The time the handler used stays spent.
    i32 budget = ctx.poll_budget;
    ctx = saved;
    ctx.poll_budget = budget;
}

bool sat_in_interrupt() { return g_int_depth > 0; }
int sat_interrupt_depth() { return g_int_depth; }
void sat_set_interrupt_depth(int depth) { g_int_depth = depth; }

void sh2_bad_return(SH2Context& ctx, u32 expected) {
    if (tasks_pending()) return tasks_route(ctx, expected);
    sat_data_fatal(nullptr, "returned to %08X, expected %08X", ctx.pc, expected);
}

void sh2_call_unknown(SH2Context& ctx, u32 address) {
    if (bios_call(ctx, address)) return;
    bool exact = false;
    if (const SH2Module* m = sh2_identify_containing(address, &exact)) {
        sh2_activate(m);
        if (SH2Fn fn = sh2_lookup(address)) {
            sat_note("%s activated by a call to %08X%s", m->name, address,
                     exact || !m->crc ? "" : " (its data differs from the image's)");
            fn(ctx);
            return;
        }
    }
    mmio_log_call(address, ctx.pr);
    const std::string where = vector_call_where(address);
    sat_data_fatal(where.empty() ? nullptr : where.c_str(),
                   "call to %08X, not an entry of an active module (from pr %08X)", address, ctx.pr);
}

void sh2_program_start(SH2Context& ctx, u32 address) {
    if (ctx.cpu == 1) sat_data_fatal(nullptr, "the slave started a program at %08X", address);
    if (const SH2Module* m = sh2_identify(address)) {
        sh2_activate(m);
        g_program_starts++;
        sat_note("program start %d: %s at %08X (r4 %08X, r5 %08X)", g_program_starts, m->name, address, ctx.r[4],
                 ctx.r[5]);
        online_program_start(m->name);
    } else if (sh2_lookup(address)) {
        g_program_starts++;
        sat_note("program start %d: %s at %08X (r4 %08X, r5 %08X)", g_program_starts, "(same module)", address,
                 ctx.r[4], ctx.r[5]);
    } else {
        sat_data_fatal(nullptr, "program start at %08X: no module matches the image there", address);
    }
    throw ProgramStart{address};
}

void sh2_trapa(SH2Context&, u32 number, u32 address) {
    sat_data_fatal(nullptr, "trapa #%u at %08X", number, address);
}
