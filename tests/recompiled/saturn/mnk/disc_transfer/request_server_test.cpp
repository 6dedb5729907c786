/*
 * Drives the server that works off eight kinds of pending CD requests, with each kind's step
 * replaced by a recorder. A test marks kinds pending in the work area, sets what the steps answer
 * and count, then runs one pass (0x060676FC) or the repeating run (0x060678A6). A pass handles the
 * countdown first, then the periodic refresh and the layer error, and only then the steps. The
 * shared record behind steps() shows which kinds were served and in what order.
 */
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

// Offsets of each kind's pending field in the work area, indexed by kind like kSteps; the two
// tables must stay in the same order. Kind 6 lies at 480, out of line with its neighbours.
constexpr u32 kPending[8] = {88, 772, 780, 808, 824, 840, 480, 864};
constexpr u32 kSteps[8] = {0x060678C6, 0x06067A40, 0x06067AA2, 0x06067BF6,
                           0x06067C84, 0x06067D98, 0x06068094, 0x06067EBC};

// Each kind's step: its answer and the commands it counts, per call.
struct Steps {
    u32 result[8] = {};
    u32 commands[8] = {};
    std::vector<u32> served;
};
Steps& steps() {
    static Steps s;
    return s;
}
template <u32 Kind> void step(SH2Context& ctx) {
    steps().served.push_back(Kind);
    put32(ctx.r[4], get32(ctx.r[4]) + steps().commands[Kind]);
    ctx.r[0] = steps().result[Kind];
    rts(ctx);
}

class ServerTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        steps() = Steps{};
        stand_in(kSteps[0], step<0>);
        stand_in(kSteps[1], step<1>);
        stand_in(kSteps[2], step<2>);
        stand_in(kSteps[3], step<3>);
        stand_in(kSteps[4], step<4>);
        stand_in(kSteps[5], step<5>);
        stand_in(kSteps[6], step<6>);
        stand_in(kSteps[7], step<7>);
        // Clearing the low bit gives 0x0606ABCC, the address the tests store as the report
        // routine.
        stand_in(0x0606ABCD & ~1u, [](SH2Context& c) {
            sent("report routine", {c.r[4]});
            rts(c);
        });
        cdb().periodic = true;
    }
    // The recorders never clear these fields, so a kind stays pending for later passes of the same
    // test until the layer is reset.
    void pend(std::initializer_list<u32> kinds) {
        for (u32 k : kinds)
            set_field(kPending[k], 1);
    }
};

