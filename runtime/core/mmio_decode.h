// What the two bus decodes (the Saturn's and the arcade board's) share: the
// attached devices, the access logs and the cache data arrays.
#pragma once
#include <algorithm>

#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/poll_window.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"
#include "runtime/core/types.h"

namespace mmio_decode {

extern u8 g_backup[0x10000]; // the Saturn's backup RAM image

// The memory areas the access log names ("area" lines), each counted by
// direction in a flat table: the CPU writes some of them thousands of times a
// field, and a search by name would cost more than the access.
enum class Area : u8 {
    BiosRom,
    BackupRam,
    AbusCartridge,
    ScspRam,
    Vdp1Vram,
    Vdp1Framebuffer,
    Vdp2Vram,
    Vdp2Cram,
    CacheData,
    CacheAddress,
    CachePurge,
    Count
};
struct AreaCount {
    u32 lo = 0xFFFFFFFF;
    u32 hi = 0;
    u64 count = 0;
    // The direct path's writes of an image as large as its area: an access
    // of any size and alignment that starts in [lo, inside] lies in the range
    // counted already and ends inside the image (inside is at most hi, and 4
    // bytes short of the image's end; 0 until a store out of line sets it).
    u32 inside = 0;
};
inline constexpr const char* kAreaNames[int(Area::Count)] = {
    "BIOS ROM",         "backup RAM",          "A-bus cartridge", "SCSP RAM",
    "VDP1 VRAM",        "VDP1 framebuffer",    "VDP2 VRAM",       "VDP2 CRAM",
    "cache data array", "cache address array", "cache purge",
};
inline const char* area_name(Area area) {
    return kAreaNames[int(area)];
}
// The memory areas of the video window, or Count.
inline Area video_area(u32 a) {
    if (a >= 0x05A00000 && a <= 0x05AFFFFF) return Area::ScspRam;
    if (a >= 0x05C00000 && a <= 0x05C7FFFF) return Area::Vdp1Vram;
    if (a >= 0x05C80000 && a <= 0x05CFFFFF) return Area::Vdp1Framebuffer;
    if (a >= 0x05E00000 && a <= 0x05EFFFFF) return Area::Vdp2Vram;
    if (a >= 0x05F00000 && a <= 0x05F7FFFF) return Area::Vdp2Cram;
    return Area::Count;
}
extern AreaCount g_area_log[int(Area::Count)][2]; // [area][write]
extern u32 g_watch_lo, g_watch_hi;                // "--watch"; lo > hi when none
void watch_access(u32 address, char dir);

// Counts an access to a memory area (and reports it to the watch).
inline void log_area(Area area, u32 address, char dir) {
    if (address >= g_watch_lo && address <= g_watch_hi) [[unlikely]]
        watch_access(address, dir);
    AreaCount& a = g_area_log[int(area)][dir == 'W'];
    if (address < a.lo) a.lo = address;
    if (address > a.hi) a.hi = address;
    a.count++;
}

// The video memories as the direct path counts them: by offset from the
// area's first address, which is the access's high_wram_offset under the
// area's span mask (every one is aligned on its span, and so is high work
// RAM). The log adds these to g_area_log's counts when it is written. The
// direct path never sees a watch: while one is set, every access takes the
// decode.
struct VideoAreaSpan {
    Area area;
    u32 first, span;
    u32 image_mask; // a window's image of this area has image_mask + 1 bytes, mirrored through it
};
inline constexpr VideoAreaSpan kVideoAreas[] = {
    {Area::ScspRam, 0x05A00000, 0xFFFFF, 0x7FFFF},         {Area::Vdp1Vram, 0x05C00000, 0x7FFFF, 0x7FFFF},
    {Area::Vdp1Framebuffer, 0x05C80000, 0x7FFFF, 0x3FFFF}, {Area::Vdp2Vram, 0x05E00000, 0xFFFFF, 0x7FFFF},
    {Area::Vdp2Cram, 0x05F00000, 0x7FFFF, 0xFFF},
};
inline constexpr const VideoAreaSpan& video_span(Area area) {
    for (const VideoAreaSpan& v : kVideoAreas)
        if (v.area == area) return v;
    return kVideoAreas[0];
}
extern AreaCount g_direct_area_log[int(Area::Count)][2]; // [area][write], offsets
template <Area A> inline u32 count_direct(u32 x, char dir) {
    constexpr VideoAreaSpan v = video_span(A);
    static_assert(v.area == A && (v.first & v.span) == 0 && (kHighWorkRam & v.span) == 0);
    u32 offset = x & v.span;
    AreaCount& a = g_direct_area_log[int(A)][dir == 'W'];
    if (offset < a.lo) a.lo = offset;
    if (offset > a.hi) a.hi = offset;
    a.count++;
    return offset;
}

// The VDP1 framebuffer's cells (mmio.h), and those of the one the VDP1
// draws, which mmio_framebuffer_changed keeps current.
extern MmioCells g_framebuffer;
extern u16* g_framebuffer_drawn;
inline u16* framebuffer_drawn() {
    return g_framebuffer_drawn;
}

// The attached windows of the video memories (mmio.h), by area, and the
// framebuffer's cells: the decode makes an access of these itself.
extern MmioWindow g_windows[int(Area::Count)];
// By area, the budget of each window's write_from, where the direct path reads it in one load.
extern i32 g_write_budget[int(Area::Count)];
// Whether a write made now may come at or after the bus time from (outside
// realtime, where a device's hook keeps 0).
inline bool bus_time_may_reach(u64 from) {
    return g_master.poll_budget <= budget_reaching(g_now, from);
}
// The decode asks by the time itself, the direct path by the budget the
// device worked out for it: the two agree while the device keeps it current.
inline bool write_hooked(const MmioWindow& w) {
    return w.before_write && (!w.write_from || bus_time_may_reach(w.write_from->time));
}
inline bool has_window(Area area) {
    return area == Area::Vdp1Framebuffer ? g_framebuffer.cells != nullptr : g_windows[int(area)].image != nullptr;
}
inline u32 window_read(Area area, u32 a, int size) {
    if (area == Area::Vdp1Framebuffer) return cells_read(framebuffer_drawn(), a, size);
    return image_get(g_windows[int(area)].image, video_span(area).image_mask, a, size);
}
inline void window_write(Area area, u32 a, u32 v, int size) {
    if (area == Area::Vdp1Framebuffer) return cells_write(framebuffer_drawn(), a, v, size);
    const MmioWindow& w = g_windows[int(area)];
    if (write_hooked(w)) w.before_write(a, v, size);
    image_put(w.image, video_span(area).image_mask, a, v, size);
}
// The VDP2 registers' window, for their writes.
extern MmioWindow g_vdp2_register_window;
inline constexpr u32 kVdp2Registers = 0x05F80000;
inline bool vdp2_register_window_write(u32 a, u32 v, int size) {
    const MmioWindow& w = g_vdp2_register_window;
    if (!w.image || a - kVdp2Registers >= 0x200) return false;
    if (w.before_write) w.before_write(a, v, size);
    image_put(w.image, 0x1FF, a, v, size);
    return true;
}

// The machine's direct path sets its pages again through this after a window
// changes, so that each page's handlers fit the window it has now; and says
// through g_direct_waits whether its accesses must ask for the bus first, and
// through g_direct_set_waiting whether the handlers it set last are the ones
// that ask (the bus sets them again when that changes).
extern void (*g_direct_install)();
extern bool (*g_direct_waits)();
extern bool g_direct_set_waiting;

// The register pages whose accesses are counted in a flat table by address,
// size and direction (every other register in a search tree).
enum class RegPage : u8 { Vdp2, Scu, Vdp1, Scsp, Smpc, Onchip, Count };
struct RegPageRange {
    u32 base, length, first; // first: the page's first row of the table
};
inline constexpr RegPageRange kRegPages[int(RegPage::Count)] = {
    {0x05F80000, 0x200, 0x0000},  {0x05FE0000, 0x100, 0x0200}, {0x05D00000, 0x020, 0x0300},
    {0x05B00000, 0x1000, 0x0320}, {0x00100000, 0x080, 0x1320}, {0xFFFFFE00, 0x200, 0x13A0},
};
inline constexpr u32 kRegRows = 0x15A0;
// Each page's rows follow the pages before it, and the table holds them all.
inline constexpr bool reg_rows_follow_on() {
    u32 row = 0;
    for (const RegPageRange& p : kRegPages) {
        if (p.first != row) return false;
        row += p.length;
    }
    return row == kRegRows;
}
static_assert(reg_rows_follow_on(), "a register page's first row is not the sum of the lengths before it");
inline constexpr bool in_page(RegPage page, u32 address) {
    const RegPageRange& p = kRegPages[int(page)];
    return address - p.base < p.length;
}
extern u64 g_reg_counts[kRegRows][3][2]; // [row][size 1, 2, 4][write]

// Charges a register access's bus time.
void charge_reg(u32 address, int size, char dir);
// Counts an access of 1, 2 or 4 bytes at address, which lies in page, and
// charges it where that is one tick: false when charge_reg must charge it.
inline bool count_reg_in(RegPage page, u32 address, int size, char dir) {
    const RegPageRange& p = kRegPages[int(page)];
    g_reg_counts[p.first + (address - p.base)][size >> 1][dir == 'W']++;
    // With neither the issue model nor drive timing on, an access costs one
    // tick of the running CPU's poll budget, as charge_reg would find.
    if ((ostrel_timing::issuing_combat_work | ostrel_cd::timed_access) == 0) [[likely]] {
        if (g_cpu->poll_budget > 0) g_cpu->poll_budget--;
        return true;
    }
    return false;
}
// Counts an access of 1, 2 or 4 bytes at address, which lies in page, and charges it.
inline void log_reg_in(RegPage page, u32 address, int size, char dir) {
    if (!count_reg_in(page, address, size, dir)) charge_reg(address, size, dir);
}
// Counts a register access anywhere and charges its bus time.
void log_reg(u32 address, int size, char dir);
void log_modem(u32 address, char dir, u32 value);

struct Handlers {
    MmioReadFn read;
    MmioWriteFn write;
};
extern Handlers g_devices[int(MmioDevice::Count)];
// The VDP1's registers' own handlers (mmio.h); true when they took the access.
extern Handlers g_vdp1_registers;
inline constexpr u32 kVdp1Registers = 0x05D00000;
inline bool vdp1_register_read(u32 a, int size, u32* value) {
    if (!g_vdp1_registers.read || a - kVdp1Registers >= 0x20) return false;
    *value = g_vdp1_registers.read(a & 0x1F, size);
    return true;
}
inline bool vdp1_register_write(u32 a, u32 v, int size) {
    if (!g_vdp1_registers.write || a - kVdp1Registers >= 0x20) return false;
    g_vdp1_registers.write(a & 0x1F, v, size);
    return true;
}
void not_done(const char* range, u32 address);
// The attached device's handler, or a once-only "not done" note and 0.
inline u32 device_read(MmioDevice d, const char* range, u32 address, u32 arg, int size) {
    if (MmioReadFn fn = g_devices[int(d)].read) [[likely]]
        return fn(arg, size);
    not_done(range, address);
    return 0;
}
inline void device_write(MmioDevice d, const char* range, u32 address, u32 arg, u32 value, int size) {
    if (MmioWriteFn fn = g_devices[int(d)].write) [[likely]]
        return fn(arg, value, size);
    not_done(range, address);
}
// The SCU's register words (mmio.h) and the write handler they go with.
extern MmioStoredWord g_scu_words[64];
extern MmioWriteFn g_scu_words_write;
inline bool scu_words_attached() {
    return g_scu_words_write && g_devices[int(MmioDevice::Scu)].write == g_scu_words_write;
}
// An attached device's own handler, null when none is attached.
MmioReadFn attached_read(MmioDevice d);
MmioWriteFn attached_write(MmioDevice d);
// The running CPU's 4 KB cache data array.
u8* cache_array();

// The CPU's own areas, the same in both machines: the on-chip page and the
// cache arrays (the data array, the address array and the purge area). True
// when a is one of them and the access was done (a read's value in *value).
bool cpu_area_read(u32 a, int size, u32* value);
bool cpu_area_write(u32 a, u32 v, int size);

// The direct path's handlers for the video window (mmio.h), the same in both
// machines but for what Bus says:
// - while Bus::waits(), Bus::before(a) must run ahead of an access of the
//   window; a windowed access of Size bytes at x goes out of line where
//   x & Bus::out_of_line<Size>() (its alignment's bits, all while it waits);
// - Bus::read and Bus::write reach the video device with the range name of
//   a "not done" note;
// - a window's hook for which Bus::gates(hook) runs only where a store of
//   Size bytes at x into it goes out of line by x & Bus::gated_out_of_line<Size>()
//   (out_of_line's bits, all while the hook may be due);
// - a store into a window with a write_from goes out of line where unaligned
//   (where its image is as large as its area: where it starts outside the
//   counted range's inside) or where the master's budget is at most
//   g_write_budget, which is the highest there is while Bus::waits(), so
//   that one test covers both;
// - Bus::vdp2_register_write(a, size) is told of each write of the VDP2's registers.
// Each handler takes an access's high_wram_offset, and leaves what its page
// holds besides to the decode.
// While Bus::waits() is false, the pages hold the handlers of Unwaiting<Bus>,
// which test nothing for the graphics bus; the bus sets the pages again
// whenever that changes.
template <class Bus> struct Unwaiting : Bus {
    static bool waits() { return false; }
    template <int Size> static constexpr u32 out_of_line() { return Size - 1; }
};
template <class Bus> struct VideoDirect {
    // Bus::before(Where(x)) out of line, then the access by its form that
    // checks nothing: the accesses that need no call save no registers for one.
    template <auto Where, auto Access, class... Args> [[gnu::noinline]] static auto served(u32 x, Args... args) {
        Bus::before(Where(x));
        return Access(x, args...);
    }
    template <Area A> static u32 address_of(u32 x) { return video_span(A).first + (x & video_span(A).span); }
    static u32 register_address(u32 a) { return a; }
    // A memory the device serves through its handlers.
    template <Area A, int Size> static u32 device_load(u32 x) {
        u32 a = video_span(A).first + count_direct<A>(x, 'R');
        return Bus::read(area_name(A), a, Size) & access_ones(Size);
    }
    template <Area A, int Size> static void device_store(u32 x, u32 v) {
        u32 a = video_span(A).first + count_direct<A>(x, 'W');
        Bus::write(area_name(A), a, v & access_ones(Size), Size);
    }
    template <Area A, int Size> static u32 load(u32 x) {
        if (Bus::waits()) [[unlikely]]
            return served<address_of<A>, device_load<A, Size>>(x);
        return device_load<A, Size>(x);
    }
    template <Area A, int Size> static void store(u32 x, u32 v) {
        if (Bus::waits()) [[unlikely]]
            return served<address_of<A>, device_store<A, Size>>(x, v);
        device_store<A, Size>(x, v);
    }
    // A memory with a window: an aligned access lies inside its image, and
    // is one load or store; one that is not may wrap at the image's end, and
    // goes out of line with those the bus must see first. No offset in the
    // window is 0, so that all bits set send every access out of line.
    template <Area A, int Size> [[gnu::noinline]] static u32 general_load(u32 x) {
        u32 a = video_span(A).first + count_direct<A>(x, 'R');
        Bus::before(a);
        return window_read(A, a, Size);
    }
    template <Area A, int Size> [[gnu::noinline]] static void general_store(u32 x, u32 value) {
        u32 a = video_span(A).first + count_direct<A>(x, 'W');
        Bus::before(a);
        window_write(A, a, value & access_ones(Size), Size);
    }
    template <Area A, int Size> static u32 window_load(u32 x) {
        constexpr VideoAreaSpan v = video_span(A);
        static_assert(v.first != kHighWorkRam);
        if (x & Bus::template out_of_line<Size>()) [[unlikely]]
            return general_load<A, Size>(x);
        u32 offset = count_direct<A>(x, 'R');
        return be_get<Size>(g_windows[int(A)].image + (offset & v.image_mask));
    }
    // A window's before_write: none, ahead of every write, ahead of those
    // that may reach its write_from, or (where Bus::gates it) ahead of those
    // the bus's gated mask sends out of line.
    enum class Hook : u8 { None, Every, Timed, Gated };
    template <Area A, int Size> static void image_store(u32 offset, u32 value) {
        be_put<Size>(g_windows[int(A)].image + (offset & video_span(A).image_mask), value);
    }
    // Out of line, so that the stores the hook is skipped for save nothing for its call.
    template <Area A, int Size> [[gnu::noinline]] static void timed_store(u32 offset, u32 value) {
        const u32 a = video_span(A).first + offset;
        Bus::before(a);
        const MmioWindow& w = g_windows[int(A)];
        if (write_hooked(w)) w.before_write(a, value & access_ones(Size), Size);
        image_store<A, Size>(offset, value);
    }
    template <Area A, int Size> static void timed_image_store(u32 offset, u32 value) {
        if (g_master.poll_budget <= g_write_budget[int(A)]) [[unlikely]]
            return timed_store<A, Size>(offset, value);
        image_store<A, Size>(offset, value);
    }
    // A store outside the counted range's inside, out of line: it widens the
    // range, and one that is not aligned may wrap at the image's end. It takes
    // the offset, which stands for the access's high_wram_offset under the
    // area's span mask.
    template <Area A, int Size> [[gnu::noinline]] static void widening_store(u32 offset, u32 value) {
        if (offset & (Size - 1)) return general_store<A, Size>(offset, value);
        count_direct<A>(offset, 'W');
        AreaCount& a = g_direct_area_log[int(A)][1];
        a.inside = std::min(a.hi, video_span(A).image_mask - 3);
        timed_image_store<A, Size>(offset, value);
    }
    // The Timed hook's store into an image as large as its area: the test of
    // the counted range stands for the alignment's too, since an unaligned
    // access inside it changes the bytes the decode's would.
    template <Area A, int Size> static void inside_store(u32 x, u32 value) {
        const u32 offset = x & video_span(A).span;
        AreaCount& a = g_direct_area_log[int(A)][1];
        if (offset < a.lo || offset > a.inside) [[unlikely]]
            return widening_store<A, Size>(offset, value);
        a.count++;
        timed_image_store<A, Size>(offset, value);
    }
    template <Area A, int Size, Hook H> static void window_store(u32 x, u32 value) {
        constexpr VideoAreaSpan v = video_span(A);
        static_assert(v.first != kHighWorkRam);
        if constexpr (H == Hook::Timed && v.span == v.image_mask) return inside_store<A, Size>(x, value);
        const u32 out_of_line = H == Hook::Gated   ? Bus::template gated_out_of_line<Size>()
                                : H == Hook::Timed ? u32(Size - 1)
                                                   : Bus::template out_of_line<Size>();
        if (x & out_of_line) [[unlikely]]
            return general_store<A, Size>(x, value);
        u32 offset = count_direct<A>(x, 'W');
        const MmioWindow& w = g_windows[int(A)];
        if constexpr (H == Hook::Every) w.before_write(v.first + offset, value & access_ones(Size), Size);
        if constexpr (H == Hook::Timed) return timed_image_store<A, Size>(offset, value);
        image_store<A, Size>(offset, value);
    }
    // The framebuffer's cells: every access is a cell or two of them.
    template <int Size> static u32 cell_get(u32 x) {
        u32 a = video_span(Area::Vdp1Framebuffer).first + count_direct<Area::Vdp1Framebuffer>(x, 'R');
        return cells_get<Size>(framebuffer_drawn(), a);
    }
    template <int Size> static void cell_put(u32 x, u32 v) {
        u32 a = video_span(Area::Vdp1Framebuffer).first + count_direct<Area::Vdp1Framebuffer>(x, 'W');
        cells_put<Size>(framebuffer_drawn(), a, v);
    }
    template <int Size> static u32 cell_load(u32 x) {
        if (Bus::waits()) [[unlikely]]
            return served<address_of<Area::Vdp1Framebuffer>, cell_get<Size>>(x);
        return cell_get<Size>(x);
    }
    template <int Size> static void cell_store(u32 x, u32 v) {
        if (Bus::waits()) [[unlikely]]
            return served<address_of<Area::Vdp1Framebuffer>, cell_put<Size>>(x, v);
        cell_put<Size>(x, v);
    }
    static MmioDirect framebuffer() {
        if (!g_framebuffer.cells) return memory<Area::Vdp1Framebuffer>();
        return {{cell_load<1>, cell_load<2>, cell_load<4>}, {cell_store<1>, cell_store<2>, cell_store<4>}};
    }
    // The register pages: each access is counted and reaches its page's
    // device; one that charge_reg must charge goes out of line, so that the
    // others save nothing for the call.
    template <RegPage P> static void page_write(u32 a, u32 v, int size) {
        if (P == RegPage::Scu) return device_write(MmioDevice::Scu, "SCU", a, a & 0xFF, v, size);
        if constexpr (P == RegPage::Vdp2) {
            Bus::vdp2_register_write(a, size);
            if (vdp2_register_window_write(a, v, size)) return;
        }
        if (P == RegPage::Vdp1 && g_vdp1_registers.write) return g_vdp1_registers.write(a & 0x1F, v, size);
        Bus::write("video registers", a, v, size);
    }
    template <RegPage P> static u32 page_read(u32 a, int size) {
        if (P == RegPage::Scu) return device_read(MmioDevice::Scu, "SCU", a, a & 0xFF, size);
        if (P == RegPage::Vdp1 && g_vdp1_registers.read) return g_vdp1_registers.read(a & 0x1F, size);
        return Bus::read("video registers", a, size);
    }
    template <RegPage P, bool Before = false>
    [[gnu::noinline]] static void charged_write(u32 a, u32 v, int size) {
        if constexpr (Before) Bus::before(a);
        charge_reg(a, size, 'W');
        page_write<P>(a, v, size);
    }
    template <RegPage P> [[gnu::noinline]] static u32 charged_read(u32 a, int size) {
        charge_reg(a, size, 'R');
        return page_read<P>(a, size);
    }
    template <RegPage P> static void counted_page_write(u32 a, u32 v, int size) {
        if (!count_reg_in(P, a, size, 'W')) [[unlikely]]
            return charged_write<P>(a, v, size);
        page_write<P>(a, v, size);
    }
    template <RegPage P> static u32 counted_page_read(u32 a, int size) {
        if (!count_reg_in(P, a, size, 'R')) [[unlikely]]
            return charged_read<P>(a, size);
        return page_read<P>(a, size);
    }
    template <RegPage P> static void counted_write(u32 a, u32 v, int size) {
        if (Bus::waits()) [[unlikely]]
            return served<register_address, counted_page_write<P>>(a, v, size);
        counted_page_write<P>(a, v, size);
    }
    template <RegPage P> static u32 counted_read(u32 a, int size) {
        if (Bus::waits()) [[unlikely]]
            return served<register_address, counted_page_read<P>>(a, size);
        return counted_page_read<P>(a, size);
    }
    // The page of the VDP2 registers and the SCU's, inlined into each size's
    // handler, where the size is known.
    [[gnu::always_inline]] static u32 high_read(u32 a, int size) {
        if (in_page(RegPage::Scu, a)) return counted_read<RegPage::Scu>(a, size);
        return regs_read<RegPage::Vdp2>(a, size);
    }
    // The VDP2's registers, the rest of the page and the SCU's registers with
    // effects go out of line, so that a stored word's write saves nothing for
    // their calls.
    template <int Size> [[gnu::noinline]] static void vdp2_store(u32 a, u32 v) {
        regs_write<RegPage::Vdp2>(a, v & access_ones(Size), Size);
    }
    template <int Size> [[gnu::noinline]] static void scu_store(u32 a, u32 v) {
        counted_write<RegPage::Scu>(a, v & access_ones(Size), Size);
    }
    // A write into one of the SCU's stored words merges there, without the
    // SCU's handler: the game sets its timers and DMA levels a halfword at a
    // time. Bus::before serves the graphics bus, which a stored word is not
    // on, so it runs last, where its call saves nothing.
    template <int Size, bool Words> static void high_store(u32 x, u32 v) {
        const u32 a = direct_address(x);
        if (!in_page(RegPage::Scu, a)) return vdp2_store<Size>(a, v);
        if constexpr (Words) {
            if (const MmioStoredWord& w = g_scu_words[(a & 0xFF) >> 2]; w.word) [[likely]] {
                if (!count_reg_in(RegPage::Scu, a, Size, 'W')) [[unlikely]]
                    return charged_write<RegPage::Scu, true>(a, v & access_ones(Size), Size);
                stored_put<Size>(w, a, v);
                return Bus::before(a);
            }
        }
        scu_store<Size>(a, v);
    }
    template <bool Words> static constexpr MmioDirect high_page() {
        return {{sized_read<high_read, 1>, sized_read<high_read, 2>, sized_read<high_read, 4>},
                {high_store<1, Words>, high_store<2, Words>, high_store<4, Words>}};
    }
    // The VDP1's and the SCSP's register pages. What the page holds besides
    // goes to the decode out of line, so that a register access saves nothing
    // for it.
    [[gnu::noinline]] static void decode_write(u32 a, u32 v, int size) { sh2_mmio_write(a, v, size); }
    [[gnu::noinline]] static u32 decode_read(u32 a, int size) { return sh2_mmio_read(a, size); }
    template <RegPage P> static void regs_write(u32 a, u32 v, int size) {
        if (in_page(P, a)) [[likely]]
            return counted_write<P>(a, v, size);
        decode_write(a, v, size);
    }
    template <RegPage P> static u32 regs_read(u32 a, int size) {
        if (in_page(P, a)) [[likely]]
            return counted_read<P>(a, size);
        return decode_read(a, size);
    }
    // A handler of (address, size) as a handler of each size taking the offset.
    template <auto Fn, int Size> static u32 sized_read(u32 x) {
        return Fn(direct_address(x), Size) & access_ones(Size);
    }
    template <auto Fn, int Size> static void sized_write(u32 x, u32 v) {
        Fn(direct_address(x), v & access_ones(Size), Size);
    }
    template <auto W> static constexpr MmioDirect written() {
        return {{}, {sized_write<W, 1>, sized_write<W, 2>, sized_write<W, 4>}};
    }
    template <auto R, auto W> static constexpr MmioDirect registers() {
        return {{sized_read<R, 1>, sized_read<R, 2>, sized_read<R, 4>},
                {sized_write<W, 1>, sized_write<W, 2>, sized_write<W, 4>}};
    }
    template <Area A> static constexpr MmioDirect memory() {
        return {{load<A, 1>, load<A, 2>, load<A, 4>}, {store<A, 1>, store<A, 2>, store<A, 4>}};
    }
    template <Area A, Hook H> static constexpr MmioDirect window_handlers() {
        return {{window_load<A, 1>, window_load<A, 2>, window_load<A, 4>},
                {window_store<A, 1, H>, window_store<A, 2, H>, window_store<A, 4, H>}};
    }
    template <Area A> static MmioDirect windowed() {
        const MmioWindow& w = g_windows[int(A)];
        if (!w.image) return memory<A>();
        if (Bus::gates(w.before_write)) return window_handlers<A, Hook::Gated>();
        if (!w.before_write) return window_handlers<A, Hook::None>();
        return w.write_from ? window_handlers<A, Hook::Timed>() : window_handlers<A, Hook::Every>();
    }
    static void set_pages() {
        auto area = [](u32 first, u32 last, const MmioDirect& d) {
            for (u32 page = first >> 19; page <= last >> 19; page++)
                mmio_direct(page, d);
        };
        // Sound RAM and the SCSP's registers: written only, since the Saturn
        // charges the CPU's reads of them in combat before the decode.
        MmioDirect sound = memory<Area::ScspRam>();
        for (DirectLoad& l : sound.load)
            l = nullptr;
        area(0x05A00000, 0x05AFFFFF, sound);
        area(0x05B00000, 0x05B7FFFF, written<regs_write<RegPage::Scsp>>());
        area(0x05C00000, 0x05C7FFFF, windowed<Area::Vdp1Vram>());
        area(0x05C80000, 0x05CFFFFF, framebuffer());
        area(0x05D00000, 0x05D7FFFF, registers<regs_read<RegPage::Vdp1>, regs_write<RegPage::Vdp1>>());
        area(0x05E00000, 0x05EFFFFF, windowed<Area::Vdp2Vram>());
        area(0x05F00000, 0x05F7FFFF, windowed<Area::Vdp2Cram>());
        area(0x05F80000, 0x05FFFFFF, scu_words_attached() ? high_page<true>() : high_page<false>());
    }
    static void install() {
        g_direct_set_waiting = Bus::waits();
        if (g_direct_set_waiting)
            set_pages();
        else
            VideoDirect<Unwaiting<Bus>>::set_pages();
        g_direct_install = install;
        g_direct_waits = Bus::waits;
    }
};

} // namespace mmio_decode
