// The trail emitter: its unpacked spawn words, its firings and its children.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kEmitterList = 0x06068CF4;
constexpr u32 kChildHandler = 0x06031000;
const u32 kFirst = enemies_test::slot(320);

// Each test packs the emitter's parameters with spawn_words and then steps f_060495D2 one frame at
// a time. The phase byte at 2 picks the work: 0 unpacks the words and already leaves a child, 2
// fires, and 3 does nothing. Children land in the slots from 320 up, so kFirst is where the first
// one is looked for.
class TrailEmitter : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEmitterList, kChildHandler);
        // The words 1 and 0 form an offset of 1.0 on X, one of the eight units between the emitter
        // and its first child in the set-up test.
        put_words(kEmitterList + 4, {1, 0});
        put32(kEmitterList + 8, 0);
        // A marker behind the offsets: the child's Z comes out as exactly the emitter's
        // 0x00300000, so this long must not be added to it.
        put32(kEmitterList + 12, 0x5A5A5A5A);
        put8(kEnemy, 1);
        put8(kEnemy + 2, 0);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kY, 0x00200000);
        put32(kEnemy + field::kZ, 0x00300000);
        // Credit and hit class start at nonzero values so that their clearing during set-up can be
        // seen.
        put8(kEnemy + field::kCredit, 3);
        put8(kEnemy + field::kHitClass, 3);
    }
    // w94 holds the climb in its top nibble and the heading in its low byte. w112 holds the step
    // in its high byte and the count in its low one. w114 holds the turn in its top nibble, the
    // mode in bit 7 and the interval in the seven bits below. v76 is the child's speed factor in
    // mode 1, while in mode 0 v76 and v80 are its velocity as they stand.
    void spawn_words(u32 w94, u32 w112, u32 w114, u32 v76 = 0x00000040, u32 v80 = 0) {
        put16(kEnemy + field::kHeading, w94);
        put16(kEnemy + field::kControl, w112);
        put16(kEnemy + field::kWord114, w114);
        put32(kEnemy + field::kWorkX, v76);
        put32(kEnemy + field::kWorkY, v80);
    }
};

TEST_F(TrailEmitter, SetUpUnpacksTheSpawnWordsAndLeavesTheFirstChild) {
    spawn_words(0xF012, 0x0302, 0x1083);
    g_random = {0xFFFFFFFF};
    frame(f_060495D2);
    EXPECT_EQ(get8(kEnemy + 16), 32u);
    EXPECT_EQ(get8(kEnemy + field::kCredit), 0u);
    EXPECT_EQ(get8(kEnemy + field::kHitClass), 0u);
    // The top nibble of 0xF012 is read signed, so F is a climb of -1.0 at each firing.
    EXPECT_EQ(get32(kEnemy + field::kVelocityZ), 0xFFFF0000u);
    EXPECT_EQ(get16(kEnemy + field::kHeading), 0x1200u);
    EXPECT_EQ(get16(kEnemy + field::kWord122), 2u);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 1u);
    // 0x83 splits into mode 1, held in word 116, and interval 3.
    EXPECT_EQ(get16(kEnemy + field::kWord124), 3u);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 0u);
    EXPECT_EQ(get16(kEnemy + field::kControl), 0x0030u);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 0x1000u);
    // The step byte 3 becomes 0x30 in the control word, and 0x30 x 40 = 1920 is the step length.
    EXPECT_EQ(get16(kEnemy + field::kWord88), 0x30u * 40);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    // The child at the unmoved emitter plus the list's offset and up to 7 units.
    EXPECT_EQ(handler(kFirst), kChildHandler);
    EXPECT_EQ(get8(kFirst + 2), 0u);
    EXPECT_EQ(get32(kFirst + field::kX), 0x00180000u);
    EXPECT_EQ(get32(kFirst + field::kY), 0x00200000u);
    EXPECT_EQ(get32(kFirst + field::kZ), 0x00300000u);
    EXPECT_EQ(get16(kFirst + field::kControl), 0x0030u);
    EXPECT_EQ(get32(kFirst + field::kVelocityZ), 0u);
    // A quarter turn away from the turn: direction 0x1200 - 0x4000 = 0xD2.
    EXPECT_EQ(get32(kFirst + field::kVelocityX), u32((0x100 + 0xD2) * 0x40));
    EXPECT_EQ(get32(kFirst + field::kVelocityY), u32(-(0x140 + 0xD2) * 0x40));
    // The set-up frame leaves a child but neither moves nor turns the emitter; both begin with the
    // first firing of phase 2.
    EXPECT_EQ(get32(kEnemy + field::kX), 0x00100000u);
}

