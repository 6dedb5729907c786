// A 3D object of a cabinet page as a VDP1 scaled sprite: its position
// through the base or the view matrix, dropped outside the depth window,
// projected, and filed into the depth-sorted sprite queue.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000C3F4{module, 0x0000C3F4, f_0000C3F4, 232};
Routine r_0000C60A{module, 0x0000C60A, f_0000C60A, 2};

namespace {
constexpr u32 kFlags = 20, kColourHigh = 22, kColourLow = 23, kSprite = 36, kPalette = 38;
constexpr u32 kNearest = 0x10000, kFarthest = 0x1FBFFF;
constexpr u32 kScaledSprite = 0x0A01;
constexpr u32 kModeBits = 0x1FC0;
constexpr u32 kCommandBytes = 32, kNodeBytes = 8;
// The scale and the matrix choice kept in the locals.
constexpr u32 kScaleLocal = 0, kChoiceLocal = 4, kLocalBytes = 12;
} // namespace

// Takes the object in r4, a 16.16 scale in r5 and the matrix choice in r6, where nonzero picks the
// view matrix over the base one. The matrix pushed here is gone again before the depth test, so
// both exits leave the matrix stack and r15 balanced.
void f_0000C3F4(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000C3F4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kLocalBytes;
    const u32 locals = r[15];
    st32(locals + kScaleLocal, r[5]);
    st8(locals + kChoiceLocal, r[6]);
    const u32 object = r[4];
    const u32 flags = ld16(object + kFlags);
    // Bit 3 wins when both bits are set; with neither, the layer stays 0.
    u32 layer = 0;
    if ((flags & 1) != 0) layer = 0;
    if ((flags & 8) != 0) layer = 1;
    library::jsr(ctx, tm, kCabMatrixPush, 0xC424);
    if (ld8(locals + kChoiceLocal) != 0)
        library::jsr(ctx, tm, kCabViewMatrix, 0xC430);
    else
        library::jsr(ctx, tm, kCabBaseMatrix, 0xC442);
    r[4] = object;
    library::jsr(ctx, tm, kCabTranslate, 0xC448);
    // After the translation, the fourth word of each matrix row holds the object's position, so it
    // must be read before the top moves back down.
    const u32 m = ld32(kCabinetMatrixTop);
    const u32 x = ld32(m + 12), y = ld32(m + 28), z = ld32(m + 44);
    st32(kCabinetMatrixTop, ld32(kCabinetMatrixTop) - kMatrixBytes);
    auto leave = [&] {
        r[15] += kLocalBytes;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    // The signed window includes both ends. A rejected object returns before any command or node
    // is taken, and the bucket index below relies on these bounds.
    if (i32(z) < i32(kNearest) || i32(z) > i32(kFarthest)) {
        leave();
        return rts(ctx);
    }
    auto project = [&](u32 v, u32 ret) {
        r[4] = v;
        r[5] = z;
        library::jsr(ctx, tm, kCabProject, ret);
        return r[0];
    };
    const u32 px = project(x, 0xC47A);
    const u32 py = project(y, 0xC482);
    const u32 entry = kCabinetSpriteEntries + 16 * lds16(kCabinetSpriteMap + 2 * lds16(object + kSprite));
    // Each bucket spans 0x2000 of depth: z = 0x10000 gives index 8 and 0x1FBFFF gives 253. Layer 1
    // adds 256, so the two layers never share a bucket.
    const u32 bucket = kCabinetBuckets + 8 * (((layer << 21) + z) >> 13);
    const u32 command = ld32(kCabinetNextCommand);
    st32(kCabinetNextCommand, command + kCommandBytes);
    const u32 node = ld32(kCabinetNextNode);
    st32(kCabinetNextNode, node + kNodeBytes);
    const u32 head = ld32(bucket);
    // The new node goes in front of the old head, so the last object filed in a bucket comes first
    // in its list.
    st32(bucket, node);
    st32(node + 0, head);
    st32(node + 4, command);
    st16(command + 0, kScaledSprite);
    st16(command + 4, ld16(entry + 8) | (flags & kModeBits));
    const u32 colour = ld16(kCabinetPaletteTable + 2 * lds16(object + kPalette));
    st16(command + 6, colour | lds8(object + kColourHigh) << 14 | lds8(object + kColourLow) << 11);
    st16(command + 8, ld16(entry + 0));
    st16(command + 10, ld16(entry + 2));
    st16(command + 12, px);
    // Negated because screen y grows downward while the projected y grows upward.
    st16(command + 14, 0 - py);
    const u32 s = library::sar(ld32(locals + kScaleLocal), 8);
    // The size is projected at the object's own depth, then scaled. Shifting both factors down
    // before the multiply keeps the product small: p = 0x4000 with scale 0x8000 gives 0x40 * 0x80
    // >> 8 = 0x20.
    auto displayed = [&](u32 size, u32 ret) {
        const u32 p = project(size << 16, ret);
        return library::sar(library::sar(p, 8) * s, 8);
    };
    st16(command + 16, displayed(ld16(entry + 4), 0xC552));
    st16(command + 18, displayed(ld16(entry + 6), 0xC5C2));
    leave();
    rts(ctx);
}

void f_0000C60A(SH2Context& ctx) {
    enter(ctx, r_0000C60A);
    rts(ctx);
}

} // namespace p_firmware
