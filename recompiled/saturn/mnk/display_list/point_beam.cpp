// The point-to-point beam: from the base point (offset in x and y by the
// caller's start offsets) to the far point, a first segment of the style's
// length, a strip of equal body segments over the rest and an end cap boxed
// about the far point, each a part-pool record queued through the sprite
// quads. Whole-unit words become 16.16 through the run time's doubles; the
// frame keeps the game's offsets, because the quads read a long below it
// that those conversions and earlier quads leave.
#include "recompiled/saturn/mnk/display_list/beams.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

Routine r_06010848{module, 0x06010848, f_06010848, 464};

namespace {

constexpr u32 kPointAlong = 0x060169B6; // r6 = the point r7 from r4 toward r5
constexpr u32 kMoveToward = 0x060166F6; // r4 moved toward r5 by the fraction r6

// The beam style's words.
namespace style {
constexpr u32 kFirstPattern = 0, kFirstLength = 2, kFirstWidth = 4;
constexpr u32 kBodyPattern = 6, kBodyLength = 8, kBodyWidth = 10;
constexpr u32 kCapPattern = 12, kCapHeight = 14, kCapWidth = 16;
} // namespace style

// The caller record's start offsets, whole units.
constexpr u32 kStartOffsetX = 74, kStartOffsetY = 76;

// The frame, from r15 after the saves.
constexpr u32 kFrame = 100;
constexpr u32 kScratch = 0, kWord = 4, kBodyHalfWidth = 8, kMAddress = 12, kSegments = 16;
constexpr u32 kBodyPatternWord = 20, kBodyWidthWord = 24;
constexpr u32 kM = 28, kP = 40, kNear = 52, kE = 76, kS = 88;
// C0 to C3, 12 bytes apart over M, P and the copy of M.
constexpr u32 kCapCorners = kM;

// Depth 1.0 in front of the camera, for a point behind it.
constexpr u32 kOneUnit = 0x00010000;

void copy_point(u32 to, u32 from) {
    for (u32 k = 0; k < 12; k += 4)
        st32(to + k, ld32(from + k));
}

// The caller's drawing words into the part record.
void drawing_words(u32 part, u32 caller) {
    st16(part + record::kColourWord, ld16(caller + record::kColourWord));
    st16(part + record::kModeWord, ld16(caller + record::kModeWord));
}

// A part record for the piece, its pattern written; the end cap takes the
// drawing words only after its corners.
bool take_record(SH2Context& ctx, const Timing& tm, u32 pattern, u32 ret, bool with_drawing_words = true) {
    u32* r = ctx.r;
    branch_poll(ctx, tm);
    call(ctx, f_0600DF14, ret);
    block(ctx, tm, {ret, ret + 4, 4});
    if (r[0] == 0) return false;
    r[12] = r[0];
    block(ctx, tm, {ret + 6, ret + 22, 14});
    st16(r[12] + record::kPattern, pattern);
    if (with_drawing_words) drawing_words(r[12], r[14]);
    return true;
}

// z, or depth 1.0 when the point lies behind the camera.
u32 clamped_z(u32 z) {
    const u32 camera_z = ld32(kCameraZ);
    return i32(z) > i32(camera_z) ? camera_z - kOneUnit : z;
}

} // namespace

