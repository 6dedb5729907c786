// Debris: the burst's turned and scaled offsets, the point spawners' counts
// and headings, the random draws, a full slot range, and the handler's set-up
// and lifetime.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kList = 0x06090200;
constexpr u32 kPoint = 0x06090300;
constexpr u32 kParent = 0x0607B9C0 + 100 * 0xC0;
// Debris lives in slots 320 to 383 of the table of 0xC0-byte slots. The parent, in slot 100, is
// outside that range.
constexpr u32 kFirstDebris = 0x0607B9C0 + 320 * 0xC0;
constexpr u32 kVelocity = entry::kPitchVelocity, kMove = entry::kMoveXYZ, kDraw = 0x0600E352;

// The velocity, move and draw routines are recorded, and the parent and the point get different
// positions, so each test can tell where a piece was placed. The fixed seed makes the draws
// repeatable.
class DebrisTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kVelocity>();
        record<kMove>();
        record<kDraw>();
        put_point(kParent + slot::kX, 0x00100000, 0x00200000, 0x00300000);
        put_point(kPoint, 0x11110000, 0x22220000, 0x33330000);
        put32(kRandomSeed, 0x0BADF00D);
    }
    static u32 debris(u32 n) { return slot_address(320 + n); }
    // A first byte that is not 0 marks a slot as taken, so this leaves no room for debris.
    static void fill_debris_slots() {
        for (u32 i = 320; i < 384; i++)
            put8(slot_address(i), 1);
    }
    // Heading of the n-th draw spread from base by range.
    static u32 spread(u32 n, u32 base, i32 range) {
        // The remainder is centred on the base and wrapped to 16 bits. Base 0x8000 with range
        // 0x3000 gives headings from 0x6800 to 0x97FF.
        return (base + g_log.random[n] % u32(range) - u32(range >> 1)) & 0xFFFF;
    }
};

TEST_F(DebrisTest, BurstTurnsAndScalesItsOffsets) {
    // Parent heading 0x01FF: direction 1 (the high byte, not rounded).
    put16(kParent + slot::kHeading, 0x01FF);
    put16(kParent + slot::kSizeWord, 0xFFFE); // -2
    put16(kDirectionXTable + 2, 0x0003);
    put16(kDirectionYTable + 2, 0xFFF9);
    // Each group has six words: a count, three offsets, a base heading and a heading range. A
    // count of 0 ends the list, while a negative one only skips its own group, so the third group
    // is still read.
    put_words(kList, {2, 5, 0xFFFF, 0xFFFE, 0x1000, 0x0100, //
                      0xFFFF, 0, 0, 0, 0, 0,                // a negative count makes none
                      1, 0, 1, 3, 0x2000, 0x0010,           //
                      0});
    ctx.r[4] = kParent;
    ctx.r[5] = kList;
    run_kept(f_06028B10);
    // The parent's size scales both direction factors before the offsets are turned, giving x = -6
    // and y = 14. For the first group this makes 5 * 14 - (-1) * (-6) = 64 along X and 5 * (-6) +
    // (-1) * 14 = -44 along Y.
    const i32 x = 3 * -2, y = -7 * -2; // X and Y scaled
    struct Want {
        i32 a, b, c;
        u32 base, range;
    };
    const Want want[] = {{5, -1, -2, 0x1000, 0x100}, {5, -1, -2, 0x1000, 0x100}, {0, 1, 3, 0x2000, 0x10}};
    ASSERT_EQ(g_log.random.size(), 3u);
    for (u32 n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const Want& w = want[n];
        EXPECT_EQ(get8(debris(n)), 1u);
        // The long at offset 4 holds the piece's handler, the same function that the set-up and
        // lifetime test runs directly.
        EXPECT_EQ(get32(debris(n) + 4), 0x06028D54u);
        EXPECT_EQ(get32(debris(n) + slot::kX), 0x00100000u + u32(w.a * y - w.b * x));
        EXPECT_EQ(get32(debris(n) + slot::kY), 0x00200000u + u32(w.a * x + w.b * y));
        // The third offset goes into the upper half of the long and takes neither the size nor the
        // turn: -2 lowers Z by 0x20000.
        EXPECT_EQ(get32(debris(n) + slot::kZ), 0x00300000u + u32(w.c) * 0x10000);
        EXPECT_EQ(get16(debris(n) + slot::kHeading), spread(n, w.base, i32(w.range)));
        EXPECT_EQ(get16(debris(n) + slot::kColour), 0x0690u);
    }
    EXPECT_EQ(get8(debris(3)), 0u);
}

