// The board's power-on and the BIOS hooks the shared runtime calls: the board
// has no BIOS services; its recompiled firmware boots the machine from 0x200.
#include "runtime/board/board_boot.h"
#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/video_board.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"
#include "runtime/video/video.h"

namespace {

constexpr u32 kResetEntry = 0x200;
constexpr u32 kClockWord = 0x06000324;
constexpr u32 kTvmd = 0x25F80000;
constexpr u32 kTvstat = 0x25F80004;

void run_until(SH2Context& ctx, u64 t) {
    while (sat_now() < t)
        sh2_poll(ctx);
}

bool tvstat(u32 bit) {
    return rt::ld16(kTvstat) & bit;
}

} // namespace

void stv_boot(SH2Context& master) {
    cd_power_on_signature();
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    stv_timing::bus_remainder_ns = 0;
    sh2_issue::reset();
    stv_reset_io();
    g_board.sound_pins = 0x18;
    for (const char* name : {"FIRMWARE", "DIAGNOSTICS", "SERVICES"})
        if (const SH2Module* m = sh2_module(name)) sh2_activate(m);
    master.r[15] = 0x06100000;
    master.i = 15;
}

void bios_boot() {
    stv_boot(g_master);
}
void bios_reboot() {
    stv_boot(g_master);
}
u32 bios_first_read() {
    return kResetEntry;
}
// The Saturn program's answer, the PAL area that a disc's IP.BIN names: the
// board boots no disc, so it never turns PAL and its clocks stay the NTSC ones.
bool bios_pal() {
    return false;
}
bool bios_is_dispatcher(u32, u32) {
    return false;
}
void bios_dispatch(SH2Context&, u32 vector) {
    sat_fatal("interrupt %02X reached a BIOS dispatcher the board does not have", vector);
}
bool bios_call(SH2Context&, u32) {
    return false;
}
// The "bios" part stays empty: the cabinet memory that stands in for the
// backup memory rides in the board's end of the "ostrel-gameplay" part.
void bios_state(State&) {}

void stv_firmware_clock(SH2Context& ctx) {
    u32 saved_mask = ctx.i;
    ctx.i = 15;
    bool c = ctx.r[4] & 1;
    run_until(ctx, sat_now() + onchip_phi_ns(0x4000));
    u64 t = sat_now() + 100000000;
    // The field timing starts over so that four quiet fields run before the
    // display comes back at t.
    stv_video_clock_reset(t - 4 * video_frame_ns());
    slave_off();
    sound_power(false);
    scsp_reset();
    run_until(ctx, t);
    st32(kClockWord, c ? 1 : 0);
    u64 before = onchip_phi_ns(1000);
    onchip_set_clock(c);
    // The new dot clock starts at a vertical sync.
    if (onchip_phi_ns(1000) != before) run_until(ctx, stv_video_next_vsync());
    while (!tvstat(0x04))
        sh2_poll(ctx);
    st16(kTvmd, c ? 1 : 0);
    ctx.i = saved_mask;
}
