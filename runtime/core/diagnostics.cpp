// Run diagnostics shared by the stops and the stall watchdog: the SH-2 stack
// backtrace, interrupt counts, poll hot spots, the store-watch report, the
// coverage file and the table that maps native code back to SH-2 routines.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"

namespace {
// Every entry of every registered module, sorted by native address; built once
// at the registry's start and read-only after, so other threads may search it.
std::vector<HostFn> g_host_fns;
std::atomic<bool> g_host_fns_built;

uintptr_t address_of(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

void put(const std::string& s) {
    std::fputs(s.c_str(), stderr);
}

template <typename... Args> void append(std::string& out, const char* format, Args... args) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, args...);
    out += buf;
}
} // namespace

void host_function_table_init() {
    sh2_registry_init(); // builds the registry, which comes back here once it is done
    if (g_host_fns_built.load(std::memory_order_acquire)) return;
    std::vector<HostFn> table;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        const SH2Module* m = g_sh2_modules[i];
        for (u32 k = 0; k < m->nfuncs; k++)
            table.push_back({reinterpret_cast<const void*>(m->funcs[k].fn), m->funcs[k].address, m->name});
    }
    std::stable_sort(table.begin(), table.end(), [](const HostFn& a, const HostFn& b) {
        return address_of(a.code) < address_of(b.code);
    });
    g_host_fns = std::move(table);
    g_host_fns_built.store(true, std::memory_order_release);
}

const HostFn* host_function(const void* code) {
    if (!g_host_fns_built.load(std::memory_order_acquire)) return nullptr;
    auto it = std::upper_bound(g_host_fns.begin(), g_host_fns.end(), address_of(code),
                               [](uintptr_t c, const HostFn& e) { return c < address_of(e.code); });
    if (it == g_host_fns.begin()) return nullptr;
    return &*(it - 1);
}

void backtrace(const SH2Context& ctx) {
    std::string out;
    u32 sp = ctx.r[15];
    append(out, "  stack (cpu %d, r15 %08X):", ctx.cpu, sp);
    if (wram_image(sp) == g_wram_h) {
        u32 start = sp & ~u32(3);
        int printed = 0;
        for (u32 a = start; wram_image(a) == g_wram_h && a < start + 1024 && printed < 24; a += 4) {
            u32 w = wram::get32(g_wram_h, a & 0xFFFFF);
            // A likely return address: even, inside the program area, and not a routine's entry.
            if ((w & 1) == 0 && w >= 0x06004000 && w <= 0x060FFFFF && !sh2_lookup(w)) {
                append(out, " %08X", w);
                printed++;
            }
        }
    }
    out += '\n';
    put(out);
}

void report_ints() {
    std::string out = "  interrupts taken:";
    for (int v = 0; v < 128; v++)
        if (g_int_counts[v]) append(out, " %02X:%llu", v, (unsigned long long)g_int_counts[v]);
    out += '\n';
    put(out);
}

void hot_spots() {
    std::map<std::pair<const char*, u32>, int> counts;
    for (const void*& slot : g_poll_ring) {
        // The master may be writing the ring while the watchdog's thread reads it.
        const void* code = __atomic_load_n(&slot, __ATOMIC_RELAXED);
        if (!code) continue;
        if (const HostFn* h = host_function(code)) counts[{h->module, h->address}]++;
    }
    std::vector<std::pair<std::pair<const char*, u32>, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::string out = "  last polls in:";
    for (size_t i = 0; i < sorted.size() && i < 8; i++)
        append(out, " %s:%08X x%d", sorted[i].first.first, sorted[i].first.second, sorted[i].second);
    out += '\n';
    put(out);
}

void write_coverage(const std::string& path) {
    if (path.empty()) return;
    sh2_registry_init();
    std::string text;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        const SH2Module* m = g_sh2_modules[i];
        for (u32 k = 0; k < m->nfuncs; k++)
            append(text, "%s %08X %u %d\n", m->name, m->funcs[k].address, unsigned(m->sizes[k]),
                   m->ran[k] ? 1 : 0);
    }
    // A short write (a full disk) must not replace a good file with a truncated one.
    switch (file_replace(path, text, false)) {
    case FileReplace::replaced:
        break;
    case FileReplace::not_written:
        sat_note("coverage: cannot write %s: %s", path.c_str(), std::strerror(errno));
        break;
    case FileReplace::not_replaced:
        sat_note("coverage: cannot replace %s: %s", path.c_str(),
                 errno == EEXIST ? "another program is writing its own there" : std::strerror(errno));
        break;
    case FileReplace::not_flushed:
        sat_note("coverage: %s", file_not_flushed(path).c_str());
        break;
    }
}

void watch_report(u32 address, u32 value, int size, const void* caller) {
    u64 vblank = sat_vblanks();
    if (!mmio_watch_vblank_in(vblank)) return;
    if (size < 4) value &= (u32(1) << (8 * size)) - 1;
    const HostFn* h = host_function(caller);
    sat_note("store%d %08X = %0*X in %s:%08X (pr %08X, VBlank %llu)", 8 * size, address, 2 * size, value,
             h ? h->module : "?", h ? h->address : 0, g_cpu->pr, (unsigned long long)vblank);
}
