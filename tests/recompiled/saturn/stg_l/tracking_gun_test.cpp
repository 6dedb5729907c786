// The tracking gun: waiting and opening on the attack state, one volley per
// rise of the state with its muzzle entries, tracking, the turn back and the
// leave, destruction with and without score, and the burn until the
// explosion takes over.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Steps the gun routine frame by frame through its phases, driving it with the shared attack state
// and with the answers of stubbed routines. Most tests compare the whole ordered list of calls
// with a phase's own calls followed by one of two endings, with or without the hit test, so an
// extra or missing call fails too. The log gathers across steps, so a test clears it before a step
// whose calls it wants to see alone. Phases 1 to 6 run from waiting to leaving, and 8 and 9 are
// the burn.
constexpr u32 kLink = 0x06015654, kByProgress = 0x0602AE7C, kScriptStart = 0x0601617C,
              kScriptStep = 0x0601612A;
constexpr u32 kRandom = 0x0605B91E, kRemainder = 0x060567B8, kSpawn = 0x06032562, kNearest = 0x0602B0E8;
constexpr u32 kTurn = 0x0602B3C8, kOffScreen = 0x060165E4, kFragment = 0x0602B58E, kHandOver = 0x06007EC8;
constexpr u32 kPlace = 0x0601573C, kHitTest = 0x06027A2E, kScore = 0x0602A246, kDraw = 0x0600EC4C;
constexpr u32 kMuzzles = 0x060ED41C, kVolley = 0x060F2F98;
constexpr u32 kBurn = 122, kFragmentCountdown = 0x96;

using Step = Answer<kScriptStep>;
using Turn = Answer<kTurn>;
using HitTest = Answer<kHitTest>;
using OffScreen = Answer<kOffScreen>;
using Random = Answer<kRandom>;
using Fragment = Answer<kFragment>;

// This routine takes its dividend in r1 and its divisor in r0 instead of the usual argument
// registers, and answers in r0, so the shared stub would log the wrong values.
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[1] % c.r[0];
    rts(c);
}

class GunTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, f] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kLink, Answer<kLink>::fn},
                 {kByProgress, Answer<kByProgress>::fn},
                 {kScriptStart, Answer<kScriptStart>::fn},
                 {kScriptStep, Step::fn},
                 {kRandom, Random::fn},
                 {kRemainder, remainder},
                 {kSpawn, Answer<kSpawn>::fn},
                 {kNearest, Answer<kNearest>::fn},
                 {kTurn, Turn::fn},
                 {kOffScreen, OffScreen::fn},
                 {kFragment, Fragment::fn},
                 {kHandOver, Answer<kHandOver>::fn},
                 {kPlace, Answer<kPlace>::fn},
                 {kHitTest, HitTest::fn},
                 {kScore, Answer<kScore>::fn},
                 {kDraw, Answer<kDraw>::fn},
             })
            stand_in(a, f);
        Step::value() = 0;
        // A non-zero answer means the turn is still going on; a test sets 0 to let the gun arrive.
        Turn::value() = 0xFFFFFFFF;
        HitTest::value() = 0;
        OffScreen::value() = 0;
        Random::value() = 0x45;
        Fragment::value() = 0;
        put16(kObj + kHitPoints, 3);
        put16(kObj + 102, 0x0123);
    }
    void in_phase(u32 phase) { put_bytes(kObj, {121, 0, u8(phase), 0}); }
    void state(i32 v) { put32(p_stg_l::kAttackState, u32(v)); }
    u32 phase() const { return get8(kObj + kPhase); }
    void step() { run(p_stg_l::f_060E1E80); }
};

