// The menu pages' data-file loader: which file each page streams, when a
// load is skipped because the file is already there, when it is abandoned,
// and how completion is recorded.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Runs the loader f_060E8850 one pass at a time and checks its three state bytes and the open,
// step and stop calls. State 0 only prepares and 1 is idle; 2 and 4 are loads running for the
// first page (sub-mode 2) and the second (sub-mode 3); 3 and 5 mean that page's file is in place.
// The in-memory byte holds the number of the file present, or 0xFF from the moment a load opens
// until it completes. Sub-mode and start stage are the inputs that start, continue or abandon a
// load.
constexpr u32 kState = 0x060EFB12;
constexpr u32 kInMemory = 0x060EFB13;
constexpr u32 kLoading = 0x060EFB14;
constexpr u32 kSubMode = 0x0608FFB9;
constexpr u32 kStartStage = 0x060916CD;
constexpr u32 kStageFiles = 0x060EC6E5;
constexpr u32 kFileNames = 0x060EFA20;

constexpr u32 kOpen = 0x06012D9C;
constexpr u32 kStep = 0x06012F2E;
constexpr u32 kStop = 0x06012C5E;

void put8(u32 address, u32 v) {
    put_bytes(address, {u8(v)});
}

class DataFileLoaderTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kOpen>();
        record<kStep>();
        record<kStop>();
        // File n gets the name address 0x060EF000 + 0x10 * n, so r4 of an open call tells which
        // file was asked for: 0x060EF050 is file 5.
        for (u32 i = 0; i < 8; i++)
            put32(kFileNames + 4 * i, 0x060EF000 + 0x10 * i);
        put_bytes(kStageFiles, {1, 2, 3, 3, 4, 5});
    }
    // Writing the bytes directly lets a test begin in the middle of a load without running the
    // passes before it.
    void loader(u32 state, u32 in_memory, u32 loading) {
        put8(kState, state);
        put8(kInMemory, in_memory);
        put8(kLoading, loading);
    }
    void pass(u32 sub_mode, u32 stage = 0) {
        put8(kSubMode, sub_mode);
        put8(kStartStage, stage);
        // Clearing here means the log holds the calls of the latest pass alone.
        log().clear();
        run(p_stg_e::f_060E8850, 0);
    }
    void expect(u32 state, u32 in_memory, u32 loading) {
        EXPECT_EQ(get8(kState), state);
        EXPECT_EQ(get8(kInMemory), in_memory);
        EXPECT_EQ(get8(kLoading), loading);
    }
};

TEST_F(DataFileLoaderTest, first_page_loads_file_one_from_the_set_up) {
    loader(0, 0, 0);
    pass(2);
    // The set-up pass opens nothing although the page already wants its file; the open comes one
    // pass later.
    expect(1, 0, 0);
    EXPECT_TRUE(log().empty());
    pass(2);
    expect(2, 0xFF, 1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], (Call{kOpen, 0x060EF010, 2, 280, 0x00270000, 16}));
    pass(2);
    expect(2, 0xFF, 1);
    EXPECT_EQ(addresses(), std::vector<u32>{kStep});
    returns(kStep, 1);
    pass(2);
    expect(3, 1, 1);
    pass(2);
    expect(3, 1, 1);
    EXPECT_TRUE(log().empty());
    // Leaving the page drops back to idle but keeps in-memory at 1, which is what lets the return
    // go to state 3 without an open.
    pass(1);
    expect(1, 1, 1);
    pass(2);
    SCOPED_TRACE("a file already in memory is not loaded again");
    expect(3, 1, 1);
    EXPECT_TRUE(log().empty());
}

