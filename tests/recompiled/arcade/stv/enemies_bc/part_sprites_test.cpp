// The part sprites about an enemy, by a given direction and by the
// direction of its velocity change.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kDirection = 0x06031E14;
constexpr u32 kEnemy = 0x0607C010; // a sprite_record
constexpr u32 kRows = 0x060F1000, kDescriptors = 0x060F1100, kCounter = 0x060F1F00;
constexpr u32 kWhole = 0x10000;

// Both entry points are driven through the same tables: a row of four bytes, one for each group,
// and ten-byte descriptors. The results are read from the part pool and the display list, whose
// counts the tests set by hand to reach the full and empty states.
class PartSprites : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        // The direction routine is replaced, so a test picks the angle by queuing it in g_answers.
        stand_in(kDirection, answering<kDirection>);
        put16(kEnemy + 8, 0x3ABC);
        put32(kEnemy + 0x24, 100 * kWhole);
        put32(kEnemy + 0x28, 200 * kWhole);
        put32(kEnemy + 0x2C, 300 * kWhole);
        // Row r names entries 1 + r (group 0) and 9 + r (group 2).
        for (u32 row = 0; row < 8; row++)
            stv_test::put_bytes(kRows + 4 * row, {u8(2 + row), 0, u8(10 + row), 0});
        // A descriptor holds the word copied to +0x52, three signed offsets in whole units, and an
        // angle in its last word. The first word is 0x100 + e, so the value found in a part tells
        // which entry filled it.
        for (u32 e = 0; e < 256; e++)
            put_words(kDescriptors + 10 * e, {u16(0x100 + e), u16(e), 0xFFFE, u16(3), u16(e)});
    }
    // By a given direction word, stacked as the caller does.
    void by_direction(u16 direction) {
        // The upper half is junk, since only the low word of the stacked argument is the
        // direction.
        call_pushed(f_0602D5E4, kEnemy, kRows, kDescriptors, kCounter, {0xABCD0000u | direction});
    }
    // The change is read from the enemy at +0x3C and +0x40, so it is stored there before the call
    // and nothing is stacked.
    void by_change(u32 x, u32 y) {
        put32(kEnemy + 0x3C, x);
        put32(kEnemy + 0x40, y);
        call_pushed(f_0602D8B0, kEnemy, kRows, kDescriptors, kCounter, {});
    }
    u32 listed() const { return get16(render_queue::kDisplayListCount); }
    u32 taken() const { return get16(render_queue::kPartPoolCount); }
    // Pool records are 96 bytes apart and are handed out from index 0 upward.
    u32 part(u32 n) const { return render_queue::kPartPool + 96 * n; }
};

// The high byte of the direction is a signed angle with 256 units to the turn. Adding 16 and
// dividing by 32 rounds it to the nearest of eight rows: 15 gives 0, 16 gives 1, and -17 gives -1,
// which wraps to 7.
TEST_F(PartSprites, TheDirectionPicksTheRow) {
    struct Case {
        u16 word;
        u32 angle, row;
    };
    const Case cases[] = {
        {0x0FFF, 15, 0}, {0x1000, 16, 1}, {0xF000, u32(-16), 0}, {0xEFFF, u32(-17), 7},
        {0x8000, u32(-128), 4}, {0x0000, 0, 0}, {0x4000, 64, 2}, {0xC000, u32(-64), 6},
    };
    for (const Case& c : cases) {
        for (bool given : {true, false}) {
            // With both counts back at 0, each run fills parts 0 and 1 again and the indexes below
            // stay valid.
            put16(render_queue::kDisplayListCount, 0);
            put16(render_queue::kPartPoolCount, 0);
            // Only by_change asks for a direction; by_direction leaves this answer unused, and the
            // next pass replaces it.
            g_answers = {c.angle};
            given ? by_direction(c.word) : by_change(kWhole, 0);
            ASSERT_EQ(listed(), 2u);
            // Row r holds the byte 2 + r for group 0. A byte names the entry one below it, so this
            // is entry 1 + r with the word 0x101 + r.
            EXPECT_EQ(get16(part(0) + 0x52), 0x101 + c.row) << std::hex << c.word;
            EXPECT_EQ(get16(part(1) + 0x52), 0x109 + c.row) << std::hex << c.word;
            EXPECT_EQ(get32(render_queue::kDisplayList), part(0));
        }
    }
}

// Direction 0 selects row 0, whose first byte is 2, so the descriptor rewritten here, entry 1, is
// the one that fills part 0.
TEST_F(PartSprites, APartIsFilledFromItsDescriptorAndTheEnemy) {
    const u32 old = part(0);
    put32(old + 0x40, kOld); // a field the fill leaves to the previous user
    put16(kCounter, 5);
    put_words(kDescriptors + 10 * 1, {0x0777, 0xFFFE, 0x0001, 0x8000, 0x0140});
    by_direction(0);
    EXPECT_EQ(get16(kCounter), 2u);
    // The pattern is 13 plus the stepped counter: 5 + 1 = 6, whose low two bits are 2, giving 15.
    EXPECT_EQ(get16(old + 0x04), 15u);
    EXPECT_EQ(get16(old + 0x06), 0x0080u);
    // The enemy's word 0x3ABC loses its low twelve bits on the way.
    EXPECT_EQ(get16(old + 0x08), 0x3000u);
    EXPECT_EQ(get32(old + 0x5C), 0x06070768u);
    // The low byte of 0x0140 moves up to the high byte, and the 0x01 above it is lost.
    EXPECT_EQ(get16(old + 0x4E), 0x4000u);
    // The offsets are signed whole units added to the enemy's position: 0xFFFE is -2.0, 0x0001 is
    // +1.0 and 0x8000 is -32768.0.
    EXPECT_EQ(get32(old + 0x24), 100 * kWhole - 0x20000);
    EXPECT_EQ(get32(old + 0x28), 201 * kWhole);
    EXPECT_EQ(get32(old + 0x2C), 300 * kWhole - 0x8000 * kWhole);
    EXPECT_EQ(get16(old + 0x52), 0x0777u);
    EXPECT_EQ(get8(old + 0x01), 2u);
    EXPECT_EQ(get32(old + 0x40), kOld);
    // Two parts with three offsets each make six conversions to 16.16.
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 6u);
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).at(0).r4, 0xFFFFFFFEu); // sign-extended
}

