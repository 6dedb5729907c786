// Emulated memory: the two work-RAM images on an inline fast path, everything
// else through sh2_io_read/sh2_io_write and the bus decode.
#pragma once
#include <cstring>
#include "runtime/core/types.h"

constexpr u32 kWorkRamSize = 0x100000;
extern u8 g_wram_l[kWorkRamSize];  // 0x00200000-0x002FFFFF
extern u8 g_wram_h[kWorkRamSize];  // 0x06000000-0x060FFFFF

// The store watch: stores starting in [lo, lo + len) (bit 29, cache-through,
// ignored) are reported before they land; len 0 sets no watch.
void sh2_set_watch(u32 lo, u32 len);
using SH2WatchReport = void (*)(u32 address, u32 value, int size, const void* caller);
extern SH2WatchReport g_sh2_watch_report;

// Stores at a high work-RAM offset below the limit for their size go straight
// into the image; the limits leave out the bytes past its end, and are all 0
// while a watch is set, so that every store then takes the slow path, which
// reports the watched ones.
struct StraightStores {
    u32 below8, below16, below32;
};
extern StraightStores g_straight_stores;

// Where the running program's memory differs between the Saturn and the
// arcade board: how much low work RAM there is, and the fourth ship's
// extension window's work-RAM tables and the halfword that opens it.
struct ProgramMemory {
    u32 low_ram_mask;  // (a & mask) == 0x00200000 is low work RAM
    u32 short_tables;  // two 64-byte short records
    u32 long_tables;   // two 768-byte long records
    u32 window_flag;   // the window is open while this halfword holds 9
};
extern const ProgramMemory kProgramMemory;

u32 sh2_io_read(u32 a, int size);
void sh2_io_write(u32 a, u32 v, int size);
u32 ostrel_cpu_io_read(u32 a, int size);
bool sh2_mem_read(u32 a, void* dst, size_t n);
bool sh2_mem_write(u32 a, const void* src, size_t n);

// The bus decode (everything outside work RAM and the areas sh2_io_* serve).
u32 sh2_mmio_read(u32 a, int size);
void sh2_mmio_write(u32 a, u32 v, int size);

// The work-RAM image an address falls in (bit 29, cache-through, ignored), or null.
inline u8* wram_image(u32 a) {
    u32 area = a & 0xDFF00000;
    if (area == 0x06000000) return g_wram_h;
    if (area == 0x00200000) return g_wram_l;
    return nullptr;
}

namespace wram {
// Big-endian access inside one image. An access whose bytes would cross the
// image's end wraps to its start, as the high work-RAM mirror does.
inline u32 get8(const u8* img, u32 off) { return img[off]; }
inline u32 get16(const u8* img, u32 off) {
    if (off > kWorkRamSize - 2) [[unlikely]]
        return u32(img[off]) << 8 | img[(off + 1) & 0xFFFFF];
    u16 v;
    std::memcpy(&v, img + off, 2);
    return __builtin_bswap16(v);
}
inline u32 get32(const u8* img, u32 off) {
    if (off > kWorkRamSize - 4) [[unlikely]]
        return u32(img[off]) << 24 | u32(img[(off + 1) & 0xFFFFF]) << 16 | u32(img[(off + 2) & 0xFFFFF]) << 8 |
               img[(off + 3) & 0xFFFFF];
    u32 v;
    std::memcpy(&v, img + off, 4);
    return __builtin_bswap32(v);
}
inline void put8(u8* img, u32 off, u32 v) { img[off] = u8(v); }
inline void put16(u8* img, u32 off, u32 v) {
    if (off > kWorkRamSize - 2) [[unlikely]] {
        img[off] = u8(v >> 8);
        img[(off + 1) & 0xFFFFF] = u8(v);
        return;
    }
    u16 x = __builtin_bswap16(u16(v));
    std::memcpy(img + off, &x, 2);
}
inline void put32(u8* img, u32 off, u32 v) {
    if (off > kWorkRamSize - 4) [[unlikely]] {
        for (int j = 0; j < 4; j++) img[(off + j) & 0xFFFFF] = u8(v >> (24 - 8 * j));
        return;
    }
    u32 x = __builtin_bswap32(v);
    std::memcpy(img + off, &x, 4);
}
}  // namespace wram

