// Fragments: the bouncing kinds over entry A and entry B (set-up draws,
// landings, the fourth landing, falling mode, the second kind's split by its
// sprite set) and the thrown fragment (hit delay, the contact tests and the
// burst into an explosion).
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kShapeHit = 0x0602865A;
constexpr u32 kCellTest = 0x06029EF0;
constexpr u32 kSeed = 0x12345678;

class FragmentTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(kShapeHit, part_stand_ins::answering<kShapeHit>);
        stand_in(kCellTest, part_stand_ins::answering<kCellTest>);
        // 0xFFFFFFFF is the answer for no cell hit. Without it a thrown fragment would burst in
        // tests that are not about bursting.
        answer()[kCellTest] = 0xFFFFFFFF;
        // Every heading gets the same two factors, so the expected velocity does not depend on the
        // random heading.
        for (u32 h = 0; h < 256; h++)
            put_direction(h, 0x40, 0x20);
        put32(kRandomSeed, kSeed);
        put_bytes(kPartSlot, {1, 0, 0, 0});
        put_vec(kPartSlot + kX, fx(1), fx(2), fx(5));
    }
    // The generator's next n numbers from the seed the test started with.
    std::vector<u32> draws(int n) const {
        std::vector<u32> v;
        u32 s = kSeed;
        for (int i = 0; i < n; i++)
            v.push_back(s = next_random(s));
        return v;
    }
    // A fragment in flight at the entry's level, landing this frame.
    void on_the_level(u32 entry, u32 vx, u32 vy, u32 speed) {
        put_bytes(kPartSlot, {0xD0, 0, 1, 0});
        put_vec(kPartSlot + kVelocityX, vx, vy, 0);
        put_vec(kPartSlot + kOffsetX, 0, 0, 0);
        put16(kPartSlot + kSpeed, speed);
        put32(kPartSlot + kZ, get32(entry + 32));
    }
};

TEST_F(FragmentTest, bouncing_set_up_draws_five_numbers_and_flies_in_the_same_call) {
    // Eight different words, so the one found in the slot shows which index the draw chose: r[3] &
    // 7 = 5 gives 15.
    put_words(0x06071EBC, {10, 11, 12, 13, 14, 15, 16, 17});
    put32(kEntryA + 48, fx(0.5));
    put32(kEntryA + 52, fx(0.25));
    handle(f_06046528);
    const std::vector<u32> r = draws(5);
    EXPECT_EQ(calls()[helper_callee::kRandom], 5);
    EXPECT_EQ(kind(), 0xD0u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kPartSlot + kHalfSize), 4u);
    EXPECT_EQ(get16(kPartSlot + kSpeed), 0x200 + (r[0] & 0x3FF));
    EXPECT_EQ(get16(kPartSlot + kHeading), r[1] & 0xFF00);
    // The seven random bits less 63 give a pitch step from -63 to 64, stored as a word, so the
    // negative ones wrap.
    EXPECT_EQ(get16(kPartSlot + kAngle), ((r[2] & 0x7F) - 63) & 0xFFFF);
    const u32 w = 10 + (r[3] & 7);
    EXPECT_EQ(get16(kPartSlot + kWord114), w);
    EXPECT_EQ(get16(kPartSlot + 122), r[4] & 0x49);
    EXPECT_EQ(get16(kPartSlot + 124), 0u);
    const u32 s = 0x200 + (r[0] & 0x3FF) + 0x100;
    // The launch speed is the drawn speed plus 0x100, times the direction factor, plus the entry's
    // own motion. With a drawn speed of 0x200 that is 0x40 * 0x300 = 0.75, plus 0.5 = 1.25. The
    // flight in the same call then takes a sixtieth off and keeps that share at kOffsetX.
    const u32 vx = 0x40 * s + fx(0.5);
    EXPECT_EQ(get32(kPartSlot + kOffsetX), vx / 60);
    EXPECT_EQ(get32(kPartSlot + kVelocityX), vx - vx / 60);
    // This is offset 24 of the descriptor at 0x0607A13C passed in r7, the same field the selector
    // fills in its copy.
    EXPECT_EQ(get32(0x0607A154), kNormalChild);
    const auto children = calls_to(kit_callee::kChildNormal);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].r4, kPartSlot);
    EXPECT_EQ(children[0].r5, 0x100u);
    EXPECT_EQ(children[0].r6, kPartSlot + 124);
    EXPECT_EQ(children[0].r7, 0x0607A13Cu);
    EXPECT_EQ(get16(kPartSlot + kPattern), 101 + 8 * w + ((r[4] & 0x49) >> 8));
    EXPECT_EQ(queued(), 1u);
}

