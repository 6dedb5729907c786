// A part's colour word from its parent's.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

class PartColour : public SceneryTest {};

TEST_F(PartColour, takes_the_parents_upper_bits_and_its_rest_or_the_given_colour) {
    constexpr u32 kParent = 0x06030010, kPart = 0x06030110;
    struct Case {
        u16 parent_colour, parent_rest, part_rest;
        u32 r6;
        u16 expected;
    };
    const Case kCases[] = {
        {0x1234, 0x1234, 0x0ABC, 0x500, 0x12BC}, // parent at rest: the part's own rest colour
        {0x1500, 0x1234, 0x0ABC, 0x500, 0x1500}, // parent flashing: the given colour
        {0x8234, 0x8234, 0x0ABC, 0x500, 0x8500}, // bit 15: the words differ once extended
        {0x1500, 0x1234, 0x0ABC, 0x900, 0x1900}, // high bits of r6 reach the upper five
        {0x1234, 0x1234, 0xFABC, 0x500, 0x12BC}, // only the low eleven bits of the part's rest
    };
    for (const Case& c : kCases) {
        put16(kParent + 8, c.parent_colour);
        put16(kParent + 86, c.parent_rest);
        put16(kPart + 8, 0xFFFF);
        put16(kPart + 86, c.part_rest);
        ctx.r[4] = kParent;
        ctx.r[5] = kPart;
        ctx.r[6] = c.r6;
        run(f_06027790);
        EXPECT_EQ(get16(kPart + 8), c.expected) << std::hex << c.parent_colour;
        EXPECT_EQ(get16(kParent + 8), c.parent_colour);
        EXPECT_EQ(get16(kParent + 86), c.parent_rest);
        EXPECT_EQ(ctx.r[4], kParent);
        EXPECT_EQ(ctx.r[5], kPart);
        EXPECT_EQ(ctx.r[6], c.r6);
    }
}

} // namespace
