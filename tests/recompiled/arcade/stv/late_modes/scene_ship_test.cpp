// A player's ship in the mode-4 scene: set-up by player, the part lists by
// ship, the phases by event bits and script wraps, the rise, and the
// movement of the common tail by the release and control bits.
#include <deque>
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kLink = 0x060136A4, kSpriteSet = 0x0604A170, kProgramStart = 0x06030BDC, kProject = 0x0600BEF8;
constexpr u32 kStart = 0x060141CC, kStep = 0x0601417A, kSpawn = 0x0602EFC0, kProgramStep = 0x06030D30;
constexpr u32 kMove = 0x06014412, kPattern = 0x0604A254, kDraw = 0x0600DBAE;
constexpr u32 kSlot = 0x060A0000, kEntry = 0x060C1BB4;
constexpr u32 kEvents = 0x060D08AC, kControl = 0x060D08B0, kShipWord = 0x060BD9A2;
constexpr u32 kShip1 = 0x060BD9F6, kShip2 = 0x060BD9F7;

struct Logged {
    u32 to, r4, r5, r6;
};
inline std::vector<Logged> g_log;
// Results for the script step, taken one per call. 0x80000000 reports a wrap, and an empty queue
// answers 0, which means no wrap.
inline std::deque<u32> g_steps;
inline u32 g_link = 0;

template <u32 To> void logged(SH2Context& ctx) {
    u32 r5 = ctx.r[5];
    // The part lists are built in the caller's stack frame, so their addresses are not fixed. They
    // start 16 bytes above r15 at the call and are 24 bytes apart: r15 + 88 is (88 - 16) / 24 = 3.
    // The subtraction is unsigned, so an address below the first list turns into a huge index and
    // fails the comparison.
    if (To == kSpawn) r5 = (ctx.r[5] - ctx.r[15] - 4 - 12) / 24; // the list index in the frame
    g_log.push_back({To, ctx.r[4], r5, ctx.r[6]});
    if (To == kLink) ctx.r[0] = g_link;
    if (To == kStep) {
        ctx.r[0] = g_steps.empty() ? 0 : g_steps.front();
        if (!g_steps.empty()) g_steps.pop_front();
    }
    rts(ctx);
}

class ShipTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_log.clear();
        g_steps.clear();
        g_link = 0;
        stand_in(kLink, logged<kLink>);
        stand_in(kSpriteSet, logged<kSpriteSet>);
        stand_in(kProgramStart, logged<kProgramStart>);
        stand_in(kProject, logged<kProject>);
        stand_in(kStart, logged<kStart>);
        stand_in(kStep, logged<kStep>);
        stand_in(kSpawn, logged<kSpawn>);
        stand_in(kProgramStep, logged<kProgramStep>);
        stand_in(kMove, logged<kMove>);
        stand_in(kPattern, logged<kPattern>);
        stand_in(kDraw, logged<kDraw>);
        // Three distinct words, one per ship, looked up by ship number less one: ship 2 gives
        // 0x0222.
        put_words(0x060695B0, {0x0111, 0x0222, 0x0333});
        // The shake offsets, 1.0 to 8.0, from which the common tail takes its sideways shift.
        for (u32 k = 0; k < 8; k++)
            put32(0x060694BC + 4 * k, 0x00010000 * (k + 1));
        put32(kSlot + 0xA0, kEntry);
        put8(kSlot, 1);
    }
    // Runs one frame on the slot and checks that the saved registers and the stack pointer
    // survive. Slot state carries over, so calling it again plays consecutive frames.
    void frame() {
        ctx.r[4] = kSlot;
        mark_saved();
        const u32 sp = ctx.r[15];
        run(f_0604D8EE);
        expect_saved();
        EXPECT_EQ(ctx.r[15], sp);
    }
    // Returns pointers into g_log in call order. Use them before the next frame or clear, since
    // either can invalidate them.
    static std::vector<const Logged*> calls(u32 to) {
        std::vector<const Logged*> v;
        for (const Logged& l : g_log)
            if (l.to == to) v.push_back(&l);
        return v;
    }
};

