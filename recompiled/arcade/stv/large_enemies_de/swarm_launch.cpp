// The swarm's members are made and launched here: the spawner under its
// crowd limit, the launch step that turns a launch number into a speed and
// a heading (aimed at a random point, or a formation a third or a half turn
// apart), and a handler that flies straight along its heading.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Creates swarm members and gives them their first speed and heading. f_0603E414 checks for room,
// makes a member in slots 208 to 255, copies the parent's words and position into it, then calls
// f_0603E6CC, which works from the copied launch number and burst word. Members of one formation
// are tied together through the shared word kFormationHeading: one launch number draws it and the
// following ones add an offset to it. Launch numbers therefore have to run downwards, as in 6, 5,
// 4 or 8, 7. f_0603E8D8 repeats the two calls that also end a formation launch.
Routine r_0603E414{module, 0x0603E414, f_0603E414, 127};
Routine r_0603E6CC{module, 0x0603E6CC, f_0603E6CC, 262};
Routine r_0603E8D8{module, 0x0603E8D8, f_0603E8D8, 11};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kCountKind = 0x0604B006, kRandomPlace = 0x0604AC54;
constexpr u32 kMemberFirstSlot = 208, kMemberSlots = 48;
constexpr u32 kFirstMemberKind = 0xC1, kCrowdLimit = 7;
// The 20 copied bytes sit at the bottom of the frame and the random point's x and y follow at 20
// and 24, so the two must not overlap.
constexpr u32 kAimBlockBytes = 20, kPointAt = 20, kLaunchFrame = 32;

u32 remainder(SH2Context& ctx, const Timing& tm, u32 value, u32 divisor, u32 ret) {
    // This helper takes its operands in r1 and r0, not in the argument registers r4 and r5.
    ctx.r[1] = value;
    ctx.r[0] = divisor;
    return call_fn(ctx, tm, f_060531F4, ret);
}

// Higher launch numbers leave faster. Without a burst mark, 8 gives 0x1A00, 5 gives 0x0C00 and 2
// gives 0x0700; with one, 5 gives 0x2000 and 2 gives 0x1000.
u32 launch_speed(i32 burst, i32 n) {
    if (burst != 0) return n > 3 ? 0x2000 : 0x1000;
    return n >= 7 ? 0x1A00 : n >= 4 ? 0x0C00 : 0x0700;
}
} // namespace

void f_0603E6CC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E6CC);
    u32* r = ctx.r;
    const u32 at = r_0603E6CC.address;
    enemies_bc::save(ctx, 13);
    r[15] -= kLaunchFrame;
    r[14] = r[4];
    const u32 obj = r[14], frame = r[15];
    for (u32 k = 0; k < kAimBlockBytes; k += 4)
        st32(frame + k, ld32(kMemberAimBlock + k));
    const i32 n = i32(exts16(ld16(obj + member::kLaunch)));
    st16(obj + member::kSpeed, launch_speed(i32(exts16(ld16(obj + member::kBurst))), n));
    // Read before a new heading can be drawn, so f is the one left by an earlier launch, which
    // numbers 1, 2, 4, 5 and 7 build on.
    const u32 f = exts16(ld16(kFormationHeading));
    const i32 rest = i32(remainder(ctx, tm, u32(n), 3, at + 0x5A));
    auto opening = [&](u32 ret) {
        const u32 h = call_fn(ctx, tm, f_06058176, ret) & 0xFF;
        st16(kFormationHeading, h);
        st16(obj + member::kHeading, h);
    };
    // Number 0 belongs to no formation: it heads from its own place to the point written into the
    // frame, and gets no jitter.
    if (rest == 0 && n == 0) {
        r[4] = frame + kPointAt;
        call_fn(ctx, tm, f_0604AC54, at + 0x7A);
        r[4] = ld32(frame + kPointAt) - ld32(obj + slot::kX);
        r[5] = ld32(frame + kPointAt + 4) - ld32(obj + slot::kY);
        st16(obj + member::kHeading, exts8(call_fn(ctx, tm, f_06031E14, at + 0x92)));
    } else if (rest >= 0) {
        // A full turn is 256. With a formation heading of 200, number 4 gets (200 + 85) & 0xFF =
        // 29 and number 5 gets (200 + 170) & 0xFF = 114, plus a jitter drawn modulo 21.
        u32 jitter = 21;
        if (rest == 0) {
            opening(at + 0xB6);
        } else if (rest == 1) {
            // Numbers 8 and 7 form a pair: 8 draws the heading, 7 takes the opposite one, and both
            // use the wider jitter modulo 64.
            if (n == 7) jitter = 64;
            st16(obj + member::kHeading, (f + (n == 7 ? 0x80 : 85)) & 0xFF);
        } else if (n == 8) {
            jitter = 64;
            opening(at + 0x11A);
        } else {
            st16(obj + member::kHeading, (f + 170) & 0xFF);
        }
        // Both calls are made while the heading is still without its jitter.
        r[4] = obj + slot::kRecord;
        call_fn(ctx, tm, f_0603157E, at + 0x1B4);
        r[4] = obj;
        call_fn(ctx, tm, f_06014412, at + 0x1BC);
        const u32 random = call_fn(ctx, tm, f_06058176, at + 0x1C4);
        const u32 d = remainder(ctx, tm, random, jitter, at + 0x1D2);
        st16(obj + member::kHeading, ld16(obj + member::kHeading) + d);
    }
    r[15] += kLaunchFrame;
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

