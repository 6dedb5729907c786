// The entry display piece: the entry its spawn word links to and its
// half-size, the visibility test against the projected height, the freeing
// below the screen, and variant 7's lean of the two player-ship figures.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Checks f_060E38CA, which links a display piece to an entry and then decides in each frame
// whether to show it. State 0 splits the spawn word, asks for the entry and frees the slot if
// there is none. State 1 places and projects the piece, scales its half-size to a height limit and
// queues it when the screen y is within that limit. An undrawn piece that is far enough down is
// freed, and a drawn one of variant 7 also sets the pattern of two figures found through their
// pointer longs.
constexpr u32 kObj = 0x0607DEF8 + 8 * 192;
constexpr u32 kFigureA = 0x0607DEF8 + 320 * 192; // named by 0x060EFAC0
constexpr u32 kFigureB = 0x0607DEF8 + 321 * 192; // named by 0x060EFAC4
constexpr u32 kDescriptions = 0x060E9CCC;
constexpr u32 kLink = 0x06015654;
constexpr u32 kPlace = 0x060156F8;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScale = 0x0605B2E0;
constexpr u32 kQueue = 0x06010F04;

// The projection stand-in writes the screen y the test chose.
u16 g_screen_y;
void projecting(SH2Context& c) {
    log().push_back({kProject, c.r[4], 0, 0, 0, 0});
    put16(c.r[4] + 14, g_screen_y);
    rts(c);
}

class EntryDisplayPieceTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kLink>();
        record<kPlace>();
        stand_in(kProject, projecting);
        record<kScale>(0x0100);
        record<kQueue>();
        g_screen_y = 0;
        // Description n is 0x0D000000 + n, so r5 of the queue call shows which table entry was
        // used: variant 3 gives 0x0D000003.
        for (u32 i = 0; i < 18; i++)
            put32(kDescriptions + 4 * i, 0x0D000000 + i);
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x4D4D0000 + i);
        put_bytes(kObj, {0x20, 0, 0, 0});
        put32(kObj + 56, 0);
        put32(kObj + 60, 0x00100000);
        // The scale call's second argument is this long less the slot's depth: 0x00500000 -
        // 0x00100000 = 0x00400000.
        put32(0x060900E8, 0x00500000);
        // A zero in these longs means no figure, which keeps the lean out of tests that don't set
        // them.
        put32(0x060EFAC0, 0);
        put32(0x060EFAC4, 0);
    }
    void spawn(u16 word) {
        // Only three bytes are rewritten, which puts the piece back in state 0 so that one slot
        // can serve all the rows.
        put_bytes(kObj, {0x20, 0, 0});
        put16(kObj + 112, word);
    }
    void step() { run(p_stg_e::f_060E38CA, kObj); }
};

TEST_F(EntryDisplayPieceTest, spawn_word_picks_the_entry_and_the_half_size) {
    // The high byte chooses the entry and the low byte the half-size. In 0x0207, 2 gives entry 16
    // and 7 gives half-size 1. Values without a choice of their own fall back to entry 4 and
    // half-size 20, as in 0x1011.
    struct Case {
        u16 word;
        u32 entry;
        u8 half;
    } const cases[] = {
        {0x0207, 16, 1}, {0x0604, 4, 0xFF}, {0x0004, 4, 0xFF}, {0x0105, 8, 20}, {0x0306, 32, 1},
        {0x040A, 1, 1},  {0x050B, 2, 20},   {0x0F00, 4, 20},   {0x1011, 4, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        log().clear();
        spawn(k.word);
        step();
        ASSERT_FALSE(calls_to(kLink).empty());
        EXPECT_EQ(calls_to(kLink)[0].r4, kObj);
        EXPECT_EQ(calls_to(kLink)[0].r5, k.entry);
        // Only the low byte stays in the slot, so 0x0207 becomes 7, the variant that later frames
        // use.
        EXPECT_EQ(get16(kObj + 112), u32(k.word & 0xFF));
        EXPECT_EQ(get8(kObj), 0xE7u);
        EXPECT_EQ(get8(kObj + 16), u32(k.half));
        EXPECT_EQ(get8(kObj + 0x90), 0u);
        EXPECT_EQ(get8(kObj + 0x91), 0u);
        EXPECT_EQ(get8(kObj + 2), 1u);
    }
}

TEST_F(EntryDisplayPieceTest, missing_entry_frees_the_slot_untouched) {
    // All ones from the link call means there is no entry.
    returns(kLink, 0xFFFFFFFF);
    spawn(0x0207);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 0u);
    // The full word is still there, so the failure is acted on before the word is cut down to its
    // variant.
    EXPECT_EQ(get16(kObj + 112), 0x0207u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kLink}));
}

