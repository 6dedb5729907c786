// The swarm members' shared steps: the set-up, the hit, bounce and move
// step, the bounce, the death steps and the burst.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kVelocity = 0x0603157E, kProject = 0x0604B0A2, kHitTest = 0x06025A1E, kSound = 0x06011B44;
constexpr u32 kBounce = 0x0603E028, kDraw = 0x0604B1C0, kRegister = 0x06026520, kDirection = 0x06031E14;
constexpr u32 kSquared = 0x0600457A, kRoot = 0x06056DB0, kFromAngle = 0x060144C6, kOnScreen = 0x0604AE64;
constexpr u32 kGroupSpawn = 0x0602EABA, kMove3 = 0x06014380, kDrawScaled = 0x0600DBAE;
constexpr u32 kRandom = enemies_entry::kRandom;
const u32 kMember = enemies_test::slot(212);

// Every routine the steps call out to is replaced by one that logs its arguments, so the tests
// judge a step by its call order and by the member's fields. A test picks a path by setting
// g_result before the call.
class MemberSteps : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kRandom, random_seen);
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kVelocity, step_in<kVelocity>}, {kProject, step_in<kProject>}, {kHitTest, step_in<kHitTest>},
                 {kSound, step_in<kSound>}, {kDraw, step_in<kDraw>}, {kRegister, step_in<kRegister>},
                 {kDirection, step_in<kDirection>}, {kSquared, step_in<kSquared>}, {kRoot, step_in<kRoot>},
                 {kFromAngle, step_in<kFromAngle>}, {kOnScreen, step_in<kOnScreen>},
                 {kGroupSpawn, step_in<kGroupSpawn>}, {kMove3, step_in<kMove3>}, {kDrawScaled, step_in<kDrawScaled>}})
            stand_in(a, fn);
    }
    u32 call(SH2Fn fn, u32 r5 = 0, u32 r6 = 0) {
        // The log holds one step's calls only, while the member's fields carry over from call to
        // call within a test.
        g_seen.clear();
        call_pushed(fn, kMember, r5, r6, 0, {});
        return ctx.r[0];
    }
};

TEST_F(MemberSteps, SetUpFromFiveDraws) {
    // Entry index 1 selects the second spawn entry, 56 bytes on.
    put32(kSpawnEntries + 56 + spawn_entry::kPatternTable, 0x06071111);
    put16(kSpawnEntries + 56 + spawn_entry::kColour, 0x0345);
    // Old values go in first, so that the zeros checked below must have been written by the
    // set-up.
    for (u32 off : {0x3Cu, 0x48u, 0xA4u, 0xB8u})
        put32(kMember + off, kOld);
    put16(kMember + member::kEntryIndex, 0x0001);
    put32(kMember + field::kX, 0x00120000);
    // In draw order: 0x10 gives damage 1; 0x1FF gives speed 96 + 511 = 607; 83 leaves 13 over 14,
    // the animation phase, and pattern 13 + 1; 24 gives a step of 16 + 24 = 40; the top bit of the
    // last draw makes it -40.
    g_answers = {0x10, 0x1FF, 14 * 5 + 13, 24, 0x80000000};
    call(f_0603E512);
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kRandom, kRandom, kRandom, kVelocity, kProject}));
    EXPECT_EQ(get8(kMember + member::kDamage), 1u);
    EXPECT_EQ(get16(kMember + member::kSpeed), 607u);
    EXPECT_EQ(get32(kMember + field::kPatternTable), 0x06071111u);
    EXPECT_EQ(get16(kMember + field::kPattern), 14u);
    EXPECT_EQ(get16(kMember + member::kAnimPhase), 13u);
    EXPECT_EQ(get16(kMember + field::kColour), 0x0345u);
    EXPECT_EQ(get16(kMember + field::kBaseColour), 0x0345u);
    EXPECT_EQ(get16(kMember + member::kLaunch), u32(-40) & 0xFFFF);
    EXPECT_EQ(get8(kMember + field::kHit), 0x95u);
    EXPECT_EQ(get16(kMember + field::kDrawMode), 0x80u);
    for (u32 off : {0x3Cu, 0x48u, 0xA4u, 0xB8u})
        EXPECT_EQ(get32(kMember + off), 0u) << off;
    // The position set before the call survives the set-up.
    EXPECT_EQ(get32(kMember + field::kX), 0x00120000u);
    EXPECT_EQ(g_seen[5].r4, kMember + 16);
    EXPECT_EQ(g_seen[6].r4, kMember + 16);

    // Entry 0, a positive step, no damage.
    put16(kMember + member::kEntryIndex, 0);
    put16(kSpawnEntries + spawn_entry::kColour, 0x0111);
    // The lowest results: speed 96 + 0, pattern 0 + 1 since 14 leaves nothing over 14, and step
    // 16, positive because the last draw's top bit is clear.
    g_answers = {0x11, 0, 14, 0, 0x7FFFFFFF};
    call(f_0603E512);
    EXPECT_EQ(get8(kMember + member::kDamage), 0u);
    EXPECT_EQ(get16(kMember + member::kSpeed), 96u);
    EXPECT_EQ(get16(kMember + field::kPattern), 1u);
    EXPECT_EQ(get16(kMember + member::kLaunch), 16u);
    EXPECT_EQ(get16(kMember + field::kColour), 0x0111u);
}

