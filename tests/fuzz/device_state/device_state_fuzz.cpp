// Every device's save-state part: the first byte picks the part, the rest is
// loaded into it (after the part's large memory blocks, taken from a fresh
// device so that the fuzzer spends its bytes on the fields). A load either
// refuses with its message or leaves the device in a state it can run from,
// and then the device runs a little. A load refuses through StateError only;
// a run may stop only where the device itself refuses an operation the loaded
// registers ask for and it does not have (each part lists those stops). Any
// other stop is a finding.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/scu_dsp.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/tasks.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/cdblock_internal.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/sound.h"
#include "runtime/video/frame.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/video.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A loaded transfer (the SCU's DMA) may reach an address where nothing is, or
// a device's register that refuses the access (the CD block's unknown
// registers, a VDP1 drawing mode it does not have): the machine's stops for
// damaged game data, as when the game sets such a transfer up.
const std::vector<std::string_view> kTransferStops = {
    "1-byte read of ",  "2-byte read of ",  "4-byte read of ", "1-byte write of ",
    "2-byte write of ", "4-byte write of ", "CD block read ",  "CD block write ", "VDP1: unsupported TVMR "};

struct Part {
    const char* name;
    void (*state)(State&);
    size_t bulk; // leading bytes of memory blocks, kept from the fresh device
    void (*run)();
    const char* changed_by = ""; // for parts with memory blocks: the parts whose inputs reach them
    std::vector<std::string_view> stops = {}; // the starts of the messages its run may stop with
};

void run_scsp() {
    i16 out[2];
    for (int i = 0; i < 512; i++)
        scsp_sample(i16(i * 37), i16(-i * 91), out);
    for (u32 r = 0; r < 0x1000; r += 2)
        scsp_read(r, 2);
}

void run_vdp1() {
    vdp1_tick(g_now + 50'000'000);
    // A new list through the loaded registers and coordinates: one polygon, then the end.
    static const u8 kList[64] = {0x00, 0x04, 0,    0,    0x00, 0xC0, 0x81, 0x23, 0,    0,    0,    0,
                                 0xFF, 0xF0, 0xFF, 0xF0, 0x01, 0x40, 0x00, 0x0A, 0x00, 0x5A, 0x00, 0xF0,
                                 0xFF, 0xEC, 0x00, 0x3C, 0,    0,    0,    0,    0x80, 0x00};
    std::memcpy(g_vdp1_vram, kList, sizeof kList);
    vdp1_reg_write(0x04, 1, 2);
    vdp1_tick(g_now + 60'000'000);
    for (int y = 0; y < 256; y += 7)
        for (int x = 0; x < 512; x += 5)
            vdp1_dot(x, y, (x ^ y) & 1);
    vdp1_vblank_out();
    vdp1_tick(g_now + 100'000'000);
}

void run_vdp2() {
    Frame frame;
    vdp2_compose(frame);
}

void run_scu() {
    for (int line = 0; line < 263; line++)
        scu_line(line);
    for (u32 r = 0; r < 0xD0; r += 4)
        scu_read(r, 4);
    for (u32 r = 0; r < 0x10; r += 4)
        scu_dsp_read(0x80 + r);
}

void run_smpc() {
    for (int i = 0; i < 8; i++)
        smpc_tick();
}

void run_cd() {
    for (int i = 0; i < 64; i++) {
        g_now += 100'000;
        cd_tick();
    }
    // The registers the block has (it stops at any other), then the data port.
    for (u32 r : {kCdHirq, kCdHirqMask, kCdCr1, kCdCr2, kCdCr3, kCdCr4})
        cd_read(r, 2);
    for (int i = 0; i < 8; i++)
        cd_read(kCdDataPort, 2);
}

void run_sound() {
    for (int i = 0; i < 16; i++) {
        g_now += 1'000'000;
        sound_tick();
    }
}

