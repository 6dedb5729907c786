// The second boss's movement planning: its destination draws (random point,
// redrawn while within 100 units, four draws at most), its wander legs and
// its spin reversals with the arms' matching poses.
#include <cmath>

#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kDistance = 0x060044B6;
constexpr u32 kTargetPoint = 0x0602B306;
constexpr u32 kProgress = 0x06090120;

class BossMovementTest : public StgSTest {};

// The distance stub gives one fixed answer, so a near answer uses up the limit of four draws and
// the fourth point is kept. The comparison is signed: 101 ends the search, while 100 and the
// negative 0x80000000 do not.
TEST_F(BossMovementTest, destination_is_redrawn_while_within_100_units) {
    struct Case {
        const char* name;
        u32 distance, progress;
        u32 draws;
    } const cases[] = {
        {"101 stops at once", 101, 0, 1},
        {"100 draws four times", 100, 0, 4},
        {"near points at full progress", 0, 255, 4},
        {"a negative distance is near", 0x80000000, 128, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        record<kDistance>(c.distance);
        const u32 seed = 0x2468ACE1;
        put32(kRandomSeed, seed);
        put32(kProgress, c.progress);
        put32(kSlot + 84, 0x77777777);
        run(p_stg_s::f_060E4BE4);
        u32 s = seed, x = 0, y = 0;
        for (u32 k = 0; k < c.draws; k++) {
            x = (next_random(s) & 0xFF) - 128;
            // Progress lowers the offset from 192 toward 96. At 255, -96 * 255 / 256 is -95.625
            // and floor makes it -96, so lowest is 96; truncation would give 97.
            const i32 lowest = 192 + i32(std::floor(-96.0 * c.progress / 256));
            y = (next_random(s) & 0x7F) - u32(lowest);
        }
        EXPECT_EQ(get32(kRandomSeed), s);
        // Whole units sit in the upper 16 bits, and just the last pair drawn survives.
        EXPECT_EQ(get32(kSlot + 76), x << 16);
        EXPECT_EQ(get32(kSlot + 80), y << 16);
        EXPECT_EQ(get32(kSlot + 84), 0u);
        const auto measured = calls_to(kDistance);
        ASSERT_EQ(measured.size(), c.draws);
        EXPECT_EQ(measured[0].r4, kSlot + 76);
        EXPECT_EQ(measured[0].r5, kSlot + 52);
        EXPECT_EQ(ctx.r[0], c.distance);
    }
}

// At progress 0, y is at most 127 - 192 = -65, so it is negative for any seed. A draw of 0 makes x
// wrap to 0xFFFFFF80, stored as 0xFF800000 after the shift.
TEST_F(BossMovementTest, negative_coordinates_survive_the_unsigned_conversion) {
    record<kDistance>(500);
    put32(kProgress, 0);
    for (u32 seed = 0; seed < 64; seed++) {
        put32(kRandomSeed, seed * 0x01010101u);
        run(p_stg_s::f_060E4BE4);
        u32 s = seed * 0x01010101u;
        const u32 x = (next_random(s) & 0xFF) - 128;
        const u32 y = (next_random(s) & 0x7F) - 192;
        EXPECT_EQ(get32(kSlot + 76), x << 16);
        EXPECT_EQ(get32(kSlot + 80), y << 16);
        EXPECT_LT(i32(get32(kSlot + 80)), 0);
    }
}

// An odd counter asks the target-point routine for the point and so takes one draw less. The stub
// writes nothing, which is why +90 must keep 0x0AAA. +92 is drawn in both cases, from -64 down to
// -127 on a player leg and from -48 down to -111 on a random one.
TEST_F(BossMovementTest, wander_leg_targets_a_player_on_odd_frames) {
    struct Case {
        const char* name;
        u32 frames;
        u32 draws;
    } const cases[] = {{"random leg", 0x1234, 6}, {"player leg", 0x1235, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        record<kTargetPoint>();
        const u32 seed = 0x13579BDF;
        put32(kRandomSeed, seed);
        put16(kSlot + 126, c.frames);
        put16(kSlot + 90, 0x0AAA);
        run(p_stg_s::f_060E4C9E);
        u32 s = seed;
        if (c.draws == 6) {
            EXPECT_TRUE(calls_to(kTargetPoint).empty());
            EXPECT_EQ(get16(kSlot + 90), ((next_random(s) & 0xFF) - 128) & 0xFFFF);
            EXPECT_EQ(get16(kSlot + 92), (u32(-48) - (next_random(s) & 63)) & 0xFFFF);
        } else {
            ASSERT_EQ(calls_to(kTargetPoint).size(), 1u);
            EXPECT_EQ(calls_to(kTargetPoint)[0].r4, kSlot);
            EXPECT_EQ(get16(kSlot + 90), 0x0AAAu);
            EXPECT_EQ(get16(kSlot + 92), (u32(-64) - (next_random(s) & 63)) & 0xFFFF);
        }
        // Both kinds of leg share these four draws, and their order matters because each one
        // advances s.
        EXPECT_EQ(get16(kSlot + 124), 90 + (next_random(s) & 63));
        EXPECT_EQ(get32(kSlot + 76), 0x400 + (next_random(s) & 0x7F0));
        EXPECT_EQ(get32(kSlot + 80), 0x400 + (next_random(s) & 0x7F0));
        const u32 limit = 0x180 + (next_random(s) & 0x1F0);
        EXPECT_EQ(get16(kSlot + 88), limit);
        EXPECT_EQ(ctx.r[0], limit);
        EXPECT_EQ(get32(kRandomSeed), s);
    }
}

// The sign is taken from the low halfword that gets stored: 0x00010000 stores 0 and counts as
// zero, 0x8000 counts as negative. A positive speed gives targets 1 and 17, zero or negative 17
// and 1. By the arm's rule of target minus one, these are poses 0 and 16.
TEST_F(BossMovementTest, spin_reversal_turns_both_arms_by_its_sign) {
    struct Case {
        u32 speed;
        u16 stored;
        u8 side0, side1;
    } const cases[] = {
        {0xFFFFF800, 0xF800, 17, 1}, // -2048
        {2048, 2048, 1, 17},         {0, 0, 17, 1},           {0x00010000, 0, 17, 1},
        {0x8000, 0x8000, 17, 1},     {0x7FFF, 0x7FFF, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const u32 seed = 0xCAFEBABE + c.speed;
        put32(kRandomSeed, seed);
        // Two four-byte arm records, status first. The target byte after each status is the one
        // expected to change.
        put_bytes(0x060F149C, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0});
        ctx.r[5] = c.speed;
        run(p_stg_s::f_060E4D4C);
        u32 s = seed;
        EXPECT_EQ(get16(kSlot + 118), c.stored);
        EXPECT_EQ(get16(kSlot + 122), 120 + (next_random(s) & 0x7F));
        EXPECT_EQ(get32(kRandomSeed), s);
        EXPECT_EQ(get8(0x060F149D), c.side0);
        EXPECT_EQ(get8(0x060F14A1), c.side1);
        EXPECT_EQ(ctx.r[0], c.side1);
        EXPECT_EQ(get8(0x060F149C), 0xFFu); // destroyed arms stay destroyed
        EXPECT_EQ(get8(0x060F14A0), 0xFFu);
    }
}

} // namespace
} // namespace stg_s_test