void f_06010848(SH2Context& ctx) {
    enter(ctx, r_06010848);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    using draw_frame::depth_word;
    constexpr u32 a = 0x06010848;

    // r14 caller record, r13 base point, r11 far point, r10 style, r12 the part record.
    block(ctx, tm, {a, a + 20, 31});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    const auto leave = [&] {
        block(ctx, tm, {a + 0x380, a + 0x392, 20});
        r[15] += kFrame;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };

    // 1, 2, 3: the first record, S and E.
    if (!take_record(ctx, tm, ld16(r[10] + style::kFirstPattern), a + 0x18)) return leave();
    depth_word(ctx, tm, lds16(r[14] + kStartOffsetX), a + 0x3A, f - 8);
    block(ctx, tm, {a + 0x4A, a + 0x50, 6});
    st32(f + kS, ld32(r[13]) + r[0]);
    depth_word(ctx, tm, lds16(r[14] + kStartOffsetY), a + 0x5E);
    block(ctx, tm, {a + 0x6E, a + 0x88, 24});
    st32(f + kS + 4, ld32(r[13] + 4) + r[0]);
    st32(f + kS + 8, clamped_z(ld32(r[13] + 8)));
    st32(f + kE, ld32(r[11]));
    st32(f + kE + 4, ld32(r[11] + 4));
    st32(f + kE + 8, clamped_z(ld32(r[11] + 8)));

    // 4, 5: L, then s1 from the unsigned first length.
    r[4] = f + kS;
    r[5] = f + kE;
    branch_poll(ctx, tm);
    call(ctx, f_060044A6, a + 0x8C);
    block(ctx, tm, {a + 0x8C, a + 0x9A, 10});
    r[9] = r[0];
    const u32 first_length = ld16(r[10] + style::kFirstLength);
    st16(f + kWord, ld16(r[10] + style::kFirstWidth));
    depth_word(ctx, tm, first_length, a + 0xA8, k65536High, f_0605740C);

    block(ctx, tm, {a + 0xB8, a + 0xBC, 4});
    if (i32(r[0]) >= i32(r[9])) {
        // 6: the first segment spans the whole way.
        depth_word(ctx, tm, ld16(f + kWord) >> 1, a + 0xCC);
        block(ctx, tm, {a + 0xDC, a + 0xE4, 7});
        r[4] = r[12];
        r[5] = f + kS;
        r[6] = f + kE;
        r[7] = r[0];
        branch_poll(ctx, tm);
        call(ctx, f_0600F928, a + 0xE8);
    } else {
        // 7: M at s1 from S, the first segment up to it.
        depth_word(ctx, tm, first_length, a + 0xF8, k65536High, f_0605740C);
        block(ctx, tm, {a + 0x108, a + 0x112, 8});
        st32(f + kScratch, r[0]);
        r[4] = f + kS;
        r[5] = f + kE;
        r[6] = f + kM;
        r[7] = r[0];
        branch_poll(ctx, tm);
        call(ctx, f_060169B6, a + 0x116);
        depth_word(ctx, tm, ld16(f + kWord) >> 1, a + 0x126);
        block(ctx, tm, {a + 0x136, a + 0x13E, 7});
        r[4] = r[12];
        r[5] = f + kS;
        r[6] = f + kM;
        r[7] = r[0];
        branch_poll(ctx, tm);
        call(ctx, f_0600F928, a + 0x142);

        // 8: n body steps over the rest, whole units over the nominal length.
        block(ctx, tm, {a + 0x142, a + 0x15C, 22});
        r[9] -= ld32(f + kScratch);
        st16(f + kBodyPatternWord, ld16(r[10] + style::kBodyPattern));
        st16(f + kWord, ld16(r[10] + style::kBodyLength));
        st16(f + kBodyWidthWord, ld16(r[10] + style::kBodyWidth));
        r[4] = r[9];
        branch_poll(ctx, tm);
        call(ctx, f_0605B2FC, a + 0x160);
        block(ctx, tm, {a + 0x160, a + 0x166, 6});
        r[1] = r[0];
        r[0] = ld16(f + kWord);
        branch_poll(ctx, tm);
        call(ctx, f_06056594, a + 0x16A);
        block(ctx, tm, {a + 0x16A, a + 0x180, 40});
        r[9] = r[0];
        st32(f + kWord, r[9]);
        st32(f + kSegments, r[9] + 1);
        st32(f + kMAddress, f + kM);
        copy_point(f + kNear, f + kM);
        r[8] = 0;
        depth_word(ctx, tm, ld16(f + kBodyWidthWord) >> 1, a + 0x18E, r[9] + 1);
        block(ctx, tm, {a + 0x19E, a + 0x1A4, 6});
        st32(f + kBodyHalfWidth, r[0]);

        // 9, 10: segments 0 to n, r13 counting them, r8 the previous result.
        if (i32(r[9]) >= 0) {
            r[13] = 0;
            for (;;) {
                if (!take_record(ctx, tm, ld16(f + kBodyPatternWord), a + 0x1AA)) return leave();
                block(ctx, tm, {a + 0x1C0, a + 0x1C8, 8});
                st32(f + kScratch, f + kP);
                if (r[13] == r[9]) {
                    block(ctx, tm, {a + 0x1CA, a + 0x1DE, 20});
                    copy_point(f + kP, f + kE);
                } else {
                    block(ctx, tm, {a + 0x1E0, a + 0x1F4, 20});
                    copy_point(f + kP, ld32(f + kMAddress));
                    r[4] = r[13] + 1;
                    r[5] = ld32(f + kSegments);
                    branch_poll(ctx, tm);
                    call(ctx, f_0605B2E0, a + 0x1F8);
                    block(ctx, tm, {a + 0x1F8, a + 0x200, 6});
                    r[4] = ld32(f + kScratch);
                    r[5] = f + kE;
                    r[6] = r[0];
                    branch_poll(ctx, tm);
                    call(ctx, f_060166F6, a + 0x204);
                }
                block(ctx, tm, {a + 0x204, a + 0x20C, 8});
                r[4] = r[12];
                r[5] = f + kNear;
                r[6] = ld32(f + kScratch);
                if (r[8] == 0) {
                    block(ctx, tm, {a + 0x20E, a + 0x212, 4});
                    r[7] = ld32(f + kBodyHalfWidth);
                    branch_poll(ctx, tm);
                    call(ctx, f_0600F928, a + 0x216);
                } else {
                    block(ctx, tm, {a + 0x218, a + 0x220, 7});
                    r[7] = r[8];
                    push(ctx, ld32(f + kBodyHalfWidth));
                    branch_poll(ctx, tm);
                    call(ctx, f_0600FCE0, a + 0x224);
                    block(ctx, tm, {a + 0x224, a + 0x224, 1});
                    r[15] += 4;
                }
                block(ctx, tm, {a + 0x226, a + 0x22E, 7});
                r[8] = r[0];
                r[13] += 1;
                if (!(i32(r[13]) <= i32(r[9]))) break;
                branch_poll(ctx, tm);
            }
        }
    }

    // 11: the end cap, a box about E at E's depth.
    if (!take_record(ctx, tm, ld16(r[10] + style::kCapPattern), a + 0x232, false)) return leave();
    block(ctx, tm, {a + 0x248, a + 0x24E, 6});
    st16(f + kWord, ld16(r[10] + style::kCapHeight));
    const u32 cap_width = ld16(r[10] + style::kCapWidth);
    depth_word(ctx, tm, cap_width >> 1, a + 0x25C);
    block(ctx, tm, {a + 0x26C, a + 0x270, 4});
    st32(f + kScratch, r[0]);
    r[9] = r[0];
    depth_word(ctx, tm, ld16(f + kWord) >> 1, a + 0x27E);
    block(ctx, tm, {a + 0x28E, a + 0x2E8, 70});
    st32(f + kScratch, r[0]);
    const u32 hx = r[9], hy = r[0];
    const u32 ex = ld32(f + kE), ey = ld32(f + kE + 4), ez = ld32(f + kE + 8);
    const u32 corners[4][2] = {
        {ex - hx, ey - hy}, {ex + hx, ey - hy}, {ex + hx, ey + hy}, {ex - hx, ey + hy}};
    for (u32 k = 0; k < 4; k++) {
        st32(f + kCapCorners + 12 * k, corners[k][0]);
        st32(f + kCapCorners + 12 * k + 4, corners[k][1]);
        st32(f + kCapCorners + 12 * k + 8, ez);
    }
    drawing_words(r[12], r[14]);
    r[4] = r[12];
    r[5] = f + kCapCorners;
    branch_poll(ctx, tm);
    call(ctx, f_06010062, a + 0x2EC);
    leave();
}

} // namespace p_mnk
