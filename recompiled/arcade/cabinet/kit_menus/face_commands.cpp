// The face-command builders: the face in the face work becomes one VDP1
// command (flat polygon, textured distorted sprite or white polyline) filed
// in the depth bucket of its key and pass. A key outside the drawable window
// files nothing.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Turns the current face into one VDP1 command. Each drawing builder takes the face's address in
// r4 and the pass in r5, and calls file_face, which checks the depth key and queues a record in
// the matching bucket. The builder then fills that record from the face and from the corners in
// kFaceWork; a result of 0 means there is no record to write.
Routine r_060149B2{module, 0x060149B2, f_060149B2, 181};
Routine r_06014B1C{module, 0x06014B1C, f_06014B1C, 126};
Routine r_06014C18{module, 0x06014C18, f_06014C18, 2};
Routine r_06014C1C{module, 0x06014C1C, f_06014C1C, 96};

namespace {
// Shifted right by 13, these keys give buckets 8 to 253, and pass 1 adds 256 for 264 to 509. Both
// ranges miss bucket 255, which holds the frame commands, and the 512 buckets leave room for
// passes 0 and 1 only.
constexpr i32 kNearestKey = 0x10000, kFarthestKey = 0x1FBFFF;
constexpr u32 kPassDepth = 0x200000;

// The command record of the face's bucket, or 0 when the key is outside.
u32 file_face(u32 pass, bool textured) {
    const i32 key = i32(ld32(kFaceWork + 36));
    if (key < kNearestKey || key > kFarthestKey || (textured && key == kFarthestKey)) return 0;
    return queue_command(bucket_head((u32(key) + pass * kPassDepth) >> 13));
}
u32 modifiers() {
    return lds8(kFaceWork + 42) << 14 | lds8(kFaceWork + 43) << 11;
}
} // namespace

void f_06014B1C(SH2Context& ctx) {
    kit_entry(ctx, r_06014B1C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    r[15] -= 16;
    const u32 face = r[4];
    if (const u32 cmd = file_face(r[5], false)) {
        st16(cmd + 0, 0x0004);
        st16(cmd + 4, ld16(face + 12) | 0x04C0);
        const u32 b = u32(i32(lds8(face + 8)) >> 2), g = u32(i32(lds8(face + 9)) >> 2);
        const u32 red = u32(i32(lds8(face + 10)) >> 2);
        // Colour bytes of 0 to 127 shrink to 5 bits. Blue 127, green 64 and red 0 give 0x7C00 |
        // 0x0200, and with the top bit 0xFE00 before modifiers.
        st16(cmd + 6, b << 10 | g << 5 | red | modifiers() | 0x8000);
        for (u32 k = 0; k < 4; k++)
            st32(cmd + 12 + 4 * k, ld32(kFaceWork + 4 + 4 * k));
    }
    r[15] += 16;
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_060149B2(SH2Context& ctx) {
    kit_entry(ctx, r_060149B2);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    r[15] -= 4;
    const u32 face = r[4];
    if (const u32 cmd = file_face(r[5], true)) {
        st16(cmd + 0, (ld8(face + 4) & 0x30) + 2);
        const u32 record = kTextureRecords + 16 * lds16(kTextureIndex + 2 * lds16(face + 14));
        st16(cmd + 4, ld16(record + 8) | ld16(face + 12));
        st16(cmd + 6, ld16(kColourTable + 2 * ld32(face + 8)) | modifiers());
        st16(cmd + 8, ld16(record + 0));
        st16(cmd + 10, ld16(record + 2));
        if (ld8(kLayoutByte) == 0) {
            for (u32 k = 0; k < 8; k++)
                st16(cmd + 12 + 2 * k, ld16(kFaceWork + 4 + 2 * k));
        } else {
            for (u32 k = 0; k < 4; k++) {
                const u32 x = ld16(kFaceWork + 4 + 4 * k), y = ld16(kFaceWork + 6 + 4 * k);
                // A quarter turn with the new vertical doubled, to suit the 448-line frame: corner
                // (10, 5) becomes (-5, 20).
                st16(cmd + 12 + 4 * k, 0 - y);
                st16(cmd + 14 + 4 * k, 2 * x);
            }
        }
    }
    r[15] += 4;
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

void f_06014C18(SH2Context& ctx) {
    kit_entry(ctx, r_06014C18);
    rts(ctx);
}

void f_06014C1C(SH2Context& ctx) {
    kit_entry(ctx, r_06014C1C);
    u32* r = ctx.r;
    r[15] -= 4;
    if (const u32 cmd = file_face(r[5], false)) {
        st16(cmd + 0, 0x0005);
        st16(cmd + 4, 0x04C0);
        st16(cmd + 6, 0xFFFF | modifiers());
        // The corners go in from last to first, each long holding one x and y pair.
        for (u32 k = 0; k < 4; k++)
            st32(cmd + 12 + 4 * k, ld32(kFaceWork + 4 + 4 * (3 - k)));
    }
    r[15] += 4;
    rts(ctx);
}

} // namespace p_cabinet
