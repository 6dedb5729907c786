// VDP2 block transfers: half a page at once, and the block-transfer object's
// 22 pieces.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Checks two ways of copying to video memory by recording the DMA calls they make, so no data
// moves. The half-page routine starts one copy and polls until it ends; the object's routine is
// run once per piece and keeps its progress in its slot. There the state byte at +2 chooses
// between restarting, going on, freeing and idling, and the counter at +60 sets how far into
// source and destination the next piece lies.
constexpr u32 kSlot = slot_at(330);

class BlockTransfers : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        record<sc::kDmaPrepare>();
        record<sc::kDmaStart>();
        record<sc::kDmaPoll>();
    }
};

TEST_F(BlockTransfers, half_a_page_goes_in_one_polled_copy) {
    struct Case {
        u32 block, page;
        u32 from;
    };
    // Each page adds 0x2000 to the item's address, so page 2 reads from 0x00204000. Only the low
    // word of the block number selects the item: 0x10003 uses entry 3, and 0x8005 is not taken as
    // negative.
    const Case cases[] = {{0x8005, 0, 0x00200000}, {0x8005, 1, 0x00202000}, {0x10003, 2, 0x00204000}};
    put32(kItemTable + 8 * 0x8005, 0x4344'0120);
    put32(kItemTable + 8 * 0x8005 + 4, 0x00200000);
    put32(kItemTable + 8 * 3, 0x4344'0120);
    put32(kItemTable + 8 * 3 + 4, 0x00200000);
    for (const Case& c : cases) {
        g_calls.clear();
        // The routine must poll again while the answer is not 0, which makes three polls here.
        answer(sc::kDmaPoll, {2, 2, 0});
        ctx.r[4] = c.block;
        ctx.r[5] = c.page;
        mark_saved();
        run(f_060364EE);
        expect_saved();
        // The copy's start takes r4 to r6, its poll nothing.
        const std::vector<Call> want = {{sc::kDmaPrepare, c.block, c.page, 0, 0},
                                        {sc::kDmaStart, 0x25E01200, c.from, 0x1000, 0},
                                        {sc::kDmaPoll, 0, 0, 0, 0},
                                        {sc::kDmaPoll, 0, 0, 0, 0},
                                        {sc::kDmaPoll, 0, 0, 0, 0}};
        ASSERT_EQ(g_calls.size(), want.size());
        // Starts at 1: the prepare call counts toward the number of calls, but its registers are
        // not compared.
        for (size_t k = 1; k < want.size(); k++)
            EXPECT_EQ(given(g_calls[k], k == 1 ? 3 : 0), want[k]) << k;
    }
}

TEST_F(BlockTransfers, the_object_copies_one_piece_a_call_and_frees_itself_after_22) {
    put8(kSlot, 0xF3);
    put8(kSlot + 2, 0);
    // A leftover counter that state 0 must clear; otherwise the first piece would not start at
    // offset 0.
    put32(kSlot + 60, 0x1234);
    put32(kSlot + 0x84, 0x25E40000);
    put32(kSlot + 0xA0, 0x00210000);
    for (u32 k = 0; k < 22; k++) {
        // The slot must still be in use before each of the 22 calls, so it is freed by the last
        // one and no sooner.
        EXPECT_EQ(get8(kSlot), 0xF3u) << k;
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(f_06036538);
        expect_saved();
        const auto starts = calls_to(sc::kDmaStart);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(given(starts[0], 3),
                  (Call{sc::kDmaStart, 0x25E40000 + 128 * k, 0x00210000 + 128 * k, 128, 0}));
        EXPECT_EQ(get8(kSlot + 2), 2u);
    }
    EXPECT_EQ(get8(kSlot), 0u);
    // The counter grows by 32 for each piece of 128 bytes, so it counts longs: 22 x 32 = 704.
    EXPECT_EQ(get32(kSlot + 60), 704u);
}

TEST_F(BlockTransfers, states_restart_free_or_idle) {
    struct Case {
        u32 state;
        u32 kind_after, copies;
        u32 counter_after;
    };
    // State 1 clears the counter before copying, so 320 ends as 32 and not 352. State 3 frees the
    // slot without a copy; 4 and 0xFF change nothing.
    const Case cases[] = {{1, 0xF3, 1, 32}, {3, 0, 0, 320}, {4, 0xF3, 0, 320}, {0xFF, 0xF3, 0, 320}};
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kSlot, 0xF3);
        put8(kSlot + 2, c.state);
        put32(kSlot + 60, 320);
        ctx.r[4] = kSlot;
        run(f_06036538);
        EXPECT_EQ(get8(kSlot), c.kind_after) << c.state;
        EXPECT_EQ(calls_to(sc::kDmaStart).size(), c.copies) << c.state;
        EXPECT_EQ(get32(kSlot + 60), c.counter_after) << c.state;
    }
}

} // namespace
} // namespace stv_test