// One member goes through three calls in turn, so each part starts from the fields that the part
// before it left.
TEST_F(MemberSteps, HitMoveAndDraw) {
    put16(kMember + member::kHitBox, 3);
    put16(kMember + member::kPatternBase, 0x70);
    put16(kMember + member::kLaunch, 0x20);
    put16(kMember + member::kAnimPhase, 0x0FF0);
    put32(kMember + field::kVelocityX, 0x10000);
    // Destroyed: the sound, the crowd word cleared, the phase raised, nothing moved.
    put8(kMember + field::kPhase, 1);
    put16(kMember + member::kCrowd, 1);
    // An answer of -1 from the hit test means destroyed. The step still returns 0, so its caller
    // learns of the death from the raised phase, not from the result.
    g_result[kHitTest] = 0xFFFFFFFF;
    EXPECT_EQ(call(f_0603DF26, 16), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kHitTest, kSound}));
    // Hit box 3 picks the shape at +24, so a shape takes 8 bytes.
    EXPECT_EQ(g_seen[0], (Seen{kHitTest, kMember, kHitShapeTable + 24, 0x060689F8, 0, g_seen[0].fifth}));
    EXPECT_EQ(g_seen[1].r4, 67u);
    EXPECT_EQ(get8(kMember + field::kPhase), 2u);
    EXPECT_EQ(get16(kMember + member::kCrowd), 0u);
    EXPECT_EQ(get32(kMember + field::kX), 0u);
    EXPECT_EQ(get8(kMember + field::kCredit), 0x20u);
    // A contact: the bounce, the move, the draw, the animation, the registration.
    g_result[kHitTest] = 1;
    EXPECT_EQ(call(f_0603DF26, 16), 0u);
    // No bounce is pending, so neither the direction nor the root routine is called between the
    // hit test and the draw.
    EXPECT_EQ(order(), (std::vector<u32>{kHitTest, kDraw, kRegister}));
    EXPECT_EQ(get32(kMember + field::kX), 0x10000u);
    // The phase moves by the member's step: 0x0FF0 + 0x20 = 0x1010, and 0x1000 drops off.
    EXPECT_EQ(get16(kMember + member::kAnimPhase), 0x0010u); // 0x1010 wrapped
    EXPECT_EQ(get16(kMember + field::kPattern), 0x71u);
    EXPECT_EQ(seen_of(kDraw)[0].r5, kMember + 0x74);
    // Off screen: no hit test, the credit byte left alone.
    put16(kMember + member::kOffScreen, 0xFFFF);
    put8(kMember + field::kCredit, 0x03);
    call(f_0603DF26, 16);
    EXPECT_EQ(order(), (std::vector<u32>{kDraw, kRegister}));
    EXPECT_EQ(get8(kMember + field::kCredit), 0x03u);
}

