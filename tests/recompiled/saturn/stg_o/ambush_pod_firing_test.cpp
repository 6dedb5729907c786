// The ambush pod's firing cycle: the lengths of its four stages, the eight
// fans of the fan variant from the frame's copy of their list, the hold
// word, the aimed group's depth band, and the hand-back at the end.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kFanList = 0x060ED858, kAimedList = 0x06071DAC;
constexpr u32 kAim = 0x06031B90, kParts = 0x060324A4;
constexpr u32 kHold = 90, kSpawnWord = 112, kLastFan = 114, kMode = 116, kStep = 124, kPhaseWord = 126;
using Aim = Answer<kAim>;

// The linked parts: records the call and the first long of the list it got.
void parts(SH2Context& c) {
    log().push_back({kParts, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    log().push_back({kParts, get32(c.r[5]), get32(c.r[5] + 44), 0, 0, 0});
    c.r[0] = 0;
    rts(c);
}

// The tests put a pod at a chosen stage with start(), run single frames or a whole cycle, and
// judge the result from the spawn log and the pod's fields. Bits 8 and 9 of the spawn word hold
// the stage (0 opening, 1 holding, 2 firing, 3 closing), and bit 10 selects the fan variant.
class PodFiringTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kAim, Aim::fn);
        stand_in(kParts, parts);
        Aim::value() = 0x4500;
        put32(kFanList, 0x06013330);
        // This is the last long of the 48 bytes that are copied; finding it in the copy along with
        // the first shows that the list was taken whole.
        put32(kFanList + 44, 0x0BADF00D);
        put32(0x060D6E68, 0); // the wrap flag
    }
    // The pod as its handler hands it over: picture 8, phase word 0x700.
    void start(u16 spawn) {
        put_bytes(kObj, {0xD5, 0, 2, 0});
        put16(kObj + kSpawnWord, spawn);
        put16(kObj + kPattern, 8);
        put16(kObj + kStep, 0x80);
        put16(kObj + kPhaseWord, 0x700);
        put16(kObj + kMode, 0x0012);
        put16(kObj + kHold, 0);
        put32(kObj + kZ, 0);
    }
    // Calls the routine directly with the object in r4 and checks that it gives back the saved
    // registers, stack pointer, return address and MACL as it found them.
    void frame() {
        mark_saved();
        ctx.r[4] = kObj;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.macl = 0x2468ACE0;
        p_stg_o::f_060E6A6C(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.macl, 0x2468ACE0u);
    }
    u32 stage() const { return get16(kObj + kSpawnWord) & 0x300; }
    // Frames in each stage until the pod leaves the cycle.
    std::vector<int> run_cycle() {
        std::vector<int> frames(4, 0);
        for (int n = 0; n < 1000 && get8(kObj + kPhase) == 2; n++) {
            frames[stage() >> 8]++;
            frame();
        }
        return frames;
    }
    // Picks out the first record of each pair by its object address; the second record carries
    // list contents in r4 instead. Writing the bound as i + 1 < size also copes with an empty log,
    // where size - 1 would wrap round.
    std::vector<Call> spawns() const {
        std::vector<Call> out;
        const std::vector<Call>& l = log();
        for (size_t i = 0; i + 1 < l.size(); i++)
            if (l[i].address == kParts && l[i].r4 == kObj) out.push_back(l[i]);
        return out;
    }
};

TEST_F(PodFiringTest, the_fan_cycle_fires_eight_fans_turning_back_then_sends_the_pod_away) {
    start(0x0405);
    const std::vector<int> frames = run_cycle();
    // Holding and firing each run through eight pictures of 0x100 phase units at 48 a frame: 2048
    // / 48 is 42.67, hence 43 frames.
    EXPECT_EQ(frames, (std::vector<int>{31, 43, 43, 34}));
    const std::vector<Call> fans = spawns();
    ASSERT_EQ(fans.size(), 8u);
    // Each fan turns back by 0x0A00, so the eighth stands at -7 x 0x0A00 = -0x4600, which is
    // 0xBA00 in 16 bits. The routine receives the value sign-extended.
    const u16 headings[] = {0x0000, 0xF600, 0xEC00, 0xE200, 0xD800, 0xCE00, 0xC400, 0xBA00};
    for (size_t i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        // The frame takes 52 bytes under the saved registers. Its lowest long holds the stacked
        // argument 64, so the list copy begins 4 bytes above it.
        EXPECT_EQ(fans[i].r5, kStack - 32 - 52 + 4); // the frame's copy, below eight saved longs
        EXPECT_EQ(fans[i].r6, exts16(headings[i]));
        EXPECT_EQ(fans[i].r7, 0x100u);
        EXPECT_EQ(fans[i].stacked, 64u);
    }
    const std::vector<Call> lists = calls_to(kParts);
    // Index 1 is the second record of the first call, holding the first and last long of the list
    // copy.
    EXPECT_EQ(lists[1].r4, 0x06013330u);
    EXPECT_EQ(lists[1].r5, 0x0BADF00Du);
    EXPECT_EQ(get8(kObj + kPhase), 3u);
    EXPECT_EQ(get16(kObj + kMode), 0xC000u);
    EXPECT_EQ(get16(kObj + kSpawnWord), 0x0405u);
    EXPECT_EQ(get16(kObj + kStep), 0x80u);
    EXPECT_EQ(get16(kObj + kPhaseWord), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 32u);
    EXPECT_TRUE(calls_to(kAim).empty());
}

