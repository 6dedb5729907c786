// Records 6 and 7 of the stage 6 enemy's run: the vertical velocity's class
// picks each record's angle word from its own table; both records are placed.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

// Runs the handler with a chosen vertical velocity at +0x44 and follows it through limiter,
// divider and table look-up to the angle word at +0x4E of two records. The records are 96 bytes
// each, so record 6 starts at 0x240 and record 7 at 0x2A0 of the run. The limiter and divider
// really compute, because the table index depends on their results.
constexpr u32 kSlot = slot_at(40);
constexpr u32 kRun = 0x060A0000, kRecord6 = kRun + 0x240, kRecord7 = kRun + 0x2A0;
constexpr u32 kLimit = 0x06027B34, kDivide = 0x06053098, kPlace = 0x06044DA0;
constexpr u32 kTableA = 0x060F54A8, kTableB = 0x060F54BA;

u32 g_dividend, g_divisor;
// The divider takes its dividend in r1 and divisor in r0, which the common call log does not hold,
// so both are kept apart.
void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_dividend = ctx.r[1];
    g_divisor = ctx.r[0];
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}

class RecordAngles : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stand_in(kLimit, limiter<kLimit>);
        stand_in(kDivide, divide_stand_in);
        record<kPlace>();
        put32(kSlot + 0xBC, kRun);
        for (u32 i = 0; i < 9; i++) {
            // Table B begins 18 bytes after table A, directly behind its nine words. The 0xA000
            // and 0xB000 marks reveal which table a word came from.
            put16(kTableA + 2 * i, 0xA000 + i);
            put16(kTableB + 2 * i, 0xB000 + i);
        }
    }
    void run_at(u32 velocity) {
        put32(kSlot + 0x44, velocity);
        handler(p_arcade_6::f_060EB680, kSlot);
    }
};

TEST_F(RecordAngles, velocity_class_picks_each_table_entry) {
    struct Case {
        // The entry is 4 + limit(velocity - 0x10000, 0x28000) / 0xA000, truncated toward zero. So
        // 0x6000 gives -0xA000 and entry 3, while 0x6001 gives -0x9FFF and entry 4. At 0x80000000
        // the subtraction wraps to 0x7FFF0000, a large positive value, hence entry 8 and not 0.
        u32 velocity, entry;
    } cases[] = {{0x00010000, 4}, {0x0001A000, 5}, {0x00019FFF, 4}, {0x00006000, 3}, {0x00006001, 4},
                 {0x00024000, 6}, {0x0002E000, 7}, {0x00038000, 8}, {0x7FFFFFFF, 8}, {0xFFFFC000, 2},
                 {0xFFFFC001, 3}, {0xFFFF2000, 1}, {0xFFFE8000, 0}, {0xC0000000, 0}, {0x80000000, 8},
                 {0x8000FFFF, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        SetUp();
        run_at(c.velocity);
        EXPECT_EQ(get16(kRecord6 + 0x4E), 0xA000 + c.entry);
        EXPECT_EQ(get16(kRecord7 + 0x4E), 0xB000 + c.entry);
        TearDown();
    }
}

TEST_F(RecordAngles, limits_divides_then_places_record_6_and_record_7) {
    run_at(0x00050000);
    ASSERT_EQ(order(), (std::vector<u32>{kLimit, kDivide, kPlace, kPlace}));
    EXPECT_EQ(g_calls[0].r4, 0x00040000u) << "the velocity less 1.0";
    EXPECT_EQ(g_calls[0].r5, 0x00028000u);
    EXPECT_EQ(g_dividend, 0x00028000u);
    EXPECT_EQ(g_divisor, 0x0000A000u);
    EXPECT_EQ(g_calls[2], (Call{kPlace, kSlot + 0x10, kRecord6, 0, 0}));
    EXPECT_EQ(g_calls[3], (Call{kPlace, kSlot + 0x10, kRecord7, 0, 0}));
    EXPECT_EQ(count(kRandom), 0u);
}

TEST_F(RecordAngles, outside_combat_each_of_its_four_calls_polls_once) {
    run_at(0x00010000);
    EXPECT_EQ(ticks(), 4);
}

} // namespace