TEST_F(TrailEmitter, CountPlusTwoChildrenOneEveryIntervalPlusOneFrames) {
    struct Case {
        u32 count, interval;
        std::vector<u32> spawn_frames;
    };
    // Count 2 with interval 3 gives four children, one every fourth frame. 127 is the largest
    // interval the seven bits can hold.
    const Case cases[] = {{0, 0, {0, 1}}, {2, 3, {0, 4, 8, 12}}, {1, 127, {0, 128, 256}}};
    for (const Case& c : cases) {
        SetUp();
        spawn_words(0x0000, 0x0100 | c.count, c.interval);
        std::vector<u32> frames;
        u32 f = 0;
        for (; get8(kEnemy) != 0 && f < 400; f++) {
            // A random number is drawn only when a child is made, so a rise in that count marks a
            // spawning frame. The limit of 400 ends the loop if the emitter never frees itself;
            // the longest case needs 257 frames.
            const u32 before = count(kRandom);
            frame(f_060495D2);
            if (count(kRandom) != before) frames.push_back(f);
        }
        EXPECT_EQ(frames, c.spawn_frames) << c.count << " " << c.interval;
        // The emitter goes in the same frame as its last child, and f has already been advanced
        // once past that frame.
        EXPECT_EQ(f - 1, c.spawn_frames.back());
        EXPECT_EQ(handler(kEnemy), 0u); // only the active byte is cleared
    }
}

TEST_F(TrailEmitter, AFiringTurnsStepsClimbsAndJittersTheChild) {
    struct Case {
        u32 w94, w112, w114;
        u32 heading;   // after the firing
        i32 step;      // the step length as the step reads it
        u32 direction; // of the child's velocity, mode 1
        u32 z;
    };
    // The step is kept in 16 bits and read signed: 0x33 x 640 = 32640 still fits, 0x34 x 640 =
    // 33280 reads as -32256, and 0x67 x 640 = 65920 wraps to 384.
    const Case cases[] = {
        {0x1012, 0x0100, 0x1080, 0x2200, 640, 0xE2, 0x00310000},    // turn left: heading - 0x4000
        {0x0012, 0x3300, 0xF080, 0x0200, 32640, 0x42, 0x00300000},  // turn right: heading + 0x4000
        {0xF012, 0x3400, 0x0080, 0x1200, -32256, 0xD2, 0x002F0000}, // 52 x 640 read back negative
        {0x0012, 0x6700, 0x0080, 0x1200, 384, 0xD2, 0x00300000},
    };
    for (const Case& c : cases) {
        SetUp();
        spawn_words(c.w94, c.w112, c.w114);
        g_random = {0};
        frame(f_060495D2);
        // The set-up child's slot is freed so that the child of the firing lands in kFirst again.
        put8(kFirst, 0);
        g_random = {0x000B0000};
        frame(f_060495D2);
        const i32 h = i32(c.heading >> 8);
        EXPECT_EQ(get16(kEnemy + field::kHeading), c.heading) << std::hex << c.w112;
        // The turn comes before the step: in the first case the new heading 0x22 gives 0x122 x 640
        // = 0x2D500, so X ends at 0x0012D500. The child is then placed from the moved position.
        EXPECT_EQ(get32(kEnemy + field::kX), u32(0x00100000 + (0x100 + h) * c.step));
        EXPECT_EQ(get32(kEnemy + field::kY), u32(0x00200000 - (0x140 + h) * c.step));
        EXPECT_EQ(get32(kEnemy + field::kZ), c.z);
        EXPECT_EQ(get32(kFirst + field::kX), get32(kEnemy + field::kX) + 0x000C0000);
        EXPECT_EQ(get32(kFirst + field::kVelocityX), u32((0x100 + i32(c.direction)) * 0x40));
    }
}

TEST_F(TrailEmitter, ModeZeroGivesEveryChildTheSameVelocity) {
    spawn_words(0x0012, 0x0101, 0x0000, 0x00012345, 0xFFFE0000);
    // A leftover in the slot shows that the child's Z velocity is written as zero and not just
    // left alone.
    put32(kFirst + field::kVelocityZ, 0x777);
    frame(f_060495D2);
    frame(f_060495D2);
    for (const u32 s : {kFirst, enemies_test::slot(321)}) {
        EXPECT_EQ(get32(s + field::kVelocityX), 0x00012345u);
        EXPECT_EQ(get32(s + field::kVelocityY), 0xFFFE0000u);
        EXPECT_EQ(get32(s + field::kVelocityZ), 0u);
    }
}

TEST_F(TrailEmitter, AFullRangeSkipsTheChildButCountsTheFiring) {
    spawn_words(0x1012, 0x0101, 0x1000);
    only_free(0, 0);
    frame(f_060495D2);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    frame(f_060495D2);
    frame(f_060495D2);
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(get8(kEnemy), 0u); // freed after its three attempts
    // Only the two firings after set-up turn the emitter: 0x1200 + 2 x 0x1000.
    EXPECT_EQ(get16(kEnemy + field::kHeading), 0x3200u);
}

TEST_F(TrailEmitter, LaterPhasesChangeNothing) {
    spawn_words(0x1012, 0x0101, 0x1000);
    put8(kEnemy + 2, 3);
    frame(f_060495D2);
    EXPECT_TRUE(g_calls.empty());
    // The heading is still the packed word, so phase 3 does not unpack it either.
    EXPECT_EQ(get16(kEnemy + field::kHeading), 0x1012u);
    EXPECT_EQ(get8(kEnemy), 1u);
}

} // namespace
} // namespace family_test
