// Chains of 3D points drawn as lines: every point in front of the camera is
// projected once, each segment between two visible neighbours becomes a line
// record from the part pool with a priority from its mean depth and a colour
// picked by its mean z; with the anchor flag every segment also gets a line
// from the anchor to its far end. A full list or an empty pool ends the chain.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0600F068{module, 0x0600F068, f_0600F068, 40};
Routine r_0600F0D8{module, 0x0600F0D8, f_0600F0D8, 250};

namespace {
using namespace render_queue;

constexpr u32 kVisible = 0x00100000; // 16.0: a nearer point is not drawn
constexpr u32 kLineDrawMode = 0x00C0;
constexpr u32 kLineState = 3;

// The chain's 80-byte frame, from r15 after it is made.
namespace frame {
constexpr u32 kCount = 0;         // word
constexpr u32 kDepth = 4;         // the current point's depth
constexpr u32 kTable = 8;
constexpr u32 kLatestZ = 12;
constexpr u32 kAnchorZ = 16;
constexpr u32 kFlag = 20;         // byte
constexpr u32 kAnchorDepth = 24;
constexpr u32 kMeanZ = 28;
constexpr u32 kAnchorScreen = 32; // x, y words
constexpr u32 kLatestScreen = 36;
constexpr u32 kPreviousScreen = 40;
constexpr u32 kAnchorVector = 44; // x, y, depth
constexpr u32 kNextVector = 56;
constexpr u32 kVector = 68;
constexpr u32 kSize = 80;
constexpr u32 kRange = kSize + 32; // the fifth argument, above the saves
} // namespace frame

// The mean of two longs, truncated toward zero.
u32 mean(u32 a, u32 b) {
    u32 sum = a + b;
    if (i32(sum) < 0)
        sum += 1;
    return u32(i32(sum) >> 1);
}

// Writes point p's camera-relative vector at v; returns its depth.
u32 relative(u32 p, u32 v) {
    const u32 depth = ld32(kCameraZ) - ld32(p + 8);
    st32(v, ld32(p) - ld32(kCameraX));
    st32(v + 4, ld32(p + 4) - ld32(kCameraY));
    st32(v + 8, depth);
    return depth;
}
} // namespace

