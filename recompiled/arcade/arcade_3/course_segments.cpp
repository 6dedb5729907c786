// The course's background segments: each routine closes the entries of one
// or two screens and opens a new one anchored at a point of the course, with
// the layer handler or the course follower on it; two also stream graphics,
// one switches NBG2's colour calculation on. The stage scripts call them.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_3 {

// Opens background entries from constant records: the thin routines pass a Segment through
// segment() to open_segment(), which does the closing, opening and field writes. One routine adds
// VDP2 colour control edits and a tail jump after the same steps. f_060E07A8 is the moving
// counterpart: its address is installed as the handler of the entry that f_060E0EEE opens, and it
// shifts that entry's z along with the course.
Routine r_060E07A8{module, 0x060E07A8, f_060E07A8, 8};
Routine r_060E0C20{module, 0x060E0C20, f_060E0C20, 42};
Routine r_060E0C74{module, 0x060E0C74, f_060E0C74, 45};
Routine r_060E0CCE{module, 0x060E0CCE, f_060E0CCE, 61};
Routine r_060E0D48{module, 0x060E0D48, f_060E0D48, 33};
Routine r_060E0D8A{module, 0x060E0D8A, f_060E0D8A, 33};
Routine r_060E0E70{module, 0x060E0E70, f_060E0E70, 63};
Routine r_060E0EEE{module, 0x060E0EEE, f_060E0EEE, 34};

namespace {
namespace e = entry;

constexpr u32 kApproachingLayerHandler = 0x060E05BC, kCourseFollower = 0x060E07A8;
constexpr u32 kStreamHandler = 0x060240B8, kStreamFirst = 320, kStreamSlots = 64;
constexpr u32 kStreamItem = 24, kStreamRate = 44, kStreamBytes = 0x200;
constexpr u32 kNone = 0xFFFFFFFF; // a field the routine leaves as the open did

// Zero and kNone differ in the entry fields: zero is written, kNone leaves the field alone. In
// closes a zero is skipped, so kSegmentC20 closes no screen.
struct Segment {
    u32 closes[2];
    u32 config, layout, script;
    u32 handler, name_offset, ground_kind, course_point;
    u32 stream_item; // 0: no streaming object
};

constexpr Segment kSegmentC20{{0, 0}, 0x060E72AC, 0x060E991C, 0x060E9488, kApproachingLayerHandler, 0x2000, 1,
                              0x0D000000, 8};
constexpr Segment kSegmentC74{{8, 0}, 0x060E7338, 0x060E9B08, 0x060E9224, kApproachingLayerHandler, 0x3000, 1,
                              0x0A000000, 9};
constexpr Segment kSegmentCCE{{4, 0}, 0x060E7220, 0x060E9878, 0, kNone, kNone, 0, 0, 0};
constexpr Segment kSegmentD48{{4, 0}, 0x060E72AC, 0x060E99C0, 0x060E9114, kApproachingLayerHandler, 0x4000, 1,
                              0x07000000, 0};
constexpr Segment kSegmentD8A{{8, 0}, 0x060E7338, 0x060E9BAC, 0x060E9004, kApproachingLayerHandler, 0x5000, 1,
                              0x04000000, 0};
constexpr Segment kSegmentE70{{16, 0}, 0x060E73C4, 0x060E9C50, 0x060E8C70, kNone, 0, kNone, kNone, 0};
constexpr Segment kSegmentEEE{{4, 16}, 0x060E74DC, 0x060E97D4, 0x060E8AD8, kCourseFollower, 0, 0, 0, 0};

// The call-site offsets move by 6 for each closed screen, so the open call sits at 0x14, 0x1A or
// 0x20 after none, one or two closes. The closes are not undone when the open returns 0.
void open_segment(const Calls& c, const Segment& g) {
    u32 at = 0x08;
    for (u32 id : g.closes) {
        if (id == 0) continue;
        c.call(p_stv::f_0602129A, at, id);
        at += 6;
    }
    const u32 en = c.call(p_stv::f_06021D00, at + 0x0C, g.config, g.layout, g.script, 0xFFFFFFFF);
    if (en == 0) return;
    if (g.handler != kNone) {
        st32(en + e::kHandler, g.handler);
        st8(en + e::kHandlerControl, e::kHandlerOn);
    }
    if (g.name_offset != kNone) st16(en + e::kNameOffset, g.name_offset);
    // Here z is the anchor minus the course position: anchor 0x0D000000 at position 0x0D400000
    // gives -0x00400000, and the difference is zero once the position has fallen to the anchor.
    if (g.course_point != kNone) st32(en + e::kZ, g.course_point - ld32(kCoursePosition));
    if (g.ground_kind != kNone) st16(en + e::kGroundKind, g.ground_kind);
    if (g.stream_item == 0) return;
    const u32 slot = c.call(p_stv::f_06005CD8, 0x48, kStreamHandler, kStreamFirst, kStreamSlots);
    // When no slot is returned the segment stays open, but nothing is streamed for it.
    if (slot == 0) return;
    st16(slot + kStreamItem, g.stream_item);
    st32(slot + kStreamRate, kStreamBytes);
}

void segment(SH2Context& ctx, const Routine& self, const Segment& g) {
    pr_frame(ctx, self, [&g](const Calls& c) { open_segment(c, g); });
}
} // namespace

void f_060E0C20(SH2Context& ctx) {
    segment(ctx, r_060E0C20, kSegmentC20);
}
void f_060E0C74(SH2Context& ctx) {
    segment(ctx, r_060E0C74, kSegmentC74);
}
void f_060E0CCE(SH2Context& ctx) {
    segment(ctx, r_060E0CCE, kSegmentCCE);
}
void f_060E0D48(SH2Context& ctx) {
    segment(ctx, r_060E0D48, kSegmentD48);
}
void f_060E0D8A(SH2Context& ctx) {
    segment(ctx, r_060E0D8A, kSegmentD8A);
}
void f_060E0EEE(SH2Context& ctx) {
    segment(ctx, r_060E0EEE, kSegmentEEE);
}

void f_060E0E70(SH2Context& ctx) {
    pr_frame(ctx, r_060E0E70, [](const Calls& c) {
        open_segment(c, kSegmentE70);
        // Each call clears one bit and may set it again: bits 2 (NBG2) and 8 end up set, bits 0, 1
        // and 9 clear. The edits run even if no entry was opened.
        edit_colour_control(0xFDFF, 0);
        edit_colour_control(0xFEFF, 0x0100);
        edit_colour_control(0xFFFB, 0x0004);
        edit_colour_control(0xFFFE, 0);
        edit_colour_control(0xFFFD, 0);
        c.ctx.r[4] = 16;
        c.ctx.r[5] = 6;
        return Tail{p_stv::f_0605B17C};
    });
}

// The course controller subtracts the scroll speed from the course position; adding the same speed
// to z keeps their sum constant. The old z must be saved before the change.
void f_060E07A8(SH2Context& ctx) {
    leaf_frame(ctx, r_060E07A8, [&ctx] {
        const u32 en = ctx.r[4];
        const u32 z = ld32(en + e::kZ);
        st32(en + e::kPreviousZ, z);
        st32(en + e::kZ, z + ld32(kScrollSpeed));
    });
}

} // namespace p_arcade_3