TEST_F(MemberSteps, ThePlayAreaIncludesItsBounds) {
    // The off-screen mark keeps the hit test out, so the position alone decides the result.
    put16(kMember + member::kOffScreen, 0xFFFF);
    struct Case {
        u32 x, y, result;
    };
    // The limits are 0x0240 (576) in x and 0x0150 (336) in y on either side, in the high half of
    // the word. A coordinate exactly on a limit still counts as inside; one unit of the low half
    // beyond it returns 1, and then nothing is drawn.
    const Case cases[] = {{0x02400000, 0, 0}, {0x02400001, 0, 1}, {0xFDC00000, 0xFEB00000, 0},
                          {0, 0xFEAFFFFF, 1},  {0, 0x01500000, 0}, {0xFDBFFFFF, 0x01500001, 1}};
    for (const Case& c : cases) {
        put32(kMember + field::kX, c.x);
        put32(kMember + field::kY, c.y);
        EXPECT_EQ(call(f_0603DF26, 16), c.result) << std::hex << c.x << " " << c.y;
        EXPECT_EQ(seen_of(kDraw).size(), c.result == 0 ? 1u : 0u);
    }
}

TEST_F(MemberSteps, TheBounceWalksTheStepAndHoldsTheSpeed) {
    struct Case {
        u32 step, random, speed;
        u32 step_after, length;
    };
    // The draw is added to the step unless that takes it too far, and then it is subtracted: 30 +
    // 10 = 40 stands, but 40 + 15 = 55 becomes 25, and likewise on the negative side. The speed is
    // held to 0x6000..0x30000, and a length of 0 here means that no rebuild is expected.
    const Case cases[] = {
        {40, 15, 0x10000, 25, 0},        {u32(-40), u32(-15), 0x10000, u32(-25), 0},
        {30, 10, 0x6000, 40, 0},         {5, u32(-5), 0x30000, 0, 0},
        {5, 0, 0x5FFF, 5, 0x6000},       {5, 0, 0x30001, 5, 0x30000},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kMember + member::kLaunch, c.step);
        // Only y is pending, which is enough to set off the bounce.
        put32(kMember + member::kBounceX, 0);
        put32(kMember + member::kBounceY, 0x00018000);
        put32(kMember + 0xB4, 7);
        g_answers = {c.random};
        g_result[kDirection] = 0xFFFFFFC0;
        // The speed that is tested is the root routine's answer.
        g_result[kRoot] = c.speed;
        call(f_0603E028);
        EXPECT_EQ(get16(kMember + member::kLaunch), c.step_after & 0xFFFF) << c.step << " " << c.random;
        EXPECT_EQ(get32(kMember + field::kVelocityY), 0x00018000u);
        // The heading keeps the low 16 bits of the direction, and the rebuild below gets them
        // without sign extension.
        EXPECT_EQ(get16(kMember + member::kHeading), 0xFFC0u);
        const auto rebuilt = seen_of(kFromAngle);
        ASSERT_EQ(rebuilt.size(), c.length != 0 ? 1u : 0u);
        if (c.length != 0) {
            EXPECT_EQ(rebuilt[0], (Seen{kFromAngle, kMember + 0x40, 0xFFC0, c.length, rebuilt[0].r7, rebuilt[0].fifth}));
        }
        // The pending bounce is used up, so the next step doesn't apply it again.
        EXPECT_EQ(get32(kMember + member::kBounceY), 0u);
        EXPECT_EQ(get32(kMember + 0xB4), 0u);
    }
    // No pending bounce: nothing at all.
    SetUp();
    put16(kMember + member::kLaunch, 30);
    call(f_0603E028);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(get16(kMember + member::kLaunch), 30u);
}

