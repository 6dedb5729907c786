// The timed waits: countdowns from the frame they are reached, and waits on
// the object's script clock, which cost no frame once their time has passed.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;

class EventWaitTest : public EventTest {
  protected:
    // Frames until the script has moved past the wait at its start.
    u32 frames_held(std::initializer_list<u16> words, u32 limit = 70000) {
        running(words);
        for (u32 f = 1; f <= limit; f++) {
            frame();
            if (pointer() != kScriptArea) return f;
        }
        // Zero means that the wait still held after the last frame tried. The default limit of
        // 70000 lies above 65535, the longest 16-bit countdown.
        return 0;
    }
};

// A count of 0 still takes one frame, and 0x8001 holds for 32769 frames, so the count is unsigned.
// Seconds are multiplied by 60 and cut to 16 bits: 1093 * 60 = 65580, less 65536, leaves 44
// frames.
TEST_F(EventWaitTest, countdowns_hold_for_their_frames_counting_the_first) {
    struct Case {
        std::initializer_list<u16> entry;
        u32 frames;
    } const cases[] = {
        {{kWaitFrames, 1}, 1},           {{kWaitFrames, 0}, 1},    {{kWaitFrames, 5}, 5},
        {{kWaitFrames, 0x8001}, 0x8001}, {{kWaitSeconds, 2}, 120}, {{kWaitSeconds, 1093}, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(frames_held(c.entry), c.frames);
        EXPECT_EQ(pointer(), kScriptArea + 4);
        EXPECT_EQ(get16(kObject + event_slot::kWaitFlag), 0u);
    }
}

// The pointer is past the wait but still on the sound command, which therefore has to wait for the
// next frame.
TEST_F(EventWaitTest, a_countdown_gives_up_the_frame_in_which_it_completes) {
    running({kWaitFrames, 1, kRequestSound, 3});
    frame();
    EXPECT_EQ(pointer(), kScriptArea + 4);
    EXPECT_EQ(get16(kObject + event_slot::kWaitFlag), 0u);
}

// Targets are in frames: second 1 is 60, and the time 1, 0, 30 is 60 + 30 = 90. The comparison is
// signed, so a clock of 0x8000 counts as -32768 and is still ahead of its target.
TEST_F(EventWaitTest, clock_waits_complete_once_the_clock_reaches_their_target_and_go_on_at_once) {
    struct Case {
        const char* name;
        std::initializer_list<u16> entry;
        u32 clock, size;
        bool done;
    } const cases[] = {
        {"second already passed", {kWaitUntilSecond, 1, kEnd, 0}, 61, 4, true},
        {"second reached", {kWaitUntilSecond, 1, kEnd, 0}, 60, 4, true},
        {"second ahead", {kWaitUntilSecond, 1, kEnd, 0}, 59, 4, false},
        {"time reached", {kWaitUntilTime, 1, 0, 30, kEnd, 0}, 90, 8, true},
        {"time ahead", {kWaitUntilTime, 1, 0, 30, kEnd, 0}, 89, 8, false},
        {"clock past 32767 reads negative", {kWaitUntilSecond, 1, kEnd, 0}, 0x8000, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running(c.entry);
        put16(kObject + event_slot::kScriptClock, c.clock);
        frame();
        EXPECT_EQ(get8(kObject), c.done ? 0u : 0xE2u); // the end command ran in the same call
        EXPECT_EQ(pointer(), c.done ? kScriptArea + c.size : kScriptArea);
        EXPECT_EQ(get16(kObject + event_slot::kWaitFlag), c.done ? 0u : 1u);
    }
}

TEST_F(EventWaitTest, a_clock_wait_keeps_its_target_from_the_first_frame) {
    // The clock is 0 in the first frame and reaches the target 3 in the fourth, where the pointer
    // moves. The target remains in the wait count afterwards.
    EXPECT_EQ(frames_held({kWaitUntilTime, 0, 0, 3, kEnd, 0}), 0u + 4);
    EXPECT_EQ(get16(kObject + event_slot::kWaitCount), 3u);
}

} // namespace
