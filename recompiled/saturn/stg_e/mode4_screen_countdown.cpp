// The mode-4 screen's countdown: seconds and hundredths counting down from
// 3 and then up, in font glyphs or in cell blocks by the screen value, with
// its tick sounds.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/stg_e/mode4_screen.h"

namespace p_stg_e::mode4 {

namespace {

// Each pass shows one reading of a clock that starts at -3 and runs up through zero, then moves it
// on by one frame. countdown turns the pair kCount and kCountFrames into a whole and a fraction,
// has them drawn as glyphs or blocks by kScreenValue, and stores the next pair. The helpers share
// the frame slot kCursor and change it as they draw, so it is reloaded on each pass.
constexpr u32 kHundredths = 0x06071D70;
constexpr u32 kFont = 129;
constexpr u32 kGlyphBase = 0xFC00;
constexpr u32 kBlockBase = 0xF400;
constexpr u32 kSilence = 0x1000;

void set_cursor(u32 fb, u32 column, u32 row) {
    st16(fb + kCursor, column);
    st16(fb + kCursor + 2, row);
}

void minus_mark(const OverlayCode& c, u32 fb) {
    c.run(0x750, 0x75C, 6);
    // Storing 58 keeps the caller's test for 59 from holding again. countdown reads the frames
    // afterwards, so it shows table entry 1 here rather than entry 0, which the pass before has
    // just shown.
    st32(kCountFrames, 58);
    if (ld32(kScreenValue) != 0) {
        c.run(0x75E, 0x76E, 8);
        set_cursor(fb, 22, 8);
        call_with_stack(c, p_mnk::f_0603AB2C, 0x770, {0}, fb + kCursor, kFont, 45, kGlyphBase);
    } else {
        c.run(0x778, 0x788, 8);
        set_cursor(fb, 29, 5);
        c.call(p_mnk::f_0603AA58, 0x78A, fb + kCursor, 161, fb + kSizesA + 40, kBlockBase);
    }
}

void glyphs(const OverlayCode& c, u32 fb, u32 whole, u32 fraction) {
    c.run(0x7D0, 0x7DC, 6);
    call_with_stack(c, p_mnk::f_0603A784, 0x7DE, {0xFFFFFFFE, 1}, fb + kCursor, kFont, kGlyphBase, fraction);
    c.run(0x7E6, 0x7F0, 5);
    call_with_stack(c, p_mnk::f_0603AC5C, 0x7F2, {kGlyphBase}, 27, 4, 4, 4);
    c.run(0x7FA, 0x802, 4);
    // A shown 1 is narrower: the count -1 while counting down, 2 while counting up.
    if (whole == 1 || whole == 0xFFFFFFFF) st16(fb + kCursor, ld16(fb + kCursor) - 1);
    c.run(0x804, 0x810, 6);
    call_with_stack(c, p_mnk::f_0603A784, 0x812, {0xFFFFFFFF, 2}, fb + kCursor, kFont, kGlyphBase, whole);
    c.run(0x81A, 0x826, 6);
    // The column is set outright, so the shift made above for a narrow 1 does not reach this mark.
    st16(fb + kCursor, 24);
    call_with_stack(c, p_mnk::f_0603AB2C, 0x828, {2}, fb + kCursor, kFont, 48, kGlyphBase);
}

void blocks(const OverlayCode& c, u32 fb, u32 whole, u32 fraction) {
    c.run(0x830, 0x83C, 6);
    call_with_stack(c, p_mnk::f_0603A54C, 0x83E, {fraction, 0xFFFFFFFE}, fb + kCursor, 121, fb + kSizesA,
                    kBlockBase);
    c.run(0x846, 0x852, 6);
    st16(fb + kCursor + 2, ld16(fb + kCursor + 2) - 2);
    call_with_stack(c, p_mnk::f_0603A54C, 0x854, {whole, 0xFFFFFFFE}, fb + kCursor, 1, fb + kSizesB,
                    kBlockBase);
}

bool ticks_silenced() {
    return (ld32(kScreenFlags) & kSilence) != 0;
}

} // namespace

void countdown(const OverlayCode& c, u32 fb) {
    SH2Context& ctx = c.ctx;
    c.run(0x73E, 0x74E, 8);
    ctx.r[10] = kFont;
    ctx.r[12] = kGlyphBase;
    if (ld32(kCount) == 1 && ld32(kCountFrames) == 59) minus_mark(c, fb);
    c.run(0x790, 0x7A4, 10);
    // This must follow minus_mark, which leaves its own position in the slot. One long carries
    // both column and row.
    st32(fb + kCursor, ld32(fb + (ld32(kScreenValue) != 0 ? kGlyphStart : kBlockStart)));
    st32(fb + kScratch, kHundredths);
    const i32 count = i32(ld32(kCount));
    const u32 frames = ld32(kCountFrames);
    c.run(0x7A6, 0x7CE, 14);
    u32 fraction, whole;
    if (count > 0) {
        // Frames still fall from 59 to 0 here, so the table is read backwards: count 2 with 59
        // frames left gives whole 1 and entry 0.
        fraction = ld8(ld32(fb + kScratch) + 59 - frames);
        whole = u32(count) - 1;
    } else {
        fraction = ld8(ld32(fb + kScratch) + frames);
        whole = u32(count);
    }
    if (ld32(kScreenValue) != 0)
        glyphs(c, fb, whole, fraction);
    else
        blocks(c, fb, whole, fraction);
    c.run(0x85C, 0x86C, 8);
    ctx.r[12] = kSilence;
    if ((frames & 7) == 0 && !ticks_silenced()) c.call(p_mnk::f_060120EC, 0x86E, 4);
    c.run(0x872, 0x87C, 5);
    const u32 left = frames - 1;
    st32(kCountFrames, left);
    // The test is signed because 0 - 1 wraps to 0xFFFFFFFF. Restarting at 59 keeps the table index
    // within 0 to 59.
    if (i32(left) < 0) {
        c.run(0x87E, 0x88A, 6);
        st32(kCountFrames, 59);
        st32(kCount, ld32(kCount) + 1);
        if (!ticks_silenced()) c.call(p_mnk::f_060120EC, 0x890, 5);
    }
}

} // namespace p_stg_e::mode4
