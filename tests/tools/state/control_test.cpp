// Save-state control: state files written by the background writer, the stop
// that waits for one, "--state-in", the "--rewind" hook, and the requests of
// the pause menu and practise that the poll serves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/files/files.h"
#include "runtime/core/frame.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/progress.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/time.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/state_control.h"
#include "runtime/tools/state_dump.h"
#include "runtime/tools/state_internal.h"
#include "tests/devices/bios/bios_fixture.h"
#include "tests/support/default_signals.h"
#include "tests/tools/state/state_machine.h"

using namespace statetest;
namespace fs = std::filesystem;

namespace {

std::vector<u8> dumped() {
    std::vector<u8> d;
    dump(d);
    return d;
}

std::vector<u8> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

class StateControl : public ::testing::Test {
  protected:
    void SetUp() override {
        start();
        out = dir / "run.state";
    }
    void TearDown() override {
        each_frame = nullptr;
        state_ctl::reset();
        player_state::pending = 0;
        player_state::capture = nullptr;
        player_state::restoring = false;
        player_state::practising = false;
        st16(0x0608FFB8, 0);
        practise::phase = 0;
        practise::practise_restart = false;
        player_state::slot_state.clear();
        player_state::practise_point.clear();
        player_state::run_state.clear();
    }
    // Runs with the log captured; the writer is waited for, as at the stop.
    std::string logged_run(u32 pc, u64 stop_at, bool tasks = true) {
        testing::internal::CaptureStderr();
        run(pc, stop_at, tasks);
        state_finish();
        return testing::internal::GetCapturedStderr();
    }
    // A disc that boots the test program, and the options of a whole run of it;
    // false when no disc can be made.
    bool boot_disc(SaturnConfig& config) {
        std::vector<u8> first = disc::pattern(0x4000, 5);
        config.cue = biostest::make_disc(dir, biostest::make_ip(biostest::Ip{}), first);
        if (config.cue.empty()) return false;
        const_cast<SH2Module*>(sh2_module("TSTATE"))->crc = sh2_crc32(first.data(), first.size(), 0);
        config.out = dir.path().string();
        config.save = "-";
        config.headless = true;
        config.settings = "-";
        return true;
    }
    disc::TempDir dir;
    std::string out;
};

TEST_F(StateControl, state_at_writes_one_file_at_the_first_safe_point_and_it_loads) {
    g_cfg.state_out = out;
    g_cfg.state_at = "2";
    state_init();
    state_enable();
    std::vector<u8> at_two;
    each_frame = [&](u64 v) {
        if (v == 2) at_two = dumped();
    };
    std::string log = logged_run(kEntry, 6);
    std::vector<u8> written = file_bytes(out);
    EXPECT_EQ(
        count(log, "state: VBlank 2 to " + out + ", " + std::to_string(written.size() / 1024) + " KB\n"), 1u)
        << log;
    EXPECT_EQ(count(log, " to " + out), 1u) << "once only";
    EXPECT_EQ(written, at_two);
    EXPECT_FALSE(fs::exists(file_temporary(out)));

    start();
    testing::internal::CaptureStderr();
    state_load(out);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("state: loaded " + out + " at VBlank 2, going on at 06004100"), std::string::npos)
        << log;
    EXPECT_EQ(dumped(), at_two);
    EXPECT_TRUE(state_file_name.empty());
}

TEST_F(StateControl, a_file_that_cannot_be_written_is_logged_and_play_goes_on) {
    std::ofstream(dir / "plain-file") << "x";
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"a folder that does not exist", dir / "missing/run.state"},
        {"a file where the folder should be", dir / "plain-file/run.state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        g_cfg.state_out = c.path;
        g_cfg.state_at = "1";
        state_init();
        state_enable();
        std::string log = logged_run(kEntry, 4);
        EXPECT_EQ(count(log, "state: cannot write " + c.path + "\n"), 1u) << log;
        EXPECT_EQ(sat_vblanks(), 4u);
        EXPECT_FALSE(fs::exists(c.path));
        state_ctl::reset();
    }
}

