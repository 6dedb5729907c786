// The styled still sprite's set-up, linking, life countdown and drawing, and
// the stationary sprite's fixed set-up and per-frame queueing.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kLink = 0x060136A4, kPlace = 0x06013728, kDepth = 0x060136F0;
constexpr u32 kRangeFlag = entry::kDepthRangeFlag, kQueue = 0x0600EE28;

class StillSpriteTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kLink>();
        record<kPlace>();
        record<kDepth>();
        record<kRangeFlag>();
        record<kQueue>();
        // An arbitrary nonzero kind, so that both a freed slot (0) and an unwanted rewrite show
        // up.
        put8(kSlot, 0x33);
    }
    // Takes the handler as an argument because the styled and the stationary sprite share this
    // fixture. Clearing g_calls first limits the later checks to this one run.
    void go(SH2Fn fn, u32 phase) {
        g_calls.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(fn);
    }
    // Writes one eight-byte style row. The scale word precedes the link word. A negative index
    // works through unsigned wraparound: -2 becomes an offset of -16, two rows below the table's
    // start.
    static void put_style(i32 index, u16 pattern, u16 colour, u16 scale, u16 link) {
        put_words(kStillStyles + 8 * u32(index), {pattern, colour, scale, link});
    }
};

TEST_F(StillSpriteTest, StyledSetUp) {
    struct Case {
        const char* name;
        i32 index;
        u16 link;
        std::vector<u32> calls;
    };
    // Only a link word of 1 leads to the link and placement calls; 0 and 2 both leave the sprite
    // on its own.
    const Case cases[] = {
        {"linked to entry 4", 3, 1, {kLink, kPlace}},
        {"stand-alone", 0, 2, {}},
        {"negative index reaches below the table", -2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_style(c.index, 0x0012, 0x8345, 0x0220, c.link);
        // The slot keeps only 16 bits, so -2 is stored as 0xFFFE. The handler has to sign-extend
        // it to reach the row that put_style wrote; read as 65534 it would fetch a row far above
        // the table.
        put16(kSlot + slot::kWord70, u32(c.index));
        // The hit bytes and the heading start out nonzero so that the checks for 0 prove the
        // set-up clears them.
        put8(kSlot + slot::kHitFlags, 7);
        put8(kSlot + slot::kHitClass, 7);
        put16(kSlot + slot::kHeading, 0x1234);
        go(f_0602B5B4, 0);
        EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
        EXPECT_EQ(get16(kSlot + slot::kPattern), 0x12u);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0x8345u);
        EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x220u);
        // The link word is copied into the slot because the display phase reads it from 0x74, not
        // from the style table.
        EXPECT_EQ(get16(kSlot + 0x74), c.link);
        EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x80u);
        EXPECT_EQ(get32(kSlot + slot::kPatternTable), kStillPatterns);
        EXPECT_EQ(get8(kSlot + slot::kHitFlags) | get8(kSlot + slot::kHitClass), 0u);
        EXPECT_EQ(get16(kSlot + slot::kHeading), 0u);
        EXPECT_EQ(called(), c.calls);
        if (!c.calls.empty()) {
            // The second argument of the link call is the entry number, 4.
            EXPECT_EQ(g_calls[0].r5, 4u);
        }
    }
}

TEST_F(StillSpriteTest, StyledDisplay) {
    struct Case {
        const char* name;
        u16 life, link;
        u32 life_after, kind;
        std::vector<u32> calls;
    };
    // A life of 0 means no limit and stays 0. Other values are decremented first and the sprite is
    // freed on reaching 0, so a life of 1 is not drawn at all. 0xFFFF becomes 0xFFFE, which shows
    // that the top bit is not taken as a sign.
    const Case cases[] = {
        {"life 1 ends in the first display frame undrawn", 1, 1, 0, 0, {}},
        {"life counts down while drawn", 5, 2, 4, 0x33, {kQueue}},
        {"no limit, linked depth and flag", 0, 1, 0, 0x33, {kDepth, kRangeFlag, kQueue}},
        {"life 0xFFFF is a long life", 0xFFFF, 0, 0xFFFE, 0x33, {kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case frees the slot, so the kind is restored for each case.
        put8(kSlot, 0x33);
        put16(kSlot + 0x72, c.life);
        put16(kSlot + 0x74, c.link);
        go(f_0602B5B4, 1);
        EXPECT_EQ(get16(kSlot + 0x72), c.life_after);
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(called(), c.calls);
        // The depth routine receives the whole slot, while the range flag and queue routines
        // receive the draw record inside it.
        for (const Call& k : g_calls)
            EXPECT_EQ(k.r4, k.address == kDepth ? kSlot : kSlot + slot::kRecord);
    }
}

TEST_F(StillSpriteTest, StationarySprite) {
    // Nonzero values in the position, the size word and the word at 0x20 make sure that the zeros
    // and the 0x180 below are written by the set-up.
    put_point(kSlot + slot::kX, 1, 2, 3);
    put16(kSlot + slot::kSizeWord, 9);
    put16(kSlot + 0x20, 9);
    go(f_0602B690, 0);
    EXPECT_TRUE(g_calls.empty()) << "the set-up frame draws nothing";
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
    // Or-ing the three coordinates gives 0 only if each of them is 0.
    EXPECT_EQ(get32(kSlot + slot::kX) | get32(kSlot + slot::kY) | get32(kSlot + slot::kZ), 0u);
    EXPECT_EQ(get32(kSlot + slot::kPatternTable), kStationaryPatterns);
    EXPECT_EQ(get16(kSlot + slot::kPattern), 1u);
    EXPECT_EQ(get16(kSlot + slot::kWord70), 8u);
    EXPECT_EQ(get16(kSlot + slot::kWord72), 8u);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x180u);
    EXPECT_EQ(get16(kSlot + 0x20), 0u);
    EXPECT_EQ(get8(kSlot), 0x33u);

    go(f_0602B690, 1);
    EXPECT_EQ(called(), std::vector<u32>{kQueue});
    EXPECT_EQ(g_calls[0].r4, kSlot + slot::kRecord);
    // The phase stays at 1, so the sprite is queued again on each later frame.
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);

    // Set-up would write pattern 1, so a surviving 0x77 shows that phase 2 does not fall into it.
    put16(kSlot + slot::kPattern, 0x77);
    go(f_0602B690, 2);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kSlot + slot::kPattern), 0x77u) << "an unknown phase touches nothing";
}

} // namespace
} // namespace enemies_test
