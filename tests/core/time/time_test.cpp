// Emulated time: poll windows, device slices, the master's bus time, DMA bus
// holds, SLEEP, host-clock mode and the progress file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "runtime/core/control.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/mmio_decode.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/time.h"
#include "runtime/video/video.h"
#include "tests/support/own_process.h"

namespace {
std::vector<u32> g_taken;
}  // namespace

namespace p_ttime {
SH2Module module{"TTIME", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 430, ModuleFamily::Test};
void f_06010100(SH2Context& ctx);
void f_06010200(SH2Context& ctx);
Routine r_06010100{module, 0x06010100, f_06010100, 2};
Routine r_06010200{module, 0x06010200, f_06010200, 4};
// The watchdog's interval handler.
void f_06010100(SH2Context& ctx) {
    enter(ctx, r_06010100);
    g_taken.push_back(0x68);
    rte(ctx);
}
// The SCU's VBlank-in handler: spends three ticks.
void f_06010200(SH2Context& ctx) {
    enter(ctx, r_06010200);
    g_taken.push_back(0x40);
    ticks(ctx, 3);
    rte(ctx);
}
}  // namespace p_ttime

namespace {
constexpr u32 kVbr = 0x06000000;
constexpr u64 kSlice = 102400;
// Mid-field, so that no window is cut short by the start of a field.
constexpr u64 kStart = 5000000;

class Time : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_ttime::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        st32(kVbr + 4 * 0x68, 0x06010100);
        st32(kVbr + 4 * 0x40, 0x06010200);
        g_taken.clear();
        sat_set_poll_options(PollOptions{});
        g_now = kStart;
        onchip_reset(0);
        onchip_reset(1);
        scu_set_mask(0xBFFF);
        scu_write(0xA4, 0, 4);
        g_master = SH2Context{};
        g_master.vbr = kVbr;
        g_master.r[15] = 0x06004000;
        g_master.poll_budget = 256;
        g_slave = SH2Context{};
        g_slave.cpu = 1;
        g_slave.vbr = kVbr;
        g_slave.r[15] = 0x06005000;
        g_cpu = &g_master;
    }
    void TearDown() override { sat_set_poll_options(PollOptions{}); }

    // The watchdog of one CPU as an interval timer at level 10, overflowing
    // 256 counts of the chosen clock after now.
    static void start_watchdog(SH2Context& ctx, u32 clock) {
        onchip_write(ctx, 0xFFFFFEE3, 0xA0, 1);
        onchip_write(ctx, 0xFFFFFE80, 0xA520 | clock, 2);
    }
};

TEST_F(Time, window_ends_at_the_boundary_rounded_up_to_whole_ticks) {
    struct Case {
        u64 away;  // the next window boundary, ns after now
        u32 ticks;
    } cases[] = {
        {1000, 3},          // 1200 ns: past the boundary by less than a tick
        {200000, 256},      // far away: a full window
        {102000, 255},      {102001, 256}, {400, 1}, {401, 2}, {1, 1},
        {0, 1},             // a boundary now still moves time on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(poll_window_ticks(5000000, 5000000 + c.away), c.ticks) << c.away;
    }
    EXPECT_EQ(poll_window_ticks(5000000, 4000000), 1u);
}

TEST_F(Time, master_poll_advances_a_window_runs_the_devices_and_refills_the_budget) {
    g_now = 7 * kSlice;
    g_master.poll_budget = 0;
    u32 polls = g_poll_count;
    sh2_poll(g_master);
    EXPECT_EQ(g_now, 8 * kSlice);
    EXPECT_EQ(g_master.poll_budget, 256);
    EXPECT_EQ(g_poll_count, polls + 1);
    EXPECT_NE(g_poll_ring[polls & 0xFFF], nullptr);  // the caller is remembered
}

TEST_F(Time, poll_across_a_timer_boundary_delivers_its_interrupt) {
    start_watchdog(g_master, 0);  // phi/2: overflows 512 phi clocks (19 us) from now
    EXPECT_FALSE(onchip_deliver(g_master));
    // Recompiled code spends its budget; the poll that ends the window crosses the overflow.
    g_master.poll_budget = 1;
    for (int n = 0; n < 3; n++) tick(g_master);
    EXPECT_EQ(g_now, kStart + kSlice);
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0], 0x68u);
    EXPECT_EQ(g_master.poll_budget, 255);  // the new window less the tick that followed
}

TEST_F(Time, poll_delivers_scu_interrupts_before_the_onchip_ones_and_keeps_handler_time_spent) {
    start_watchdog(g_master, 0);
    scu_set_mask(0xBFFE);
    scu_raise(0);
    sh2_poll(g_master);
    ASSERT_EQ(g_taken.size(), 2u);
    EXPECT_EQ(g_taken[0], 0x40u);
    EXPECT_EQ(g_taken[1], 0x68u);
    EXPECT_EQ(g_master.poll_budget, 253);
}

