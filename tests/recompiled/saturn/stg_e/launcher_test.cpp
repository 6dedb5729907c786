// The launcher: its set-up, the launch beat and the children's places and
// variants, the end of the standing phase and of the scripted flight, the
// sinking loops, the departure run and the choice of draw by z.
#include "tests/recompiled/saturn/stg_e/scripted_flyer_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 50 * 192;
constexpr u32 kChild = 0x0607DEF8 + 210 * 192;
// Start of the routine under test. Return addresses are checked as offsets from it, which tells
// apart two calls to the same callee.
constexpr u32 kBase = 0x060E624C;
constexpr u32 kSpawn = 0x060323E8;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kNear = 0x0600EB0C;
constexpr u32 kFlat = 0x0600F1BC;
constexpr u32 kRemainder = 0x060566F0;
// The answer from kAnimate that the sinking phase counts as one finished loop.
constexpr u32 kLoop = 0x80000001;

// Starts each test with a live launcher in phase 0, cue 0 and z = 0. The spawn call hands out
// kChild unless a test answers otherwise. Both slots are filled with patterns first, so a field
// that still holds 0x5555 or 0x6666 was not written.
class LauncherTest : public ScriptedFlyerTest {
  protected:
    void SetUp() override {
        ScriptedFlyerTest::SetUp();
        note<kVelocity>();
        note<kSpawn>({kChild});
        note<kRandom>();
        note<kNear>();
        note<kFlat>();
        for (u32 i = 0; i < 192; i += 4) {
            put32(kObj + i, 0x55555555);
            put32(kChild + i, 0x66666666);
        }
        put_bytes(kObj, {1, 0, 0});
        put_bytes(kObj + 19, {0});
        put32(kObj + 60, 0);
    }
    // The call log covers one frame at a time, which is why the tests can count calls per frame
    // without clearing it.
    void frame() { step(p_stg_e::f_060E624C, kObj); }
    // The frame counter at +124 drives the launch beat. With the default of 0 a launch would be
    // due, so phases that must not launch are tested on a frame where the beat would fall.
    void at_phase(u8 phase, u16 frames = 0) {
        put_bytes(kObj + 2, {phase});
        put16(kObj + 124, frames);
    }
};

// Phase 0 runs on into phase 1 within the same frame: the counter starts at 0, which is a launch
// beat, and ends the frame at 1.
TEST_F(LauncherTest, first_frame_sets_up_and_launches_at_once) {
    answer(kRandom, {0x12810000, 0x00000034});
    put32(0x0609010C, 0x00000010);
    frame();
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 20), 1u);
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get16(kObj + 24), 0x0100u);
    EXPECT_EQ(get16(kObj + 98), 0x0100u);
    EXPECT_EQ(get32(kObj + 108), 0x060EF71Cu);
    EXPECT_EQ(get16(kObj + 32), 0u);
    EXPECT_EQ(get16(kObj + 116), 0u);
    EXPECT_EQ(get16(kObj + 122), 0u);
    EXPECT_EQ(get16(kObj + 124), 1u);
    EXPECT_EQ(get16(kObj + 126), 7u);
    ASSERT_EQ(callees(), (std::vector<u32>{kScript, kMovementStart, kSpawn, kRandom, kRandom, kNear}));
    const auto& l = scene_log();
    EXPECT_EQ(l[0].r5, 0x060EA8E4u);
    EXPECT_EQ(l[1].r4, kObj);
    EXPECT_EQ(l[1].r5, 0x060356FCu);
    EXPECT_EQ(l[2].r4, kObj);
    EXPECT_EQ(l[2].r5, 0x060E5C16u);
    EXPECT_EQ(l[2].r6, 208u);
    EXPECT_EQ(l[2].r7, 48u);
    EXPECT_EQ(l[2].pr, kBase + 0xBE);
    EXPECT_EQ(l[5].r4, kObj + 16);
    EXPECT_EQ(l[5].r5, 0x00100000u);
    // The draw gets the caller's own return address, so it is reached by a tail jump and must stay
    // the last thing the frame does.
    EXPECT_EQ(l[5].pr, kReturn);
    EXPECT_EQ(get32(kChild + 52), 0x00018000u);
    EXPECT_EQ(get32(kChild + 56), 0x00E00000u);
    EXPECT_EQ(get16(kChild + 112), 1u);
    EXPECT_EQ(get16(kChild + 114), 1u);
    EXPECT_EQ(ticks(), 6); // five calls and the remainder
}

