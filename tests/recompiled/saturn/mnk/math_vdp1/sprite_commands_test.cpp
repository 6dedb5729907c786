// Sprite commands: texture words from the character table, the draw mode's
// colour bits from the character, the colour rule, the vertex words of each
// kind; and the prepared command copied whole.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

constexpr u32 kArea = 0x060C4000, kVertices = 0x060C3F00, kTable = 0x060C3000;

struct Call {
    u32 target, r4, r5, r6, pr, r15;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;

class SpriteCommands : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        stand_in(kChainLink, [](SH2Context& c) {
            g_calls.push_back({kChainLink, c.r[4], get32(kCommandCount), 0, c.pr, 0});
            // Wipes the argument registers, so a routine that needs its arguments after the link
            // has to keep them elsewhere.
            c.r[4] = c.r[5] = c.r[6] = c.r[7] = 0xDEAD;
            c.pc = c.pr;
        });
        // Logs r15 too, so a test can tell whether the stack was already unwound when the copy was
        // entered.
        stand_in(kCopyWords, [](SH2Context& c) {
            g_calls.push_back({kCopyWords, c.r[4], c.r[5], c.r[6], c.pr, c.r[15]});
            for (u32 i = 0; i < c.r[6]; i++)
                put16(c.r[4] + 2 * i, get16(c.r[5] + 2 * i));
            c.pc = c.pr;
        });
        // Entries are five words, 10 bytes, apart, which puts character 7 at offset 70 and
        // character 8 at 80.
        put32(kCharTable, kTable);
        put16(kClutLink, 64);
        // Character 7: link 0x1234, size 0x0410, colour mode 0x08, colour 2.
        put_words(kTable + 70, {0x1234, 0x0410, 0x0008, 2, 16});
        // Character 8: colour mode 0 (16-colour bank), colour 2.
        put_words(kTable + 80, {0x2000, 0x0208, 0x0000, 2, 4});
        put_words(kVertices, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        reset_area();
    }
    void reset_area() {
        g_calls.clear();
        put32(kCommandWrite, kArea);
        put32(kCommandCount, 0);
        for (u32 o = 0; o < 96; o += 2)
            put16(kArea + o, 0xEE00 + o);
        ctx.poll_budget = kBudget;
    }
    // The vertex pointer is pushed first, then the character number with 0xFFFF in its upper half,
    // which the routine must ignore. Both words are still on the stack at return, hence kStack -
    // 8.
    void sprite(SH2Fn fn, u32 level, u32 control, u32 mode, u32 colour, u32 character) {
        push(ctx, kVertices);
        push(ctx, 0xFFFF0000 | character);
        ctx.r[4] = level;
        ctx.r[5] = control;
        ctx.r[6] = mode;
        ctx.r[7] = colour;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        ctx.r[15] = kStack;
    }
};

TEST_F(SpriteCommands, colour_rule_follows_the_characters_colour_mode) {
    struct Case {
        u32 character, mode, colour;
        u32 mode_word, colour_word;
    };
    // Bits 3 to 5 of the mode are replaced by the character's: 0x00F0 becomes 0x00C0 and then
    // 0x00C8 for character 7. A colour whose low half is 0xFFFF selects the character's own colour
    // 2. Character 7 scales it, 64 + 4 * 2 = 72, with 0xFFFE wrapping to 0x0038; character 8
    // stores the colour's low half unscaled.
    const Case cases[] = {
        {7, 0x0000, 3, 0x0008, 76},
        {7, 0x0000, 0xFFFF, 0x0008, 72},
        {7, 0x00F0, 0xFFFFFFFF, 0x00C8, 72},
        {7, 0x0000, 0xFFFE, 0x0008, 0x0038},
        {8, 0x0008, 3, 0x0000, 3},
        {8, 0x8038, 0xFFFF, 0x8000, 2},
        {8, 0x10000, 0x12345, 0x0000, 0x2345},
    };
    for (SH2Fn fn : {f_0605C4C4, f_0605C568, f_0605C658}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.character * 0x10000 + c.colour);
            reset_area();
            sprite(fn, 0, 0, c.mode, c.colour, c.character);
            EXPECT_EQ(get16(kArea + 4), c.mode_word);
            EXPECT_EQ(get16(kArea + 6), c.colour_word);
            EXPECT_EQ(get16(kArea + 8), c.character == 7 ? 0x1234u : 0x2000u);
            EXPECT_EQ(get16(kArea + 10), c.character == 7 ? 0x0410u : 0x0208u);
        }
    }
}