TEST_F(Time, slave_polls_refill_its_budget_without_moving_time) {
    g_now = 3 * kSlice;
    u32 polls = g_slave_polls;
    for (int n = 0; n < 63; n++) {
        g_slave.poll_budget = -2;
        sh2_poll(g_slave);
        EXPECT_EQ(g_slave.poll_budget, 256);
    }
    EXPECT_EQ(g_now, 3 * kSlice);
    EXPECT_EQ(g_slave_polls, polls + 63);
}

TEST_F(Time, master_bus_time_is_the_masters_place_in_the_window) {
    struct Case {
        i32 budget;
        bool slave_running;
        u64 offset;
    } cases[] = {
        {256, false, 0}, {246, false, 4000}, {0, false, 102400}, {-1, false, 0}, {246, true, 0}, {300, false, 0},
    };
    g_now = 10 * kSlice;
    for (const Case& c : cases) {
        g_master.poll_budget = c.budget;
        g_cpu = c.slave_running ? &g_slave : &g_master;
        EXPECT_EQ(master_bus_time(), g_now + c.offset) << c.budget;
    }
    g_cpu = &g_master;
}

// The bus skips a device's hook before a write whose bus time cannot reach
// what the hook waits for: its bound must never fall below the master's bus
// time, and in a full window it is that time.
TEST_F(Time, bus_bound_is_never_below_the_masters_bus_time) {
    const u64 field_end = video_line_start(263);
    struct Case {
        const char* name;
        u64 now;
        bool slave_running;
        bool exact;  // the bound is the bus time itself
    } cases[] = {
        {"mid-field", 10 * kSlice, false, true},
        {"the slave running", 10 * kSlice, true, false},
        {"a window cut short by the field's start", field_end - 5000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_now = c.now;
        g_cpu = c.slave_running ? &g_slave : &g_master;
        for (i32 budget = -2; budget <= 300; budget++) {
            g_master.poll_budget = budget;
            const u64 t = master_bus_time();
            ASSERT_TRUE(mmio_decode::bus_time_may_reach(t)) << "budget " << budget;
            if (c.exact && budget >= 0 && budget <= 256) {
                ASSERT_FALSE(mmio_decode::bus_time_may_reach(t + 1)) << "budget " << budget;
            }
        }
    }
    g_cpu = &g_master;
}

TEST_F(Time, dma_bus_hold_charges_the_master_and_runs_slices_on_its_behalf) {
    struct Case {
        u64 ns;
        u32 remainder_in;
        i32 budget_in;
        i32 budget_out;
        u32 remainder_out;
        u64 slices;
    } cases[] = {
        {1000, 0, 10, 8, 200, 0},
        {1000, 0, 2, 256, 200, 1},  // continues in the next window
        {399, 0, 10, 10, 399, 0},
        {300, 200, 10, 9, 100, 0},
        {1000, 0, -1, 254, 200, 1},  // during a hold nothing is left to spend
        {2 * kSlice + 800, 0, 0, 254, 0, 3},  // the first slice only ends the spent window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ns);
        g_now = kStart;
        g_master.poll_budget = c.budget_in;
        u32 r = c.remainder_in;
        saturn_hold_dma_bus(c.ns, r);
        EXPECT_EQ(g_master.poll_budget, c.budget_out);
        EXPECT_EQ(r, c.remainder_out);
        EXPECT_EQ(g_now, kStart + c.slices * kSlice);
    }
}

TEST_F(Time, sleep_runs_slices_until_an_interrupt_wakes_the_cpu) {
    start_watchdog(g_master, 7);  // phi/8192: 256 x 8192 phi clocks, about 78 ms
    g_master.poll_budget = 0;
    sh2_sleep(g_master, 0x06001234);
    ASSERT_EQ(g_taken.size(), 1u);
    u64 due = kStart + onchip_phi_ns(256 * 8192);
    EXPECT_GE(g_now, due);
    EXPECT_LT(g_now, due + kSlice + 400);
    EXPECT_EQ(g_master.poll_budget, 256);
}

TEST_F(Time, sleep_on_the_slave_runs_no_devices) {
    start_watchdog(g_slave, 0);
    g_now = kStart + 2 * kSlice;  // the slave's overflow is already due
    scu_set_mask(0);
    scu_raise(0);  // the master's business
    sh2_sleep(g_slave, 0x06001234);
    EXPECT_EQ(g_now, kStart + 2 * kSlice);
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0], 0x68u);
    EXPECT_EQ(scu_read(0xA4, 4), 1u);
}

using TimeDeath = Time;
TEST_F(TimeDeath, sleep_that_nothing_ends_is_fatal) {
    EXPECT_EXIT(sh2_sleep(g_master, 0x06001234), ::testing::ExitedWithCode(1),
                "sleep at 06001234: nothing woke it");
    EXPECT_EXIT(sh2_sleep(g_slave, 0x06002468), ::testing::ExitedWithCode(1),
                "sleep at 06002468: nothing woke it");
}

