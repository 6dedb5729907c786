// The bus decode: every SH-2 access outside work RAM (and outside the areas
// sh2_io_read/sh2_io_write serve themselves) is routed here to its owner and
// counted in the hardware access log.
//
// Design: the decode table below is fixed and names no device function. Each
// device attaches a read and a write handler for its MmioDevice (mmio.h), from
// its own file, so a device that lands later never edits this file. Until a
// device is attached, each of its ranges is reported once as not done, reads 0
// and ignores writes; the modem is the exception: unattached means the run has
// no modem, which reads all ones silently.
//
// Addresses arrive folded: below 0x40000000 reduced to 27 bits, above unchanged.
//   FFFFFE00-FFFFFFFF  on-chip page of the running CPU        register log
//   C0000000-DFFFFFFF  cache data array of the running CPU    area log
//   20000000-BFFFFFFF, E0000000-FFFFFDFF  cache address array and purge: read 0, writes ignored
//   00000000-0007FFFF  BIOS ROM (read only)                   area log
//   00180000-0018FFFF  backup RAM image
//   02000000-04FFFFFF  A-bus cartridge: reads all ones, writes ignored
//   05A00000-05AFFFFF  sound RAM; 05C00000-05C7FFFF VDP1 VRAM;
//   05C80000-05CFFFFF  VDP1 framebuffer; 05E00000-05EFFFFF VDP2 VRAM;
//   05F00000-05F7FFFF  VDP2 colour RAM                         area log, video
//   every other address: register log, then
//   00100000-0010007F  SMPC (bytes only)
//   01800000-01FFFFFF  write: master FRT input capture
//   01000000-017FFFFF  write: slave input capture (kick)
//   05895000-0589503F, 05825000-0582503F  modem UART (odd bytes from 05895001)
//   05800000-058FFFFF  CD block
//   05FE0000-05FE00FF  SCU
//   05B00000-05B00FFF, 05D00000-05D0001F, 05F80000-05F801FF  SCSP, VDP1, VDP2 registers
//   anything else is a fatal stop.
#include "runtime/core/mmio.h"
#include "runtime/core/mmio_decode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/onchip.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"

namespace ostrel_cd {
u8 timed_access;
u32 copy_remainder;
} // namespace ostrel_cd

namespace mmio_decode {
// Zero-initialised before any constructor runs, so device registrations in other
// translation units may attach in any order.
Handlers g_devices[int(MmioDevice::Count)];

} // namespace mmio_decode

