// The ST-V board's SH-2 address space below 0x08000000 (addresses arrive
// folded as for the Saturn decode):
//   00000000-0007FFFF  firmware image                read only, area log "BIOS ROM"
//   00100000-0010007F  SMPC, bytes only
//   00180000-0018FFFF  backup RAM on the odd bytes    area log "backup RAM"
//   00200000-003FFFFF  low work RAM, 1 MB mirrored twice
//   00400000-0040007F  I/O ports
//   01000000-017FFFFF  write: wakes the slave;  01800000-01FFFFFF write: master input capture
//   02000000-058FFFFF  cartridge image at 0x02000000, read only; "A-bus cartridge" to 04FFFFFF
//   (A & 1FF07000) = 05800000  the CD block's registers, offset 0x90000 + (A & 0x3F)
//   05A00000-05FBFFFF  sound, VDP1, VDP2 as on the Saturn; 05FE0000-05FE00FF SCU
#include "runtime/board/memory_map.h"
#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/video_board.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio_decode.h"
#include "runtime/core/scu.h"
#include "runtime/devices/cdblock.h"
#include "runtime/video/video.h"

using namespace mmio_decode;

namespace {

bool cd_window(u32 a) {
    return (a & 0x1FF07000) == 0x05800000;
}
u32 cd_offset(u32 a) {
    return 0x90000 + (a & 0x3F);
}

u32 low_ram_read(u32 a, int size) {
    u32 v = 0;
    for (int j = 0; j < size; j++)
        v = v << 8 | g_wram_l[(a + u32(j)) & 0xFFFFF];
    return v;
}
void low_ram_write(u32 a, u32 v, int size) {
    for (int j = size - 1; j >= 0; j--, v >>= 8)
        g_wram_l[(a + u32(j)) & 0xFFFFF] = u8(v);
}

bool low_ram(u32 a) {
    return a >= 0x00200000 && a <= 0x003FFFFF;
}
bool io_ports(u32 a) {
    return a >= 0x00400000 && a <= 0x0040007F;
}
bool smpc(u32 a) {
    return a >= 0x00100000 && a <= 0x0010007F;
}
bool rom(u32 a) {
    return a < 0x00080000 || (a >= 0x02000000 && a <= 0x058FFFFF);
}

u32 named_read(u32 a, int size) {
    if (a >= 0x00180000 && a <= 0x0018FFFF) return stv_backup_read(a, size);
    if (a >= 0x05A00000 && a <= 0x05F7FFFF) return video_read(a, size);
    return access_ones(size);
}

void named_write(u32 a, u32 v, int size) {
    if (a >= 0x00180000 && a <= 0x0018FFFF) return stv_backup_write(a, v, size);
    if (a >= 0x05A00000 && a <= 0x05F7FFFF) return video_write(a, v, size);
}

} // namespace

void stv_request_graphics_bus(u32 address) {
    scu_request_graphics_bus(address);
}

u32 stv_rom_read(u32 address, int size) {
    if (size <= 0) return 0;
    u32 v = 0;
    for (int j = 0; j < size; j++) {
        u32 a = address + u32(j);
        u8 b = 0xFF;
        if (a < g_board.firmware.size())
            b = g_board.firmware[a];
        else if (a - 0x02000000 < g_board.cartridge.size())
            b = g_board.cartridge[a - 0x02000000];
        v = v << 8 | b;
    }
    return v;
}

