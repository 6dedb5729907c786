// The stream task and the settle-and-stop of the channels.
#include "tests/recompiled/saturn/mnk/game_state/stream_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

constexpr u32 kShipName = 0x06062000;
constexpr u32 kShipDestination = 0x00260000;

class StreamTaskTest : public StreamTest {
  protected:
    void SetUp() override {
        StreamTest::SetUp();
        put_string(kShipName, "SHIP.BIN");
        answer<e::kCh0Start>({7});
        answer<e::kCh0Step>({0, u32(-1)});
        answer<e::kCh1Step>({0, u32(-1)});
        put32(kCh1Busy, 0);
    }
    void task() {
        ctx.r[4] = kShipName;
        ctx.r[5] = 4;
        ctx.r[6] = kShipDestination;
        run(f_060129A4);
    }
};

TEST_F(StreamTaskTest, idle_channels_start_the_new_stream_at_once_and_run_it_to_its_end) {
    const u32 sp = ctx.r[15];
    task();
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kCh0Start, e::kCh0Step, e::kCh0Step}));
    const Call start = calls_to(e::kCh0Start)[0];
    EXPECT_EQ((std::vector<u32>{start.r4, start.r5, start.r6, start.r7}),
              (std::vector<u32>{kShipName, 4, 300, kShipDestination}));
    // The flags on top, the saved r5 and r6 under them, below the 36 bytes of saves.
    EXPECT_EQ(start.sp, sp - 36 - 8 - 4);
    EXPECT_EQ((std::vector<u32>{start.stack[0], start.stack[1], start.stack[2]}),
              (std::vector<u32>{0x1000, 4, kShipDestination}));
    EXPECT_EQ(get32(kStreamResult), 7u);
}

TEST_F(StreamTaskTest, channel_1_is_waited_for_only_while_busy_and_open) {
    struct Case {
        u32 busy, open, sector, transfer_state;
        size_t status_reads, polls, steps;
    };
    const Case cases[] = {
        {1, 0, 5, kReadingAhead, 0, 0, 0},
        {1, 2, 5, kReadingAhead, 0, 0, 0},
        {1, 1, 5, 1, 1, 0, 2}, // not reading ahead: no poll, the window runs out
        {1, 1, 0xFF, 1, 1, 0, 0},
        {1, 1, 5, kReadingAhead, 1, 2, 2}, // polled until it leaves the read-ahead
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kCh1Busy, c.busy);
        put32(kCh1Open, c.open);
        put32(kCh1Sector, c.sector);
        statuses({{c.transfer_state, 0}, {c.transfer_state, 0}, {1, 0}});
        answer<e::kTransferServer>({1});
        task();
        EXPECT_EQ(count(e::kFileStatus) - count(e::kTransferServer), c.status_reads) << c.open;
        EXPECT_EQ(count(e::kTransferServer), c.polls);
        EXPECT_EQ(count(e::kCh1Step), c.steps);
    }
}

TEST_F(StreamTaskTest, a_stream_past_its_first_unit_runs_to_its_end_before_the_new_one) {
    put32(kCh0Unit, 5);
    answer<e::kCh0Step>({0, 0, 1, 0, u32(-1)});
    task();
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kCh0Step, e::kCh0Step, e::kCh0Step, e::kCh0Start, e::kCh0Step,
                                             e::kCh0Step}));
}

TEST_F(StreamTaskTest, a_stalled_stream_at_unit_0_is_cut_off_and_started_again_after_the_new_one) {
    put32(kCh0Unit, 0);
    put32(kCh0UnitCount, 26);
    put32(kCh0UnitSectors, 8);
    put32(kCh0Destination, 0x00270000);
    put32(kStallLast, 0x4000);
    statuses({{kReadingAhead, 0x4000}});
    answer<e::kTransferServer>({1});
    const u32 sp = ctx.r[15];
    task();
    const auto starts = calls_to(e::kCh0Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(count(e::kCloseFile), 1u); // stopped before the new start
    const Call restart = starts[1];
    EXPECT_EQ((std::vector<u32>{restart.r5, restart.r6, restart.r7, restart.stack[0]}),
              (std::vector<u32>{8, 208, 0x00270000, 0x100}));
    EXPECT_EQ(restart.r4, sp - 36 - 8 - 4); // the flag word's own address as the name
    EXPECT_EQ(restart.r4, restart.sp);
}

TEST_F(StreamTaskTest, a_failed_stream_at_unit_0_is_loaded_whole_before_the_new_one) {
    put32(kCh0Unit, 0);
    statuses({{kReadingAhead, 0x800}});
    answer<e::kTransferServer>({u32(-1)});
    task();
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{10, kDestination0}}));
    const auto starts = calls_to(e::kCh0Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_LT(position(e::kLoadFileById), position(e::kCh0Start));
    // The restart after a failure passes what the registers held before.
    const Call restart = starts[1];
    EXPECT_EQ((std::vector<u32>{restart.r5, restart.r6, restart.r7}),
              (std::vector<u32>{kStreamBytes, kStreamTransferState * kStreamBytes, kCh0Destination}));
}

TEST_F(StreamTaskTest, a_refused_start_loads_the_new_file_whole_instead_of_asking_forever) {
    file("SHIP.BIN", 12);
    answer<e::kCh0Start>({u32(-100)});
    task();
    EXPECT_EQ(count(e::kCh0Start), 1u);
    EXPECT_EQ(get32(kStreamResult), u32(-100));
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{12, kShipDestination}}));
}

TEST_F(StreamTaskTest, settle_and_stop_goes_by_the_in_use_words_only) {
    struct Case {
        SH2Fn fn;
        u32 in_use0, in_use1;
        size_t closes;
    };
    const Case cases[] = {
        {f_06012BE4, 0, 0, 0}, {f_06012BE4, 1, 0, 1}, {f_06012BE4, 0, 1, 1},
        {f_06012BE4, 1, 1, 2}, {f_06012C5E, 1, 1, 1}, {f_06012C5E, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kHandle0, c.in_use0);
        put32(kHandle1, c.in_use1);
        put32(kCh0Unit, 3);
        put32(kCh1Sector, 4);
        run(c.fn);
        EXPECT_EQ(count(e::kCloseFile), c.closes);
        EXPECT_EQ(count(e::kFileStatus), c.closes);
        EXPECT_EQ(get32(kCh0Unit), c.in_use0 ? 0xFFu : 3u);
        if (c.fn == f_06012BE4) EXPECT_EQ(get32(kCh1Sector), c.in_use1 ? 0xFFu : 4u);
        if ((c.fn == f_06012BE4 && c.in_use1) || (c.fn == f_06012C5E && c.in_use0))
            EXPECT_EQ(g_calls.back().pr, kReturn); // the last stop or reset is a tail call
    }
}

} // namespace