// The step loses 12 with each picture; after 56 it would be 44, but it stops at 48. Only changes
// are collected, so how long a picture lasts doesn't matter here.
TEST_F(PodFiringTest, opening_slows_with_each_picture_down_to_48) {
    start(0);
    std::vector<u32> steps;
    while (stage() == 0) {
        frame();
        if (steps.empty() || steps.back() != get16(kObj + kStep)) steps.push_back(get16(kObj + kStep));
    }
    EXPECT_EQ(steps, (std::vector<u32>{128, 116, 104, 92, 80, 68, 56, 48}));
    EXPECT_EQ(get16(kObj + kPattern), 16u);
    EXPECT_EQ(get16(kObj + kAngle), 0u);
    EXPECT_EQ(get16(kObj + kPhaseWord), 0u);
}

TEST_F(PodFiringTest, a_hold_word_stops_holding_and_firing_but_not_opening_or_closing) {
    start(0x0400);
    put16(kObj + kHold, 1);
    // Opening takes 31 of these frames. The other nine are spent held in the next stage, whose
    // picture must then stand still.
    for (int n = 0; n < 40; n++)
        frame();
    EXPECT_EQ(stage(), 0x100u); // opening ran through
    const u32 pattern = get16(kObj + kPattern);
    frame();
    EXPECT_EQ(get16(kObj + kPattern), pattern);
    // Stage 2 with the fan bit, at its first picture. One fan still leaves at heading 0, but the
    // picture doesn't move on under the hold, and the four frames that follow must not fire for
    // the same picture again.
    put16(kObj + kSpawnWord, 0x0600);
    put16(kObj + kPattern, 17);
    for (int n = 0; n < 5; n++)
        frame();
    EXPECT_EQ(spawns().size(), 1u);
    EXPECT_EQ(spawns()[0].r6, 0u);
    EXPECT_EQ(get16(kObj + kPattern), 17u);
    put16(kObj + kSpawnWord, 0x0700);
    put16(kObj + kPattern, 25);
    frame();
    EXPECT_NE(get16(kObj + kPhaseWord), 0u); // closing advanced
}

// The band is open at both ends: a depth of exactly 2.0 or -2.0 holds fire, and one unit nearer to
// 0 fires. A shot cuts the stage short and goes straight to closing at picture 25 with a cleared
// phase word; without one the phase word just advances by its step of 48.
TEST_F(PodFiringTest, the_aimed_group_leaves_once_inside_the_depth_band) {
    struct Case {
        u32 z;
        bool fires;
    } const cases[] = {
        {0x00020000, false}, {0xFFFE0000, false}, {0x0001FFFF, true}, {0xFFFE0001, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        log().clear();
        start(0x0200);
        put16(kObj + kPattern, 17);
        put16(kObj + kPhaseWord, 0);
        put16(kObj + kStep, 48);
        put32(kObj + kZ, c.z);
        frame();
        const std::vector<Call> s = spawns();
        ASSERT_EQ(s.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(stage(), c.fires ? 0x300u : 0x200u);
        EXPECT_EQ(get16(kObj + kPattern), c.fires ? 25u : 17u);
        EXPECT_EQ(get16(kObj + kPhaseWord), c.fires ? 0u : 48u);
        if (!c.fires) continue;
        EXPECT_EQ(s[0], (Call{kParts, kObj, kAimedList, 0x4500, 0x100, 64}));
        ASSERT_EQ(calls_to(kAim).size(), 1u);
        EXPECT_EQ(calls_to(kAim)[0].r4, kObj + 16);
    }
}

// Firing then lasts its full 43 frames, as no shot cuts it short. The pod goes back to phase 1
// with its mode kept, unlike the fan cycle, which ends in phase 3 with mode 0xC000.
TEST_F(PodFiringTest, an_aimed_cycle_out_of_the_band_ends_without_a_shot_and_waits_again) {
    start(0x0100);
    put32(kObj + kZ, fx(30));
    put16(kObj + kStep, 48);
    put16(kObj + kPattern, 17);
    put16(kObj + kPhaseWord, 0);
    const std::vector<int> frames = run_cycle();
    EXPECT_EQ(frames, (std::vector<int>{0, 43, 43, 34}));
    EXPECT_TRUE(spawns().empty());
    EXPECT_EQ(get8(kObj + kPhase), 1u);
    EXPECT_EQ(get16(kObj + kMode), 0x0012u);
    EXPECT_EQ(get16(kObj + kSpawnWord), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 32u);
    EXPECT_EQ(get16(kObj + kStep), 0x80u);
}

} // namespace
} // namespace stg_o_test
