// The board's parts of the machine loop: calls through a register, the bus
// hold, INTBACK's timing and the firmware's clock change.
#include <SDL3/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/board/board.h"
#include "runtime/board/board_boot.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/machine_board.h"
#include "runtime/board/video_board.h"
#include "runtime/core/config.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/overlay.h"
#include "runtime/core/progress.h"
#include "runtime/core/registry.h"
#include "runtime/core/scu.h"
#include "runtime/core/slave.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc.h"
#include "runtime/host/window.h"
#include "runtime/tools/movie.h"
#include "runtime/video/frame.h"
#include "runtime/video/video.h"
#include "tests/support/default_signals.h"
#include "tests/support/read_file.h"
#include "tests/support/xvfb.h"

#ifdef OSTREL_TEST_X11
#include <X11/Xlib.h>
#endif

namespace {

int g_calls;
// Where a routine that must not be optimised away puts what it reads.
volatile u32 g_sink;
// What the slave asks for just before it starts its DMA.
void (*g_slave_asks)();

class BoardMachine : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cfg = SaturnConfig{};
        sat_set_poll_options(PollOptions{});
        std::memset(&g_master, 0, sizeof g_master);
        g_master.poll_budget = 256;
        g_cpu = &g_master;
        stv_blank_memory();
        g_board.path = "-";
        g_calls = 0;
        scu_set_mask(0xBFFF); // no interrupt left to take from a test before
        scu_write(0xA4, 0, 4);
    }
};

TEST_F(BoardMachine, the_cabinet_and_services_entries_are_called_directly_in_any_mirror) {
    RoutineOverride cabinet(0x06010000, [](SH2Context&) { g_calls += 1; });
    RoutineOverride services(0x06000C00, [](SH2Context&) { g_calls += 100; });
    ostrel_call(g_master, 0x26010000);
    ostrel_call(g_master, 0x06000C00);
    EXPECT_EQ(g_calls, 101);
}

TEST_F(BoardMachine, the_bus_hold_carries_time_below_a_tick) {
    stv_timing::bus_remainder_ns = 0;
    g_master.poll_budget = 200;
    stv_hold_bus(399);
    EXPECT_EQ(g_master.poll_budget, 200);
    stv_hold_bus(399);
    EXPECT_EQ(g_master.poll_budget, 199);
    EXPECT_EQ(stv_timing::bus_remainder_ns, 398u);
}

TEST_F(BoardMachine, intback_status_keeps_the_smpc_busy_then_raises_its_interrupt) {
    smpc_write(0x01, 0x01); // IREG0: status
    smpc_write(0x03, 0x00); // IREG1: no peripheral data
    u64 start = master_bus_time();
    smpc_write(0x1F, 0x10);
    EXPECT_EQ(smpc_read(0x63), 1);
    EXPECT_EQ(smpc_read(0x21), 0x80); // OREG0
    EXPECT_EQ(smpc_read(0x5F), 0x10); // OREG31
    while (master_bus_time() < start + 261000) {
        EXPECT_EQ(smpc_read(0x63), 1);
        sh2_poll(g_master);
    }
    EXPECT_EQ(smpc_read(0x63), 0);
}

TEST_F(BoardMachine, intback_shows_the_cabinet_clock_when_it_holds_a_setting) {
    g_cfg.clock = 854452800; // 1997-01-28 12:00:00
    const u8 set[7] = {0x20, 0x24, 0x12, 0x25, 0x08, 0x30, 0x00};
    stv_clock_set(set);
    smpc_write(0x01, 0x01);
    smpc_write(0x03, 0x00);
    smpc_write(0x1F, 0x10);
    const u32 oreg1 = 0x23;
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(smpc_read(oreg1 + 2 * u32(i)), set[i]) << i;
    EXPECT_TRUE(g_board.clock_dirty);
    EXPECT_EQ(g_board.countdown, 2);
}

TEST_F(BoardMachine, the_firmware_clock_change_selects_the_clock_and_the_display_mode) {
    g_master.r[4] = 3;
    g_master.i = 3;
    stv_firmware_clock(g_master);
    EXPECT_EQ(rt::ld32(0x06000324), 1u);
    EXPECT_EQ(rt::ld16(0x25F80000), 0x0001u);
    EXPECT_EQ(g_master.i, 3u);
    g_master.r[4] = 0;
    stv_firmware_clock(g_master);
    EXPECT_EQ(rt::ld32(0x06000324), 0u);
    EXPECT_EQ(rt::ld16(0x25F80000), 0x0000u);
}


