#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kCount = kScratch, kBytes = kScratch + 4, kCounter = kScratch + 8, kInfo = kScratch + 0x10;

// The buffer commands: sectors held, the size calculation and its answer, the
// data wait.
struct Buffer {
    u32 held = 10;
    u32 calculate_result = 0;
    bool size_ready = true;
    // Counted in 16-bit words, so the caller gets twice this in bytes: 0x123456 words come out as
    // 0x2468AC.
    u32 words = 0x123456;
    u32 wait_result = 0;
    std::vector<std::string> calls;
};
Buffer& buffer() {
    static Buffer b;
    return b;
}

class RequestTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        buffer() = Buffer{};
        // Comes after the base SetUp, which places the work record. The tests count on a free
        // transfer slot and idle requests from here on.
        run(0x06068238);
        // The step routines add to this word, so a test reads a running total.
        put32(kCounter, 0);
        stand_in(cd_command::kSectorCount, [](SH2Context& c) {
            buffer().calls.push_back("count");
            put32(c.r[5], buffer().held);
            c.r[0] = 0;
            rts(c);
        });
        stand_in(cd_command::kCalculateSize, [](SH2Context& c) {
            buffer().calls.push_back("calculate " + std::to_string(c.r[6]));
            c.r[0] = buffer().calculate_result;
            rts(c);
        });
        stand_in(cd_command::kGetSize, [](SH2Context& c) {
            buffer().calls.push_back("size");
            // Not ready is a zero size together with -1 in r0.
            put32(c.r[4], buffer().size_ready ? buffer().words : 0);
            c.r[0] = buffer().size_ready ? 0 : u32(-1);
            rts(c);
        });
        stand_in(cd_command::kWaitData, [](SH2Context& c) {
            buffer().calls.push_back("wait");
            c.r[0] = buffer().wait_result;
            rts(c);
        });
    }
    // Does not go through run(), because the fifth argument travels on the stack and run() expects
    // r15 at kStack. The bytes pointer is put at kStack - 4, the routine must return with r15
    // still there, and the helper then moves it back for later run() calls.
    u32 start_size(u32 partition, u32 position, u32 most, u32 bytes_at) {
        put32(kStack - 4, bytes_at);
        ctx.r[15] = kStack - 4;
        ctx.r[4] = partition;
        ctx.r[5] = position;
        ctx.r[6] = most;
        ctx.r[7] = kCount;
        ctx.pr = kReturn;
        ostrel_call(ctx, 0x0606716A);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
        return ctx.r[0];
    }
};

TEST_F(RequestTest, the_size_request_counts_and_sizes_by_the_cd_blocks_answers) {
    struct Case {
        u32 held, position, most, bytes_at;
        u32 count, bytes;
        std::vector<std::string> calls;
    } cases[] = {
        {10, 0, 0xFFFF, 0, 10, 0xEEEE, {"count"}},
        {10, 4, 3, kBytes, 3, 0x2468AC, {"count", "calculate 3", "size"}},
        {10, 12, 0xFFFF, kBytes, u32(-2), 0, {"count"}},
        {10, 2, 0, kBytes, 0, 0, {"count"}},
    };
    // The count is the smaller of held minus position and the most asked for: 10 held from
    // position 4 leaves 6, cut to 3. Position 12 gives -2, stored as it is. At zero or below no
    // calculation is sent and the bytes become 0; with a null bytes pointer the request ends after
    // the count and 0xEEEE survives.
    for (const Case& c : cases) {
        run(0x06068238);
        buffer().calls.clear();
        buffer().held = c.held;
        put32(kBytes, 0xEEEE);
        EXPECT_EQ(start_size(6, c.position, c.most, c.bytes_at), 0u);
        EXPECT_EQ(field(cd_size::kState), 0u);
        EXPECT_EQ(get32(kCount), c.count) << c.position;
        EXPECT_EQ(get32(kBytes), c.bytes) << c.position;
        EXPECT_EQ(buffer().calls, c.calls);
        EXPECT_EQ(field(cd_work::kTransferPartition), 0xFFFFFFFFu);
        EXPECT_EQ(field(cd_size::kSpare), 0u);
    }
}

TEST_F(RequestTest, the_size_request_waits_for_the_transfer_slot_and_the_calculation) {
    // A slot held by partition 2 does not refuse the request: it is accepted and parked in state
    // 2, and the step answers 2 until the slot is free.
    set_field(cd_work::kTransferPartition, 2);
    EXPECT_EQ(start_size(6, 0, 0xFFFF, kBytes), 0u);
    EXPECT_EQ(field(cd_size::kState), 2u);
    EXPECT_EQ(start_size(7, 0, 1, kBytes), u32(-1)); // one at a time
    EXPECT_EQ(field(cd_size::kPartition), 6u);
    EXPECT_EQ(run(0x06067AA2, kCounter), 2u);

    set_field(cd_work::kTransferPartition, 0xFFFFFFFF);
    buffer().size_ready = false;
    EXPECT_EQ(run(0x06067AA2, kCounter), 1u);
    EXPECT_EQ(field(cd_size::kState), 3u);
    EXPECT_EQ(field(cd_work::kTransferPartition), 6u);
    EXPECT_EQ(get32(kCounter), 1u); // the calculation; the unsent answer does not count

    // The answer of 0x800 words is stored as 0x1000 bytes, and finishing the request frees the
    // slot.
    buffer().size_ready = true;
    buffer().words = 0x800;
    EXPECT_EQ(run(0x06067AA2, kCounter), 0u);
    EXPECT_EQ(get32(kBytes), 0x1000u);
    EXPECT_EQ(get32(kCounter), 2u);
    EXPECT_EQ(field(cd_work::kTransferPartition), 0xFFFFFFFFu);

    // A refused calculation keeps the slot: the request stays in state 2.
    buffer().calculate_result = u32(-6);
    EXPECT_EQ(start_size(6, 0, 0xFFFF, kBytes), 0u);
    EXPECT_EQ(field(cd_size::kState), 2u);
    EXPECT_EQ(field(cd_work::kTransferPartition), 6u);
    EXPECT_EQ(run(0x06067AA2, kCounter), 2u);

    set_field(cd_size::kState, 9);
    EXPECT_EQ(run(0x06067AA2, kCounter), 1u);
}

