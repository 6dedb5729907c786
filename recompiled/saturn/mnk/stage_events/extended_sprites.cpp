// Extended commands on sprite children: creating one (once the stage's file
// has streamed in), placing it with its sprite set, toggling its animation,
// removing it, and setting it in motion: size tweens, corner channels, timed
// moves and movement scripts. Sprite children are numbered by a count of
// their own and found by a walk that passes over the other children.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/stage_events/extended_commands.h"

namespace p_mnk::extended_commands {

namespace {
using namespace sprite_child;

// Apart from creation, each command here finds its child by number in the chain that starts at the
// script object in r13, and consumes its entry even when there is no such child. Creation appends
// the child to that chain and is the only command that can wait. The motion commands do not move
// anything themselves: they leave a flag bit in the child and, except for movement scripts,
// targets, steps and frame counts beside it. Placing and removing set the child's state and then
// call its handler at once.
u32 to_fixed(SH2Context& ctx, const Timing& tm, u32 value, u32 ret) {
    ctx.r[4] = value;
    polled_call(ctx, tm, f_0605B2F4, ret); // the routine the interpreter keeps in r10
    return ctx.r[0];
}
// The routine takes its operands in r1 and r0, not in the usual argument registers, and the
// quotient replaces the divisor in r0.
u32 divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_06056594, ret);
    return ctx.r[0];
}
void run_child(SH2Context& ctx, const Timing& tm, u32 child, u32 ret) {
    ctx.r[4] = child;
    polled_via(ctx, tm, ld32(child + slot::kHandler), ret);
}
// The motions have separate bits in one word: 0x0001 to 0x0008 for the corners, 0x0010 and 0x0100
// for the tweens, 0x1000 for timed moves and 0x2000 for movement scripts. The OR keeps those
// already set.
void set_flag(u32 child, u32 bit) {
    st16(child + kFlags, ld16(child + kFlags) | bit);
}
} // namespace

// Only children whose kind equals r11 are counted, so a caller must not have reused r11 before the
// search. With a caption, sprite 1 and sprite 2 in the chain, a search for 2 passes the caption
// uncounted, counts sprite 1 and returns the next. A sprite count of 0 gives 0 without reading a
// link.
u32 find_sprite_child(SH2Context& ctx, const Timing& tm, u32 entry) {
    const u32 s = ctx.r[13];
    const i16 number = i16(ld16(entry + 2));
    u32 node = s;
    i16 looked = 0;
    while (looked < i16(ld16(s + event_slot::kSpriteChildCount))) {
        // The pass: the count's test, the next link and its test, the kind's compare.
        block(ctx, tm, 22);
        const u32 next = ld32(node + event_child::kNext);
        if (next == 0) return 0;
        if (ld8(next + slot::kKind) == ctx.r[11]) {
            if (i16(ld16(next + event_child::kNumber)) == number) return next;
            looked = i16(looked + 1);
        }
        node = next;
        branch_poll(ctx, tm);
    }
    return 0;
}

Result create_sprite_child(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x060384DC, 0x060385BE);
    r[10] = r[5];
    const u32 e = r[10], s = r[13];
    // Either a non-zero done flag or a stage phase of 7 or more lets the command through. The test
    // comes before the slot request, so waiting holds no slot.
    if (ld32(kCh0StageDone) == 0 && ld32(kStagePhase) <= 6) return Result::waits;
    r[4] = kSpriteChildHandler;
    r[5] = kEventChildFirstSlot;
    r[6] = kEventChildSlots;
    polled_call(ctx, tm, f_06007CEC, 0x060384FA);
    const u32 c = r[0];
    if (c == 0) return Result::waits;
    st8(c + kDrawState, 5);
    st8(c + slot::kKind, event_kind::kSprite);
    st16(c + kDrawFlags, 0x80);
    st16(c + kClip, 0x1FF);
    st16(c + kPattern, 1);
    st8(c + kRecord, 0xFF);
    st8(c + event_child::kCleared90, 0);
    st8(c + event_child::kCleared91, 0);
    const u32 size_source = ld32(e + 4);
    st32(c + kSizeSource, size_source);
    st16(c + kSetWord, ld16(e + 2));
    st16(c + event_child::kCell, ld16(e + 2));
    st32(c + kY, 0);
    st32(c + kX, 0);
    const u32 picture = ld32(size_source);
    st16(c + kHalfWidth, ld16(picture + 6));
    // Halved as a signed number: 48 gives 24, and 33 gives 16.
    st16(c + kHalfWidth, u32(i32(exts16(ld16(c + kHalfWidth))) >> 1));
    st16(c + kHalfHeight, ld16(picture + 8));
    st16(c + kHalfHeight, u32(i32(exts16(ld16(c + kHalfHeight))) >> 1));
    st16(c + kHeightFactor, 0);
    st16(c + kWidthFactor, 0);
    // These six words are the steps that corner_set_up fills for corners 0 to 2; they start at
    // zero.
    st16(c + 0x26, 0);
    st16(c + 0x20, 0);
    st16(c + 0x82, 0);
    st16(c + 0x78, 0);
    st16(c + 0x7C, 0);
    st16(c + 0x7A, 0);
    r[4] = c + kRecord;
    r[5] = ld32(e + 8);
    polled_call(ctx, tm, f_0601617C, 0x06038586);
    // Numbers start at 1, and the stored count is also the limit of find_sprite_child's walk.
    const u32 number = (ld16(s + event_slot::kSpriteChildCount) + 1) & 0xFFFF;
    st16(s + event_slot::kSpriteChildCount, number);
    st16(c + event_child::kNumber, number);
    st16(c + kState, 0);
    st16(c + kCleared74, 0);
    st16(c + kFlags, 0);
    // The old tail must get its link to the child, and the child its link back, before the tail
    // moves on.
    st32(ld32(s + event_slot::kTail) + event_child::kNext, c);
    st32(c + event_child::kPrevious, ld32(s + event_slot::kTail));
    st32(s + event_slot::kTail, c);
    st32(c + event_child::kNext, 0);
    st32(c + event_child::kOwner, s);
    return consume(ctx, e, 12);
}

