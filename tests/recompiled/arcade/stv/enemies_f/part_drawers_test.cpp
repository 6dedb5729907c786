// The part drawers: the four-pattern cycle, the placement with and without
// the parent's turn, the angle sum, the closing append (room, pattern 0)
// and the polls of the closing jump (the copy polls, the plain jump not).
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kCycles = 0x06068C98;
const u32 kDrawn = kRun + run::kBytes;

class Drawers : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        put_words(kCycles + 8 * 2, {11, 12, 13, 14});
        put_words(kCycles - 8, {21, 0, 23, 24}); // group -1
        put16(kDrawn + run::kGroup, 2);
        put32(kRecord + rec::kX, 0x00100000);
        put32(kRecord + rec::kY, 0x00200000);
        put32(kRecord + rec::kZ, 0x00300000);
        put32(kDrawn + run::kOffsetX, 0x00010000);
        put32(kDrawn + run::kOffsetY, 0x00020000);
        put32(kDrawn + run::kOffsetZ, 0x00030000);
    }
    void draw(SH2Fn fn, u32 x = 0, u32 y = 0) { run_kit(fn, kRecord, kDrawn, x, y); }
};

TEST_F(Drawers, CycleAndAppend) {
    for (SH2Fn fn : {f_06044DA0, f_06044E14}) {
        struct Case {
            u8 counter;
            i16 group;
            u32 pattern, after;
        } cases[] = {{0, 2, 11, 1}, {255, 2, 14, 0}, {0x80, 2, 11, 0x81}, {1, -1, 0, 2}, {2, -1, 23, 3}};
        for (const Case& c : cases) {
            put16(p_stv::render_queue::kDisplayListCount, 0);
            put8(kDrawn + 1, 0x77);
            put8(kDrawn + run::kCycle, c.counter);
            put16(kDrawn + run::kGroup, u16(c.group));
            draw(fn);
            EXPECT_EQ(get16(kDrawn + run::kPattern), c.pattern) << int(c.counter);
            EXPECT_EQ(get8(kDrawn + run::kCycle), c.after);
            EXPECT_EQ(listed(), c.pattern != 0 ? 1u : 0u);
            EXPECT_EQ(get8(kDrawn + 1), c.pattern != 0 ? 2u : 0x77u);
            if (c.pattern != 0) { EXPECT_EQ(listed_at(0), kDrawn); }
        }
        // A full list: the part is updated, not queued.
        put16(kDrawn + run::kGroup, 2);
        put16(p_stv::render_queue::kDisplayListCount, 256);
        put8(kDrawn + 1, 0x77);
        put32(kDrawn + run::kX, 0);
        draw(fn);
        EXPECT_EQ(listed(), 256u);
        EXPECT_EQ(get8(kDrawn + 1), 0x77u);
        EXPECT_NE(get32(kDrawn + run::kX), 0u);
    }
}

TEST_F(Drawers, PlainPlacementUsesLowWordsOfOffsets) {
    draw(f_06044DA0, 0x12345, 0xFFFFFFFD);
    EXPECT_EQ(get32(kDrawn + run::kX), 0x00110000u + 0x23450000u);
    EXPECT_EQ(get32(kDrawn + run::kY), 0x00220000u - 0x00030000u);
    EXPECT_EQ(get32(kDrawn + run::kZ), 0x00330000u);
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 2u);
    draw(f_06044DA0);
    EXPECT_EQ(get32(kDrawn + run::kX), 0x00110000u);
}

TEST_F(Drawers, TurnedPlacementAndAngle) {
    struct Case {
        u16 heading;
        i16 fx, fy;
        u16 angle;
        u32 x, y, angle_after;
    } cases[] = {
        // X = 3.0 + 1.0, Y = 2.0 with r6 = 0x10003.
        {0x1200, 0, 256, 0x0000, 0x00140000, 0x00220000, 0x1200},
        {0x12FF, 0, 256, 0xF000, 0x00140000, 0x00220000, 0x02FF},
        {0x4000, 256, 0, 0x0000, 0x000E0000, 0x00240000, 0x4000}, // x - Y, y + X
    };
    for (const Case& c : cases) {
        factors(c.heading >> 8, c.fx, c.fy);
        put16(kRecord + rec::kHeading, c.heading);
        put16(kDrawn + run::kHeading, c.angle);
        g_calls.clear();
        draw(f_06044E14, 0x10003, 0);
        EXPECT_EQ(get32(kDrawn + run::kX), c.x) << std::hex << c.heading;
        EXPECT_EQ(get32(kDrawn + run::kY), c.y) << std::hex << c.heading;
        EXPECT_EQ(get32(kDrawn + run::kZ), 0x00330000u);
        EXPECT_EQ(get16(kDrawn + run::kHeading), c.angle_after);
        EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 4u);
    }
    // A sum of -1 shifts to -1: the part lies just below the parent.
    factors(0, 1, 0);
    put16(kRecord + rec::kHeading, 0);
    put32(kDrawn + run::kOffsetX, 0);
    put32(kDrawn + run::kOffsetY, 1);
    draw(f_06044E14);
    EXPECT_EQ(get32(kDrawn + run::kX), 0x000FFFFFu);
}

TEST_F(Drawers, ClosingJumpPolls) {
    // Without combat timing every branch poll is one tick: two conversions
    // and the copy's jump, against four conversions and a plain jump.
    const i32 before = ticks();
    draw(f_06044DA0);
    EXPECT_EQ(ticks() - before, 3);
    const i32 middle = ticks();
    draw(f_06044E14);
    EXPECT_EQ(ticks() - middle, 4);
}

} // namespace
} // namespace kit_test
