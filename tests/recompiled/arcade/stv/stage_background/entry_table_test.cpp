// The table reset and the open: what the reset clears and what it leaves, and
// how the open chooses its record and hands over to the set-up and the
// graphics streaming.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

class TableReset : public StageBackgroundTest {};

// Every field is filled with a non-zero value first, so a cleared field and an untouched one can
// be told apart. Each buffer is marked in its first long and in the halfword at 0x7FE, so a clear
// that stops short of 0x800 bytes fails.
TEST_F(TableReset, clears_flags_and_the_pool_and_nothing_else) {
    for (u32 k = 0; k < bg::kEntries; k++) {
        put16(bg::entry_address(k) + bg::entry::kFlags, 0x8000 | k);
        put16(bg::entry_address(k) + bg::entry::kId, 4);
        put32(bg::entry_address(k) + bg::entry::kPositionX, 0x1234 + k);
    }
    for (u32 k = 0; k < bg::kPlaneBuffers; k++) {
        put8(bg::kPlaneBufferUsed + k, 0xFF);
        put32(bg::kPlaneBufferPool + k * bg::kPlaneBufferSize, 0xDEAD);
        put16(bg::kPlaneBufferPool + k * bg::kPlaneBufferSize + 0x7FE, 0xBEEF);
    }
    // These two variables lie outside the table and the pool; a reset that runs past its ranges or
    // clears more than it should would show here.
    put32(p_stv::kWaitScriptStart, 0x06070000);
    put32(p_stv::kStageDistance, 0x55);
    // r12 and r14 are callee-saved in the SH-2 calling convention, so the routine has to give them
    // back unchanged.
    ctx.r[12] = 0x1212;
    ctx.r[14] = 0x1414;
    // The second pass resets a table that is already clear and must give the same result.
    for (int pass = 0; pass < 2; pass++) {
        run(p_stv::f_0602212A);
        for (u32 k = 0; k < bg::kEntries; k++) {
            EXPECT_EQ(get16(bg::entry_address(k) + bg::entry::kFlags), 0u) << k;
            EXPECT_EQ(get16(bg::entry_address(k) + bg::entry::kId), 4u) << "the id stays";
            EXPECT_EQ(get32(bg::entry_address(k) + bg::entry::kPositionX), 0x1234 + k);
        }
        for (u32 k = 0; k < bg::kPlaneBuffers; k++) {
            EXPECT_EQ(get8(bg::kPlaneBufferUsed + k), 0u);
            EXPECT_EQ(get32(bg::kPlaneBufferPool + k * bg::kPlaneBufferSize), 0u);
            EXPECT_EQ(get16(bg::kPlaneBufferPool + k * bg::kPlaneBufferSize + 0x7FE), 0u);
        }
        EXPECT_EQ(get32(p_stv::kWaitScriptStart), 0x06070000u);
        EXPECT_EQ(get32(p_stv::kStageDistance), 0x55u);
        EXPECT_EQ(ctx.r[12], 0x1212u);
        EXPECT_EQ(ctx.r[14], 0x1414u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(TableReset, every_pass_of_its_loops_is_polled) {
    run(p_stv::f_0602212A);
    // Five entry passes, sixteen buffers of 0x200 passes each.
    EXPECT_EQ(ticks(), 5 + 16 * (1 + 0x200));
}

TEST_F(TableReset, buffers_are_handed_out_lowest_first_until_a_reset) {
    put8(bg::kPlaneBufferUsed + 0, 0xFF);
    put8(bg::kPlaneBufferUsed + 2, 0x01); // any non-zero byte counts as taken
    std::vector<u32> got;
    // Buffers 0 and 2 are taken, which leaves fourteen. The calls give 1, 3, 4 and so on up to 15,
    // and the fifteenth call finds nothing and returns 0.
    for (int n = 0; n < 15; n++) {
        run(p_stv::f_0602097E);
        EXPECT_EQ(ctx.r[15], kStack);
        got.push_back(ctx.r[0]);
    }
    EXPECT_EQ(got[0], bg::kPlaneBufferPool + 1 * bg::kPlaneBufferSize);
    EXPECT_EQ(got[1], bg::kPlaneBufferPool + 3 * bg::kPlaneBufferSize);
    EXPECT_EQ(got[13], bg::kPlaneBufferPool + 15 * bg::kPlaneBufferSize);
    EXPECT_EQ(got[14], 0u) << "all sixteen taken";
    // A buffer handed out is marked 0xFF, while a mark that was already there keeps its own value.
    EXPECT_EQ(get8(bg::kPlaneBufferUsed + 3), 0xFFu);
    EXPECT_EQ(get8(bg::kPlaneBufferUsed + 2), 0x01u);
    run(p_stv::f_0602212A);
    run(p_stv::f_0602097E);
    EXPECT_EQ(ctx.r[0], bg::kPlaneBufferPool);
}

constexpr u32 kConfig = 0x06071000;
constexpr u32 kDescription = 0x06071100;

class EntryOpen : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        stand_in(0x06021D6C, setup_stand_in);
        // Bit 15 is set so that the sign extension of the item word shows in the streaming call.
        put16(kDescription + bg::description::kGraphicsItem, 0x8003);
    }
    static void setup_stand_in(SH2Context& ctx) {
        log_call(ctx, 0x06021D6C);
        rts(ctx);
    }
    // The set-up receives these arguments in another order: configuration, chosen record,
    // description, then the value from r6. The index in r7 is used up by the open itself.
    void open(u32 index) {
        ctx.r[4] = kConfig;
        ctx.r[5] = kDescription;
        ctx.r[6] = 0x06072000;
        ctx.r[7] = index;
        ctx.r[14] = 0x1414;
        run(p_stv::f_06021D00);
        EXPECT_EQ(ctx.r[14], 0x1414u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

TEST_F(EntryOpen, an_index_or_the_first_free_record_is_set_up_then_streamed) {
    struct Case {
        u32 index, free;
        u32 entry;
    };
    const Case cases[] = {
        {2, 0, bg::entry_address(2)}, // named: not searched, not tested
        {0, 0, bg::entry_address(0)},       {u32(-1), 0, bg::entry_address(0)}, // the free search's answer
        {u32(-1), 4, bg::entry_address(4)}, {u32(-5), 3, bg::entry_address(3)}, // any negative index searches
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_free = c.free;
        open(c.index);
        EXPECT_EQ(ctx.r[0], c.entry);
        // The index is tested as a signed number, so -5 searches just as -1 does. The search is
        // then the first logged call and moves the set-up to position 1.
        const bool searched = i32(c.index) < 0;
        std::vector<u32> expected;
        if (searched) expected.push_back(bg::kFreeEntry);
        expected.push_back(0x06021D6C);
        expected.push_back(bg::kStreamGraphicsItem);
        EXPECT_EQ(order(), expected);
        const Call& setup = g_calls[searched ? 1 : 0];
        // s0 and s1 are copied from the logged call itself, so only the address and the four
        // register arguments are really compared.
        EXPECT_EQ(setup, (Call{0x06021D6C, kConfig, c.entry, kDescription, 0x06072000, setup.s0, setup.s1}));
        // The item word goes over sign-extended.
        EXPECT_EQ(g_calls.back().r4, 0xFFFF8003u);
    }
}

TEST_F(EntryOpen, no_free_record_returns_0_and_sets_nothing_up) {
    // The search answers -1 when no record is free. The open must stop there, since without a
    // record neither the set-up nor the streaming has anything to work on.
    g_free = u32(-1);
    open(u32(-1));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(order(), std::vector<u32>{bg::kFreeEntry});
}

} // namespace
} // namespace stv_test