Result place_sprite_child(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x060385BE, 0x0603867C);
    r[9] = r[5];
    const u32 e = r[9];
    const u32 c = find_sprite_child(ctx, tm, e);
    // Creation leaves state 0 and placing sets it to r8, which is 1, so a repeated command changes
    // nothing while that state stands.
    if (c != 0 && ld16(c + kState) == 0) {
        r[4] = c;
        r[5] = ld16(e + 8);
        r[6] = ld16(e + 10);
        polled_call(ctx, tm, f_0604DEF0, 0x0603862A);
        for (u32 axis = 0; axis < 2; axis++) {
            // The destination address waits on the stack during the conversion, which turns 160
            // into 0x00A00000.
            push(ctx, c + (axis ? kY : kX));
            const u32 v = to_fixed(ctx, tm, lds16(e + 4 + 2 * axis), axis ? 0x0603864A : 0x06038638);
            st32(pop(ctx), v);
        }
        st16(c + kCharacter, ld16(e + 10));
        st16(c + kState, r[8]);
        run_child(ctx, tm, c, 0x06038666);
    }
    return consume(ctx, e, 12);
}

Result toggle_sprite_animation(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x0603867C, 0x060386CA);
    const u32 e = ctx.r[5];
    // An exclusive OR, so the same command both sets and clears the bit.
    if (const u32 c = find_sprite_child(ctx, tm, e)) st16(c + kFlags, ld16(c + kFlags) ^ 0x4000);
    return consume(ctx, e, 4);
}

Result remove_sprite_child(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06038A9E, 0x06038AEE);
    ctx.r[14] = ctx.r[5];
    const u32 e = ctx.r[14];
    if (const u32 c = find_sprite_child(ctx, tm, e)) {
        // The chain and the count are left alone here; the handler is run with state 2 to deal
        // with the removal.
        st16(c + kState, 2);
        run_child(ctx, tm, c, 0x06038AD6);
    }
    return consume(ctx, e, 4);
}

namespace {
// From flag on, the middle members describe the child: its flag bit, then offsets of the end
// value, current factor, step and frame count. The others are code addresses.
struct Tween {
    u32 at, next, flag, end, factor, step, frames, ret;
};
constexpr Tween kWidthTween{0x060386CA,   0x06038746, 0x0100,       kWidthEnd,
                            kWidthFactor, kWidthStep, kWidthFrames, 0x06038724};
constexpr Tween kHeightTween{0x06038746,    0x060387C2,  0x0010,        kHeightEnd,
                             kHeightFactor, kHeightStep, kHeightFrames, 0x0603879A};

Result tween(SH2Context& ctx, const Timing& tm, const Tween& t) {
    span(ctx, tm, t.at, t.next);
    ctx.r[14] = ctx.r[5];
    const u32 e = ctx.r[14];
    if (const u32 c = find_sprite_child(ctx, tm, e)) {
        set_flag(c, t.flag);
        const u32 target = lds16(e + 4), frames = lds16(e + 6);
        st16(c + t.end, target);
        // The step is the remaining distance shared over the frames: from 0 to 256 in 16 frames it
        // is 16. Starting from the current factor lets a new tween take over from wherever the
        // last one stood.
        st16(c + t.step, divide(ctx, tm, target - lds16(c + t.factor), frames, t.ret));
        st16(c + t.frames, frames);
    }
    return consume(ctx, e, 8);
}

// The fields one corner uses: its flag bit, then offsets of the pointer to its target, a long set
// to zero, the two steps and the frame count.
struct Channel {
    u32 flag, operand, cleared, sx, sy, frames;
};
constexpr Channel kChannels[] = {
    {0x0001, 0x48, 0x54, 0x20, 0x26, 0x2C},
    {0x0002, 0xA4, 0xB0, 0x7A, 0x7C, 0x92},
    {0x0004, 0xA8, 0xB4, 0x78, 0x82, 0x94},
    {0x0008, 0xAC, 0xB8, 0x62, 0x60, 0x9E},
};
} // namespace

