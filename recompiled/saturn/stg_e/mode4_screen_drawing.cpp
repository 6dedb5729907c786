// The mode-4 screen's drawing pass: the frame's VDP1 command list with the
// whole screen as clip and its centre as origin, the scenery's jitter now
// and then, the objects, the display list, and the frame counted.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_e/mode4_screen.h"

namespace p_stg_e::mode4 {

namespace {

// Puts one frame's drawing work together in a fixed order. draw clears the display list's count,
// passes the clip corner and the centre through the two halfwords at kCursor, and lets jitter
// place the scenery before the remaining calls run. jitter reads kFrameCounter before draw adds
// the current frame to it.
constexpr u32 kJitterOffsets = 0x060E9B74;
constexpr u32 kDisplayListCount = 0x060B59BE;
constexpr u32 kJitterOn = 0x10;
constexpr u32 kSlowing = 0x80;

void jitter(const OverlayCode& c) {
    const u32 cues = ld32(kScreenCues);
    c.run(0xA2C, 0xA3A, 7);
    if ((cues & kJitterOn) == 0) return;
    const bool slowing = (cues & kSlowing) != 0;
    // The timer runs only while kJitterOn is set. From the 0 that setup stores, the first such
    // pass reaches -1 and moves the scenery at once.
    const u32 timer = ld32(kJitterTimer) - 1;
    st32(kJitterTimer, timer);
    c.run(0xA3C, 0xA44, 4);
    if (i32(timer) >= 0) return;
    const u32 i = c.call(p_mnk::f_0605B91E, 0xA46) & 7;
    c.run(0xA4A, 0xA6C, 16);
    st32(kJitterIndex, i);
    // The offset is added to the home x, not the current one, so shifts do not pile up.
    st32(ld32(kScenery1) + 24, ld32(kJitterOffsets + 4 * i) + ld32(kHomeX));
    st32(ld32(kScenery2) + 24, ld32(ld32(kScenery1) + 24));
    const u32 frames = ld32(kFrameCounter);
    if (slowing) {
        const u32 q = c.divide(0xA6E, frames, 60);
        c.run(0xA72, 0xA78, 3);
        // At 900 frames the wait is 5; below 660 it is 0 or less, which means a move on each pass.
        st32(kJitterTimer, q - 10);
    } else {
        const u32 q = c.divide(0xA7C, frames, 10);
        c.run(0xA80, 0xA86, 3);
        // The wait shrinks with time: 21 at 100 frames, 0 at 310.
        st32(kJitterTimer, 31 - q);
    }
}

} // namespace

void draw(const OverlayCode& c, u32 fb) {
    c.run(0x9CA, 0x9CC, 2);
    c.call(p_mnk::f_0600DF0C, 0x9CC);
    c.run(0x9D0, 0x9D8, 4);
    st16(kDisplayListCount, 0);
    c.call(p_mnk::f_0605C054, 0x9D8, 1);
    c.run(0x9DC, 0x9F2, 11);
    // A width of 352 gives 351, the last column.
    st16(fb + kCursor, ld16(kScreenWidth + 2) - 1);
    st16(fb + kCursor + 2, ld16(kScreenHeight + 2) - 1);
    c.call(p_mnk::f_0605C29C, 0x9F4, 0, fb + kCursor);
    c.run(0x9F8, 0xA0C, 10);
    st16(fb + kCursor, ld32(kScreenWidth) >> 1);
    st16(fb + kCursor + 2, ld32(kScreenHeight) >> 1);
    c.call(p_mnk::f_0605C260, 0xA0E, 0, fb + kCursor);
    jitter(c);
    c.run(0xA8A, 0xA8C, 1);
    c.call(p_mnk::f_06007F28, 0xA8C);
    c.call(p_mnk::f_060107F4, 0xA92);
    c.call(p_mnk::f_0605C0FC, 0xA98);
    c.run(0xA9C, 0xAA8, 6);
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
}

} // namespace p_stg_e::mode4