TEST_F(ShipTest, SetUpByPlayer) {
    // The word holds the player number from 1 on entry. Set-up turns it into a zero-based index at
    // +124 and then reuses +112 as the script number, which is why 2 ends up as 1 there and 0
    // here.
    put16(kSlot + 112, 2);
    put8(kShip2, 2);
    // The starting position is copied to +76 and +80 as the base that the tail later shakes around
    // and returns to.
    put32(kSlot + 52, 0x00480000);
    put32(kSlot + 56, 0x00120000);
    frame();
    EXPECT_EQ(get32(kSlot + 108), 0x06076138u);
    EXPECT_EQ(get16(kSlot + 24), 0x0222u);
    ASSERT_EQ(calls(kSpriteSet).size(), 1u);
    EXPECT_EQ(calls(kSpriteSet)[0]->r5, 56u);
    EXPECT_EQ(calls(kSpriteSet)[0]->r6, 0x0101u);
    EXPECT_EQ(get16(kSlot + 124), 1u);
    EXPECT_EQ(calls(kProgramStart)[0]->r5, 0x0603EBD4u);
    EXPECT_EQ(get32(kSlot + 76), 0x00480000u);
    EXPECT_EQ(get32(kSlot + 80), 0x00120000u);
    EXPECT_EQ(calls(kStart)[0]->r5, 0x06068F14u);
    EXPECT_EQ(get16(kSlot + 112), 0u);
    EXPECT_EQ(get16(kSlot + 114), 2u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 16), 30u);
    // The set-up frame ends without drawing; the ship first shows on the next one.
    EXPECT_TRUE(calls(kDraw).empty());
    // The player takes no part: neither block runs, the rest does.
    SetUp();
    put16(kSlot + 112, 1);
    // Bit 4 takes player 1 out. The marks 0x7777 and 5 must survive, as the skipped blocks are the
    // ones that write them, yet the phase still advances to 1.
    put16(kShipWord, 0x10);
    put16(kSlot + 24, 0x7777);
    put16(kSlot + 124, 5);
    frame();
    EXPECT_TRUE(calls(kSpriteSet).empty());
    EXPECT_EQ(get16(kSlot + 24), 0x7777u);
    EXPECT_EQ(get16(kSlot + 124), 5u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    // No entry of id 8: freed.
    SetUp();
    g_link = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    // The failed link is the only call, so nothing was started for a slot that is being freed.
    EXPECT_EQ(g_log.size(), 1u);
    // Phases above 5 do nothing but the copies.
    SetUp();
    put8(kSlot + 2, 6);
    frame();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ShipTest, FirstPartGroupByPlayerAndShip) {
    struct Case {
        u16 player; // word +124
        u8 ship;
        u32 events;
        int list; // -1: no spawn
    };
    // Player index 0 waits for event bit 0 and index 1 for bit 1; the last two cases set the other
    // player's bit and must stay in phase 1. Ship 2 takes list 0 or 4 depending on the player,
    // ship 3 takes list 3 for both, and ship 1 as player 2 takes list 0.
    const Case cases[] = {{0, 2, 1, 0}, {1, 2, 2, 4},  {0, 3, 1, 3}, {1, 3, 2, 3},
                          {1, 1, 2, 0}, {0, 1, 2, -1}, {1, 1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " " << int(c.ship) << " " << c.events);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 124, c.player);
        put8(c.player ? kShip2 : kShip1, c.ship);
        put32(kEvents, c.events);
        frame();
        const auto spawns = calls(kSpawn);
        if (c.list < 0) {
            EXPECT_TRUE(spawns.empty());
            EXPECT_EQ(get8(kSlot + 2), 1u);
        } else {
            ASSERT_EQ(spawns.size(), 1u);
            EXPECT_EQ(spawns[0]->r5, u32(c.list));
            EXPECT_EQ(get8(kSlot + 2), 2u);
        }
        // The common tail runs whether or not the phase moved on, so the ship is drawn on the
        // waiting frames too.
        EXPECT_EQ(calls(kDraw).size(), 1u);
    }
}