TEST_F(LauncherTest, children_take_their_place_and_variant_from_two_draws) {
    struct Case {
        u32 r1, r2, frame_counter;
        u32 x;
        // x is bits 16 to 23 of the first draw times 1.5, less 192.0: 0x81 gives 193.5 - 192 =
        // 1.5, or 0x00018000. The variant is the low byte of the second draw times 5, over 256:
        // 0x33 gives 255 / 256 = 0 and 0x34 gives 260 / 256 = 1. The flag is bit 4 of the frame
        // counter, so 0xEF gives 0 and 0x10 gives 1.
        u16 variant, flag;
    } const cases[] = {
        {0x00000000, 0x00, 0x00, 0xFF400000, 0, 0}, {0xFFFFFFFF, 0xFF, 0xEF, 0x00BE8000, 4, 0},
        {0x00800000, 0x33, 0x30, 0x00000000, 0, 1}, {0x007F0000, 0x34, 0x10, 0xFFFE8000, 1, 1},
        {0x00810000, 0xCD, 0x00, 0x00018000, 4, 0}, {0x00010000, 0x99, 0xFFFFFFFF, 0xFF418000, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r1);
        at_phase(1, 40);
        answer(kRandom, {k.r1, k.r2});
        put32(0x0609010C, k.frame_counter);
        frame();
        ASSERT_EQ(count(kRandom), 2u);
        EXPECT_EQ(calls_of(kRandom)[0].pr, kBase + 0xCA);
        EXPECT_EQ(calls_of(kRandom)[1].pr, kBase + 0xE8);
        EXPECT_EQ(get32(kChild + 52), k.x);
        EXPECT_EQ(get16(kChild + 112), k.variant);
        EXPECT_EQ(get16(kChild + 114), k.flag);
    }
}

// A launch falls where the counter, read before it is raised, is a multiple of 20: frame 1 reads
// 0, frame 21 reads 20. The phase changes at the end of frame 162, so movement is first seen in
// frame 163. The launch in frame 181 shows that the beat carries on into the flight.
TEST_F(LauncherTest, launches_every_20_frames_and_stands_for_162_frames) {
    std::vector<int> launches;
    int moving = 0;
    for (int f = 1; f <= 200; f++) {
        frame();
        if (count(kSpawn) != 0) launches.push_back(f);
        if (count(kMove) != 0 && moving == 0) moving = f;
        if (f == 161) {
            EXPECT_EQ(get8(kObj + 2), 1u);
        }
        if (f == 162) {
            EXPECT_EQ(get8(kObj + 2), 2u);
        }
    }
    EXPECT_EQ(launches, (std::vector<int>{1, 21, 41, 61, 81, 101, 121, 141, 161, 181}));
    EXPECT_EQ(moving, 163);
}

// A spawn answer of 0 means no child: nothing is written and no random number is used up. The
// counter still goes from 20 to 21, so the missed launch is not tried again on the next frame.
TEST_F(LauncherTest, a_full_slot_range_skips_the_launch_and_draws_nothing_at_random) {
    answer(kSpawn, {0});
    at_phase(1, 20);
    frame();
    EXPECT_EQ(count(kSpawn), 1u);
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(get32(kChild + 52), 0x66666666u);
    EXPECT_EQ(get16(kObj + 124), 21u);
    at_phase(1, 21);
    frame();
    EXPECT_EQ(count(kSpawn), 0u);
}