TEST_F(RequestTest, the_transfer_request_claims_the_slot_and_waits_for_the_data) {
    EXPECT_EQ(run(0x060671C4, 4, 8, 3), 0u);
    EXPECT_EQ(field(cd_transfer::kState), 0u);
    EXPECT_EQ(field(cd_work::kTransferPartition), 4u);
    EXPECT_EQ(registers().back(), (std::array<u32, 4>{0x6100, 8, 0x0400, 3}));
    EXPECT_EQ(cdb().end_flags.back(), 0x80u);
    EXPECT_EQ(buffer().calls, std::vector<std::string>{"wait"});

    // The slot stays claimed until the transfer ends, whichever partition asks.
    EXPECT_EQ(run(0x060671C4, 4, 0, 1), u32(-5));
    EXPECT_EQ(field(cd_transfer::kState), 0u);

    // Clears the slot by hand, as the end of a transfer would. The single queued -1 fails the
    // first send, so the request is accepted but stays in state 1; with the queue empty, the next
    // send succeeds.
    set_field(cd_work::kTransferPartition, 0xFFFFFFFF);
    cdb().results = {u32(-1)};
    EXPECT_EQ(run(0x060671C4, 5, 0, 1), 0u);
    EXPECT_EQ(field(cd_transfer::kState), 1u);
    // A request still pending gives -1, unlike the -5 above for a slot that is claimed while no
    // request is pending.
    EXPECT_EQ(run(0x060671C4, 6, 0, 1), u32(-1));

    // The step counts the command it sends and stays in state 2 while the data is not there.
    // Ending the wait adds nothing to the counter.
    buffer().wait_result = u32(-3);
    EXPECT_EQ(run(0x06067BF6, kCounter), 1u);
    EXPECT_EQ(field(cd_transfer::kState), 2u);
    EXPECT_EQ(get32(kCounter), 1u);
    buffer().wait_result = 0;
    EXPECT_EQ(run(0x06067BF6, kCounter), 0u);
    EXPECT_EQ(get32(kCounter), 1u);
    EXPECT_EQ(field(cd_work::kTransferPartition), 5u);
}

TEST_F(RequestTest, sector_information_checks_the_partition_first) {
    static u32 info_result;
    info_result = 0;
    stand_in(cd_command::kSectorInfo, [](SH2Context& c) {
        buffer().calls.push_back("info " + std::to_string(c.r[4]) + " " + std::to_string(c.r[5]));
        c.r[0] = info_result;
        rts(c);
    });
    // Marks partition 3 in the bytes at the start of the work record, one for a partition.
    // Partition 4 is left unmarked and gets -7.
    put_bytes(kWork + 3, {2});
    struct Case {
        u32 partition, result, want;
        bool sends;
    } cases[] = {{24, 0, u32(-6), false},
                 {u32(-1), 0, u32(-6), false},
                 {4, 0, u32(-7), false},
                 {3, u32(-6), u32(-10), true},
                 {3, 0, 0, true}};
    // A -6 from the routine means a partition out of range; the same -6 from the command comes out
    // as -10, so the two stay apart.
    for (const Case& c : cases) {
        buffer().calls.clear();
        info_result = c.result;
        EXPECT_EQ(run(0x06067446, c.partition, 9, kInfo), c.want) << i32(c.partition);
        EXPECT_EQ(buffer().calls.size(), c.sends ? 1u : 0u);
    }
    EXPECT_EQ(buffer().calls[0], "info 3 9");
}

TEST_F(RequestTest, free_sectors_are_a_count_and_a_refusal_is_minus_10) {
    static u32 size_result, free_count;
    stand_in(cd_command::kBufferSize, [](SH2Context& c) {
        // The free count belongs to the third pointer. The 200 and 24 stored through the others
        // would show up if the wrong word were returned.
        put32(c.r[6], free_count);
        put32(c.r[4], 200);
        put32(c.r[5], 24);
        c.r[0] = size_result;
        rts(c);
    });
    struct Case {
        u32 result, free, want;
    } cases[] = {{0, 0, 0}, {0, 0xFFFF, 0xFFFF}, {u32(-3), 5, u32(-10)}};
    for (const Case& c : cases) {
        size_result = c.result;
        free_count = c.free;
        EXPECT_EQ(run(0x060676CC), c.want);
    }
}

} // namespace
} // namespace cd_layer_test
