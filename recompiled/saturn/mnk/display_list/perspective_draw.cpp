// Perspective draws of a sprite record: placed relative to the camera,
// dropped when no further than 16.0 in front of it, given a draw-priority
// level by depth bands and a zoom, projected and queued. The variants choose
// the level from a second z or a biased depth, take another zoom numerator
// or mark the record for the draw routine of state 10; the record's own
// depth always decides the cut, the zoom and the screen place.
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600DF42{module, 0x0600DF42, f_0600DF42, 92};
Routine r_0600E07A{module, 0x0600E07A, f_0600E07A, 100};
Routine r_0600E58E{module, 0x0600E58E, f_0600E58E, 100};
Routine r_0600ED8C{module, 0x0600ED8C, f_0600ED8C, 100};
Routine r_0600EEE4{module, 0x0600EEE4, f_0600EEE4, 100};
Routine r_0600E1D2{module, 0x0600E1D2, f_0600E1D2, 96};
Routine r_0600E312{module, 0x0600E312, f_0600E312, 98};
Routine r_0600E454{module, 0x0600E454, f_0600E454, 96};
Routine r_0600E6E6{module, 0x0600E6E6, f_0600E6E6, 92};
Routine r_0600E822{module, 0x0600E822, f_0600E822, 60};
Routine r_0600E89C{module, 0x0600E89C, f_0600E89C, 96};
Routine r_0600E9CE{module, 0x0600E9CE, f_0600E9CE, 96};
Routine r_0600EB0C{module, 0x0600EB0C, f_0600EB0C, 96};
Routine r_0600EC4C{module, 0x0600EC4C, f_0600EC4C, 96};

void depth_bands(SH2Context& ctx, const Timing& tm, u32 at, u32 v, u32 rec) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 6, 5});
    r[4] = v;
    if (i32(v) > 0x02800000) {
        block(ctx, tm, {at + 8, at + 12, 4});
        if (i32(v) >= 0x04800000) {
            // The game compares v with 1920 raw units here, which v always
            // exceeds by now: everything from 1152.0 on is level 0.
            block(ctx, tm, {at + 14, at + 18, 4});
            ctx.t = i32(v) > 0x00000780;
            block(ctx, tm, {at + 20, at + 22, 4});
            st16(rec + record::kPriorityWord, 0);
            return;
        }
        block(ctx, tm, {at + 24, at + 28, 5});
        branch_poll(ctx, tm);
        call(ctx, f_0605B2FC, at + 30);
        block(ctx, tm, {at + 30, at + 40, 10});
        r[0] = 224 - u32(i32(r[0] - 640) >> 2);
    } else if (i32(v) >= 0x00800000) {
        block(ctx, tm, {at + 42, at + 46, 5});
        branch_poll(ctx, tm);
        call(ctx, f_0605B2FC, at + 48);
        block(ctx, tm, {at + 48, at + 58, 10});
        r[0] = 480 - u32(i32(r[0] - 128) >> 1);
    } else {
        block(ctx, tm, {at + 60, at + 62, 4});
        branch_poll(ctx, tm);
        call(ctx, f_0605B2FC, at + 64);
        block(ctx, tm, {at + 64, at + 72, 8});
        r[0] = 512 - u32(i32(r[0]) >> 2);
    }
    st16(rec + record::kPriorityWord, r[0]);
}

