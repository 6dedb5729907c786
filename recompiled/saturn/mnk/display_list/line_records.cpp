// Line records: chains of lines through world points with spokes from a hub
// (a web), their colours from a table by mean z, and a single line between
// two points. Every line is one record with draw state 3 whose level comes
// from the depth bands of its ends' mean depth.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Projects world points relative to the camera and queues one record for each line segment between
// them. The chain routine f_0600F46C walks an array of 12-byte points, takes its records from the
// pool and has f_0600F3FC turn each line's mean z into a colour. f_0600F7D8 draws a single line
// into a record its caller supplies. Both drawing routines share the camera globals, the depth
// bands and the display list, whose room they test before queuing. Arguments travel in the SH-2
// registers and stack, so pushes and pops must stay matched.
Routine r_0600F3FC{module, 0x0600F3FC, f_0600F3FC, 56};
Routine r_0600F46C{module, 0x0600F46C, f_0600F46C, 420};
Routine r_0600F7D8{module, 0x0600F7D8, f_0600F7D8, 120};

namespace {

constexpr u32 kAbsolute = 0x06056D1C;
constexpr u32 kLineState = 3;
constexpr u32 kLineMode = 0x00C0;

// The mean of two 16.16 values, truncated toward zero.
inline u32 mean(u32 a, u32 b) {
    u32 sum = a + b;
    // A sum of -3 becomes -2 here and then -1, where the bare shift would give -2. The sum itself
    // wraps at 32 bits.
    if (i32(sum) < 0) sum += 1;
    return u32(i32(sum) >> 1);
}

// The chain's frame, by offset from r15 after the prologue.
namespace chain {
constexpr u32 kCount = 0;
constexpr u32 kDepth = 4;
constexpr u32 kColours = 8;
constexpr u32 kZ = 12;
constexpr u32 kHubZ = 16;
constexpr u32 kHubFlag = 20;
constexpr u32 kHubDepth = 24;
constexpr u32 kKey = 28;
constexpr u32 kHubScreen = 32;
constexpr u32 kScreen = 36;
constexpr u32 kFirstEnd = 40;
// A vector takes 12 bytes (x, y, depth), so the three fill 44 to 79 and end exactly at kFrame.
constexpr u32 kHubVector = 44;
constexpr u32 kNewVector = 56;
constexpr u32 kRunVector = 68;
constexpr u32 kFrame = 80;
// The fifth argument lies above the 80-byte frame and the eight saved longs: 80 + 8 * 4 = 112.
// Saving another register or growing the frame moves it.
constexpr u32 kRange = 112; // in the caller's frame
} // namespace chain

// A camera vector of the point at p into the frame; returns the point's z.
u32 camera_vector(u32 p, u32 at) {
    const u32 z = ld32(p + 8);
    // Depth is camera z minus point z, the reverse of the x and y differences, so it grows as a
    // point's z falls.
    st32(at + 8, ld32(kCameraZ) - z);
    st32(at, ld32(p) - ld32(kCameraX));
    st32(at + 4, ld32(p + 4) - ld32(kCameraY));
    return z;
}

} // namespace

