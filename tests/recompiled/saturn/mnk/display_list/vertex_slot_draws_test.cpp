// Draws from the vertex slots: the line, the polygon and the four-point
// sprites take the slots' words as they stand, the empty state does nothing,
// and the part-list character is taken only when byte +0 says so.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

// The slots hold extreme and negative coordinates, so clipping or a wrong sign would show. The
// third word of each slot differs from slot to slot and must not reach a command. Mode, colour and
// priority all have their top bit set, which shows which of them are sign-extended on the way to
// the draw entry.
class VertexSlotDraws : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        const i16 slots[4][3] = {
            {-5, 7, 0x1111}, {400, -300, 0x2222}, {-5, 7, 0x3333}, {32767, -32768, 0x4444}};
        for (u32 k = 0; k < 4; k++)
            put_words(kRecord + kCornerSlots[k], {u16(slots[k][0]), u16(slots[k][1]), u16(slots[k][2])});
        put16(kRecord + record::kModeWord, 0x8008);
        put16(kRecord + record::kColourWord, 0xFFFF);
        put16(kRecord + record::kPriorityWord, 0x8000);
        put16(kRecord + record::kPattern, 7);
    }
};

// The line uses the first two slots and the polygon all four. The vertices are built on the stack:
// four words put r7 at kStack - 16, eight words at kStack - 24, with one more long pushed below.
TEST_F(VertexSlotDraws, lines_and_polygons_take_the_slots_as_stored) {
    struct Case {
        SH2Fn fn;
        u32 entry;
        std::vector<u16> vertices;
    } cases[] = {
        {f_0600D2CE, draw_entry::kLine, words({-5, 7, 400, -300})},
        {f_0600D31E, draw_entry::kPolygon, words({-5, 7, 400, -300, -5, 7, 32767, -32768})},
    };
    for (const Case& c : cases) {
        g_commands.clear();
        draw(c.fn);
        ASSERT_EQ(g_commands.size(), 1u);
        const Command& m = g_commands[0];
        EXPECT_EQ(m.entry, c.entry);
        EXPECT_EQ(m.level, 0x8000u);
        EXPECT_EQ(m.r5, 0xFFFF8008u);
        EXPECT_EQ(m.r6, 0xFFFFFFFFu);
        EXPECT_EQ(m.character, kNoGouraud); // the first stack long
        // Only the leading words are compared, as many as the shape has.
        EXPECT_EQ(std::vector<u16>(m.words.begin(), m.words.begin() + c.vertices.size()), c.vertices);
        // The buffer lies in the frame below the saved r14 and PR.
        EXPECT_EQ(m.r7, kStack - 8 - 2 * u32(c.vertices.size()));
        EXPECT_EQ(m.stack, m.r7 - 4);
    }
}

// The marker sits where a first push would land, so even a saved and restored register would be
// noticed.
TEST_F(VertexSlotDraws, the_empty_state_touches_nothing) {
    put32(kStack - 4, 0x5A5A5A5A);
    ctx.r[4] = kRecord;
    for (int i = 0; i < 8; i++)
        ctx.r[i] = 0x100 + i;
    run(f_0600D316);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(ctx.r[i], 0x100u + i);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kStack - 4), 0x5A5A5A5Au);
}

// Patterns count from 1, so pattern 7 finds its list pointer at entry 6. The list's second word is
// the character, sign-extended from 0x8123, and the leading 99 does not lead to more commands.
// Only f_0600D3AC with byte +0 equal to 0xFF reads the list; f_0600D636 passes the pattern number
// itself even then.
TEST_F(VertexSlotDraws, four_point_sprites_take_their_character_from_the_pattern_or_its_list) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u8 source;
        u32 character;
    } cases[] = {
        {"four-point", f_0600D636, 0xFF, 7},
        {"from the list", f_0600D3AC, 0xFF, 0xFFFF8123},
        {"byte FE", f_0600D3AC, 0xFE, 7},
        {"byte 00", f_0600D3AC, 0x00, 7},
    };
    put32(kPatterns + 4 * 6, kPartList);
    put_words(kPartList, {99, 0x8123});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        put_bytes(kRecord, {c.source});
        draw(c.fn);
        ASSERT_EQ(g_commands.size(), 1u);
        const Command& m = g_commands[0];
        EXPECT_EQ(m.entry, draw_entry::kDistortedSprite);
        EXPECT_EQ(m.character, c.character);
        EXPECT_EQ(m.r5, 0u);
        EXPECT_EQ(m.level, 0x8000u);
        EXPECT_EQ(m.r6, 0xFFFF8008u);
        EXPECT_EQ(m.r7, 0xFFFFFFFFu);
        EXPECT_EQ(m.words, words({-5, 7, 400, -300, -5, 7, 32767, -32768}));
    }
}

} // namespace
