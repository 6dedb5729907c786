// The slave SH-2's start, job loop, post and wait, and the idle routine's
// sleep and the words after it.
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/slave.h"
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// kFtcsr is the status byte of the SH-2's free-running timer; its bit 7 is the input capture flag
// with which the two processors signal each other.
constexpr u32 kFtcsr = 0xFFFFFE11, kCcr = 0xFFFFFE92, kCcrLow = 0xFFFFFE93;
constexpr u32 kComreg = 0x1F, kSf = 0x63;
constexpr u32 kStartVector = 0x06000250, kJobLoop = 0x0605EE9A, kJobReturn = 0x0605EEEA;

std::vector<std::pair<u32, u32>> g_smpc_writes;
// Commands finish at once.
void finishing_write(u32 offset, u32 value, int) {
    // The offset is reduced to the SMPC's 0x80-byte register window, so the recorded pairs compare
    // directly with kSf and kComreg.
    g_smpc_writes.push_back({offset & 0x7F, value & 0xFF});
    g_smpc[offset & 0x7F] = u8(value);
    // The real chip clears SF when a command completes. Doing it within the write means that code
    // polling SF sees the command finished at its first look.
    if ((offset & 0x7F) == kComreg) g_smpc[kSf] = 0;
}

class SlaveJobs : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        g_smpc_writes.clear();
        mmio_attach(MmioDevice::Smpc, fake_smpc_read, finishing_write);
        // The start reads its register addresses, vector address and command codes from memory, so
        // these stand in for the program's constants and must be in place before it runs.
        put32(slave::kStartVectorPointer, kStartVector);
        put32(slave::kCommandRegisterPointer, 0x2010001F);
        put32(slave::kStatusFlagPointer, 0x20100063);
        put_bytes(slave::kSlaveOnCommand, {0x02, 0x03});
    }
};

TEST_F(SlaveJobs, the_start_switches_the_slave_off_sets_the_job_loop_and_switches_it_on) {
    // The watch report below is a lambda without captures, so the count has to be static. It is
    // set to 99 on each run, a value that cannot be mistaken for the expected 2.
    static size_t writes_before_vector;
    writes_before_vector = 99;
    put32(slave::kJobSpare, 0x1234);
    sh2_set_watch(kStartVector, 4);
    g_sh2_watch_report = [](u32, u32, int, const void*) { writes_before_vector = g_smpc_writes.size(); };
    run_saved(f_0605EE28);
    EXPECT_EQ(g_smpc_writes,
              (std::vector<std::pair<u32, u32>>{{kSf, 1}, {kComreg, 3}, {kSf, 1}, {kComreg, 2}}));
    // Two SMPC writes, SF and the off command, had been made when the vector was stored. The slave
    // is therefore stopped while its entry point changes, and is switched on only after that.
    EXPECT_EQ(writes_before_vector, 2u);
    EXPECT_EQ(get32(kStartVector), kJobLoop);
    EXPECT_EQ(get16(kStack - 4), 1000u);
    EXPECT_EQ(get32(slave::kJobSpare), 0u);
    EXPECT_EQ(ld8(0xFFFFFE10), 1u);
}

TEST_F(SlaveJobs, a_post_stores_the_job_and_the_wait_takes_the_answer) {
    // The watched 12 bytes also cover the long at 0x060788E0 between the routine and its argument;
    // the expected list shows that a post does not write it.
    watch(0x060788DC, 12);
    ctx.r[4] = 0x0605929C;
    ctx.r[5] = 9;
    run_saved(f_0605EEEE);
    EXPECT_EQ(g_stores, (std::vector<Store>{{0x060788DC, 0x0605929C, 4}, {0x060788E4, 9, 4}}));

    st8(kCcr, 0x0B);
    // A write here raises the master's input capture flag. With the flag set beforehand the wait
    // has nothing to wait for and returns at once, after clearing it.
    st16(0x21800000, 0xFFFF); // the slave's answer, already in
    ASSERT_NE(ld8(kFtcsr) & 0x80, 0u);
    run_saved(f_0605EEFE);
    EXPECT_EQ(ld8(kFtcsr) & 0x80, 0u);
    // The preset control byte must survive the wait, while bit 0x10 is expected in the byte after
    // it.
    EXPECT_EQ(ld8(kCcr), 0x0Bu);
    EXPECT_NE(ld8(kCcrLow) & 0x10, 0u);
}

struct Stop {};
// The third field depends on who records it: stopping_job stores the interrupt level there,
// job_stand_in the number of the processor that ran the job.
struct Job {
    u32 r4, pr, i;
    bool operator==(const Job&) const = default;
};
std::vector<Job> g_jobs;
// Ends the loop on its second run.
void stopping_job(SH2Context& c) {
    g_jobs.push_back({c.r[4], c.pr, c.i});
    // The job loop has no exit of its own, so the exception unwinds through it to the
    // EXPECT_THROW.
    if (g_jobs.size() == 2) throw Stop{};
    rts(c);
}

// On the master, whose answer signal raises its own capture flag, the loop
// runs the posted job again at once; the second run ends the test.
TEST_F(SlaveJobs, the_loop_runs_the_posted_job_at_each_signal) {
    constexpr u32 kJob = 0x06040100;
    g_jobs.clear();
    stand_in(kJob, stopping_job);
    put32(slave::kJobRoutine, kJob);
    put32(slave::kJobArgument, 0x12345678);
    st16(0x21800000, 0xFFFF);
    ctx.pr = kReturn;
    EXPECT_THROW(f_0605EE9A(ctx), Stop);
    EXPECT_EQ(g_jobs, (std::vector<Job>{{0x12345678, kJobReturn, 15}, {0x12345678, kJobReturn, 15}}));
    EXPECT_EQ(ctx.r[14], kFtcsr);
    EXPECT_EQ(ld8(0xFFFFFE10), 1u);
    // The loop is expected to run at level 15 with the timer's interrupts off and both on-chip
    // priority words at 0, since it watches the capture flag itself.
    EXPECT_EQ(ld16(0xFFFFFEE2), 0u);
    EXPECT_EQ(ld16(0xFFFFFE60), 0u);
}

