// The stream channels' kit: reset and stop, the status poll, the stall
// detector, the read-ahead and transfer requests with their fall-back, and
// the settling of both channels.
#include "tests/recompiled/saturn/mnk/game_state/stream_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

using StreamStateTest = StreamTest;

// Checks the small routines that the stream steps are built from, each run directly on seeded
// channel fields. Reset and stop make a channel idle. The poll reduces the server's answers to a
// few results, and the stall detector tells when a byte count no longer changes. The two request
// routines ask for read-ahead or a transfer and fall back to a whole-file load on failure.
// Settling combines these: it polls a channel that is reading ahead until it is done, fails or
// stalls, and then steps channel 1 to the end of its window.
TEST_F(StreamStateTest, reset_and_stop_make_the_channel_idle_before_touching_the_handle) {
    struct Case {
        SH2Fn fn;
        u32 handle;
        std::vector<std::pair<u32, u32>> fields; // (address, value) once idle
    };
    const Case cases[] = {
        {f_06012B7C,
         kHandle1,
         {{kCh1Sector, 0xFF},
          {kCh1Busy, 0},
          {kCh1Open, 0},
          {kCh1Phase, 0xFFFFFFFF},
          {kCh1Write, kCh1Window}}},
        {f_06012B56, kHandle0, {{kCh0Unit, 0xFF}, {kCh0Rewind, 0}, {kCh0Phase, 0xFFFFFFFF}}},
    };
    for (const Case& c : cases) {
        SetUp();
        // 0x33 is not the idle value of any listed field, so each one has to be written by the
        // routine.
        for (const auto& f : c.fields)
            put32(f.first, 0x33);
        bool idle_at_stop = false;
        const auto fields = c.fields;
        // The flag becomes true only if the stop is called and the fields already hold their idle
        // values at that moment. Clearing them after the stop would fail the test. The stub refers
        // to a local of this loop pass, so it must be replaced before the next run, which SetUp()
        // does.
        stub<e::kStopTransfer>([&idle_at_stop, fields](SH2Context&) {
            idle_at_stop = true;
            for (const auto& f : fields)
                idle_at_stop = idle_at_stop && get32(f.first) == f.second;
        });
        // The close's error is handed back unchanged as the routine's own result.
        answer<e::kCloseFile>({u32(-11)});
        run(c.fn);
        EXPECT_TRUE(idle_at_stop);
        ASSERT_EQ(addresses(), (std::vector<u32>{e::kStopTransfer, e::kCloseFile}));
        EXPECT_EQ(g_calls[0].r4, c.handle);
        EXPECT_EQ(g_calls[1].r4, c.handle);
        EXPECT_EQ(g_calls[1].pr, kReturn); // the close is a tail call
        EXPECT_EQ(ctx.r[0], u32(-11));
    }
}

TEST_F(StreamStateTest, poll_classifies_the_transfer_servers_answer) {
    struct Case {
        u32 channel;
        std::vector<u32> answers;
        u32 result;
        size_t polls;
        u32 handle;
    };
    // Answers 0, 1, 2 and -16 come back as they are, other single answers as 3. With bit 0x80 the
    // poll repeats while it gets 1, 2, -18 or -20: the first such row needs five polls to reach 0,
    // the second stops at -5 after two and gives 3. As 0x80 is not zero, the wait is on channel 1.
    const Case cases[] = {
        {0, {0}, 0, 1, kHandle0},
        {1, {1}, 1, 1, kHandle1},
        {5, {2}, 2, 1, kHandle1}, // any non-zero channel is channel 1
        {0, {u32(-16)}, u32(-16), 1, kHandle0},
        {0, {3}, 3, 1, kHandle0},
        {0, {u32(-1)}, 3, 1, kHandle0},
        {1, {u32(-11)}, 3, 1, kHandle1},
        {0x80, {1, 2, u32(-20), u32(-18), 0}, 0, 5, kHandle1}, // waits on channel 1
        {0x80, {2, u32(-5)}, 3, 2, kHandle1},
    };
    for (const Case& c : cases) {
        SetUp();
        answer<e::kTransferServer>(c.answers);
        statuses({{7, 0x1234}});
        ctx.r[4] = c.channel;
        run(f_0601292C);
        EXPECT_EQ(ctx.r[0], c.result) << c.channel;
        EXPECT_EQ(get32(kStreamResult), c.result);
        EXPECT_EQ(get32(kStreamPollChannel), c.channel);
        EXPECT_EQ(get32(kStreamTransferState), 7u);
        EXPECT_EQ(get32(kStreamBytes), 0x1234u);
        ASSERT_EQ(count(e::kTransferServer), c.polls);
        EXPECT_EQ(calls_to(e::kTransferServer)[0].r4, c.handle);
        // The status call receives the addresses of the two globals and fills them itself, which
        // is how 7 and 0x1234 get there.
        const Call status = calls_to(e::kFileStatus)[0];
        EXPECT_EQ((std::vector<u32>{status.r4, status.r5, status.r6}),
                  (std::vector<u32>{c.handle, kStreamTransferState, kStreamBytes}));
    }
}

