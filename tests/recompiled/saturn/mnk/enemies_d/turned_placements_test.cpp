// Linked parts on their parents and part records on their anchors: the
// parent test, the anchor choice, the turned offsets with their wrapping
// products, the four-frame cycle and the queue at the end.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kPartRecord = kRun + 96 * 5;
constexpr u32 kAnchor = kRun + 96 * 6;
constexpr u32 kFrames = 0x06071FE0;

class TurnedPlacementTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        // Heading 0x40: x factor 0x100 (1.0), y factor 0; heading 0x12: a turn
        // by made-up factors.
        put_direction(0x40, 0x100, 0);
        put_direction(0x12, 0x60, 0xE0);
        give_parent();
        put32(kParent + 0xBC, kRun);
        put_bytes(kParent + 0x9D, {2});
        put_vec(kRun + 96 * 1 + 36, fx(-5), fx(-6), fx(-7));
        put32(kPartSlot + 76, fx(2));
        put32(kPartSlot + 80, fx(3));
        put32(kPartSlot + 84, fx(99));
    }
};

TEST_F(TurnedPlacementTest, linked_part_rides_its_parent_or_a_record_with_the_offset_turned) {
    struct Case {
        const char* name;
        u32 heading, index, select;
        u32 x, y, z;
    };
    const Case cases[] = {
        {"parent, heading 0x40", 0xABCD40FF, 1, 0, fx(10 - 3), fx(20 + 2), fx(30)},
        {"record 1", 0x4000, 1, 0x00010000 | 0x10, fx(-5 - 3), fx(-6 + 2), fx(-7)},
        {"index equal to the count falls back", 0x4000, 2, 0x10, fx(10 - 3), fx(20 + 2), fx(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark_saved();
        EXPECT_EQ(call(f_0604831E, kPartSlot, c.heading, c.index, c.select), 0u);
        expect_saved();
        EXPECT_EQ(get32(kPartSlot + 52), c.x);
        EXPECT_EQ(get32(kPartSlot + 56), c.y);
        EXPECT_EQ(get32(kPartSlot + 60), c.z);
    }
    // A negative index reads before the first record.
    put_vec(kRun - 96 + 36, fx(40), fx(50), fx(60));
    put32(kPartSlot + 76, 0);
    put32(kPartSlot + 80, 0);
    EXPECT_EQ(call(f_0604831E, kPartSlot, 0, 0xFFFF, 1), 0u);
    EXPECT_EQ(get32(kPartSlot + 52), fx(40));
    EXPECT_EQ(get32(kPartSlot + 60), fx(60));
    // Products past 32 bits wrap before the shift.
    put32(kPartSlot + 76, 0x01000000);
    call(f_0604831E, kPartSlot, 0x1200, 0, 0);
    EXPECT_EQ(get32(kPartSlot + 52), fx(10) + sar(0x01000000u * 0xE0u, 8));
    EXPECT_EQ(get32(kPartSlot + 56), fx(20) + sar(0x01000000u * 0x60u, 8));
}

TEST_F(TurnedPlacementTest, linked_part_of_a_gone_parent_reports_1_and_stays) {
    put_bytes(kParent, {0x56});
    put_vec(kPartSlot + 52, 1, 2, 3);
    EXPECT_EQ(call(f_0604831E, kPartSlot, 0x4000, 0, 0), 1u);
    EXPECT_EQ(get32(kPartSlot + 52), 1u);
    EXPECT_EQ(get32(kPartSlot + 56), 2u);
    EXPECT_EQ(get32(kPartSlot + 60), 3u);
}

TEST_F(TurnedPlacementTest, parts_cycle_four_frames_and_are_queued_on_their_anchor) {
    put_words(kFrames + 8 * 2, {0x11, 0x22, 0x33, 0x44});
    put_words(kFrames - 8, {0x55, 0x66, 0x77, 0x88});
    put_vec(kAnchor + 36, fx(100), fx(200), fx(300));
    put16(kAnchor + 78, 0x12FF);
    put_vec(kPartRecord + 60, fx(1), fx(2), fx(3));
    put16(kPartRecord + 72, 2);
    put_bytes(kPartRecord + 2, {0xFE});
    put16(kPartRecord + 78, 0x0100);
    std::vector<u32> patterns;
    for (int i = 0; i < 4; i++) {
        mark_saved();
        call(f_060488D4, kAnchor, kPartRecord, 0x0001FFFF, 2);
        expect_saved();
        patterns.push_back(get16(kPartRecord + 4));
    }
    EXPECT_EQ(patterns, (std::vector<u32>{0x33, 0x44, 0x11, 0x22}));
    EXPECT_EQ(get8(kPartRecord + 2), 2u);
    EXPECT_EQ(get32(kPartRecord + 36), fx(100 + 1 - 1));
    EXPECT_EQ(get32(kPartRecord + 40), fx(200 + 2 + 2));
    EXPECT_EQ(get32(kPartRecord + 44), fx(300 + 3));
    EXPECT_EQ(get16(kPartRecord + 78), 0x0100u); // the plain member leaves the angle
    EXPECT_EQ(queued(), 4u);
    EXPECT_EQ(get32(0x060B59C0), kPartRecord);
    EXPECT_EQ(get8(kPartRecord + 1), 2u);

    // The turned member: direction 0x12 for the offsets, the full heading
    // added to the part's angle; a negative frame set reads before the table.
    put16(kPartRecord + 72, 0xFFFF);
    put_bytes(kPartRecord + 2, {0});
    call(f_06048948, kAnchor, kPartRecord, 1, 0);
    const u32 a = fx(1 + 1), b = fx(2);
    EXPECT_EQ(get16(kPartRecord + 4), 0x55u);
    EXPECT_EQ(get32(kPartRecord + 36), fx(100) + sar(a * 0xE0 - b * 0x60, 8));
    EXPECT_EQ(get32(kPartRecord + 40), fx(200) + sar(a * 0x60 + b * 0xE0, 8));
    EXPECT_EQ(get32(kPartRecord + 44), fx(303));
    EXPECT_EQ(get16(kPartRecord + 78), 0x13FFu);
    EXPECT_EQ(queued(), 5u);
}

TEST_F(TurnedPlacementTest, a_full_list_or_pattern_0_leaves_the_part_placed_but_not_queued) {
    put_vec(kAnchor + 36, fx(1), fx(2), fx(3));
    put16(0x060B59BE, 256);
    put_words(kFrames, {5, 5, 5, 5});
    call(f_060488D4, kAnchor, kPartRecord, 0, 0);
    EXPECT_EQ(get16(0x060B59BE), 256u);
    EXPECT_EQ(get8(kPartRecord + 1), 0u);
    EXPECT_EQ(get32(kPartRecord + 44), fx(3));
    put16(0x060B59BE, 0);
    put_words(kFrames, {0, 0, 0, 0});
    call(f_06048948, kAnchor, kPartRecord, 0, 0);
    EXPECT_EQ(get16(0x060B59BE), 0u);
    EXPECT_EQ(get32(kPartRecord + 36), fx(1));
    EXPECT_EQ(get32(kPartRecord + 40), fx(2));
}

} // namespace
} // namespace kit_d_test