// The raster line in progress at t on the clock's current grid.
u64 line_at(u64 t) {
    const u64 d = t - video_line_start(0);
    return d / 572000 * 9 + d % 572000 * 9 / 572000;
}

TEST_F(BoardMachine, the_firmware_clock_change_restarts_the_fields_and_waits_for_the_sync) {
    constexpr u64 kSlice = 256 * 400;
    struct Case {
        bool from, to;
    } const cases[] = {{false, true}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        onchip_set_clock(c.from);
        g_vdp2_regs[0x20] = 0xAB;
        const u64 start = sat_now(), settle = onchip_phi_ns(0x4000);
        g_master.r[4] = c.to;
        stv_firmware_clock(g_master);

        // The restart comes once the old clock has settled, at most one slice late.
        const u64 restart = video_quiet_until() + 4 * video_frame_ns() - 100000000;
        EXPECT_GE(restart, start + settle);
        EXPECT_LT(restart, start + settle + kSlice);
        EXPECT_LE(video_line_start(0), restart);
        EXPECT_GT(video_line_start(1), restart);
        EXPECT_EQ(g_vdp2_regs[0x20], 0);

        // Lines count from the restart, and the quiet time has passed.
        const u64 now = sat_now(), t = restart + 100000000;
        EXPECT_EQ(video_raster_line(), line_at(now));
        EXPECT_GE(now, t);
        u64 waited_line = line_at(t);
        if (c.from != c.to) {
            const u64 f = waited_line % 263;
            if (f < 237) waited_line += 237 - f;
            if (f >= 240) waited_line += 500 - f;
            EXPECT_GE(now, video_line_start(waited_line));
        }
        // Then only as far as the first HBlank a slice end meets (a slice is
        // 1.6 lines, so that can take a few).
        EXPECT_NE(rt::ld16(0x25F80004) & 4, 0);
        EXPECT_GE(video_raster_line(), waited_line);
        EXPECT_LT(video_raster_line(), waited_line + 8);
    }
}

// A DMA that the slave starts in play holds none of the master's bus, so it
// runs no slice of the master's: a stop met then is met by the master's next
// poll, and the run ends in order with the stop line.
TEST_F(BoardMachine, a_stop_met_as_the_slave_starts_a_video_dma_in_play_ends_the_run_in_order) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*ask)();
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"the stop signal", [] { g_stop_signal = SIGINT; }, 130,
         "stopped \\(interrupted \\(SIGINT\\)\\) after [0-9]+ VBlanks"},
        {"the VBlank limit",
         [] {
             while (sat_vblanks() < 1)
                 tick(g_slave);
             PollOptions o = sat_poll_options();
             o.vblanks = sat_vblanks();
             sat_set_poll_options(o);
         },
         0, "stopped \\(VBlank limit\\) after 1 VBlanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_slave_asks = c.ask;
        g_cfg.out = ::testing::TempDir();
        RoutineOverride master(0x06030000, [](SH2Context& ctx) {
            slave_on();
            for (;;)
                tick(ctx);
        });
        RoutineOverride slave(0x000031A0, [](SH2Context& ctx) {
            st8(0x0608DA80, 6); // play, before the player block is set up
            st32(0x060BD9A8, 0);
            g_slave_asks();
            scu_write(0x00, 0x06040000, 4); // level 0: 64 KiB from work RAM to VDP1
            scu_write(0x04, 0x05C00000, 4);
            scu_write(0x08, 0x10000, 4);
            scu_write(0x0C, 0x101, 4);
            scu_write(0x14, 7, 4); // started by the enable write
            scu_write(0x10, 0x101, 4);
            for (;;)
                tick(ctx);
        });
        EXPECT_EXIT(machine_run(0x06030000), ::testing::ExitedWithCode(c.status), c.line);
    }
}

// Where the game's code spins without charging time, so that no poll ever
// comes back: the master, the slave on a turn that the master's poll gave it,
// or the slave on the first turn of its start from the master's game code.
enum class Spinner { master, slave_at_poll, slave_at_start };
constexpr u32 kMasterSpinPc = 0x06031230, kSlaveSpinPc = 0x06045670;