void f_0603E8D8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E8D8);
    const u32 obj = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    // r14 carries the object across the first call, so the caller's r14 has to be pushed before
    // this.
    ctx.r[14] = obj;
    ctx.r[4] = obj + slot::kRecord;
    call_fn(ctx, tm, f_0603157E, r_0603E8D8.address + 0x0C);
    ctx.r[4] = ctx.r[14];
    call_fn(ctx, tm, f_06014412, r_0603E8D8.address + 0x12);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The crowd limit weighs the four member kinds 1, 1/2, 1/3 and 1/4, each
// count divided on its own; it holds only for a parent with a crowd word
// and no burst mark.
void f_0603E414(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E414);
    u32* r = ctx.r;
    const u32 at = r_0603E414.address;
    enemies_bc::save(ctx, 12);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    const u32 parent = r[14], index = r[13];
    auto finish = [&](u32 result) {
        r[0] = result;
        enemies_bc::restore(ctx, 12);
        rts(ctx);
    };
    if ((ld16(parent + member::kCrowd) & 0xF) != 0 && ld16(parent + member::kBurst) == 0) {
        auto count = [&](u32 k, u32 ret) {
            r[4] = kFirstMemberKind + k;
            r[5] = kMemberFirstSlot;
            r[6] = kMemberSlots;
            return call_fn(ctx, tm, f_0604B006, ret) & 0xFF;
        };
        const u32 c1 = count(0, at + 0x2A), c2 = count(1, at + 0x38), c3 = count(2, at + 0x46);
        r[1] = c3;
        r[0] = 3;
        const u32 thirds = call_fn(ctx, tm, f_06053098, at + 0x50);
        const u32 c4 = count(3, at + 0x5E);
        // Counts of 4, 4, 3 and 4 weigh 4 + 2 + 1 + 1 = 8, so nothing is made and 0 is returned.
        // With 3 of the last kind the sum is 7 and the member may be made.
        r[12] = (c1 + (c2 >> 1) + thirds + (c4 >> 2)) & 0xFFFF;
        if (r[12] > kCrowdLimit) return finish(0);
    }
    // The same index picks the handler here and the kind below, so both tables must keep the same
    // order.
    r[4] = ld32(kMemberHandlerTable + 4 * index);
    r[5] = kMemberFirstSlot;
    r[6] = kMemberSlots;
    const u32 obj = call_fn(ctx, tm, f_06005CD8, at + 0x8A);
    if (obj == 0) return finish(0);
    r[12] = obj;
    st8(obj + object::kKind, ld8(kMemberKindTable + index));
    // f_0603E6CC reads the launch number and burst word, and for number 0 the position, so these
    // copies must come before that call.
    for (u32 w : {member::kEntryIndex, member::kOffScreen, member::kBurst, member::kCrowd, member::kLaunch,
                  member::kCountMark})
        st16(obj + w, ld16(parent + w));
    for (u32 l : {slot::kX, slot::kY, slot::kZ})
        st32(obj + l, ld32(parent + l));
    r[4] = obj;
    call_fn(ctx, tm, f_0603E6CC, at + 0x10C);
    finish(r[12]);
}

} // namespace p_stv
