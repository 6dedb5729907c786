// The bus decode's own interface beside sh2_mmio_read/sh2_mmio_write (memory.h):
// device attachment, the backup RAM and cache images, the access watch and the
// hardware access log (hw-log.txt).
#pragma once
#include "runtime/core/types.h"
#include <cstring>
#include <string>

class State;

// The devices the decode hands address ranges to. A device reaches the bus by
// attaching its two handlers (mmio_attach or an MmioRegistration in its own
// file); the decode table never names a device's functions.
enum class MmioDevice : int {
    Onchip,        // 0xFFFFFE00 and up, full address; the running CPU's page (g_cpu)
    Scu,           // SCU registers and DSP ports, offset 0x00-0xFF
    CdBlock,       // CD block window, offset 0x00000-0xFFFFF
    Smpc,          // SMPC, offset 0x00-0x7F, byte accesses only
    Video,         // sound RAM, VDP1 and VDP2 memories, SCSP/VDP1/VDP2 registers; full address
    BiosRom,       // BIOS ROM area, offset 0x00000-0x7FFFF, read only
    MasterCapture, // write strobe 0x01800000-0x01FFFFFF: the master's FRT input capture
    SlaveKick,     // write strobe 0x01000000-0x017FFFFF: the slave's input capture
    Modem,         // UART register 0-15 (byte accesses); attached only while the run has a modem
    Count
};

// Read handlers return the value right-aligned; write handlers get the low
// size bytes of value. The address is the one the device's line above names.
using MmioReadFn = u32 (*)(u32 address, int size);
using MmioWriteFn = void (*)(u32 address, u32 value, int size);

// Attaches (or, with nulls, detaches) a device's handlers; the last call wins.
void mmio_attach(MmioDevice device, MmioReadFn read, MmioWriteFn write);

// Attaches from a device file at static initialisation, the way modules register:
//     const MmioRegistration scu_bus{MmioDevice::Scu, scu_read, scu_write};
struct MmioRegistration {
    MmioRegistration(MmioDevice device, MmioReadFn read, MmioWriteFn write) {
        mmio_attach(device, read, write);
    }
};

// The bus's direct path: for the 512 KB pages of the address space folded to
// 27 bits that the CPU reaches every frame (the video memories and
// registers), the handlers the machine's decode sets, by the access's size
// (1, 2 and 4 bytes). Each takes the access's high_wram_offset (memory.h),
// which the CPU's slow paths hand over unchanged, and counts and reaches the
// device as the decode's own range walk would; a null leaves the access to it.
using DirectLoad = u32 (*)(u32 x);
using DirectStore = void (*)(u32 x, u32 v);
struct MmioDirect {
    DirectLoad load[3];
    DirectStore store[3];
};
// Sets page (0-255) of the folded space in each of its mirrors below 0x40000000.
void mmio_direct(u32 page, const MmioDirect& handlers);
// The handlers set for page (0-255).
const MmioDirect& mmio_direct_at(u32 page);
// While held (a watch set), every access takes the decode, which reports it.
void mmio_direct_hold(bool hold);

// The folded SH-2 address of an access's high_wram_offset, below 0x40000000.
inline u32 direct_address(u32 x) {
    return (x + 0x06000000) & 0x07FFFFFF;
}

// A memory area that the CPU reads and writes in a device's own image, of
// the area's size on the device (VDP1 VRAM and VDP2 VRAM 512 KiB, VDP2 colour
// RAM 4 KiB) and mirrored through the area: the decode and the direct path
// make the access themselves. before_write, when set, runs ahead of every
// write with its folded address, value and size; with write_from set too, only
// ahead of the writes whose bus time may have reached write_from->time, so
// that the writes it cannot matter to make no call.
struct MmioWriteFrom {
    u64 time;   // the earliest bus time at which the hook can change anything (0: any, ~0: none)
    i32 budget; // budget_reaching(g_now, time), which the device works out
                // again whenever time changes and whenever the clock moves,
                // and then tells the bus (mmio_write_from_changed)
};
struct MmioWindow {
    u8* image = nullptr;
    MmioWriteFn before_write = nullptr;
    const MmioWriteFrom* write_from = nullptr;
};
// Attaches (or, with a null image, detaches) the window of the video memory
// that starts at first (0x05C00000, 0x05E00000 or 0x05F00000), or of the
// VDP2's registers (0x05F80000, 512 bytes), whose writes alone it takes: a
// read of them latches the raster. The last call wins.
void mmio_attach_window(u32 first, const MmioWindow& window);
// The device calls this after each change of the write_from of the window
// that starts at first, whose budget the bus keeps a copy of.
void mmio_write_from_changed(u32 first);
// The SCU calls this after each change of whether the CPU's accesses may have
// to wait for the graphics bus (scu.h's g_scu_paced_maybe).
void mmio_graphics_bus_changed();