TEST_F(DebrisTest, BurstStopsWhenTheRangeFills) {
    fill_debris_slots();
    put8(slot_address(383), 0);
    put_words(kList, {3, 0, 0, 0, 0, 0x100, 2, 0, 0, 0, 0, 0x100, 0});
    ctx.r[4] = kParent;
    ctx.r[5] = kList;
    run_kept(f_06028B10);
    // Five pieces are asked for and one slot is free. A single draw shows that the slot is found
    // before the heading is drawn.
    EXPECT_EQ(g_log.random.size(), 1u);
    EXPECT_EQ(get32(slot_address(383) + 4), 0x06028D54u);
    // An empty list draws nothing.
    put_words(kList, {0, 1, 1});
    g_log.random.clear();
    ctx.r[4] = kParent;
    ctx.r[5] = kList;
    run(f_06028B10);
    EXPECT_TRUE(g_log.random.empty());
}

TEST_F(DebrisTest, PointSpawners) {
    ctx.r[4] = kPoint;
    ctx.r[5] = 0x10003; // only the low word counts: 3
    ctx.r[6] = 0x8000;
    ctx.r[7] = 0x3000;
    // The fifth argument is the colour word, and its upper half must be ignored.
    push(ctx, 0xFFFF0123);
    mark_saved();
    ctx.pr = kReturn;
    f_06028C48(ctx);
    ctx.r[15] += 4;
    expect_saved();
    ASSERT_EQ(g_log.random.size(), 3u);
    for (u32 n = 0; n < 3; n++) {
        EXPECT_EQ(get32(debris(n) + slot::kZ), 0x33330000u);
        EXPECT_EQ(get16(debris(n) + slot::kHeading), spread(n, 0x8000, 0x3000));
        EXPECT_EQ(get16(debris(n) + slot::kColour), 0x0123u);
    }
    g_log.random.clear();
    // 0xFFFF is a count of -1 and, like 0, makes no piece. The range and colour are therefore not
    // set up for these calls.
    for (u32 count : {0u, 0xFFFFu}) {
        ctx.r[4] = kPoint;
        ctx.r[5] = count;
        run_kept(f_06028C48);
    }
    EXPECT_TRUE(g_log.random.empty());
    EXPECT_EQ(get8(debris(3)), 0u);

    ctx.r[4] = kPoint;
    // This spawner makes one piece and takes the low 16 bits of the draw as its heading, with no
    // base or range. It lands in slot 3 of the range because the three earlier pieces are still
    // there.
    run_kept(f_06028CCC);
    ASSERT_EQ(g_log.random.size(), 1u);
    EXPECT_EQ(get16(debris(3) + slot::kHeading), g_log.random[0] & 0xFFFF);
    EXPECT_EQ(get32(debris(3) + slot::kX), 0x11110000u);
    ctx.r[4] = kPoint;
    ctx.r[5] = 0xABCD4321;
    // Here the heading comes from the low half of r5, so the number of draws stays at 1.
    run_kept(f_06028D08);
    EXPECT_EQ(g_log.random.size(), 1u);
    EXPECT_EQ(get16(debris(4) + slot::kHeading), 0x4321u);
    EXPECT_EQ(get16(debris(4) + slot::kColour), 0x0690u);
    EXPECT_EQ(get32(debris(4) + slot::kY), 0x22220000u);
}

TEST_F(DebrisTest, FullRangeChangesNothing) {
    fill_debris_slots();
    const u32 seed = get32(kRandomSeed);
    put_words(kList, {1, 0, 0, 0, 0, 0x100, 0});
    ctx.r[4] = kParent;
    ctx.r[5] = kList;
    run(f_06028B10);
    ctx.r[4] = kPoint;
    ctx.r[5] = 4;
    run(f_06028C48);
    ctx.r[4] = kPoint;
    run(f_06028CCC);
    ctx.r[4] = kPoint;
    run(f_06028D08);
    // With no free slot none of the four spawners draws, so the random sequence for other users is
    // not moved on.
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(get32(kFirstDebris + slot::kX), 0u);
}

