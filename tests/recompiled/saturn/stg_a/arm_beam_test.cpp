// The arm beam: set-up and charge with its script and sounds, the growth,
// the full beam with its hit line and debris, the shrink, and the drawing's
// part patterns.
#include "recompiled/saturn/stg_a/effect_objects.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kFollow = 0x06015E5E;
constexpr u32 kByProgress = 0x0602AF0C;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSoundStart = 0x0605068C;
constexpr u32 kSoundStop = 0x060507A6;
constexpr u32 kQueue = 0x0600F03E;
constexpr u32 kDebris = 0x0602BF68;
constexpr u32 kAim = 0x06034D68;
constexpr u32 kHitLine = 0x0602819E;
constexpr u32 kPoint = 0x060160E0;
constexpr u32 kChain = 0x06010BE8;
constexpr u32 kScript = 0x060E6324;
constexpr u32 kExtend = 0x060E636C;
constexpr u32 kRetract = 0x060E63A8;
constexpr u32 kParts = 0x060E7C94;
// Where the routine's own stack frame is expected to start. The drawing test compares addresses
// inside it, so a change to the registers it pushes or to its frame size shows up there.
constexpr u32 kFrame = kStack - 12 - 20;

// Calls to the recorded routines land in log() in the order made, and queue() supplies their
// answers, so the tests can check both the sequence and the arguments.
class ArmBeamTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kFollow>();
        record<kByProgress>();
        record<kDirection>();
        record<kSoundStart>();
        record<kSoundStop>();
        record<kQueue>();
        record<kDebris>();
        record<kAim>();
        record<kHitLine>();
        record<kPoint>();
        record<kChain>();
        // The two colour words, picked by whether the countdown is even (first) or odd (second).
        put_words(0x060E6988, {0x0A10, 0x0B20});
        // Zoom words read one a frame; 0xFFFE is -2, a byte offset back from its own place to
        // 0x0200, which then repeats.
        put_words(kScript, {0x0100, 0x0200, 0xFFFE, 0x0300});
        // Length and zoom pairs, ended by a zero length. The end word is therefore at kExtend + 8
        // here and at kRetract + 4 in the next list.
        put_words(kExtend, {0x0040, 0x0050, 0x0080, 0x0090, 0});
        put_words(kRetract, {0x0030, 0x0020, 0});
        // With the slot at x 30 and z 40, the camera at 10 and 100 gives the differences 20 and
        // -60 that the set-up test expects as the direction arguments.
        put32(p_mnk::kCameraPosition, fx(10));
        put32(p_mnk::kCameraPosition + 8, fx(100));
        put32(kSlot + 0x34, fx(30));
        put32(kSlot + 0x3C, fx(40));
        put16(kSlot + 0x72, 0x0777);
    }
    // Puts the slot into a given phase with its countdown and list pointer. Heading 0x1000 is
    // restored too, because a run can turn it by 0x8000.
    void beam(u8 phase, u16 countdown, u32 read) {
        put_bytes(kSlot, {0x7D, 0, phase});
        put16(kSlot + 0x7A, countdown);
        put32(kSlot + 0xA0, read);
        put16(kSlot + 0x5E, 0x1000);
    }
};

// Phase 0 falls through into the first charge frame, so the checks see values already stepped
// once: the charge counter 5 is down to 4, and the countdown 5 + 100 = 105 is down to 104.
TEST_F(ArmBeamTest, set_up_starts_the_charging_sound_and_runs_the_first_charge_frame) {
    queue(kByProgress, {5, 100});
    queue(kDirection, {0x10});
    queue(kSoundStart, {0x0042});
    beam(0, 0, 0);
    run(p_stg_a::f_060E198C);
    EXPECT_EQ(order(),
              (std::vector<u32>{kFollow, kByProgress, kByProgress, kDirection, kSoundStart, kQueue}));
    EXPECT_EQ(log()[1].r4, 80u);
    EXPECT_EQ(log()[1].r5, 30u);
    EXPECT_EQ(log()[2].r4, 70u);
    EXPECT_EQ(log()[2].r5, 120u);
    EXPECT_EQ(log()[3].r4, fx(20));
    EXPECT_EQ(log()[3].r5, fx(-60));
    EXPECT_EQ(log()[4].r4, 0x8027u);
    // The sound side is the direction plus 0x40, kept to seven bits: 0x10 + 0x40 = 0x50.
    EXPECT_EQ(log()[4].r5, 0x50u);
    EXPECT_EQ(get8(kSlot), 0x7Du);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x72), 0x0042u);
    EXPECT_EQ(get16(kSlot + 0x7C), 4u);
    EXPECT_EQ(get16(kSlot + 0x7A), 104u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x0100u);
    // The slot came in with a null list pointer, so set-up loaded the script and the first frame
    // took one word from it.
    EXPECT_EQ(get32(kSlot + 0xA0), kScript + 2);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x8D00u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0B20u); // countdown 105 was odd
    EXPECT_EQ(get16(kSlot + 0x16), 0x1080u);
    EXPECT_EQ(get16(kSlot + 0x58), 0x2000u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get8(kSlot + 0x98), 40u);
    EXPECT_EQ(get16(kSlot + 0x92), 40u);
}

