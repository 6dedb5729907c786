// The estimate's table and its pricing of a routine's words.
#include "runtime/core/timing_estimate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <vector>

#include "runtime/core/frame_timing.h"

namespace timing_estimate {

u32 generation = 1;
Slot* entered;
bool measuring;

namespace {

// The routines timed by the estimate: whole modules, or the routines of a
// module listed by address (sorted). Every other routine reports its own
// words (the stage 1 overlay, most of the main program, firmware and
// services program) or is not charged in the issue tier yet.
struct Estimated {
    const char* module;
    bool whole;
    const u32* routines;
    size_t count;
};

// The main program's stream decoder window fill, which forces the issue tier.
constexpr u32 kEstimatedMain[] = {0x06004790};
// The firmware's cabinet start and pages whose call sites are not on record.
constexpr u32 kEstimatedFirmware[] = {
    0x00008000, 0x0000808A, 0x000080F8, 0x00008106, 0x00008174, 0x000082B8,
    0x00008300, 0x00008338, 0x000083C4, 0x000098E2, 0x00009AEA, 0x00009CD8,
    0x0000A9FE, 0x0000AC9A, 0x0000B000, 0x0000B078, 0x0000B57C,
};
constexpr Estimated kEstimated[] = {
    {"ARCADE_2", true, nullptr, 0},
    {"ARCADE_3", true, nullptr, 0},
    {"ARCADE_4", true, nullptr, 0},
    {"ARCADE_5", true, nullptr, 0},
    {"ARCADE_6", true, nullptr, 0},
    {"ARCADE_7", true, nullptr, 0},
    {"STV", false, kEstimatedMain, std::size(kEstimatedMain)},
    {"FIRMWARE", false, kEstimatedFirmware, std::size(kEstimatedFirmware)},
};

const Estimated* estimated_entry(const char* module) {
    for (const Estimated& e : kEstimated)
        if (std::strcmp(e.module, module) == 0) return &e;
    return nullptr;
}

// A call (BSR, BSRF, JSR): a poll point wherever it goes.
bool is_call(u16 op) {
    return (op >> 12) == 0xB || (op & 0xF0FF) == 0x0003 || (op & 0xF0FF) == 0x400B;
}
// A branch back into the routine (BRA, BT, BF, BT/S, BF/S): its target, or
// none (~0u).
u32 backward_target(u16 op, u32 a, u32 first) {
    i32 disp;
    if ((op >> 12) == 0xA)
        disp = i32(u32(op) << 20) >> 20;
    else if ((op & 0xF900) == 0x8900)
        disp = i8(op & 0xFF);
    else
        return ~0u;
    const u32 target = a + 4 + u32(disp * 2);
    return disp < 0 && target >= first && target <= a ? target : ~0u;
}

// Every arcade routine's slot with its name, and the comparison's report:
// one line per exactly timed routine that reported words, "module address
// estimated-units exact-units".
struct Measured {
    const char* module;
    u32 address;
    Slot slot;
};
void write_report();
std::deque<Measured>& measured() {
    static std::deque<Measured> all;
    static const bool armed = [] {
        if (std::getenv("OSTREL_ESTIMATE_REPORT")) {
            measuring = true;
            std::atexit(write_report);
        }
        return true;
    }();
    (void)armed;
    return all;
}
void write_report() {
    FILE* f = std::fopen(std::getenv("OSTREL_ESTIMATE_REPORT"), "a");
    if (!f) return;
    for (const Measured& m : measured()) {
        if (!m.slot.exact || m.slot.exact_cycles == 0) continue;
        // The issue model's own conversion: 55 units per 42 cycles.
        std::fprintf(f, "%s %08X %llu %llu\n", m.module, m.address,
                     (unsigned long long)m.slot.estimated_units,
                     (unsigned long long)(m.slot.exact_cycles * 55 / 42));
    }
    std::fclose(f);
}

} // namespace

Cost cost_of(u32 address, u32 count) {
    if (count == 0) return {};
    std::vector<u32> units(count);
    std::vector<u16> ops(count);
    for (u32 i = 0; i < count; i++) {
        const u32 a = address + 2 * i;
        ops[i] = u16(rt::ld16(a));
        units[i] = default_block_units(a, a);
    }
    auto sum = [&](u32 from, u32 to) { // words from..to, inclusive
        u32 s = 0;
        for (u32 i = from; i <= to && i < count; i++)
            s += units[i];
        return s;
    };
    auto end_of = [&](u32 i) { return frame_detail::delayed(ops[i]) ? std::min(i + 1, count - 1) : i; };
    // The loops: each branch back with the first word it returns to.
    struct Loop {
        u32 from, to;
    };
    std::vector<Loop> loops;
    for (u32 i = 0; i < count; i++) {
        const u32 back = backward_target(ops[i], address + 2 * i, address);
        if (back != ~0u) loops.push_back({(back - address) / 2, end_of(i)});
    }
    // A call's poll charges the run that leads to it, from the previous poll
    // point or the start of its loop; a loop's poll charges the rest of its
    // body. The entry charges what no call charges, loop bodies once, so
    // that a loop of N passes costs N bodies in all.
    u64 shares = 0, sites = loops.size();
    std::vector<u32> in_calls(count, 0);
    u32 total = sum(0, count - 1), run_from = 0, called = 0;
    for (u32 i = 0; i < count; i++) {
        if (backward_target(ops[i], address + 2 * i, address) != ~0u) {
            run_from = end_of(i) + 1;
            continue;
        }
        if (!is_call(ops[i])) continue;
        const u32 end = end_of(i);
        u32 from = run_from;
        for (const Loop& l : loops)
            if (l.from <= i && i <= l.to) from = std::max(from, l.from);
        const u32 run = sum(from, end);
        for (u32 k = from; k <= end; k++)
            in_calls[k] = 1;
        shares += run;
        called += run;
        sites++;
        run_from = end + 1;
        i = end;
    }
    for (const Loop& l : loops) {
        u32 body = 0;
        for (u32 k = l.from; k <= l.to; k++)
            if (!in_calls[k]) body += units[k];
        shares += body;
    }
    if (sites == 0) return {total, 0};
    return {total - called, u32((shares + sites / 2) / sites)};
}

Slot* slot_for(const SH2Module& m, ModuleFamily family, u32 address) {
    switch (family) {
    case ModuleFamily::ArcadeMain:
    case ModuleFamily::ArcadeOverlay:
    case ModuleFamily::Firmware:
        break;
    default:
        return nullptr;
    }
    Slot& s = measured().emplace_back(Measured{m.name, address, {}}).slot;
    s.exact = timed_exactly(m.name, address);
    return &s;
}

bool timed_exactly(const char* module, u32 address) {
    const Estimated* e = estimated_entry(module);
    if (!e) return true;
    return !e->whole && !std::binary_search(e->routines, e->routines + e->count, address);
}

void charge_entry(SH2Context& ctx, const Routine& r) {
    Slot& s = *r.estimate;
    if (s.exact && !measuring) {
        entered = &s;
        return;
    }
    if (s.generation != generation) {
        s.cost = cost_of(r.address, r.size);
        s.generation = generation;
    }
    if (s.exact)
        s.estimated_units += s.cost.entry;
    else
        ostrel_timing::advance(ctx, s.cost.entry);
    // After the charge: an interrupt it delivers enters routines of its own.
    entered = &s;
}

void image_changed() {
    if (++generation == 0) generation = 1;
}

} // namespace timing_estimate