Result width_tween(SH2Context& ctx, const Timing& tm) {
    return tween(ctx, tm, kWidthTween);
}
Result height_tween(SH2Context& ctx, const Timing& tm) {
    return tween(ctx, tm, kHeightTween);
}

// The division takes the corner's current value alone, not the difference,
// as the game has it.
Result corner_set_up(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x060387C2, 0x0603898C);
    ctx.r[14] = ctx.r[5];
    const u32 e = ctx.r[14];
    const u32 c = find_sprite_child(ctx, tm, e);
    if (c == 0) return consume(ctx, e, 12);
    const i32 k = i16(ld16(e + 4));
    // Only the upper bound is tested this early. A negative corner number still goes through the
    // conversions and divisions below, but stores nothing.
    if (k >= 4) return consume(ctx, e, 12);
    const u32 frames = lds16(e + 6);
    // Corners lie 6 bytes apart with x at 0x1C and y 2 bytes on, so corner 1 is read from 0x22 and
    // 0x24.
    const u32 corner = c + exts8(u32(k) * 6);
    u32 steps[2];
    for (u32 axis = 0; axis < 2; axis++) {
        const u32 rets[2][3] = {{0x0603880E, 0x06038828, 0x06038830}, {0x06038848, 0x06038864, 0x0603886C}};
        const u32 target = to_fixed(ctx, tm, lds16(e + 8 + 2 * axis), rets[axis][0]);
        push(ctx, target);
        const u32 current = to_fixed(ctx, tm, lds16(corner + 0x1C + 2 * axis), rets[axis][1]);
        const u32 share = divide(ctx, tm, current, frames, rets[axis][2]);
        // The shift turns 16.16 into 8.8 so that the step fits a word: 0x00028000, which is 2.5,
        // becomes 0x0280.
        steps[axis] = u32(i32(pop(ctx) - share) >> 8);
    }
    if (k >= 0) {
        const Channel& ch = kChannels[k];
        set_flag(c, ch.flag);
        // This is a pointer into the script entry, not a copy of its two words, so the entry must
        // stay in place while the pointer is in use.
        st32(c + ch.operand, e + 8);
        st32(c + ch.cleared, 0);
        st16(c + ch.sx, steps[0]);
        st16(c + ch.sy, steps[1]);
        st16(c + ch.frames, frames);
    }
    return consume(ctx, e, 12);
}

Result timed_move(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x0603898C, 0x06038A34);
    ctx.r[14] = ctx.r[5];
    const u32 e = ctx.r[14];
    if (const u32 c = find_sprite_child(ctx, tm, e)) {
        set_flag(c, 0x1000);
        for (u32 axis = 0; axis < 2; axis++) {
            push(ctx, c + (axis ? kTargetY : kTargetX));
            const u32 v = to_fixed(ctx, tm, lds16(e + 4 + 2 * axis), axis ? 0x060389E2 : 0x060389D0);
            st32(pop(ctx), v);
        }
        const u32 frames = lds16(e + 8);
        // Both positions are 16.16, and the target is read back from the child, so it has to be
        // stored first. From 100 to 160 in 30 frames, 0x003C0000 / 30 gives 0x00020000, or 2 a
        // frame.
        st32(c + kVelocityX, divide(ctx, tm, ld32(c + kTargetX) - ld32(c + kX), frames, 0x060389F6));
        st32(c + kVelocityY, divide(ctx, tm, ld32(c + kTargetY) - ld32(c + kY), frames, 0x06038A0C));
        st16(c + kMoveFrames, frames);
    }
    return consume(ctx, e, 12);
}

Result movement_script(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06038A34, 0x06038A9E);
    ctx.r[14] = ctx.r[5];
    const u32 e = ctx.r[14];
    if (const u32 c = find_sprite_child(ctx, tm, e)) {
        // No step is worked out here; f_06034380 gets the child and the long at +4 as it stands.
        set_flag(c, 0x2000);
        ctx.r[4] = c;
        ctx.r[5] = ld32(e + 4);
        polled_call(ctx, tm, f_06034380, 0x06038A86);
    }
    return consume(ctx, e, 8);
}

} // namespace p_mnk::extended_commands