TEST_F(StateControl, a_timed_write_due_while_the_writer_runs_waits_for_a_later_safe_point) {
    g_cfg.state_out = out;
    state_enable();
    state_ctl::write_wanted = true;
    state_ctl::writer_busy = true; // a writer that has not finished yet
    each_frame = [](u64 v) {
        if (v == 3) state_ctl::writer_busy = false;
    };
    std::string log = logged_run(kEntry, 6);
    EXPECT_EQ(count(log, "state: VBlank 3 to " + out), 1u) << log;
}

TEST_F(StateControl, quitting_writes_the_stop_file_at_the_next_safe_point_then_stops) {
    g_cfg.state_out = out;
    state_enable();
    each_frame = [](u64 v) {
        if (v != 3) return;
        state_stop("Quit was chosen in the menu");
        state_stop("the window was closed"); // a second quit keeps the first reason
    };
    std::string log = logged_run(kEntry, 50);
    EXPECT_EQ(sat_vblanks(), 3u);
    EXPECT_STREQ(g_stop_reason, "Quit was chosen in the menu");
    EXPECT_NE(log.find("state: VBlank 3 to " + out), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(out));
}

TEST_F(StateControl, a_signal_stops_the_run_at_the_next_safe_point_with_its_state_file) {
    struct Case {
        const char* name;
        int signal;
        const char* reason;
    };
    const Case cases[] = {{"Ctrl-C", SIGINT, "interrupted (SIGINT)"},
                          {"SIGTERM", SIGTERM, "terminated (SIGTERM)"}};
    DefaultStopSignals defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        state_ctl::reset();
        g_stop_reason = nullptr;
        g_cfg.state_out = out;
        state_enable();
        stop_signals_catch();
        each_frame = [&](u64 v) {
            if (v == 3) std::raise(c.signal);
        };
        std::string log = logged_run(kEntry, 50);
        g_stop_signal = 0;
        // The program sees VBlank 3 after that VBlank's safe point: the next is VBlank 4's.
        EXPECT_EQ(sat_vblanks(), 4u);
        EXPECT_STREQ(g_stop_reason, c.reason);
        EXPECT_NE(log.find("state: VBlank 4 to " + out), std::string::npos) << log;
        EXPECT_TRUE(fs::exists(out));
        fs::remove(out);
    }
}

