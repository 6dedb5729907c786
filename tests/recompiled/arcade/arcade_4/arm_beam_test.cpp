// The arm beam part: set-up timers and sound, the charge script with its
// jump and blink, the growth into firing with sparks on odd counts, the hit
// walk and pattern frames of the beam, the fade, and a lost arm.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kBeam = slot_at(270), kArm = slot_at(210);
constexpr u32 kFollow = 0x06013EAE, kPoint = 0x06014130, kWeighted = 0x06027BEC, kSpark = 0x06028C48;
constexpr u32 kTracked = 0x0604C3DC, kStopTracked = 0x0604C4F8, kStopVoice = 0x0604BD7A, kDraw = 0x0600ECAA;
constexpr u32 kChain = 0x06010854, kVelocity = 0x060315C4, kWalk = 0x06024EA4;
// The charge script is a row of single words, where a negative one is a jump. Growth and fade hold
// pairs of words, closed by a pair of zeros.
constexpr u32 kCharge = 0x060E625C, kGrowth = 0x060E62A4, kFade = 0x060E62E0, kSegments = 0x060E7BB4;

class ArmBeam : public ObjectTest {
  protected:
    // The beam finds its arm through the pointer at +8. The two blink words differ so that a check
    // can tell which of them was picked.
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFollow, kPoint, kWeighted, kSpark, kTracked, kStopTracked, kStopVoice, kDraw, kChain, kVelocity,
               kWalk>();
        put32(kBeam + 8, kArm);
        put16(0x060E68A8, 0x1111);
        put16(0x060E68AA, 0x2222);
    }
    void frame() { handler(p_arcade_4::f_060E194C, kBeam); }
};

// Phase 0 sets up and goes straight on into the first charging frame, which is why both timers are
// already one lower than the values set.
TEST_F(ArmBeam, set_up_takes_its_timers_by_rank_and_starts_charging) {
    // The answer depends on the first argument, so the two timers can be told apart: +124 gets 70,
    // and +122 gets 70 + 79 = 149, or 148 after the frame's decrement.
    stand_in(kWeighted, [](SH2Context& ctx) {
        g_calls.push_back({kWeighted, ctx.r[4], ctx.r[5], 0, 0, 0});
        ctx.r[0] = ctx.r[4] == 80 ? 70 : 79;
        rts(ctx);
    });
    g_answers[kTracked] = 0x0033;
    put16(kCharge, 0x0140);
    put16(kArm + 94, 0x1000);
    put16(kBeam + 94, 0x1000);
    frame();
    EXPECT_EQ(get8(kBeam), 125u);
    EXPECT_EQ(get8(kBeam + 2), 1u);
    EXPECT_EQ(get16(kBeam + 124), 69u) << "70 set, one counted in the same frame";
    EXPECT_EQ(get16(kBeam + 122), 70u + 79 - 1);
    EXPECT_EQ(get16(kBeam + 114), 0x33u);
    EXPECT_EQ(first(kTracked)->r4, 0x8027u);
    EXPECT_EQ(get16(kBeam + 98), 0x0140u);
    EXPECT_EQ(get32(kBeam + 160), kCharge + 2);
    // This comes to 0x8D00: half a turn from 0x1000, less 0x300.
    EXPECT_EQ(get16(kBeam + 94), 0x1000u + 0x8000 - 0x300);
    EXPECT_EQ(get16(kBeam + 24), 0x2222u) << "blink word by bit 0 of +122 (149) before its decrement";
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kWeighted, kWeighted, kTracked, kDraw}));
}

// The script pointer stands on 0xFFFD, which is -3. The word after it is at kCharge + 8, and three
// words back from there is kCharge + 2, holding 0x0120. That word is used in the same frame, so
// the pointer ends at kCharge + 4.
TEST_F(ArmBeam, charge_script_jumps_back_on_a_negative_word) {
    put8(kBeam + 2, 1);
    put16(kBeam + 124, 5);
    put_words(kCharge, {0x0100, 0x0120, 0x0130, 0xFFFD});
    put32(kBeam + 160, kCharge + 6);
    frame();
    EXPECT_EQ(get16(kBeam + 98), 0x0120u) << "-3 words from the word after it";
    EXPECT_EQ(get32(kBeam + 160), kCharge + 4);
}

