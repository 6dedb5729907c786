// Engine flame parts taken from part_pool and appended to the display list.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Calls two flame routines with an offset, a size and a heading and inspects the 96-byte part they
// take. f_060458F0 places the flame by the plain offset, while f_06045988 first turns the offset
// by the object's heading. Each takes the next free part, fills it and appends its address to the
// list, so resetting the pool count makes the next flame land in kPart again.
constexpr u32 kPoolCount = 0x060BF448;
constexpr u32 kListCount = 0x060B59BE;

class FlameTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put_vec(kRecord + 36, fx(10), fx(20), fx(30));
        put_direction(0x12, 100, 200);
        put_direction(0x13, -50, 150);
        put_direction(0xFF, 0, 256);
        put_direction(0x00, 0, 256);
        // Marks the whole part, so that fields the routines do not write can be told apart.
        for (u32 i = 0; i < 96; i += 2)
            put16(kPart + i, 0xEEEE);
    }
    u32 flame(SH2Fn f, u32 x, u32 y, u32 size, u32 heading) {
        mark_saved();
        const u32 r0 = call_stacked(f, kRecord, x, y, size, {heading});
        expect_saved();
        return r0;
    }
};

// Offsets count by their signed low halves: 0x0020 is 32 and 0xFFD1 is -47, added to the object's
// 10 and 20. The object's heading is 0 here, so both routines must give the same part.
TEST_F(FlameTest, a_flame_part_is_filled_placed_and_queued) {
    for (SH2Fn f : {f_060458F0, f_06045988}) {
        SetUp();
        put16(kRecord + 78, 0x0000);
        put16(kFrameCounter + 2, 0x0003);
        flame(f, 0x00010020, 0x0000FFD1, 0x00020180, 0x8000);
        EXPECT_EQ(get16(kPoolCount), 1u);
        EXPECT_EQ(get16(kListCount), 1u);
        EXPECT_EQ(get32(0x060B59C0), kPart);
        EXPECT_EQ(get8(kPart + 1), 2u);
        EXPECT_EQ(get16(kPart + 6), 0x0080u);
        EXPECT_EQ(get32(kPart + 92), 0x06074F64u);
        EXPECT_EQ(get16(kPart + 8), 0u);
        EXPECT_EQ(get16(kPart + 4), 16u);
        EXPECT_EQ(get32(kPart + 36), fx(10 + 32));
        EXPECT_EQ(get32(kPart + 40), fx(20 - 47));
        EXPECT_EQ(get32(kPart + 44), fx(30));
        EXPECT_EQ(get16(kPart + 78), 0x8000u);
        EXPECT_EQ(get16(kPart + 82), 0x0180u);
        EXPECT_EQ(get16(kPart + 48), 0xEEEEu); // fields not written keep the last user's
        EXPECT_EQ(converted(), (std::vector<u32>{32, 0xFFFFFFD1}));
    }
}

// The pattern is 13 plus the low two bits of the counter: 3 gives 16, 4 gives 13 and 0xFFFD gives
// 14. Two flames of one frame share it.
TEST_F(FlameTest, the_pattern_follows_the_frame_counter) {
    struct Case {
        u32 counter, pattern;
    } const cases[] = {{0x0003, 16}, {0x0004, 13}, {0xFFFD, 14}, {0x12340002, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        put32(kFrameCounter, c.counter);
        put16(kPoolCount, 0);
        flame(f_060458F0, 0, 0, 0x100, 0);
        flame(f_060458F0, 0, 0, 0x100, 0);
        EXPECT_EQ(get16(kPart + 4), c.pattern);
        EXPECT_EQ(get16(kPart + 96 + 4), c.pattern);
    }
}

// The plain flame stores the low half of its argument and ignores the object's heading. The turned
// one adds the two and drops the low byte: 0x12C0 + 0x80 = 0x1340 becomes 0x1300, and 0xFF80 +
// 0x100 wraps round to 0x0000.
TEST_F(FlameTest, headings_of_the_plain_and_turned_flames) {
    struct Case {
        SH2Fn f;
        u32 object, argument, part;
    } const cases[] = {
        {f_060458F0, 0x1234, 0xFFFF8000, 0x8000}, {f_060458F0, 0x1234, 0x00012345, 0x2345},
        {f_06045988, 0x12C0, 0x0080, 0x1300},     {f_06045988, 0xFF80, 0x0100, 0x0000},
        {f_06045988, 0x1200, 0x0001, 0x1200},     {f_06045988, 0x12FF, 0x0001, 0x1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.object << " " << c.argument);
        put16(kPoolCount, 0);
        put16(kRecord + 78, c.object);
        flame(c.f, 0, 0, 0x100, c.argument);
        EXPECT_EQ(get16(kPart + 78), c.part);
    }
}

// The offset turns to x * c - y * s and x * s + y * c. Heading 0x12FF must use the direction of
// byte 0x12 and not round up to 0x13, whose values differ.
TEST_F(FlameTest, the_turned_flame_turns_by_the_headings_high_byte_only) {
    for (u32 heading : {0x1200u, 0x12FFu}) {
        SCOPED_TRACE(heading);
        put16(kPoolCount, 0);
        put16(kRecord + 78, heading);
        flame(f_06045988, 1, 0, 0x100, 0);
        // (1, 0) turned: (c, s) / 256 of a unit.
        EXPECT_EQ(get32(kPart + 36), fx(10) + 200 * 256);
        EXPECT_EQ(get32(kPart + 40), fx(20) + 100 * 256);
    }
    put16(kPoolCount, 0);
    put16(kRecord + 78, 0x1300);
    flame(f_06045988, 0, 2, 0x100, 0);
    EXPECT_EQ(get32(kPart + 36), fx(10) + 100 * 256); // -y * s = 2 * 50
    EXPECT_EQ(get32(kPart + 40), fx(20) + 300 * 256); // y * c
}

// With 128 parts used the routine returns 0 before it converts the offsets. With 256 list entries
// the part is still taken and placed, but it is not queued and its byte +1 keeps the 0xEE mark.
TEST_F(FlameTest, used_up_pools_and_full_lists) {
    for (SH2Fn f : {f_060458F0, f_06045988}) {
        SetUp();
        put16(kPoolCount, 128);
        EXPECT_EQ(flame(f, 5, 5, 0x100, 0), 0u);
        EXPECT_EQ(get16(kPoolCount), 128u);
        EXPECT_EQ(get16(kListCount), 0u);
        EXPECT_TRUE(converted().empty());

        put16(kPoolCount, 0);
        put16(kListCount, 256);
        flame(f, 5, 5, 0x100, 0);
        EXPECT_EQ(get16(kPoolCount), 1u);
        EXPECT_EQ(get16(kListCount), 256u);
        EXPECT_EQ(get32(kPart + 36), fx(15));
        EXPECT_EQ(get8(kPart + 1), 0xEEu);
    }
}

} // namespace
} // namespace kit_d_test
