// Background loads through loader objects: the stage event's start, the
// restart of the stage's channel 1 window and the stage data load.
#include "tests/recompiled/saturn/mnk/game_state/stream_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

// Checks how loader objects and the streams behind them are started, restarted and given up. A
// start takes a free slot from 7 to 13, asks the channel to begin and frees the slot again if the
// channel refuses. A restart of channel 1 reuses the loader object and the open file where it can,
// spawns a new loader if none is left, and otherwise reads the file whole into the window. The
// outcome shows in the slot's first byte, the request long, the channel fields and the call log,
// so the tests seed these before each run.
u32 slot(u32 n) {
    return kObjectTable + kObjectSlotSize * n;
}

class StreamLoadersTest : public StreamTest {
  protected:
    void SetUp() override {
        StreamTest::SetUp();
        // Every file group's directory is current already: only the compare.
        put_string(kCurrentDirectoryName, "G");
        // Group 0 uses the long just below the table: 4 * (0 - 1) wraps in u32 to a step of -4.
        // Groups 1 to 7 fill entries 0 to 6.
        for (u32 g = 0; g <= 7; g++)
            put32(kFileGroupPaths + 4 * (g - 1), 0x06021000);
        put_string(0x06021000, "/G");
        put32(kStagePhase, 3);
        // Entry 3, for the stage phase set above, leads to file 11 and entry 7 to file 10, so a
        // file id tells which entry was used.
        put32(kCh1FileTable + 4 * 3, kName1);
        put32(kCh1FileTable + 4 * 7, kName0);
        answer<e::kCh1Start>({11});
        answer<e::kStageDataStart>({10});
    }
    // Both ends are included. Kind 9 is neither free nor taken for a loader by the restart.
    void take_slots(u32 first, u32 last) {
        for (u32 n = first; n <= last; n++)
            put_bytes(slot(n), {9});
    }
};

TEST_F(StreamLoadersTest, background_load_takes_the_first_free_loader_slot_and_records_its_request) {
    put32(kCh1Request, u32(-1));
    take_slots(7, 7);
    ctx.r[4] = 1;
    run(f_06012592);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(slot(8)), 1u);
    EXPECT_EQ(get32(slot(8) + 4), e::kCh1Loader);
    EXPECT_EQ(get32(kCh1Request), 1u);
    // The directory compare comes before the stream start, and as the directory matches nothing is
    // read in between.
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kStringCompare, e::kCh1Start}));
    EXPECT_EQ(calls_to(e::kCh1Start)[0].r4, 1u);
}

TEST_F(StreamLoadersTest, background_load_with_no_free_slot_changes_nothing) {
    put32(kCh1Request, 0x10);
    // 7 to 13 are the slots a loader may use. With them taken the routine returns before the
    // directory compare, so the log stays empty.
    take_slots(7, 13);
    ctx.r[4] = 1;
    run(f_06012592);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kCh1Request), 0x10u);
}

TEST_F(StreamLoadersTest, a_refused_stream_start_frees_the_new_slot_and_keeps_the_old_request) {
    put32(kCh1Request, 0x10);
    answer<e::kCh1Start>({disc_code::kNotFound});
    ctx.r[4] = 1;
    run(f_06012592);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get8(slot(7)), 0u);
    // The request is recorded only once the stream has started; a refusal must leave the old one
    // for a later restart.
    EXPECT_EQ(get32(kCh1Request), 0x10u);

    // The second routine drops the request by setting it to -1.
    run(f_060125DE);
    EXPECT_EQ(get32(kCh1Request), 0xFFFFFFFFu);
}

