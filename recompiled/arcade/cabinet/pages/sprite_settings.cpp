// The sprite layer's switches in the register image from a list of (tag,
// value) pairs. The value goes into place unmasked, so anything but 0 or 1
// reaches the bits above the switch's own.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024B24{module, 0x06024B24, f_06024B24, 100};

namespace {
constexpr u32 kFirstTag = 33, kTags = 16;

// The code offsets the image's table is expected to hold, with the image
// word and the bit each one sets; -26 is the tag that does nothing.
struct Setting {
    i32 offset;
    u32 word, bit;
};
constexpr Setting kSettings[] = {
    {-278, 0x0D4, 15}, {-254, 0x0D4, 9},  {-236, 0x0D4, 11}, {-216, 0x0D4, 13},
    {-194, 0x0D4, 8},  {-178, 0x0D4, 10}, {-158, 0x0D4, 12}, {-136, 0x0E8, 5},
    {-116, 0x0EC, 6},  {-96, 0x110, 6},   {-48, 0x112, 6},
};
constexpr i32 kNothing = -26;
} // namespace

void f_06024B24(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024B24);
    u32* r = ctx.r;
    push_regs(ctx, {8, 9, 10, 11, 12, 13});
    r[7] = ~u32(1 << 6);
    r[8] = ~u32(1 << 8);
    r[9] = ~u32(1 << 13);
    r[10] = ~u32(1 << 11);
    r[11] = ~u32(1 << 9);
    r[12] = ~u32(1 << 15);
    r[13] = ~u32(1 << 5);
    r[5] = ld32(kVdp2Base);
    for (;;) {
        r[3] = ld32(r[4]);
        r[4] += 4;
        if (r[3] == 0) break;
        r[6] = ld32(r[4]);
        r[4] += 4;
        r[1] = r[3] - kFirstTag;
        if (r[1] < kTags) {
            r[1] <<= 1;
            r[0] = lds16(kSpriteSettingOffsets + r[1]);
            const i32 offset = i32(r[0]);
            const Setting* s = nullptr;
            for (const Setting& c : kSettings)
                if (c.offset == offset) s = &c;
            if (s) {
                const u32 a = r[5] + s->word;
                r[2] = (ld16(a) & ~(1u << s->bit)) | (r[6] << s->bit);
                st16(a, r[2]);
            } else if (offset != kNothing) {
                // No code for this entry: control goes on at the table plus
                // the entry with the frame as it stands, as the jump does.
                return jump_via(ctx, kSpriteSettingOffsets + r[0]);
            }
        }
        branch_poll(ctx, tm);
    }
    pop_regs(ctx, {13, 12, 11, 10, 9, 8});
    rts(ctx);
}

} // namespace p_cabinet
