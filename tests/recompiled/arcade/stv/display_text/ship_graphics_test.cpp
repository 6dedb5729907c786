// A ship's own character: the sprite set loaded and sized, the current
// picture copied into it, and the plane vector rescaled to a length.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace dtm = p_stv::display_text;

constexpr u32 kSetTable = 0x06076000, kSetRecord = 0x06076100, kEntries = 0x06076200;
constexpr u32 kCharacterTable = 0x06076400;
constexpr u32 kItemLoader = 0x0600D7F8;

class ShipGraphics : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        record<kItemLoader>();
        record<le::kCharacterAddress>();
        record<le::kDmaStart>();
        record<le::kDmaPoll>();
        put32(kSpriteSetTablePointer, kSetTable);
        put32(kSetTable + 4 * 7, kSetRecord);
        put32(kSetRecord + dtm::kSpriteSetEntries, kEntries);
        put32(p_stv::kCharacterTablePointer, kCharacterTable);
    }
    // Loads set 7 with dirty upper bits: r5 is 0xFFFF0007, so just its low half can serve as the
    // index. The pattern 0x8002 has its sign bit set and must reach both calls as 0xFFFF8002.
    void load(u32 tag, u32 b2, u32 b3) {
        put16(kEntries, tag);
        put8(kEntries + 2, b2);
        put8(kEntries + 3, b3);
        put16(kSlot + ls::kPattern, 0x8002);
        put16(kSlot + ls::kPictureBytes, 0x1234);
        answer(le::kCharacterAddress, {0x0ABC});
        ctx.r[5] = 0xFFFF0007;
        ctx.r[6] = 3;
        call_on(f_060154D6, kSlot);
    }
};

TEST_F(ShipGraphics, the_load_sizes_a_picture_by_its_format) {
    struct Case {
        const char* tag;
        u32 bytes;
    };
    // Bytes 4 and 32 multiply to 128; the sizes expected are 4, 8 or 16 times that, such as 128 *
    // 4 = 512 for PF. CF keeps the 0x1234 stored beforehand.
    const Case cases[] = {{"PF", 512},  {"DC", 2048}, {"PN", 1024},
                          {"PK", 1024}, {"PP", 1024}, {"CF", 0x1234}};
    for (const Case& c : cases) {
        SetUp();
        load(u32(c.tag[0]) << 8 | u32(c.tag[1]), 4, 32);
        EXPECT_EQ(get16(kSlot + ls::kPictureBytes), c.bytes) << c.tag;
        EXPECT_EQ(get32(kSlot + ls::kItemEntries), kEntries) << c.tag;
        EXPECT_EQ(get16(kSlot + ls::kCharacter), 0x0ABCu) << c.tag;
        EXPECT_EQ(g_calls, (std::vector<Call>{{kItemLoader, kEntries, 0xFFFF8002, 3, 0},
                                              {le::kCharacterAddress, 3, 0xFFFF8002, 3, 0}}))
            << c.tag;
    }
}

TEST_F(ShipGraphics, the_copy_takes_the_pictures_entry_and_waits_for_the_transfer) {
    put32(kSlot + ls::kItemEntries, kEntries);
    // Patterns count from 1 and entries are 8 bytes apart with the source at +4, so pattern 2
    // reads kEntries + 12.
    put32(kEntries + 4, 0x06090000);
    put32(kEntries + 8 + 4, 0x06091000);
    put16(kSlot + ls::kCharacter, 0x1000);
    put16(kSlot + ls::kPictureBytes, 0x0800);
    put16(kSlot + ls::kPattern, 1);
    // Two busy answers and a zero make three polls; the copy may return only after the zero.
    answer(le::kDmaPoll, {2, 2, 0});
    call_on(f_060155A8, kSlot);
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(calls_to(le::kDmaStart).size(), 1u);
    const Call start = calls_to(le::kDmaStart)[0];
    // Character 0x1000 times 8 is 0x8000, added to 0x25C00000.
    EXPECT_EQ(start.r4, 0x25C08000u);
    EXPECT_EQ(start.r5, 0x06090000u);
    EXPECT_EQ(start.r6, 0x800u);
    EXPECT_EQ(calls_to(le::kDmaPoll).size(), 3u);

    g_calls.clear();
    put16(kSlot + ls::kPattern, 2);
    put16(kSlot + ls::kPictureBytes, 0x8000);
    call_on(f_060155A8, kSlot);
    ASSERT_EQ(calls_to(le::kDmaStart).size(), 1u);
    EXPECT_EQ(calls_to(le::kDmaStart)[0].r5, 0x06091000u);
    EXPECT_EQ(calls_to(le::kDmaStart)[0].r6, 0xFFFF8000u) << "the size is read sign-extended";

    g_calls.clear();
    // Pattern 0 means no picture, so neither a transfer nor a poll may happen.
    put16(kSlot + ls::kPattern, 0);
    call_on(f_060155A8, kSlot);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(ShipGraphics, a_vector_is_rescaled_to_a_length) {
    constexpr u32 kVector = 0x06077000;
    struct Case {
        u32 x, y, length, x_after, y_after;
    };
    // Values are 16.16. The vector (3, 4) has length 5, so a length of 10 doubles it to (6, 8);
    // the zero vector has no direction and must stay zero.
    const Case cases[] = {{0, 0x40000, 0x20000, 0, 0x20000},
                          {0, 0, 0x20000, 0, 0},
                          {0x30000, 0x40000, 0xA0000, 0x60000, 0x80000}};
    for (const Case& c : cases) {
        put32(kVector, c.x);
        put32(kVector + 4, c.y);
        ctx.r[5] = c.length;
        call_on(f_06015494, kVector);
        EXPECT_EQ(get32(kVector), c.x_after);
        EXPECT_EQ(get32(kVector + 4), c.y_after);
    }
}

} // namespace
} // namespace stv_test
