// The three routine-table entries in the overlay's data area, executed as
// the console would execute their tables' first words.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// Runs the three entries with chosen registers and checks the memory and registers they leave. Two
// go through enter(), which starts with T set so that T ending at 0 shows it was cleared; the
// third is set up by hand.
class DataAreaTest : public StgOTest {
  protected:
    void enter(SH2Fn fn, u32 r0) {
        ctx.r[0] = r0;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.t = 1;
        fn(ctx);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.t, 0u);
    }
};

TEST_F(DataAreaTest, the_byte_and_word_tables_store_multiply_and_load_a_byte) {
    struct Case {
        SH2Fn fn;
        u32 r0, mach;
        u32 stored_at;
        u32 stored;
        u32 macl;
    } const cases[] = {
        {p_stg_o::f_060ED100, 0x00100000, 0x03000000, 0x00200000, 0x00100000, 0},
        {p_stg_o::f_060ECE74, 0x03001000, 0x03000800, 0x06002000, 0x03001000, 0x01000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r0);
        put_bytes(0x06001000, {0x9C});
        ctx.mach = c.mach;
        enter(c.fn, c.r0);
        EXPECT_EQ(get32(c.stored_at), c.stored);
        EXPECT_EQ(ctx.macl, c.macl);
        EXPECT_EQ(ctx.mach, c.mach);
        EXPECT_EQ(ctx.pc, kReturn);
        // The byte comes from twice mach and is sign-extended: 2 * 0x03000800 is 0x06001000, where
        // 0x9C waits.
        EXPECT_EQ(ctx.r[0], c.r0 == 0x03001000 ? 0xFFFFFF9Cu : u32(i8(get8(2 * c.mach))));
    }
}

TEST_F(DataAreaTest, the_status_table_calls_through_its_own_words_and_returns_where_that_call_left) {
    static u32 seen;
    stand_in(0x060EF7AE + 0x30, [](SH2Context& c) {
        seen = c.r[0];
        c.r[0] = 0x03000400;
        rts(c);
    });
    ctx.i = 3;
    ctx.m = 0;
    ctx.q = 0;
    ctx.s = 0;
    ctx.mach = 0x03000100;
    put_bytes(0x06000200, {0x44});
    ctx.r[0] = 0;
    ctx.r[15] = kStack;
    ctx.pr = kReturn;
    // T is part of the status word, so enter()'s T = 1 would give 0x31 instead of 3 << 4 = 0x30.
    ctx.t = 0;
    p_stg_o::f_060EF7A8(ctx);
    EXPECT_EQ(seen, 0x30u);
    EXPECT_EQ(get32(0x06000800), 0x03000400u);
    EXPECT_EQ(ctx.pc, 0x060EF7AEu);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.r[0], 0x44u);
}

} // namespace
} // namespace stg_o_test