// The offset of an address from the start of high work RAM, as an unsigned
// difference: kWorkRamSize or more outside it. The cache-through twin (bit 29)
// lies outside too and takes the slow path: left unmasked, the subtraction
// folds into the address's own arithmetic, and the address itself need not be
// kept, since the slow path takes the offset and adds the start back.
constexpr u32 kHighWorkRam = 0x06000000;
inline u32 high_wram_offset(u32 a) { return a - kHighWorkRam; }

// Everything but a high work-RAM access whose bytes lie inside the image (and,
// for stores, no watch set): the cache-through twin, low work RAM, an access
// wrapping at an image's end, the watch, and the bus. Out of line, so the
// straight path stays short; each takes the address's high_wram_offset. One
// entry for each size (1, 2 or 4, made in memory.cpp), so that the call passes
// no size and the jump picks no size's column.
template <int Size> u32 sh2_load_slow(u32 x);  // slow reads charge combat time
template <int Size> u32 rt_load_slow(u32 x);
template <int Size> void sh2_store_slow(u32 x, u32 v);

// A store to a constant bus address leaves a straight branch the compiler
// cannot rule out (the limits are variables) but would bound against the
// image: the branch never runs with such an offset.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
namespace wram {
inline u32 high8(u32 off) { return g_wram_h[off]; }
inline u32 high16(u32 off) {
    u16 v;
    std::memcpy(&v, g_wram_h + off, 2);
    return __builtin_bswap16(v);
}
inline u32 high32(u32 off) {
    u32 v;
    std::memcpy(&v, g_wram_h + off, 4);
    return __builtin_bswap32(v);
}
}  // namespace wram

// Loads and stores as the recompiled code makes them.
inline u32 ld8(u32 a) {
    u32 x = high_wram_offset(a);
    if (x < kWorkRamSize) [[likely]]
        return wram::high8(x);
    return sh2_load_slow<1>(x);
}
inline u32 ld16(u32 a) {
    u32 x = high_wram_offset(a);
    if (x <= kWorkRamSize - 2) [[likely]]
        return wram::high16(x);
    return sh2_load_slow<2>(x);
}
inline u32 ld32(u32 a) {
    u32 x = high_wram_offset(a);
    if (x <= kWorkRamSize - 4) [[likely]]
        return wram::high32(x);
    return sh2_load_slow<4>(x);
}

inline void st8(u32 a, u32 v) {
    u32 x = high_wram_offset(a);
    if (x < g_straight_stores.below8) [[likely]] {
        g_wram_h[x] = u8(v);
        return;
    }
    sh2_store_slow<1>(x, v);
}
inline void st16(u32 a, u32 v) {
    u32 x = high_wram_offset(a);
    if (x < g_straight_stores.below16) [[likely]] {
        u16 b = __builtin_bswap16(u16(v));
        std::memcpy(g_wram_h + x, &b, 2);
        return;
    }
    sh2_store_slow<2>(x, v);
}
inline void st32(u32 a, u32 v) {
    u32 x = high_wram_offset(a);
    if (x < g_straight_stores.below32) [[likely]] {
        u32 b = __builtin_bswap32(v);
        std::memcpy(g_wram_h + x, &b, 4);
        return;
    }
    sh2_store_slow<4>(x, v);
}
#pragma GCC diagnostic pop

// The runtime's own loads (BIOS services, save states, devices): no combat charge.
namespace rt {
inline u32 ld8(u32 a) {
    u32 x = high_wram_offset(a);
    if (x < kWorkRamSize) [[likely]]
        return wram::high8(x);
    return rt_load_slow<1>(x);
}
inline u32 ld16(u32 a) {
    u32 x = high_wram_offset(a);
    if (x <= kWorkRamSize - 2) [[likely]]
        return wram::high16(x);
    return rt_load_slow<2>(x);
}
inline u32 ld32(u32 a) {
    u32 x = high_wram_offset(a);
    if (x <= kWorkRamSize - 4) [[likely]]
        return wram::high32(x);
    return rt_load_slow<4>(x);
}
}  // namespace rt

// The fourth ship's extension window state.
namespace roster {
extern bool fourth[2];
extern bool available;
extern bool legacy;
extern u8 web_data[160];
extern u8 legacy_web_data[160];
}  // namespace roster
namespace ilvo {
extern u8 extra[208];
}
bool* ostrel_roster_state();
u8* ostrel_lock_state();
bool ostrel_has_lock_state();
u8* ostrel_ilvo_web_data();
