// The stream steps and starts: the buffer stream's step, the stage stream's
// start, and the background stream's start, step and loader object.
#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

// Drives the stream steps and starts one call at a time and compares the channel fields after each
// call. Channel 0 fills a buffer in units of several sectors, channel 1 a window of 16 single
// sectors. A start opens the file, asks for read-ahead and sets the state; each step then polls
// the server, moves the position and write address when enough bytes have come, and ends with -1.
// State 1 waits for the read-ahead to settle, 3 for half the stream, 0 blocks until data is there.
// A failure in a step loads the file whole and answers 0xFF.
constexpr u32 kReadAmount = 0x06062AB8;
constexpr u32 kSectorInfo = 0x0606325E;
// A seed for the file name field that no table entry holds, so an unchanged field can be
// recognised.
constexpr u32 kNoName = 0x06061200;

class StepTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Any amount above 0 lets the prefill state move on once the byte count has settled.
        answer<kReadAmount>({5});
        answer<kSectorInfo>({0});
    }
    // An open buffer stream at a position in state, count units of 4 sectors.
    void buffer_stream(u32 state, u32 position, u32 units, u32 keep = 0) {
        put32(kCh0Phase, state);
        put32(kCh0Unit, position);
        put32(kCh0UnitCount, units);
        put32(kCh0UnitSectors, 4);
        put32(kCh0Write, kDestination0);
        put32(kCh0Rewind, keep);
    }
    u32 step(SH2Fn fn) {
        // Clearing the log first makes the counts and g_calls[0] refer to this one step.
        g_calls.clear();
        run(fn);
        return ctx.r[0];
    }
};

TEST_F(StepTest, buffer_step_without_a_stream_does_nothing) {
    EXPECT_EQ(step(f_06012F2E), 1u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StepTest, buffer_stream_delivers_a_unit_per_call_and_ends) {
    buffer_stream(2, 0, 3);
    answer<e::kTransferServer>({1});
    // 0x2000 bytes are one unit of 4 sectors of 2048, so each step finds its unit complete.
    statuses({{1, 0x2000}});
    for (u32 unit = 1; unit <= 3; unit++) {
        EXPECT_EQ(step(f_06012F2E), 0u);
        EXPECT_EQ(get32(kCh0Unit), unit);
        EXPECT_EQ(get32(kCh0Write), kDestination0 + 0x2000 * unit);
        EXPECT_EQ(get32(kCh0Phase), 2u);
        ASSERT_EQ(count(e::kRequestTransfer), 1u);
        EXPECT_EQ(calls_to(e::kRequestTransfer)[0].r4, kHandle0);
    }
    // At position 3 of 3 the fourth step delivers nothing: it closes the file, makes the channel
    // idle and puts the write address back to the start.
    EXPECT_EQ(step(f_06012F2E), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCh0Unit), kStreamIdle);
    EXPECT_EQ(get32(kCh0Phase), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCh0Write), kDestination0);
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kCloseFile}));
}

TEST_F(StepTest, buffer_stream_end_with_keep_open_rewinds_and_keeps_the_state) {
    // Position 26 of 26 is the end. With the keep flag set the file is rewound rather than closed,
    // and state 4 remains for the next pass.
    buffer_stream(4, 26, 26, 1);
    EXPECT_EQ(step(f_06012F2E), 0xFFFFFFFFu);
    ASSERT_EQ(addresses(), (std::vector<u32>{e::kSeekFile}));
    EXPECT_EQ((std::vector<u32>{g_calls[0].r4, g_calls[0].r5, g_calls[0].r6}),
              (std::vector<u32>{kHandle0, 0, 0}));
    EXPECT_EQ(get32(kCh0Phase), 4u);
    EXPECT_EQ(get32(kCh0Unit), kStreamIdle);
}

