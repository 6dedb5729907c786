/*
 * Runs three routines on one member slot: f_06042046 fills it in, f_06042162 tries shots and
 * f_060421B2 tests it against the screen. SetUp replaces their callees with functions that log
 * each call, and two of those also compute a result. A test seeds the slot and queues the random
 * draws in the order the routine will take them. It then runs the routine and checks the slot, the
 * result register and the call log. Cases in a loop share the slot, so a field that matters is
 * written again each time.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kVelocityStep = 0x06034D22;
constexpr u32 kShots = 0x06031F9E;

// Takes the dividend in r1 and the divisor in r0, and returns the remainder in r0. A zero divisor
// gives 0, since % by zero is undefined on the host.
void unsigned_remainder(SH2Context& c) {
    record(c, wave_callee::kUnsignedRemainder);
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}
// The screen test as the game's, on the last projection.
void within_screen(SH2Context& c) {
    record(c, wave_callee::kWithinScreen);
    // The halves are sign-extended, so 0xFF50 counts as -176 and a point left of the centre
    // compares properly.
    const i32 x = i16(get16(c.r[4] + 12)), y = i16(get16(c.r[4] + 14)), m = i16(c.r[5]);
    // Both comparisons are strict: with a margin of 0, x = 175 is inside and 176 is outside.
    // Inside gives 0, outside gives all ones.
    c.r[0] = std::abs(x) < 176 + m && std::abs(y) < 112 + m ? 0 : 0xFFFFFFFF;
    rts(c);
}

class MemberCommonTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(wave_callee::kUnsignedRemainder, unsigned_remainder);
        stand_in(wave_callee::kWithinScreen, within_screen);
        stand_in(wave_callee::kProject, recorder<wave_callee::kProject>);
        stand_in(kVelocityStep, recorder<kVelocityStep>);
        stand_in(kShots, recorder<kShots>);
    }
};

TEST_F(MemberCommonTest, set_up_draws_five_numbers_and_fills_the_member_from_its_record) {
    // The draws decide, in order, the hit byte, speed, pattern, spin size and spin sign. In the
    // second case 0x200 has no low nine bits, so speed is 0 + 96; 14 % 14 + 1 gives pattern 1; 24
    // % 25 + 16 gives 40, made negative by the top bit of the last draw.
    struct Case {
        u32 draws[5];
        u32 hit_byte, speed, pattern, spin;
    } cases[] = {
        {{0x4, 0x1FF, 13, 0, 0x7FFFFFFF}, 1, 607, 14, 16},
        {{0x1, 0x200, 14, 24, 0x80000000}, 0, 96, 1, u32(-40) & 0xFFFF},
        {{0xFFFFFFFC, 0x1234, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
         1,
         0x34 + 96,
         0xFFFFFFFFu % 14 + 1,
         u32(-(i32(0xFFFFFFFFu % 25) + 16)) & 0xFFFF},
    };
    // Record word 1 selects the record 56 bytes into the table.
    put32(wave_work::kRecords + 56 + wave_record::kGraphics, 0x06078000);
    put16(wave_work::kRecords + 56 + wave_record::kColour, 0x0ABC);
    for (const Case& k : cases) {
        calls().clear();
        // A nonzero fill shows that the zeros found after the run were written by the routine.
        for (u32 f : {0x3Cu, 0x48u, 0x4Cu, 0x50u, 0x54u, 0xA4u, 0xA8u, 0xACu, 0xB0u, 0xB4u, 0xB8u})
            set_l(f, 0x77777777);
        set_w(wave_slot::kRecordWord, 0x0001);
        set_w(wave_slot::kHeading, 0x0140);
        put_bytes(kSlot + wave_slot::kFlash, {9});
        for (u32 d : k.draws)
            queue(large_callee::kRandom, {d});
        run(f_06042046);
        EXPECT_EQ(count(large_callee::kRandom), 5u);
        EXPECT_EQ(w(large_slot::kDrawFlags), 0x80u);
        EXPECT_EQ(get8(kSlot + large_slot::kHitMask), 0x95u);
        EXPECT_EQ(get8(kSlot + large_slot::kHitFlags), 0u);
        EXPECT_EQ(get8(kSlot + wave_slot::kFlash), 0u);
        EXPECT_EQ(get8(kSlot + wave_slot::kHitByte), k.hit_byte);
        EXPECT_EQ(w(wave_slot::kSpeed), k.speed);
        EXPECT_EQ(w(large_slot::kPattern), k.pattern);
        EXPECT_EQ(w(wave_slot::kSpinRate), k.spin);
        EXPECT_EQ(w(wave_slot::kSpinPhase), k.pattern - 1);
        EXPECT_EQ(l(wave_slot::kGraphics), 0x06078000u);
        EXPECT_EQ(w(large_slot::kColour), 0x0ABCu);
        EXPECT_EQ(w(wave_slot::kSavedColour), 0x0ABCu);
        for (u32 f : {0x3Cu, 0x48u, 0x4Cu, 0x50u, 0x54u, 0xA4u, 0xA8u, 0xACu, 0xB0u, 0xB4u, 0xB8u})
            EXPECT_EQ(l(f), 0u) << f;
        EXPECT_EQ(w(wave_slot::kHeading), 0x0140u); // not its to set
        // The two listed callees are left out of the order, which leaves the velocity step
        // followed by the projection.
        const std::vector<u32> tail = order({large_callee::kRandom, wave_callee::kUnsignedRemainder});
        EXPECT_EQ(tail, (std::vector<u32>{kVelocityStep, wave_callee::kProject}));
        EXPECT_EQ(calls_to(kVelocityStep)[0].r4, kSlot + 16);
    }
}

TEST_F(MemberCommonTest, shot_tries_draw_once_each_and_fire_above_the_threshold) {
    // The low half of tries is a signed count, so 0xFFFF and 0x18000 draw nothing and 0x10002
    // means two. The threshold compares unsigned and strictly: a draw of 0x30000000 does not fire
    // at that threshold, 0x30000001 does.
    struct Case {
        u32 tries, threshold;
        std::vector<u32> draws;
        size_t fired;
    } cases[] = {
        {0, 0, {}, 0},
        {0xFFFF, 0, {}, 0},
        {0x18000, 0, {}, 0}, // the low half is negative
        {3, 0x30000000, {0x30000000, 0x30000001, 0xFFFFFFFF}, 2},
        {2, 0xFFFFFFFF, {0xFFFFFFFF, 0xFFFFFFFF}, 0},
        {0x10002, 0x20000000, {0x80000000, 0}, 1},
    };
    for (const Case& k : cases) {
        calls().clear();
        for (u32 d : k.draws)
            queue(large_callee::kRandom, {d});
        ctx.r[5] = k.tries;
        ctx.r[6] = k.threshold;
        run(f_06042162);
        EXPECT_EQ(count(large_callee::kRandom), k.draws.size()) << k.tries;
        const auto shots = calls_to(kShots);
        EXPECT_EQ(shots.size(), k.fired) << k.tries;
        for (const Call& s : shots) {
            EXPECT_EQ(s.r4, kSlot + 16);
            EXPECT_EQ(s.r5, kMemberShotList);
            EXPECT_EQ(s.r6, 320u);
            EXPECT_EQ(s.r7, 64u);
        }
    }
}

TEST_F(MemberCommonTest, the_screen_test_is_strict_and_the_second_group_is_set_either_way) {
    struct Case {
        u32 x, y, result;
    } cases[] = {
        {175, 111, 0},        {176, 0, 0xFFFFFFFF},      {u32(-176), 0, 0xFFFFFFFF},
        {0, 112, 0xFFFFFFFF}, {u32(-175), u32(-111), 0}, {0, u32(-112), 0xFFFFFFFF},
    };
    for (const Case& k : cases) {
        // Cleared for each case so that the 1 expected below comes from this run.
        set_w(wave_slot::kSecondGroup, 0);
        set_w(large_slot::kScreenX, k.x);
        set_w(large_slot::kScreenY, k.y);
        run(f_060421B2);
        EXPECT_EQ(ctx.r[0], k.result) << i32(i16(k.x)) << " " << i32(i16(k.y));
        EXPECT_EQ(w(wave_slot::kSecondGroup), 1u);
    }
    // The routine judges the screen position already in the slot and does not project again.
    EXPECT_EQ(count(wave_callee::kProject), 0u);
}

} // namespace
} // namespace large_enemies_test
