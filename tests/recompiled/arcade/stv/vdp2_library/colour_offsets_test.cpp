// Colour offsets moved by amounts: nine bits kept before the add, the sum
// stored whole, and the group marked before every word.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

class ColourOffsets : public Vdp2Test {};

TEST_F(ColourOffsets, adds_to_the_nine_bit_offsets_of_a_or_b) {
    struct Case {
        u32 select, red;
        u32 old_red, new_red;
    };
    const Case cases[] = {
        {0, 0xFFFFFFFF, 0x0010, 0x000F}, {0, u32(-5), 0x0000, 0xFFFB},    {0, 1, 0x00FF, 0x0100},
        {0, 0, 0xFF05, 0x0105},          {0, 0x00012345, 0x0000, 0x2345}, {7, 1, 0x0010, 0x0011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.red);
        const u32 moved = c.select == 0 ? kCoarImage : kCobrImage;
        const u32 kept = c.select == 0 ? kCobrImage : kCoarImage;
        put_words(kColourOffsetEnable, {0xAAAA, 0xBBBB, 0, 0, 0, 0, 0, 0});
        put_words(moved, {u16(c.old_red), 0xFE10, 0x0010});
        put_words(kept, {0x1234, 0x1234, 0x1234});
        put8(kRegisterChanges, 0x01);
        ctx.r[4] = c.select;
        ctx.r[5] = c.red;
        ctx.r[6] = 2;
        ctx.r[7] = 0xFFFFFFF0;
        ctx.r[13] = 0x1313;
        run(f_0605A758);
        EXPECT_EQ(get16(moved), c.new_red);
        EXPECT_EQ(get16(moved + 2), 0x0012u);
        EXPECT_EQ(get16(moved + 4), 0x0000u);
        for (u32 k = 0; k < 6; k += 2)
            EXPECT_EQ(get16(kept + k), 0x1234u);
        EXPECT_EQ(get16(kColourOffsetEnable), 0xAAAAu);
        EXPECT_EQ(get16(kColourOffsetEnable + 2), 0xBBBBu);
        EXPECT_EQ(get8(kRegisterChanges), 0x05u);
        EXPECT_EQ(ctx.t, c.select == 0 ? 1u : 0u);
        EXPECT_EQ(ctx.r[13], 0x1313u);
    }
}

// A commit between two words clears the bit; the later words mark it again.
TEST_F(ColourOffsets, marks_the_group_before_each_word) {
    std::vector<u32> marks_at_word;
    sh2_set_watch(kCoarImage & 0xDFFFFFFF, 6);
    static std::vector<u32>* seen;
    seen = &marks_at_word;
    g_sh2_watch_report = [](u32, u32, int, const void*) {
        seen->push_back(ld8(kRegisterChanges));
        st8(kRegisterChanges, 0); // as a commit would after its copy
    };
    ctx.r[4] = 0;
    run(f_0605A758);
    EXPECT_EQ(marks_at_word, (std::vector<u32>{0x04, 0x04, 0x04}));
}

} // namespace
