// The stage's sprite defaults: the fields they write, the ones they keep, and
// the registers they leave.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kRecord = 0x060BF44C + 5 * 96; // a held shot_lists record

using SpriteDefaultsTest = StgSTest;

TEST_F(SpriteDefaultsTest, defaults_written_and_other_fields_kept) {
    struct Case {
        SH2Fn fn;
        bool clears_heading;
        u32 r0;
        int zero_register;
    } const cases[] = {{p_stg_s::f_060E08F6, false, 82, 2}, {p_stg_s::f_060E091A, true, 78, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r0);
        for (u32 i = 0; i < 96; i++)
            put_bytes(kRecord + i, {u8(0xA0 + i)});
        ctx.r[2] = ctx.r[5] = 0x5555;
        run(c.fn, kRecord);
        EXPECT_EQ(ctx.r[4], kRecord);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], kRecord + 86);
        EXPECT_EQ(ctx.r[3], 0x0180u);
        EXPECT_EQ(ctx.r[c.zero_register], 0u);
        EXPECT_EQ(get16(kRecord + 6), 0x0080u);
        EXPECT_EQ(get16(kRecord + 8), 0x4200u);
        EXPECT_EQ(get16(kRecord + 82), 0x0180u);
        EXPECT_EQ(get16(kRecord + 86), 0x4200u);
        EXPECT_EQ(get32(kRecord + 92), 0x060EE4FCu);
        for (u32 v : {48u, 52u, 56u})
            EXPECT_EQ(get32(kRecord + v), 0u);
        EXPECT_EQ(get16(kRecord + 78), c.clears_heading ? 0u : u32(0xA0 + 78) << 8 | (0xA0 + 79));
        // The active byte, the pattern word and the position stay.
        for (u32 i : {0u, 1u, 2u, 3u, 4u, 5u, 36u, 40u, 44u, 60u})
            EXPECT_EQ(get8(kRecord + i), 0xA0 + i) << i;
    }
}

} // namespace
} // namespace stg_s_test