struct StuckCase {
    const char* name;
    Spinner spinner;
    int signal;        // 0 for none
    bool during;       // the stop comes from the spin, after it began, instead of before it
    bool close;        // the window is closed, before the signal, if any
    const char* line;  // the stop line's reason
};
const StuckCase* g_stuck;

#ifdef OSTREL_TEST_X11
// The X11 window of the host and a connection of the test's own to its server.
unsigned long g_x_window;
Display* g_x_display;

void open_a_window_to_close() {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11");
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    g_cfg.settings = "-";
    if (host_open()) {
        g_x_window = (unsigned long)SDL_GetNumberProperty(SDL_GetWindowProperties(host_sdl_window()),
                                                          SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0);
        g_x_display = XOpenDisplay(nullptr);
    }
    if (g_x_window && g_x_display) return;
    std::fprintf(stderr, "no X11 window to close: %s\n", SDL_GetError());
    std::_Exit(2);
}

// What a window manager sends when the player closes the window. Once the
// server has answered the sync, it has passed the request on to the host's
// connection.
void close_the_window() {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = g_x_window;
    e.xclient.message_type = XInternAtom(g_x_display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(g_x_display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(g_x_display, g_x_window, False, NoEventMask, &e);
    XSync(g_x_display, False);
}
#endif

void stop_now() {
#ifdef OSTREL_TEST_X11
    if (g_stuck->close) close_the_window();
#endif
    if (g_stuck->signal) std::raise(g_stuck->signal);
}

// Reads a word for ever, charging nothing, at a place of its own.
[[noreturn]] void spin(SH2Context& ctx, u32 pc) {
    ctx.pc = pc;
    ctx.pr = pc + 0x100;
    if (!g_stuck->during) stop_now();
    for (u32 n = 0;; n++) {
        g_sink = ld32(0x06000000);
        if (g_stuck->during && n == 1000) stop_now();
    }
}

// The run of a case, in the death test's child; the routines stand in for
// the master's program and the slave's entry.
void run_stuck(const StuckCase& c) {
    g_stuck = &c;
    RoutineOverride master(0x06030000, [](SH2Context& ctx) {
        for (int i = 0; i < 2000; i++)
            tick(ctx);
        if (g_stuck->spinner == Spinner::master) spin(ctx, kMasterSpinPc);
        slave_on();
        for (;;)
            tick(ctx);
    });
    RoutineOverride slave(0x000031A0, [](SH2Context& ctx) {
        // Its next turn is one the master's device poll gives it.
        if (g_stuck->spinner == Spinner::slave_at_poll) to_master();
        spin(ctx, kSlaveSpinPc);
    });
    default_stop_signals();
    stop_signals_catch();
    machine_run(0x06030000);
}

// The stop line, the place the CPU that holds the turn was stuck at, and the
// line saying why no state was taken.
std::string stuck_lines(const StuckCase& c) {
    const bool slave = c.spinner != Spinner::master;
    char place[96];
    std::snprintf(place, sizeof place, "the game's code%s at %08X \\(pr %08X\\)", slave ? " on the slave" : "",
                  slave ? kSlaveSpinPc : kMasterSpinPc, (slave ? kSlaveSpinPc : kMasterSpinPc) + 0x100);
    return std::string("stopped \\(") + c.line + "\\) after [0-9]+ VBlanks(.|\n)*" + place +
           " no longer came back to its polls(.|\n)*state: none was written at the stop";
}

// A stop signal that comes while the game's code spins without charging time
// still ends the run, within the watchdog's grace: the stop line, the place
// it was stuck at, the saves, and a line saying why no state was taken;
// whether the signal came before the spin or during it, and whichever CPU
// spins.
TEST_F(BoardMachine, a_stop_signal_ends_a_run_whose_code_no_longer_polls) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const StuckCase cases[] = {
        {"SIGTERM before the spin", Spinner::master, SIGTERM, false, false, "terminated \\(SIGTERM\\)"},
        {"SIGINT during the spin", Spinner::master, SIGINT, true, false, "interrupted \\(SIGINT\\)"},
        {"SIGHUP during the spin", Spinner::master, SIGHUP, true, false, "hung up \\(SIGHUP\\)"},
        {"SIGTERM during the slave's spin on a turn from a poll", Spinner::slave_at_poll, SIGTERM, true, false,
         "terminated \\(SIGTERM\\)"},
        {"SIGINT during the slave's spin at its start", Spinner::slave_at_start, SIGINT, true, false,
         "interrupted \\(SIGINT\\)"},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_cfg.out = ::testing::TempDir();
        g_cfg.state_out = ::testing::TempDir() + "/stuck.state";
        EXPECT_EXIT(run_stuck(c), ::testing::ExitedWithCode(128 + c.signal), stuck_lines(c));
    }
}

// Closing the window while the game's code spins ends the run as a close
// does, through the watchdog: its events are read off the stuck main thread.
// The close is a real request sent to the window on an Xvfb server. A signal
// after it bounds a run that would miss it, which would stop for the signal;
// the signal's status stays the run's, as it does for a close at a poll.
TEST_F(BoardMachine, closing_the_window_ends_a_run_whose_code_no_longer_polls) {
#ifndef OSTREL_TEST_X11
    GTEST_SKIP() << "built without X11";
#else
    Xvfb server;
    if (!server.start()) GTEST_SKIP() << "no Xvfb server";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const StuckCase cases[] = {
        {"the master spins", Spinner::master, SIGTERM, true, true, "the window was closed"},
        {"the slave spins on a turn from a poll", Spinner::slave_at_poll, SIGTERM, true, true,
         "the window was closed"},
        {"the master spins, and no signal comes", Spinner::master, 0, true, true, "the window was closed"},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_cfg.out = ::testing::TempDir();
        g_cfg.state_out = ::testing::TempDir() + "/stuck.state";
        EXPECT_EXIT(
            {
                open_a_window_to_close();
                run_stuck(c);
            },
            ::testing::ExitedWithCode(c.signal ? 128 + c.signal : 0), stuck_lines(c));
    }
#endif
}

// Made by the stuck code just before it meets its own fatal error.
std::string g_fatal_marker;

// A fatal error that the stuck code meets while the watchdog's stop runs
// starts no second stop beside it: the watchdog's stop ends the run, with its
// status and its one join of the movie, and no line of the error comes. The
// stop's join (a stand-in ffmpeg) waits until the error has come.
TEST_F(BoardMachine, a_fatal_error_while_the_watchdogs_stop_runs_makes_no_second_stop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "fatal-in-the-watchdogs-stop";
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    g_fatal_marker = (folder / "fatal").string();
    std::ofstream(folder / "bin" / "ffmpeg") << "#!/bin/sh\n"
                                                "d=\"$(dirname \"$0\")\"\n"
                                                "n=$(ls \"$d\" | grep -c '^args')\n"
                                                ": > \"$d/args.$n\"\n"
                                                "if [ \"$n\" = 0 ]; then exec cat > /dev/null; fi\n"
                                                "while [ ! -e \"$d/../fatal\" ]; do sleep 0.01; done\n";
    fs::permissions(folder / "bin" / "ffmpeg", fs::perms::owner_all);
    const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", ((folder / "bin").string() + ":" + old_path).c_str(), 1);
    g_cfg.out = folder.string();
    g_cfg.video = (folder / "run.mp4").string();
    const fs::path err = folder / "stderr.txt";
    EXPECT_EXIT(
        {
            const int log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log < 0 || dup2(log, 2) < 0) std::_Exit(3);
            RoutineOverride master(0x06030000, [](SH2Context& ctx) {
                for (int i = 0; i < 2000; i++)
                    tick(ctx);
                Frame frame;
                frame.width = frame.height = 4;
                frame.pixels.assign(16, 0);
                movie_frame(frame);
                ctx.pc = kMasterSpinPc;
                ctx.pr = kMasterSpinPc + 0x100;
                std::raise(SIGTERM);
                for (;;) {
                    g_sink = ld32(0x06000000);
                    if (!g_stopping.load()) continue;
                    std::ofstream{g_fatal_marker};
                    sat_fatal("the stuck code's own error");
                }
            });
            default_stop_signals();
            stop_signals_catch();
            machine_run(0x06030000);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    setenv("PATH", old_path.c_str(), 1);
    const std::string lines = read_file(err);
    EXPECT_NE(lines.find("] stopped (terminated (SIGTERM)) after "), std::string::npos) << lines;
    EXPECT_NE(lines.find(" no longer came back to its polls"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("FATAL"), std::string::npos) << lines;
    EXPECT_TRUE(fs::exists(folder / "fatal"));
    EXPECT_TRUE(fs::exists(folder / "bin" / "args.1"));
    EXPECT_FALSE(fs::exists(folder / "bin" / "args.2")) << "a second join";
    g_cfg = SaturnConfig{};
}

} // namespace