namespace mmio_decode {
u8 g_backup[0x10000];
u8 g_cache[2 * 4096];

u32 g_watch_lo = 1;
u32 g_watch_hi = 0;
u64 g_watch_vblanks_from = 0;
u64 g_watch_vblanks_to = ~u64(0);
std::string g_out_folder = ".";

AreaCount g_area_log[int(Area::Count)][2];
AreaCount g_direct_area_log[int(Area::Count)][2];
MmioWindow g_windows[int(Area::Count)];
i32 g_write_budget[int(Area::Count)];
MmioWindow g_vdp2_register_window;
MmioCells g_framebuffer;
u16* g_framebuffer_drawn;
Handlers g_vdp1_registers;
MmioStoredWord g_scu_words[64];
MmioWriteFn g_scu_words_write;
void (*g_direct_install)();
bool (*g_direct_waits)();
bool g_direct_set_waiting;
u64 g_reg_counts[kRegRows][3][2];

struct ModemCount {
    u64 count = 0;
    u64 first = 0;
    u64 last = 0;
    std::set<u8> values;
};

// The registers outside the flat table's pages, and the accesses of other sizes.
std::map<std::tuple<u32, int, char>, u64> g_reg_log;
std::map<std::pair<u32, char>, u64> g_watch_log;
std::map<std::pair<u32, u32>, u64> g_call_log;
std::map<std::tuple<u32, char, u32>, ModemCount> g_modem_log;

// The unattached ranges already reported.
std::set<std::string> g_not_done;

bool master_running() {
    return g_cpu->cpu == 0;
}
u64 vblanks() {
    return sat_vblanks();
}
void charge_reg(u32 address, int size, char dir) {
    SH2Context& ctx = *g_cpu;
    bool master = master_running();
    // The instruction-issue model times register accesses itself in combat.
    if (master && ostrel_timing::issuing_combat_work && ostrel_timing::combat_active &&
        p_mnk::saturn_load_timing && wram::get16(g_wram_h, 0x0608FFB8 & 0xFFFFF) == 0x0602)
        return;
    u64 clocks = 0;
    if (ostrel_cd::timed_access && master) {
        if (address >= 0x05890008 && address <= 0x05890027)
            clocks = dir == 'R' || size == 4 ? 16 : 8;
        else if (address >= 0x05FE0000 && address <= 0x05FE00FF)
            clocks = dir == 'R' ? 8 : 4;
    }
    if (clocks == 0) {
        if (ctx.poll_budget > 0) ctx.poll_budget--;
        return;
    }
    u64 t = ostrel_cd::copy_remainder + 15 * onchip_phi_ns(clocks);
    ostrel_cd::copy_remainder = u32(t % 400);
    u64 units = t / 400;
    if (!ostrel_timing::combat_active) return;
    u64 n = ostrel_timing::pending_issue_units + units;
    ostrel_timing::pending_issue_units = u32(n % 15);
    ticks(ctx, int(n / 15));
}

void log_reg(u32 address, int size, char dir) {
    if (size == 1 || size == 2 || size == 4)
        for (int p = 0; p < int(RegPage::Count); p++)
            if (in_page(RegPage(p), address)) return log_reg_in(RegPage(p), address, size, dir);
    g_reg_log[{address, size, dir}]++;
    charge_reg(address, size, dir);
}

// The on-chip page ends the address space, so its accesses need not look for
// their page.
static void log_onchip(u32 address, int size, char dir) {
    if (size == 1 || size == 2 || size == 4)
        log_reg_in(RegPage::Onchip, address, size, dir);
    else
        log_reg(address, size, dir);
}

void watch_access(u32 address, char dir) {
    g_watch_log[{address, dir}]++;
    if (g_watch_vblanks_from == 0 && g_watch_vblanks_to == ~u64(0))
        sat_trace("watch %c %08X (pr %08X)", dir, address, g_cpu->pr);
    else if (mmio_watch_vblank_in(vblanks()))
        sat_note("watch %c %08X (pr %08X, VBlank %llu)", dir, address, g_cpu->pr,
                 (unsigned long long)vblanks());
}

void log_modem(u32 address, char dir, u32 value) {
    ModemCount& m = g_modem_log[{address, dir, g_cpu->pr}];
    u64 vblank = vblanks();
    if (m.count++ == 0) m.first = vblank;
    m.last = vblank;
    if (dir == 'W' && m.values.size() < 8) m.values.insert(u8(value));
}

void not_done(const char* range, u32 address) {
    if (g_not_done.insert(range).second) sat_note("bus: %s (%08X) is not done", range, address);
}

MmioReadFn attached_read(MmioDevice d) {
    return g_devices[int(d)].read;
}
MmioWriteFn attached_write(MmioDevice d) {
    return g_devices[int(d)].write;
}

u8* cache_array() {
    return g_cache + (g_cpu->cpu ? 4096 : 0);
}

bool cpu_area_read(u32 a, int size, u32* value) {
    if (a >= 0xFFFFFE00) {
        log_onchip(a, size, 'R');
        *value = device_read(MmioDevice::Onchip, "on-chip page", a, a, size);
        return true;
    }
    u32 top = a >> 29;
    if (top == 6) {
        log_area(Area::CacheData, a, 'R');
        *value = image_get(cache_array(), 0xFFF, a & 0xFFF, size);
        return true;
    }
    if (top != 0) {
        log_area(Area::CacheAddress, a, 'R');
        *value = 0;
        return true;
    }
    return false;
}

bool cpu_area_write(u32 a, u32 v, int size) {
    if (a >= 0xFFFFFE00) {
        log_onchip(a, size, 'W');
        device_write(MmioDevice::Onchip, "on-chip page", a, a, v, size);
        return true;
    }
    u32 top = a >> 29;
    if (top == 6) {
        log_area(Area::CacheData, a, 'W');
        image_put(cache_array(), 0xFFF, a & 0xFFF, v, size);
        return true;
    }
    if (top != 0) {
        log_area(top == 2 ? Area::CachePurge : Area::CacheAddress, a, 'W');
        return true;
    }
    return false;
}

} // namespace mmio_decode

using namespace mmio_decode;

void mmio_attach(MmioDevice device, MmioReadFn read, MmioWriteFn write) {
    g_devices[int(device)] = {read, write};
    // The SCU's page stores into the SCU's words only while its own handler is attached.
    if (device == MmioDevice::Scu && g_direct_install) g_direct_install();
}

void mmio_attach_scu_words(MmioWriteFn write, const MmioStoredWord* words) {
    g_scu_words_write = words ? write : nullptr;
    for (u32 i = 0; i < 64; i++)
        g_scu_words[i] = words ? words[i] : MmioStoredWord{};
    if (g_direct_install) g_direct_install();
}

void mmio_attach_window(u32 first, const MmioWindow& window) {
    if (first == kVdp2Registers) {
        g_vdp2_register_window = window.image ? window : MmioWindow{};
        return;
    }
    Area area = video_area(first);
    if (area == Area::Count) return;
    g_windows[int(area)] = window.image ? window : MmioWindow{};
    mmio_write_from_changed(first);
    if (g_direct_install) g_direct_install();
}

namespace {
void renew_write_budget(Area area) {
    if (const MmioWriteFrom* w = g_windows[int(area)].write_from)
        g_write_budget[int(area)] = g_direct_waits && g_direct_waits() ? INT32_MAX : w->budget;
}
} // namespace