TEST_F(FragmentTest, a_landing_damps_and_the_fourth_ends_the_fragment) {
    struct Case {
        u32 vx, vx_after;
        bool relaunched;
    } const cases[] = {
        {fx(1), 0xF000, true}, {0xFFFFFFFF, 0, false}, {fx(-1), 0xFFFF1000, true}, {0, 0, false}};
    // A landing keeps fifteen sixteenths: 1.0 becomes 0xF000 and speed 0x400 becomes 0x3C0. The
    // smallest negative speed rounds to 0, not back to -1, so such a fragment comes to rest. Only
    // one that still moves sideways gets a new vertical speed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        on_the_level(kEntryA, c.vx, 0, 0x400);
        put16(kPartSlot + 126, 0);
        handle(f_06046528);
        EXPECT_EQ(get16(kPartSlot + 126), 1u);
        EXPECT_EQ(get16(kPartSlot + kSpeed), 0x3C0u);
        EXPECT_EQ(get32(kPartSlot + kVelocityX), c.vx_after);
        EXPECT_EQ(get32(kPartSlot + kVelocityZ) != 0, c.relaunched);
        EXPECT_EQ(kind(), 0xD0u);
    }
    // Still: every frame lands again, and the fourth landing frees the slot.
    on_the_level(kEntryA, 0, 0, 0x400);
    put16(kPartSlot + 126, 0);
    for (int n = 1; n <= 3; n++)
        handle(f_06046528);
    EXPECT_EQ(kind(), 0xD0u);
    // Emptied so that the zero below proves that the frame which frees the slot queues no drawing.
    put16(kDisplayListCount, 0);
    handle(f_06046528);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(queued(), 0u);
    // Four landings from the table and four from the resting fragment: even the call that ends it
    // still runs the child step.
    EXPECT_EQ(calls_to(kit_callee::kChildNormal).size(), 8u);
}

TEST_F(FragmentTest, a_landing_takes_a_third_of_the_entry_motion_off_y) {
    put32(kEntryA + 52, fx(3));
    on_the_level(kEntryA, fx(1), fx(2), 0x400);
    handle(f_06046528);
    // A third of 3.0 comes off 2.0, leaving 1.0. The position then uses the reduced speed and
    // loses the full entry motion, 2.0 + 1.0 - 3.0 = 0; with the old speed it would be 1.0.
    EXPECT_EQ(get32(kPartSlot + kVelocityY), fx(1));
    EXPECT_EQ(get32(kPartSlot + kY), fx(2) + fx(1) - fx(3));
}

TEST_F(FragmentTest, falling_mode_accelerates_down_without_landing_and_ends_below_the_level) {
    put16(kEntryA + kEntryFalling, 1);
    put_bytes(kPartSlot, {0xD0, 0, 1, 0});
    put_vec(kPartSlot + kVelocityX, 0, 0, 0);
    // Just above one frame's fall of 0x1F5C: the first call leaves 0xA4 and the fragment lives,
    // and the second, falling faster, takes it below zero and ends it.
    put32(kPartSlot + kHeight, 0x2000);
    handle(f_06046528);
    EXPECT_EQ(get32(kPartSlot + kVelocityZ), 0u - 0x1F5C);
    EXPECT_EQ(get32(kPartSlot + kHeight), 0x2000u - 0x1F5C);
    EXPECT_EQ(get32(0x0607A154), kFallingChild);
    const auto pushed = calls_to(kit_callee::kScrollPush);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].r5, 14u);
    const auto children = calls_to(kit_callee::kChildFalling);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].r5, kPartSlot + 124);
    EXPECT_EQ(children[0].r6, 0x0607A13Cu);
    EXPECT_EQ(kind(), 0xD0u);
    handle(f_06046528);
    EXPECT_EQ(kind(), 0u);
    EXPECT_TRUE(calls_to(kit_callee::kChildNormal).empty());
}