TEST_F(EntryDisplayPieceTest, drawn_only_within_the_projected_height) {
    // The limit is ((half + 16) * scale >> 8) + 112, and the size of the screen y must be below
    // it. Half 20 at scale 0x0100 gives 148, so 147 and -147 are drawn and 148 is not. The scale
    // is its low word, signed: 0xFF00 is -256, giving -36 + 112 = 76. The half-size is an unsigned
    // byte, so 0xFF counts as 255.
    struct Case {
        u8 half;
        u32 scale;
        u16 screen_y;
        u32 y;
        bool drawn, freed;
    } const cases[] = {
        {20, 0x0100, 147, 0, true, false}, // limit 36 + 112
        {20, 0x0100, 148, 0, false, false},
        {20, 0x0100, u16(-147), 0, true, false},
        {20, 0x0100, 148, 0x01000001, false, true},
        {20, 0x0100, 148, 0x01000000, false, false},
        {20, 0x0100, 147, 0x01000001, true, false}, // drawn, so it stays
        {20, 0x0001FF00, 75, 0, true, false},       // scale's low word: -256
        {20, 0x0001FF00, 76, 0, false, false},
        {0xFF, 0x0200, 653, 0, true, false}, // (271 * 512 >> 8) + 112
        {0xFF, 0x0200, 654, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen_y);
        log().clear();
        put_bytes(kObj, {0x20, 0, 1});
        put_bytes(kObj + 16, {k.half});
        put16(kObj + 112, 3);
        put32(kObj + 56, k.y);
        returns(kScale, k.scale);
        g_screen_y = k.screen_y;
        step();
        std::vector<u32> expected{kPlace, kProject, kScale};
        if (k.drawn) expected.push_back(kQueue);
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(calls_to(kPlace)[0].r4, kObj);
        EXPECT_EQ(calls_to(kScale)[0].r4, 0x00010000u);
        EXPECT_EQ(calls_to(kScale)[0].r5, 0x00400000u);
        if (k.drawn) {
            EXPECT_EQ(calls_to(kQueue)[0].r4, kObj + 16);
            EXPECT_EQ(calls_to(kQueue)[0].r5, 0x0D000003u);
        }
        // Freeing needs both conditions: the piece was not drawn, and its y is above 0x01000000.
        // Exactly 256.0 stays.
        EXPECT_EQ(get8(kObj), k.freed ? 0u : 0x20u);
    }
}

TEST_F(EntryDisplayPieceTest, variant_seven_leans_running_figures_by_height) {
    // Half the height difference, own minus figure, is rounded down and added to 25: 3.0 gives 26
    // and -3.0 gives 23. The range runs from -30.0, pattern 10, to just below 32.0, pattern 40. At
    // 32.0 the result is 9 and not 41.
    struct Case {
        u32 own_y, figure_y;
        u16 pattern;
    } const cases[] = {
        {0x00300000, 0x00300000, 25}, {0x00000000, 0x001E0000, 10}, // exactly -30.0
        {0x00000000, 0x001E0001, 9},  {0x001FFFFF, 0x00000000, 40}, // just below 32.0
        {0x00200000, 0x00000000, 9},  {0x00030000, 0x00000000, 26}, // 3.0: half of it, floored
        {0x00000000, 0x00030000, 23},                               // -3.0 floors to -2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.own_y);
        put_bytes(kObj, {0x20, 0, 1});
        put_bytes(kObj + 16, {1});
        put16(kObj + 112, 7);
        put32(kObj + 56, k.own_y);
        for (u32 f : {kFigureA, kFigureB}) {
            // A figure is leaned when its byte at +2 is 3; the next test leaves one in state 2 to
            // show that it is skipped.
            put_bytes(f, {0x30, 0, 3});
            put16(f + 20, 0x7777);
            put32(f + 56, k.figure_y);
        }
        put32(0x060EFAC0, kFigureA);
        put32(0x060EFAC4, kFigureB);
        step();
        EXPECT_EQ(get16(kFigureA + 20), u32(k.pattern));
        EXPECT_EQ(get16(kFigureB + 20), u32(k.pattern));
    }
}

TEST_F(EntryDisplayPieceTest, lean_skips_empty_longs_other_states_and_other_variants) {
    put_bytes(kFigureA, {0x30, 0, 2});
    put16(kFigureA + 20, 0x7777);
    put_bytes(kFigureB, {0x30, 0, 3});
    put16(kFigureB + 20, 0x7777);
    put32(0x060EFAC0, kFigureA);
    // Figure B is ready to lean, but its long is empty, so it can't be reached. Figure A is
    // reachable but in the wrong state.
    put32(0x060EFAC4, 0);
    put_bytes(kObj, {0x20, 0, 1});
    put_bytes(kObj + 16, {1});
    put16(kObj + 112, 7);
    step();
    EXPECT_EQ(get16(kFigureA + 20), 0x7777u);
    EXPECT_EQ(get16(kFigureB + 20), 0x7777u);
    put32(0x060EFAC4, kFigureB);
    // Both of B's conditions now hold, which leaves the variant as the one reason for the pattern
    // to stay.
    put16(kObj + 112, 6);
    step();
    EXPECT_EQ(get16(kFigureB + 20), 0x7777u);
    put16(kObj + 112, 7);
    g_screen_y = 200; // not visible: no lean either
    step();
    EXPECT_EQ(get16(kFigureB + 20), 0x7777u);
}

TEST_F(EntryDisplayPieceTest, other_states_only_copy_the_table) {
    put_bytes(kObj, {0x20, 0, 2});
    // At 512.0 the piece is well past the freeing height, so the slot would be lost if state 2 ran
    // the check of state 1.
    put32(kObj + 56, 0x02000000);
    step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kObj), 0x20u);
}

} // namespace
} // namespace stg_e_test