void mmio_write_from_changed(u32 first) {
    if (const Area area = video_area(first); area != Area::Count) renew_write_budget(area);
}

void mmio_graphics_bus_changed() {
    for (const VideoAreaSpan& v : kVideoAreas)
        renew_write_budget(v.area);
    if (g_direct_install && g_direct_waits() != g_direct_set_waiting) g_direct_install();
}

void mmio_attach_framebuffer(const MmioCells& cells) {
    g_framebuffer = cells.cells ? cells : MmioCells{};
    mmio_framebuffer_changed();
    if (g_direct_install) g_direct_install();
}

void mmio_framebuffer_changed() {
    g_framebuffer_drawn =
        g_framebuffer.cells ? g_framebuffer.cells + u32(*g_framebuffer.draw) * kFramebufferCells : nullptr;
}

void mmio_attach_vdp1_registers(MmioReadFn read, MmioWriteFn write) {
    g_vdp1_registers = {read, write};
}

void mmio_watch(u32 lo, u32 hi) {
    g_watch_lo = lo;
    g_watch_hi = hi;
    mmio_direct_hold(lo <= hi);
}
void mmio_watch_vblanks(u64 from, u64 to) {
    g_watch_vblanks_from = from;
    g_watch_vblanks_to = to;
}
bool mmio_watch_vblank_in(u64 vblank) {
    return vblank >= g_watch_vblanks_from && vblank <= g_watch_vblanks_to;
}
void mmio_set_out_folder(const std::string& folder) {
    g_out_folder = folder;
}
std::string mmio_log_path() {
    return g_out_folder + "/hw-log.txt";
}

void mmio_log_call(u32 target, u32 pr) {
    g_call_log[{target, pr}]++;
}

namespace {
// An area's counts by both paths.
AreaCount area_count(Area area, int write) {
    AreaCount a = g_area_log[int(area)][write];
    const AreaCount& d = g_direct_area_log[int(area)][write];
    if (d.count) {
        const u32 first = video_span(area).first;
        a.lo = std::min(a.lo, first + d.lo);
        a.hi = std::max(a.hi, first + d.hi);
        a.count += d.count;
    }
    return a;
}
} // namespace

void mmio_log_write(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    using ull = unsigned long long;
    std::map<std::tuple<u32, int, char>, u64> regs = g_reg_log;
    for (const RegPageRange& p : kRegPages)
        for (u32 i = 0; i < p.length; i++)
            for (int s = 0; s < 3; s++)
                for (int w = 0; w < 2; w++)
                    if (u64 n = g_reg_counts[p.first + i][s][w])
                        regs[{p.base + i, 1 << s, w ? 'W' : 'R'}] = n;
    for (auto& [k, n] : regs)
        std::fprintf(f, "reg %c %d %08X %llu\n", std::get<2>(k), std::get<1>(k), std::get<0>(k), ull(n));
    // By name, then reads before writes.
    std::vector<int> areas(static_cast<size_t>(Area::Count));
    std::iota(areas.begin(), areas.end(), 0);
    std::sort(areas.begin(), areas.end(),
              [](int a, int b) { return std::strcmp(kAreaNames[a], kAreaNames[b]) < 0; });
    for (int i : areas)
        for (int w = 0; w < 2; w++)
            if (const AreaCount a = area_count(Area(i), w); a.count)
                std::fprintf(f, "area %c %s %08X %08X %llu\n", w ? 'W' : 'R', kAreaNames[i], a.lo, a.hi,
                             ull(a.count));
    for (auto& [k, n] : g_watch_log)
        std::fprintf(f, "watch %c %08X %llu\n", k.second, k.first, ull(n));
    for (auto& [k, n] : g_call_log)
        std::fprintf(f, "call %08X %08X %llu\n", k.first, k.second, ull(n));
    for (auto& [k, m] : g_modem_log) {
        std::fprintf(f, "modem %c %08X %08X %llu %llu %llu", std::get<1>(k), std::get<0>(k), std::get<2>(k),
                     ull(m.count), ull(m.first), ull(m.last));
        for (u8 v : m.values)
            std::fprintf(f, " %02X", v);
        std::fputc('\n', f);
    }
    std::fclose(f);
}

void mmio_log_clear() {
    std::fill(&g_reg_counts[0][0][0], &g_reg_counts[0][0][0] + sizeof g_reg_counts / sizeof(u64), u64(0));
    for (auto* log : {g_area_log, g_direct_area_log})
        for (int i = 0; i < int(Area::Count); i++)
            log[i][0] = log[i][1] = AreaCount{};
    g_reg_log.clear();
    g_watch_log.clear();
    g_call_log.clear();
    g_modem_log.clear();
    g_not_done.clear();
}

void mmio_state(State& st) {
    st.bytes(g_backup, sizeof g_backup);
    st.bytes(g_cache, sizeof g_cache);
}