// The VDP1's framebuffer as the CPU reaches it: two framebuffers of
// kFramebufferCells halfword cells each in host order, one after the other,
// the CPU's accesses landing in the one *draw names (0 or 1), at cell
// (address & 0x3FFFF) / 2. The decode and the direct path make the access
// themselves.
constexpr u32 kFramebufferCells = 0x20000;
struct MmioCells {
    u16* cells;
    const i32* draw;
};
// Attaches (or, with null cells, detaches) the framebuffer's cells; the last call wins.
void mmio_attach_framebuffer(const MmioCells& cells);
// The attached *draw changed: the CPU's accesses land in the set it names
// from now on (they keep that set's cells at hand rather than read *draw).
void mmio_framebuffer_changed();
// An access of one framebuffer's cells at address a: a byte is one half of
// its cell, a halfword its cell whatever its low bit, a word that cell and
// the next, wrapping to the first.
template <int Size> inline u32 cells_get(const u16* fb, u32 a) {
    const u32 cell = (a & 0x3FFFF) >> 1;
    if constexpr (Size == 1) return a & 1 ? fb[cell] & 0xFFu : u32(fb[cell]) >> 8;
    else if constexpr (Size == 2) return fb[cell];
    else return u32(fb[cell]) << 16 | fb[(cell + 1) & (kFramebufferCells - 1)];
}
template <int Size> inline void cells_put(u16* fb, u32 a, u32 v) {
    const u32 cell = (a & 0x3FFFF) >> 1;
    if constexpr (Size == 1) {
        fb[cell] = a & 1 ? u16((fb[cell] & 0xFF00) | (v & 0xFF)) : u16((fb[cell] & 0x00FF) | (v & 0xFF) << 8);
    } else if constexpr (Size == 2) {
        fb[cell] = u16(v);
    } else {
        fb[cell] = u16(v >> 16);
        fb[(cell + 1) & (kFramebufferCells - 1)] = u16(v);
    }
}
inline u32 cells_read(const u16* fb, u32 a, int size) {
    return size == 1 ? cells_get<1>(fb, a) : size == 2 ? cells_get<2>(fb, a) : cells_get<4>(fb, a);
}
inline void cells_write(u16* fb, u32 a, u32 v, int size) {
    if (size == 1) return cells_put<1>(fb, a, v);
    if (size == 2) return cells_put<2>(fb, a, v);
    cells_put<4>(fb, a, v);
}

// The VDP1's registers (0x05D00000, 32 bytes) by handlers of their own,
// which take the offset (0x00-0x1F): the decode and the direct path call
// them without the video device's range walk. Nulls leave the registers to
// the video device; the last call wins.
void mmio_attach_vdp1_registers(MmioReadFn read, MmioWriteFn write);

// The bits an access of size (1, 2 or 4) bytes carries.
constexpr u32 access_ones(int size) {
    return size >= 4 ? 0xFFFFFFFF : (u32(1) << (8 * size)) - 1;
}