// The counter is incremented and then cut to its low two bits, so a stray value such as 0x7FFE
// becomes 0x7FFF and then 3, and 0xFFFF wraps to 0. The new value, not the old one, selects the
// pattern.
TEST_F(PartSprites, TheCounterStepsEveryCallAndGivesThePattern) {
    struct Case {
        u16 before, after;
    };
    const Case cases[] = {{0, 1}, {3, 0}, {0xFFFF, 0}, {5, 2}, {0x7FFE, 3}};
    for (const Case& c : cases) {
        for (bool given : {true, false}) {
            put16(render_queue::kDisplayListCount, 0);
            put16(render_queue::kPartPoolCount, 0);
            put16(kCounter, c.before);
            g_answers = {0};
            given ? by_direction(0) : by_change(kWhole, 0);
            EXPECT_EQ(get16(kCounter), c.after);
            EXPECT_EQ(get16(part(0) + 4), 13u + c.after);
        }
    }
}

// The test for no change adds x and y in 32 bits, so opposite values and 0x80000000 twice count as
// no change as well. The counter still steps, but no direction is asked for and no part is taken.
TEST_F(PartSprites, ChangesThatSumToZeroDrawNothing) {
    const struct {
        u32 x, y;
    } cases[] = {{0, 0}, {kWhole, 0u - kWhole}, {0x80000000, 0x80000000}};
    for (const auto& c : cases) {
        g_calls.clear();
        put16(kCounter, 1);
        by_change(c.x, c.y);
        EXPECT_EQ(ctx.r[0], 64u);
        EXPECT_EQ(get16(kCounter), 2u);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(taken(), 0u);
        EXPECT_EQ(listed(), 0u);
    }
    g_answers = {64};
    by_change(kWhole, 1);
    // The direction routine receives the x change in r4 and the y change in r5.
    EXPECT_EQ(calls_of(kDirection).at(0).r4, kWhole);
    EXPECT_EQ(calls_of(kDirection).at(0).r5, 1u);
    EXPECT_EQ(ctx.r[0], 4u);
    EXPECT_EQ(listed(), 2u);
}

// Groups with a zero byte are skipped without taking a record, so parts 0, 1 and 2 belong to
// groups 0, 2 and 3. Bytes are unsigned: 0xFF names entry 254 and 0x80 entry 127.
TEST_F(PartSprites, GroupsAskThePoolInOrderAndSufferAFullPoolOrList) {
    // Three groups due, group 1 empty.
    stv_test::put_bytes(kRows, {0x01, 0x00, 0xFF, 0x80});
    by_direction(0);
    EXPECT_EQ(taken(), 3u);
    EXPECT_EQ(get16(part(0) + 0x52), 0x100u);
    EXPECT_EQ(get16(part(1) + 0x52), 0x1FEu); // entry 254
    EXPECT_EQ(get16(part(2) + 0x52), 0x17Fu); // entry 127

    // 127 records taken: the first due group gets the last one.
    put16(render_queue::kPartPoolCount, 127);
    put16(render_queue::kDisplayListCount, 0);
    by_direction(0);
    // The pool ends at 128 records. The two later groups get none, and nothing is listed for them.
    EXPECT_EQ(taken(), 128u);
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(get16(part(127) + 0x52), 0x100u);

    // 255 listed: the first part is listed, the second filled but not.
    put16(render_queue::kPartPoolCount, 0);
    put16(render_queue::kDisplayListCount, 255);
    // This byte is set to 2 when a part is listed, so a 9 that survives shows the part was filled
    // but not appended.
    put8(part(1) + 1, 9);
    by_direction(0);
    EXPECT_EQ(listed(), 256u);
    EXPECT_EQ(get16(part(1) + 0x52), 0x1FEu);
    EXPECT_EQ(get8(part(1) + 1), 9u);

    // A row of zeros: the counter only.
    put16(render_queue::kPartPoolCount, 0);
    put16(render_queue::kDisplayListCount, 0);
    stv_test::put_bytes(kRows, {0, 0, 0, 0});
    // Emptying the log first makes the check below speak for this call alone.
    g_calls.clear();
    by_direction(0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(taken(), 0u);
}

TEST_F(PartSprites, TicksAtEveryCallAndGroupLoopBack) {
    // Two parts: a take, three conversions and an append each, three loop-backs.
    const i32 before = ticks();
    by_direction(0);
    // Two parts at five calls each plus three loop-backs make 10 + 3 = 13.
    EXPECT_EQ(ticks() - before, 13);
    g_answers = {0};
    by_change(kWhole, 0);
    EXPECT_EQ(ticks() - before, 13 + 14); // and the direction call
    by_change(0, 0);
    // A zero change returns before any call or loop, so the total stays at 13 + 14 = 27.
    EXPECT_EQ(ticks() - before, 27);
}

} // namespace
} // namespace enemies_test
