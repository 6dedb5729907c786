// The Saturn's bus decode (the arcade board has its own memory map).
#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio_decode.h"

using namespace mmio_decode;

namespace {
// The video window's register pages (SCSP, VDP1, VDP2).
bool video_registers(u32 a) {
    return (a >= 0x05B00000 && a <= 0x05B00FFF) || (a >= 0x05D00000 && a <= 0x05D0001F) ||
           (a >= 0x05F80000 && a <= 0x05F801FF);
}

// Both windows count as the modem, but modem_register accepts only the upper one. The lower window
// reads as all ones and ignores writes.
bool modem_range(u32 a) {
    return (a >= 0x05895000 && a <= 0x0589503F) || (a >= 0x05825000 && a <= 0x0582503F);
}
// A modem access reaches the UART only as an odd byte of the upper window.
bool modem_register(u32 a, int size) {
    // The caller has already checked modem_range, so the lower bound alone picks the upper window
    // here. 0x05895005 passes, while 0x05895004 and 0x05825005 do not.
    return size == 1 && (a & 3) == 1 && a >= 0x05895000;
}
u32 modem_reg(u32 a) {
    // Registers sit four bytes apart: 0x05895009 gives 2 and 0x0589503D gives 15. Call this only
    // after modem_register has accepted the address, or the subtraction can wrap.
    return (a - 0x05895001) >> 2;
}
// The Saturn's video window, for the direct path: the attached video device.
struct SaturnVideo {
    static bool waits() { return false; }
    template <int Size> static constexpr u32 out_of_line() { return Size - 1; }
    template <int Size> static constexpr u32 gated_out_of_line() { return Size - 1; }
    static bool gates(MmioWriteFn) { return false; }
    static void vdp2_register_write(u32, int) {}
    static void before(u32) {}
    static u32 read(const char* range, u32 a, int size) {
        // The bus address fills both address arguments, where the SMPC, CD block and SCU calls
        // pass a masked offset as the second.
        return device_read(MmioDevice::Video, range, a, a, size);
    }
    static void write(const char* range, u32 a, u32 v, int size) {
        device_write(MmioDevice::Video, range, a, a, v, size);
    }
};
// The constant exists for its initializer: the comma expression runs install() during static
// initialization and then yields true.
const bool direct_path = (VideoDirect<SaturnVideo>::install(), true);
} // namespace

u32 sh2_mmio_read(u32 a, int size) {
    // The CPU areas get the first chance, and v is used only when the call reports a hit.
    if (u32 v; cpu_area_read(a, size, &v)) return v;
    if (a < 0x00080000) {
        log_area(Area::BiosRom, a, 'R');
        return device_read(MmioDevice::BiosRom, "BIOS ROM", a, a, size);
    }
    // The mask drops the top three address bits as well as the offset, so 0x20180000 would match
    // like 0x00180000.
    if ((a & 0x1FFF0000) == 0x00180000) {
        log_area(Area::BackupRam, a, 'R');
        return image_get(g_backup, 0xFFFF, a & 0xFFFF, size);
    }
    if (a >= 0x02000000 && a <= 0x04FFFFFF) {
        log_area(Area::AbusCartridge, a, 'R');
        return access_ones(size);
    }
    // Area::Count means that no video area matched. Areas with a window are served from it, and
    // the others go to the video device.
    if (Area area = video_area(a); area != Area::Count) {
        log_area(area, a, 'R');
        if (has_window(area)) return window_read(area, a, size);
        return device_read(MmioDevice::Video, area_name(area), a, a, size);
    }
    log_reg(a, size, 'R');
    if (a >= 0x00100000 && a <= 0x0010007F) {
        if (size != 1) sat_data_fatal(nullptr, "%d-byte read of the SMPC at %08X", size, a);
        return device_read(MmioDevice::Smpc, "SMPC", a, a & 0x7F, 1) & 0xFF;
    }
    if (modem_range(a)) {
        log_modem(a, 'R', 0);
        MmioReadFn modem = attached_read(MmioDevice::Modem);
        // With no modem attached, or with an access the UART does not decode, control falls
        // through to the all-ones answer.
        if (modem && modem_register(a, size)) return modem(modem_reg(a), 1) & 0xFF;
        return access_ones(size);
    }
    // This range encloses both modem windows, so the modem test has to stay above it.
    if (a >= 0x05800000 && a <= 0x058FFFFF)
        return device_read(MmioDevice::CdBlock, "CD block", a, a & 0xFFFFF, size);
    if (a >= 0x05FE0000 && a <= 0x05FE00FF) return device_read(MmioDevice::Scu, "SCU", a, a & 0xFF, size);
    // This must precede the video_registers test, which also covers the VDP1 registers and would
    // send them to the device.
    if (u32 v; vdp1_register_read(a, size, &v)) return v;
    if (video_registers(a)) return device_read(MmioDevice::Video, "video registers", a, a, size);
    sat_data_fatal(nullptr, "%d-byte read of %08X: nothing there", size, a);
}

void sh2_mmio_write(u32 a, u32 v, int size) {
    if (cpu_area_write(a, v, size)) return;
    // ROM writes are logged and dropped, as are cartridge writes below. Neither stops the program.
    if (a < 0x00080000) return log_area(Area::BiosRom, a, 'W');
    if ((a & 0x1FFF0000) == 0x00180000) {
        log_area(Area::BackupRam, a, 'W');
        return image_put(g_backup, 0xFFFF, a & 0xFFFF, v, size);
    }
    if (a >= 0x02000000 && a <= 0x04FFFFFF) return log_area(Area::AbusCartridge, a, 'W');
    if (Area area = video_area(a); area != Area::Count) {
        log_area(area, a, 'W');
        if (has_window(area)) return window_write(area, a, v, size);
        return device_write(MmioDevice::Video, area_name(area), a, a, v, size);
    }
    log_reg(a, size, 'W');
    if (a >= 0x00100000 && a <= 0x0010007F) {
        if (size != 1) sat_data_fatal(nullptr, "%d-byte write of the SMPC at %08X", size, a);
        return device_write(MmioDevice::Smpc, "SMPC", a, a & 0x7F, v & 0xFF, 1);
    }
    // The two input capture ranges are decoded for writes only; sh2_mmio_read has no case for
    // them.
    if (a >= 0x01800000 && a <= 0x01FFFFFF)
        return device_write(MmioDevice::MasterCapture, "master input capture", a, a, v, size);
    if (a >= 0x01000000 && a <= 0x017FFFFF)
        return device_write(MmioDevice::SlaveKick, "slave input capture", a, a, v, size);
    if (modem_range(a)) {
        log_modem(a, 'W', v);
        MmioWriteFn modem = attached_write(MmioDevice::Modem);
        if (modem && modem_register(a, size)) modem(modem_reg(a), v & 0xFF, 1);
        return;
    }
    if (a >= 0x05800000 && a <= 0x058FFFFF)
        return device_write(MmioDevice::CdBlock, "CD block", a, a & 0xFFFFF, v, size);
    if (a >= 0x05FE0000 && a <= 0x05FE00FF) return device_write(MmioDevice::Scu, "SCU", a, a & 0xFF, v, size);
    if (video_registers(a)) {
        // The first handler that accepts the write ends it, and the device sees only what both
        // decline.
        if (vdp2_register_window_write(a, v, size) || vdp1_register_write(a, v, size)) return;
        return device_write(MmioDevice::Video, "video registers", a, a, v, size);
    }
    sat_data_fatal(nullptr, "%d-byte write of %08X to %08X: nothing there", size, v, a);
}