TEST_F(LauncherTest, scripted_flight_ends_only_on_flag_word_two) {
    struct Case {
        u16 flags;
        // The whole word must equal 2. 3 and 0x0102 also have bit 1 set, yet the flight goes on.
        u8 phase;
    } const cases[] = {{0, 2}, {1, 2}, {2, 3}, {3, 2}, {0x0102, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        at_phase(2, 180);
        put16(kObj + 116, k.flags);
        frame();
        EXPECT_EQ(get8(kObj + 2), k.phase);
        // The launch beat still holds in the frame the flight ends.
        EXPECT_EQ(callees(), (std::vector<u32>{kMovement, kMove, kSpawn, kRandom, kRandom, kNear}));
        EXPECT_EQ(calls_of(kMovement)[0].r4, kObj);
        EXPECT_EQ(calls_of(kMove)[0].r4, kObj);
    }
}

TEST_F(LauncherTest, sinking_counts_ten_loops_while_z_falls_to_its_floor) {
    struct Case {
        u32 z;
        // While z is above -256.0, signed, a frame takes 6.0 from z and adds 1.0 to y. The test
        // comes before the step, so 0xFF000001 still sinks and ends below the floor at 0xFEFA0001;
        // from the floor down, both z and y stay put.
        u32 z_after, y_after;
    } const cases[] = {
        {0, 0xFFFA0000, 0x00010001},
        {0xFF000001, 0xFEFA0001, 0x00010001},
        {0xFF000000, 0xFF000000, 0x00000001},
        {0x80000000, 0x80000000, 0x00000001},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        at_phase(3);
        put32(kObj + 56, 1);
        put32(kObj + 60, k.z);
        frame();
        EXPECT_EQ(get32(kObj + 60), k.z_after);
        EXPECT_EQ(get32(kObj + 56), k.y_after);
        EXPECT_EQ(callees(), (std::vector<u32>{kAnimate, kFlat}));
    }
    at_phase(3);
    // Clears the fill pattern from the loop count, which has to start at 0 for the tenth loop to
    // end the phase.
    put16(kObj + 122, 0);
    answer(kAnimate, {kLoop});
    for (int loop = 1; loop <= 10; loop++) {
        frame();
        EXPECT_EQ(get8(kObj + 2), loop == 10 ? 4u : 3u);
    }
    EXPECT_EQ(get16(kObj + 122), 10u);
    ASSERT_EQ(count(kScript), 1u);
    EXPECT_EQ(calls_of(kScript)[0].r5, 0x060EA970u);
    EXPECT_EQ(calls_of(kScript)[0].pr, kBase + 0x132);
}

TEST_F(LauncherTest, departure_raises_z_back_and_follows_the_cues) {
    struct Case {
        u8 cue;
        u32 z;
        u16 speed;
        u8 phase;
        u32 z_after;
        // z gains 6.0 while it is negative and is not clamped, so -3.0 becomes 3.0. The draw is
        // chosen from the new z: kNear for exactly 0, kFlat for anything else on either side. Cue
        // 1 takes 16 from the speed, cue 2 adds 8, cue 3 brings 0x0200 to 0x0600 and starts phase
        // 5, and 99 is ignored.
        u32 draw;
    } const cases[] = {
        {0, 0xFFFA0000, 0x0200, 4, 0, kNear},
        {1, 0xFFFD0000, 0x01F0, 4, 0x00030000, kFlat},
        {2, 0, 0x0208, 4, 0, kNear},
        {3, 0x00010000, 0x0600, 5, 0x00010000, kFlat},
        {99, 0xFF000000, 0x0200, 4, 0xFF060000, kFlat},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cue));
        at_phase(4);
        put_bytes(kObj + 19, {k.cue});
        put32(kObj + 60, k.z);
        put16(kObj + 88, 0x0200);
        frame();
        EXPECT_EQ(get16(kObj + 88), k.speed);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        EXPECT_EQ(get32(kObj + 60), k.z_after);
        // The velocity is worked out again just on frames where a cue changed the speed; phase 5
        // does it without a cue.
        EXPECT_EQ(count(kVelocity), k.cue >= 1 && k.cue <= 3 ? 1u : 0u);
        EXPECT_EQ(count(kSound), k.cue == 3 ? 1u : 0u);
        EXPECT_EQ(callees().back(), k.draw);
        EXPECT_EQ(count(kMove), 1u);
        EXPECT_EQ(count(kSpawn), 0u);
    }
}

// The speed is 16 bits wide and wraps: 0xFFE0 + 0x40 = 0x0020.
TEST_F(LauncherTest, acceleration_adds_64_a_frame_without_limit) {
    at_phase(5);
    put16(kObj + 88, 0xFFE0);
    frame();
    EXPECT_EQ(get16(kObj + 88), 0x0020u);
    EXPECT_EQ(callees(), (std::vector<u32>{kAnimate, kVelocity, kMove, kNear}));
}

TEST_F(LauncherTest, other_phases_return_at_once) {
    at_phase(6);
    frame();
    EXPECT_TRUE(scene_log().empty());
}

} // namespace
} // namespace stg_e_test