// The ending without the hit test belongs to the phases in which the gun cannot be shot: waiting,
// opening, closing and burning.
const std::vector<u32> kTailB = {kPlace, kDraw};
const std::vector<u32> kTailA = {kPlace, kHitTest, kDraw};
std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GunTest, set_up_waits_and_a_non_zero_state_starts_the_opening_with_a_random_hold) {
    put_bytes(kObj, {1, 0, 0, 0});
    put32(p_mnk::kEnemiesAppeared, 0);
    // A state of 0 holds the gun in the waiting phase after set-up.
    state(0);
    step();
    EXPECT_EQ(get8(kObj), 121u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kPattern), 10u);
    EXPECT_EQ(get8(kObj + 16), 32u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 1u);
    EXPECT_EQ(get16(kObj + kColour), 0u); // the reset cleared the normal colour too
    EXPECT_EQ(addresses(), then({kLink, kByProgress}, kTailB));
    EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFFE0000u);

    log().clear();
    state(1);
    step();
    EXPECT_EQ(phase(), 2u);
    // With 0x45 = 69 the hold is 69 % 32 + 1 = 6, so it lies between 1 and 32 and is never 0.
    EXPECT_EQ(get8(kObj + 18), 0x45u % 32 + 1);
    EXPECT_EQ(addresses(), then({kScriptStart, kScriptStep, kRandom}, kTailB));
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EF502u);

    log().clear();
    // A non-zero answer from the script step tells that the opening script has ended. Only then
    // does the gun take its credit value and become open to hits.
    Step::value() = 0xFFFFFFFF;
    put16(kObj + kHeading, 0x8000);
    step();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    // The pattern comes from the heading, rounded to the nearest of 32 steps: (0x8000 + 0x400) >>
    // 11 = 16, counted from pattern 31.
    EXPECT_EQ(get16(kObj + kPattern), 31u + 16);
    EXPECT_EQ(addresses(), then({kScriptStep}, kTailA));
}

TEST_F(GunTest, a_volley_writes_both_muzzles_and_waits_for_the_state_to_drop_below_2) {
    // Each facing has an 8-byte entry with two muzzle offsets of two words, and pattern 31 + 5
    // picks entry 5. Offsets grow by half on the way to the volley: 0x10 becomes 0x18 and 7
    // becomes 10. The halving is an arithmetic shift, so -5 gains -3 and not -2.
    put_words(kMuzzles + 8 * 5, {0x0010, 0xFFF0, 0xFFFB, 0x0007});
    in_phase(3);
    state(2);
    put16(kObj + kPattern, 31 + 5);
    // This is the last heading that still rounds to step 5; 0x2C00 would give 6.
    put16(kObj + kHeading, 0x2BFF);
    put16(kObj + 120, 0x1234);
    step();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get16(kVolley + 4), 0x18u);
    EXPECT_EQ(get16(kVolley + 6), 0xFFE8u);
    EXPECT_EQ(get16(kVolley + 10), 0x28u);
    EXPECT_EQ(get16(kVolley + 16 + 4), 0xFFF8u); // -5 + (-5 >> 1)
    EXPECT_EQ(get16(kVolley + 16 + 6), 0x000Au);
    EXPECT_EQ(get16(kVolley + 16 + 10), 0x28u);
    EXPECT_EQ(addresses(), then({kSpawn, kNearest, kTurn}, kTailA));
    const Call v = calls_to(kSpawn)[0];
    EXPECT_EQ(v.r5, kVolley);
    EXPECT_EQ(v.r7, 256u);
    // Only the low half is compared, as the argument is a 16-bit value.
    EXPECT_EQ(v.stacked & 0xFFFF, 0x8040u);
    const Call t = calls_to(kTurn)[0];
    EXPECT_EQ(t.r4, kObj + kHeading);
    EXPECT_EQ(t.r5, 0x1234u);
    EXPECT_EQ(t.r6, 0x200u);
    EXPECT_EQ(get16(kObj + kPattern), 31u + 5); // (0x2BFF + 0x400) >> 11

    // While the state stays at 2 or more the gun neither fires nor tracks, so a state held high
    // gives a single volley.
    for (i32 s : {3, 2}) {
        log().clear();
        state(s);
        step();
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(addresses(), kTailA);
    }
    // Dropping to 1 only ends the wait. Tracking resumes in the frame after, and another volley
    // needs the state to rise to 2 again.
    state(1);
    step();
    EXPECT_EQ(phase(), 3u);
    log().clear();
    step();
    EXPECT_EQ(addresses(), then({kNearest, kTurn}, kTailA)); // no volley at 1
}

