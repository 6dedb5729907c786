// The extended scene commands for sprite actors: their spawn into the child
// list (numbered on their own), show, animation toggle and removal, and the
// timed changes their handler carries out (scales, a move to a target, a
// movement script, the corner channels).
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/scene_script.h"

namespace p_stv::scene {

namespace {
using namespace stage_control;
using namespace stage_control::actor;

// Carries out script records that create a sprite actor or change one looked up by number.
// Spawning takes a slot, numbers it from the scene object's counter and links it as a child; the
// other commands leave the actors alone when the lookup gives 0. The timed changes only store
// targets, steps, frame counts and flag bits in the slot, for the actor's handler to work through.
// Every command moves on by its full record length whether or not it did anything, so the script
// stays in step.
constexpr u32 kActorHandler = 0x0603535E;

// The callee takes the dividend in r1 and the divisor in r0. Nested conversions are finished
// before these registers are loaded, because C++ evaluates the arguments first.
u32 divide(const Command& c, u32 dividend, u32 divisor, u32 ret) {
    c.ctx.r[1] = dividend;
    c.ctx.r[0] = divisor;
    return c.call(f_06053098, ret);
}
u32 to_fixed(const Command& c, u32 v, u32 ret) {
    c.ctx.r[4] = v;
    return c.call(f_06057B4C, ret);
}
// ORs the bits in, so changes already running on the actor keep their flags.
void set_flags(u32 a, u32 bits) {
    st16(a + kFlags, ld16(a + kFlags) | bits);
}
} // namespace

void spawn_actor(const Command& c) {
    c.ctx.r[4] = kActorHandler;
    c.ctx.r[5] = kSceneFirstSlot;
    c.ctx.r[6] = kSceneSlots;
    const u32 a = c.call(f_06005D8C, 0x06034CAA);
    // When no slot is free the counter stays as it is, so a failed spawn uses up no actor number.
    if (a != 0) {
        const u32 style = c.word(2), graphics = c.along(4);
        st8(a + 17, 5);
        st8(a + object::kKind, kActorKind);
        st16(a + 22, 0x80);
        st16(a + 100, 0x1FF);
        st16(a + 20, 1);
        st8(a + 16, 0xFF);
        st8(a + 0x90, 0);
        st8(a + 0x91, 0);
        st32(a + kGraphics, graphics);
        st16(a + kStyle, style);
        st16(a + 24, style);
        st32(a + kY, 0);
        st32(a + kX, 0);
        // The first long of the graphics data points to a header with the full size in its words
        // at 6 and 8; the slot keeps halves, so a width of 33 gives 16.
        const u32 header = ld32(graphics);
        st16(a + kHalfWidth, u32(i32(lds16(header + 6)) >> 1));
        st16(a + kHalfHeight, u32(i32(lds16(header + 8)) >> 1));
        for (u32 f : {kVerticalScale, kHorizontalScale, kHeightTarget, kWidthTarget, kHeightStep, kWidthStep,
                      kHeightFrames, kWidthFrames})
            st16(a + f, 0);
        c.ctx.r[4] = a + 16;
        c.ctx.r[5] = c.along(8);
        c.call(f_060141CC, 0x06034D2A);
        // The number is the raised count: with a count of 2 the new actor becomes 3. Later
        // commands name the actor by it.
        const u32 count = ld16(c.s + scene_object::kActorCount) + 1;
        st16(c.s + scene_object::kActorCount, count);
        st16(a + kNumber, count);
        st16(a + kState, 0);
        st16(a + child::kState, 0);
        st16(a + kFlags, 0);
        link_child(c.s, a);
    }
    c.next(12);
}

// Acts only on an actor still in state 0, so a second show of the same actor changes nothing.
// Positions go into the high word as 16.16 values: 5 becomes 0x00050000. The handler runs at once
// with state 1 already set.
void show_actor(const Command& c) {
    const u32 a = find_actor(c, c.uword(2));
    if (a != 0 && ld16(a + kState) == 0) {
        c.ctx.r[4] = a;
        c.ctx.r[5] = c.uword(8);
        c.ctx.r[6] = c.uword(10);
        c.call(f_0604A170, 0x06034DA0);
        st32(a + kX, u32(c.word(4)) << 16);
        st32(a + kY, u32(c.word(6)) << 16);
        st16(a + kCharacter, c.word(10));
        st16(a + kState, 1);
        c.run_handler(a, 0x06034DCE);
    }
    c.next(12);
}

void toggle_actor_animation(const Command& c) {
    if (const u32 a = find_actor(c, c.uword(2))) st16(a + kFlags, ld16(a + kFlags) ^ kAnimation);
    c.next(4);
}

void remove_actor(const Command& c) {
    if (const u32 a = find_actor(c, c.uword(2))) {
        st16(a + kState, 2);
        c.run_handler(a, 0x06035282);
    }
    c.next(4);
}

// The step comes from the scale at this moment, so a new command during a running change starts
// from where that one got to. From 100 to 160 in 20 frames the step is 3.
void scale_change(const Command& c, bool vertical) {
    if (const u32 a = find_actor(c, c.uword(2))) {
        set_flags(a, vertical ? kHeightChange : kWidthChange);
        const u32 target = u32(c.word(4)), frames = u32(c.word(6));
        st16(a + (vertical ? kHeightTarget : kWidthTarget), target);
        const u32 scale = lds16(a + (vertical ? kVerticalScale : kHorizontalScale));
        st16(a + (vertical ? kHeightStep : kWidthStep), divide(c, target - scale, frames, 0x06034EC0));
        st16(a + (vertical ? kHeightFrames : kWidthFrames), frames);
    }
    c.next(8);
}

// Both targets are stored before the velocities, which are worked out from them in fixed point.
// From x 100 to 160 in 30 frames the distance 0x3C0000 gives 0x20000, two units a frame.
void move_actor(const Command& c) {
    if (const u32 a = find_actor(c, c.uword(2))) {
        set_flags(a, kMove);
        const u32 frames = u32(c.word(8));
        st32(a + kTargetX, to_fixed(c, u32(c.word(4)), 0x06035152));
        st32(a + kTargetY, to_fixed(c, u32(c.word(6)), 0x0603515C));
        st32(a + kVelocityX, divide(c, ld32(a + kTargetX) - ld32(a + kX), frames, 0x0603516C));
        st32(a + kVelocityY, divide(c, ld32(a + kTargetY) - ld32(a + kY), frames, 0x0603517C));
        st16(a + kMoveFrames, frames);
    }
    c.next(12);
}

void start_actor_script(const Command& c) {
    if (const u32 a = find_actor(c, c.uword(2))) {
        set_flags(a, kScript);
        c.ctx.r[4] = a;
        c.ctx.r[5] = c.along(4);
        c.call(f_06030BDC, 0x060351FA);
    }
    c.next(8);
}

void corner_channel(const Command& c) {
    const u32 a = find_actor(c, c.uword(2));
    const i32 k = c.word(4);
    // A negative k passes this test and still makes the division and conversion calls, but the
    // later k >= 0 check keeps it from indexing the table or storing anything.
    if (a != 0 && k < 4) {
        const u32 n = u32(c.word(6));
        // Corners lie 6 bytes apart, x and y words at 28 and 30 for corner 0. The third word of
        // each group is not part of the corner: 32, 38 and 44 serve channel 0.
        const u32 at = a + u32(6 * k);
        // Takes the nth part of the corner's present offset from the given value and keeps 8
        // fraction bits. With value 6, corner 40 and n 10, 6.0 - 4.0 leaves 0x200. The three calls
        // return 8 bytes apart, hence ret, ret + 8 and ret + 16.
        auto channel = [&](u32 value, u32 corner, u32 ret) {
            const u32 share = divide(c, to_fixed(c, lds16(corner), ret), n, ret + 8);
            return u32(i32(to_fixed(c, value, ret + 16) - share) >> 8);
        };
        const u32 x = channel(u32(c.word(8)), at + 28, 0x06034F90);
        const u32 y = channel(u32(c.word(10)), at + 30, 0x06034FC0);
        struct Channel {
            u32 flag, pointer, zero, x, y, divisor;
        };
        // The x and y words are the same slot fields that scale changes use, so a corner channel
        // and a scale change on one actor overwrite each other's values.
        static constexpr Channel kChannels[] = {
            {0x0001, 72, 84, kWidthTarget, kHeightTarget, 44},
            {0x0002, 0xA4, 0xB0, kWidthFrames, kHeightFrames, 0x92},
            {0x0004, 0xA8, 0xB4, kWidthStep, kHeightStep, 0x94},
            {0x0008, 0xAC, 0xB8, kHorizontalScale, kVerticalScale, 0x9E},
        };
        if (k >= 0) {
            const Channel& ch = kChannels[k];
            set_flags(a, ch.flag);
            // Keeps the address of the x word inside the script record, not a copy, so the record
            // must stay in place while the channel uses it.
            st32(a + ch.pointer, c.rec + 8);
            st32(a + ch.zero, 0);
            st16(a + ch.x, x);
            st16(a + ch.y, y);
            st16(a + ch.divisor, n);
        }
    }
    c.next(12);
}

} // namespace p_stv::scene