// Only the master's loop can end the run: a stop met in device slices that
// run on the slave's turn, as a bus hold from there would run them, is met
// again at the master's next poll and ends the run in order there.
TEST_F(Time, a_stop_met_in_slices_on_the_slaves_turn_waits_for_the_masters_poll) {
    struct Case {
        const char* name;
        void (*ask)();
        const char* reason;
    };
    const Case cases[] = {
        {"the stop signal", [] { g_stop_signal = SIGINT; }, "interrupted (SIGINT)"},
        {"the VBlank limit",
         [] {
             while (sat_vblanks() < 1)
                 tick(g_master);
             PollOptions o;
             o.vblanks = sat_vblanks();
             sat_set_poll_options(o);
         },
         "VBlank limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_own_process([&] {
            c.ask();
            g_cpu = &g_slave;
            u32 remainder = 0;
            const u64 before = g_now;
            saturn_hold_dma_bus(10 * kSlice, remainder);
            EXPECT_GT(g_now, before) << "the hold ran slices";
            g_cpu = &g_master;
            g_stop_reason = nullptr;
            EXPECT_THROW(sh2_poll(g_master), RunStop);
            EXPECT_STREQ(g_stop_reason, c.reason);
        });
    }
}

TEST_F(Time, host_clock_mode_follows_the_host_and_keeps_full_windows) {
    PollOptions o;
    o.realtime = true;
    o.host_start = std::chrono::steady_clock::now() - std::chrono::seconds(2);
    sat_set_poll_options(o);
    EXPECT_GE(sat_now(), 2000000000u);
    EXPECT_LT(sat_now(), 200000000000u);
    g_master.poll_budget = 10;
    u32 r = 0;
    saturn_hold_dma_bus(5000, r);  // no charge
    EXPECT_EQ(g_master.poll_budget, 10);
    EXPECT_EQ(r, 0u);
    EXPECT_GE(master_bus_time(), 2000000000u);
    g_now = 0;
    sh2_poll(g_master);
    EXPECT_EQ(g_now, kSlice);
    EXPECT_EQ(g_master.poll_budget, 256);
}

class Progress : public Time {
  protected:
    void SetUp() override {
        Time::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("ostrel-progress-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "progress.txt").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Time::TearDown();
    }
    void configure(const std::string& file, u64 resume) {
        PollOptions o;
        o.progress = file;
        o.resume = resume;
        o.progress_keep = {{0x06001000, 2}, {0x06001100, 1}};
        sat_set_poll_options(o);
    }
    std::string contents() {
        std::ifstream f(path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(Progress, a_line_for_each_change_of_the_first_range_after_the_baseline) {
    configure(path, 0);
    st16(0x06001000, 0x0102);
    st8(0x06001100, 0x7F);
    poll_progress(1);  // the baseline
    EXPECT_FALSE(std::filesystem::exists(path));
    st8(0x06001100, 0x80);  // only a later range changes: no line
    poll_progress(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    st16(0x06001000, 0x0A0B);
    poll_progress(2);  // the same VBlank is checked once
    EXPECT_FALSE(std::filesystem::exists(path));
    poll_progress(3);
    EXPECT_EQ(contents(), "3 0A0B 80\n");
    poll_progress(4);
    st16(0x06001000, 0xFF00);
    poll_progress(5);
    EXPECT_EQ(contents(), "3 0A0B 80\n5 FF00 80\n");
}

TEST_F(Progress, nothing_is_written_before_the_resume_point) {
    configure(path, 10);
    st16(0x06001000, 1);
    poll_progress(1);
    st16(0x06001000, 2);
    poll_progress(2);  // a change below the resume VBlank: remembered, not written
    poll_progress(10);
    EXPECT_FALSE(std::filesystem::exists(path));
    st16(0x06001000, 3);
    poll_progress(11);
    EXPECT_EQ(contents(), "11 0003 00\n");
}

TEST_F(Progress, an_unwritable_file_is_noted_and_tried_again) {
    std::string bad = (dir / "missing" / "progress.txt").string();
    configure(bad, 0);
    poll_progress(1);
    ::testing::internal::CaptureStderr();
    st16(0x06001000, 1);
    poll_progress(2);
    st16(0x06001000, 2);
    poll_progress(3);
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string note = "progress: cannot write " + bad;
    size_t first = err.find(note);
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_NE(err.find(note, first + 1), std::string::npos) << err;
}

TEST_F(Progress, without_a_file_or_ranges_nothing_is_read) {
    PollOptions o;
    o.progress_keep = {{0x06001000, 2}};
    sat_set_poll_options(o);
    poll_progress(1);
    st16(0x06001000, 1);
    poll_progress(2);
    o.progress = path;
    o.progress_keep.clear();
    sat_set_poll_options(o);
    poll_progress(3);
    st16(0x06001000, 2);
    poll_progress(4);
    EXPECT_FALSE(std::filesystem::exists(path));
}
}  // namespace
