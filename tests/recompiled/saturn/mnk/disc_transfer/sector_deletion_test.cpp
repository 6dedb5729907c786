/*
 * Tests deleting sectors from a CD buffer partition and releasing the partition itself. A start
 * (0x06067250) stores partition, position and count and takes the first step at once; later steps
 * (0x06067C84) carry the request on until the CD block raises the matching end flag. The state
 * field ties these together: 0 is idle, and anything else blocks another start. The release
 * (0x06066EAA) builds on this by deleting everything, running server passes until the deletion
 * ends, and then clearing the partition's byte.
 */
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kCounter = kScratch;

struct Selector {
    u32 result = 0;
    std::vector<std::vector<u32>> resets;
};
Selector& selector() {
    static Selector s;
    return s;
}

class DeletionTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        selector() = Selector{};
        run(0x06068238);
        put32(kCounter, 0);
        stand_in(cd_delete::kResetSelector, [](SH2Context& c) {
            selector().resets.push_back({c.r[4], c.r[5]});
            c.r[0] = selector().result;
            rts(c);
        });
    }
    std::vector<u32> deletes() const {
        std::vector<u32> codes;
        for (const auto& c : registers())
            codes.push_back(c[0] >> 8);
        return codes;
    }
};

TEST_F(DeletionTest, operands_choose_the_selector_reset_or_the_delete_command) {
    // Position 0 with count -1 means the whole partition and goes to the selector reset; anything
    // else uses the delete command, even 65535 from position 0. The reset ends on flag 0x0040 and
    // otherwise waits in state 4; the command ends on 0x0080 and otherwise waits in state 3. A
    // count of 0 sends nothing and is finished at once.
    struct Case {
        u32 position, count, hirq;
        size_t resets;
        std::vector<std::array<u32, 4>> commands;
        u32 state;
    } cases[] = {
        {0, u32(-1), 0x0041, 1, {}, 0},
        {0, u32(-1), 0x0001, 1, {}, 4},
        {3, u32(-1), 0x0081, 0, {{0x6200, 3, 0x0500, 0xFFFF}}, 0},
        {0, 65535, 0x0001, 0, {{0x6200, 0, 0x0500, 0xFFFF}}, 3},
        {7, 0, 0x0001, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // Returns the layer to idle, because a case that ends in state 3 or 4 would have the next
        // start refused.
        run(0x06068238);
        selector().resets.clear();
        cdb().commands.clear();
        cdb().sent.clear();
        cdb().hirq = c.hirq | 0x0008;
        EXPECT_EQ(run(0x06067250, 5, c.position, c.count), 0u);
        EXPECT_EQ(selector().resets.size(), c.resets);
        EXPECT_EQ(registers(), c.commands) << c.position << " " << i32(c.count);
        EXPECT_EQ(field(cd_delete::kState), c.state);
        // The finish clears the buffer-full flag; an unfinished request does not.
        EXPECT_EQ((cdb().hirq & 0x0008) == 0, c.state == 0);
        if (c.resets != 0) {
            EXPECT_EQ(selector().resets[0], (std::vector<u32>{0, 5}));
        }
    }
}

TEST_F(DeletionTest, a_start_is_refused_while_pending_or_for_the_transfer_partition) {
    cdb().hirq = 0x0001;
    EXPECT_EQ(run(0x06067250, 5, 1, 2), 0u);
    // The refusal must come before the operands are stored, or the pending request for partition 5
    // would go on with partition 6.
    EXPECT_EQ(run(0x06067250, 6, 0, 0), u32(-1));
    EXPECT_EQ(field(cd_delete::kPartition), 5u);
    run(0x06068238);
    set_field(cd_work::kTransferPartition, 6);
    // The count of 0 would delete nothing, but the partition in transfer is refused all the same.
    EXPECT_EQ(run(0x06067250, 6, 0, 0), u32(-5));
    set_field(cd_work::kTransferPartition, 0xFFFFFFFF);
    EXPECT_EQ(run(0x06067250, u32(-1), 0, 0), u32(-5));
    EXPECT_EQ(field(cd_delete::kState), 0u);
}

TEST_F(DeletionTest, refusals_are_retried_and_counted_as_the_game_counts_them) {
    set_field(cd_delete::kState, 1);
    set_field(cd_delete::kPartition, 2);
    set_field(cd_delete::kPosition, 0);
    set_field(cd_delete::kCount, u32(-1));
    selector().result = u32(-1);
    // A refused selector reset stays in state 1 to be tried again and adds nothing to the command
    // counter.
    EXPECT_EQ(run(0x06067C84, kCounter), 1u);
    EXPECT_EQ(get32(kCounter), 0u);
    EXPECT_EQ(field(cd_delete::kState), 1u);

    set_field(cd_delete::kPosition, 4);
    cdb().results = {u32(-6)};
    // A refused delete command does count, and the state moves to 2. The next step sends it again,
    // bringing the counter to 2 and the state to 3; the step that sees 0x0081 only finishes and
    // counts nothing.
    EXPECT_EQ(run(0x06067C84, kCounter), 1u);
    EXPECT_EQ(get32(kCounter), 1u);
    EXPECT_EQ(field(cd_delete::kState), 2u);
    cdb().hirq = 0x0001;
    EXPECT_EQ(run(0x06067C84, kCounter), 1u);
    EXPECT_EQ(get32(kCounter), 2u);
    EXPECT_EQ(field(cd_delete::kState), 3u);
    cdb().hirq = 0x0081;
    EXPECT_EQ(run(0x06067C84, kCounter), 0u);
    EXPECT_EQ(get32(kCounter), 2u);
}

TEST_F(DeletionTest, the_deletion_test_names_the_pending_partition) {
    struct Case {
        // The answer is 0 only when a request is pending and for the partition asked about; an
        // idle state or another partition gives 1.
        u32 state, partition, asked, want;
    } cases[] = {{0, 3, 3, 1}, {2, 3, 3, 0}, {2, 3, 4, 1}, {1, u32(-1), u32(-1), 0}};
    for (const Case& c : cases) {
        set_field(cd_delete::kState, c.state);
        set_field(cd_delete::kPartition, c.partition);
        EXPECT_EQ(run(0x060672C0, c.asked), c.want);
    }
}

TEST_F(DeletionTest, the_release_empties_then_frees_the_partition) {
    // Partitions run from 0 to 23, so 24 and -1 answer -6; one whose byte is 0 is not in use and
    // answers -7. An old error of -16 is wiped and the release succeeds, but -14 stands: the
    // answer is -16 and the byte stays 1, although the reset was already sent.
    struct Case {
        u32 partition;
        u8 byte;
        u32 error_before, hirq, want;
        u8 byte_after;
        u32 error_after;
        size_t resets;
    } cases[] = {
        {24, 1, u32(-16), 0x0041, u32(-6), 1, 0, 0}, {u32(-1), 1, 0, 0x0041, u32(-6), 1, 0, 0},
        {5, 0, 0, 0x0041, u32(-7), 0, 0, 0},         {5, 1, 0, 0x0041, 0, 0, 0, 1},
        {5, 1, u32(-16), 0x0041, 0, 0, 0, 1},        {5, 1, u32(-14), 0x0041, u32(-16), 1, u32(-14), 1},
    };
    for (const Case& c : cases) {
        run(0x06068238);
        selector().resets.clear();
        cdb().sent.clear();
        cdb().hirq = c.hirq;
        put32(kCdLayerError, c.error_before);
        // Each partition has one byte at the start of the work area; 24 and -1 have none, so it is
        // neither set nor checked for them.
        if (c.partition < 24) put_bytes(kWork + c.partition, {c.byte});
        EXPECT_EQ(run(0x06066EAA, c.partition), c.want) << i32(c.partition) << " " << i32(c.error_before);
        if (c.partition < 24) {
            EXPECT_EQ(get8(kWork + c.partition), c.byte_after);
        }
        EXPECT_EQ(get32(kCdLayerError), c.error_after);
        EXPECT_EQ(selector().resets.size(), c.resets);
    }
    // The -16 leaves the countdown where the one pass left it.
    EXPECT_EQ(field(cd_work::kWaitCountdown), 0x2FFFFu);
}

TEST_F(DeletionTest, a_release_waits_for_the_end_flag_and_frees_without_deleting_when_refused) {
    put_bytes(kWork + 5, {1});
    cdb().hirq = 0x0001;
    // Static, so that the lambda can use it without a capture.
    static int passes;
    passes = 0;
    stand_in(cd_library::kPeriodicReport, [](SH2Context& c) {
        // Raises the reset's end flag on the third pass, so the release has to keep waiting
        // through two passes that find it unfinished.
        if (++passes == 3) cdb().hirq |= 0x0040;
        fake::periodic_report(c);
    });
    EXPECT_EQ(run(0x06066EAA, 5), 0u);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(field(cd_work::kWaitCountdown), 0u);
    EXPECT_EQ(get8(kWork + 5), 0u);

    // Another partition's deletion pending: freed after one pass, nothing sent for it.
    put_bytes(kWork + 6, {1});
    // Partition 9's deletion is under way and hirq lacks its end flag, so the start for partition
    // 6 is refused. The release frees 6 anyway and leaves 9's request as it was.
    set_field(cd_delete::kState, 3);
    set_field(cd_delete::kPartition, 9);
    cdb().hirq = 0x0001;
    selector().resets.clear();
    passes = 0;
    EXPECT_EQ(run(0x06066EAA, 6), 0u);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(selector().resets.empty());
    EXPECT_EQ(get8(kWork + 6), 0u);
    EXPECT_EQ(field(cd_delete::kPartition), 9u);
}

} // namespace
} // namespace cd_layer_test