TEST_F(SpriteCommands, each_kind_writes_its_code_and_vertex_words) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 control, control_word, link_ret;
        std::vector<u32> written; // vertex word offsets and the vertex numbers they take
        std::vector<u32> values;
    };
    // With control 0x0A00 the scaled sprite fills offsets 12 to 18; with 0x10010 the second pair
    // goes to 20 and 22 instead, leaving 16 and 18 as they were. The control's upper half is
    // dropped, so 0x10010 gives 0x1011.
    const Case cases[] = {
        {"normal", f_0605C4C4, 0x0030, 0x1030, 0x0605C4D8, {12, 14}, {1, 2}},
        {"scaled with a zoom point", f_0605C568, 0x0A00, 0x1A01, 0x0605C580, {12, 14, 16, 18}, {1, 2, 3, 4}},
        {"scaled by corners", f_0605C568, 0x10010, 0x1011, 0x0605C580, {12, 14, 20, 22}, {1, 2, 3, 4}},
        {"distorted",
         f_0605C658,
         0x0000,
         0x1002,
         0x0605C66E,
         {12, 14, 16, 18, 20, 22, 24, 26},
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset_area();
        mark_saved();
        sprite(k.fn, 511, k.control, 0, 0, 8);
        expect_saved();
        EXPECT_EQ(g_calls.front(), (Call{kChainLink, 511, 0, 0, k.link_ret, 0}));
        // The link is the sole logged call, so even the distorted sprite's eight vertex words are
        // stored without the word copy.
        EXPECT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(ctx.pr, kReturn);
        // Offsets 28 and 30 are in no list, so they must keep their marks: unlike the line
        // commands, sprites leave the word at 28 alone.
        for (u32 o = 12; o < 32; o += 2) {
            u32 want = 0xEE00 + o;
            for (size_t i = 0; i < k.written.size(); i++)
                if (k.written[i] == o) want = k.values[i];
            EXPECT_EQ(get16(kArea + o), want) << o;
        }
        EXPECT_EQ(get16(kArea), k.control_word);
        EXPECT_EQ(get16(kArea + 2), 0xEE02u);
        EXPECT_EQ(get32(kCommandWrite), kArea + 32);
        EXPECT_EQ(get32(kCommandCount), 1u);
    }
}

// Eight words take seven jumps back because the last pass falls through. A polygon, which calls
// the word copy for its eight words, takes two ticks in all.
TEST_F(SpriteCommands, distorted_copy_polls_at_each_turn_and_returns_to_the_caller) {
    sprite(f_0605C658, 0, 0, 0, 0, 8);
    // The chain link's call and seven backward turns of the word copy.
    EXPECT_EQ(ticks(), 1 + 7);
}

TEST_F(SpriteCommands, prepared_command_is_copied_whole_by_the_word_copy) {
    // Starting from count 4 and the second record shows that the link receives the current count
    // before it rises to 5.
    put32(kCommandCount, 4);
    put32(kCommandWrite, kArea + 32);
    mark_saved();
    ctx.r[4] = 3;
    ctx.r[5] = kVertices;
    run(f_0605C6FC);
    expect_saved();
    // The copy is entered with the caller's return address and the stack at its starting level, so
    // it returns straight to the caller. It runs after the link and replaces all 16 words, the one
    // at offset 2 included.
    EXPECT_EQ(g_calls, (std::vector<Call>{{kChainLink, 3, 4, 0, 0x0605C708, 0},
                                          {kCopyWords, kArea + 32, kVertices, 16, kReturn, kStack}}));
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(get16(kArea + 32 + 2 * i), i + 1) << i;
    EXPECT_EQ(get32(kCommandWrite), kArea + 64);
    EXPECT_EQ(get32(kCommandCount), 5u);
}

} // namespace
