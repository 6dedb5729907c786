// The machine loop and the slave CPU, with hand-written test routines.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/slave.h"

namespace {
std::vector<std::string> g_log;
SH2Context g_seen_slave;
int g_idle_reads;
}  // namespace

namespace p_tmach {
SH2Module module{"TMACH", 0x06004000, 0x2000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 400, ModuleFamily::Test};

void f_06004000(SH2Context& ctx);
void f_06004100(SH2Context& ctx);
void f_06004200(SH2Context& ctx);
void f_06004300(SH2Context& ctx);
void f_06004400(SH2Context& ctx);
void f_06004500(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 4};
Routine r_06004100{module, 0x06004100, f_06004100, 4};
Routine r_06004200{module, 0x06004200, f_06004200, 4};
Routine r_06004300{module, 0x06004300, f_06004300, 4};
Routine r_06004400{module, 0x06004400, f_06004400, 4};
Routine r_06004500{module, 0x06004500, f_06004500, 4};

// The master's program: a busy loop that never returns.
void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    for (;;) tick(ctx);
}

// Starts a program at 0x06004200 once, then loops.
void f_06004100(SH2Context& ctx) {
    enter(ctx, r_06004100);
    g_log.push_back("first program");
    throw ProgramStart{0x06004200};
}
void f_06004200(SH2Context& ctx) {
    enter(ctx, r_06004200);
    g_log.push_back("second program");
    throw RunStop{};
}

// The slave's entry: notes its registers, then waits on FTCSR for a kick.
void f_06004300(SH2Context& ctx) {
    enter(ctx, r_06004300);
    g_seen_slave = ctx;
    ctx.r[14] = 0xFFFFFE11;
    for (;;) {
        u32 ftcsr = rt::ld8(ctx.r[14]);
        g_idle_reads++;
        if (ftcsr & 0x80) {
            sh2_io_write(0xFFFFFE11, ftcsr & 0x7F, 1);  // clear ICF
            g_log.push_back("slave kicked");
        }
    }
}

// A busy slave that never reads FTCSR.
void f_06004400(SH2Context& ctx) {
    enter(ctx, r_06004400);
    for (;;) {
        g_idle_reads++;
        tick(ctx);
    }
}

// A slave that counts its kicks and, on every third, keeps the turn long
// enough that the master stops watching for it and sleeps.
std::atomic<int> g_kicks_seen;
void f_06004500(SH2Context& ctx) {
    enter(ctx, r_06004500);
    for (;;) {
        u32 ftcsr = rt::ld8(0xFFFFFE11);
        if (ftcsr & 0x80) {
            sh2_io_write(0xFFFFFE11, ftcsr & 0x7F, 1);
            if (++g_kicks_seen % 3 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}
}  // namespace p_tmach

namespace {

class Machine : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_tmach::module);
        g_log.clear();
        g_idle_reads = 0;
        std::memset(&g_master, 0, sizeof g_master);
        g_master.poll_budget = 256;
        g_cpu = &g_master;
        g_cfg = SaturnConfig{};
        sat_set_poll_options(PollOptions{});
    }
};

TEST_F(Machine, program_start_restarts_the_loop_at_the_new_program) {
    machine_loop(0x06004100, false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first program", "second program"}));
}

TEST_F(Machine, program_start_limit_ends_the_loop) {
    g_cfg.starts = 1;
    g_program_starts = 1;
    machine_loop(0x06004100, false);
    EXPECT_EQ(g_log, std::vector<std::string>{"first program"});
    EXPECT_STREQ(g_stop_reason, "program-start limit");
}

TEST_F(Machine, vblank_limit_stops_with_the_stop_line_and_exit_code_zero) {
    g_cfg.vblanks = 3;
    g_cfg.out = ::testing::TempDir();
    PollOptions o;
    o.vblanks = 3;
    sat_set_poll_options(o);
    EXPECT_EXIT(machine_run(0x06004000), testing::ExitedWithCode(0),
                "stopped \\(VBlank limit\\) after 3 VBlanks, 0\\.0[0-9]+ s, [0-9]+ program starts");
}

TEST_F(Machine, missing_function_is_fatal) {
    EXPECT_EXIT(machine_loop(0x06004002, false), testing::ExitedWithCode(1), "no function at 06004002");
}

TEST_F(Machine, memory_writes_apply_in_vblank_order_once) {
    std::memset(g_wram_h, 0, 0x2000);
    testing::internal::CaptureStderr();
    parse_writes("100:06001000=0A0B,50:06001002=FF,100:06001000=0C");
    apply_writes(49);
    EXPECT_EQ(g_wram_h[0x1002], 0);
    apply_writes(100);
    EXPECT_EQ(g_wram_h[0x1002], 0xFF);
    EXPECT_EQ(g_wram_h[0x1000], 0x0C);  // the later entry for the same VBlank wins
    EXPECT_EQ(g_wram_h[0x1001], 0x0B);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("write 06001000: 2 bytes"), std::string::npos) << err;
    g_wram_h[0x1000] = 0;
    apply_writes(101);
    EXPECT_EQ(g_wram_h[0x1000], 0);
}

