// The group set-up: the variant's low 16 bits, the part count stored before
// the clear, the calls in their order with each record by value at the
// callee's stack pointer, the copies stacked and released together.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kRecords = 0x06079C74;
constexpr u32 kParts = 0x060D6ED4;

struct Call {
    u32 at, sp, parts;
    std::vector<u32> record;
};
std::vector<Call> g_calls;
template <u32 At> void recorder(SH2Context& ctx) {
    std::vector<u32> record;
    for (u32 k = 0; k < 14; k++)
        record.push_back(get32(ctx.r[15] + 4 * k));
    g_calls.push_back({At, ctx.r[15], get16(kParts), record});
    rts(ctx);
}
std::vector<u32> record(u32 n) {
    std::vector<u32> v;
    // Each word names its record and place: word 13 of record 2 is 0x3000000D, so a shifted or
    // swapped copy fails.
    for (u32 k = 0; k < 14; k++)
        v.push_back(0x10000000 * (n + 1) + k);
    return v;
}

class GroupSetUp : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        stand_in(0x060410AE, recorder<0x060410AE>);
        stand_in(0x060410B8, recorder<0x060410B8>);
        stand_in(0x06042422, recorder<0x06042422>);
        stand_in(0x06042446, recorder<0x06042446>);
        for (u32 n = 0; n < 4; n++)
            for (u32 k = 0; k < 14; k++)
                put32(kRecords + 56 * n + 4 * k, record(n)[k]);
    }
    void run(u32 variant) {
        ctx.r[4] = variant;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        mark_saved();
        f_0604E696(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
};

TEST_F(GroupSetUp, variants_call_in_order_with_their_records_on_the_stack) {
    struct Expected {
        // Four bytes of stack are in use at the first call; one 56-byte record on top makes 60,
        // two make 116.
        u32 at, sp;
        int record; // -1: none
    };
    struct Case {
        u32 variant, parts;
        std::vector<Expected> calls;
    } const cases[] = {
        {0x00010000,
         50,
         {{0x060410AE, kStack - 4, -1},
          {0x06042422, kStack - 4, -1},
          {0x060410B8, kStack - 60, 0},
          {0x06042446, kStack - 116, 2},
          {0x06042446, kStack - 60, 3}}},
        {0xFFFF0001, 30, {{0x060410AE, kStack - 4, -1}, {0x060410B8, kStack - 60, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        g_calls.clear();
        // 7 differs from both expected counts, so a count stored too late shows up in the recorded
        // calls.
        put16(kParts, 7);
        run(c.variant);
        EXPECT_EQ(get16(kParts), c.parts);
        ASSERT_EQ(g_calls.size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g_calls[i].at, c.calls[i].at);
            EXPECT_EQ(g_calls[i].sp, c.calls[i].sp);
            EXPECT_EQ(g_calls[i].parts, c.parts) << "the count stored before the first call";
            if (c.calls[i].record >= 0) { EXPECT_EQ(g_calls[i].record, record(u32(c.calls[i].record))); }
        }
    }
    // The swarm's copy stays under the first wave entry's.
    g_calls.clear();
    run(0);
    // Released stack keeps its contents: record 3 has replaced record 0, and the last word of
    // record 2 remains just below it at kStack - 64.
    EXPECT_EQ(get32(kStack - 60), record(3)[0]);
    EXPECT_EQ(get32(kStack - 116 + 52), record(2)[13]);
}

TEST_F(GroupSetUp, other_variants_do_nothing) {
    for (u32 variant : {2u, 0x0000FFFFu, 0x00008000u}) {
        SCOPED_TRACE(variant);
        put16(kParts, 7);
        run(variant);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get16(kParts), 7u);
    }
}

} // namespace