// With +124 at 0 the charge is over: the old sound's serial is stopped before the new one replaces
// it in +114. The growth script is set but not yet read, since +160 still points at its first
// pair.
TEST_F(ArmBeam, charge_ends_into_growth_with_the_beam_sound) {
    put8(kBeam + 2, 1);
    put16(kBeam + 124, 0);
    put16(kBeam + 114, 0x0033);
    // An odd count, so the blink word is still 0x2222; the decrement to 2 comes after that choice.
    put16(kBeam + 122, 3);
    put32(kBeam + 160, kCharge);
    g_answers[kTracked] = 0x0034;
    frame();
    EXPECT_EQ(get8(kBeam + 2), 2u);
    EXPECT_EQ(first(kStopTracked)->r4, 0x33u);
    EXPECT_EQ(first(kTracked)->r4, 0x802Du);
    EXPECT_EQ(get16(kBeam + 114), 0x34u);
    EXPECT_EQ(get16(kBeam + 96), 0x180u);
    EXPECT_EQ(get16(kBeam + 98), 0x180u);
    EXPECT_EQ(get32(kBeam + 160), kGrowth);
    EXPECT_EQ(get16(kBeam + 24), 0x2222u);
    EXPECT_EQ(get16(kBeam + 122), 2u);
}

TEST_F(ArmBeam, growth_then_firing_with_sparks_and_the_hit_walk) {
    put8(kBeam + 2, 2);
    put16(kBeam + 122, 10);
    put16(kBeam + 126, 1);
    // One pair and the end: the first frame stores 0x200 in +96 and 0x300 in +98, the second finds
    // the zeros.
    put_words(kGrowth, {0x200, 0x300, 0, 0});
    put32(kBeam + 160, kGrowth);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kSpark, kPoint, kChain}));
    EXPECT_EQ(get16(kBeam + 96), 0x200u);
    EXPECT_EQ(get16(kBeam + 98), 0x300u);
    EXPECT_EQ(get16(kBeam + 122), 9u);
    EXPECT_EQ(get16(kSegments), 530u + 1) << "9 & 7, counting down with +112 at 0";
    EXPECT_EQ(get16(kSegments + 6), 538u + 1);
    const Call& spark = *first(kSpark);
    EXPECT_EQ(spark.r5, 1u);
    EXPECT_EQ(spark.r7, 0x3000u);
    EXPECT_EQ(spark.top, 0u);
    g_calls.clear();
    // Setting +112 reverses the direction of the pattern. The count is now 8, so the first segment
    // gets 530 + ((7 - 8) & 7) = 537.
    put16(kBeam + 112, 1);
    frame();
    EXPECT_EQ(get8(kBeam + 2), 3u) << "the script's end is already a firing frame";
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kVelocity, kWalk, kPoint, kChain}));
    const Call& walk = *first(kWalk);
    EXPECT_EQ(walk.r4, kBeam);
    EXPECT_EQ(walk.r5, kBeam + 52);
    EXPECT_EQ(walk.r6, kBeam + 64);
    EXPECT_EQ(walk.r7, 10u);
    EXPECT_EQ(walk.top, 0x00300000u);
    EXPECT_EQ(get16(kSegments), 530u + ((7 - 8) & 7)) << "counting up with +112 set";
    // The closing zeros are not stored as a size; the beam keeps the last pair while it fires.
    EXPECT_EQ(get16(kBeam + 96), 0x200u);
}

// The fade takes one frame for its single pair and is drawn with it. The next frame meets the
// zeros, frees the slot and returns after the follow call without drawing.
TEST_F(ArmBeam, firing_ends_into_the_fade_which_frees_the_slot) {
    put8(kBeam, 125);
    put8(kBeam + 2, 3);
    put16(kBeam + 122, 0);
    put16(kBeam + 114, 0x44);
    put_words(kFade, {0x100, 0x80, 0, 0});
    frame();
    EXPECT_EQ(get8(kBeam + 2), 4u);
    EXPECT_EQ(first(kStopTracked)->r4, 0x44u);
    EXPECT_EQ(count(kWalk), 1u) << "the last firing frame still tests";
    g_calls.clear();
    frame();
    EXPECT_EQ(get16(kBeam + 96), 0x100u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kPoint, kChain}));
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kBeam), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
}

// The follow call answers -1 for a lost arm. Phase 0 has no sound started yet, and a serial with
// bit 15 set stands for none, so 0x7FFF is still stopped and 0x8000 is not. The slot is freed in
// all four cases.
TEST_F(ArmBeam, a_lost_arm_stops_the_sound_unless_before_set_up_or_without_one) {
    struct Case {
        u32 phase, serial;
        bool stops;
    } cases[] = {{0, 5, false}, {1, 5, true}, {4, 0x7FFF, true}, {2, 0x8000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        g_answers[kFollow] = 0xFFFFFFFF;
        put8(kBeam, 125);
        put8(kBeam + 2, c.phase);
        put16(kBeam + 114, c.serial);
        frame();
        EXPECT_EQ(get8(kBeam), 0u);
        EXPECT_EQ(count(kStopVoice), c.stops ? 1u : 0u);
        if (c.stops) { EXPECT_EQ(first(kStopVoice)->r4, c.serial); }
        EXPECT_EQ(count(kDraw) + count(kChain), 0u);
    }
}

} // namespace
