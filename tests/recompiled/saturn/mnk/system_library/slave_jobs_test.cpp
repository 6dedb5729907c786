#include "runtime/core/config.h"
#include "runtime/core/onchip.h"
#include "runtime/core/slave.h"
#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

using namespace p_mnk::syslib::slave_job;

// The fixture's SMPC, whose commands finish at once, and a boot cell in work
// RAM whose store can be watched.
constexpr u32 kStatusFlag = smpc::kSf, kCommand = smpc::kComreg, kBootCell = 0x06040010;

inline std::vector<std::pair<u32, u32>> g_stores;

class SlaveJobs : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        put32(kStatusFlagPointer, kStatusFlag);
        put32(kCommandPointer, kCommand);
        put32(kBootCellPointer, kBootCell);
        put_bytes(kFirstCommand - 1, {0x03, 0x02}); // 0x060734C8: on, 0x060734C9: off
        g_stores.clear();
        mark_saved();
    }
    void watch(u32 lo, u32 len) {
        sh2_set_watch(lo, len);
        g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { g_stores.push_back({a, v}); };
    }
    void run(SH2Fn fn) {
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
    }
};

TEST_F(SlaveJobs, the_start_switches_the_slave_off_sets_its_entry_and_switches_it_on) {
    watch(kBootCell, 4);
    // The boot entry is set between the two commands.
    static size_t commands_before_entry = 0;
    commands_before_entry = 99;
    g_sh2_watch_report = [](u32, u32, int, const void*) { commands_before_entry = g_smpc_writes.size(); };
    run(f_06064268);
    EXPECT_EQ(smpc_writes(),
              (std::vector<std::pair<u32, u32>>{{0x63, 1}, {0x1F, 0x02}, {0x63, 1}, {0x1F, 0x03}}));
    EXPECT_EQ(commands_before_entry, 2u);
    EXPECT_EQ(get32(kBootCell), kJobLoop);
    EXPECT_EQ(get16(mnk_test::kStack - 4), kStartDelay); // the delay's counter, left in the frame
    EXPECT_EQ(ld8(kTier), 1u);
}

TEST_F(SlaveJobs, a_post_stores_the_job_and_rings_the_slave) {
    watch(0x0607B210, 0x10);
    ctx.r[4] = 0x0605CA44;
    ctx.r[5] = 7;
    run(f_0606432E);
    EXPECT_EQ(get32(kRoutine), 0x0605CA44u);
    EXPECT_EQ(get32(kArgument), 7u);
    EXPECT_EQ(g_stores, (std::vector<std::pair<u32, u32>>{{kRoutine, 0x0605CA44}, {kArgument, 7}}));
}

TEST_F(SlaveJobs, the_wait_clears_the_whole_status_and_asks_for_a_purge) {
    st16(kMasterDoorbell, 0xFFFF); // the slave's answer, already in
    ASSERT_NE(ld8(kFtcsr) & kCapture, 0u);
    watch(0xFFFFFE00 & 0xDFFFFFFF, 0x100);
    run(f_0606433E);
    EXPECT_EQ(ld8(kFtcsr) & kCapture, 0u);
    ASSERT_EQ(g_stores.size(), 2u);
    EXPECT_EQ(g_stores[0], (std::pair<u32, u32>{kFtcsr, 0}));
    EXPECT_EQ(g_stores[1].first, kCacheControlWord);
    EXPECT_EQ(g_stores[1].second & kPurgeRequest, kPurgeRequest);
}

// A job the slave runs: which CPU, its argument and where it must return.
struct Job {
    u32 cpu, r4, pr;
    bool operator==(const Job&) const = default;
};
inline std::vector<Job> g_jobs;
void job_stand_in(SH2Context& c) {
    g_jobs.push_back({u32(c.cpu), c.r[4], c.pr});
    rts(c);
}

// Each CPU's doorbell flag and the slave's own interrupt set-up.
u32 ftcsr(int cpu) {
    return g_oc[cpu].regs[0x11] & kCapture;
}
u32 slave_reg16(u32 offset) {
    return u32(g_oc[1].regs[offset] << 8 | g_oc[1].regs[offset + 1]);
}