TEST_F(FragmentTest, the_second_kind_splits_by_its_sprite_set) {
    // The follow step places z on entry A's level, the tests use entry B's.
    put32(kEntryA + 32, fx(10));
    put32(kEntryB + 32, fx(10));
    struct Case {
        u32 w;
        u32 z;
        bool kept;
    } const cases[] = {
        {0, fx(5), true}, {0, fx(12), false}, {1, fx(12), true}, {1, fx(5), false}, {2, fx(12), false}};
    // Set 0 survives only below the level of 10.0 and set 1 only above it; set 2 ends above it as
    // well.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " " << c.z);
        // All eight entries are made equal, so the random index cannot change the sprite set under
        // test.
        for (u32 i = 0; i < 8; i++)
            put16(0x06071ECC + 2 * i, c.w);
        put_bytes(kPartSlot, {1, 0, 0, 0});
        put_vec(kPartSlot + kX, 0, 0, c.z);
        put16(kPartSlot + kBaseColour, 0x0100);
        handle(f_060467F4);
        EXPECT_EQ(kind() != 0, c.kept);
        // These words are checked for ended fragments too, since ending one clears the kind but
        // leaves the rest of the slot. In this kind word 114 is the side word for the child step,
        // and the sprite set moves to 116.
        EXPECT_EQ(get16(kPartSlot + kWord114), 0x00FFu);
        EXPECT_EQ(get16(kPartSlot + 116), c.w);
        EXPECT_EQ(get16(kPartSlot + 124), 0xFFFFu);
        // Below entry B's level at set-up: the colour words are raised.
        EXPECT_EQ(get16(kPartSlot + kBaseColour), c.z < fx(10) ? 0x2100u : 0x0100u);
        if (c.z < fx(10)) {
            EXPECT_EQ(get16(kPartSlot + kColour), 0x2100u);
        }
        if (c.w == 0) {
            EXPECT_EQ(get16(kPartSlot + kPattern), 101u + get16(kPartSlot + 128) / 256);
        }
    }
}

TEST_F(FragmentTest, the_second_kind_drops_a_child_where_it_lands_and_mostly_ends_there) {
    for (u32 i = 0; i < 8; i++)
        put16(0x06071ECC + 2 * i, 1);
    struct Case {
        u32 pitch;
        bool kept;
    } const cases[] = {{0xFFFC, true}, {0xFFFF, true}, {0xFFFB, false}, {0, false}, {5, false}};
    // As signed words the kept pitches are -4 and -1, while -5, 0 and 5 end the fragment. Only a
    // small negative pitch survives the landing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        seen().clear();
        // Stale offsets at 12 and 16 in the descriptor at 0x0607A160. They must be cleared before
        // the child step runs, or the child would be given the values of an earlier use.
        put32(0x0607A16C, 0x1111);
        put32(0x0607A170, 0x2222);
        on_the_level(kEntryB, fx(1), 0, 0x400);
        put16(kPartSlot + 116, 1);
        put16(kPartSlot + kWord114, 0xFF);
        put16(kPartSlot + kAngle, c.pitch);
        put16(kPartSlot + 126, 0);
        put32(kPartSlot + kZ, fx(-3)); // the level of entry B is 0
        handle(f_060467F4);
        EXPECT_EQ(get32(0x0607A16C), 0u);
        EXPECT_EQ(get32(0x0607A170), 0u);
        EXPECT_EQ(get32(0x0607A178), kLandingChild);
        const auto children = calls_to(kit_callee::kChildSide);
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0].r6, 0x0607A160u);
        EXPECT_EQ(children[0].r7, kPartSlot + kWord114);
        EXPECT_EQ(kind() != 0, c.kept);
        // The landing is counted only for a fragment that goes on; one that ends here leaves the
        // count at 0.
        EXPECT_EQ(get16(kPartSlot + 126), c.kept ? 1u : 0u);
    }
}

TEST_F(FragmentTest, thrown_fragment_set_up_and_hit_delay) {
    put_words(0x06071EE4, {3, 4, 5, 6, 7, 8, 9, 10});
    // Far beyond 32.0, so it is the delay and not the depth that holds the hit test back.
    put32(kPartSlot + kZ, fx(100));
    handle(f_06046B36);
    const std::vector<u32> r = draws(5);
    EXPECT_EQ(calls()[helper_callee::kRandom], 5);
    EXPECT_EQ(kind(), 0xD0u);
    EXPECT_EQ(get8(kPartSlot + kHitResponse), 2u);
    EXPECT_EQ(get16(kPartSlot + kHitShape), 1u);
    EXPECT_EQ(get16(kPartSlot + kSpeed), 0x200 + (r[0] & 0x3FF));
    EXPECT_EQ(get16(kPartSlot + kHeading), r[1] & 0xFF00);
    const u32 set = 3 + (r[3] & 7);
    EXPECT_EQ(get16(kPartSlot + kWord114), set);
    EXPECT_EQ(get16(kPartSlot + 122), r[4] & 0x49);
    EXPECT_EQ(get16(kPartSlot + 126), 15u);
    EXPECT_EQ(get16(kPartSlot + kPattern), 101 + 8 * set + ((r[4] & 0x49) >> 8));
    EXPECT_EQ(queued(), 1u);
    // The set-up call already flew once and left 15. These fifteen calls bring the delay to 0
    // without a hit test, and the seventeenth call makes the first one. The cell and range tests
    // do not wait and run in all sixteen.
    for (int n = 2; n <= 16; n++)
        handle(f_06046B36);
    EXPECT_TRUE(calls_to(kShapeHit).empty());
    EXPECT_EQ(calls_to(kCellTest).size(), 16u);
    EXPECT_EQ(calls_to(kit_callee::kRangeTest).size(), 16u);
    handle(f_06046B36);
    const auto hits = calls_to(kShapeHit);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].r5, kStack - 28 - 28 + 20);
    EXPECT_EQ(hits[0].r6, 1u);
}