TEST_F(StepTest, buffer_stream_poll_results_by_state) {
    struct Case {
        u32 state;
        std::vector<u32> server;
        u32 amount;
        u32 result, position, write, state_after, polls;
    };
    const u32 d = kDestination0;
    // Server answer 0 completes the stream whatever the amount: the position jumps to the count,
    // 26, or in blocking state 0 to 27, because the unit just fetched is counted on top. Otherwise
    // a unit needs the full 0x2000 bytes, and 0x1FFF leaves position and write address alone.
    const Case cases[] = {
        {4, {0}, 0x400, 0, 26, d + 0x400, 4, 1},                  // the whole read is done
        {4, {1}, 0x1FFF, 0, 5, d, 4, 1},                          // the unit is still arriving
        {0, {0}, 0x400, 0, 27, d + 0x400, 0, 1},                  // blocking: count + 1
        {0, {1, 2, u32(-18), 1}, 0x2000, 0, 6, d + 0x2000, 0, 1}, // the unit at once
        {4, {u32(-7)}, 0, 0xFF, 0xFF, d, 0xFFFFFFFF, 1},          // abandoned
        {7, {u32(-1)}, 0, 0xFF, 0xFF, d, 0xFFFFFFFF, 1},          // any other state blocks
    };
    for (const Case& c : cases) {
        SetUp();
        buffer_stream(c.state, 5, 26);
        answer<e::kTransferServer>(c.server);
        statuses({{1, c.amount}});
        EXPECT_EQ(step(f_06012F2E), c.result) << c.state;
        EXPECT_EQ(get32(kCh0Unit), c.position);
        EXPECT_EQ(get32(kCh0Phase), c.state_after);
        // After a failure the write address is not compared; what matters is the whole file at the
        // channel's destination.
        if (c.result == 0xFF) {
            EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{10, kDestination0}}));
            EXPECT_EQ(get32(kCh0Rewind), 0u);
        } else {
            EXPECT_EQ(get32(kCh0Write), c.write);
        }
    }
}

TEST_F(StepTest, blocking_step_polls_until_the_unit_has_arrived) {
    buffer_stream(0, 0, 4);
    answer<e::kTransferServer>({1});
    // 0x100 and 0x800 are short of a unit, so the blocking step goes on polling and returns on the
    // third amount, 0x2000.
    statuses({{1, 0x100}, {1, 0x800}, {1, 0x2000}});
    EXPECT_EQ(step(f_06012F2E), 0u);
    EXPECT_EQ(count(e::kTransferServer), 3u);
    EXPECT_EQ(get32(kCh0Unit), 1u);
}

TEST_F(StepTest, prefill_waits_for_four_equal_amounts_and_a_read_amount) {
    for (u32 read_amount : {5u, 0u}) {
        SetUp();
        answer<kReadAmount>({read_amount});
        buffer_stream(1, 0, 26);
        answer<e::kTransferServer>({2});
        statuses({{2, 0x300}});
        // The seed differs from 0x300, so the first step only stores the new amount and the fourth
        // is the earliest that can fire.
        put32(kStallLast, 0x12345);
        std::vector<u32> states;
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(step(f_06012F2E), 0u);
            states.push_back(get32(kCh0Phase));
        }
        // A settled count is not enough: with a read amount of 0 the stream stays in state 1.
        EXPECT_EQ(states, (std::vector<u32>{1, 1, 1, read_amount > 0 ? 2u : 1u}));
    }
}

TEST_F(StepTest, half_fill_waits_for_more_than_half_the_units) {
    struct Case {
        u32 amount, state;
    };
    // Units are halved first: 33 / 2 gives 16, and 16 * 4 = 64 sectors must be exceeded. 65 passes
    // and 64 waits. Multiplying first would give 66 and hold 65 back.
    const Case cases[] = {{65, 0}, {64, 3}, {0x10000, 0}};
    for (const Case& c : cases) {
        SetUp();
        buffer_stream(3, 0, 33);
        answer<e::kTransferServer>({2});
        statuses({{2, c.amount}});
        EXPECT_EQ(step(f_06012F2E), 0u);
        EXPECT_EQ(get32(kCh0Phase), c.state) << c.amount;
    }
}