void f_0600F068(SH2Context& ctx) {
    enter(ctx, r_0600F068);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600F068, 0x0600F074);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    branch_poll(ctx, tm);
    call(ctx, f_0605376C, 0x0600F07A);
    block_issue_at(ctx, tm, 0x0600F07A, 0x0600F07E);
    if (i32(r[0]) > i32(r[13])) {
        block_issue_at(ctx, tm, 0x0600F080, 0x0600F088);
        r[14] = i32(r[14]) >= 0 ? r[13] : 0 - r[13];
    }
    block_issue_at(ctx, tm, 0x0600F08A, 0x0600F092);
    r[4] = r[14] + r[13];
    r[5] = r[13] << 1;
    branch_poll(ctx, tm);
    call(ctx, f_06057B38, 0x0600F096);
    block_issue_at(ctx, tm, 0x0600F096, 0x0600F09E);
    r[4] = (r[0] << 4) - r[0];
    branch_poll(ctx, tm);
    call(ctx, f_06057B54, 0x0600F0A2);
    block_issue_at(ctx, tm, 0x0600F0A2, 0x0600F0B4);
    r[3] = ld32(r[15]) + (r[0] << 1);
    st32(r[15], r[3]);
    r[0] = lds16(r[3]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0600F0D8(SH2Context& ctx) {
    enter(ctx, r_0600F0D8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600F0D8, 0x0600F0EE);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= frame::kSize;
    const u32 f = r[15];
    st16(f + frame::kCount, r[5]);
    st32(f + frame::kTable, r[6]);
    st8(f + frame::kFlag, r[7]);
    r[14] = r[4]; // the point being read
    const bool anchored = ld8(f + frame::kFlag) != 0;

    const auto project = [&](u32 vector, u32 screen, u32 ret) {
        r[4] = f + vector;
        r[5] = f + screen;
        branch_poll(ctx, tm);
        call(ctx, f_06004120, ret);
    };
    const auto count = [&] { return ld16(f + frame::kCount); };
    const auto set_count = [&](u32 v) { st16(f + frame::kCount, v); };
    // Fills and appends a line record; false when the pool is used up.
    const auto line = [&](u32 depth, u32 z, u32 first, u32 base) {
        branch_poll(ctx, tm);
        call(ctx, f_0600DB80, base);
        block_issue_at(ctx, tm, base, base + 0x06);
        if (r[0] == 0)
            return false;
        r[13] = r[0];
        block_issue_at(ctx, tm, base + 0x08, base + 0x0C);
        const u32 level = depth_level(ctx, tm, depth, base + 0x10);
        block_issue_at(ctx, tm, base + 0x2A, base + 0x3A);
        st16(r[13] + sprite::kPriority, level);
        st8(r[13] + sprite::kDrawState, kLineState);
        r[4] = z;
        r[5] = ld32(f + frame::kRange);
        r[6] = ld32(f + frame::kTable);
        branch_poll(ctx, tm);
        call(ctx, f_0600F068, base + 0x3E);
        block_issue_at(ctx, tm, base + 0x3E, base + 0x5C);
        st16(r[13] + sprite::kColour, r[0]);
        st16(r[13] + sprite::kDrawMode, kLineDrawMode);
        st16(r[13] + sprite::kScreenX, ld16(f + first));
        st16(r[13] + sprite::kScreenY, ld16(f + first + 2));
        st16(r[13] + sprite::kScreenX2, ld16(f + frame::kLatestScreen));
        st16(r[13] + sprite::kScreenY2, ld16(f + frame::kLatestScreen + 2));
        r[3] = ld16(kDisplayListCount);
        st32(kDisplayList + (r[3] << 2), r[13]);
        st16(kDisplayListCount, r[3] + 1);
        return true;
    };

    if (anchored) {
        block_issue_at(ctx, tm, 0x0600F0F0, 0x0600F10C);
        st32(f + frame::kAnchorZ, ld32(r[14] + 8));
        st32(f + frame::kAnchorDepth, relative(r[14], f + frame::kAnchorVector));
        project(frame::kAnchorVector, frame::kAnchorScreen, 0x0600F110);
        r[14] += 12;
    }
    // A run starts at the next visible point.
    for (;;) {
        block_issue_at(ctx, tm, 0x0600F112, 0x0600F118);
        if (count() < 2)
            break;
        block_issue_at(ctx, tm, 0x0600F11A, 0x0600F136);
        set_count(count() - 1);
        st32(f + frame::kLatestZ, ld32(r[14] + 8));
        st32(f + frame::kDepth, relative(r[14], f + frame::kVector));
        r[14] += 12;
        if (i32(ld32(f + frame::kDepth)) < i32(kVisible)) {
            branch_poll(ctx, tm);
            continue;
        }
        project(frame::kVector, frame::kLatestScreen, 0x0600F13C);
        // The inner loop leaves only through a broken run; every other way out
        // ends the chain.
        for (;;) {
            block_issue_at(ctx, tm, 0x0600F13C, 0x0600F146);
            if (ld16(kDisplayListCount) >= kDisplayListEntries)
                goto done;
            block_issue_at(ctx, tm, 0x0600F148, 0x0600F16A);
            const u32 next_z = ld32(r[14] + 8);
            st32(f + frame::kMeanZ, mean(ld32(f + frame::kLatestZ), next_z));
            st32(f + frame::kLatestZ, next_z);
            const u32 next_depth = relative(r[14], f + frame::kNextVector);
            r[14] += 12;
            if (i32(next_depth) < i32(kVisible)) {
                block_issue_at(ctx, tm, 0x0600F16C, 0x0600F172);
                if (count() < 2)
                    goto done;
                set_count(count() - 1);
                break;
            }
            block_issue_at(ctx, tm, 0x0600F174, 0x0600F18C);
            r[12] = mean(ld32(f + frame::kDepth), next_depth); // the segment's mean depth
            st32(f + frame::kDepth, next_depth);
            st32(f + frame::kPreviousScreen, ld32(f + frame::kLatestScreen));
            project(frame::kNextVector, frame::kLatestScreen, 0x0600F190);
            if (anchored) {
                block_issue_at(ctx, tm, 0x0600F190, 0x0600F19E);
                if (ld16(kDisplayListCount) + 1 >= kDisplayListEntries)
                    goto done;
                if (!line(mean(next_depth, ld32(f + frame::kAnchorDepth)),
                          mean(ld32(f + frame::kAnchorZ), next_z), frame::kAnchorScreen, 0x0600F1A2))
                    goto done;
            }
            block_issue_at(ctx, tm, 0x0600F200, 0x0600F202);
            if (!line(r[12], ld32(f + frame::kMeanZ), frame::kPreviousScreen, 0x0600F206))
                goto done;
            block_issue_at(ctx, tm, 0x0600F264, 0x0600F26E);
            const u32 before = count();
            set_count(before - 1);
            if (before == 0)
                goto done;
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
done:
    block_issue_at(ctx, tm, 0x0600F270, 0x0600F28A);
    r[15] += frame::kSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
