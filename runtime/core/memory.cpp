// Work RAM, the store watch, and the slow path of the bus helpers: the
// high work-RAM mirrors, the cache-purge area and the fourth ship's extension
// window; everything else goes to the bus decode.
//
// The extension window (seen only while the fourth ship is in play):
//   41000000-410001FF  two short records: 64 bytes of work RAM + 8 bytes of lock-on state
//   41000200-41000DFF  two long records: 768 bytes of work RAM + 96 bytes of lock-on state
//   41001000-4100109F  lock-on web graphics (160 bytes)
//   41001100-41001107  fixed words 1 and 2
//   41001200-4100120F  palette codes 0x78F0-0x78F7 (always)
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"

#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"

u64 onchip_phi_ns(u64 clocks);

alignas(64) u8 g_wram_l[kWorkRamSize];
alignas(64) u8 g_wram_h[kWorkRamSize];

SH2WatchReport g_sh2_watch_report;

namespace {
// With no watch set: every store whose bytes lie inside the image.
constexpr StraightStores kWholeImage{kWorkRamSize, kWorkRamSize - 1, kWorkRamSize - 3};
u32 watch_lo;
u32 watch_len;

u32 wram_get(const u8* m, u32 off, int size) {
    return size == 1 ? wram::get8(m, off) : size == 2 ? wram::get16(m, off) : wram::get32(m, off);
}
constexpr int size_index(int size) {
    return size >> 1;
}

// The CPU's slow paths of a page the decode serves: work RAM's twins, then
// sh2_io_read/sh2_io_write. A store reached by sh2_store_slow's jump sees the
// storing routine's return address, which the watch report names.
template <int Size> u32 cpu_load(u32 x) {
    u32 a = x + kHighWorkRam;
    if (const u8* m = wram_image(a)) return wram_get(m, a & 0xFFFFF, Size);
    return ostrel_cpu_io_read(a, Size) & access_ones(Size);
}
template <int Size> __attribute__((noinline)) void cpu_store(u32 x, u32 v) {
    u32 a = x + kHighWorkRam;
    if ((a & 0xDFFFFFFF) - watch_lo < watch_len && g_sh2_watch_report) [[unlikely]]
        g_sh2_watch_report(a, v, Size, __builtin_return_address(0));
    if (u8* m = wram_image(a)) {
        u32 off = a & 0xFFFFF;
        if (Size == 1) return wram::put8(m, off, v);
        if (Size == 2) return wram::put16(m, off, v);
        return wram::put32(m, off, v);
    }
    sh2_io_write(a, v & access_ones(Size), Size);
}

// The handlers of every 512 KB page of the address space, by the top 13 bits
// of its high_wram_offset, one table for each size: the whole space, so that
// the slow paths test nothing before they jump.
constexpr u32 kPages = 8192;
template <class Fn> struct PageTable {
    Fn at[kPages];
    Fn& of(u32 x) { return at[x >> 19]; }
};
template <class Fn> constexpr PageTable<Fn> every_page(Fn fn) {
    PageTable<Fn> t{};
    for (Fn& f : t.at)
        f = fn;
    return t;
}
template <int Size> constinit PageTable<DirectLoad> loads = every_page<DirectLoad>(cpu_load<Size>);
template <int Size> constinit PageTable<DirectStore> stores = every_page<DirectStore>(cpu_store<Size>);

// The direct path's handlers as the decode set them, by page of the folded space.
MmioDirect direct_pages[256];
bool direct_held;

// The table row of a page of the full address space (address >> 19), which
// the top bits of its high_wram_offset name.
u32 row(u32 page) {
    return (page - (kHighWorkRam >> 19)) % kPages;
}

template <int Size> void fill_row(u32 x, const MmioDirect& d) {
    constexpr int s = size_index(Size);
    loads<Size>.of(x) = d.load[s] && !direct_held ? d.load[s] : cpu_load<Size>;
    stores<Size>.of(x) = d.store[s] && !direct_held && !watch_len ? d.store[s] : cpu_store<Size>;
}
void fill_page(u32 page) {
    const MmioDirect& d = direct_pages[page];
    // Every mirror below 0x40000000 folds to the same 27-bit page.
    for (u32 mirror = page; mirror < (0x40000000 >> 19); mirror += 256) {
        const u32 x = row(mirror) << 19;
        fill_row<1>(x, d);
        fill_row<2>(x, d);
        fill_row<4>(x, d);
    }
}
void fill_pages() {
    for (u32 page = 0; page < 256; page++)
        fill_page(page);
}
} // namespace

