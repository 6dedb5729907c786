// The depth-band flag, the z approaches, the scroll followers and the
// destroyed-stage-enemy flag.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {
namespace rec = helper_record;

constexpr u32 kColourWord = kRecord + 0x08;
constexpr u32 kSpeeds = 0x06031400;

class DepthTest : public KitTest {
  protected:
    u32 z() { return get32(kRecord + rec::kZ); }
    u32 vz() { return get32(kRecord + rec::kVelocityZ); }
};

// Pins both ends of the band as inside it, and checks that only bit 15 of the colour word changes.
TEST_F(DepthTest, depth_band_flag_marks_z_outside_minus_16_to_80) {
    // z is signed 16.16, so 0xFFF00000 is -16 and 0x00500000 is 80. Both clear bit 15, while one
    // unit beyond either sets it: 0x00500001 turns 0x7FFF into 0xFFFF. The last case needs a
    // signed comparison, since 0x80000000 is the lowest z.
    struct Case {
        u32 z, colour, after;
    } const cases[] = {
        {0xFFF00000, 0x8123, 0x0123}, {0x00500000, 0x8123, 0x0123}, {0xFFEFFFFF, 0x0123, 0x8123},
        {0x00500001, 0x7FFF, 0xFFFF}, {0x00500001, 0x8000, 0x8000}, {0x80000000, 0x0000, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z);
        put32(kRecord + rec::kZ, c.z);
        put16(kColourWord, c.colour);
        call(f_0602AA2A, kRecord);
        EXPECT_EQ(get16(kColourWord), c.after);
        EXPECT_EQ(ctx.r[0] & 0xFFFF, c.after);
    }
}

TEST_F(DepthTest, fixed_approach_moves_z_to_0_by_the_step) {
    // 0x18000 less the step of 0x8000 leaves 0x10000. At -0x4000 the step is longer than the
    // distance, so z stops at 0 instead of crossing to 0x4000.
    struct Case {
        u32 z, after;
    } const cases[] = {
        {0x00018000, 0x00010000}, {0x00008000, 0}, {u32(-0x4000), 0}, {u32(-0x20000), u32(-0x18000)}, {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z);
        put32(kRecord + rec::kZ, c.z);
        mark_saved();
        const u32 r0 = call(f_0602AA4A, kRecord, 0x8000);
        expect_saved();
        EXPECT_EQ(z(), c.after);
        // r0 is the distance before the step: from -0x4000 it is 0x4000, although z itself is
        // already 0.
        EXPECT_EQ(r0, i32(c.z) < 0 ? 0 - c.z : c.z);
    }
}

TEST_F(DepthTest, table_approach_takes_the_speed_by_the_distance) {
    // Each entry holds its own index plus 1, so the resulting speed tells which entry was read.
    for (u32 n = 0; n < 32; n++)
        put_bytes(kSpeeds + n, {u8(n + 1)});
    // The distance is capped at 62 and halved to give the entry: 40.25 picks 20, 1.5 picks 0, and
    // 100 is cut to 62 and picks 31.
    struct Case {
        double z;
        u32 entry;
    } const cases[] = {{100, 31}, {62, 31}, {1.5, 0}, {2, 1}, {-2, 1}, {-100, 31}, {40.25, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        put32(kRecord + rec::kZ, fx(c.z));
        put32(kRecord + rec::kVelocityZ, 0xDDDD);
        mark_saved();
        const u32 r0 = call(f_0602AAAE, kRecord, fx(62), kSpeeds);
        expect_saved();
        // A table byte counts sixteenths, so it is shifted by 12 into 16.16: entry 20 holds 21,
        // which gives 0x15000. The velocity then takes the sign opposite to z.
        const u32 speed = (c.entry + 1) << 12;
        EXPECT_EQ(vz(), c.z > 0 ? 0 - speed : speed);
        EXPECT_EQ(r0, fx(std::abs(c.z)));
        // The routine sets the velocity and leaves z for a later move.
        EXPECT_EQ(z(), fx(c.z));
    }
}

TEST_F(DepthTest, z_velocity_lands_on_0_when_closer_than_the_speed) {
    // Entry 0 of the table holds the speed (16 x 1/16 = 1.0); the record sits
    // within its first band.
    struct Case {
        // Signed so that -16 can be given. It is stored as 0xF0 and must be read back as -1.0,
        // which negated gives the expected velocity of +1.0.
        i32 speed_byte;
        u32 z, vz;
    } const cases[] = {
        {16, 0, 0},                   // on 0: nothing left
        {16, fx(0.5), u32(-fx(0.5))}, // closer than the speed: -z
        {16, u32(-fx(0.5)), fx(0.5)},
        {16, fx(1), u32(-fx(1))}, // equal: the speed against z
        {16, u32(-fx(1)), fx(1)},
        {-16, fx(0.5), fx(1)}, // a negative speed never lands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z);
        put_bytes(kSpeeds, {u8(c.speed_byte)});
        put32(kRecord + rec::kZ, c.z);
        call(f_0602AAAE, kRecord, fx(62), kSpeeds);
        EXPECT_EQ(vz(), c.vz);
    }
}

TEST_F(DepthTest, scroll_followers) {
    // The step is in raw units picked around 64: -1 must round down, 0x40 gives exactly 1 and 0x3F
    // gives 0 when divided by 64. The three calls below build on each other's results, so their
    // order matters.
    put_vec(kScrollStep, 0xFFFFFFFF, 0x40, 0x3F);
    put_vec(kRecord + rec::kX, 0x100, 0x200, 0x300);
    put_vec(kRecord + rec::kVelocityX, 0x10, 0x20, 0x30);
    call(f_0602AB44, kRecord);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x0Fu); // -1 / 64 floors to -1
    EXPECT_EQ(get32(kRecord + rec::kVelocityY), 0x21u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityZ), 0x30u);
    // This one adds the whole step to the velocity: 0x21 + 0x40 is 0x61.
    call(f_0602AAF4, kRecord);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x0Eu);
    EXPECT_EQ(get32(kRecord + rec::kVelocityY), 0x61u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityZ), 0x6Fu);
    // Here the step goes straight to the position, and the velocity stays as the call before left
    // it.
    call(f_0602AB28, kRecord);
    EXPECT_EQ(get32(kRecord + rec::kX), 0xFFu);
    EXPECT_EQ(get32(kRecord + rec::kY), 0x240u);
    EXPECT_EQ(get32(kRecord + rec::kZ), 0x33Fu);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x0Eu);
}

TEST_F(DepthTest, destroyed_stage_enemy_flag_sets_one_bit) {
    put16(kPlayerFlags, 0x8001);
    call(f_0602AB84, 0);
    EXPECT_EQ(get16(kPlayerFlags), 0x8021u);
    // The new flag word comes back sign-extended, so bit 15 fills the upper half of r0.
    EXPECT_EQ(ctx.r[0], 0xFFFF8021u);
    EXPECT_EQ(ctx.r[4], kPlayerFlags);
    // A second call must leave the word alone, which rules out toggling or adding 0x20.
    call(f_0602AB84, 0);
    EXPECT_EQ(get16(kPlayerFlags), 0x8021u);
}

} // namespace
} // namespace kit_test