TEST_F(StateControl, quitting_stops_at_once_without_a_state_file_or_without_safe_points) {
    struct Case {
        const char* name;
        std::string state_out;
        bool enabled;
    };
    const Case cases[] = {{"no --state-out", "", true}, {"no task switching hooked", out, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_ctl::reset();
        g_cfg.state_out = c.state_out;
        if (c.enabled) state_enable();
        EXPECT_THROW(state_stop("Quit was chosen in the menu"), RunStop);
        EXPECT_STREQ(g_stop_reason, "Quit was chosen in the menu");
        EXPECT_FALSE(fs::exists(out));
    }
}

// Only the master's loop can end the run: a quit asked for on the slave's
// turn is asked for again by the master's next poll, with its own reason.
TEST_F(StateControl, a_quit_asked_for_on_the_slave_waits_for_the_masters_poll) {
    state_ctl::reset();
    g_stop_reason = nullptr;
    g_slave.cpu = 1;
    g_cpu = &g_slave;
    state_stop("the window was closed");
    state_stop("Quit was chosen in the menu"); // a second quit keeps the first reason
    g_cpu = &g_master;
    EXPECT_EQ(g_stop_reason, nullptr);
    EXPECT_THROW(state_poll(), RunStop);
    EXPECT_STREQ(g_stop_reason, "the window was closed");
}

TEST_F(StateControl, a_stop_that_finds_no_safe_moment_gives_up_after_120_vblanks) {
    g_cfg.state_out = out;
    state_enable();
    each_frame = [](u64 v) {
        if (v == 2) state_stop("the window was closed");
    };
    std::string log = logged_run(kPlainLoop, 1000); // no task switches: no safe point
    EXPECT_EQ(sat_vblanks(), 122u);
    EXPECT_STREQ(g_stop_reason, "the window was closed");
    EXPECT_NE(log.find("state: no safe moment came, so none was written at the stop\n"), std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(StateControl, every_way_a_run_ends_writes_the_stop_file_or_says_why_not) {
    const std::string no_tasks = "state: none was written at the stop: --state-out needs --tasks";
    struct Case {
        const char* name;
        bool safe_points; // the task switching is hooked
        const char* state_at;
        const char* stop_now; // a stop that cannot wait, taken at VBlank 2
        std::vector<std::string> lines;
        bool written;
    };
    const Case cases[] = {
        {"the VBlank limit", true, "", nullptr, {"state: VBlank 3 to " + out}, true},
        {"the VBlank limit after --state-at",
         true,
         "1",
         nullptr,
         {"state: VBlank 1 to " + out, "state: VBlank 3 to " + out},
         true},
        {"the VBlank limit without safe points", false, "", nullptr, {no_tasks}, false},
        {"--state-at without safe points", false, "1", nullptr, {no_tasks}, false},
        {"an exit to the system",
         true,
         "",
         "exit to the system",
         {"state: the run stopped at once (exit to the system), so none was written at the stop"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        fs::remove(out);
        g_cfg.state_out = out;
        g_cfg.state_at = c.state_at;
        PollOptions poll;
        poll.vblanks = 3;
        sat_set_poll_options(poll);
        state_init();
        if (c.safe_points) state_enable();
        const char* stop_now = c.stop_now;
        each_frame = [stop_now](u64 v) {
            if (v != 2) return;
            if (stop_now) sat_stop(stop_now);
            // The file of --state-at is out before the stop asks for its own.
            while (state_ctl::writer_busy.load())
                usleep(1000);
        };
        std::string log = logged_run(c.safe_points ? kEntry : kPlainLoop, 50);
        EXPECT_EQ(sat_vblanks(), c.stop_now ? 2u : 3u);
        EXPECT_STREQ(g_stop_reason, c.stop_now ? c.stop_now : "VBlank limit");
        for (const std::string& line : c.lines)
            EXPECT_EQ(count(log, line), 1u) << log;
        EXPECT_EQ(count(log, "state: "), c.lines.size()) << log;
        EXPECT_EQ(fs::exists(out), c.written);
    }
}

TEST_F(StateControl, option_values_are_read_whole_or_refused_at_the_start) {
    struct Good {
        std::string rewind, state_at;
        u64 from, at, vblank;
    };
    const Good goods[] = {
        {"300:600", "500", 300, 600, 500},
        {"0:0", "", 0, 0, ~u64(0)},
        {"", "18446744073709551614", ~u64(0), ~u64(0), ~u64(0) - 1},
    };
    for (const Good& g : goods) {
        state_ctl::reset();
        g_cfg.rewind = g.rewind;
        g_cfg.state_at = g.state_at;
        state_init();
        EXPECT_EQ(state_ctl::rewind_from, g.from) << g.rewind;
        EXPECT_EQ(state_ctl::rewind_at, g.at) << g.rewind;
        EXPECT_EQ(state_ctl::state_at_vblank, g.vblank) << g.state_at;
    }
    struct Bad {
        std::string rewind, state_at, message;
    };
    const Bad bads[] = {
        {"300", "", "--rewind 300 is not FROM:AT"},
        {"300:", "", "--rewind 300: is not FROM:AT"},
        {"a:b", "", "--rewind a:b is not FROM:AT"},
        {"-1:5", "", "--rewind -1:5 is not FROM:AT"},
        {"3:4:5", "", "--rewind 3:4:5 is not FROM:AT"},
        {"", "12x", "--state-at 12x is not a VBlank number"},
        {"", "18446744073709551616", "--state-at 18446744073709551616 is not a VBlank number"},
    };
    for (const Bad& b : bads) {
        g_cfg.rewind = b.rewind;
        g_cfg.state_at = b.state_at;
        EXPECT_EXIT(state_init(), testing::ExitedWithCode(1), b.message) << b.message;
    }
}

TEST_F(StateControl, the_rewind_hook_keeps_once_and_goes_back_once) {
    g_cfg.rewind = "2:4";
    state_init();
    std::vector<u64> seen;
    each_frame = [&](u64 v) { seen.push_back(v); };
    std::string log = logged_run(kEntry, 7);
    EXPECT_EQ(seen, (std::vector<u64>{1, 2, 3, 4, 3, 4, 5, 6, 7}));
    EXPECT_EQ(count(log, "state: VBlank 2 kept to go back to\n"), 1u) << log;
    EXPECT_EQ(count(log, "state: VBlank 4 back to 2, going on at 06004100\n"), 1u) << log;
}

TEST_F(StateControl, a_state_file_that_cannot_be_read_stops_the_run_naming_it) {
    run(kEntry, 2);
    std::vector<u8> cut = dumped();
    cut.resize(cut.size() - 10);
    std::string damaged = dir / "damaged.state";
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), long(cut.size()));
    std::string fifo = dir / "fifo.state";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {dir / "missing.state", "cannot open it"},
        {damaged, "cut short"},
        {dir.path().string(), "cannot open it: it is not a file"},
        {fifo, "cannot open it: it is not a file"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(state_load(c.path), testing::ExitedWithCode(1),
                    "FATAL\\] state " + c.path + ": " + c.message + "\n")
            << c.path;
}

// The whole start: the disc boots, the state file replaces the machine before
// the first instruction, and the run goes on where the file was taken.
TEST_F(StateControl, a_state_in_file_is_loaded_at_the_start_and_the_run_goes_on_there) {
    biostest::UserFolder home;
    SaturnConfig config;
    if (!boot_disc(config)) GTEST_SKIP() << "genisoimage is missing";
    const std::string cue = config.cue;
    config.state_in = dir / "in.state";
    config.vblanks = 6;
    EXPECT_EXIT(
        {
            start(cue, false);
            each_frame = [&](u64 v) {
                if (v != 3) return;
                g_master.pc = kPlainLoop; // where the test program goes on
                std::vector<u8> d = dumped();
                std::ofstream(config.state_in, std::ios::binary)
                    .write(reinterpret_cast<const char*>(d.data()), long(d.size()));
            };
            run(kPlainLoop, 4, false);
            each_frame = nullptr;
            stop_vblank = ~u64(0);
            saturn_main(config);
        },
        testing::ExitedWithCode(0),
        "state: loaded .*in.state at VBlank 3, going on at 06004200\n(.|\n)*stopped \\(VBlank limit\\) after "
        "6 "
        "VBlanks");
}

// The whole run without the game's task switching hooked: each state option
// that needs it says so once.
TEST_F(StateControl, a_run_without_tasks_says_that_rewind_and_state_out_need_them) {
    biostest::UserFolder home;
    SaturnConfig config;
    if (!boot_disc(config)) GTEST_SKIP() << "genisoimage is missing";
    const std::string cue = config.cue;
    config.state_out = out;
    config.rewind = "100:200";
    config.vblanks = 3;
    EXPECT_EXIT(
        {
            start(cue, false);
            saturn_main(config);
        },
        testing::ExitedWithCode(0),
        "state: --rewind needs --tasks(.|\n)*stopped \\((.|\n)*"
        "state: none was written at the stop: --state-out needs --tasks");
}

// In a child process: the load switches the slave CPU on, and its thread lives on.
TEST_F(StateControl, a_pending_load_is_served_outside_interrupt_handlers_and_goes_on_at_the_game) {
    EXPECT_EXIT(
        {
            st32(0x06000250, kSlaveIdle);
            st32(0x060002AC, 0x06001000);
            run(kEntry, 2);
            player_state::slot_state = dumped();
            player_state::pending = player_state::load;
            sat_set_interrupt_depth(1);
            state_poll(); // inside a handler: not yet
            sat_set_interrupt_depth(0);
            bool waited = !player_state::restoring;
            std::vector<u64> seen;
            each_frame = [&](u64 v) { seen.push_back(v); };
            run(kFrame, 20);
            bool ok = waited && resumed_at_game_main && sat_vblanks() == 2 && seen.empty() &&
                      !player_state::restoring && player_state::pending == 0 && g_slave_on &&
                      g_slave.r[15] == g_parked_sp;
            _exit(ok ? 0
                     : 3); // no destructors: threads of the parent, such as the line workers, are not here
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(StateControl, each_request_loads_its_own_dump) {
    // A slot is tried before it is loaded, so it must be one this build reads.
    const std::vector<u8> slot = dumped(), point = {2}, run_state = {3};
    struct Case {
        int action;
        bool restart;
        bool with_run;
        const std::vector<u8>* source;
    };
    const Case cases[] = {
        {player_state::load, false, true, &player_state::slot_state},
        {player_state::retry_point, false, true, &player_state::practise_point},
        {player_state::retry_point, true, true, &player_state::run_state},
        {player_state::retry_point, true, false, &player_state::practise_point},
        {player_state::finish_practise, false, true, &player_state::run_state},
        {player_state::finish_practise, false, false, &player_state::practise_point},
    };
    for (const Case& c : cases) {
        player_state::slot_state = slot;
        player_state::practise_point = point;
        player_state::run_state = c.with_run ? run_state : std::vector<u8>{};
        practise::practise_restart = c.restart;
        player_state::pending = c.action;
        player_state::restoring = false;
        EXPECT_THROW(state_poll(), StateRewind) << c.action;
        EXPECT_TRUE(player_state::restoring);
        EXPECT_EQ(state_ctl::state_source, c.source) << c.action << " " << c.restart << " " << c.with_run;
    }
}

TEST_F(StateControl, a_request_without_a_safe_moment_is_dropped_after_180_vblanks) {
    static bool captured;
    player_state::pending = player_state::save;
    player_state::capture = [] { captured = true; }; // the game never reaches its capture point
    player_state::request_vblank = 0;
    u64 dropped_at = 0;
    each_frame = [&](u64 v) {
        if (player_state::pending == 0 && dropped_at == 0) dropped_at = v;
    };
    std::string log = logged_run(kEntry, 184);
    EXPECT_EQ(dropped_at, 181u);
    EXPECT_EQ(player_state::capture, nullptr);
    EXPECT_FALSE(captured);
    EXPECT_EQ(count(log, "State unavailable here Try again during gameplay.\n"), 1u) << log;
}

TEST_F(StateControl, practise_waits_give_up_and_a_left_section_is_retried) {
    struct Case {
        const char* name;
        int phase;
        u64 waited;
        bool in_play;
        bool same_stage;
        int action;
        const char* notice;
    };
    const Case cases[] = {
        {"the stage is still loading", 2, 1800, false, true, 0, nullptr},
        {"the stage never came", 2, 1801, false, true, player_state::finish_practise,
         "Stage could not be loaded"},
        {"still seeking the boss", 3, 89999, true, true, 0, nullptr},
        {"the game left play while seeking the boss", 3, 5, false, true, player_state::finish_practise,
         "Boss entrance could not be reached"},
        {"the boss never came", 3, 90001, true, true, player_state::finish_practise,
         "Boss entrance could not be reached"},
        {"the section goes on", 4, 0, true, true, 0, nullptr},
        {"the section's stage ended", 4, 0, true, false, player_state::retry_point, nullptr},
        {"the game left play in the section", 4, 0, false, true, player_state::retry_point, nullptr},
    };
    player_state::practising = true;
    player_state::practise_point = {9};
    practise::section_stage = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        practise::phase = c.phase;
        practise::stage_started_at = sat_vblanks() - c.waited;
        st16(0x0608FFB8, c.in_play ? 0x0602 : 0); // mode 6, sub-mode 2: in play
        st32(0x06090114, c.same_stage ? 3 : 4);
        player_state::pending = 0;
        std::string log;
        const bool rewound = poll_rewinds(log);
        EXPECT_EQ(player_state::pending, c.action);
        EXPECT_EQ(rewound, c.action != 0) << "a load is served on the spot";
        if (c.notice) {
            EXPECT_NE(log.find(std::string(c.notice) + " \n"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

} // namespace
