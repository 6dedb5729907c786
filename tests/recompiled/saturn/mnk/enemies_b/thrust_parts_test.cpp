// The thrust-direction part sprites: the group by the nearest eighth of a
// turn, the parts taken from the pool and queued, and the frame counter.
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kObject = slot_at(230);
constexpr u32 kRecord = kObject + 16;
constexpr u32 kGroups = 0x06034000;
constexpr u32 kPlacements = 0x06034100;
constexpr u32 kCounter = kObject + 124;

// The routine under test takes a record, a table of eight groups, a placement table and a frame
// counter. A group is four bytes, each a part number or 0 for none. SetUp empties the groups, so a
// part appears only where a test names it.
class ThrustPartsTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        put16(kRecord + 8, 0x5ABC);
        put_vec(kRecord + 36, 0x00018000, 0xFFFE0000, 0x00030000);
        thrust(0x00010000, 0);
        for (u32 k = 0; k < 8; k++)
            put_bytes(kGroups + 4 * k, {0, 0, 0, 0});
    }
    static void thrust(u32 x, u32 y) {
        put32(kRecord + 60, x);
        put32(kRecord + 64, y);
    }
    // Part numbers start at 1 because 0 means no part, so part n sits at 10 * (n - 1), with five
    // words to an entry.
    static void placement(u32 n, std::initializer_list<u16> words) {
        put_words(kPlacements + 10 * (n - 1), words);
    }
    // The result is the pool's count after the call, which equals the parts drawn only if the pool
    // started empty.
    u32 draw() {
        mark_saved();
        call(f_06030D94, kRecord, kGroups, kPlacements, kCounter);
        expect_saved();
        return get16(kPartPoolCount);
    }
    static u32 part(u32 n) { return kPartPool + 96 * n; }
};

// A turn is 256 units and a group covers 32, centred on its direction, so the results fit (angle +
// 16) >> 5, kept to three bits. 15 gives 0 and 16 gives 1; -17 gives -1, which is group 7; -113
// gives -4, which is group 4.
TEST_F(ThrustPartsTest, the_direction_picks_the_nearest_eighth_of_a_turn) {
    struct Case {
        u32 angle, group;
    } const cases[] = {{64, 2},         {16, 1},  {15, 0},         {0xFFFFFFF0, 0},
                       {0xFFFFFFEF, 7}, {127, 4}, {0xFFFFFF8F, 4}, {0xFFFFFF90, 5}};
    placement(1, {0x20, 0, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Only the expected group names a part, so a wrong choice shows up as an empty pool.
        for (u32 k = 0; k < 8; k++)
            put_bytes(kGroups + 4 * k, {u8(k == c.group ? 1 : 0), 0, 0, 0});
        put16(kPartPoolCount, 0);
        answers()[kDirection] = c.angle;
        EXPECT_EQ(draw(), 1u);
    }
}

// Offsets are whole units added to the record's position: part 1 has x 0x18000 - 0x80000 =
// 0xFFF98000. The heading is the low byte of the last word moved up, so 0x1234 gives 0x3400. The
// zero bytes take no record, which leaves parts 3 and 1 next to each other in the pool.
TEST_F(ThrustPartsTest, each_named_part_is_placed_unturned_and_queued) {
    put_bytes(kGroups + 8, {3, 0, 0, 1});
    placement(1, {0x0111, 0xFFF8, 4, 0, 0x1234});
    placement(3, {0x0333, 1, 2, 3, 0x00FF});
    answers()[kDirection] = 64;
    put16(kCounter, 1);
    EXPECT_EQ(draw(), 2u);
    EXPECT_EQ(get16(kCounter), 2u);
    EXPECT_EQ(queued(), 2u);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].r4, 0x00010000u);
    EXPECT_EQ(log()[0].r5, 0u);
    struct Expect {
        u32 size, x, y, z, heading;
    } const expect[] = {{0x0333, 0x00028000, 0x00000000, 0x00060000, 0xFF00},
                        {0x0111, 0xFFF98000, 0x00020000, 0x00030000, 0x3400}};
    for (u32 n = 0; n < 2; n++) {
        SCOPED_TRACE(n);
        const u32 p = part(n);
        // The value is 13 plus the stepped counter, here 13 + 2.
        EXPECT_EQ(get16(p + 4), 15u);
        EXPECT_EQ(get16(p + 6), 0x0080u);
        EXPECT_EQ(get16(p + 8), 0x5000u);
        EXPECT_EQ(get32(p + 92), 0x06074F64u);
        EXPECT_EQ(get8(p + 1), 2u);
        EXPECT_EQ(get16(p + 82), expect[n].size);
        EXPECT_EQ(get32(p + 36), expect[n].x);
        EXPECT_EQ(get32(p + 40), expect[n].y);
        EXPECT_EQ(get32(p + 44), expect[n].z);
        EXPECT_EQ(get16(p + 78), expect[n].heading);
    }
}

// The test for drawing is on the 32-bit sum of the two components: 0x10000 + 0xFFFF0000 wraps to 0
// and draws nothing, while one more unit draws all four. The counter steps and wraps at 4 in
// either case, so 3, 0x7FFF and 0xFFFF all become 0. The direction is asked for only when
// something is drawn.
TEST_F(ThrustPartsTest, a_change_whose_components_cancel_draws_nothing_but_the_counter_runs) {
    put_bytes(kGroups, {1, 1, 1, 1});
    placement(1, {0x20, 0, 0, 0, 0});
    struct Case {
        u32 x, y, counter, after, parts;
    } const cases[] = {
        {0, 0, 3, 0, 0}, {0x00010000, 0xFFFF0000, 0x7FFF, 0, 0}, {0x00010000, 0xFFFF0001, 0xFFFF, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        log().clear();
        put16(kPartPoolCount, 0);
        thrust(c.x, c.y);
        put16(kCounter, c.counter);
        EXPECT_EQ(draw(), c.parts);
        EXPECT_EQ(get16(kCounter), c.after);
        EXPECT_EQ(direction_calls(), c.parts ? 1 : 0);
    }
    EXPECT_EQ(get16(part(3) + 4), 13u);
}

// The pool ends at 128 records, so only the first two of the four named parts fit. Byte 0xFF is
// read as unsigned part 255, whose placement lies 10 * 254 bytes into the table.
TEST_F(ThrustPartsTest, a_nearly_full_pool_draws_what_it_has_left) {
    put_bytes(kGroups, {1, 0xFF, 1, 1});
    placement(1, {0x20, 0, 0, 0, 0});
    placement(255, {0x2540, 0, 0, 0, 0});
    put16(kPartPoolCount, 126);
    EXPECT_EQ(draw(), 128u);
    EXPECT_EQ(get16(part(126) + 82), 0x20u);
    EXPECT_EQ(get16(part(127) + 82), 0x2540u);
    EXPECT_EQ(queued(), 2u);
}

} // namespace
