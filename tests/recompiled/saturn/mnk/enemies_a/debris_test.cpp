// Debris: the handler's one draw and its life, and the four spawners'
// placement, headings, draws and full ranges.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
using namespace helper_slot;
namespace dg = debris_group;

constexpr u32 kFirst = slot_at(320);
constexpr u32 kPoint = 0x06033000;
constexpr u32 kList = 0x06033100;

// Pieces go into slots 320 to 383, and the spawners fill them from the lowest free one, so tests
// can name the slot each piece will get. Expected headings come from stepping next_random()
// alongside the code from the same seed, which also fixes the order and the number of draws.
class DebrisTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Each direction gets its own x value, so a heading rounded to the wrong neighbour gives a
        // different velocity.
        for (u32 i = 0; i < 256; i++)
            put_direction(i, i * 3, 0x100 - i);
        put_vec(kPoint, 0x10000, 0x20000, 0x30000);
        put_vec(kCameraPosition, 0, 0, 0x1000000);
    }
    // Only the slots past the first free_count are marked as taken; the earlier ones are left as
    // they were, so a test that reuses the range has to clear them first.
    void fill_effect_slots(u32 free_count) {
        for (u32 k = 320 + free_count; k < 384; k++)
            put_bytes(slot_at(k), {0x81});
    }
    int draws() { return calls()[helper_callee::kRandom]; }
    // A group is six words, so lists place their groups 12 bytes apart, and a count of 0 ends the
    // list.
    void put_group(u32 at, u32 count, u32 a, u32 b, u32 c, u32 heading, u32 spread) {
        put_words(at, {u16(count), u16(a), u16(b), u16(c), u16(heading), u16(spread)});
    }
};

// As the rows show, bits 0-1 give pattern 1 to 4, bits 0-7 times 4 are added to speed 0x400, bits
// 8-14 less 0x4000 are the pitch, and bits 16-20 are added to a life of 20. For 0x001F7FFF that is
// pattern 4, speed 0x7FC, pitch 0x3F00 and life 20 + 31 = 51.
TEST_F(DebrisTest, first_frame_takes_pattern_speed_pitch_and_life_from_one_draw) {
    struct Case {
        u32 r, pitch, speed, pattern, life;
        bool level;
    } const cases[] = {
        {0x00004000, 0x0000, 0x400, 1, 20, true},
        {0x001F7FFF, 0x3F00, 0x7FC, 4, 51, false},
        {0xFFE08002, 0xC000, 0x408, 3, 20, false}, // bit 15 and bits 21-31 unused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        put_bytes(kFirst, {1, 0, 0, 0});
        put16(kFirst + kHeading, 0x80FF);
        // The seed is chosen so that the handler's draw returns exactly r.
        put32(kRandomSeed, seed_before(c.r));
        ctx.r[4] = kFirst;
        run(f_0602C074);
        EXPECT_EQ(get8(kFirst), 4u);
        EXPECT_EQ(get8(kFirst + slot::kPhase), 1u);
        EXPECT_EQ(get32(kFirst + enemy_slot::kPatternTable), kDebrisPatterns);
        EXPECT_EQ(get16(kFirst + enemy_slot::kDrawFlags), 0x80u);
        EXPECT_EQ(get16(kFirst + 92), c.pitch);
        EXPECT_EQ(get16(kFirst + kSpeed), c.speed);
        EXPECT_EQ(get16(kFirst + 20), c.pattern);
        EXPECT_EQ(get16(kFirst + enemy_slot::kTimer), c.life);
        // Heading 0x80FF flies along direction 0x81.
        if (c.level) {
            EXPECT_EQ(get32(kFirst + kVelocityX), 0x81u * 3 * c.speed);
        }
        // Only a pitch of 0 leaves no z velocity, and only then is x simply the direction's value
        // times the speed.
        EXPECT_EQ(get32(kFirst + kVelocityZ) == 0, c.level);
        EXPECT_EQ(queued(), 0u);
        // The first frame only sets the piece up; it neither moves nor draws it.
        EXPECT_EQ(get32(kFirst + kX), 0u);
    }
}

// The timer goes 20 to 0 over twenty moving runs, and the next takes it to -1 and frees the slot
// before another move, hence 21 runs but 20 steps of x. A piece close to the camera is not drawn
// but ages and moves the same.
TEST_F(DebrisTest, flies_for_its_lifetime_and_is_freed_one_run_later) {
    for (bool near : {false, true}) {
        SCOPED_TRACE(near);
        put16(0x060B59BE, 0);
        put_bytes(kFirst, {4, 0, 1, 0});
        put16(kFirst + enemy_slot::kTimer, 20);
        put16(kFirst + 20, 1);
        put_vec(kFirst + kX, 0, 0, near ? 0xFF0000 : 0);
        put_vec(kFirst + kVelocityX, 0x100, 0, 0);
        u32 runs = 0;
        // The cap of 100 runs stops a piece that is never freed from hanging the test.
        while (get8(kFirst) != 0 && runs < 100) {
            ctx.r[4] = kFirst;
            run(f_0602C074);
            runs++;
        }
        EXPECT_EQ(runs, 21u);
        EXPECT_EQ(get32(kFirst + kX), 20u * 0x100);
        EXPECT_EQ(queued(), near ? 0u : 20u);
        EXPECT_EQ(get16(kFirst + enemy_slot::kTimer), 0xFFFFu);
    }
}

