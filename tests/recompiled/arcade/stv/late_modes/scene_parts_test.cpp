// The part on a linked entry: the entry by selector and the size by kind at
// set-up, the vertical screen test with its cut reciprocal, the end below
// 256.0 off screen, kind 7's ship patterns, and the draw data by kind.
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kLink = 0x060136A4, kPlace = 0x06013748, kProject = 0x0600BEF8, kReciprocal = 0x06057B38;
constexpr u32 kQueue = 0x06010B70;
constexpr u32 kSlot = 0x060A0000, kShip1 = 0x060A0400, kShip2 = 0x060A0800;
constexpr u32 kDrawTable = 0x060695E8, kCameraZ = 0x0608DB60;

struct Logged {
    u32 to, r4, r5;
};
inline std::vector<Logged> g_log;
inline u32 g_link = 0, g_reciprocal = 0x0100;
inline u16 g_screen_y = 0;

// One instance per replaced address. It records r4 and r5 as they are on entry, then fakes only
// the result the caller reads: r0 for the link and the reciprocal, and a screen y stored 14 bytes
// past r4 for the projection. rts then hands control back to the routine under test.
template <u32 To> void logged(SH2Context& ctx) {
    g_log.push_back({To, ctx.r[4], ctx.r[5]});
    if (To == kLink) ctx.r[0] = g_link;
    if (To == kReciprocal) ctx.r[0] = g_reciprocal;
    if (To == kProject) st16(ctx.r[4] + 14, g_screen_y);
    rts(ctx);
}

class ScenePartTest : public StvTest {
  protected:
    // The tests also call this by hand between cases, so it has to reset the log and the faked
    // answers as well as memory.
    void SetUp() override {
        StvTest::SetUp();
        g_log.clear();
        g_link = 0;
        g_reciprocal = 0x0100;
        g_screen_y = 0;
        stand_in(kLink, logged<kLink>);
        stand_in(kPlace, logged<kPlace>);
        stand_in(kProject, logged<kProject>);
        stand_in(kReciprocal, logged<kReciprocal>);
        stand_in(kQueue, logged<kQueue>);
        // Each kind gets its own address, 0x100 apart, so the r5 handed to the queue shows which
        // kind was looked up: kind 5 gives 0x06090500.
        for (u32 k = 0; k < 18; k++)
            put32(kDrawTable + 4 * k, 0x06090000 + 0x100 * k);
        // With the slot's z of 0x00100000 below, the camera is 0x00200000 away, which is the value
        // the reciprocal call must receive.
        put32(kCameraZ, 0x00300000);
        put32(kSlot + 60, 0x00100000);
        put8(kSlot, 1);
    }
    // Runs the routine once on the slot. The stack pointer must come back unchanged, and so must
    // MACL, which is loaded with a mark because the routine's own multiplications would otherwise
    // show in it.
    void frame() {
        ctx.r[4] = kSlot;
        mark_saved();
        const u32 sp = ctx.r[15];
        ctx.macl = 0x13579BDF;
        run(f_0604E45A);
        expect_saved();
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
    }
    // Searches from the back, so a routine called repeatedly yields its latest call, and nullptr
    // means it was not called. The pointer goes into g_log and is good only until the log grows or
    // is cleared.
    static const Logged* last(u32 to) {
        for (auto it = g_log.rbegin(); it != g_log.rend(); ++it)
            if (it->to == to) return &*it;
        return nullptr;
    }
};