TEST_F(StepTest, stage_stream_start_by_stage_phase) {
    struct Case {
        u32 phase, destination;
    };
    // Phases 1, 3 and 6 have a destination of their own; 7 and 0 leave the one already stored.
    const Case cases[] = {
        {1, 0x002D9000}, {3, 0x002CE000}, {6, 0x002C9000}, {7, 0x00123400}, {0, 0x00123400}};
    for (const Case& c : cases) {
        SetUp();
        stub<e::kSetDirectory>();
        put32(p_mnk::kStagePhase, c.phase);
        put32(flow::kStageStreamDestination, 0x00123400);
        // The name table starts at phase 1. For phase 0 the step wraps to -4, the long just below
        // the table.
        put32(flow::kStageStreamNames + 4 * (c.phase - 1), kName0);
        put32(kCh0StageDone, 1);
        run(f_0601360E);
        EXPECT_EQ(get32(flow::kStageStreamDestination), c.destination) << c.phase;
        EXPECT_EQ(get32(kCh0StageDone), 0u);
        EXPECT_EQ(ctx.r[0], 10u); // the file id: no poll with flag 0x10
        EXPECT_EQ(get32(kCh0Phase), 2u);
        EXPECT_EQ(get32(kCh0UnitCount), 26u);
        EXPECT_EQ(get32(kCh0Destination), c.destination);
    }
}

TEST_F(StepTest, stage_stream_start_while_a_stream_is_open) {
    put32(p_mnk::kStagePhase, 2);
    put32(kCh0Unit, 3);
    put32(kCh0StageDone, 1);
    run(f_0601360E);
    EXPECT_EQ(ctx.r[0], u32(-100));
    // The done flag is cleared even when the start is refused, so it is reset before the channel
    // is checked.
    EXPECT_EQ(get32(kCh0StageDone), 0u);
}

class BackgroundTest : public StepTest {
  protected:
    void background(u32 state, u32 position) {
        put32(kCh1Open, 1);
        put32(kCh1Busy, 1);
        put32(kCh1Phase, state);
        put32(kCh1Sector, position);
        put32(kCh1Write, kCh1Window);
    }
};

TEST_F(BackgroundTest, step_without_an_active_stream_or_past_its_end) {
    EXPECT_EQ(step(f_0601342C), 1u);
    EXPECT_TRUE(g_calls.empty());
    // 16 is the position after the last sector of the window and 0xFF the idle one; the step
    // treats both as the end.
    for (u32 position : {16u, 0xFFu}) {
        background(4, position);
        put32(kCh1Write, kCh1Window + 0x3000);
        EXPECT_EQ(step(f_0601342C), 0xFFFFFFFFu);
        ASSERT_EQ(addresses(), (std::vector<u32>{e::kSeekFile}));
        EXPECT_EQ(g_calls[0].r4, kHandle1);
        EXPECT_EQ(get32(kCh1Sector), kStreamIdle);
        EXPECT_EQ(get32(kCh1Busy), 0u);
        EXPECT_EQ(get32(kCh1Write), kCh1Window);
        // The file stays open after the rewind, so a restart can use the handle again.
        EXPECT_EQ(get32(kCh1Open), 1u);
    }
}

TEST_F(BackgroundTest, step_results_by_state) {
    struct Case {
        u32 state;
        std::vector<u32> server;
        u32 amount;
        u32 result, position, write, state_after, requests;
    };
    const u32 w = kCh1Window;
    // One sector is 0x800 bytes, so 0x7FF moves nothing. Answer 0 ends the window at 16, or at 17
    // in blocking state 0, which adds the sector just fetched. States 2 and 0 issue a transfer
    // request of their own, state 4 does not. Answer 5 is a failure.
    const Case cases[] = {
        {4, {1}, 0x7FF, 0, 3, w, 4, 0},
        {4, {0}, 0x400, 0, 16, w + 0x400, 4, 0},
        {2, {1}, 0x800, 0, 4, w + 0x800, 2, 1},
        {0, {0}, 0x400, 0, 17, w + 0x400, 0, 1},
        {0, {1, 2, 1}, 0x800, 0, 4, w + 0x800, 0, 1},
        {4, {5}, 0, 0xFF, 0xFF, w, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        background(c.state, 3);
        answer<e::kTransferServer>(c.server);
        statuses({{1, c.amount}});
        EXPECT_EQ(step(f_0601342C), c.result) << c.state;
        EXPECT_EQ(get32(kCh1Sector), c.position);
        EXPECT_EQ(get32(kCh1Write), c.write);
        EXPECT_EQ(get32(kCh1Phase), c.state_after);
        EXPECT_EQ(count(e::kRequestTransfer), c.requests);
        if (c.result == 0xFF) {
            // The fall-back also clears the open flag, so the next step finds no stream.
            EXPECT_EQ(get32(kCh1Open), 0u);
            EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{11, kCh1Window}}));
        }
    }
}