TEST_F(DataFileLoaderTest, second_page_loads_the_chosen_stages_file_unless_it_is_there) {
    struct Case {
        u32 stage, in_memory;
        u32 state, loading, in_memory_after;
        u32 name; // 0: no load
    } const cases[] = {
        {1, 0, 4, 2, 0xFF, 0x060EF020},
        {5, 1, 4, 5, 0xFF, 0x060EF050},
        {2, 3, 5, 3, 3, 0},
        {3, 3, 5, 3, 3, 0},
        {0xFF, 0, 5, 0, 0, 0}, // table byte before the table: the set-up's value
    };
    // Stage 0xFF is taken as -1 and reads this byte. Its 0 equals the row's in-memory 0, so the
    // file counts as present and the pass ends in state 5.
    put8(kStageFiles - 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // 0x33 is no file number in the table, so the expected loading byte shows that it is
        // written even when the load is skipped.
        loader(1, c.in_memory, 0x33);
        pass(3, c.stage);
        expect(c.state, c.in_memory_after, c.loading);
        if (c.name == 0) {
            EXPECT_TRUE(log().empty());
        } else {
            ASSERT_EQ(log().size(), 1u);
            EXPECT_EQ(log()[0], (Call{kOpen, c.name, 2, 280, 0x00270000, 16}));
        }
    }
}

TEST_F(DataFileLoaderTest, loads_are_stopped_when_no_longer_wanted) {
    struct Case {
        const char* name;
        u32 state, loading, sub_mode, stage;
    } const cases[] = {
        {"first page left for the second", 2, 1, 3, 0},
        {"first page left for a later state", 2, 1, 5, 0},
        {"start stage changed", 4, 2, 3, 2},
        {"second page left for a later state", 4, 2, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader(c.state, 0xFF, c.loading);
        pass(c.sub_mode, c.stage);
        // In-memory stays 0xFF after a stop, so a half-streamed file is not taken for a present
        // one. In the stage row, stage 2 wants file 3 while file 2 is loading.
        expect(1, 0xFF, 0);
        EXPECT_EQ(addresses(), std::vector<u32>{kStop});
    }
}

TEST_F(DataFileLoaderTest, a_running_load_keeps_streaming_on_the_menu_and_records_completion) {
    struct Case {
        u32 state, loading, sub_mode, stage, in_memory_after, state_after;
    } const cases[] = {
        {2, 1, 1, 0, 1, 3}, {2, 1, 0, 0, 1, 3}, {4, 2, 1, 1, 2, 5}, {4, 2, 2, 1, 2, 5}, {4, 4, 3, 4, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 16 + c.sub_mode);
        loader(c.state, 0xFF, c.loading);
        returns(kStep, 0);
        pass(c.sub_mode, c.stage);
        expect(c.state, 0xFF, c.loading);
        // Only the top bit is set: completion is any nonzero answer, which a check for 1, for a
        // positive value or of the low byte would miss.
        returns(kStep, 0x80000000);
        pass(c.sub_mode, c.stage);
        expect(c.state_after, c.in_memory_after, c.loading);
        EXPECT_EQ(addresses(), std::vector<u32>{kStep});
    }
}

TEST_F(DataFileLoaderTest, settled_states_return_to_idle_when_their_page_goes) {
    struct Case {
        // State 5 holds only while the page is 3 and the stage's file is the one in memory: stage
        // 1 wants file 2 and stays, stage 2 wants file 3 and goes idle. States 6, 0x80 and 0xFF
        // are left alone.
        u32 state, in_memory, sub_mode, stage, state_after;
    } const cases[] = {
        {3, 1, 2, 0, 3}, {3, 1, 1, 0, 1},       {3, 1, 3, 0, 1},       {5, 2, 3, 1, 5}, {5, 2, 3, 2, 1},
        {5, 2, 2, 1, 1}, {5, 2, 1, 1, 1},       {1, 0, 0, 0, 1},       {1, 0, 1, 0, 1}, {1, 0, 4, 0, 1},
        {6, 0, 2, 0, 6}, {0x80, 0, 3, 0, 0x80}, {0xFF, 0, 2, 0, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 16 + c.sub_mode);
        loader(c.state, c.in_memory, 0x44);
        pass(c.sub_mode, c.stage);
        expect(c.state_after, c.in_memory, 0x44);
        EXPECT_TRUE(log().empty());
    }
}

TEST_F(DataFileLoaderTest, changing_stage_during_a_load_starts_the_new_file_next_pass) {
    loader(1, 0, 0);
    pass(3, 0);
    expect(4, 0xFF, 1);
    // The stop takes a whole pass, so the new file is opened on the following one: stage 4 maps to
    // file 4, name 0x060EF040.
    pass(3, 4);
    expect(1, 0xFF, 0);
    pass(3, 4);
    expect(4, 0xFF, 4);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].r4, 0x060EF040u);
}

} // namespace
} // namespace stg_e_test
