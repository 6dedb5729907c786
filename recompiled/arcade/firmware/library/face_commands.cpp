// The face commands of the 3D kit: the face staged by a model walker becomes
// one VDP1 command (textured quadrilateral, flat polygon or white outline)
// linked at the head of the depth bucket of its sort depth and pass. A depth
// outside the drawable window queues nothing; the textured kind also refuses
// the farthest depth that the other two take.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000C9B2{module, 0x0000C9B2, f_0000C9B2, 159};
Routine r_0000CB18{module, 0x0000CB18, f_0000CB18, 2};
Routine r_0000CB1C{module, 0x0000CB1C, f_0000CB1C, 110};
Routine r_0000CC1C{module, 0x0000CC1C, f_0000CC1C, 80};

namespace {
constexpr u32 kStageSortDepth = kCabinetPolygonStage + 36;
constexpr u32 kStageCorners = kCabinetPolygonStage + 4;
constexpr u32 kStageHighAttribute = kCabinetPolygonStage + 42, kStageLowAttribute = kCabinetPolygonStage + 43;
constexpr u32 kNearestDepth = 0x10000, kFarthestDepth = 0x1FBFFF;
// The pass number's place in the bucket number: pass 1 is 256 buckets on.
constexpr u32 kPassShift = 21;

u32 depth_attributes() {
    return lds8(kStageHighAttribute) << 14 | lds8(kStageLowAttribute) << 11;
}
bool accepted(u32 depth, bool below_farthest) {
    const i32 z = i32(depth);
    return z >= i32(kNearestDepth) && (below_farthest ? z < i32(kFarthestDepth) : z <= i32(kFarthestDepth));
}
// The sort depth, with T set when it is refused and the branch on T issued.
u32 depth_test(SH2Context& ctx, const Timing& tm, u32 branch, bool below_farthest) {
    const u32 depth = ld32(kStageSortDepth);
    ctx.t = !accepted(depth, below_farthest);
    issue(ctx, tm, branch);
    return depth;
}
} // namespace

namespace library {
u32 link_command(SH2Context& ctx, u32 pass, u32 depth, u32* record, u32 texture) {
    const u32 bucket = kCabinetBuckets + 8 * (((pass << kPassShift) + depth) >> 13);
    const u32 slot = ld32(kCabinetNextCommand);
    if (record) *record = kCabinetSpriteEntries + 16 * lds16(kCabinetSpriteMap + 2 * texture);
    st32(kCabinetNextCommand, slot + 32);
    const u32 link = ld32(kCabinetNextNode);
    st32(kCabinetNextNode, link + 8);
    st32(ctx.r[15], ld32(bucket));
    st32(bucket, link);
    st32(link + 0, ld32(ctx.r[15]));
    st32(link + 4, slot);
    return slot;
}

void textured_command(SH2Context& ctx, u32 slot, u32 record, const TexturedFields& f) {
    st16(slot + 0, f.control);
    st16(slot + 4, ld16(record + 8) | ld16(f.mode_at));
    st16(slot + 6,
         ld16(kCabinetPaletteTable + 2 * f.colour) | lds8(f.attributes) << 14 | lds8(f.attributes + 1) << 11);
    st16(slot + 8, ld16(record + 0));
    st16(slot + 10, ld16(record + 2));
    sprite_vertices(ctx, slot, f.corners);
}

// The textured command's vertices from corners (x, y words from corners):
// copied as they stand in the horizontal layout, turned a quarter (x = -y,
// y = 2x, Y word first) in the vertical one. r0 ends as the last word stored.
void sprite_vertices(SH2Context& ctx, u32 slot, u32 corners) {
    u32* r = ctx.r;
    if (ld8(kCabinetLayout) == 0) {
        for (u32 k = 0; k < 8; k++) {
            r[0] = lds16(corners + 2 * k);
            st16(slot + 12 + 2 * k, r[0]);
        }
        return;
    }
    for (u32 j = 0; j < 4; j++) {
        const u32 x = lds16(corners + 4 * j), y = lds16(corners + 4 * j + 2);
        st16(slot + 14 + 4 * j, 2 * x);
        r[0] = exts16(0 - y);
        st16(slot + 12 + 4 * j, r[0]);
    }
}
} // namespace library

