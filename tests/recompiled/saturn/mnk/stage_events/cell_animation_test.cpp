// The cell animation step: the frames it copies in order, forwards,
// restarting and ping-pong, its delay, and the wait for each copy.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;
using namespace cell_anim;

// Frame n starts at kSource + n * kSize, so frame 2 lies at 0x06050080; steps() turns addresses
// back into frame numbers by this rule.
constexpr u32 kSource = 0x06050000;
constexpr u32 kSize = 0x40;
constexpr u32 kDest = 0x25E78100;
constexpr i32 kNone = 99; // a step that copied nothing

class CellAnimationTest : public EventTest {
  protected:
    // Puts the animation at the start of a run: the next source is the first frame, the frames
    // left equal the run length, and a countdown of 0 lets the first call copy at once.
    void set(u32 frames, u32 delay, u32 repeats, u32 ping_pong) {
        put32(kObject + kFrameSize, kSize);
        put32(kObject + kFirst, kSource);
        put32(kObject + kNext, kSource);
        put32(kObject + kDestination, kDest);
        put16(kObject + kDelay, delay);
        put16(kObject + kRepeats, repeats);
        put16(kObject + kPingPong, ping_pong);
        put16(kObject + kRunFrames, frames);
        put16(kObject + kFramesLeft, frames);
        put16(kObject + kCountdown, 0);
    }
    // The frame indexes copied in the given number of calls.
    std::vector<i32> steps(int calls) {
        std::vector<i32> copied;
        for (int i = 0; i < calls; i++) {
            // The log is emptied before each call, so the copies found below belong to this step
            // and not to an earlier one.
            call_log().clear();
            ctx.r[4] = kObject;
            call(ctx, f_06038B04, kReturn);
            EXPECT_EQ(ctx.r[15], kStack);
            const auto c = calls_to(event_callee::kDmaCopy);
            if (c.empty()) {
                copied.push_back(kNone);
                continue;
            }
            EXPECT_EQ(c[0].r4, kDest);
            EXPECT_EQ(c[0].r6, kSize);
            EXPECT_EQ(get32(kObject + kCopying), c[0].r5);
            // The status query has to be the last call logged, which shows that the step polls the
            // copy before it returns.
            EXPECT_EQ(call_log().back().target, event_callee::kDmaStatus);
            // The division is signed so that an address before kSource gives a negative number:
            // kSource - 0x40 becomes -64 / 64 = -1.
            copied.push_back(i32(c[0].r5 - kSource) / i32(kSize));
        }
        return copied;
    }
};

TEST_F(CellAnimationTest, runs_copy_their_frames_in_order) {
    struct Case {
        const char* name;
        u32 frames, delay, repeats, ping_pong;
        std::vector<i32> copied;
    } const cases[] = {
        {"delay 2", 2, 2, 0, 0, {0, kNone, kNone, 1, kNone, kNone}},
        {"restarting", 2, 0, 1, 0, {0, 1, 0, 1}},
        {"ping-pong", 3, 0, 2, 0x8000, {0, 1, 2, 2, 1, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.frames, c.delay, c.repeats, c.ping_pong);
        // The expected list also sets the number of calls. Nine ping-pong calls are three runs of
        // three frames; the word is back at 0x8000 because it turns after the first two runs but
        // not after the last, when no repeats are left.
        EXPECT_EQ(steps(int(c.copied.size())), c.copied);
        EXPECT_EQ(get16(kObject + kRepeats), 0u);
        EXPECT_EQ(get16(kObject + kPingPong), c.ping_pong);
    }
}

TEST_F(CellAnimationTest, a_single_run_stops_on_its_last_frame) {
    set(3, 0, 0, 0);
    EXPECT_EQ(steps(3), (std::vector<i32>{0, 1, 2}));
    EXPECT_EQ(get16(kObject + kFramesLeft), 0u);
    // The source stays on frame 2 instead of moving one frame past the end.
    EXPECT_EQ(get32(kObject + kNext), kSource + 2 * kSize);
    EXPECT_EQ(get16(kObject + kCountdown), 0u);
}

TEST_F(CellAnimationTest, ping_pong_alternates_its_direction_bit) {
    set(3, 0, 2, 0x8000);
    steps(3);
    EXPECT_EQ(get16(kObject + kPingPong), 0x8001u);
    EXPECT_EQ(get16(kObject + kRepeats), 1u);
    steps(3);
    EXPECT_EQ(get16(kObject + kPingPong), 0x8000u);
    EXPECT_EQ(get16(kObject + kRepeats), 0u);
}

TEST_F(CellAnimationTest, a_ping_pong_word_of_1_turns_into_a_restarting_animation) {
    set(2, 0, 2, 1);
    // Backwards first: the second frame lies one frame before the first.
    EXPECT_EQ(steps(2), (std::vector<i32>{0, -1}));
    // With bit 15 clear, the end of the run stores 0. The second run still retraces the first, -1
    // then 0, and the third begins again at kFirst with 0 and 1.
    EXPECT_EQ(get16(kObject + kPingPong), 0u);
    EXPECT_EQ(steps(4), (std::vector<i32>{-1, 0, 0, 1}));
}

} // namespace
