// The arcade program's start and the board's parts of the shared machine
// loop: the run starts from the board firmware instead of a disc, cabinet
// memory stands in for the Saturn's backup memory, and SYSRES restarts the
// board instead of ending the run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/machine_board.h"
#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/overlay.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"
#include "runtime/online/modem_start.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/video.h"

const char kStvGameTitle[] = "Ostrel Quindle (ST-V)";

// Low work RAM is decoded to 2 MB on the board, the upper half a mirror.
const ProgramMemory kProgramMemory = {0x1FE00000, 0x060C10AC, 0x060C112C, 0x06063FF4};

namespace {

constexpr u32 kSlaveEntry = 0x000031A0;
constexpr u32 kCabinetEntry = 0x06010000;
constexpr u32 kServicesEntry = 0x06000C00;

// The arcade stage overlays ARCADE_1 to ARCADE_7 by the CRC-32 of their first
// 64 bytes, each with the CRC-32 of its whole registered image. A row comes
// with the recompiled overlay it names: a key without its module would only
// send calls on to sh2_call.
constexpr OverlaySignature kOverlays[] = {
    {0x25925759, 0xB9B4DDC3}, // ARCADE_1
    {0x3A89C6A8, 0xCF49732D}, // ARCADE_2
    {0xF9DCC0A7, 0x3DB79ABF}, // ARCADE_3
    {0xE98AC721, 0xD83EF92E}, // ARCADE_4
    {0xD1D12A66, 0xBE6F0372}, // ARCADE_5
    {0x8C6EC444, 0x4078C009}, // ARCADE_6
    {0x731F6E17, 0xCC05E271}, // ARCADE_7
};

i32 budget_to_blanking() {
    if (g_cfg.realtime) return 256;
    u64 now = sat_now();
    return i32(std::min<u64>(256, (video_next_blanking_line(now) - now + 399) / 400));
}

// The board's state rides at the end of the "ostrel-gameplay" part.
void board_gameplay_state(State& s) {
    gameplay_state(s);
    stv_board_state(s);
}

} // namespace

std::span<const OverlaySignature> stv_overlay_keys() {
    return kOverlays;
}

const StateParts& stv_state_parts() {
    static const StateParts parts = state_parts_with({{"ostrel-gameplay", board_gameplay_state}});
    return parts;
}

void machine_save_memory() {
    stv_save();
}

const StateParts& machine_state_parts() {
    return stv_state_parts();
}

int saturn_main(const SaturnConfig& config) {
    state_use_parts(machine_state_parts());
    machine_configure(config);
    std::string error;
    if (!stv_open(g_cfg.cue, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!machine_agent_ready()) return 2;
    if (!modem_start(g_cfg.modem)) return 2;
    machine_start_devices();
    g_stv_links.protect_scores = player_state::protect_scores;
    bios_boot();
    if (!machine_start_achievements(kStvGameTitle)) return 2;

    u32 first = bios_first_read();
    const SH2Module* firmware = sh2_module("FIRMWARE");
    if (!firmware) {
        std::fprintf(stderr, "no module matches the 1st read file at %08X\n", first);
        return 2;
    }
    sh2_activate(firmware);
    sat_note("boot: %s at %08X", firmware->name, first);
    machine_run(first);
}

u32 slave_start_up(SH2Context& slave) {
    u32 sp = rt::ld32(0x060002AC);
    slave.r[15] = sp ? sp : 0x060FE000;
    return player_state::restoring ? rt::ld32(0x06000250) : kSlaveEntry;
}

void stv_hold_bus(u64 ns) {
    saturn_hold_dma_bus(ns, stv_timing::bus_remainder_ns);
}

void stv_system_reset() {
    slave_off();
    g_cpu = &g_master;
    sound_power(false);
    scsp_reset();
    video_reboot();
    onchip_reset(0);
    std::memset(&g_master, 0, sizeof g_master);
    g_master.poll_budget = budget_to_blanking();
    bios_boot();
    throw ProgramStart{bios_first_read()};
}

u32 ostrel_cpu_io_read(u32 a, int size) {
    return sh2_io_read(a, size);
}

void ostrel_call(SH2Context& ctx, u32 target) {
    u32 t = target & 0x1FFFFFFF;
    if (t == kCabinetEntry || t == kServicesEntry) {
        // Entering either program makes it active beside the firmware; it is
        // never a program start.
        SH2Fn fn = sh2_lookup(t);
        if (!fn)
            if (const SH2Module* m = sh2_identify(t)) {
                sh2_activate(m);
                fn = sh2_lookup(t);
            }
        if (fn) return fn(ctx);
    }
    if (g_sh2_nmodules > 0 && ostrel_call_overlay(ctx, target, kOverlays)) return;
    sh2_call(ctx, target);
}

u32 sound_open_bus(u32 address, int size) {
    if (address >= 0x800000) return 0;
    return size >= 4 ? 0xFFFFFFFF : (u32(1) << (8 * size)) - 1;
}