TEST_F(StreamLoadersTest, restart_rearms_the_loader_object_and_rewinds_the_open_file) {
    put32(kCh1Request, 0);
    put32(kCh1Open, 1);
    put32(kCh1Phase, 2);
    put32(kCh1Sector, 9);
    put32(kCh1Busy, 1);
    put32(kCh1Write, 0x25E7C000);
    // The slot's third byte is its phase. The restart puts it back to 0, from where the loader can
    // claim the rewound stream again.
    put_bytes(slot(9), {kCh1LoaderKind, 0, 1});
    run(f_060125E6);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(slot(9) + loader_slot::kPhase), 0u);
    // Slot 7 is free and would be the first choice, so a second loader would show up here.
    EXPECT_EQ(get8(slot(7)), 0u); // nothing spawned
    EXPECT_EQ(get32(kCh1Sector), 0xFFu);
    EXPECT_EQ(get32(kCh1Busy), 0u);
    EXPECT_EQ(get32(kCh1Write), kCh1Window);
    EXPECT_EQ(get32(kCh1Phase), 2u);
    EXPECT_EQ(get32(kCh1Open), 1u);
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kStringCompare, e::kStopTransfer, e::kSeekFile}));
    const Call seek = calls_to(e::kSeekFile)[0];
    EXPECT_EQ((std::vector<u32>{seek.r4, seek.r5, seek.r6}), (std::vector<u32>{kHandle1, 0, 0}));
}

TEST_F(StreamLoadersTest, restart_spawns_a_loader_when_none_is_left) {
    put32(kCh1Request, 0);
    put32(kCh1Open, 1);
    // Phase 0 can be restarted just as phase 2 can; phases 1 and 4 go to the whole-file load.
    put32(kCh1Phase, 0);
    put32(kHandle1, 0); // not open: the window fields stay as they are
    put32(kCh1Sector, 4);
    run(f_060125E6);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(slot(7)), 1u);
    EXPECT_EQ(get32(slot(7) + 4), e::kCh1Loader);
    EXPECT_EQ(get32(kCh1Sector), 4u);
    EXPECT_EQ(count(e::kSeekFile), 0u);
}

TEST_F(StreamLoadersTest, restart_loads_the_file_whole_when_streaming_cannot_restart) {
    struct Case {
        u32 open, phase, request;
        bool slots_full;
        u32 file_id, result;
    };
    // The result tells the two ways apart: 1 when streaming could not restart, -1 when no slot was
    // free. The file is in the window in both cases.
    const Case cases[] = {
        {1, 1, 0, false, 11, 1}, // read-ahead still running: the phase's entry
        {1, 4, 1, false, 10, 1}, // entry 7 for any non-zero request
        {1, 4, 0x10, false, 10, 1},      {0, 2, 0, false, 11, 1}, // no file open
        {1, 2, 0, true, 11, 0xFFFFFFFF},                          // no slot: the phase's entry
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kCh1Request, c.request);
        put32(kCh1Open, c.open);
        put32(kCh1Phase, c.phase);
        if (c.slots_full) take_slots(7, 13);
        run(f_060125E6);
        EXPECT_EQ(ctx.r[0], c.result) << c.phase;
        EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{c.file_id, kCh1Window}})) << c.phase;
        EXPECT_EQ(count(e::kCloseFile), 1u); // the open handle reset first
    }
}

TEST_F(StreamLoadersTest, restart_without_a_request_only_changes_the_directory) {
    put32(kCh1Request, u32(-1));
    // Open file and phase 2 would allow a restart, so the missing request alone holds it back.
    put32(kCh1Open, 1);
    put32(kCh1Phase, 2);
    put_string(kCurrentDirectoryName, "OTHER");
    file("G", 30);
    run(f_060125E6);
    EXPECT_EQ(ctx.r[0], kCurrentDirectoryName); // the directory change's answer
    EXPECT_EQ(count(e::kSeekFile), 0u);
    EXPECT_TRUE(loads().empty());
}

TEST_F(StreamLoadersTest, stage_data_load_removes_its_object_when_channel_0_refuses) {
    put32(kCh0StageDone, 0);
    answer<e::kStageDataStart>({u32(-100)});
    run(f_06012652);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get8(slot(7)), 0u);

    // 0xFF is the channel's answer after it has loaded the file whole. It counts as a start, so
    // the object stays.
    answer<e::kStageDataStart>({0xFF});
    run(f_06012652);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(slot(7)), 1u);
    EXPECT_EQ(get32(slot(7) + 4), e::kStageDataLoader);

    g_calls.clear();
    // Slot 7 still holds the object from the run before; the fill also takes the other six, and
    // the channel is not asked at all.
    take_slots(7, 13);
    run(f_06012652);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
