/*
 * Runs a tiny SH-2 program on the runtime's devices, so that save-state tests have a machine in a
 * known state. start resets the shared globals, brings the devices up and activates the program's
 * module; run then sets the stop and enters the machine loop, so each_frame has to be set between
 * the two. The program counts VBlanks until it throws RunStop, either going through its own saved
 * context every frame or looping plainly. parts_of and dump_of take a dump apart and put it
 * together again, so that single parts can be changed.
 */
#include "tests/tools/state/state_machine.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/frame.h"
#include "runtime/core/machine.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/slave.h"
#include "runtime/core/tasks.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/cdrom.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/state_control.h"
#include "runtime/tools/state_internal.h"
#include "runtime/video/video.h"

namespace statetest {
std::function<void(u64)> each_frame;
bool resumed_at_game_main;
u64 stop_vblank = ~u64(0);
namespace {
constexpr u32 kSetjmp = 0x06007F00;
constexpr u32 kLongjmp = 0x06007F80;
constexpr u32 kBuf = 0x06080000;
constexpr u32 kNoPc = 0xFFFFFFFF;
// Outlives start: the setjmp and longjmp addresses are configured once per process, while
// tasks_reset runs on every start.
bool g_hooked;

void setjmp_here(SH2Context& ctx, u32 resume_pc) {
    ctx.r[4] = kBuf;
    ctx.pr = resume_pc;
    hook(ctx, kSetjmp);
}
// Back to the context saved by setjmp_here, through the game's longjmp.
void longjmp_back(SH2Context& ctx, u32 pc) {
    ctx.r[4] = kBuf;
    hook(ctx, kLongjmp);
    ctx.pc = pc;
}

// One VBlank of the test program's work: a frame count in work RAM, time until
// the next VBlank, the test's callback, the stop.
void one_frame(SH2Context& ctx) {
    // Counted before the wait, so the callback finds the current frame already included.
    st32(kCounter, ld32(kCounter) + 1);
    u64 start = sat_vblanks();
    while (sat_vblanks() == start)
        tick(ctx);
    // Called before the stop test, so the last VBlank gets its callback too: with stop_vblank 4 it
    // is called with 4, and then RunStop is thrown.
    if (each_frame) each_frame(sat_vblanks());
    if (sat_vblanks() >= stop_vblank) throw RunStop{};
}
} // namespace
} // namespace statetest

namespace p_tstate {
using namespace statetest;
SH2Module module{"TSTATE", 0x06004000, 0x4000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 600, ModuleFamily::Test};
SH2Module stage{"TSTAGE", 0x060E0000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration stage_registration{stage, 601, ModuleFamily::Test};

void f_06004000(SH2Context& ctx);
void f_06004100(SH2Context& ctx);
void f_06004200(SH2Context& ctx);
void f_06004300(SH2Context& ctx);
void f_06007A84(SH2Context& ctx);
void f_060E0000(SH2Context& ctx);
Routine r_06004000{module, kEntry, f_06004000, 3};
Routine r_06004100{module, kFrame, f_06004100, 3};
Routine r_06004200{module, kPlainLoop, f_06004200, 2};
Routine r_06004300{module, kSlaveIdle, f_06004300, 3};
Routine r_06007A84{module, kGameMain, f_06007A84, 1};
Routine r_060E0000{stage, 0x060E0000, f_060E0000, 1};

void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    // The stack pointer is set before the context is saved.
    ctx.r[15] = 0x06002000;
    setjmp_here(ctx, kFrame);
    longjmp_back(ctx, kFrame);
    tasks_route(ctx, kNoPc);
}
void f_06004100(SH2Context& ctx) {
    enter(ctx, r_06004100);
    one_frame(ctx);
    setjmp_here(ctx, kFrame);
    longjmp_back(ctx, kFrame);
    tasks_route(ctx, kNoPc);
}
// The loop has no exit of its own; the RunStop thrown in one_frame ends it.
void f_06004200(SH2Context& ctx) {
    enter(ctx, r_06004200);
    for (;;)
        one_frame(ctx);
}
void f_06004300(SH2Context& ctx) {
    enter(ctx, r_06004300);
    ctx.r[14] = 0xFFFFFE11;
    for (;;) {
        u32 flags = rt::ld8(ctx.r[14]);
        // Bit 7 is the flag; writing the byte back without it clears the flag and keeps the other
        // bits, so 0x83 becomes 0x03.
        if (flags & 0x80) sh2_io_write(0xFFFFFE11, flags & 0x7F, 1);
    }
}
void f_06007A84(SH2Context& ctx) {
    enter(ctx, r_06007A84);
    resumed_at_game_main = true;
    throw RunStop{};
}
void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
}
} // namespace p_tstate

