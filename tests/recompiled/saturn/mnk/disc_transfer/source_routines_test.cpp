// A CD source's open and close, information, interleave, drive condition and
// step check, over the made-up CD layer.
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_fixture.h"

namespace disc_test {
namespace {

// The tests run routines by address, then read back memory, the returned value and the log of
// requests that the fake layer keeps in cd(). Entry i of cd().args belongs to entry i of
// cd().calls, runs included, so an added or dropped request shifts the indexes the checks use.
class SourceTest : public CdTest {};

TEST_F(SourceTest, interleaved_files_place_their_sectors_by_units_and_gaps) {
    struct Case {
        u8 unit, gap;
        u32 n, place;
    };
    // The place is n plus one gap for every whole unit before it: 10 sectors in units of 8 pass
    // one gap, 10 + 8 = 18, while 7 pass none and 16 pass two, giving 32. A unit of zero means no
    // interleave, so the gap of 8 is ignored and 10 stays 10.
    const Case cases[] = {{8, 8, 10, 18}, {8, 8, 7, 7}, {8, 8, 16, 32},
                          {0, 8, 10, 10}, {0, 0, 0, 0}, {3, 1, 5, 6}};
    for (const Case& c : cases) {
        // The unit and gap are adjacent bytes, so one write sets both.
        put_bytes(kFs + source::kUnitSize, {c.unit, c.gap});
        EXPECT_EQ(call(0x0606632E, kFs, c.n), c.place) << int(c.unit) << " " << c.n;
    }
}

TEST_F(SourceTest, the_information_query_fills_what_is_asked_for) {
    put32(kFs + source::kFileId, 3);
    put32(kFs + source::kFrame, 1150);
    put32(kFs + source::kDataBytes, 2048);
    put32(kFs + source::kSectorCount, 2);
    put32(kFs + source::kShortfall, 1096);
    put_bytes(kFs + source::kFileNumber, {7, 0x08});
    constexpr u32 kOut = 0x06049400;
    // The filler differs from every expected answer, so an output that was not written shows up.
    for (u32 i = 0; i < 7; i++)
        put32(kOut + 4 * i, 0xEEEEEEEE);
    // The query has seven output pointers: three in r5 to r7 and the last four on the stack, in
    // the order sector count, bytes in the last sector, file number, attribute.
    const u32 stack[4] = {kOut + 12, kOut + 16, kOut + 20, kOut + 24};
    for (u32 i = 0; i < 4; i++)
        put32(kStack + 4 * i, stack[i]);
    ctx.r[7] = kOut + 8;
    call(0x06065FD8, kFs, kOut, kOut + 4);
    EXPECT_EQ(get32(kOut), 3u);
    EXPECT_EQ(get32(kOut + 4), 1150u);
    EXPECT_EQ(get32(kOut + 8), 2048u);
    EXPECT_EQ(get32(kOut + 12), 2u);
    // The last sector holds the sector size less the shortfall: 2048 - 1096 = 952.
    EXPECT_EQ(get32(kOut + 16), 952u);
    EXPECT_EQ(get32(kOut + 20), 7u);
    EXPECT_EQ(get32(kOut + 24), 8u);
    // Both form bits: no data bytes in the last sector.
    put_bytes(kFs + source::kAttribute, {0x18});
    call(0x06065FD8, kFs, kOut, kOut + 4);
    EXPECT_EQ(get32(kOut + 16), 0u);
    // Nothing asked for: nothing written.
    for (u32 i = 0; i < 7; i++)
        put32(kOut + 4 * i, 0xEEEEEEEE);
    for (u32 i = 0; i < 4; i++)
        put32(kStack + 4 * i, 0);
    // A null pointer means that the answer is not wanted, and this must hold for the register and
    // the stack pointers alike.
    ctx.r[7] = 0;
    call(0x06065FD8, kFs, 0, 0);
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get32(kOut + 4 * i), 0xEEEEEEEEu);
}

TEST_F(SourceTest, data_bytes_per_sector_follow_the_attribute) {
    struct Case {
        u32 attribute, bytes;
    };
    // Bit 0x40 is decisive: 0x58 gives 2352 although both form bits are set too. Without it, 0x18
    // together give 0, 0x10 alone gives 2324 and the rest fall back to 2048. Bits 0x20 and 0x80
    // change nothing.
    const Case cases[] = {{0x40, 2352}, {0x50, 2352}, {0x58, 2352}, {0x10, 2324}, {0x30, 2324},
                          {0x18, 0},    {0x08, 2048}, {0x00, 2048}, {0x20, 2048}, {0x80, 2048}};
    for (const Case& c : cases)
        EXPECT_EQ(call(0x06066446, c.attribute), c.bytes) << std::hex << c.attribute;
}

TEST_F(SourceTest, an_open_reserves_programs_and_empties_the_sources_partition) {
    put_bytes(kFs + source::kFileNumber, {5});
    // A stale base shows that the open resets the window instead of relying on a cleared record.
    put32(kSs + src_state::kBase, 44);
    EXPECT_EQ(call(0x06066680, kFs), 1u);
    EXPECT_EQ(cd().calls, (std::vector<std::string>{"reserve partition", "reserve filter", "setup",
                                                    "connect filter", "run", "delete", "run"}));
    // The set-up takes filter 9, mode 1, two zeros and the six condition bytes. The 5 here is the
    // file number, while the 5 in the connect and delete arguments below is the partition.
    EXPECT_EQ(cd().args[2], (std::vector<u32>{9, 1, 0, 0, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cd().args[3], (std::vector<u32>{9, 5, 0xFF}));
    // The delete starts at sector 0 with a count of -1, which covers whatever the partition holds.
    EXPECT_EQ(cd().args[5], (std::vector<u32>{5, 0, u32(-1)}));
    EXPECT_EQ(get32(kSs + src_state::kKind), 0u);
    EXPECT_EQ(get32(kSs + src_state::kPartition), 5u);
    EXPECT_EQ(get32(kSs + src_state::kFilter), 9u);
    EXPECT_EQ(bytes_at(kSs + src_state::kCondition, 6), (std::vector<u8>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(get32(kSs + src_state::kFilterMode), 1u);
    EXPECT_EQ(get32(kSs + src_state::kToken), u32(-1));
    for (u32 f : {src_state::kBase, src_state::kOffset, src_state::kPlayFrom, src_state::kPlayTo})
        EXPECT_EQ(get32(kSs + f), 0u) << f;
}

TEST_F(SourceTest, a_failed_open_gives_back_only_a_partition_without_a_filter) {
    struct Case {
        void (*fail)();
        std::vector<std::string> calls;
    };
    // Only a refused filter makes the open free the partition. From the set-up onwards a failure
    // returns 0 with partition and filter both still reserved, so no free appears in those logs.
    const Case cases[] = {
        {[] { cd().partitions_full = true; }, {"reserve partition"}},
        {[] { cd().filters_full = true; }, {"reserve partition", "reserve filter", "free partition"}},
        {[] { cd().setup_answer = u32(-8); }, {"reserve partition", "reserve filter", "setup"}},
        {[] { cd().connect_filter_answer = u32(-8); },
         {"reserve partition", "reserve filter", "setup", "connect filter"}},
        {[] { cd().run_result = 3; },
         {"reserve partition", "reserve filter", "setup", "connect filter", "run"}},
        {[] {
             // Results are used up run by run: the first run, after the connect, succeeds and the
             // second, after the delete, fails.
             cd().runs = {0, 2};
         },
         {"reserve partition", "reserve filter", "setup", "connect filter", "run", "delete", "run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.size());
        // The whole log is compared and an earlier case's fault must not linger, so each case
        // starts from a fresh set-up before its own fault is planted.
        SetUp();
        put32(kSs + src_state::kPartition, 0x33);
        c.fail();
        EXPECT_EQ(call(0x06066680, kFs), 0u);
        EXPECT_EQ(cd().calls, c.calls);
        // Mode and token have their opening values even when the very first reservation fails.
        EXPECT_EQ(get32(kSs + src_state::kFilterMode), 1u);
        EXPECT_EQ(get32(kSs + src_state::kToken), u32(-1));
        // The partition is stored only once it has been reserved, so the 0x33 planted above
        // survives when none is free.
        EXPECT_EQ(get32(kSs + src_state::kPartition), cd().partitions_full ? 0x33u : 5u);
    }
}

TEST_F(SourceTest, the_close_gives_back_the_filter_whatever_the_partition_answers) {
    // The partition's error is dropped: the filter is still freed and its answer, 0 here, is what
    // the close returns. A refusal by the filter, -6 below, does reach the caller.
    cd().free_partition_answer = u32(-7);
    ctx.pr = kReturn;
    EXPECT_EQ(call(0x0606675C, kSs), 0u);
    EXPECT_EQ(cd().calls, (std::vector<std::string>{"free partition", "free filter"}));
    EXPECT_EQ(cd().args[0], std::vector<u32>{5});
    EXPECT_EQ(cd().args[1], std::vector<u32>{9});
    cd().free_filter_answer = u32(-6);
    EXPECT_EQ(call(0x0606675C, kSs), u32(-6));
}

TEST_F(SourceTest, the_drive_condition_puts_a_layer_error_first) {
    struct Case {
        u32 error, status, condition;
    };
    // With an error present the status is not consulted: -16 with status 3 gives 6, not 1. Errors
    // without a condition of their own, such as -5, give 5. Without an error the status decides,
    // and 0x21 answers like 1, so its upper bit is disregarded.
    const Case cases[] = {{u32(-13), 1, 3}, {u32(-14), 1, 4}, {u32(-16), 3, 6}, {u32(-5), 1, 5}, {0, 1, 0},
                          {0, 2, 0},        {0, 3, 1},        {0, 5, 1},        {0, 8, 1},       {0, 0, 2},
                          {0, 4, 2},        {0, 9, 5},        {0, 11, 5},       {0, 0x21, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << i32(c.error) << " " << c.status);
        put32(kCdLayerError, c.error);
        cd().status = c.status;
        cd().frame = 1234;
        cd().hirq = 0x44;
        constexpr u32 kOut = 0x06049400;
        put32(kOut, 0);
        put32(kOut + 4, 0);
        EXPECT_EQ(call(0x06066386, kOut, kOut + 4), c.condition);
        // Frame and interrupt flags are delivered in the error cases as well.
        EXPECT_EQ(get32(kOut), 1234u);
        EXPECT_EQ(get32(kOut + 4), 0x44u);
    }
    put32(kCdLayerError, 0);
    cd().status = 8;
    // Both output pointers may be null; the condition is still worked out.
    EXPECT_EQ(call(0x06066386, 0, 0), 1u);
}

TEST_F(SourceTest, the_step_check_ends_the_step_or_lets_it_go_on) {
    constexpr u32 kStatus = 0x06049400;
    struct Case {
        u32 condition, free_sectors, mode, last_status;
        u32 result, status;
        bool emptied;
    };
    // Result 1 comes with status 1; the other rows return 0 and a status saying why. Condition 0
    // stops with status 3 when no sector is free, but a negative free count does not count as
    // full. Condition 1 empties the partition only in buffer mode 0 with a last status of 0.
    // Condition 7, which has no case of its own, shares status 8 with 5.
    const Case cases[] = {
        {2, 100, 0, 4, 0, 4, false}, {0, 0, 0, 0, 0, 3, false},   {0, u32(-10), 0, 2, 1, 1, false},
        {1, 100, 0, 0, 1, 1, true},  {1, 100, 0, 2, 1, 1, false}, {1, 100, 1, 0, 1, 1, false},
        {3, 100, 0, 0, 0, 5, false}, {4, 100, 0, 0, 0, 6, false}, {6, 100, 0, 0, 0, 9, false},
        {5, 100, 0, 0, 0, 8, false}, {7, 100, 0, 0, 0, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.condition << " " << c.mode << " " << c.last_status);
        cd() = FakeCd{};
        cd().free_sectors = c.free_sectors;
        put32(kFs + source::kBufferMode, c.mode);
        put32(kFs + source::kReadStatus, c.last_status);
        put32(kFs + source::kAccounted, 9);
        play_range(1000, 1010);
        EXPECT_EQ(call(0x06066486, kFs, c.condition, kStatus), c.result);
        EXPECT_EQ(get32(kStatus), c.status);
        const bool emptied = std::find(cd().calls.begin(), cd().calls.end(), "delete") != cd().calls.end();
        EXPECT_EQ(emptied, c.emptied);
        // Emptying goes with clearing the accounted sectors and the play range; in the other cases
        // all three values must survive.
        EXPECT_EQ(get32(kFs + source::kAccounted), c.emptied ? 0u : 9u);
        EXPECT_EQ(play_start(), c.emptied ? 0u : 1000u);
        EXPECT_EQ(play_end(), c.emptied ? 0u : 1010u);
    }
}

} // namespace
} // namespace disc_test