void job_stand_in(SH2Context& c) {
    g_jobs.push_back({c.r[4], c.pr, u32(c.cpu)});
    rts(c);
}
void firmware_slave_start(SH2Context& c) {
    // Entering at level 0 makes the later check for level 15 prove that the job loop raised it.
    c.i = 0;
    jump_via(c, ld32(kStartVector));
}

// The slave thread lives for the rest of its process, so the run is a child's.
TEST_F(SlaveJobs, the_slave_parks_drops_a_null_job_and_runs_a_posted_one) {
    const auto slave_run = [&] {
        constexpr u32 kJob = 0x06040100, kSlaveStack = 0x06002000;
        put32(kStartVector, kJobLoop);
        put32(0x060002AC, kSlaveStack);
        RoutineOverride start(0x000031A0, firmware_slave_start);
        RoutineOverride job(kJob, job_stand_in);
        g_jobs.clear();
        slave_on();
        const bool parked = player_slave_parked() && g_slave.r[14] == kFtcsr &&
                            g_slave.r[15] == kSlaveStack && g_slave.i == 15;
        ctx.r[4] = 0;
        ctx.r[5] = 5;
        ctx.pr = kReturn;
        f_0605EEEE(ctx);
        // A null job must leave no trace: nothing recorded, no answer flag on the master, and the
        // slave parked again for the next post.
        const bool dropped = g_jobs.empty() && (g_oc[0].regs[0x11] & 0x80) == 0 && player_slave_parked();
        ctx.r[4] = kJob;
        ctx.r[5] = 0x12345678;
        f_0605EEEE(ctx);
        f_0605EEFE(ctx);
        const bool ran = g_jobs == std::vector<Job>{{0x12345678, kJobReturn, 1}} &&
                         (g_oc[0].regs[0x11] & 0x80) == 0 && player_slave_parked();
        // One bit per failed stage, so the child's exit code tells which went wrong: 0 is success,
        // and 5 would mean that parking and the posted job failed.
        return (parked ? 0 : 1) | (dropped ? 0 : 2) | (ran ? 0 : 4);
    };
    EXPECT_EXIT(std::exit(slave_run()), testing::ExitedWithCode(0), "");
}

constexpr u32 kVbr = 0x06000000, kHandler = 0x06001F00;
u32 g_handled = 0;
void vblank_handler(SH2Context& c) {
    g_handled++;
    rte(c);
}

class Idle : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        g_handled = 0;
        // The SCU mask is kept outside the SH-2 context, so it is saved here and put back in
        // TearDown to keep one test from affecting the next.
        mask_ = scu_mask();
        stand_in(kHandler, vblank_handler);
        put32(kVbr + 4 * 0x41, kHandler);
        ctx.vbr = kVbr;
    }
    void TearDown() override {
        scu_set_mask(mask_);
        LibraryTest::TearDown();
    }
    u32 mask_ = 0;
};

TEST_F(Idle, the_words_after_the_sleep_run_as_they_decode) {
    struct Case {
        u32 r0, r1, r6, byte, loaded;
    };
    const Case cases[] = {{0x0303036C, 0, 3, 0x80, 0x11223344},
                          {0x0303036D, 100, 0xFFFFFFFF, 0x7F, 0x55667788}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r0);
        g_handled = 0;
        // The routine reads its long from twice r0 - 108, so the test places it there: 0x0303036C
        // gives 2 * 0x03030300 = 0x06060600.
        const u32 address = 2 * (c.r0 - 108);
        put32(address, c.loaded);
        put8(0x06050000, c.byte);
        ctx.r[0] = c.r0;
        ctx.r[1] = c.r1;
        ctx.r[6] = c.r6;
        ctx.r[11] = 0x06050000;
        ctx.mach = 0xAAAA;
        ctx.macl = 0xBBBB;
        ctx.i = 0;
        // Clearing bit 1 leaves source 1 unmasked, the one raised next; its vector is 0x41, which
        // SetUp pointed at the handler. Level 0 lets it through, so the sleep can end.
        scu_set_mask(0xBFFF & ~2u);
        scu_raise(1);
        ctx.pr = kReturn;
        f_06069154(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(g_handled, 1u);
        EXPECT_EQ(ctx.mach, 0u);
        EXPECT_EQ(ctx.r[0], c.loaded);
        EXPECT_EQ(ctx.macl, c.r6 * c.loaded);
        // The subtraction wraps, so r1 = 0 ends as 0xFFFFFFD8. The byte loaded into r14 is
        // sign-extended: 0x80 becomes 0xFFFFFF80 and 0x7F stays positive.
        EXPECT_EQ(ctx.r[1], c.r1 - 40);
        EXPECT_EQ(ctx.r[14], u32(i32(i8(c.byte))));
        EXPECT_EQ(ctx.r[11], 0x06050001u);
    }
}

TEST_F(Idle, a_sleep_that_nothing_wakes_ends_the_program) {
    // Level 15 shuts out the maskable interrupts, so nothing can end the sleep and the runtime
    // stops the program with a message. The death test runs this in a child process.
    ctx.i = 15;
    ctx.pr = kReturn;
    EXPECT_DEATH(f_06069154(ctx), "sleep at 06069156: nothing woke it");
}

} // namespace
} // namespace syslib_test
