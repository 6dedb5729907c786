// A VDP1 command list over random VRAM: the input is the start of VRAM (the
// command table and the textures), its first bytes also the mode registers.
// A list draws only into the framebuffer being drawn. Each input runs for a
// few milliseconds of emulated time, so that lists which draw until the
// budget stops them do not take the whole run.
#include <cstdlib>
#include <cstring>

#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

u64 checksum(const u16* cells, size_t n) {
    u64 h = 1469598103934665603ull;
    for (size_t i = 0; i < n; i++)
        h = (h ^ cells[i]) * 1099511628211ull;
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8 || size > kVdp1VramSize + 8) return 0;
    fuzz_quiet_start();
    g_master.poll_budget = -1;
    g_now = 1000;
    video_set_options(VideoOptions{});
    vdp1_init();
    scu_write(0xA4, 0, 4);
    std::memset(g_vdp1_vram, 0, kVdp1VramSize);
    std::memcpy(g_vdp1_vram, data + 8, size - 8);
    vdp1_reg_write(0x00, data[0] & 0x0F, 2);              // TVMR
    vdp1_reg_write(0x02, data[1] & 0x1C, 2);              // FBCR: EOS, DIE, DIL, no requests
    vdp1_reg_write(0x08, u16(data[2] << 8 | data[3]), 2); // EWDR
    std::fill(g_fb[1], g_fb[1] + kFbCells, u16(0x5A5A));
    u64 shown = checksum(g_fb[1], kFbCells);
    try {
        vdp1_reg_write(0x04, 1, 2); // PTMR: draw now
        vdp1_tick(g_now + 4'000'000);
    } catch (const FuzzFatal& stop) {
        fuzz_expected_stop(stop, {"VDP1: unsupported TVMR "});
        return 0; // a mode the drawing refuses, with its message
    }
    if (checksum(g_fb[1], kFbCells) != shown) std::abort();
    for (int y = 0; y < 256; y += 3)
        for (int x = 0; x < 512; x += 3)
            vdp1_dot(x, y, false);
    return 0;
}
