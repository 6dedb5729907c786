/*
 * Feeds f_0000D78C lists of id and value pairs and checks the VDP2 register words it changes in
 * the work RAM image. The routine sets bit 0 of BGON, then looks up a displacement for each id in
 * a firmware table and merges the value into one field, until it meets an id of 0. SetUp fills
 * that table with chosen displacements and gives the four image words start values that show what
 * a merge clears and what it keeps.
 */
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kImage = 0x06033480, kList = 0x06040000;
constexpr u32 kBgon = kImage + 0x20, kChctla = kImage + 0x28, kPncn0 = kImage + 0x30, kCcrna = kImage + 0x108;
constexpr u32 kTable = 0x0000DA98;
// Unknown to the routine: its target is 0xDA96 + 0x100.
constexpr u32 kStrayDisplacement = 0x0100, kStrayTarget = 0x0000DB96;

class Nbg0List : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The table is indexed by id - 1: id 2 takes 0xFD5E, which leads to CHCTLA bits 4 and up,
        // and id 6 takes the stray one.
        put32(kCabinetVdp2Image, kImage);
        // Made-up assignment of ids to fields.
        const u16 displacements[] = {0xFD50, 0xFD5E, 0xFD9A, 0xFFDC, 0xFF94, kStrayDisplacement, 0xFD8E};
        for (u32 k = 0; k < 7; k++)
            put_rom16(kTable + 2 * k, displacements[k]);
        put16(kBgon, 0x0010);
        put16(kChctla, 0x1234);
        put16(kPncn0, 0x0F0F);
        put16(kCcrna, 0xFFFF);
        stand_in<kStrayTarget>();
    }
    // expect_saved is left to the tests, because after a stray displacement the routine comes back
    // with r15 lowered.
    void walk(std::vector<u32> words) {
        for (size_t k = 0; k < words.size(); k++)
            put32(kList + 4 * u32(k), words[k]);
        ctx.r[4] = kList;
        mark_saved();
        run(f_0000D78C);
    }
};

TEST_F(Nbg0List, empty_list_turns_nbg0_on_only) {
    walk({0});
    EXPECT_EQ(get16(kBgon), 0x0011u);
    EXPECT_EQ(get16(kChctla), 0x1234u);
    expect_saved();
    EXPECT_EQ(ctx.r[4], kList + 4);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.r[5], kImage);
    // Leftover register values are checked too, so a caller that reads them after the return finds
    // the same ones.
    EXPECT_EQ(ctx.r[7], 0xFFFFFFFEu);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(Nbg0List, fields_merged_into_their_words) {
    // A merge clears the field, then ORs in the shifted value without cutting it to the field's
    // width. For id 2 and value 0x10, 0x1234 becomes 0x1204, and 0x10 << 4 = 0x100 makes it
    // 0x1304. A pair costs two ticks, even when its id is skipped. A 0 ends the list only in an
    // id's place, so {2, 0, 0} has one pair.
    struct Case {
        const char* what;
        std::vector<u32> list;
        u32 bgon, chctla, pncn0, ccrna;
        i32 ticks;
    } cases[] = {
        {"bitmap-size field cleared", {2, 0, 0}, 0x0011, 0x1204, 0x0F0F, 0xFFFF, 2},
        {"colour count set", {2, 5, 0}, 0x0011, 0x1254, 0x0F0F, 0xFFFF, 2},
        {"a wide value spills into NBG1's bits", {1, 3, 2, 0x10, 0}, 0x0311, 0x1304, 0x0F0F, 0xFFFF, 4},
        {"all ones fill from the field up", {2, 0xFFFFFFFF, 0}, 0x0011, 0xFFF4, 0x0F0F, 0xFFFF, 2},
        {"the later pair wins", {3, 1, 3, 0, 0}, 0x0011, 0x1234, 0x0F0F, 0xFFFF, 4},
        {"two fields of one word", {2, 7, 7, 1, 0}, 0x0011, 0x1275, 0x0F0F, 0xFFFF, 4},
        {"top bit", {3, 1, 0}, 0x0011, 0x1234, 0x8F0F, 0xFFFF, 2},
        {"ratio cut to its word", {5, 0x3, 0}, 0x0011, 0x1234, 0x0F0F, 0xFFE3, 2},
        {"ids past 49 skipped with their values",
         {50, 2, 0x80000000, 2, 0xFFFFFFFF, 2, 0},
         0x0011,
         0x1234,
         0x0F0F,
         0xFFFF,
         6},
        {"the skip entry", {4, 0xFFFF, 0}, 0x0011, 0x1234, 0x0F0F, 0xFFFF, 2},
        {"the walk ends at the first 0", {2, 0, 0, 3, 1, 0}, 0x0011, 0x1204, 0x0F0F, 0xFFFF, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        walk(c.list);
        SCOPED_TRACE(c.what);
        expect_saved();
        EXPECT_EQ(get16(kBgon), c.bgon);
        EXPECT_EQ(get16(kChctla), c.chctla);
        EXPECT_EQ(get16(kPncn0), c.pncn0);
        EXPECT_EQ(get16(kCcrna), c.ccrna);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_TRUE(g_calls.empty());
    }
    // The words after the terminator are not read: r4 is just past it.
    EXPECT_EQ(ctx.r[4], kList + 12);
}

TEST_F(Nbg0List, unknown_displacement_hands_over_and_ends_the_walk) {
    // The pair 2, 5 is merged first, then id 6 leads to the stray target with its value in r6. The
    // pair 3, 1 is not reached, so PNCN0 keeps its start value.
    walk({2, 5, 6, 0x77, 3, 1, 0});
    ASSERT_EQ(called(), std::vector<u32>{kStrayTarget});
    EXPECT_EQ(get16(kChctla), 0x1254u);
    EXPECT_EQ(get16(kPncn0), 0x0F0Fu);
    // Nothing is popped: the frame of seven saves and the id slot stays.
    EXPECT_EQ(g_calls[0].stack[0], 6u);
    // Seven saved registers and one slot for the id are eight longs, or 32 bytes.
    EXPECT_EQ(ctx.r[15], kStack - 32);
    EXPECT_EQ(g_calls[0].r6, 0x77u);
    EXPECT_EQ(g_calls[0].pr, kReturn);
}

} // namespace
