// The machine the field benchmarks run: the console's devices (or the arcade
// board's, in the programs built for it) set up with the benchmark scenes,
// shared with the bus benchmark so that its accesses reach the same devices.
#pragma once
#include <SDL3/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/scenes.h"
#include "runtime/core/config.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/sound.h"
#include "runtime/video/scanline_workers.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"
#include "tests/video/vdp2/vdp2_builder.h"
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace bench {

// Whether the program runs under valgrind, which counts its instructions.
inline bool counted() {
#ifdef RUNNING_ON_VALGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// headless: no window; every field composed all the same.
inline void start_machine(bool headless) {
    // Counted, every pool draws on its caller alone: which thread draws which
    // rows (the filter's shared rows, the compositor's tables kept a thread),
    // and how long one spins for another, would move the count from run to
    // run. Set before the first pool is made.
    if (counted()) g_pool_limit = 1;
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A window of 4 x 320 by 4 x 240 with the fast filter, no vsync wait. The
    // board's quick boot, on by default, would compose one field in 120.
    std::string settings = "/tmp/bench_field-" + std::to_string(getpid()) + ".ini";
    std::ofstream(settings) << "[display]\nscale = 4\ncrt_filter = lottes-fast\nvsync = off\n"
                               "[game]\narcade_quick_boot = false\n";
    g_cfg = SaturnConfig{};
    g_cfg.settings = settings;
    g_cfg.save = "-";
    g_cfg.realtime = true; // no pacing: the field's host time alone is measured
    g_cfg.headless = headless;
    g_now = 0; // each run from the start: the sound, set up again below, counts its frames from 0
    sat_set_poll_options(PollOptions{});
    sh2_registry_init();
    g_cpu = &g_master;
    g_master = SH2Context{};
    video_init();
    std::remove(settings.c_str());
    VideoOptions options = video_options();
    options.agent_latch_video = headless;
    video_set_options(options);
    sound_init();
    cd_init();
    onchip_reset(0);
    scu_set_mask(0xBFFF); // no SH-2 program runs: the interrupts stay pending

    vdp2_test::full_scene(0, false);
    vdp1_scene();
    vdp1_reg_write(0x04, 2, 2); // PTMR: draw at every frame change
    sound_scene();
}

// Device slices, as recompiled code polls them, up to the next VBlank-in. Not
// inlined, so that a profile can take each field apart.
[[gnu::noinline]] inline void one_field() {
    u64 field = sat_vblanks();
    while (sat_vblanks() == field) {
        g_master.poll_budget = 0;
        sh2_poll(g_master);
    }
}

} // namespace bench