TEST_F(BackgroundTest, step_waits_in_state_1_for_the_settled_read_ahead) {
    background(1, 0);
    answer<e::kTransferServer>({2});
    // The same amount on each step lets the stall detector fire on the fourth, which moves the
    // stream from state 1 to 2.
    statuses({{2, 0x4000}});
    std::vector<u32> states;
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(step(f_0601342C), 0u);
        states.push_back(get32(kCh1Phase));
    }
    EXPECT_EQ(states, (std::vector<u32>{1, 1, 1, 2}));
}

TEST_F(BackgroundTest, start_picks_the_file_by_stage_phase_or_the_fixed_entry) {
    struct Case {
        u32 flags, phase;
        u32 result, name, state;
        bool opened;
    };
    // Bit 0 of the flags picks entry 7. Without it phase 7 is refused with -100 before the file
    // name is stored. A name that is not on the disc is stored first and then gives -9; kName0 + 1
    // skips the first letter and reads "H0.BIN". In both refusals the state keeps its seed 0x77.
    const Case cases[] = {
        {0x10, 3, 11, kName1, 2, true},
        {0x11, 9, 11, kName1, 2, true}, // entry 7; the phase is not read
        {0x00, 7, u32(-100), kNoName, 0x77, false},
        {0x10, 4, u32(-9), kName0 + 1, 0x77, false}, // a name that is not there
    };
    for (const Case& c : cases) {
        SetUp();
        put32(p_mnk::kStagePhase, c.phase);
        put32(kCh1FileTable + 4 * 3, kName1);
        put32(kCh1FileTable + 4 * 7, kName1);
        put32(kCh1FileTable + 4 * 4, kName0 + 1);
        put32(kCh1FileName, kNoName);
        put32(kCh1Phase, 0x77);
        answer<e::kOpenFile>({kHandle1});
        ctx.r[4] = c.flags;
        run(f_0601311C);
        EXPECT_EQ(ctx.r[0], c.result) << c.flags << " " << c.phase;
        EXPECT_EQ(get32(kStreamResult), c.result);
        EXPECT_EQ(get32(kCh1FileName), c.name);
        EXPECT_EQ(get32(kCh1Phase), c.state);
        EXPECT_EQ(count(e::kOpenFile), c.opened ? 1u : 0u);
        if (!c.opened) continue;
        EXPECT_EQ(count(e::kTransferServer), 0u);
        EXPECT_EQ(get32(kCh1Handle), kHandle1);
        // Open and busy with the position still idle is the started but unclaimed condition that
        // the loader object looks for.
        EXPECT_EQ((std::vector<u32>{get32(kCh1Open), get32(kCh1Busy), get32(kCh1Sector), get32(kCh1Write)}),
                  (std::vector<u32>{1, 1, 0xFF, kCh1Window}));
        EXPECT_EQ(calls_to(StreamTest::kSetTransferMode)[0].r5, 0u);
        EXPECT_EQ(calls_to(StreamTest::kSetReadUnit)[0].r5, 1u);
        EXPECT_EQ(calls_to(StreamTest::kSetHandleParameter)[0].r5, 1u);
        // The read-ahead covers the whole window of 16 sectors.
        EXPECT_EQ(calls_to(e::kReadAhead)[0].r5, 16u);
    }
}