TEST_F(StreamStateTest, stall_fires_on_the_fourth_equal_value_and_forgets_it) {
    struct Case {
        u32 last, count;
        std::vector<u32> fed, fired;
    };
    // A new value starts the count at 0 and each repeat adds 1; the third repeat fires and the
    // count starts over. In the first row the first 5 replaces 9, the next three repeat it and the
    // fourth call fires. In the second row the stored value is already 0, so the third call fires,
    // and the sixth again. In the third row two repeats are already counted, so one more is
    // enough.
    const Case cases[] = {
        {9, 0, {5, 5, 5, 5, 5}, {0, 0, 0, 1, 0}},
        {0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0}},
        {5, 2, {5, 6, 6}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Both longs of the detector are written for each row, so no fresh SetUp() is needed.
        put32(kStallLast, c.last);
        put32(kStallCount, c.count);
        std::vector<u32> fired;
        for (u32 v : c.fed) {
            ctx.r[4] = v;
            run(f_060126A0);
            fired.push_back(ctx.r[0]);
        }
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(StreamStateTest, read_ahead_asks_for_the_whole_stream_and_repeats_transient_answers) {
    put32(kCh0UnitCount, 26);
    put32(kCh0UnitSectors, 4);
    // -16, -18 and -20 mean try again here: three of them and the final 0 make four identical
    // requests.
    answer<e::kReadAhead>({u32(-16), u32(-18), u32(-20), 0});
    // The product of units and sectors goes through the multiplier, and the caller's MACL has to
    // survive that.
    ctx.macl = 0x5A5A;
    ctx.r[4] = 0;
    run(f_060127BC);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.macl, 0x5A5Au);
    const auto asks = calls_to(e::kReadAhead);
    ASSERT_EQ(asks.size(), 4u);
    for (const Call& a : asks)
        EXPECT_EQ((std::vector<u32>{a.r4, a.r5}), (std::vector<u32>{kHandle0, 104}));

    g_calls.clear();
    answer<e::kReadAhead>({0});
    ctx.r[4] = 2;
    run(f_060127BC);
    // Channel 1 always asks for its window of 16 sectors, whatever the unit fields of channel 0
    // hold.
    EXPECT_EQ((std::vector<u32>{g_calls[0].r4, g_calls[0].r5}), (std::vector<u32>{kHandle1, 16}));
}

TEST_F(StreamStateTest, a_failed_request_gives_up_the_stream_and_loads_the_file_whole) {
    struct Case {
        SH2Fn fn;
        u32 channel;
        u32 failing;
        std::pair<u32, u32> load;
    };
    const Case cases[] = {
        {f_060127BC, 0, e::kReadAhead, {10, kDestination0}},
        {f_060127BC, 1, e::kReadAhead, {11, kCh1Window}},
        {f_06012876, 0, e::kRequestTransfer, {10, kDestination0}},
        {f_06012876, 1, e::kRequestTransfer, {11, kCh1Window}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Both channels start in the middle of a stream, so that the idle values checked below
        // must come from the fall-back.
        put32(kCh0Unit, 2);
        put32(kCh1Sector, 2);
        // The stubbed address is a template argument, so the row's run-time value selects between
        // two fixed calls.
        if (c.failing == e::kReadAhead)
            answer<e::kReadAhead>({u32(-5)});
        else
            answer<e::kRequestTransfer>({u32(-5)});
        ctx.r[4] = c.channel;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{c.load}));
        // The handle has to be given up before the whole-file read, and the channel's fields are
        // left idle with no phase.
        EXPECT_EQ(count(e::kCloseFile), 1u); // stopped or reset first
        EXPECT_EQ(calls_to(e::kCloseFile)[0].r4, c.channel ? kHandle1 : kHandle0);
        EXPECT_EQ(get32(c.channel ? kCh1Sector : kCh0Unit), 0xFFu);
        EXPECT_EQ(get32(c.channel ? kCh1Phase : kCh0Phase), 0xFFFFFFFFu);
    }
}

