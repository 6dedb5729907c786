#include <array>

#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kLink = 0x06015654;
constexpr u32 kEntry = 0x06052000;
constexpr u32 kReleased = kSlot + 0x7E;

u32 sprite(u32 i) {
    return drift_work::kSprites + 96 * i;
}
u32 rec(u32 offset) {
    return drift_work::kRecord + offset;
}

// The placement blocks seen, five longs each, and a made-up placement: the
// point gets the factors as whole units.
std::vector<std::array<u32, 5>>& blocks() {
    static std::vector<std::array<u32, 5>> v;
    return v;
}
// Reads its arguments from the stack at r15, writes a point through r4 and returns with rts. Both
// halves of the first long are sign-extended before the shift: 0x0005FFFD gives x = 0x00050000 and
// y = 0xFFFD0000. The fixed z lets a test recognise a sprite that has been placed.
void place(SH2Context& c) {
    record(c, wave_callee::kPlaceAtRandom);
    std::array<u32, 5> b;
    for (u32 k = 0; k < 5; k++)
        b[k] = get32(c.r[15] + 4 * k);
    blocks().push_back(b);
    put32(c.r[4], u32(i32(i16(b[0] >> 16))) << 16);
    put32(c.r[4] + 4, u32(i32(i16(b[0]))) << 16);
    put32(c.r[4] + 8, 0xFFF00000);
    rts(c);
}

class DriftFieldTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        blocks().clear();
        stand_in(wave_callee::kKindCount, recorder<wave_callee::kKindCount>);
        stand_in(wave_callee::kProject, recorder<wave_callee::kProject>);
        stand_in(wave_callee::kQueueRecord, recorder<wave_callee::kQueueRecord>);
        stand_in(large_callee::kScaledOnScreen, recorder<large_callee::kScaledOnScreen>);
        stand_in(wave_callee::kPlaceAtRandom, place);
        stand_in(kLink, recorder<kLink>);
        // The third byte is the phase; zero there makes the next run take the start path.
        put_bytes(kSlot, {1, 0, 0});
        put16(drift_work::kToCreate, 3);
        put16(drift_work::kStoredCount, 1);
        put16(drift_work::kCreated, 0);
        put16(rec(drift_record::kXFactor), 5);
        // 0xFFFD is -3 as a signed halfword, so the two factors have opposite signs.
        put16(rec(drift_record::kYFactor), 0xFFFD);
        put32(rec(drift_record::kXSpread), 0x10000);
        put32(rec(drift_record::kYSpread), 0x20000);
        // The velocity is 16.16 fixed point: 0.5, -1 and 3 units a pass.
        put32(rec(drift_record::kVelocity), 0x8000);
        put32(rec(drift_record::kVelocity + 4), 0xFFFF0000);
        put32(rec(drift_record::kVelocity + 8), 0x30000);
        put16(rec(drift_record::kColour), 0x1234);
        put32(rec(drift_record::kGraphics), 0x06070000);
    }
    // One pass; returns how many sprites moved in it.
    size_t pass() {
        // The off-screen test runs once for a sprite that moves, so the growth of its call count
        // is the number moved. Only the difference counts, and earlier passes may stay in the log.
        const size_t before = count(large_callee::kRecordOffScreen);
        run(f_06040C58);
        return count(large_callee::kRecordOffScreen) - before;
    }
};

TEST_F(DriftFieldTest, refuses_to_start_and_leaves_the_work_area_alone) {
    // One reason to refuse per row: another of the kind exists, nothing to create, nothing stored,
    // or a link call that answers nonzero.
    struct Case {
        u32 others, to_create, stored, flags, link;
    } cases[] = {
        {1, 3, 1, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 3, 0, 0, 0},
        {0, 3, 1, 1, 0xFFFFFFFF},
    };
    for (const Case& k : cases) {
        calls().clear();
        put_bytes(kSlot, {1, 0, 0});
        put16(drift_work::kToCreate, k.to_create);
        put16(drift_work::kStoredCount, k.stored);
        put16(rec(drift_record::kFlags), k.flags);
        put16(rec(drift_record::kEntryId), 7);
        queue(wave_callee::kKindCount, {k.others});
        // Only the row with flag 1 gets as far as the link call, so only that row needs an answer
        // waiting.
        if (k.flags) queue(kLink, {k.link});
        EXPECT_EQ(pass(), 0u);
        EXPECT_EQ(get8(kSlot), 0u);
        // No random draw, a zero creation count and an empty first sprite together show that the
        // refusal comes before any sprite is written.
        EXPECT_EQ(count(large_callee::kRandom), 0u);
        EXPECT_EQ(get16(drift_work::kCreated), 0u);
        EXPECT_EQ(get8(sprite(0)), 0u);
        if (k.flags) {
            ASSERT_EQ(count(kLink), 1u);
            EXPECT_EQ(calls_to(kLink)[0].r5, 7u);
        }
    }
}