TEST_F(MemberSteps, DeathSteps) {
    // The count release lowers the live count only for a counted member.
    struct Case {
        u32 mark, off_screen, result, count_after;
    };
    // Only the low byte of the mark counts: 0x0100 leaves the live count at 5. The result follows
    // the off-screen word instead, with -1 for 0xFFFF and 0 for both 0 and 1.
    const Case cases[] = {{0x00FF, 0xFFFF, 0xFFFFFFFF, 4}, {0x0100, 0, 0, 5}, {0, 1, 0, 5}, {0x00FF, 0, 0, 4}};
    for (const Case& c : cases) {
        put16(kLiveCounts + 4, 5);
        put16(kMember + member::kCountMark, c.mark);
        put16(kMember + member::kOffScreen, c.off_screen);
        // The index is the low half of r5: 2 selects the word at +4, and the 1 in the high half is
        // ignored.
        EXPECT_EQ(call(f_0603E0F2, 0x00010002), c.result);
        EXPECT_EQ(get16(kLiveCounts + 4), c.count_after);
    }
    // The burst mark is set whatever the test says.
    g_result[kOnScreen] = 0xFFFFFFFF;
    EXPECT_EQ(call(f_0603E67E), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kMember + member::kBurst), 1u);
    EXPECT_EQ(seen_of(kOnScreen)[0].r4, kMember + 16);
    // Debris: one draw a try, a scatter above the threshold.
    g_answers = {0x30000000, 0x30000001, 0xFFFFFFFF};
    call(f_0603E62E, 3, 0x30000000);
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kGroupSpawn, kRandom, kGroupSpawn}));
    EXPECT_EQ(seen_of(kGroupSpawn)[0], (Seen{kGroupSpawn, kMember + 16, kDebrisList, 0x140, 64, seen_of(kGroupSpawn)[0].fifth}));
    // The number of tries is a signed 16-bit value, so 0xFFFF is -1 and makes no draw, just like
    // 0.
    for (u32 tries : {0u, 0xFFFFu}) {
        call(f_0603E62E, tries, 0);
        EXPECT_TRUE(g_seen.empty());
    }
}

TEST_F(MemberSteps, TheBurstShowsEightPatternsAndEndsOnTheTwentyFifthStep) {
    put16(kSpawnEntries + 56 + spawn_entry::kColour, 0x0456);
    put16(kMember + member::kEntryIndex, 1);
    put8(kMember + field::kPhase, 2);
    put8(kMember + field::kHit, 0x95);
    // A leftover phase would upset the step count that the burst starts from 0.
    put16(kMember + member::kAnimPhase, 0x777);
    call(f_0603E196, 89);
    EXPECT_EQ(get8(kMember + field::kPhase), 3u);
    EXPECT_EQ(get16(kMember + field::kColour), 0x0456u);
    EXPECT_EQ(get16(kMember + field::kBaseColour), 0x0456u);
    EXPECT_EQ(get16(kMember + field::kPattern), 89u);
    EXPECT_EQ(get16(kMember + member::kPatternBase), 89u);
    EXPECT_EQ(get8(kMember + field::kHit), 0u);
    EXPECT_EQ(get16(kMember + member::kAnimPhase), 0u);
    for (u32 step = 1; step <= 25; step++) {
        const u32 result = call(f_0603E14C);
        EXPECT_EQ(result, step == 25 ? 1u : 0u) << step;
        // Each pattern stays for three steps: steps 1 to 3 show 89 and steps 22 to 24 show 96.
        // Step 25 would reach 97 but stays on 96, and it still moves and draws before returning 1.
        EXPECT_EQ(get16(kMember + field::kPattern), 89 + (step == 25 ? 7 : (step - 1) / 3)) << step;
        EXPECT_EQ(order(), (std::vector<u32>{kMove3, kDrawScaled}));
    }
}

} // namespace
} // namespace large_test