TEST_F(StreamStateTest, transfer_request_moves_one_unit_or_one_sector_and_gives_up_on_transient_answers) {
    put32(kCh0UnitSectors, 4);
    put32(kCh0Write, 0x00252000);
    put32(kCh1Write, 0x25E79000);
    ctx.r[4] = 0;
    run(f_06012876);
    ctx.r[4] = 1;
    run(f_06012876);
    const auto asks = calls_to(e::kRequestTransfer);
    // The byte count is sectors times 2048: 4 sectors make 8192 for channel 0, 1 sector 2048 for
    // channel 1.
    EXPECT_EQ((std::vector<u32>{asks[0].r4, asks[0].r5, asks[0].r6, asks[0].r7}),
              (std::vector<u32>{kHandle0, 4, 0x00252000, 8192}));
    EXPECT_EQ((std::vector<u32>{asks[1].r4, asks[1].r5, asks[1].r6, asks[1].r7}),
              (std::vector<u32>{kHandle1, 1, 0x25E79000, 2048}));
    EXPECT_EQ(ctx.r[0], 0u);

    // The same -16 that the read-ahead repeats ends this request at once with 1. The position
    // stays at 2 and no file is loaded, so the caller can ask again later.
    answer<e::kRequestTransfer>({u32(-16)});
    put32(kCh0Unit, 2);
    ctx.r[4] = 0;
    run(f_06012876);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(count(e::kRequestTransfer), 3u); // no repetition
    EXPECT_EQ(get32(kCh0Unit), 2u);
    EXPECT_TRUE(loads().empty());
}

TEST_F(StreamStateTest, settling_waits_only_for_the_channels_that_need_it) {
    struct Case {
        u32 ch1_busy, ch1_open, ch1_sector, ch0_unit;
        size_t status_reads, ch1_steps;
    };
    // The status is read once for channel 1 if it is busy and open, and once for channel 0 if it
    // is at unit 0. The fourth row has both and reads twice; the third reads once, since channel 0
    // is already at unit 3.
    const Case cases[] = {
        {0, 1, 5, 0xFF, 0, 0}, // channel 1 not busy: left alone even with its file open
        {1, 0, 5, 0xFF, 0, 0}, // not open
        {1, 1, 5, 3, 1, 3},    // half a window: the step runs to its end; channel 0 past unit 0
        {1, 1, 0xFF, 0, 2, 0}, // idle window; channel 0 at its first unit gets its status read
        {0, 0, 0xFF, 0xFF, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kCh1Busy, c.ch1_busy);
        put32(kCh1Open, c.ch1_open);
        put32(kCh1Sector, c.ch1_sector);
        put32(kCh0Unit, c.ch0_unit);
        // The step goes on until it answers something other than 0, here on the third call.
        answer<e::kCh1Step>({0, 0, u32(-1)});
        statuses({{1, 0}}); // not reading ahead
        run(f_060126CA);
        EXPECT_EQ(count(e::kFileStatus), c.status_reads);
        EXPECT_EQ(count(e::kCh1Step), c.ch1_steps);
        EXPECT_EQ(count(e::kTransferServer), 0u);
    }
}

TEST_F(StreamStateTest, settling_a_read_ahead_that_fails_loads_the_channels_file_whole) {
    put32(kCh1Busy, 1);
    put32(kCh1Open, 1);
    put32(kCh1Sector, 3);
    // Channel 0 is waited for only at its first unit; 0 also differs from the idle 0xFF expected
    // at the end.
    put32(kCh0Unit, 0);
    statuses({{kReadingAhead, 0x800}});
    // The last answer repeats, so channel 0 meets the -3 on its first poll.
    answer<e::kTransferServer>({1, u32(-3)});
    run(f_060126CA);
    // Channel 1: polled until the failure, reset and loaded whole; its window
    // is then idle, so no step. Channel 0 the same.
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{11, kCh1Window}, {10, kDestination0}}));
    EXPECT_EQ(count(e::kCh1Step), 0u);
    EXPECT_EQ(get32(kCh0Unit), 0xFFu);
}

TEST_F(StreamStateTest, settling_a_stalled_read_ahead_ends_the_wait_without_a_reset) {
    put32(kCh0Unit, 0);
    // The seeded value counts as the first of the four equal ones, which leaves three for the
    // polls.
    put32(kStallLast, 0x800);
    statuses({{kReadingAhead, 0x800}});
    answer<e::kTransferServer>({1});
    run(f_060126CA);
    EXPECT_EQ(count(e::kTransferServer), 3u); // the fourth 0x800 in a row fires
    // A stall, unlike a failed poll, keeps the file open and the position as it was; nothing is
    // loaded whole.
    EXPECT_EQ(count(e::kCloseFile), 0u);
    EXPECT_EQ(get32(kCh0Unit), 0u);
}

} // namespace