TEST_F(FragmentTest, thrown_fragment_is_hit_tested_only_beyond_32_from_zero) {
    struct Case {
        u32 z;
        bool tested;
    } const cases[] = {{fx(32), false}, {fx(32) + 1, true}, {fx(-32), false}, {fx(-40), true}, {0, false}};
    // The limit is strict on both sides of zero: exactly 32.0 or -32.0 is not tested, one unit
    // more is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        seen().clear();
        put_bytes(kPartSlot, {0xD0, 0, 1, 0});
        // An upward speed equal to one frame's fall cancels it, so the depth tested is exactly the
        // one in the row.
        put_vec(kPartSlot + kVelocityX, 0, 0, 0x1F5C);
        put_vec(kPartSlot + kOffsetX, 0, 0, 0);
        put32(kPartSlot + kZ, c.z);
        put16(kPartSlot + 126, 0);
        handle(f_06046B36);
        EXPECT_EQ(calls_to(kShapeHit).size(), c.tested ? 1u : 0u);
        EXPECT_EQ(get32(kPartSlot + kZ), c.z);
    }
}

TEST_F(FragmentTest, thrown_fragment_bursts_into_an_explosion_facing_the_other_way) {
    const u32 explosion = slot_at(340);
    struct Case {
        u32 hit, cell, heading;
        u32 word, stacked_heading;
        bool made;
    } const cases[] = {
        {1, 0, 0x4000, 0, 0xFFFFC000, true},     // the contact wins over the cell
        {2, 0, 0xC000, 0x100, 0xFFFF4000, true}, // only a result of 1 is a contact
        {1, 0xFFFFFFFF, 0x40FF, 0, 0xFFFFC000, false},
    };
    // The heading is taken as signed with its low byte cleared, then turned by half: 0x40FF
    // becomes 0x4000 and 0xFFFFC000 is stacked. A contact leaves 0 in the explosion's speed word,
    // a cell hit 0x100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        seen().clear();
        put_bytes(kPartSlot, {0xD0, 0, 1, 0});
        put_vec(kPartSlot + kX, fx(1), fx(2), fx(50));
        put_vec(kPartSlot + kVelocityX, 0, 0, 0x1F5C);
        put16(kPartSlot + 126, 0);
        put16(kPartSlot + kHeading, c.heading);
        // Junk that has to survive the row in which no explosion could be made, which shows that
        // the result is checked before anything is written to it.
        put16(explosion + kSpeed, 0xBEEF);
        answer()[kShapeHit] = c.hit;
        answer()[kCellTest] = c.cell;
        answer()[kit_callee::kSpawnAt] = c.made ? explosion : 0;
        // Read just before the call, because the second stacked argument is the low bit of the
        // next number drawn.
        const u32 seed = get32(kRandomSeed);
        put16(kDisplayListCount, 0);
        handle(f_06046B36);
        EXPECT_EQ(kind(), 0u);
        EXPECT_EQ(queued(), 0u);
        const auto spawned = calls_to(kit_callee::kSpawnAt);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0].r4, 0x0602EE38u);
        EXPECT_EQ(spawned[0].r5, fx(1));
        EXPECT_EQ(spawned[0].r6, fx(2));
        EXPECT_EQ(spawned[0].r7, fx(50));
        EXPECT_EQ(stacked_longs(), (std::vector<u32>{c.stacked_heading, next_random(seed) & 1, 320, 64}));
        EXPECT_EQ(get16(explosion + kSpeed), c.made ? c.word : 0xBEEF);
    }
}

TEST_F(FragmentTest, thrown_fragment_out_of_range_ends_without_an_explosion) {
    put_bytes(kPartSlot, {0xD0, 0, 1, 0});
    put16(kPartSlot + 126, 3);
    answer()[kit_callee::kRangeTest] = 0xFFFFFFFF;
    handle(f_06046B36);
    EXPECT_EQ(kind(), 0u);
    EXPECT_TRUE(calls_to(kit_callee::kSpawnAt).empty());
    // The hit delay still ran down from 3 to 2, so it is counted before the range test ends the
    // fragment.
    EXPECT_EQ(get16(kPartSlot + 126), 2u);
    // State 2 has no work in this handler: the slot stays as it is and nothing is called.
    put_bytes(kPartSlot, {0xD0, 0, 2, 0});
    seen().clear();
    handle(f_06046B36);
    EXPECT_EQ(kind(), 0xD0u);
    EXPECT_TRUE(seen().empty());
}

} // namespace
} // namespace kit_d_test
