// The kind effect start: the variant by kind mod 3, the colour kept or set,
// the sound pair chosen by bit 3 of the one random number, the parameter
// byte from the bearing, and the early return of a negative remainder.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

// Calls f_0604D384 on the record 16 bytes into the enemy slot, then reads back the record, the
// random seed and the logged calls. start() marks the saved registers, runs the routine and hands
// back r0, so each test stores its inputs first and reads the log afterwards. The looping tests
// clear the log on each pass because they expect a single sound request per call or none.
constexpr u32 kRec = kEnemy + 16;

class KindEffectStart : public KindTest {
  protected:
    u32 start(u32 kind) {
        mark_saved();
        const u32 r0 = call(f_0604D384, kRec, kind);
        expect_saved();
        return r0;
    }
};

TEST_F(KindEffectStart, variant_follows_the_low_word_of_the_kind_mod_3) {
    struct Case {
        // The low word counts as signed: 0x00010005 acts as 5, and 0xFFFD as -3 with remainder 0.
        // Remainder 2 keeps the old colour's top four bits, so 0xA123 becomes 0xA680; the others
        // store 0x06B0 whole. The even sound code is 36 - 2 * remainder.
        u32 kind, old_colour, colour, patterns, script, sound;
    } const cases[] = {
        {0, 0x1234, 0x06B0, kCommonPatternTable, kExplosionScript, 36},
        {4, 0xFFFF, 0x06B0, kCommonPatternTable, kExplosionScript, 34},
        {5, 0xA123, 0xA680, kLargeExplosionPatterns, kLargeExplosionScript, 32},
        {0x00010005, 0x0FFF, 0x0680, kLargeExplosionPatterns, kLargeExplosionScript, 32},
        {0xFFFD, 0x1234, 0x06B0, kCommonPatternTable, kExplosionScript, 36},
        {15, 0x0000, 0x06B0, kCommonPatternTable, kExplosionScript, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        log().clear();
        put16(kRec + 8, c.old_colour);
        put_bytes(kRec + 2, {5, 6});
        put32(kRandomSeed, seed_before(1)); // bit 3 clear: the even request
        EXPECT_EQ(start(c.kind), 0u);
        EXPECT_EQ(get16(kRec + 4), 1u);
        EXPECT_EQ(get16(kRec + 6), 0x80u);
        EXPECT_EQ(get16(kRec + 8), c.colour);
        EXPECT_EQ(get32(kRec + 92), c.patterns);
        EXPECT_EQ(get32(kRec + 88), c.script);
        EXPECT_EQ(get8(kRec + 2), 0u);
        EXPECT_EQ(get8(kRec + 3), 0u);
        EXPECT_EQ(get32(kRandomSeed), 1u) << "exactly one draw";
        EXPECT_EQ(requests(), (std::vector<std::pair<u32, u32>>{{c.sound, 64}}));
        EXPECT_EQ(order().back(), kAnimationStart) << "the sound comes before the animation start";
    }
}

TEST_F(KindEffectStart, bit_3_of_the_random_number_picks_the_odd_request) {
    struct Case {
        // 0xF7 sets the low eight bits except bit 3, so a test of any neighbouring bit would fail
        // here.
        u32 random, offset;
    } const cases[] = {{8, 1}, {1, 0}, {0xF7, 0}, {0x08000008, 1}};
    for (const Case& c : cases) {
        log().clear();
        put32(kRandomSeed, seed_before(c.random));
        start(2);
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(requests()[0].first, 32 + c.offset) << c.random;
    }
}

TEST_F(KindEffectStart, parameter_byte_is_the_bearing_plus_64_masked_to_7_bits) {
    put32(kRec + 36, fx(7));
    put32(kRec + 40, fx(99));
    put32(kRec + 44, fx(150)); // 50.0 nearer than the camera
    struct Case {
        // The parameter is (direction + 64) & 0x7F: 0x40 gives 128, which wraps to 0, and
        // 0xFFFFFF80 gives -64, which masks to 64.
        u32 direction, parameter;
    } const cases[] = {{0, 64}, {0x40, 0}, {0xFFFFFFC0, 0}, {0x10, 80}, {0xFFFFFF80, 64}, {0x3F, 127}};
    for (const Case& c : cases) {
        log().clear();
        answers()[kDirection] = {c.direction};
        start(1);
        const std::vector<Call> d = calls_to(kDirection);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].r4, fx(7) - fx(1));
        EXPECT_EQ(d[0].r5, 0u - fx(50));
        EXPECT_EQ(requests()[0].second, c.parameter) << c.direction;
    }
}

TEST_F(KindEffectStart, negative_remainder_returns_it_after_the_first_two_stores) {
    // As signed words these are -1 and -2, and their remainders by 3 keep the sign. 77 in the seed
    // shows that no random number is drawn on this path.
    for (const u32 kind : {0xFFFFu, 0xFFFEu}) {
        log().clear();
        put16(kRec + 8, 0x1234);
        put32(kRec + 88, 0x0AAAAAAA);
        put32(kRandomSeed, 77);
        const u32 r0 = start(kind);
        EXPECT_EQ(r0, kind == 0xFFFF ? 0xFFFFFFFFu : 0xFFFFFFFEu);
        EXPECT_EQ(get16(kRec + 4), 1u);
        EXPECT_EQ(get16(kRec + 6), 0x80u);
        EXPECT_EQ(get16(kRec + 8), 0x1234u);
        EXPECT_EQ(get32(kRec + 88), 0x0AAAAAAAu);
        EXPECT_EQ(get32(kRandomSeed), 77u);
        EXPECT_TRUE(requests().empty());
    }
}

TEST_F(KindEffectStart, saves_r14_to_r8_and_pr_in_that_order_below_the_stack) {
    start(0);
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(get32(kStack - 4 - 4 * i), 0xA5A50000u + 14 - i) << "r" << 14 - i;
    EXPECT_EQ(get32(kStack - 32), kReturn);
}

TEST_F(KindEffectStart, charges_28_units_on_entry) {
    set({.combat = 1});
    ctx.cpu = 0;
    u32 at_remainder = 0;
    // A lambda without captures can reach a static pointer but not the local at_remainder.
    static u32* seen;
    seen = &at_remainder;
    stand_in(callee::kSignedRemainder, [](SH2Context& c) {
        *seen = u32(ostrel_timing::pending_issue_units) + 15 * u32(mnk_test::kBudget - c.poll_budget);
        c.r[0] = u32(i32(c.r[1]) % 3);
        rts(c);
    });
    start(0);
    EXPECT_EQ(at_remainder, 28u + 3u) << "the entry and the block that calls the remainder";
}

} // namespace
