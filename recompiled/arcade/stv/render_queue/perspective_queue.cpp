// Perspective queueing: a record in front of the camera gets a draw-priority
// level from the depth band it stands in, a scale of numerator / depth and its
// screen position by the projection, and is appended to the display list. The
// members differ in the registers they save, the order of their two refusal
// tests, the depth their bands are taken on, the numerator and the draw state;
// the attached members queue a part at its anchor's position plus its offset.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600DBAE{module, 0x0600DBAE, f_0600DBAE, 92};
Routine r_0600E352{module, 0x0600E352, f_0600E352, 92};
Routine r_0600E48E{module, 0x0600E48E, f_0600E48E, 50};
Routine r_0600DE3E{module, 0x0600DE3E, f_0600DE3E, 96};
Routine r_0600E0C0{module, 0x0600E0C0, f_0600E0C0, 96};
Routine r_0600DF7E{module, 0x0600DF7E, f_0600DF7E, 98};
Routine r_0600E508{module, 0x0600E508, f_0600E508, 94};
Routine r_0600E63A{module, 0x0600E63A, f_0600E63A, 94};
Routine r_0600E778{module, 0x0600E778, f_0600E778, 96};
Routine r_0600E8B8{module, 0x0600E8B8, f_0600E8B8, 96};
Routine r_0600DCE6{module, 0x0600DCE6, f_0600DCE6, 104};
Routine r_0600E1FA{module, 0x0600E1FA, f_0600E1FA, 106};
Routine r_0600E9F8{module, 0x0600E9F8, f_0600E9F8, 104};
Routine r_0600EB50{module, 0x0600EB50, f_0600EB50, 108};

namespace {
using namespace render_queue;

constexpr u32 kNear = 0x00100000; // 16.0: no nearer record is queued

enum class Band : u8 {
    Depth,  // the record's own depth
    BandZ,  // camera z - r5
    Bias,   // depth - r5
    Fixed,  // always 510
};

struct Member {
    int lowest_saved; // r14 down to this register are saved
    bool capacity_first;
    Band band;
    u32 numerator; // 16.16; 0 takes the record's size word
    u8 state;
    // A part record in r5 placed at the anchor record's (r4) position plus its
    // own offset; r6 then holds the band z or bias.
    bool attached = false;
};

void queue(SH2Context& ctx, const Routine& self, const Member& m) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    block_issue_at(ctx, tm, a, a + 0x0E);
    push_saved(ctx, m.lowest_saved);
    push(ctx, ctx.pr);
    r[15] -= 12;
    // The record, the band z or bias and the depth live in saved registers
    // across the calls; kept here as locals.
    const u32 anchor = r[4];
    const u32 rec = m.attached ? r[5] : r[4], given = m.attached ? r[6] : r[5];
    // The world position: the record's own, or the anchor's plus the part's offset.
    const auto world = [&](u32 field, u32 offset) {
        return m.attached ? ld32(anchor + field) + ld32(rec + offset) : ld32(rec + field);
    };
    u32 d = 0;