// One slot is carried through phases 2 to 5, so each block depends on the state left by the one
// before and the order cannot be changed.
TEST_F(ShipTest, PhasesByScriptWrapsAndEventBits) {
    put8(kSlot + 2, 2);
    put8(kShip1, 2);
    // The first frame sees no wrap and stays in phase 2; the second sees one and moves on.
    g_steps = {0, 0x80000000};
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 20), 9u);
    EXPECT_EQ(get16(kSlot + 112), 1u);
    // The rise: 40.0 stays, one unit more ends it.
    put32(kSlot + 56, 0x00280000);
    put16(kSlot + 114, 2);
    frame();
    EXPECT_EQ(get16(kSlot + 114), 2u);
    // The entry's own y is part of the height tested, so one unit there takes the sum past 40.0.
    // Over the two frames y gains 0x1999 only once, and the rise word drops from 2 to 1.
    put32(kEntry + 52, 1);
    frame();
    EXPECT_EQ(get32(kSlot + 56), 0x00281999u);
    EXPECT_EQ(get16(kSlot + 114), 1u);
    // Bit 10 animates; with bit 11 a wrap shows pattern 9 and clears bit 10.
    put16(kSlot + 20, 3);
    put32(kEvents, 0xC00);
    g_steps = {0x80000000};
    frame();
    EXPECT_EQ(get16(kSlot + 20), 9u);
    EXPECT_EQ(get32(kEvents), 0x800u);
    // Bit 4: the turn script; then its wrap spawns ship 2's list 1.
    put32(kEvents, 0x10);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get16(kSlot + 112), 3u);
    EXPECT_EQ(calls(kStart).back()->r5, 0x06068FBCu);
    // Clearing the log makes the spawn count below cover the wrap frame alone.
    g_log.clear();
    g_steps = {0x80000000};
    frame();
    EXPECT_EQ(calls(kStart).back()->r5, 0x06069010u);
    ASSERT_EQ(calls(kSpawn).size(), 1u);
    EXPECT_EQ(calls(kSpawn)[0]->r5, 1u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(get16(kSlot + 112), 2u);
    // Phase 5 has a last script change: the wrap turns script number 2 into 1.
    g_steps = {0x80000000};
    frame();
    EXPECT_EQ(get16(kSlot + 112), 1u);
}

TEST_F(ShipTest, MovementOfTheCommonTail) {
    struct Case {
        const char* name;
        u16 player, rise;
        u32 events, control;
        u32 vy;
        u32 x, vx, vy_after, control_after; // x: free movement leaves it to the move step
        bool program, move;
    };
    // Event bit 8 releases player index 0 and bit 9 index 1; until its own bit is set a ship keeps
    // shaking. A release with the rise word still 1 spends one frame going back to the base x.
    // After that the control bits choose: bits 12 and 13 fly off, with the upward speed held at
    // -4.0, and bits 8 and 9 climb. Bit 10 makes player 1 leave at -4.0 and is cleared, so 0x500
    // becomes 0x100. With none of these set the program step drives the ship.
    const Case cases[] = {
        {"shake", 0, 0, 0, 0, 0, 0x00070000, 0, 0, 0, false, false},
        {"released, back on base", 0, 1, 0x100, 0, 0, 0x00100000, 0, 0, 0, false, false},
        {"program", 0, 0, 0x100, 0, 0, 0, 0, 0, 0, true, true},
        {"fly-off", 0, 0, 0x100, 0x1000, 0, 0, 0x147, 0xFFFFF334, 0x1000, false, true},
        {"fly-off at -4.0", 1, 0, 0x200, 0x2000, 0xFFFC0000, 0, 0x147, 0xFFFC0000, 0x2000, false, true},
        {"climb", 1, 0, 0x200, 0x200, 0, 0, 0, 0x1851, 0x200, false, true},
        {"climb and leave", 0, 0, 0x100, 0x500, 0x5000, 0, 0, 0xFFFC0000, 0x100, false, true},
        {"other player's bits", 0, 0, 0x200, 0x2000, 0, 0x00070000, 0, 0, 0x2000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kSlot + 2, 5);
        put16(kSlot + 124, c.player);
        put16(kSlot + 114, c.rise);
        put32(kEvents, c.events);
        put32(kControl, c.control);
        put32(kSlot + 76, 0x00100000);
        put32(0x060D08A8, 8 - 1);
        // Index 7 is made to give 9.0. The ship subtracts the offset from its base, 0x00100000 -
        // 0x00090000 = 0x00070000, whereas the scene entries add theirs.
        put32(0x060694BC + 4 * 7, 0x00090000);
        put32(kSlot + 68, c.vy);
        frame();
        EXPECT_EQ(get32(kSlot + 52), c.x);
        EXPECT_EQ(get32(kSlot + 64), c.vx);
        EXPECT_EQ(get32(kSlot + 68), c.vy_after);
        EXPECT_EQ(get32(kControl), c.control_after);
        EXPECT_EQ(calls(kProgramStep).size(), c.program ? 1u : 0u);
        EXPECT_EQ(calls(kMove).size(), c.move ? 1u : 0u);
        EXPECT_EQ(calls(kPattern).size(), 1u);
        EXPECT_EQ(calls(kDraw).size(), 1u);
    }
}

} // namespace
} // namespace stv_test