TEST_F(ArmBeamTest, the_sound_side_wraps) {
    queue(kByProgress, {5, 100});
    queue(kDirection, {0x40});
    beam(0, 0, 0);
    run(p_stg_a::f_060E198C);
    // 0x40 + 0x40 = 0x80, which the seven-bit mask brings back to 0.
    EXPECT_EQ(calls_to(kSoundStart)[0].r5, 0u);
}

// The second case starts on the jump word: kScript + 4 - 2 leads to 0x0200, and stepping past that
// word ends at kScript + 4 again, so the zoom holds until the charge counter runs out.
TEST_F(ArmBeamTest, the_charge_script_follows_one_backward_jump) {
    struct Case {
        u32 read;
        u16 zoom;
        u32 read_after;
    } const cases[] = {{kScript, 0x0100, kScript + 2},
                       {kScript + 4, 0x0200, kScript + 4},
                       {kScript + 6, 0x0300, kScript + 8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.read - kScript);
        beam(1, 10, k.read);
        put16(kSlot + 0x7C, 3);
        run(p_stg_a::f_060E198C);
        EXPECT_EQ(get16(kSlot + 0x62), k.zoom);
        EXPECT_EQ(get32(kSlot + 0xA0), k.read_after);
        EXPECT_EQ(get16(kSlot + 0x7C), 2u);
    }
}

TEST_F(ArmBeamTest, the_last_charge_frame_switches_to_the_beam_sound) {
    // 0xFFF0 is -16 as a signed word. It ends the charge just as 0 does, so the counter must be
    // compared as signed.
    for (u16 counter : {0, 0xFFF0}) {
        SCOPED_TRACE(counter);
        log().clear();
        // Answers left over from the previous pass would otherwise be handed to this pass's calls.
        results().clear();
        queue(kSoundStart, {0x0099});
        beam(1, 10, kScript);
        put16(kSlot + 0x7C, counter);
        put16(kSlot + 0x62, 0x0123);
        put16(kSlot + 0x72, 0x0777);
        run(p_stg_a::f_060E198C);
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kSoundStop, kDirection, kSoundStart, kQueue}));
        // The old sound is stopped by the handle kept at 0x72 before the new handle replaces it;
        // the other order would lose the charging sound.
        EXPECT_EQ(log()[1].r4, 0x0777u);
        EXPECT_EQ(log()[3].r4, 0x802Du);
        EXPECT_EQ(get16(kSlot + 0x72), 0x0099u);
        EXPECT_EQ(get16(kSlot + 0x60), 0x0180u);
        EXPECT_EQ(get16(kSlot + 0x62), 0x0180u);
        EXPECT_EQ(get32(kSlot + 0xA0), kExtend);
        EXPECT_EQ(get16(kSlot + 0x5E), 0x9000u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        EXPECT_EQ(get16(kSlot + 0x18), 0x0A10u);
        EXPECT_EQ(get16(kSlot + 0x7A), 9u);
    }
}

// Debris goes out when the count is odd on entry, and the count rises in each case whether or not
// any was thrown.
TEST_F(ArmBeamTest, growing_takes_a_pair_a_run_and_throws_debris_every_second_run) {
    struct Case {
        u32 read;
        u16 debris_count;
        bool thrown;
        u16 length, zoom;
        u8 phase;
    } const cases[] = {
        {kExtend, 1, true, 0x0040, 0x0050, 2},
        {kExtend + 4, 2, false, 0x0080, 0x0090, 2},
        {kExtend + 8, 3, true, 0x0555, 0x0666, 3}, // the list's end: straight on as the full beam
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.read - kExtend);
        log().clear();
        beam(2, 20, k.read);
        put16(kSlot + 0x7E, k.debris_count);
        put16(kSlot + 0x60, 0x0555);
        put16(kSlot + 0x62, 0x0666);
        run(p_stg_a::f_060E198C);
        EXPECT_EQ(get16(kSlot + 0x60), k.length);
        EXPECT_EQ(get16(kSlot + 0x62), k.zoom);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        EXPECT_EQ(get16(kSlot + 0x7A), 19u);
        EXPECT_EQ(get16(kSlot + 0x7E), k.debris_count + 1u);
        ASSERT_EQ(calls_to(kDebris).size(), k.thrown ? 1u : 0u);
        if (k.thrown) {
            EXPECT_EQ(calls_to(kDebris)[0], (Call{kDebris, kSlot + 0x34, 1, 0xFFFF9000, 0x3000, 0}));
        }
        // The end word changes the phase within the same run, so the hit line is already tested on
        // that frame while length and zoom keep their old values.
        EXPECT_EQ(calls_to(kHitLine).size(), k.phase == 3 ? 1u : 0u);
        EXPECT_EQ(calls_to(kChain).size(), 1u);
    }
}