void run_video() {
    for (int i = 0; i < 4; i++)
        video_tick(g_now += 16'000'000);
}

void nothing() {}

const Part kParts[] = {
    {"scu", scu_state, 0, run_scu, "", kTransferStops},
    {"scudsp", scudsp_state, 0, run_scu},
    {"onchip", onchip_state, 0, nothing},
    {"clock", clock_state, 0, nothing},
    {"tasks", tasks_state, 0, nothing},
    {"smpc", smpc_state, 0, run_smpc},
    {"scsp", scsp_state, kSoundRamSize, run_scsp, "scsp scspdsp sound video"},
    {"scspdsp", scspdsp_state, 0, run_scsp},
    {"sound", sound_state, 0, run_sound},
    // A loaded TVMR may ask for the drawing mode the VDP1 refuses.
    {"vdp1", vdp1_state, kVdp1VramSize + sizeof g_fb, run_vdp1, "vdp1 video", {"VDP1: unsupported TVMR "}},
    {"vdp2", vdp2_state, 0x80000 + 0x1000, run_vdp2, "vdp2 video"},
    {"video", video_state, 0, run_video},
    {"cdblock", cdblock_state, sizeof g_cd.blocks, run_cd, "cdblock cddrive cdfs cdpos cdpause video"},
    {"cddrive", cddrive_state, 0, run_cd},
    {"cdfs", cdfs_state, 0, run_cd},
    {"cdpos", cdpos_state, 0, run_cd},
    {"cdpause", cdpause_state, 0, run_cd},
    {"bios", bios_state, 0, nothing},
};
constexpr size_t kPartCount = sizeof kParts / sizeof kParts[0];

// Each part as a fresh device saves it.
std::vector<u8> g_fresh[kPartCount];

void reset_devices() {
    g_now = 1000;
    g_master.poll_budget = -1;
    video_set_options(VideoOptions{});
    vdp1_init();
    scsp_reset();
    cd_init();
    sound_init();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_quiet_start();
    reset_devices();
    for (size_t i = 0; i < kPartCount; i++) {
        State save(false);
        kParts[i].state(save);
        g_fresh[i] = save.buffer();
    }
    // OSTREL_FUZZ_SEEDS=FOLDER writes one seed per part: the fresh part past its memory blocks.
    if (const char* seeds = std::getenv("OSTREL_FUZZ_SEEDS")) {
        for (size_t i = 0; i < kPartCount; i++) {
            std::ofstream out(std::string(seeds) + "/" + kParts[i].name, std::ios::binary);
            out.put(char(i));
            out.write(reinterpret_cast<const char*>(g_fresh[i].data() + kParts[i].bulk),
                      std::streamsize(g_fresh[i].size() - kParts[i].bulk));
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t which = data[0] % kPartCount;
    const Part& part = kParts[which];
    // Every input starts from the same machine: the fresh devices' own parts.
    // The parts with large memories come back only after an input that could
    // have changed them, which keeps the executions many.
    static const char* previous = "";
    g_now = 1000;
    for (size_t i = 0; i < kPartCount; i++) {
        if (kParts[i].bulk && !std::strstr(kParts[i].changed_by, previous)) continue;
        State fresh(true, g_fresh[i]);
        kParts[i].state(fresh);
    }
    previous = part.name;
    const std::vector<u8>& fresh = g_fresh[which];
    std::vector<u8> bytes(fresh.begin(), fresh.begin() + std::ptrdiff_t(part.bulk));
    bytes.insert(bytes.end(), data + 1, data + size);
    try {
        State load(true, std::move(bytes));
        part.state(load);
    } catch (const StateError&) {
        return 0;
    } catch (const FuzzFatal& stop) {
        fuzz_expected_stop(stop, {});
        return 0;
    }
    try {
        part.run();
    } catch (const FuzzFatal& stop) {
        fuzz_expected_stop(stop, part.stops);
    }
    return 0;
}