TEST_F(Machine, malformed_memory_options_are_fatal) {
    EXPECT_EXIT(parse_writes("100:06001000=ABC"), testing::ExitedWithCode(1),
                "--write: 100:06001000=ABC is not VBLANK:ADDR=HEX");
    EXPECT_EXIT(parse_cheats("TMACH:06001000+=00"), testing::ExitedWithCode(1),
                "--cheat: TMACH:06001000\\+=00 is not MODULE:ADDR=HEX or MODULE:ADDR\\|=HEX");
    EXPECT_EXIT(parse_cheats("NOPE:06001000=00"), testing::ExitedWithCode(1), "--cheat: no module NOPE in this build");
}

TEST_F(Machine, cheats_apply_once_per_vblank_to_active_modules) {
    g_wram_h[0x7000F] = 0x01;
    parse_cheats("TMACH:0607000F|=80");
    apply_cheats(7);
    EXPECT_EQ(g_wram_h[0x7000F], 0x81);
    g_wram_h[0x7000F] = 0x01;
    apply_cheats(7);  // same VBlank: nothing
    EXPECT_EQ(g_wram_h[0x7000F], 0x01);
    sh2_deactivate_all();
    apply_cheats(8);  // module not active: skipped
    EXPECT_EQ(g_wram_h[0x7000F], 0x01);
}

TEST_F(Machine, peek_prints_words_or_only_the_address) {
    g_wram_h[0] = 0x12;
    testing::internal::CaptureStderr();
    peek("06000000:0,06000000");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  06000000:\n  06000000: 12000000\n");
}

// The slave tests run in child processes: the slave thread lives for the rest of its process.
TEST_F(Machine, slave_boots_waits_on_ftcsr_and_wakes_on_a_kick) {
    EXPECT_EXIT(
        {
            st32(0x06000250, 0x06004300);
            st32(0x060002AC, 0);
            slave_on();
            bool booted = g_seen_slave.pc == 0 && g_seen_slave.r[15] == 0x06001000 && g_seen_slave.vbr == 0x06000400 &&
                          g_seen_slave.i == 0 && g_seen_slave.cpu == 1 && ld32(0x06000244) == 0x32524453;
            int reads = g_idle_reads;
            slave_on();  // a second SSHON does not boot again
            sh2_io_write(0x01000000, 0, 2);
            // The read that went idle returns on the kick; the next one sees the capture flag.
            bool woke = g_log == std::vector<std::string>{"slave kicked"} && g_idle_reads == 2;
            slave_off();
            bool parked = !g_slave_on;
            std::exit(booted && reads == 0 && woke && parked && g_cpu == &g_master ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

// Each side's turn sometimes outlasts the other's watch, so that it sleeps and
// must be woken: every kick is still one turn of the slave, and the master
// gets each turn back.
TEST_F(Machine, every_kick_is_one_slave_turn_whether_the_waiter_watches_or_sleeps) {
    EXPECT_EXIT(
        {
            st32(0x06000250, 0x06004500);
            st32(0x060002AC, 0);
            slave_on();
            bool each = true;
            for (int i = 1; i <= 300; i++) {
                if (i % 3 == 2) std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the slave sleeps
                slave_kick();
                each = each && p_tmach::g_kicks_seen == i && g_cpu == &g_master;
            }
            slave_off();
            std::exit(each ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Machine, busy_slave_gets_64_polls_per_master_slice) {
    EXPECT_EXIT(
        {
            st32(0x06000250, 0x06004400);
            st32(0x060002AC, 0x06002000);
            slave_on();  // runs 64 polls of its own budget, then yields
            int first = g_idle_reads;
            master_poll_devices();
            int second = g_idle_reads - first;
            std::exit(first == 64 * 257 && second == 64 * 257 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