namespace {

// What the level is chosen from.
enum class Level : u8 {
    depth,       // the record's own depth
    priority_z,  // camera z, read again, minus r5
    biased,      // depth minus r5
    fixed_front, // 510 at every depth
};

struct Draw {
    const Routine& self;
    u32 numerator; // 0: the record's zoom factor, 8.8 taken to 16.16
    Level level;
    u8 draw_state;
    bool count_first; // the list count tested before the pattern
    bool keeps_r11;
    bool attached; // r4 the object, r5 the part at the object's place plus its offsets
};

void perspective(SH2Context& ctx, const Draw& d) {
    enter(ctx, d.self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 a = d.self.address;
    const bool bands = d.level != Level::fixed_front;

    // r14, then r13 and r12 where there are bands, r11 for the second
    // argument, then PR.
    const u32 pushed = 2 + (bands ? 2 : 0) + (d.keeps_r11 ? 1 : 0) + (d.attached ? 1 : 0);
    block(ctx, tm, {a, a + 10, 1 + 3 * pushed});
    push(ctx, r[14]);
    if (bands) {
        push(ctx, r[13]);
        push(ctx, r[12]);
    }
    if (d.keeps_r11) push(ctx, r[11]);
    if (d.attached) push(ctx, r[10]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    if (d.attached) {
        r[10] = r[4];
        r[14] = r[5];
        r[11] = r[6];
    } else {
        r[14] = r[4];
        if (d.keeps_r11) r[11] = r[5];
    }

    const auto leave = [&] {
        block(ctx, tm, {a + 170, a + 182, 4 + 3 * pushed});
        r[15] += 12;
        ctx.pr = pop(ctx);
        if (d.attached) r[10] = pop(ctx);
        if (d.keeps_r11) r[11] = pop(ctx);
        if (bands) {
            r[12] = pop(ctx);
            r[13] = pop(ctx);
        }
        r[14] = pop(ctx);
        rts(ctx);
    };
    const auto pattern_missing = [&] {
        block(ctx, tm, {a + 12, a + 16, 6});
        r[0] = ld16(r[14] + record::kPattern);
        return (r[0] & 0xFFFF) == 0;
    };
    const auto list_full = [&] {
        block(ctx, tm, {a + 18, a + 26, 9});
        r[1] = ld16(kDisplayListCount);
        return r[1] >= kDisplayListEntries;
    };
    if (d.count_first ? list_full() || pattern_missing() : pattern_missing() || list_full()) return leave();

    block(ctx, tm, {a + 28, a + 38, 12});
    if (d.attached) {
        r[2] = ld32(kCameraZ) - ld32(r[10] + record::kPositionZ) - ld32(r[14] + record::kOffsetZ);
    } else {
        r[2] = ld32(kCameraZ) - ld32(r[14] + record::kPositionZ);
    }
    st32(r[15] + 8, r[2]);
    if (!(i32(r[2]) > i32(kNearCut))) return leave();

    switch (d.level) {
    case Level::depth:
        r[13] = r[2];
        depth_bands(ctx, tm, a + 40, r[13], r[14]);
        break;
    case Level::priority_z:
        block(ctx, tm, {a + 40, a + 44, 4});
        r[13] = ld32(kCameraZ) - r[11];
        depth_bands(ctx, tm, a + 46, r[13], r[14]);
        break;
    case Level::biased:
        block(ctx, tm, {a + 40, a + 42, 2});
        r[13] = r[2] - r[11];
        depth_bands(ctx, tm, a + 44, r[13], r[14]);
        break;
    case Level::fixed_front:
        block(ctx, tm, {a + 40, a + 44, 4});
        st16(r[14] + record::kPriorityWord, 0x01FE);
        break;
    }

    block(ctx, tm, {a + 120, a + 142, 26});
    if (d.attached) {
        st32(r[15], ld32(r[10] + record::kPositionX) + ld32(r[14] + record::kOffsetX) - ld32(kCameraX));
        st32(r[15] + 4, ld32(r[10] + record::kPositionY) + ld32(r[14] + record::kOffsetY) - ld32(kCameraY));
    } else {
        st32(r[15], ld32(r[14] + record::kPositionX) - ld32(kCameraX));
        st32(r[15] + 4, ld32(r[14] + record::kPositionY) - ld32(kCameraY));
    }
    st8(r[14] + record::kDrawState, d.draw_state);
    if (d.numerator != 0) {
        r[4] = d.numerator;
    } else {
        block(ctx, tm, {a + 144, a + 148, 5});
        r[4] = lds16(r[14] + record::kZoomFactor) << 8;
    }
    r[5] = ld32(r[15] + 8);
    branch_poll(ctx, tm);
    call(ctx, f_0605B2E0, a + 152);

    block(ctx, tm, {a + 152, a + 158, 8});
    st16(r[14] + record::kZoomWord, r[0]);
    r[4] = r[15];
    r[5] = r[14] + record::kScreenX;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, a + 162);

    block(ctx, tm, {a + 162, a + 168, 16});
    queue_record(r[14]);
    leave();
}

} // namespace

void f_0600E6E6(SH2Context& ctx) {
    perspective(ctx, {r_0600E6E6, 0x00018000, Level::depth, 1, false, false, false});
}
void f_0600DF42(SH2Context& ctx) {
    perspective(ctx, {r_0600DF42, 0x00010000, Level::depth, 1, false, false, false});
}
void f_0600E822(SH2Context& ctx) {
    perspective(ctx, {r_0600E822, 0x00018000, Level::fixed_front, 1, false, false, false});
}

void f_0600E1D2(SH2Context& ctx) {
    perspective(ctx, {r_0600E1D2, 0x00010000, Level::priority_z, 1, true, true, false});
}
void f_0600E312(SH2Context& ctx) {
    perspective(ctx, {r_0600E312, 0, Level::priority_z, 1, true, true, false});
}
void f_0600E454(SH2Context& ctx) {
    perspective(ctx, {r_0600E454, 0x00018000, Level::priority_z, 1, true, true, false});
}

void f_0600E89C(SH2Context& ctx) {
    perspective(ctx, {r_0600E89C, 0x00010000, Level::depth, 10, true, true, false});
}
void f_0600E9CE(SH2Context& ctx) {
    perspective(ctx, {r_0600E9CE, 0x00018000, Level::depth, 10, true, true, false});
}
void f_0600EB0C(SH2Context& ctx) {
    perspective(ctx, {r_0600EB0C, 0x00010000, Level::biased, 10, true, true, false});
}
void f_0600EC4C(SH2Context& ctx) {
    perspective(ctx, {r_0600EC4C, 0x00018000, Level::biased, 10, true, true, false});
}

void f_0600E07A(SH2Context& ctx) {
    perspective(ctx, {r_0600E07A, 0x00010000, Level::depth, 1, true, true, true});
}
void f_0600E58E(SH2Context& ctx) {
    perspective(ctx, {r_0600E58E, 0x00010000, Level::priority_z, 1, true, true, true});
}
void f_0600ED8C(SH2Context& ctx) {
    perspective(ctx, {r_0600ED8C, 0x00010000, Level::depth, 10, true, true, true});
}
void f_0600EEE4(SH2Context& ctx) {
    perspective(ctx, {r_0600EEE4, 0, Level::biased, 10, true, true, true});
}

} // namespace p_mnk