// The countdown is tested for exactly zero before it steps: 1 still goes on, and 0xFFFF does not
// count as expired.
TEST_F(ArmBeamTest, the_full_beam_tests_its_line_and_ends_when_the_countdown_was_zero) {
    struct Case {
        u16 countdown;
        bool ends;
    } const cases[] = {{1, false}, {0, true}, {0xFFFF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.countdown);
        log().clear();
        beam(3, k.countdown, kExtend + 8);
        put16(kSlot + 0x7E, 0);
        run(p_stg_a::f_060E198C);
        std::vector<u32> want{kFollow};
        if (k.ends) want.push_back(kSoundStop);
        // The ending frame still aims, tests its hit line and draws; the shrink list is set up but
        // not read until the next run.
        want.insert(want.end(), {kAim, kHitLine, kPoint, kChain});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(calls_to(kHitLine)[0], (Call{kHitLine, kSlot, kSlot + 0x34, kSlot + 0x40, 10, 0x00300000}));
        EXPECT_EQ(get8(kSlot + 2), k.ends ? 4u : 3u);
        EXPECT_EQ(get32(kSlot + 0xA0), k.ends ? kRetract : kExtend + 8);
    }
}

// The countdown steps first, and its low three bits give n: 11 becomes 10, and 10 & 7 = 2. A
// nonzero direction runs the patterns backwards, so the same frame gives 7 - 2 = 5. The colour
// follows the stepped value as well: 10 is even, 15 is odd.
TEST_F(ArmBeamTest, the_drawing_steps_its_part_patterns_by_the_countdown) {
    struct Case {
        u16 countdown, direction;
        u16 n;
        u16 colour;
    } const cases[] = {{11, 0, 2, 0x0A10}, {11, 1, 5, 0x0A10}, {16, 0, 7, 0x0B20}, {16, 5, 0, 0x0B20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.countdown * 10 + k.direction);
        log().clear();
        beam(4, k.countdown, kRetract);
        put16(kSlot + 0x70, k.direction);
        run(p_stg_a::f_060E198C);
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kPoint, kChain}));
        EXPECT_EQ(calls_to(kPoint)[0],
                  (Call{kPoint, kSlot + 0x34, kFrame + 4, 0x00001000, 0x3000, 0x0A100B20}));
        EXPECT_EQ(calls_to(kChain)[0].r4, kSlot + 0x10);
        EXPECT_EQ(calls_to(kChain)[0].r5, kFrame + 4);
        EXPECT_EQ(calls_to(kChain)[0].r6, kParts);
        EXPECT_EQ(get16(kParts), 0x212u + k.n);
        // The second part's patterns start 8 above the first's, so n must stay within 0 to 7 to
        // keep the two sets apart.
        EXPECT_EQ(get16(kParts + 6), 0x21Au + k.n);
        EXPECT_EQ(get16(kSlot + 0x18), k.colour);
        EXPECT_EQ(get16(kSlot + 0x60), 0x0030u);
        EXPECT_EQ(get16(kSlot + 0x62), 0x0020u);
    }
}

// The shrink ends without a stop call, since the sound was already stopped on leaving the full
// beam. A lost arm, answered as 0xFFFFFFFF, stops the sound in phase 3 but not in phase 0, where
// none has been started.
TEST_F(ArmBeamTest, shrinking_ends_at_the_lists_end_and_a_lost_arm_stops_the_sound) {
    beam(4, 5, kRetract + 4);
    run(p_stg_a::f_060E198C);
    EXPECT_EQ(order(), std::vector<u32>{kFollow});
    EXPECT_EQ(get8(kSlot), 0u);
    for (u8 phase : {0, 3}) {
        log().clear();
        results().clear();
        queue(kFollow, {0xFFFFFFFF});
        beam(phase, 5, kRetract);
        run(p_stg_a::f_060E198C);
        std::vector<u32> want{kFollow};
        if (phase != 0) want.push_back(kSoundStop);
        EXPECT_EQ(order(), want);
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

} // namespace
} // namespace stg_a_test