TEST_F(ScenePartTest, SetUpByEntrySelectorAndKind) {
    struct Case {
        u16 word;
        u32 id;
        u8 size;
    };
    // The high byte selects the entry id and the low byte is the kind. Selectors 0 to 5 give ids
    // 4, 8, 16, 32, 1 and 2; the cases with 6 and 0xFF fall back to 4. So 0x0104 links id 8 and,
    // as kind 4, takes size 0xFF.
    const Case cases[] = {{0x0005, 4, 20}, {0x0104, 8, 0xFF}, {0x0206, 16, 1}, {0x030A, 32, 1},
                          {0x040B, 1, 20}, {0x0507, 2, 1},    {0x0600, 4, 20}, {0xFF03, 4, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SetUp();
        put16(kSlot + 112, c.word);
        // Nonzero beforehand, so that the zeros checked after the frame prove set-up wrote them.
        put8(kSlot + 144, 5);
        put8(kSlot + 145, 5);
        frame();
        ASSERT_FALSE(g_log.empty());
        EXPECT_EQ(g_log[0].to, kLink);
        EXPECT_EQ(g_log[0].r5, c.id);
        // Set-up strips the selector, leaving the bare kind in the word for later frames.
        EXPECT_EQ(get16(kSlot + 112), c.word & 0xFFu);
        EXPECT_EQ(get8(kSlot), 0xE7u);
        EXPECT_EQ(get8(kSlot + 16), c.size);
        EXPECT_EQ(get8(kSlot + 144), 0u);
        EXPECT_EQ(get8(kSlot + 145), 0u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        // Placed, projected and drawn in the same frame, with its kind's data.
        const Logged* q = last(kQueue);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->r4, kSlot + 16);
        EXPECT_EQ(q->r5, 0x06090000u + 0x100 * (c.word & 0xFF));
        EXPECT_EQ(last(kReciprocal)->r5, 0x00200000u);
    }
    // No entry of the id: the slot is freed, nothing else.
    SetUp();
    g_link = 0xFFFFFFFF;
    // When the link fails the word must keep its selector, 0x0105, so the single logged call is
    // the link itself.
    put16(kSlot + 112, 0x0105);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_EQ(get16(kSlot + 112), 0x0105u);
}

TEST_F(ScenePartTest, VerticalScreenTestAndTheEndBelow256) {
    // Kind 5 (size 20): h = (q16 * 36 >> 8) + 112.
    struct Case {
        const char* name;
        u32 reciprocal;
        u16 screen_y;
        u32 y;
        bool drawn, freed;
    };
    // Reciprocal 0x0100 gives h = 36 + 112 = 148, so 147 is drawn and 148 is not. Only the low 16
    // bits count, as a signed value: 0x18000 becomes -32768 and h = -4496, which rejects even y 0,
    // while 0x10000 becomes 0 and h = 112, which still admits 111. Being freed needs both off
    // screen and y above 0x01000000: exactly 256.0 stays, and 512.0 stays while on screen.
    const Case cases[] = {
        {"inside", 0x0100, 147, 0x02000000, true, false},
        {"at the edge", 0x0100, 148, 0x01000000, false, false},
        {"above, off", 0x0100, u16(-148), 0x01000001, false, true},
        {"cut reciprocal is negative", 0x18000, 0, 0x01000001, false, true},
        {"cut reciprocal is zero", 0x10000, 111, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Starting in sub-state 1 skips set-up, so the size that set-up would store has to be
        // written by hand.
        put8(kSlot + 2, 1);
        put8(kSlot + 16, 20);
        put16(kSlot + 112, 5);
        put32(kSlot + 56, c.y);
        g_reciprocal = c.reciprocal;
        g_screen_y = c.screen_y;
        frame();
        EXPECT_EQ(last(kQueue) != nullptr, c.drawn);
        EXPECT_EQ(get8(kSlot) == 0, c.freed);
    }
    // Sub-states above 1 only copy the table.
    SetUp();
    put8(kSlot + 2, 2);
    frame();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ScenePartTest, KindSevenTurnsTheShipsInSubStateThree) {
    struct Case {
        i32 d; // (own y - ship y) in units of 2.0
        u32 pattern;
    };
    // Within 15 units either way the pattern is 25 + d, so -15 gives 10 and 15 gives 40. From 16
    // units on, in both directions, it is 9.
    const Case cases[] = {{-15, 10}, {15, 40}, {16, 9}, {-16, 9}, {0, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        SetUp();
        put8(kSlot + 2, 1);
        put8(kSlot + 16, 1);
        put16(kSlot + 112, 7);
        put32(kSlot + 56, 0x00400000);
        put32(late::kMode4ShipP2, kShip2);
        put32(late::kMode4ShipP1, kShip1);
        put8(kShip2 + 2, 3);
        // One unit is 0x20000 in 16.16 fixed point. For d = 15 the ship's y is 0x00400000 -
        // 0x001E0000 = 0x00220000.
        put32(kShip2 + 56, u32(0x00400000 - c.d * 0x20000));
        put8(kShip1 + 2, 2); // not in sub-state 3: left alone
        put16(kShip1 + 20, 77);
        frame();
        EXPECT_EQ(get16(kShip2 + 20), c.pattern);
        EXPECT_EQ(get16(kShip1 + 20), 77u);
    }
    // No ships: nothing written, still drawn.
    SetUp();
    put8(kSlot + 2, 1);
    put16(kSlot + 112, 7);
    frame();
    EXPECT_NE(last(kQueue), nullptr);
}

} // namespace
} // namespace stv_test