// Takes a key in r4, a range in r5 and a table address in r6, and returns a colour in r0. The key
// is clamped to plus or minus the range and its place in that span scaled to an index from 0 to
// 15, so the table needs sixteen words. Twice the range is the divisor, so it must be positive.
void f_0600F3FC(SH2Context& ctx) {
    enter(ctx, r_0600F3FC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600F3FC, 0x0600F40C, 18});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    branch_poll(ctx, tm);
    call(ctx, f_06056D1C, 0x0600F410);

    block(ctx, tm, {0x0600F410, 0x0600F414, 4});
    if (i32(r[0]) > i32(r[13])) {
        block(ctx, tm, {0x0600F416, 0x0600F41C, 5});
        // The magnitude was compared, so the key's own sign decides which end of the span it is
        // clamped to.
        r[14] = i32(r[14]) >= 0 ? r[13] : 0 - r[13];
    }
    block(ctx, tm, {0x0600F41E, 0x0600F424, 7});
    r[4] = r[14] + r[13];
    r[5] = r[13] << 1;
    branch_poll(ctx, tm);
    call(ctx, f_0605B2E0, 0x0600F428);

    block(ctx, tm, {0x0600F428, 0x0600F42E, 7});
    // Times 15. With a range of 16.0, a key of 8.0 gives (8 + 16) / 32 = 0.75, then 11.25 and
    // index 11; a key of -16.0 gives 0 and one of 16.0 gives 15.
    r[4] = (r[0] << 4) - r[0];
    branch_poll(ctx, tm);
    call(ctx, f_0605B2FC, 0x0600F432);

    block(ctx, tm, {0x0600F432, 0x0600F44A, 24});
    st32(r[15], ld32(r[15]) + (r[0] << 1));
    r[0] = lds16(ld32(r[15]));
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Takes the points in r4, a count in r5, the colour table in r6, the hub flag in r7 and the colour
// range on the stack. The outer loop looks for a point far enough away to start a run; the inner
// loop joins each further point to the one before it, with a spoke to the hub if there is one. A
// run's first point gets no spoke.
void f_0600F46C(SH2Context& ctx) {
    enter(ctx, r_0600F46C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    using namespace chain;

    block(ctx, tm, {0x0600F46C, 0x0600F48A, 36});
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    const u32 sp = r[15];
    st16(sp + kCount, r[5]);
    st32(sp + kColours, r[6]);
    st8(sp + kHubFlag, r[7]);
    r[14] = r[4];

    const auto leave = [&] {
        block(ctx, tm, {0x0600F7B8, 0x0600F7D4, 30});
        r[15] += kFrame;
        ctx.pr = pop(ctx);
        for (u32 n = 8; n <= 14; n++)
            r[n] = pop(ctx);
        rts(ctx);
    };
    const auto project = [&](u32 vector, u32 screen, u32 ret) {
        r[4] = vector;
        r[5] = screen;
        branch_poll(ctx, tm);
        call(ctx, f_060040F8, ret);
    };
    // A line record filled in the game's order and queued; false when the pool is used up.
    const auto line = [&](u32 d, u32 key, u32 first_end, u32 at) {
        block(ctx, tm, {at, at + 4, 4});
        r[13] = d;
        r[12] = key;
        r[11] = first_end;
        branch_poll(ctx, tm);
        call(ctx, f_0600DF14, at + 6);
        block(ctx, tm, {at + 6, at + 8, 3});
        if (r[0] == 0) return false;
        r[10] = r[0];
        depth_bands(ctx, tm, at + 10, r[13], r[10]);
        block(ctx, tm, {at + 84, at + 96, 16});
        st8(r[10] + record::kDrawState, kLineState);
        r[4] = r[12];
        r[5] = ld32(sp + kRange);
        r[6] = ld32(sp + kColours);
        branch_poll(ctx, tm);
        call(ctx, f_0600F3FC, at + 98);
        block(ctx, tm, {at + 98, at + 130, 40});
        st16(r[10] + record::kColourWord, r[0]);
        st16(r[10] + record::kModeWord, kLineMode);
        st16(r[10] + record::kScreenX, ld16(r[11]));
        st16(r[10] + record::kScreenY, ld16(r[11] + 2));
        st16(r[10] + record::kEndX, ld16(sp + kScreen));
        st16(r[10] + record::kEndY, ld16(sp + kScreen + 2));
        queue_record(r[10]);
        return true;
    };

    block(ctx, tm, {0x0600F48C, 0x0600F490, 5});
    if ((ld8(sp + kHubFlag) & 0xFF) != 0) {
        // The hub is projected whatever its depth.
        block(ctx, tm, {0x0600F492, 0x0600F4BC, 40});
        st32(sp + kHubZ, ld32(r[14] + 8));
        const u32 hub_depth = ld32(kCameraZ) - ld32(sp + kHubZ);
        st32(sp + kHubDepth, hub_depth);
        camera_vector(r[14], sp + kHubVector);
        // The hub is the first point of the array but is not taken off the count.
        r[14] += 12;
        project(sp + kHubVector, sp + kHubScreen, 0x0600F4C4);
    }

    for (;;) {
        // The start of a run: the first point that passes the depth test.
        bool started = false;
        while (!started) {
            block(ctx, tm, {0x0600F4C4, 0x0600F4CC, 8});
            r[9] = ld16(sp + kCount);
            if (r[9] < 2) return leave();
            block(ctx, tm, {0x0600F4CE, 0x0600F4FC, 44});
            st16(sp + kCount, r[9] - 1);
            st32(sp + kZ, ld32(r[14] + 8));
            r[8] = ld32(kCameraZ) - ld32(sp + kZ);
            st32(sp + kDepth, r[8]);
            camera_vector(r[14], sp + kRunVector);
            r[14] += 12;
            // A depth of exactly 16.0 passes here. The comparison is signed, so points behind the
            // camera fail too.
            started = i32(r[8]) >= i32(kNearCut);
            if (!started) branch_poll(ctx, tm);
        }
        project(sp + kRunVector, sp + kScreen, 0x0600F506);

        bool broken = false;
        while (!broken) {
            block(ctx, tm, {0x0600F506, 0x0600F50E, 8});
            if (ld16(kDisplayListCount) >= kDisplayListEntries) return leave();

            block(ctx, tm, {0x0600F510, 0x0600F54A, 52});
            const u32 new_z = ld32(r[14] + 8);
            // The key needs the previous point's z, so it is worked out before kZ is overwritten.
            st32(sp + kKey, mean(ld32(sp + kZ), new_z));
            st32(sp + kZ, new_z);
            camera_vector(r[14], sp + kNewVector);
            const u32 new_depth = ld32(sp + kNewVector + 8);
            r[14] += 12;
            if (i32(new_depth) < i32(kNearCut)) {
                // The near point is dropped; the next one starts a new run.
                block(ctx, tm, {0x0600F54C, 0x0600F558, 10});
                // A dropped point still uses up one of the count, and the new run sets z, depth
                // and screen place afresh, so no line bridges the gap.
                r[9] = ld16(sp + kCount);
                if (r[9] < 2) return leave();
                st16(sp + kCount, r[9] - 1);
                branch_poll(ctx, tm);
                broken = true;
                continue;
            }

            block(ctx, tm, {0x0600F55A, 0x0600F576, 26});
            r[8] = mean(ld32(sp + kDepth), new_depth);
            st32(sp + kDepth, new_depth);
            // The old screen point is saved as this line's first end before the projection
            // overwrites kScreen.
            st16(sp + kFirstEnd, ld16(sp + kScreen));
            st16(sp + kFirstEnd + 2, ld16(sp + kScreen + 2));
            project(sp + kNewVector, sp + kScreen, 0x0600F57A);

            if ((ld8(sp + kHubFlag) & 0xFF) != 0) {
                block(ctx, tm, {0x0600F57A, 0x0600F58A, 14});
                // A spoke and a chain line are about to be queued, so two free entries are needed;
                // with one left, neither is drawn.
                if (ld16(kDisplayListCount) + 1 >= kDisplayListEntries) return leave();
                const u32 spoke_depth = mean(new_depth, ld32(sp + kHubDepth));
                // kZ already holds the new point's z here.
                const u32 key = mean(ld32(sp + kHubZ), ld32(sp + kZ));
                if (!line(spoke_depth, key, sp + kHubScreen, 0x0600F58C)) return leave();
            }
            if (!line(r[8], ld32(sp + kKey), sp + kFirstEnd, 0x0600F690)) return leave();

            block(ctx, tm, {0x0600F794, 0x0600F7A0, 12});
            // The value before the decrement is tested. An unbroken chain with count 3 stores 2 at
            // its start, then reads 2, 1 and 0 here, so it draws three lines through four points.
            r[9] = ld16(sp + kCount);
            st16(sp + kCount, r[9] - 1);
            if (r[9] == 0) return leave();
            branch_poll(ctx, tm);
        }
    }
}

// Takes the record in r4 and the two end points in r5 and r6. It writes the level, the draw state
// and both screen ends; the colour and mode words stay as the caller left them. When the list is
// full or the line too near, the record is neither changed nor queued.
void f_0600F7D8(SH2Context& ctx) {
    enter(ctx, r_0600F7D8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600F7D8, 0x0600F7F0, 30});
    for (u32 n = 14; n >= 9; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[15] -= 24;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];

    const auto leave = [&] {
        block(ctx, tm, {0x0600F8B0, 0x0600F8C4, 26});
        r[15] += 24;
        ctx.pr = pop(ctx);
        for (u32 n = 9; n <= 14; n++)
            r[n] = pop(ctx);
        rts(ctx);
    };

    block(ctx, tm, {0x0600F7F2, 0x0600F7FA, 9});
    if (ld16(kDisplayListCount) >= kDisplayListEntries) return leave();

    block(ctx, tm, {0x0600F7FC, 0x0600F81C, 28});
    st32(r[15] + 20, ld32(kCameraZ) - ld32(r[13] + 8));
    st32(r[15] + 8, ld32(kCameraZ) - ld32(r[12] + 8));
    r[11] = mean(ld32(r[15] + 20), ld32(r[15] + 8));
    // Only the mean is tested, and it must exceed 16.0: ends at 8.0 and 40.0 pass with 24.0, while
    // a mean of exactly 16.0 is dropped, unlike a chain point at that depth.
    if (!(i32(r[11]) > i32(kNearCut))) return leave();

    depth_bands(ctx, tm, 0x0600F81E, r[11], r[14]);

    block(ctx, tm, {0x0600F868, 0x0600F894, 40});
    // The frame holds two vectors, the second point's at 0 and the first point's at 12; their
    // depths at 8 and 20 were stored before the test.
    st32(r[15] + 12, ld32(r[13]) - ld32(kCameraX));
    st32(r[15] + 16, ld32(r[13] + 4) - ld32(kCameraY));
    st32(r[15], ld32(r[12]) - ld32(kCameraX));
    st32(r[15] + 4, ld32(r[12] + 4) - ld32(kCameraY));
    st8(r[14] + record::kDrawState, kLineState);
    r[4] = r[15] + 12;
    r[5] = r[14] + record::kScreenX;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x0600F898);

    block(ctx, tm, {0x0600F898, 0x0600F89E, 6});
    r[4] = r[15];
    r[5] = r[14] + record::kEndX;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x0600F8A2);

    block(ctx, tm, {0x0600F8A2, 0x0600F8AE, 16});
    queue_record(r[14]);
    leave();
}

} // namespace p_mnk