TEST_F(BackgroundTest, start_closes_a_handle_still_open_before_opening) {
    put32(p_mnk::kStagePhase, 3);
    put32(kCh1FileTable + 4 * 3, kName1);
    put32(kCh1Open, 1);
    put32(kCh1Sector, 0xFF);
    // The new handle differs from the old one, so the close can be seen to act on the old handle
    // and the field to receive the new one.
    answer<e::kOpenFile>({0x06060200});
    ctx.r[4] = 0x10;
    run(f_0601311C);
    const int stop = position(e::kStopTransfer), close = position(e::kCloseFile),
              open = position(e::kOpenFile);
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, close);
    EXPECT_LT(close, open);
    EXPECT_EQ(g_calls[size_t(close)].r4, kHandle1);
    EXPECT_EQ(get32(kCh1Handle), 0x06060200u);
}

TEST_F(BackgroundTest, start_settles_or_polls_by_its_flags) {
    struct Case {
        u32 flags;
        std::vector<u32> server;
        u32 result, state;
    };
    // Without bit 8 or 0x10 the start polls once and leaves state 1 to the steps. With bit 8 it
    // polls until the amount has settled and goes straight to state 0. In the last row the third
    // answer fails before four equal amounts are reached, so the file is loaded whole.
    const Case cases[] = {
        {0x110, {2}, 2, 0},                   // bit 8 wins: settled after four equal amounts
        {0x000, {1}, 1, 1},                   // one poll
        {0x000, {u32(-3)}, 0xFF, 0xFFFFFFFF}, // the poll failed: whole file
        {0x100, {2, 2, 9}, 0xFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(p_mnk::kStagePhase, 3);
        put32(kCh1FileTable + 4 * 3, kName1);
        answer<e::kOpenFile>({kHandle1});
        answer<e::kTransferServer>(c.server);
        statuses({{2, 0x500}});
        ctx.r[4] = c.flags;
        run(f_0601311C);
        EXPECT_EQ(ctx.r[0], c.result) << c.flags;
        EXPECT_EQ(get32(kCh1Phase), c.state);
        if (c.result == 0xFF) { EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{11, kCh1Window}})); }
    }
}

TEST_F(BackgroundTest, loader_object_claims_a_started_stream_and_steps_it) {
    constexpr u32 kSlot = kObjectTable + 8 * kObjectSlotSize;
    struct Case {
        u32 phase, position, open;
        u32 kind_after, phase_after, position_after;
    };
    // In phase 0 the object claims a stream at position 0xFF and sets it to 0. Position 0 or 5
    // means that the stream is already running, so the object frees itself and leaves the position
    // alone. In phase 1 it steps the stream, and a missing stream answers 1 and frees it. In phase
    // 2 nothing changes.
    const Case cases[] = {
        {0, 0xFF, 1, 2, 1, 0},    {0, 0, 1, 0, 0, 0},
        {0, 5, 1, 0, 0, 5},       {1, 3, 1, 2, 1, 3}, // the step answers 0: the object stays
        {1, 3, 0, 0, 1, 3},                           // no stream: freed
        {2, 0xFF, 1, 2, 2, 0xFF},
    };
    for (const Case& c : cases) {
        SetUp();
        background(4, c.position);
        // This must follow background(), which sets the open flag to 1.
        put32(kCh1Open, c.open);
        answer<e::kTransferServer>({1});
        // 0x100 bytes are less than a sector, so a step leaves position 3 where it is.
        statuses({{1, 0x100}});
        put_bytes(kSlot, {u8(c.phase == 0 ? 1 : 2), 0, u8(c.phase)});
        put_bytes(kSlot + loader_slot::kScratch0, {7, 7});
        ctx.r[4] = kSlot;
        run(f_060135C4);
        EXPECT_EQ(get8(kSlot), c.kind_after) << c.phase << " " << c.position;
        EXPECT_EQ(get8(kSlot + slot::kPhase), c.phase_after);
        EXPECT_EQ(get32(kCh1Sector), c.position_after);
        // Phase 0 clears both scratch bytes, even when the object then frees itself.
        if (c.phase == 0) { EXPECT_EQ(get16(kSlot + loader_slot::kScratch0), 0u); }
    }
}

} // namespace
