// Part-list sprites: the vertex and zoom-point arithmetic and its rounding, the
// control and colour words, the count tests, and the second entry point.
#include "tests/recompiled/arcade/stv/render_queue/draw_calls.h"

namespace stv_test {
namespace {

// Drives three part-list sprite routines, and a second entry point into one of them, from a record
// centred at (100, -50). SetUp fills the record's mode, colour, screen position and level; a test
// writes a part list, calls a routine through draw and compares the sprite calls gathered in
// g_draws. The expected values show how each part's size and offset are combined with the centre,
// and which words arrive sign-extended.
constexpr u32 kList = 0x06072000;
constexpr u32 kLevel = 0x8003; // zero-extended

class PartSprites : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        put16(kRecord + rq::sprite::kDrawMode, 0x8088);
        put16(kRecord + rq::sprite::kColour, 0x0501);
        put16(kRecord + rq::sprite::kScreenX, 100);
        put16(kRecord + rq::sprite::kScreenY, u16(-50));
        put16(kRecord + rq::sprite::kPriority, kLevel);
    }
};

TEST_F(PartSprites, normal_sprites_sit_at_the_upper_left_of_each_part) {
    // Each part is six words: character, control, width, height, x offset and y offset. The first
    // gives x = 100 - 5/2 = 98 and y = -50 - 7/2 = -53, both halves cut toward zero.
    parts(kList, {2, 7, 0x10, 5, 7, 0, 0, /**/ 8, 0x20, u16(-5), 4, u16(-3), 10});
    draw(p_stv::f_0600BF2C);
    EXPECT_EQ(
        g_draws,
        (std::vector<DrawCall>{
            {rq::kNormalSprite, kLevel, 0x10, 0xFFFF8088, 0x501, 7, {98, u16(-53)}},
            // half(-5) = -2: toward zero
            {rq::kNormalSprite, kLevel, 0x20, 0xFFFF8088, 0x501, 8, {u16(100 + 2 - 3), u16(-50 - 2 + 10)}},
        }));
}

TEST_F(PartSprites, empty_and_negative_counts_draw_nothing) {
    // The count is signed, so 0x8000 and 0xFFFF are negative and draw nothing instead of running
    // through thousands of parts.
    for (u16 n : {u16(0), u16(0x8000), u16(0xFFFF)}) {
        parts(kList, {n, 7, 0, 4, 4, 0, 0});
        draw(p_stv::f_0600BF2C);
        EXPECT_TRUE(g_draws.empty()) << n;
    }
    parts(kList, {0});
    draw(p_stv::f_0600BFD2);
    draw(p_stv::f_0600C0E2);
    EXPECT_TRUE(g_draws.empty());
}

TEST_F(PartSprites, scaled_flat_parts_round_toward_minus_infinity_about_the_centre) {
    struct Case {
        u16 scale, control, width, height, x, y;
        DrawCall call;
    };
    // Scale 0x100 is 1.0 and the call takes centre and size. At 0x80 the x offset -7 becomes -3.5,
    // then -4, giving 96; the y offset 5 becomes 2, giving -48; and 33 x 9 shrinks to 16 x 4. The
    // control word has 0xA00 added, so 0x0A00 turns into 0x1400.
    const Case cases[] = {
        {0x100,
         0x10,
         32,
         17,
         3,
         u16(-4),
         {rq::kScaledSprite, kLevel, 0xA10, 0xFFFF8088, 0x501, 9, {103, u16(-54), 32, 17}}},
        {0x80,
         0,
         33,
         9,
         u16(-7),
         5,
         {rq::kScaledSprite, kLevel, 0xA00, 0xFFFF8088, 0x501, 9, {96, u16(-48), 16, 4}}},
        // Zoom bits already set are added to, not merged.
        {0x100,
         0x0A00,
         2,
         2,
         0,
         0,
         {rq::kScaledSprite, kLevel, 0x1400, 0xFFFF8088, 0x501, 9, {100, u16(-50), 2, 2}}},
    };
    for (const Case& c : cases) {
        g_draws.clear();
        put16(kRecord + rq::sprite::kScale, c.scale);
        parts(kList, {1, 9, c.control, c.width, c.height, c.x, c.y});
        draw(p_stv::f_0600BFD2);
        EXPECT_EQ(g_draws, std::vector<DrawCall>{c.call}) << c.scale;
    }
}