    bool refused = false;
    const auto capacity = [&] {
        block_issue_at(ctx, tm, a + 0x10, a + 0x16);
        r[0] = ld16(kDisplayListCount);
        ctx.t = r[0] >= kDisplayListEntries;
        return ctx.t;
    };
    const auto pattern = [&] {
        block_issue_at(ctx, tm, a + 0x18, a + 0x1C);
        r[0] = ld16(rec + sprite::kPattern);
        ctx.t = r[0] == 0;
        return ctx.t;
    };
    if (m.capacity_first)
        refused = capacity() || pattern();
    else
        refused = pattern() || capacity();
    if (!refused) {
        block_issue_at(ctx, tm, a + 0x1E, a + 0x2C);
        d = ld32(kCameraZ) - world(sprite::kZ, sprite::kOffsetZ);
        st32(r[15] + 8, d);
        ctx.t = i32(d) > i32(kNear);
        refused = !ctx.t;
    }
    if (!refused) {
        block_issue_at(ctx, tm, a + 0x2E, a + 0x3E);
        u32 level = 510;
        switch (m.band) {
        case Band::Depth:
            level = depth_level(ctx, tm, d, a + 0x42);
            break;
        case Band::BandZ:
            level = depth_level(ctx, tm, ld32(kCameraZ) - given, a + 0x42);
            break;
        case Band::Bias:
            level = depth_level(ctx, tm, d - given, a + 0x42);
            break;
        case Band::Fixed:
            break;
        }
        block_issue_at(ctx, tm, a + 0x44, a + 0x5A);
        st16(rec + sprite::kPriority, level);
        st8(rec + sprite::kDrawState, m.state);
        r[4] = m.numerator != 0 ? m.numerator : lds16(rec + sprite::kSizeWord) << 8;
        r[5] = d;
        branch_poll(ctx, tm);
        call(ctx, f_06057B38, a + 0x5E);
        block_issue_at(ctx, tm, a + 0x5E, a + 0x72);
        st16(rec + sprite::kScale, r[0]);
        st32(r[15], world(sprite::kX, sprite::kOffsetX) - ld32(kCameraX));
        st32(r[15] + 4, world(sprite::kY, sprite::kOffsetY) - ld32(kCameraY));
        r[4] = r[15];
        r[5] = rec + sprite::kScreenX;
        branch_poll(ctx, tm);
        call(ctx, f_06004120, a + 0x76);
        block_issue_at(ctx, tm, a + 0x76, a + 0x86);
        r[3] = ld16(kDisplayListCount);
        r[2] = kDisplayList;
        st32(r[2] + (r[3] << 2), rec);
        r[3] += 1;
        st16(kDisplayListCount, r[3]);
    }
    block_issue_at(ctx, tm, a + 0x88, a + 0x96);
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, m.lowest_saved);
    rts(ctx);
}

constexpr u32 kOne = 0x00010000;
constexpr u32 kOneAndHalf = 0x00018000;
} // namespace

void f_0600DBAE(SH2Context& ctx) {
    queue(ctx, r_0600DBAE, {12, false, Band::Depth, kOne, 1});
}
void f_0600E352(SH2Context& ctx) {
    queue(ctx, r_0600E352, {12, false, Band::Depth, kOneAndHalf, 1});
}
void f_0600E48E(SH2Context& ctx) {
    queue(ctx, r_0600E48E, {14, false, Band::Fixed, kOneAndHalf, 1});
}
void f_0600DE3E(SH2Context& ctx) {
    queue(ctx, r_0600DE3E, {11, true, Band::BandZ, kOne, 1});
}
void f_0600E0C0(SH2Context& ctx) {
    queue(ctx, r_0600E0C0, {11, true, Band::BandZ, kOneAndHalf, 1});
}
void f_0600DF7E(SH2Context& ctx) {
    queue(ctx, r_0600DF7E, {11, true, Band::BandZ, 0, 1});
}
void f_0600E508(SH2Context& ctx) {
    queue(ctx, r_0600E508, {11, true, Band::Depth, kOne, 10});
}
void f_0600E63A(SH2Context& ctx) {
    queue(ctx, r_0600E63A, {11, true, Band::Depth, kOneAndHalf, 10});
}
void f_0600E778(SH2Context& ctx) {
    queue(ctx, r_0600E778, {11, true, Band::Bias, kOne, 10});
}
void f_0600E8B8(SH2Context& ctx) {
    queue(ctx, r_0600E8B8, {11, true, Band::Bias, kOneAndHalf, 10});
}
void f_0600DCE6(SH2Context& ctx) {
    queue(ctx, r_0600DCE6, {10, true, Band::Depth, kOne, 1, true});
}
void f_0600E1FA(SH2Context& ctx) {
    queue(ctx, r_0600E1FA, {10, true, Band::BandZ, kOne, 1, true});
}
void f_0600E9F8(SH2Context& ctx) {
    queue(ctx, r_0600E9F8, {10, true, Band::Depth, kOne, 10, true});
}
void f_0600EB50(SH2Context& ctx) {
    queue(ctx, r_0600EB50, {10, true, Band::Bias, 0, 10, true});
}

} // namespace p_stv