TEST_F(ServerTest, idle_test_and_dispatch_by_kind) {
    for (u32 k = 0; k < 8; k++) {
        EXPECT_EQ(run(0x060677C8, k), 1u) << k;
        // Only the top bit is set: any nonzero value must count as pending, not just 1 or a
        // positive number.
        set_field(kPending[k], 0x80000000);
        EXPECT_EQ(run(0x060677C8, k), 0u) << k;
        steps().result[k] = 40 + k;
        put32(kScratch, 0);
        steps().commands[k] = 1;
        ctx.r[14] = 0xBEEF;
        EXPECT_EQ(run(0x06067840, k, kScratch), 40 + k);
        EXPECT_EQ(ctx.r[14], 0xBEEFu);
        EXPECT_EQ(get32(kScratch), 1u);
    }
    EXPECT_EQ(steps().served, (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Kind 8 is one past the last. The idle test answers 0, the dispatch answers 8, and no step
    // runs.
    EXPECT_EQ(run(0x060677C8, 8), 0u);
    EXPECT_EQ(run(0x06067840, 8, kScratch), 8u);
    EXPECT_EQ(steps().served.size(), 8u);
}

TEST_F(ServerTest, a_pass_serves_pending_kinds_in_order_with_kind_6_before_7) {
    pend({7, 6, 5, 0});
    steps().result[6] = 2;
    mark_saved();
    // The pass answers 1 for work done, not the 2 that step 6 returned.
    EXPECT_EQ(run(0x060676FC), 1u);
    expect_saved();
    EXPECT_EQ(steps().served, (std::vector<u32>{0, 5, 6, 7}));
    EXPECT_EQ(sent_names(), (std::vector<std::string>{"periodic"}));

    steps() = Steps{};
    EXPECT_EQ(run(0x060676FC), 0u); // pending but no work reported
    EXPECT_EQ(steps().served.size(), 4u);
}

TEST_F(ServerTest, a_pass_stops_on_a_negative_step_and_after_31_commands) {
    pend({2, 3, 7});
    // A negative answer is passed on unchanged and ends the pass, so kind 7 is not reached.
    steps().result[3] = u32(-11);
    EXPECT_EQ(run(0x060676FC), u32(-11));
    EXPECT_EQ(steps().served, (std::vector<u32>{2, 3}));

    steps() = Steps{};
    // The limit is tested after a step: 31 commands from kind 2 end the pass with answer 1
    // although the step itself reported 0. With 30, below, kinds 3 and 7 still get their turn.
    steps().commands[2] = 31;
    EXPECT_EQ(run(0x060676FC), 1u);
    EXPECT_EQ(steps().served, (std::vector<u32>{2}));

    steps() = Steps{};
    steps().commands[2] = 30;
    EXPECT_EQ(run(0x060676FC), 0u);
    EXPECT_EQ(steps().served, (std::vector<u32>{2, 3, 7}));
}

TEST_F(ServerTest, the_countdown_resets_the_layer_before_any_refresh) {
    struct Case {
        // A countdown of 0 means none is running. Otherwise it drops by one and times out when the
        // result is zero or less: 1 gives 0 and answer 3, 5 gives 4 and the pass goes on. The -4
        // also ends as 0.
        u32 countdown, want, after;
    } cases[] = {{1, 3, 0}, {u32(-4), 3, 0}, {0, 0, 0}, {5, 0, 4}};
    for (const Case& c : cases) {
        cdb().sent.clear();
        steps() = Steps{};
        pend({1});
        set_field(cd_work::kLockHeld, 1);
        set_field(cd_work::kWaitCountdown, c.countdown);
        EXPECT_EQ(run(0x060676FC), c.want) << i32(c.countdown);
        EXPECT_EQ(field(cd_work::kWaitCountdown), c.after);
        const bool timed_out = c.want == 3;
        // On a timeout nothing at all is sent, so the reset comes before the periodic refresh; it
        // also drops the lock and the pending request.
        EXPECT_EQ(cdb().sent.empty(), timed_out);
        EXPECT_EQ(field(cd_work::kLockHeld), timed_out ? 0u : 1u);
        EXPECT_EQ(field(kPending[1]), timed_out ? 0u : 1u);
        EXPECT_EQ(steps().served.empty(), timed_out);
    }
}

TEST_F(ServerTest, a_layer_error_ends_the_pass_after_the_refresh) {
    pend({0});
    put32(kCdLayerError, u32(-14));
    // The periodic flag 0x0400 is up and a report routine is set, yet the flag stays and the
    // routine is not called, because the error ends the pass first.
    cdb().hirq = 0x0401;
    set_field(cd_work::kReportRoutine, 0x0606ABCC);
    EXPECT_EQ(run(0x060676FC), 2u);
    EXPECT_TRUE(steps().served.empty());
    EXPECT_EQ(cdb().hirq, 0x0401u);
    EXPECT_EQ(sent_names(), (std::vector<std::string>{"periodic"}));
}

TEST_F(ServerTest, the_periodic_flag_is_cleared_and_handed_to_the_report_routine) {
    cdb().hirq = 0x0441;
    EXPECT_EQ(run(0x060676FC), 0u);
    // Only 0x0400 is cleared; 0x0041 must survive, since other requests wait on those bits.
    EXPECT_EQ(cdb().hirq, 0x0041u);
    EXPECT_EQ(sent_names(), (std::vector<std::string>{"periodic", "clear"}));

    cdb().sent.clear();
    cdb().hirq = 0x0401;
    set_field(cd_work::kReportRoutine, 0x0606ABCC);
    set_field(cd_work::kReportArgument, 0x99);
    EXPECT_EQ(run(0x060676FC), 0u);
    ASSERT_EQ(cdb().sent.size(), 3u);
    EXPECT_EQ(cdb().sent[2].what, "report routine");
    EXPECT_EQ(cdb().sent[2].args, std::vector<u32>{0x99});
}

TEST_F(ServerTest, the_run_repeats_passes_and_clears_the_countdown) {
    EXPECT_EQ(run(0x060678A6), 0u);
    EXPECT_EQ(field(cd_work::kWaitCountdown), 0u);
    EXPECT_EQ(cdb().sent.size(), 1u);

    // Work that never ends: the 196,608th pass times out.
    pend({4});
    steps().result[4] = 1;
    ctx.poll_budget = 1 << 30;
    EXPECT_EQ(run(0x060678A6), 3u);
    // The run loads the countdown with 196,608 (0x30000). Each pass takes one off before serving,
    // so 196,607 passes serve kind 4 and the last one resets the layer instead.
    EXPECT_EQ(steps().served.size(), 196607u);
    EXPECT_EQ(field(cd_work::kWaitCountdown), 0u);
    EXPECT_EQ(field(kPending[4]), 0u);

    // This routine just stores its argument as the countdown.
    run(0x0606789E, 0x1234);
    EXPECT_EQ(field(cd_work::kWaitCountdown), 0x1234u);
}

} // namespace
} // namespace cd_layer_test