// The slave thread lives for the rest of its process, so the run is a child's.
TEST_F(SlaveJobs, the_job_loop_parks_runs_a_posted_job_once_and_drops_a_null_job) {
    const auto slave_run = [&] {
        constexpr u32 kJob = 0x06040100, kSlaveStack = 0x06002000;
        put32(0x06000250, kJobLoop);
        put32(0x060002AC, kSlaveStack);
        RoutineOverride job(kJob, job_stand_in);
        slave_on();
        const bool parked = player_slave_parked() && g_slave.r[14] == kFtcsr &&
                            g_slave.r[15] == kSlaveStack && g_slave.i == 15 && g_oc[1].regs[0x10] == 1 &&
                            slave_reg16(0xE2) == 0 && slave_reg16(0x60) == 0;
        ctx.r[4] = 0;
        ctx.r[5] = 5;
        ctx.pr = mnk_test::kReturn;
        f_0606432E(ctx);
        const bool dropped = g_jobs.empty() && ftcsr(0) == 0 && ftcsr(1) == 0 && player_slave_parked();
        ctx.r[4] = kJob;
        ctx.r[5] = 0x12345678;
        f_0606432E(ctx);
        const bool answered = ftcsr(0) != 0;
        f_0606433E(ctx);
        const bool ran = g_jobs == std::vector<Job>{{1, 0x12345678, kJobReturn}} && ftcsr(0) == 0 &&
                         ftcsr(1) == 0 && player_slave_parked() && g_slave.r[15] == kSlaveStack;
        return (parked ? 0 : 1) | (dropped ? 0 : 2) | (answered ? 0 : 4) | (ran ? 0 : 8);
    };
    EXPECT_EXIT(std::exit(slave_run()), testing::ExitedWithCode(0), "");
}

// The real SMPC's busy flag, its reads counted: the start is left at the end
// of its first wait, before any command of its own, or after far more passes
// than the busy window takes.
struct WaitEnded {};
struct WaitedTooLong {};
constexpr u32 kMostPasses = 1000000;
inline u32 g_flag_reads;
u32 counted_smpc_read(u32 offset, int size) {
    const u32 v = real_smpc_read(offset, size);
    if ((offset & 0x7F) != 0x63) return v;
    if ((v & 1) == 0) throw WaitEnded{};
    if (++g_flag_reads > kMostPasses) throw WaitedTooLong{};
    return v;
}

// The game's INTBACK keeps the SMPC busy while it loads, with the accurate
// drive: the branch back of the wait polls nothing then, so only the pass's
// own charge lets the busy time pass. The devices run, so the run is a child's.
TEST_F(SlaveJobs, the_smpc_busy_window_of_an_intback_ends_under_the_start_in_load_timing) {
    const auto start_after_intback = [&] {
        g_cfg.accurate_drive = true;
        mmio_attach(MmioDevice::Smpc, counted_smpc_read, real_smpc_write);
        smpc_write(0x01, 0x01); // IREG0: the status
        smpc_write(0x03, 0x00); // IREG1: no peripheral data
        smpc_write(0x1F, 0x10); // INTBACK
        if ((smpc_read(0x63) & 1) == 0) return 1;
        set({.load_timing = 1, .mode = 0x0601});
        ctx.poll_budget = 0;
        try {
            run(f_06064268);
        } catch (const WaitEnded&) {
            return g_flag_reads > 1 ? 0 : 2;
        } catch (const WaitedTooLong&) {
            return 3;
        }
        return 4;
    };
    EXPECT_EXIT(std::exit(start_after_intback()), testing::ExitedWithCode(0), "");
}

// A job that moves the job loop's FTCSR register and flag onto the SMPC's
// status flag, which reads set from its third read on; the next job ends the
// run.
struct NextJob {};
inline u32 g_moved_flag_reads;
u32 moved_flag_read(u32 offset, int size) {
    if ((offset & 0x7F) != 0x63) return real_smpc_read(offset, size);
    return ++g_moved_flag_reads >= 3 ? 1 : 0;
}
void register_moving_job(SH2Context& c) {
    if (!g_jobs.empty()) throw NextJob{};
    g_jobs.push_back({u32(c.cpu), c.r[4], c.pr});
    c.r[14] = kStatusFlag;
    c.r[13] = 1;
    rts(c);
}

// The loop holds FTCSR and the capture flag in r14 and r13 for its whole run:
// its wait reads what they name, and its clear stores there. The job's answer
// still rings this CPU's own doorbell, which then stays raised.
TEST_F(SlaveJobs, the_job_loop_waits_and_clears_through_the_registers_it_holds) {
    const auto moved_wait = [&] {
        constexpr u32 kJob = 0x06040100;
        RoutineOverride job(kJob, register_moving_job);
        mmio_attach(MmioDevice::Smpc, moved_flag_read, real_smpc_write);
        put32(kRoutine, kJob);
        st16(kMasterDoorbell, 0xFFFF);
        try {
            f_060642DA(ctx);
        } catch (const NextJob&) {
            return (g_jobs.size() == 1 ? 0 : 1) | (g_moved_flag_reads == 3 ? 0 : 2) | (ftcsr(0) != 0 ? 0 : 4);
        }
        return 8;
    };
    EXPECT_EXIT(std::exit(moved_wait()), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace syslib_test
