// The scene script's waits: countdowns of frames or seconds, a child's idle
// state, and the points of the object's own time line. A held command ends
// the frame without moving the script pointer and runs again on the next.
#include "recompiled/arcade/stv/stage_control/scene_script.h"

namespace p_stv::scene {

namespace {
using namespace stage_control;
using namespace stage_control::scene_object;

constexpr u32 kFramesPerSecond = 60;

// The countdown waits: the counter loaded on the first run.
Exit countdown(const Command& c, u32 load) {
    if (ld16(c.s + kWaitFlag) == 0) {
        st16(c.s + kWaitFlag, 1);
        st16(c.s + kWaitCounter, load);
    }
    const u32 n = ld16(c.s + kWaitCounter);
    if (n != 0) {
        st16(c.s + kWaitCounter, n - 1);
        if (n != 1) return Exit::frame;
    }
    st16(c.s + kWaitFlag, 0);
    c.next(4);
    return Exit::frame;
}

// The time-line waits: the target loaded on the first run.
Exit until(const Command& c, u32 frames, u32 size) {
    if (ld16(c.s + kWaitFlag) == 0) {
        st16(c.s + kWaitFlag, 1);
        st16(c.s + kWaitCounter, u32(c.word(2)) * kFramesPerSecond);
        if (size == 8) st16(c.s + kWaitCounter, lds16(c.s + kWaitCounter) + frames);
    }
    if (word_at(c.s + kClock) < word_at(c.s + kWaitCounter)) return Exit::frame;
    st16(c.s + kWaitFlag, 0);
    return c.next(size);
}
} // namespace

Exit frame_wait(const Command& c) {
    return countdown(c, c.word(2));
}
Exit seconds_wait(const Command& c) {
    return countdown(c, u32(c.word(2)) * kFramesPerSecond);
}
Exit child_wait(const Command& c) {
    const u32 n = find_child(c, c.uword(2));
    if (n != 0 && ld16(n + child::kState) == 0) return c.next(4);
    return Exit::frame;
}
Exit wait_until_second(const Command& c) {
    return until(c, 0, 4);
}
Exit wait_until_time(const Command& c) {
    return until(c, c.along(4), 8);
}

} // namespace p_stv::scene
