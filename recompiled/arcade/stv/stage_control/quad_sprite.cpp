// The quad sprite object: a briefing child drawn between four corner points.
// Each frame it moves (by a movement program or straight to a target), steps
// its horizontal and vertical scales toward their targets, recomputes the
// corners about its centre, steps its pattern animation with the upload, and
// queues its sprite record; on release it leaves the list and frees its
// character and slot.
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

// The state word selects a frame of work, the release, or nothing. A frame runs in a fixed order:
// the centre moves, the scales step, the corners are derived from both, the pattern advances, and
// the finished record is queued, so the queue receives this frame's values. The flag word says
// which parts are active; straight movement and scaling clear their own bits once they arrive.
Routine r_0603535E{module, 0x0603535E, f_0603535E, 392};

namespace {
using namespace stage_control;

namespace quad {
// The record starts at 16 and the four corners lie in it six bytes apart, each an x and a y word.
// The scale targets at 32 and 38 occupy the spare word behind corners A and B, so corner writes
// must stay four bytes long.
constexpr u32 kRecord = 16, kPattern = 20, kCornerA = 28, kHorizontalTarget = 32, kCornerB = 34;
constexpr u32 kVerticalTarget = 38, kCornerC = 40, kCornerD = 46, kCentreX = 52, kCentreY = 56;
constexpr u32 kTargetX = 76, kTargetY = 80, kMoveFrames = 88, kHalfWidth = 90, kHalfHeight = 92;
constexpr u32 kVerticalScale = 96, kHorizontalScale = 98, kState = 114, kHorizontalStep = 120;
constexpr u32 kHorizontalFrames = 122, kVerticalFrames = 124, kFlags = 126, kVerticalStep = 130;
constexpr u32 kCharacter = 142;
} // namespace quad
namespace flag {
constexpr u32 kCorners = 0x000F, kVertical = 0x00F0, kHorizontal = 0x0F00, kStraight = 0x1000;
constexpr u32 kProgram = 0x2000, kAnimation = 0x4000;
} // namespace flag

constexpr SH2Fn kMovementFrame = f_06030D30;
constexpr SH2Fn kMove = f_06014412;
constexpr SH2Fn kAnimationStep = f_0601417A;
constexpr SH2Fn kPatternUpload = f_0604A254;
constexpr SH2Fn kCharacterRelease = f_06058746;

struct Quad {
    SH2Context& ctx;
    const Timing& tm;
    u32 slot;

    i32 field(u32 f) const { return word_at(slot + f); }
    void set(u32 f, i32 v) const { st16(slot + f, u32(v)); }
    u32 flags() const { return ld16(slot + quad::kFlags); }
    void call(SH2Fn target, u32 r4, u32 ret) const {
        ctx.r[4] = r4;
        polled_call(ctx, tm, target, ret);
    }

    void move() const {
        // A movement program takes precedence: while its bit is set, the straight movement and its
        // frame count are left alone.
        if (flags() & flag::kProgram) {
            call(kMovementFrame, slot, 0x0603538A);
            call(kMove, slot, 0x06035392);
            return;
        }
        if ((flags() & flag::kStraight) == 0) return;
        // A count of 3 moves on three frames, and the fourth puts the centre exactly on the target
        // and clears the bit, so rounding in the steps leaves no error.
        if (field(quad::kMoveFrames) != 0) {
            set(quad::kMoveFrames, field(quad::kMoveFrames) - 1);
            call(kMove, slot, 0x060353AE);
        } else {
            st32(slot + quad::kCentreX, ld32(slot + quad::kTargetX));
            st32(slot + quad::kCentreY, ld32(slot + quad::kTargetY));
            st16(slot + quad::kFlags, flags() & 0xEFFF);
        }
    }
    // One scale axis toward its target.
    void scale(u32 bits, u32 frames, u32 step, u32 value, u32 target) const {
        if ((flags() & bits) == 0) return;
        // From 0x80 with step 0x20 and 4 frames, the scale goes 0xA0, 0xC0, 0xE0, 0x100. The fifth
        // call copies the target and clears the axis bits.
        if (field(frames) != 0) {
            set(value, field(value) + field(step));
            set(frames, field(frames) - 1);
        } else {
            set(value, field(target));
            st16(slot + quad::kFlags, flags() & ~bits & 0xFFFF);
        }
    }
    void corners() const {
        // The centre is 16.16 fixed point and only its whole part is used: 0x00A08000 gives 160.
        const i32 x = i32(exts16(ld32(slot + quad::kCentreX) >> 16));
        const i32 y = i32(exts16(ld32(slot + quad::kCentreY) >> 16));
        // Scales have eight fraction bits, so 0x100 is full size. A half width of 24 at 0x180
        // gives 9216 >> 8 = 36.
        ctx.macl = u32(field(quad::kHorizontalScale) * field(quad::kHalfWidth));
        const i32 w = i32(ctx.macl) >> 8;
        ctx.macl = u32(field(quad::kVerticalScale) * field(quad::kHalfHeight));
        const i32 h = i32(ctx.macl) >> 8;
        // The points run clockwise from the top left, with y growing downward.
        const std::pair<u32, std::pair<i32, i32>> points[] = {
            {quad::kCornerA, {x - w, y - h}},
            {quad::kCornerB, {x + w, y - h}},
            {quad::kCornerC, {x + w, y + h}},
            {quad::kCornerD, {x - w, y + h}},
        };
        for (const auto& [at, p] : points) {
            set(at, p.first);
            set(at + 2, p.second);
        }
    }

    void update() const {
        move();
        // Any corner bit keeps the stored corner points as they are, and the scale countdowns
        // stand still as well.
        if ((flags() & flag::kCorners) == 0) {
            scale(flag::kHorizontal, quad::kHorizontalFrames, quad::kHorizontalStep, quad::kHorizontalScale,
                  quad::kHorizontalTarget);
            scale(flag::kVertical, quad::kVerticalFrames, quad::kVerticalStep, quad::kVerticalScale,
                  quad::kVerticalTarget);
            corners();
        }
        if (flags() & flag::kAnimation) {
            call(kAnimationStep, slot + quad::kRecord, 0x060354C6);
            call(kPatternUpload, slot, 0x060354CE);
        }
        // A zero pattern word draws nothing. When the display list is full the record is left out
        // for this frame, which keeps the append within the list.
        if (ld16(slot + quad::kPattern) != 0 &&
            ld16(render_queue::kDisplayListCount) < render_queue::kDisplayListEntries)
            render_queue::append_record(ctx, slot + quad::kRecord);
    }

    void release() const {
        // The kind is cleared last, after the list removal and the character number have used the
        // slot.
        leave_child_list(ctx, tm, slot);
        call(kCharacterRelease, lds16(slot + quad::kCharacter), 0x06035544);
        st8(slot + object::kKind, 0);
    }
};

} // namespace

void f_0603535E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603535E);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // MACL is saved because corners() leaves its products there.
    push(ctx, ctx.macl);
    r[14] = r[4];
    const Quad object{ctx, tm, r[14]};
    switch (word_at(r[14] + quad::kState)) {
    case 1:
        object.update();
        break;
    case 2:
        object.release();
        break;
    default:
        break;
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