StraightStores g_straight_stores = kWholeImage;

void sh2_set_watch(u32 lo, u32 len) {
    watch_lo = lo & 0xDFFFFFFF;
    watch_len = len;
    g_straight_stores = len ? StraightStores{} : kWholeImage;
    fill_pages();
}

void mmio_direct(u32 page, const MmioDirect& handlers) {
    direct_pages[page & 0xFF] = handlers;
    fill_page(page & 0xFF);
}
const MmioDirect& mmio_direct_at(u32 page) {
    return direct_pages[page & 0xFF];
}
void mmio_direct_hold(bool hold) {
    direct_held = hold;
    fill_pages();
}

namespace roster {
bool fourth[2];
bool available;
bool legacy;
u8 web_data[160];
u8 legacy_web_data[160];
}  // namespace roster
namespace ilvo {
u8 extra[208];
}

template <int Size> __attribute__((noinline)) u32 sh2_load_slow(u32 x) {
    return loads<Size>.of(x)(x);
}

// Jumps to the handler, which sees the storing routine's return address.
template <int Size> __attribute__((noinline)) void sh2_store_slow(u32 x, u32 v) {
    stores<Size>.of(x)(x, v);
}

// The runtime's own loads take the pages the decode serves directly, but
// never the CPU's combat charge.
template <int Size> __attribute__((noinline)) u32 rt_load_slow(u32 x) {
    u32 a = x + kHighWorkRam;
    if (const u8* m = wram_image(a)) return wram_get(m, a & 0xFFFFF, Size);
    DirectLoad load = loads<Size>.of(x);
    if (load != cpu_load<Size>) return load(x);
    return sh2_io_read(a, Size) & access_ones(Size);
}

template u32 sh2_load_slow<1>(u32);
template u32 sh2_load_slow<2>(u32);
template u32 sh2_load_slow<4>(u32);
template void sh2_store_slow<1>(u32, u32);
template void sh2_store_slow<2>(u32, u32);
template void sh2_store_slow<4>(u32, u32);
template u32 rt_load_slow<1>(u32);
template u32 rt_load_slow<2>(u32);
template u32 rt_load_slow<4>(u32);

bool* ostrel_roster_state() {
    return roster::fourth;
}
u8* ostrel_lock_state() {
    return ilvo::extra;
}
u8* ostrel_ilvo_web_data() {
    return roster::legacy_web_data;
}
bool ostrel_has_lock_state() {
    return roster::fourth[0] || roster::fourth[1] || wram::get16(g_wram_h, kProgramMemory.window_flag & 0xFFFFF) == 9;
}