// A device's register word that is plain storage: a write of any size merges
// into *word under keep and does nothing else, and a read gives *word back.
struct MmioStoredWord {
    u32* word; // null: a write of the register has an effect of its own
    u32 keep;
};
// Where the bits of a Size-byte write at offset sit in its big-endian word.
template <int Size> constexpr u32 stored_shift(u32 offset) {
    if constexpr (Size == 1)
        return 8 * (~offset & 3);
    else if constexpr (Size == 2)
        return 8 * (~offset & 2);
    else
        return 0;
}
// A write of Size bytes at offset of a stored word (value's low Size bytes).
template <int Size> inline void stored_put(const MmioStoredWord& w, u32 offset, u32 value) {
    if constexpr (Size == 4) {
        *w.word = value & w.keep;
    } else {
        const u32 shift = stored_shift<Size>(offset);
        const u32 mask = access_ones(Size) << shift;
        *w.word = ((*w.word & ~mask) | ((value << shift) & mask)) & w.keep;
    }
}
// Hands the bus the SCU's 64 register words (offsets 0x00-0xFC, by offset /
// 4), for as long as write is the SCU's attached write handler: the direct
// path merges a CPU write into a stored word itself, and hands the handler
// the others alone. Nulls take them back; the last call wins.
void mmio_attach_scu_words(MmioWriteFn write, const MmioStoredWord* words);

// Big-endian register-image access for the devices: length 1-4 bytes at data[index].
inline u32 mem_rd(const u8* data, u32 index, int length) {
    u32 v = 0;
    for (int j = 0; j < length; j++)
        v = v << 8 | data[index + j];
    return v;
}
inline void mem_wr(u8* data, u32 index, u32 value, int length) {
    for (int j = length - 1; j >= 0; j--, value >>= 8)
        data[index + j] = u8(value);
}

// A big-endian value of Size (1, 2 or 4) bytes at p, as one load or store.
template <int Size> inline u32 be_get(const u8* p) {
    if constexpr (Size == 1) {
        return *p;
    } else if constexpr (Size == 2) {
        u16 v;
        std::memcpy(&v, p, 2);
        return __builtin_bswap16(v);
    } else {
        u32 v;
        std::memcpy(&v, p, 4);
        return __builtin_bswap32(v);
    }
}
template <int Size> inline void be_put(u8* p, u32 value) {
    if constexpr (Size == 1) {
        *p = u8(value);
    } else if constexpr (Size == 2) {
        u16 v = __builtin_bswap16(u16(value));
        std::memcpy(p, &v, 2);
    } else {
        u32 v = __builtin_bswap32(value);
        std::memcpy(p, &v, 4);
    }
}

// A big-endian access of size bytes at index of an image of mask + 1 bytes;
// bytes past its end wrap to its start. The accesses that lie inside the image
// are the ones the CPU makes, and are one load or store.
inline u32 image_get(const u8* image, u32 mask, u32 index, int size) {
    index &= mask;
    if (index + u32(size) <= mask + 1) [[likely]] {
        if (size == 2) return be_get<2>(image + index);
        if (size == 4) return be_get<4>(image + index);
    }
    u32 v = 0;
    for (int j = 0; j < size; j++)
        v = v << 8 | image[(index + u32(j)) & mask];
    return v;
}
inline void image_put(u8* image, u32 mask, u32 index, u32 value, int size) {
    index &= mask;
    if (index + u32(size) <= mask + 1) [[likely]] {
        if (size == 2) return be_put<2>(image + index, value);
        if (size == 4) return be_put<4>(image + index, value);
    }
    for (int j = size - 1; j >= 0; j--, value >>= 8)
        image[(index + u32(j)) & mask] = u8(value);
}

// Run settings the decode and the fatal stop read; the machine start sets them
// from the command line ("--watch LO:HI", "--watch-vblanks A:B", "--out").
void mmio_watch(u32 lo, u32 hi);
void mmio_watch_vblanks(u64 from, u64 to);
bool mmio_watch_vblank_in(u64 vblank); // the VBlank lies in the "--watch-vblanks" range
void mmio_set_out_folder(const std::string& folder);
std::string mmio_log_path(); // the output folder + "/hw-log.txt"

// Counts a call to an address that no active module has (just before its fatal stop).
void mmio_log_call(u32 target, u32 pr);
// Writes hw-log.txt; a file that cannot be opened is silently skipped.
void mmio_log_write(const std::string& path);
// Forgets every count of the log and which unattached ranges were reported,
// as at the start of a run.
void mmio_log_clear();
// The save-state part "mmio": the backup RAM image, then both cache data arrays.
void mmio_state(State& st);

// Register-access timing shared with the CD block: the disc routines' timed
// flag and the sub-tick remainder of register and transfer time (ns x 15).
namespace ostrel_cd {
extern u8 timed_access;
extern u32 copy_remainder;
} // namespace ostrel_cd
