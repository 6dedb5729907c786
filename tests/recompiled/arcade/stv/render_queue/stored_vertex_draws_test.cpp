// Commands over a record's stored vertices: which vertices reach each writer,
// the level's zero extension, no Gouraud table, and where a distorted sprite's
// character comes from.
#include "tests/recompiled/arcade/stv/render_queue/draw_calls.h"

namespace stv_test {
namespace {

// Runs each translated SH-2 routine on one record and compares the single writer call it makes,
// collected in g_draws, with an expected DrawCall. The fixture fills the record with words whose
// top bit is set, so the kind of extension shows: draw mode 0x8008 arrives as 0xFFFF8008, but
// priority 0x8000 as plain 0x8000. Both loops clear g_draws before each draw, so the count of one
// belongs to that routine alone.
class StoredVertexDraws : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        put16(kRecord + rq::sprite::kDrawMode, 0x8008);
        put16(kRecord + rq::sprite::kColour, 0xFFFF);
        put16(kRecord + rq::sprite::kPriority, 0x8000);
        put16(kRecord + rq::sprite::kPattern, 0x9001);
        // Vertices 6 bytes apart from +12, the word behind each one not read.
        put_words(kRecord + 12, {1, u16(-2), 0x7777, 0x8000, 0x7FFF, 0x7777, 5, 6, 0x7777, u16(-700), 900});
    }
};

TEST_F(StoredVertexDraws, each_routine_hands_its_writer_the_stored_vertices) {
    // The stored words with each 0x7777 filler dropped; a filler in the result would mean a stride
    // other than 6 bytes.
    constexpr std::array<u16, 8> kFour{1, u16(-2), 0x8000, 0x7FFF, 5, 6, u16(-700), 900};
    struct Case {
        SH2Fn fn;
        u32 frame; // bytes below the saves
        u32 saves;
        DrawCall call;
    };
    const Case cases[] = {
        {p_stv::f_0600CFD2,
         12,
         8,
         {rq::kLine, 0x8000, 0xFFFF8008, 0xFFFFFFFF, 0, 0xFFFF, {1, u16(-2), 0x8000, 0x7FFF}}},
        {p_stv::f_0600D022, 20, 8, {rq::kPolygon, 0x8000, 0xFFFF8008, 0xFFFFFFFF, 0, 0xFFFF, kFour}},
        {p_stv::f_0600D0B0,
         20,
         12,
         {rq::kDistortedSprite, 0x8000, 0, 0xFFFF8008, 0xFFFFFFFF, 0xFFFF9001, kFour}},
        {p_stv::f_0600D33A,
         16,
         8,
         {rq::kDistortedSprite, 0x8000, 0, 0xFFFF8008, 0xFFFFFFFF, 0xFFFF9001, kFour}},
    };
    for (const Case& c : cases) {
        g_draws.clear();
        draw(c.fn);
        ASSERT_EQ(g_draws.size(), 1u);
        DrawCall want = c.call;
        const u32 f = kStack - c.saves - c.frame;
        if (want.writer != rq::kDistortedSprite) {
            want.colour = 0;
            g_draws[0].colour = 0; // r7 is the array's address, checked here
            EXPECT_EQ(ctx.r[15], kStack);
            // A frame of 12 is the scratch long plus two vertices, so its last long is at f + 8; a
            // frame of 20 holds four vertices and ends at f + 16.
            EXPECT_EQ(get32(f), f + 4 + 4 * (c.frame == 12 ? 1 : 3)) << "the scratch long's last address";
        }
        EXPECT_EQ(g_draws[0], want);
    }
    EXPECT_EQ(get32(rq::kDisplayListCount), 0u);
}

TEST_F(StoredVertexDraws, the_character_comes_from_the_part_list_only_for_selector_ff) {
    constexpr u32 kTable = 0x06071000;
    constexpr u32 kList = 0x06072000;
    put32(kRecord + rq::sprite::kPatternTable, kTable);
    // Pattern 1 leads to the table's first long, kList, whose second word 0x8123 comes back
    // sign-extended. The other two rows expect the pattern word itself.
    put16(kRecord + rq::sprite::kPattern, 1);
    put32(kTable, kList);
    put_words(kList, {3, 0x8123, 0x0444});
    struct Case {
        SH2Fn fn;
        u8 selector;
        u32 character;
    };
    const Case cases[] = {
        {p_stv::f_0600D0B0, 0xFF, 0xFFFF8123},
        {p_stv::f_0600D0B0, 0xFE, 1},
        {p_stv::f_0600D33A, 0xFF, 1}, // byte +0 not consulted
    };
    for (const Case& c : cases) {
        g_draws.clear();
        put8(kRecord, c.selector);
        draw(c.fn);
        ASSERT_EQ(g_draws.size(), 1u);
        EXPECT_EQ(g_draws[0].first, c.character) << int(c.selector);
    }
}

} // namespace
} // namespace stv_test
