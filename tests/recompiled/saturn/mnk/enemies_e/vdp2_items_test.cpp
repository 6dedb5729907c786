// Palette and VDP2 item loading: the table bit 15 chooses, the entry's count
// and data handed on in a tail call; the item copy's re-arm, destination in
// 16-byte units, the caller's count and the wait for its own copy.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

struct Call {
    u32 at, r4, r5, r6, r7;
};
std::vector<Call> g_calls;
int g_busy;
template <u32 At> void recorder(SH2Context& ctx) {
    g_calls.push_back({At, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // With g_busy at 3 the answers are 2, 2, 2 and then 0.
    if (At == 0x0606232E) ctx.r[0] = g_busy-- > 0 ? 2 : 0;
    rts(ctx);
}

class Vdp2Items : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_busy = 0;
        stand_in(0x0605E750, recorder<0x0605E750>);
        stand_in(0x060621CC, recorder<0x060621CC>);
        stand_in(0x0606220E, recorder<0x0606220E>);
        stand_in(0x0606232E, recorder<0x0606232E>);
    }
    // Calls a routine and checks the return address, the stack pointer and the saved registers.
    // For the tail call this also shows that the return address was handed on unchanged.
    void run(SH2Fn fn, u32 r4, u32 r5, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
};

TEST_F(Vdp2Items, palette_item_from_the_table_bit_15_chooses) {
    put32(0x060B59B4, 0x06031000);
    put32(0x06031000 + 0x1F0, 0x06032000);
    // Entries are 8 bytes with the count at +0 and the data address at +4, so item 3 lies at 0x18.
    // Bit 15 picks the table at 0x00200000; without it the table is reached through the two
    // pointers above. Item 0x18003 shows that the upper half is ignored.
    put16(0x00200018, 0x8001);
    put32(0x0020001C, 0x06040000);
    put16(0x06032018, 0x0010);
    put32(0x0603201C, 0x06041000);
    struct Case {
        u32 item, count, data;
    } const cases[] = {
        {0x8003, 0x8001, 0x06040000}, {0x0003, 0x10, 0x06041000}, {0x18003, 0x8001, 0x06040000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        g_calls.clear();
        run(f_0604E044, c.item, 0x100, 0x240);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].at, 0x0605E750u);
        EXPECT_EQ(g_calls[0].r4, 0x100u);
        EXPECT_EQ(g_calls[0].r5, 0x240u);
        EXPECT_EQ(g_calls[0].r6, c.count) << "the count zero-extended";
        EXPECT_EQ(g_calls[0].r7, c.data);
    }
}

TEST_F(Vdp2Items, item_copy_re_arms_copies_and_waits_for_its_own_copy) {
    put32(0x060B59B8, 0x06031000);
    // Item 0x1007B keeps its low part 0x7B, which is 123. The word at +2 counts 16-byte units:
    // 0x1000 x 16 = 0x10000, hence the destination 0x25E10000.
    put16(0x06031000 + 8 * 123 + 2, 0x1000);
    put32(0x06031000 + 8 * 123 + 4, 0x06050000);
    for (int busy : {0, 3}) {
        SCOPED_TRACE(busy);
        g_calls.clear();
        g_busy = busy;
        // A non-zero r0 beforehand, so the 0 checked below must come from the call.
        ctx.r[0] = 0x55;
        run(f_0604E080, 0x1007B, 4096);
        EXPECT_EQ(ctx.r[0], 0u);
        // The re-arm, the copy, and busy + 1 status calls, the last of which ends the wait.
        ASSERT_EQ(g_calls.size(), size_t(3 + busy));
        EXPECT_EQ(g_calls[0].at, 0x060621CCu);
        EXPECT_EQ(g_calls[1].at, 0x0606220Eu);
        EXPECT_EQ(g_calls[1].r4, 0x25E10000u);
        EXPECT_EQ(g_calls[1].r5, 0x06050000u);
        EXPECT_EQ(g_calls[1].r6, 4096u);
        for (size_t i = 2; i < g_calls.size(); i++)
            EXPECT_EQ(g_calls[i].at, 0x0606232Eu);
    }
}

} // namespace