namespace statetest {

void start(const std::string& cue, bool tasks) {
    g_cfg = SaturnConfig{};
    g_cfg.headless = true;
    g_cfg.settings = "-";
    g_cfg.save = "-";
    sh2_registry_init();
    sh2_deactivate_all();
    state_ctl::reset();
    if (!g_hooked && tasks) {
        tasks_configure(kSetjmp, kLongjmp);
        g_hooked = true;
    }
    tasks_reset();
    // Drops the callback of an earlier test, whose captures may be gone; set a new one after
    // start, not before.
    each_frame = nullptr;
    resumed_at_game_main = false;
    std::string error;
    if (!cue.empty()) cdrom_open(cue, error);
    std::memset(&g_master, 0, sizeof g_master);
    g_master.poll_budget = 256;
    g_cpu = &g_master;
    g_now = 0;
    sat_set_poll_options(PollOptions{});
    video_set_options(VideoOptions{});
    video_init();
    sound_init();
    cd_init();
    onchip_reset(0);
    if (!cue.empty()) bios_boot();
    // Only the program's own module is made active; the TSTAGE overlay stays registered but
    // inactive.
    sh2_activate(&p_tstate::module);
}

void run(u32 pc, u64 stop_at, bool tasks) {
    stop_vblank = stop_at;
    machine_loop(pc, tasks);
}

std::vector<Part> parts_of(const std::vector<u8>& dump) {
    std::vector<Part> parts;
    // Skips the 12-byte header. A part is a length byte, the name, an 8-byte size and the payload:
    // "core" with 3 bytes takes 1 + 4 + 8 + 3 = 16, so the next part starts at 28.
    size_t pos = 12;
    while (pos < dump.size()) {
        Part p;
        size_t n = dump[pos++];
        p.name.assign(reinterpret_cast<const char*>(dump.data() + pos), n);
        pos += n;
        u64 size;
        std::memcpy(&size, dump.data() + pos, 8);
        pos += 8;
        p.payload.assign(dump.begin() + long(pos), dump.begin() + long(pos + size));
        pos += size;
        parts.push_back(std::move(p));
    }
    return parts;
}

std::vector<u8> dump_of(const std::vector<Part>& parts) {
    // parts_of drops the header, so it is written anew here: eight letters, then four bytes
    // holding 1, low byte first.
    std::vector<u8> out = {'S', 'A', 'T', 'S', 'T', 'A', 'T', 'E', 1, 0, 0, 0};
    for (const Part& p : parts) {
        // The length has a single byte, so a name may have at most 255 characters.
        out.push_back(u8(p.name.size()));
        out.insert(out.end(), p.name.begin(), p.name.end());
        u64 size = p.payload.size();
        const u8* s = reinterpret_cast<const u8*>(&size);
        out.insert(out.end(), s, s + 8);
        out.insert(out.end(), p.payload.begin(), p.payload.end());
    }
    return out;
}

bool poll_rewinds(std::string& log) {
    testing::internal::CaptureStderr();
    bool rewound = false;
    try {
        state_poll();
    } catch (const StateRewind&) {
        // Caught here so that the captured log is still collected below after a rewind.
        rewound = true;
    }
    log = testing::internal::GetCapturedStderr();
    return rewound;
}

} // namespace statetest