// The count is a signed low half: 0xFFFF is -1 and spawns nothing, 0x10003 spawns 3. Headings
// spread evenly about the base, from 0x8000 - 0x1800 up to 0x8000 + 0x17FF. With five free slots
// only five random numbers are drawn, so a failed spawn must not use one up.
TEST_F(DebrisTest, fan_spawns_its_count_at_the_point_with_spread_headings) {
    struct Case {
        u32 count, free_slots;
        int pieces;
    } const cases[] = {{0, 64, 0}, {0xFFFF, 64, 0}, {0x10003, 64, 3}, {12, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Pieces from the previous case still hold their slots and are cleared before the range is
        // filled again.
        for (u32 k = 320; k < 384; k++)
            put_bytes(slot_at(k), {0});
        fill_effect_slots(c.free_slots);
        calls().clear();
        put32(kRandomSeed, 77);
        mark_saved();
        call5(f_0602BF68, kPoint, c.count, 0x12348000, 0x3000, 0xABCD0180);
        expect_saved();
        EXPECT_EQ(draws(), c.pieces);
        u32 s = 77;
        for (int i = 0; i < c.pieces; i++) {
            const u32 slot = slot_at(320 + i);
            s = next_random(s);
            EXPECT_EQ(get32(slot + kZ), 0x30000u);
            EXPECT_EQ(get16(slot + kHeading), (0x8000 + s % 0x3000 - 0x1800) & 0xFFFF);
            EXPECT_EQ(get16(slot + kColour), 0x180u);
            EXPECT_EQ(get32(slot + slot::kHandler), kDebrisHandler);
        }
    }
}

// f_0602BFEC draws a random heading, while f_0602C028 uses the low half of its argument and draws
// nothing. When the range is full, neither takes a random number.
TEST_F(DebrisTest, single_spawners_return_the_colour_or_0_when_full) {
    put32(kRandomSeed, 5);
    EXPECT_EQ(call(f_0602BFEC, kPoint), 0x690u);
    EXPECT_EQ(get16(kFirst + kHeading), next_random(5) & 0xFFFF);
    EXPECT_EQ(get16(kFirst + kColour), 0x690u);
    EXPECT_EQ(call(f_0602C028, kPoint, 0xFFFF1234), 0x690u);
    EXPECT_EQ(get16(slot_at(321) + kHeading), 0x1234u);
    EXPECT_EQ(get32(slot_at(321) + kY), 0x20000u);
    EXPECT_EQ(draws(), 1);
    fill_effect_slots(0);
    EXPECT_EQ(call(f_0602BFEC, kPoint), 0u);
    EXPECT_EQ(call(f_0602C028, kPoint, 0), 0u);
    EXPECT_EQ(draws(), 1);
}

TEST_F(DebrisTest, group_spawner_turns_offsets_by_the_parent_heading_high_byte) {
    put_bytes(kParentSlot, {0x55});
    put_vec(kParentSlot + kX, 0x100000, 0x200000, 0x300000);
    put16(kParentSlot + kHeading, 0x80FF);
    put16(kParentSlot + kScale, 0xFFFE);     // k = -2
    put_group(kList, 0xFFFF, 1, 1, 1, 0, 0); // a negative count: none, and on
    put_group(kList + 12, 2, 3, 0xFFFB, 0xFFFF, 0x4000, 0x100);
    put_group(kList + 24, 0, 9, 9, 9, 9, 9);
    put32(kRandomSeed, 9);
    mark_saved();
    // MACL is changed by SH-2 multiplies, so the spawner has to put it back after scaling the
    // offsets.
    ctx.macl = 0x5A5A;
    call(f_0602BE30, kParentSlot, kList);
    expect_saved();
    EXPECT_EQ(ctx.macl, 0x5A5Au);
    // Direction 0x80 (the high byte), not 0x81; the y table overlaps the x table.
    const i32 A = i16(get16(kDirectionXTable + 0x100)) * -2, B = i16(get16(kDirectionYTable + 0x100)) * -2;
    u32 s = 9;
    for (u32 i = 0; i < 2; i++) {
        const u32 slot = slot_at(320 + i);
        s = next_random(s);
        // The offsets 3 and -5 are turned and scaled together through A and B. The z offset is
        // neither: -1 moves the piece by -0x10000 despite the scale of -2.
        EXPECT_EQ(get32(slot + kX), u32(0x100000 + 3 * B - (-5) * A));
        EXPECT_EQ(get32(slot + kY), u32(0x200000 + 3 * A + (-5) * B));
        EXPECT_EQ(get32(slot + kZ), 0x300000u - 0x10000);
        EXPECT_EQ(get16(slot + kHeading), (0x4000 + s % 0x100 - 0x80) & 0xFFFF);
        EXPECT_EQ(get16(slot + kColour), 0x690u);
    }
    EXPECT_EQ(get8(slot_at(322)), 0u);
    EXPECT_EQ(draws(), 2);
}

// With a full range the walk ends in the middle of the second group: two pieces, then one, and no
// draw for the fourth.
TEST_F(DebrisTest, group_spawner_with_an_empty_list_or_a_full_range_stops) {
    put_group(kList, 0, 0, 0, 0, 0, 0);
    call(f_0602BE30, kParentSlot, kList);
    EXPECT_EQ(get8(kFirst), 0u);
    // Three free slots for two groups of two: the third piece is the last.
    fill_effect_slots(3);
    put_group(kList, 2, 0, 0, 0, 0, 0);
    put_group(kList + 12, 2, 0, 0, 0, 0, 0);
    put_group(kList + 24, 0, 0, 0, 0, 0, 0);
    call(f_0602BE30, kParentSlot, kList);
    EXPECT_EQ(draws(), 3);
    // A spread of 0 leaves the base heading and flags the division.
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
}

} // namespace