// A range of 0 makes the division in the draw fail, which sets the error word to 0x44E. The
// remainder adds nothing, so the piece still appears with the base heading.
TEST_F(DebrisTest, HeadingRangeZeroGivesTheBase) {
    ctx.r[4] = kPoint;
    ctx.r[5] = 1;
    ctx.r[6] = 0x1234;
    ctx.r[7] = 0;
    push(ctx, 0);
    ctx.pr = kReturn;
    f_06028C48(ctx);
    ctx.r[15] += 4;
    EXPECT_EQ(get16(debris(0) + slot::kHeading), 0x1234u);
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);
}

TEST_F(DebrisTest, HandlerSetUpAndLifetime) {
    const u32 self = debris(0);
    // The seed whose next number is 0x00134041: pattern 2, speed 0x504,
    // pitch 0x0000 (bits 8-14 are 0x40), 19 + 20 = 39 frames.
    const u32 value = 0x00134041;
    // seed_before gives the seed whose next step yields the wanted number, and the assertion after
    // it checks that with the generator's own formula.
    put32(kRandomSeed, seed_before(value));
    ASSERT_EQ(get32(kRandomSeed) * 5 + 0x3573, value);
    put8(self, 1);
    ctx.r[4] = self;
    run_kept(f_06028D54);
    EXPECT_EQ(get8(self), 4u);
    EXPECT_EQ(get8(self + object::kPhase), 1u);
    EXPECT_EQ(get32(self + slot::kPatternTable), kDebrisPatternTable);
    EXPECT_EQ(get16(self + slot::kDrawMode), 0x0080u);
    EXPECT_EQ(get16(self + slot::kPitch), 0x0000u);
    EXPECT_EQ(get16(self + slot::kSpeed), 0x0504u);
    EXPECT_EQ(get16(self + slot::kPattern), 2u);
    EXPECT_EQ(get16(self + slot::kFramesLeft), 39u);
    // The set-up run works out the velocity once and returns without moving or drawing the piece.
    EXPECT_EQ(called(), std::vector<u32>{kVelocity});

    put16(self + slot::kFramesLeft, 20);
    g_calls.clear();
    for (int k = 0; k < 20; k++) {
        ctx.r[4] = self;
        run_kept(f_06028D54);
    }
    // Each run in this phase makes two recorded calls, so 20 runs make 40. The frame count is then
    // 0, but the piece is still alive.
    EXPECT_EQ(g_calls.size(), 40u);
    EXPECT_EQ(get8(self), 4u);
    ctx.r[4] = self;
    // The 21st run takes the count from 0 to -1, stored as 0xFFFF. The piece is freed in that run
    // and makes no further calls.
    run_kept(f_06028D54);
    EXPECT_EQ(get8(self), 0u);
    EXPECT_EQ(get16(self + slot::kFramesLeft), 0xFFFFu);
    EXPECT_EQ(g_calls.size(), 40u);
}

TEST_F(DebrisTest, PitchRange) {
    struct Case {
        u32 value, pitch;
    };
    // The pitch is bits 8 to 14 of the number, less 0x40, in the high byte. 0x00 gives 0xC000,
    // 0x7F gives 0x3F00 and 0x3F gives 0xFF00, so the range is about a quarter turn to either side
    // of 0.
    for (const Case& c : {Case{0x00000000, 0xC000}, Case{0x00007F00, 0x3F00}, Case{0x00003F00, 0xFF00}}) {
        put32(kRandomSeed, seed_before(c.value));
        const u32 self = debris(1);
        // The phase has to go back to 0, or the handler would treat the reused slot as already set
        // up and draw no new pitch.
        put8(self + object::kPhase, 0);
        ctx.r[4] = self;
        run(f_06028D54);
        EXPECT_EQ(get16(self + slot::kPitch), c.pitch) << c.value;
    }
}

} // namespace
} // namespace enemies_test