TEST_F(PartSprites, the_second_entry_draws_from_the_open_frame) {
    put16(kRecord + rq::sprite::kScale, 0x100);
    parts(kList, {2, 1, 0, 8, 8, 0, 0, 2, 0, 6, 6, 1, 1});
    // The frame as the first entry leaves it, with the saved registers above.
    const u32 f = kStack - 32 - 36;
    // Downward from kStack lie r14 to r10, then r8, PR and MACL; the last two slots are filled by
    // the next two writes.
    for (u32 k = 0; k < 8; k++)
        put32(kStack - 4 - 4 * k, 0xA5A50000u + (k < 5 ? 14 - k : k == 5 ? 8 : 0));
    put32(kStack - 28, kReturn); // the saved PR
    put32(kStack - 32, 0x2468);  // the saved MACL
    // The second entry takes the centre from the open frame and r0, here (20, 30). The record
    // still says (100, -50), so reading it again would show in the draws.
    put16(f + 0, 20);
    ctx.r[15] = f;
    ctx.r[4] = f;
    ctx.r[13] = kList;
    ctx.r[14] = kRecord;
    ctx.r[0] = 30;
    // A decoy: the routine must return through the PR saved in the frame, not through this one.
    ctx.pr = 0x06001234;
    p_stv::f_0600C000(ctx);
    EXPECT_EQ(ctx.pc, kReturn) << "returns through the saved PR";
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.macl, 0x2468u);
    EXPECT_EQ(ctx.r[8], 0xA5A50008u);
    EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
    ASSERT_EQ(g_draws.size(), 2u);
    EXPECT_EQ(g_draws[0].v, (std::array<u16, 8>{20, 30, 8, 8}));
    EXPECT_EQ(g_draws[1].v, (std::array<u16, 8>{21, 31, 6, 6}));
}

TEST_F(PartSprites, model_parts_take_their_mode_and_colour_offset) {
    struct Case {
        u16 colour, scale, height;
        // The colour offset of 3 is added with 16-bit wrapping, so 0xFFFF gives 2. Colours whose
        // low byte is zero, such as 0x0500 and 0x8500, pass through without it.
        u32 want_colour;
        std::array<u16, 8> v;
    };
    // Entry: character 5, control 0x0A10 | 0x0500, mode 0x0004, colour +3,
    // width 16, the height, x offset -4, y offset 6, depth 99.
    const Case cases[] = {
        {0x0501, 0x100, 8, 0x504, {96, u16(-44), 15, 7}},
        {0x0500, 0x100, 9, 0x500, {96, u16(-43), 15, 8}}, // odd height: one lower
        {0x8500, 0x100, 8, 0xFFFF8500, {96, u16(-44), 15, 7}},
        {0xFD00, 0x100, 8, 0xFFFFFD00, {96, u16(-44), 15, 7}},
        {0xFFFF, 0x80, 8, 0x2, {98, u16(-47), 7, 3}},
    };
    // At scale 1.0 a 16 x 8 part is sent as 15 x 7, one less each way; at 0x80 it is sent as 7 x
    // 3, and its offset (-4, 6) is halved to (-2, 3).
    for (const Case& c : cases) {
        g_draws.clear();
        put16(kRecord + rq::sprite::kColour, c.colour);
        put16(kRecord + rq::sprite::kScale, c.scale);
        parts(kList, {1, 5, 0x0510, 4, 3, 16, c.height, u16(-4), 6, 99});
        draw(p_stv::f_0600C0E2);
        EXPECT_EQ(g_draws, (std::vector<DrawCall>{
                               {rq::kScaledSprite, kLevel, 0xF10, 0xFFFF808C, c.want_colour, 5, c.v}}))
            << c.colour;
    }
}

} // namespace
} // namespace stv_test