void f_0000C9B2(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000C9B2);
    u32* r = ctx.r;
    issue(ctx, tm, 0xC9B2, 0xC9CE);
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[15] -= 4;
    const u32 face = r[4];
    const u32 depth = depth_test(ctx, tm, 0xC9D0, true);
    if (ctx.t) {
        issue(ctx, tm, 0xC9D2);
        r[0] = 0;
    } else {
        issue(ctx, tm, 0xC9D6, 0xCA7A);
        const u32 texture = lds16(face + 14);
        u32 record = 0;
        const u32 slot = library::link_command(ctx, r[5], depth, &record, texture);
        const bool horizontal = ld8(kCabinetLayout) == 0;
        ctx.t = horizontal;
        issue(ctx, tm, 0xCA7C);
        issue(ctx, tm, horizontal ? 0xCA80 : 0xCACC, horizontal ? 0xCAA0 : 0xCB0E);
        library::textured_command(
            ctx, slot, record,
            {(ld8(face + 4) & 0x30) + 2, face + 12, ld32(face + 8), kStageHighAttribute, kStageCorners});
    }
    issue(ctx, tm, 0xCB10, 0xCB14);
    r[15] += 4;
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0000CB18(SH2Context& ctx) {
    library::empty_routine(ctx, r_0000CB18);
}

void f_0000CB1C(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000CB1C);
    u32* r = ctx.r;
    issue(ctx, tm, 0xCB1C, 0xCB36);
    push(ctx, r[14]);
    r[15] -= 16;
    const u32 face = r[4];
    const u32 depth = depth_test(ctx, tm, 0xCB38, false);
    if (ctx.t) {
        issue(ctx, tm, 0xCBF2, 0xCBF4);
        r[0] = 0;
    } else {
        issue(ctx, tm, 0xCB3A, 0xCBF4);
        const u32 slot = library::link_command(ctx, r[5], depth);
        st16(slot + 0, 0x0004);
        st16(slot + 4, ld16(face + 12) | 0x04C0);
        // Blue, green and red, parked in the locals before they are combined.
        st32(r[15] + 12, library::sar(lds8(face + 8), 2));
        st32(r[15] + 8, library::sar(lds8(face + 9), 2));
        st32(r[15] + 4, library::sar(lds8(face + 10), 2));
        const u32 colour =
            0x8000 | ld32(r[15] + 12) << 10 | ld32(r[15] + 8) << 5 | ld32(r[15] + 4) | depth_attributes();
        st16(slot + 6, colour);
        r[0] = exts16(colour);
        for (u32 j = 0; j < 4; j++)
            st32(slot + 12 + 4 * j, ld32(kStageCorners + 4 * j));
    }
    r[15] += 16;
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0000CC1C(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000CC1C);
    u32* r = ctx.r;
    issue(ctx, tm, 0xCC1C, 0xCC34);
    r[15] -= 4;
    const u32 depth = depth_test(ctx, tm, 0xCC36, false);
    if (ctx.t) {
        r[0] = 0;
    } else {
        issue(ctx, tm, 0xCC38, 0xCCB6);
        const u32 slot = library::link_command(ctx, r[5], depth);
        st16(slot + 0, 0x0005);
        st16(slot + 4, 0x04C0);
        st16(slot + 6, 0xFFFF);
        for (u32 j = 0; j < 4; j++)
            st32(slot + 24 - 4 * j, ld32(kStageCorners + 4 * j));
        r[0] = 0xFFFFFFFF;
    }
    issue(ctx, tm, 0xCCB8);
    r[15] += 4;
    rts(ctx);
}

} // namespace p_firmware