namespace {
Area area_at(u32 a) {
    if (a < 0x00080000) return Area::BiosRom;
    if (a >= 0x00180000 && a <= 0x0018FFFF) return Area::BackupRam;
    if (a >= 0x02000000 && a <= 0x04FFFFFF) return Area::AbusCartridge;
    return video_area(a);
}

// The board's video window, for the direct path: the graphics bus asked for
// first, then the video device itself.
struct BoardVideo {
    static bool waits() { return g_scu_paced_maybe; }
    template <int Size> static u32 out_of_line() { return g_scu_paced_bits[Size >> 1]; }
    template <int Size> static u32 gated_out_of_line() { return g_colour_store_bits[Size >> 1]; }
    // The colour record's hook, where it is colour RAM's alone.
    static bool gates(MmioWriteFn hook) { return hook == stv_record_colour_write; }
    static void vdp2_register_write(u32 a, int size) { stv_note_vdp2_register_write(a, size); }
    static void before(u32 a) { stv_request_graphics_bus(a); }
    static u32 read(const char*, u32 a, int size) { return video_read(a, size); }
    static void write(const char*, u32 a, u32 v, int size) { video_write(a, v, size); }
};
const bool direct_path = (VideoDirect<BoardVideo>::install(), true);
} // namespace

const char* area_of(u32 a) {
    Area area = area_at(a);
    return area == Area::Count ? nullptr : area_name(area);
}

u32 sh2_mmio_read(u32 a, int size) {
    stv_request_graphics_bus(a);
    if (u32 v; cpu_area_read(a, size, &v)) return v;
    if (cd_window(a)) return device_read(MmioDevice::CdBlock, "CD block", a, cd_offset(a), size);
    if (rom(a)) return stv_rom_read(a, size);
    if (low_ram(a)) return low_ram_read(a, size);
    if (io_ports(a)) return stv_io_read(a, size);
    if (Area area = area_at(a); area != Area::Count) {
        log_area(area, a, 'R');
        if (has_window(area)) return window_read(area, a, size);
        return named_read(a, size);
    }
    log_reg(a, size, 'R');
    if (smpc(a)) {
        if (size != 1) sat_data_fatal(nullptr, "%d-byte read of the SMPC at %08X", size, a);
        return device_read(MmioDevice::Smpc, "SMPC", a, a & 0x7F, 1) & 0xFF;
    }
    if (a >= 0x05FE0000 && a <= 0x05FE00FF) return device_read(MmioDevice::Scu, "SCU", a, a & 0xFF, size);
    if (u32 v; vdp1_register_read(a, size, &v)) return v;
    if (video_owns(a)) return video_read(a, size);
    sat_data_fatal(nullptr, "%d-byte read of %08X: nothing there", size, a);
}

void sh2_mmio_write(u32 a, u32 v, int size) {
    stv_request_graphics_bus(a);
    if (cpu_area_write(a, v, size)) return;
    if (cd_window(a)) return device_write(MmioDevice::CdBlock, "CD block", a, cd_offset(a), v, size);
    if (a >= 0x05000000 && a <= 0x058FFFFF) return;
    if (low_ram(a)) return low_ram_write(a, v, size);
    if (io_ports(a)) return stv_io_write(a, v, size);
    if (Area area = area_at(a); area != Area::Count) {
        log_area(area, a, 'W');
        if (has_window(area)) return window_write(area, a, v, size);
        return named_write(a, v, size);
    }
    log_reg(a, size, 'W');
    if (smpc(a)) {
        if (size != 1) sat_data_fatal(nullptr, "%d-byte write of the SMPC at %08X", size, a);
        return device_write(MmioDevice::Smpc, "SMPC", a, a & 0x7F, v & 0xFF, 1);
    }
    if (a >= 0x01000000 && a <= 0x017FFFFF)
        return device_write(MmioDevice::SlaveKick, "slave input capture", a, a, v, size);
    if (a >= 0x01800000 && a <= 0x01FFFFFF)
        return device_write(MmioDevice::MasterCapture, "master input capture", a, a, v, size);
    if (a >= 0x05FE0000 && a <= 0x05FE00FF) return device_write(MmioDevice::Scu, "SCU", a, a & 0xFF, v, size);
    if (video_owns(a)) {
        if (a >= kVdp2Registers) stv_note_vdp2_register_write(a, size);
        if (vdp2_register_window_write(a, v, size) || vdp1_register_write(a, v, size)) return;
        return video_write(a, v, size);
    }
    sat_data_fatal(nullptr, "%d-byte write of %08X to %08X: nothing there", size, v, a);
}