TEST_F(GunTest, state_0_turns_it_back_closes_and_it_leaves_off_screen) {
    in_phase(4);
    state(0);
    step();
    EXPECT_EQ(phase(), 5u);

    log().clear();
    // The turn answers that it is not done, so the gun stays in phase 5 and goes on turning to
    // 0x8000 at 0x180 a frame, slower than the 0x200 used for tracking.
    step();
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(calls_to(kTurn)[0].r5 & 0xFFFF, 0x8000u);
    EXPECT_EQ(calls_to(kTurn)[0].r6, 0x180u);

    log().clear();
    // On arrival the closing script is started and stepped in the same frame, and the credit is
    // withdrawn together with the hit test.
    Turn::value() = 0;
    put_bytes(kObj + kCredit, {0x20});
    step();
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(addresses(), then({kTurn, kScriptStart, kScriptStep}, kTailB));
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EF562u);

    log().clear();
    OffScreen::value() = 0xFFFFFFFF;
    step(); // still closing, but off screen: freed, drawn once more
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(addresses(), then({kScriptStep, kOffScreen}, kTailB));
}

TEST_F(GunTest, destruction_scores_only_when_the_state_is_not_negative) {
    // There are two separate ways to be destroyed. A hit counts only while there are hit points,
    // since at 0 the hit test is not even called, and it scores. A negative state destroys the gun
    // with or without hit points and gives no score.
    struct Case {
        const char* name;
        i32 state;
        u32 hit;
        u16 hit_points;
        bool destroyed, scored;
    } const cases[] = {
        {"shot down", 1, 0xFFFFFFFE, 3, true, true},
        {"negative state", -1, 0, 3, true, false},
        {"immune without hit points", 1, 0xFFFFFFFE, 0, false, false},
        {"immune, negative state", -1, 0xFFFFFFFE, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(4);
        state(c.state);
        HitTest::value() = c.hit;
        put16(kObj + kHitPoints, c.hit_points);
        put32(p_mnk::kEnemiesDestroyed, 0);
        // This differs from the 0x0123 kept at offset 102, so a destroyed gun shows that its
        // normal colour was put back, while a surviving one keeps what it had.
        put16(kObj + kColour, 0x0777);
        step();
        EXPECT_EQ(get8(kObj), c.destroyed ? 0xFFu : 121u);
        EXPECT_EQ(phase(), c.destroyed ? 8u : 3u); // a state below 2 ends the wait
        EXPECT_EQ(get32(p_mnk::kEnemiesDestroyed), c.destroyed ? 1u : 0u);
        EXPECT_EQ(get16(kObj + kColour), c.destroyed ? 0x0123u : 0x0777u);
        EXPECT_EQ(calls_to(kScore).size(), c.scored ? 1u : 0u);
        EXPECT_EQ(calls_to(kHitTest).size(), c.hit_points ? 1u : 0u);
    }
}

TEST_F(GunTest, the_burn_throws_fragments_then_hands_the_slot_to_the_explosion) {
    constexpr u32 kFragmentSlot = 0x0607DEF8 + 350 * 192;
    put32(0x060EFB40, 0xAAA);
    put_bytes(kObj, {0xFF, 0, 8, 0});
    Fragment::value() = kFragmentSlot;
    // The burn of 61 frames has already lost one when the first step ends, hence 60 below. The
    // same number serves the second draw, where 65 % 3 = 2 leads to a fragment countdown of 5.
    Random::value() = 0x41; // burn 1 + 60; % 3 = 2
    step();
    EXPECT_EQ(phase(), 9u);
    EXPECT_EQ(get16(kObj + kBurn), 60u);
    EXPECT_EQ(get8(kObj + kFragmentCountdown), 5u);
    EXPECT_EQ(get32(kFragmentSlot + kVelocityX), 0xAAAu);
    EXPECT_EQ(addresses(), then({kRandom, kFragment, kRandom, kRemainder}, kTailB));
    EXPECT_EQ(calls_to(kFragment)[0].r5, 0x060ED818u);

    log().clear();
    step();
    EXPECT_EQ(get8(kObj + kFragmentCountdown), 4u);
    EXPECT_EQ(addresses(), kTailB);

    log().clear();
    // A burn below 0 is the end. The gun then makes the hand-over call alone, without placing or
    // drawing itself in that frame.
    put16(kObj + kBurn, 0xFFFF);
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{kHandOver}));
    EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x0602C330u);
}

} // namespace
} // namespace stg_l_test
