// The entries on progress tables, run as the words they hold: the shared
// end with its return through PR, and the middle entries' call of r4 plus
// the end's address, whose return address their own return then takes.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kCallee = 0x06031000;
std::vector<u32> g_callee_r3;
void callee(SH2Context& ctx) {
    g_callee_r3.push_back(ctx.r[3]);
    rts(ctx);
}

class TableEntries : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_callee_r3.clear();
        stand_in(kCallee, callee);
        ctx.r[0] = 0x03030000; // r0 + r0 lies in work RAM
        ctx.mach = 0x03031000;
        put8(0x06062000, 0x80);
    }
};

TEST_F(TableEntries, the_shared_end_stores_multiplies_and_returns_through_pr) {
    ctx.t = 1;
    run(p_arcade_3::f_060E5A88);
    EXPECT_EQ(get32(0x06060000), 0x03030000u);
    EXPECT_EQ(ctx.macl, 0x03030000u * 0x03030000u);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.r[0], 0xFFFFFF80u) << "the slot's byte at MACH + MACH, sign-extended";
}

TEST_F(TableEntries, middle_entries_call_r4_past_the_end_and_return_where_it_left_pr) {
    struct Case {
        SH2Fn fn;
        u32 words; // stores before the call
    } cases[] = {{p_arcade_3::f_060E5A80, 2}, {p_arcade_3::f_060E5A78, 6}, {p_arcade_3::f_060E5A70, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        SetUp();
        ctx.r[4] = kCallee - 0x060E5A88;
        ctx.r[5] = 0x03040000;
        ctx.r[6] = 0x03050000;
        ctx.r[8] = 0x03060000;
        ctx.t = 1;
        ctx.i = 0xF;
        ctx.pr = kReturn;
        c.fn(ctx);
        ASSERT_EQ(g_callee_r3.size(), 1u);
        EXPECT_EQ(g_callee_r3[0], 0xF1u) << "STC SR in the call's slot";
        EXPECT_EQ(ctx.pc, 0x060E5A88u) << "the return takes PR as the call left it";
        EXPECT_EQ(get16(0x06070000), 0x0000u) << "MOV.W R0,@(R0,R5): the low word of r0";
        EXPECT_EQ(ctx.r[0], 0xFFFFFF80u);
    }
}

TEST_F(TableEntries, last_entry_calls_r0_past_its_slot_then_ends_alike) {
    ctx.r[0] = kCallee - 0x060EAEF4;
    put8(0x06062000, 0x7F);
    ctx.pr = kReturn;
    p_arcade_3::f_060EAEF0(ctx);
    EXPECT_EQ(g_callee_r3.size(), 1u);
    EXPECT_EQ(ctx.pc, 0x060EAEF4u);
    EXPECT_EQ(ctx.r[0], 0x7Fu);
}

} // namespace
