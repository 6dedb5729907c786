// The level tables' routine entries: their halfwords run as SH-2 code, down
// through the call into the last table and its return.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kTables = 0x060E5BB0;
// The stage image's halfwords over the four tables.
constexpr u16 kImage[] = {0x1412, 0x100E, 0x0C0A, 0x0804, 0x0606, 0x0605, 0x0605, 0x0404, 0x0505, 0x0404,
                          0x0403, 0x0302, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C};

class LevelTablesTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        for (u32 i = 0; i < std::size(kImage); i++)
            put16(kTables + 2 * i, kImage[i]);
    }
};

TEST_F(LevelTablesTest, last_table_stores_multiplies_and_loads_a_byte_on_return) {
    ctx.r[0] = 0x03040000;
    ctx.mach = 0x03048000;
    ctx.t = 1;
    put8(0x06090000, 0x80);
    run(p_stg_c::f_060E5BC8);
    EXPECT_EQ(get32(0x06080000), 0x03040000u);
    EXPECT_EQ(ctx.macl, 0x03040000u * 0x03040000u);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.r[0], 0xFFFFFF80u);
    EXPECT_EQ(ctx.mach, 0x03048000u);
}

// The BSRF leaves PR at the last table, so the closing RTS returns there and
// not to the caller, as on the console.
TEST_F(LevelTablesTest, earlier_tables_run_on_into_the_call_of_the_last) {
    struct Case {
        SH2Fn fn;
        int tables_before_call;
    } const cases[] = {{p_stg_c::f_060E5BB0, 3}, {p_stg_c::f_060E5BB8, 2}, {p_stg_c::f_060E5BC0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tables_before_call);
        std::memset(g_wram_h + 0x40000, 0, 0x50001);
        ctx.pr = kReturn;
        // r0 and twice r0 both lie in high work RAM's mirror.
        ctx.r[0] = 0x07040104;
        ctx.r[4] = 0; // the BSRF's offset: straight to the last table
        ctx.r[5] = 0x10;
        ctx.r[6] = 0x20;
        ctx.r[8] = 0x30;
        ctx.r[12] = 0x12;
        ctx.mach = 0x03048000;
        ctx.i = 15;
        ctx.s = 1;
        put8(0x06090000, 0x40);
        c.fn(ctx);
        EXPECT_EQ(ctx.pc, 0x060E5BC8u);
        EXPECT_EQ(ctx.pr, 0x060E5BC8u);
        EXPECT_EQ(ctx.r[3], 0xF2u);
        EXPECT_EQ(ctx.r[0], 0x40u);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(get16(0x06040114), 0x0104u);
        EXPECT_EQ(get8(0x06040104), 0x04u);
        EXPECT_EQ(get32(0x06080208), 0x07040104u);
        EXPECT_EQ(get32(0x06040124), c.tables_before_call >= 2 ? 0x01040104u : 0u);
        EXPECT_EQ(get32(0x0604013C), c.tables_before_call == 3 ? 0x07040104u : 0u);
        EXPECT_EQ(get8(0x06040134), c.tables_before_call == 3 ? 0x04u : 0u);
        EXPECT_EQ(ctx.r[12], c.tables_before_call == 3 ? 0x03048000u : 0x12u);
    }
}

} // namespace
} // namespace stg_c_test
