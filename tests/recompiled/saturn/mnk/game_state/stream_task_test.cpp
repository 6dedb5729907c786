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
        file("SHIP.BIN", 12);
        steps({0, u32(-1)});
        answer<e::kCh1Step>({0, u32(-1)});
        put32(kCh1Busy, 0);
    }
    // The channel 0 step stood in for: answers in turn, and a non-zero answer
    // leaves the channel idle as the step's end does.
    void steps(std::vector<u32> answers) {
        answer<e::kCh0Step>(answers, [](SH2Context&) {});
        auto n = std::make_shared<size_t>(0);
        stub<e::kCh0Step>([answers, n](SH2Context& c) {
            c.r[0] = answers[std::min(*n, answers.size() - 1)];
            ++*n;
            if (c.r[0] != 0) put32(kCh0Unit, kStreamIdle);
        });
    }
    void task() {
        ctx.r[4] = kShipName;
        ctx.r[5] = 4;
        ctx.r[6] = kShipDestination;
        run(f_060129A4);
    }
    std::vector<u32> read_aheads() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(e::kReadAhead))
            out.push_back(c.r5);
        return out;
    }
};

TEST_F(StreamTaskTest, idle_channels_start_the_new_stream_at_once_and_run_it_to_its_end) {
    answer<e::kTransferServer>({2});
    task();
    // The start: 300 sectors in units of 4, read ahead until half is buffered.
    EXPECT_EQ(get32(kCh0FileName), kShipName);
    EXPECT_EQ(get32(kCh0UnitCount), 75u);
    EXPECT_EQ(get32(kCh0UnitSectors), 4u);
    EXPECT_EQ(get32(kCh0Destination), kShipDestination);
    EXPECT_EQ(get32(kCh0Phase), 3u);
    EXPECT_EQ(read_aheads(), (std::vector<u32>{300}));
    EXPECT_EQ(get32(kStreamResult), 2u); // the start's first poll
    EXPECT_EQ(count(e::kCh0Step), 2u);
    EXPECT_EQ(count(e::kFileStatus), 1u); // no settling wait: only the start's poll
}

TEST_F(StreamTaskTest, channel_1_is_waited_for_only_while_busy_and_open) {
    struct Case {
        u32 busy, open, sector, transfer_state;
        size_t polls, steps;
    };
    const Case cases[] = {
        {1, 0, 5, kReadingAhead, 0, 0},
        {1, 2, 5, kReadingAhead, 0, 0},
        {1, 1, 5, 1, 0, 2}, // not reading ahead: no poll, the window runs out
        {1, 1, 0xFF, 1, 0, 0},
        {1, 1, 5, kReadingAhead, 2, 2}, // polled until it leaves the read-ahead
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kCh1Busy, c.busy);
        put32(kCh1Open, c.open);
        put32(kCh1Sector, c.sector);
        statuses({{c.transfer_state, 0}, {c.transfer_state, 0}, {1, 0}});
        answer<e::kTransferServer>({1});
        task();
        // Polls of channel 1 before the start's own poll of channel 0.
        EXPECT_EQ(count(e::kTransferServer) - 1, c.polls) << c.open;
        EXPECT_EQ(calls_to(e::kTransferServer).back().r4, kHandle0);
        EXPECT_EQ(count(e::kCh1Step), c.steps);
    }
}

TEST_F(StreamTaskTest, a_stream_past_its_first_unit_runs_to_its_end_before_the_new_one) {
    put32(kCh0Unit, 5);
    steps({0, 0, 1, 0, u32(-1)});
    task();
    EXPECT_EQ(count(e::kCh0Step), 5u);
    EXPECT_EQ(position(e::kReadAhead), position(e::kCh0Step, 3) - 3); // the start after the third step
    EXPECT_EQ(get32(kCh0FileName), kShipName);
}

TEST_F(StreamTaskTest, a_stalled_stream_at_unit_0_is_cut_off_and_started_again_after_the_new_one) {
    file("", 0); // the restart's name is empty: the directory's own entry
    put32(kCh0Unit, 0);
    put32(kCh0UnitCount, 26);
    put32(kCh0UnitSectors, 8);
    put32(kCh0Destination, 0x00270000);
    put32(kStallLast, 0x4000);
    statuses({{kReadingAhead, 0x4000}});
    answer<e::kTransferServer>({1});
    task();
    EXPECT_EQ(count(e::kCloseFile), 1u); // the cut-off stream stopped before the new start
    // The new stream ran; the restart is left at its first unit, blocking.
    EXPECT_EQ(read_aheads(), (std::vector<u32>{300, 208}));
    EXPECT_EQ(get32(kCh0UnitCount), 26u);
    EXPECT_EQ(get32(kCh0UnitSectors), 8u);
    EXPECT_EQ(get32(kCh0Destination), 0x00270000u);
    EXPECT_EQ(get32(kCh0Unit), 0u);
    EXPECT_EQ(get32(kCh0Phase), 0u);
    EXPECT_EQ(string_at(get32(kCh0FileName)), "");
}

TEST_F(StreamTaskTest, a_failed_stream_at_unit_0_is_loaded_whole_before_the_new_one) {
    put32(kCh0Unit, 0);
    statuses({{kReadingAhead, 0x800}, {kReadingAhead, 0x800}, {1, 0}});
    answer<e::kTransferServer>({u32(-1), 1});
    task();
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{10, kDestination0}}));
    EXPECT_LT(position(e::kLoadFileById), position(e::kReadAhead));
    // The restart passes what the registers held before; its empty name is
    // not in the directory, so it is not started.
    EXPECT_EQ(read_aheads(), (std::vector<u32>{300}));
    EXPECT_EQ(get32(kStreamResult), disc_code::kNotFound);
}

TEST_F(StreamTaskTest, a_refused_start_loads_the_new_file_whole_instead_of_asking_forever) {
    // A settled stream at unit 0 keeps channel 0, so the start answers -100.
    put32(kCh0Unit, 0);
    statuses({{1, 0}});
    task();
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{12, kShipDestination}}));
    EXPECT_TRUE(read_aheads().empty());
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
        if (c.fn == f_06012BE4) {
            EXPECT_EQ(get32(kCh1Sector), c.in_use1 ? 0xFFu : 4u);
        }
        if ((c.fn == f_06012BE4 && c.in_use1) || (c.fn == f_06012C5E && c.in_use0)) {
            EXPECT_EQ(g_calls.back().pr, kReturn); // the last stop or reset is a tail call
        }
    }
}

} // namespace