namespace {
constexpr u32 kWindowShort = 0x41000000;
constexpr u32 kWindowLong = 0x41000200;
constexpr u32 kWindowWeb = 0x41001000;
constexpr u32 kWindowFixed = 0x41001100;
constexpr u32 kWindowPalette = 0x41001200;

bool in_window(u32 a) {
    return (a >= kWindowShort && a <= 0x41000DFF) || (a >= kWindowWeb && a <= kWindowWeb + 0x9F);
}

// The byte a window address shows, or null for a byte out of range.
u8* window_byte(u32 x) {
    if (x >= kWindowWeb && x <= kWindowWeb + 0x9F) return &roster::legacy_web_data[x - kWindowWeb];
    if (x >= kWindowShort && x < kWindowLong) {
        u32 o = x - kWindowShort, r = o / 128, k = o % 128;
        if (r > 1) return nullptr;
        if (k < 64) return &g_wram_h[(kProgramMemory.short_tables + 64 * r + k) & 0xFFFFF];
        if (k < 72) return &ilvo::extra[8 * r + (k - 64)];
        return nullptr;
    }
    if (x >= kWindowLong) {
        u32 o = x - kWindowLong, r = o / 1536, k = o % 1536;
        if (r > 1) return nullptr;
        if (k < 768) return &g_wram_h[(kProgramMemory.long_tables + 768 * r + k) & 0xFFFFF];
        if (k < 864) return &ilvo::extra[16 + 96 * r + (k - 768)];
        return nullptr;
    }
    return nullptr;
}

u32 window_read(u32 a, int size) {
    if (a == kWindowFixed) return 1;
    if (a == kWindowFixed + 4) return 2;
    u32 v = 0;
    if (roster::available && a - kWindowWeb <= 0x9F && !roster::legacy) {
        for (int j = 0; j < size; j++) v = v << 8 | roster::web_data[(a - kWindowWeb + j) % 160];
        return v;
    }
    for (int j = 0; j < size; j++) {
        u8* b = window_byte(a + j);
        v = v << 8 | (b ? *b : 0);
    }
    return v;
}

void window_write(u32 a, u32 v, int size) {
    for (int j = size - 1; j >= 0; j--, v >>= 8)
        if (u8* b = window_byte(a + j)) *b = u8(v);
}

u32 mirror_read(u32 a, int size) {
    u32 v = 0;
    for (int j = 0; j < size; j++) v = v << 8 | g_wram_h[(a + j) & 0xFFFFF];
    return v;
}
void mirror_write(u32 a, u32 v, int size) {
    for (int j = size - 1; j >= 0; j--, v >>= 8) g_wram_h[(a + j) & 0xFFFFF] = u8(v);
}

bool window_fixed_active() { return roster::fourth[0] || roster::fourth[1]; }
}  // namespace

u32 sh2_io_read(u32 a, int size) {
    if (a >= kWindowPalette && a <= kWindowPalette + 0xF) {
        if (size == 2) return 0x78F0 | ((a - kWindowPalette) >> 1);
        return 0;
    }
    bool fixed = a >= kWindowFixed && a <= kWindowFixed + 7;
    if ((fixed && window_fixed_active()) || (in_window(a) && ostrel_has_lock_state())) return window_read(a, size);
    if (a >= 0x40000000) return (a >> 29) == 2 ? 0 : sh2_mmio_read(a, size);
    if ((a & 0x06000000) == 0x06000000) return mirror_read(a, size);
    return sh2_mmio_read(a & 0x07FFFFFF, size);
}

void sh2_io_write(u32 a, u32 v, int size) {
    if (a >= kWindowPalette && a <= kWindowPalette + 0xF) return;
    bool fixed = a >= kWindowFixed && a <= kWindowFixed + 7;
    if (fixed) {
        if (window_fixed_active()) window_write(a, v, size);
        return;
    }
    if (in_window(a) && ostrel_has_lock_state()) return window_write(a, v, size);
    if (a >= 0x40000000) {
        if ((a >> 29) != 2) sh2_mmio_write(a, v, size);
        return;
    }
    if ((a & 0x06000000) == 0x06000000) return mirror_write(a, v, size);
    sh2_mmio_write(a & 0x07FFFFFF, v, size);
}

namespace {
u8* copy_byte(u32 x) {
    if ((x & 0x1E000000) == 0x06000000) return &g_wram_h[x & 0xFFFFF];
    if ((x & kProgramMemory.low_ram_mask) == 0x00200000) return &g_wram_l[x & 0xFFFFF];
    return nullptr;
}
}  // namespace

bool sh2_mem_read(u32 a, void* dst, size_t n) {
    u8* d = static_cast<u8*>(dst);
    for (size_t j = 0; j < n; j++) {
        u8* b = copy_byte(a + u32(j));
        if (!b) return false;
        d[j] = *b;
    }
    return true;
}

bool sh2_mem_write(u32 a, const void* src, size_t n) {
    const u8* s = static_cast<const u8*>(src);
    for (size_t j = 0; j < n; j++) {
        u8* b = copy_byte(a + u32(j));
        if (!b) return false;
        *b = s[j];
    }
    return true;
}