TEST_F(DriftFieldTest, creates_sprites_from_the_record_with_the_scattered_first_placement) {
    put16(rec(drift_record::kFlags), 0x1000);
    put16(rec(drift_record::kFirstDelay), 4);
    // The pattern is the low three bits of the draw plus one: 0x17 gives 7 + 1 = 8, 0xFFFFFFF8
    // gives 1 and 3 gives 4.
    queue(large_callee::kRandom, {0x17, 0xFFFFFFF8, 0x3});
    pass();
    EXPECT_EQ(get8(kSlot), 0xC5u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    EXPECT_EQ(get16(drift_work::kCreated), 3u);
    EXPECT_EQ(get16(drift_work::kReleaseTimer), 3u); // loaded with 4, counted once
    EXPECT_EQ(get16(kReleased), 0u);
    const u32 patterns[] = {8, 1, 4};
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(get8(sprite(i)), 4u);
        EXPECT_EQ(get16(sprite(i) + 4), patterns[i]);
        EXPECT_EQ(get16(sprite(i) + 6), 0x80u);
        EXPECT_EQ(get16(sprite(i) + 8), 0x1234u);
        EXPECT_EQ(get16(sprite(i) + 86), 0x1234u);
        EXPECT_EQ(get32(sprite(i) + 92), 0x06070000u);
        EXPECT_EQ(get32(sprite(i) + 48), 0x8000u);
        EXPECT_EQ(get32(sprite(i) + 52), 0xFFFF0000u);
        EXPECT_EQ(get32(sprite(i) + 56), 0x30000u);
        EXPECT_EQ(get32(sprite(i) + 44), 0xFFF00000u); // placed
    }
    ASSERT_EQ(blocks().size(), 3u);
    // Flag 0x1000 gives the first placement zero factors and wide spreads instead of the record's
    // 5, -3 and 0x10000.
    for (const auto& b : blocks()) {
        EXPECT_EQ(b[0], 0u);
        EXPECT_EQ(b[2], 0x00B00000u);
        EXPECT_EQ(b[3], 0x00700000u);
    }
    // The record must hold its own values again after creation, because later placements take
    // their factors and spread from it.
    EXPECT_EQ(get16(rec(drift_record::kXFactor)), 5u);
    EXPECT_EQ(get16(rec(drift_record::kYFactor)), 0xFFFDu);
    EXPECT_EQ(get32(rec(drift_record::kXSpread)), 0x10000u);
    EXPECT_EQ(get32(rec(drift_record::kYSpread)), 0x20000u);
    const auto projected = calls_to(wave_callee::kProject);
    ASSERT_EQ(projected.size(), 3u);
    EXPECT_EQ(projected[2].r4, sprite(2));
    // The stack pointer is back where it started, so the argument block has been released.
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(DriftFieldTest, releases_on_the_timer_and_the_last_release_moves_nothing) {
    // In the first row calls 1 and 2 each release a sprite and move all those released, call 3
    // releases the third and moves none, and from call 4 all three move. In the second row the
    // delay of 2 uses up calls 1 and 2, and the interval of 1 puts an idle call between releases.
    struct Case {
        u32 delay, interval;
        std::vector<size_t> moved; // sprites moved in calls 1, 2, ...
    } cases[] = {
        {0, 0, {1, 2, 0, 3, 3}},
        {2, 1, {0, 0, 1, 1, 2, 2, 0, 3}},
    };
    for (const Case& k : cases) {
        calls().clear();
        // The slot and the creation count are put back by hand, since this loop starts over
        // without calling SetUp.
        put_bytes(kSlot, {1, 0, 0});
        put16(drift_work::kCreated, 0);
        put16(rec(drift_record::kFirstDelay), k.delay);
        put16(rec(drift_record::kInterval), k.interval);
        std::vector<size_t> moved;
        for (size_t call = 0; call < k.moved.size(); call++)
            moved.push_back(pass());
        EXPECT_EQ(moved, k.moved) << k.delay << " " << k.interval;
        EXPECT_EQ(get8(kSlot + slot::kPhase), 2u);
        // The second row stored 2 here, so a zero shows that starting consumes the first delay.
        EXPECT_EQ(get16(rec(drift_record::kFirstDelay)), 0u);
    }
}

TEST_F(DriftFieldTest, a_sprite_leaving_the_view_turns_the_factors_back_and_is_placed_anew) {
    // A factor with the same sign as the position is negated, which points it back inward: 5 at x
    // = 0x10000 becomes 0xFFFB. One that already points inward stays, as 3 does at negative y, and
    // so does -3 at y = 0. Zero factors remain zero.
    struct Case {
        u32 factor_x, factor_y, x, y, expect_x, expect_y;
    } cases[] = {
        {5, 3, 0x10000, 0xFFFF0000, 0xFFFB, 3},
        {0xFFFB, 0xFFFD, 0xFFFE0000, 0, 5, 0xFFFD},
        {0, 0, 0, 0xFFFFFFFF, 0, 0},
    };
    put16(drift_work::kToCreate, 1);
    pass(); // the set-up call releases the one sprite and moves nothing
    ASSERT_EQ(get8(kSlot + slot::kPhase), 2u);
    for (const Case& k : cases) {
        calls().clear();
        blocks().clear();
        put16(rec(drift_record::kFlags), 0x1000); // no scattered placement now
        put16(rec(drift_record::kXFactor), k.factor_x);
        put16(rec(drift_record::kYFactor), k.factor_y);
        // The pass adds the velocity before it tests the position, so the stored values are offset
        // by 0x8000 and -0x10000 to land exactly on k.x and k.y.
        put32(sprite(0) + 36, k.x - 0x8000);
        put32(sprite(0) + 40, k.y + 0x10000);
        queue(large_callee::kRecordOffScreen, {0xFFFFFFFF});
        EXPECT_EQ(pass(), 1u);
        EXPECT_EQ(get16(rec(drift_record::kXFactor)), k.expect_x);
        EXPECT_EQ(get16(rec(drift_record::kYFactor)), k.expect_y);
        ASSERT_EQ(blocks().size(), 1u);
        // The placement receives the factors after the turn, with x in the high half.
        EXPECT_EQ(blocks()[0][0], k.expect_x << 16 | k.expect_y);
        EXPECT_EQ(blocks()[0][2], 0x10000u);
        EXPECT_EQ(calls_to(large_callee::kRecordOffScreen)[0].r5, 32u);
        // A sprite placed anew is neither screen-tested nor drawn in the same pass.
        EXPECT_EQ(count(large_callee::kScaledOnScreen), 0u);
        EXPECT_EQ(count(wave_callee::kQueueRecord), 0u);
    }
    // In view: drawn only when the screen test passes.
    for (u32 on_screen : {0u, 0xFFFFFFFFu}) {
        calls().clear();
        queue(large_callee::kScaledOnScreen, {on_screen});
        pass();
        // Zero is the answer that lets the sprite be drawn.
        EXPECT_EQ(count(wave_callee::kQueueRecord), on_screen == 0 ? 1u : 0u);
    }
}

TEST_F(DriftFieldTest, sprites_follow_the_linked_entry) {
    put16(rec(drift_record::kFlags), 1);
    put16(drift_work::kToCreate, 1);
    put32(kSlot + 0xA0, kEntry);
    put32(kEntry + 48, 0x1000);
    put32(kEntry + 52, 0x2000);
    put32(kEntry + 56, 0xFFFF0000);
    pass();
    // The first pass releases the only sprite without moving it, so these are the positions as
    // placed.
    const u32 x = get32(sprite(0) + 36), y = get32(sprite(0) + 40), z = get32(sprite(0) + 44);
    pass();
    // The entry's velocity is subtracted and the sprite's own added. For z the entry's -0x10000
    // therefore becomes +0x10000.
    EXPECT_EQ(get32(sprite(0) + 36), x - 0x1000 + 0x8000);
    EXPECT_EQ(get32(sprite(0) + 40), y - 0x2000 + 0xFFFF0000);
    EXPECT_EQ(get32(sprite(0) + 44), z + 0x10000 + 0x30000);
}

TEST_F(DriftFieldTest, creation_stops_at_the_fifty_sprites_of_the_work_area) {
    // Ten more than the work area holds; the count and the placements must both stop at 50, or the
    // writes would run past the last sprite.
    put16(drift_work::kToCreate, 60);
    pass();
    EXPECT_EQ(get16(drift_work::kCreated), 50u);
    EXPECT_EQ(count(wave_callee::kPlaceAtRandom), 50u);
    EXPECT_EQ(get16(drift_work::kReleaseTimer), 0u);
}

} // namespace
} // namespace large_enemies_test
