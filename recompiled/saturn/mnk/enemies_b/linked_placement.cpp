// Where an object linked to another sits: a second image of an enemy on the
// reference entry for the other view, and a linked object at its offset from
// its parent turned with the parent's heading rounded to 32 directions.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

// Places objects that depend on another one, and reports through r0 whether there was anything to
// place on. The first routine takes an entry, fills it from the enemy's slot and returns it, or 0
// when the flag is clear or no entry is given. The second checks the parent link, rewrites the
// object's position from the parent's and returns the parent, or returns 0 with the position
// untouched.
Routine r_06031310{module, 0x06031310, f_06031310, 52};
Routine r_06032AB2{module, 0x06032AB2, f_06032AB2, 74};

void f_06031310(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031310);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    if (ld8(kShadowPlaneFlag) != 0) {
        c.run(0x12, 0x14, 2);
        r[13] = c.call(f_0600DF14, 0x14);
        c.run(0x18, 0x1A, 3);
        if (r[13] != 0) {
            c.run(0x1C, 0x20, 3);
            c.call(f_060157DA, 0x20, r[14], r[13] + helper_record::kX);
            c.run(0x24, 0x3A, 14);
            st16(r[13] + 6, 0x9080);
            st32(r[13] + 92, ld32(r[14] + enemy_slot::kPatternTable));
            // The slot's record starts at +16, while r13 points at the entry itself, so only the
            // source address adds 16.
            st16(r[13] + helper_record::kPattern, ld16(r[14] + 16 + helper_record::kPattern));
            c.call(f_0600E6E6, 0x3A, r[13]);
        }
    }
    c.run(0x3E, 0x48, 9);
    r[0] = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06032AB2(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06032AB2);
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(0x00, 0x16, 18);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = ld32(r[14] + slot::kParent);
    // The link holds only while the parent's kind byte equals the copy taken at linking; a parent
    // whose kind becomes 0xFF on hand-over, for instance, fails here.
    if (ld8(r[13] + slot::kKind) != ld8(r[14] + slot::kParentKind)) {
        c.run(0x18, 0x1C, 4);
        r[0] = 0;
    } else {
        c.run(0x1E, 0x36, 16);
        // Leaves a direction in steps of 8: heading 0x1400 becomes 0x1800, then 0x18.
        r[12] = ((ld16(r[13] + kHeading) + 0x400) & 0xF800) >> 8;
        const u32 a = runtime_divide(ctx, c.tm, ld32(r[14] + kOffsetX), 256, c.base + 0x3A);
        c.run(0x3A, 0x40, 6);
        r[11] = a;
        const u32 b = runtime_divide(ctx, c.tm, ld32(r[14] + kOffsetY), 256, c.base + 0x44);
        c.run(0x44, 0x70, 14);
        c.run(0x72, 0x8E, 14);
        const u32 dx = direction_x(r[12]), dy = direction_y(r[12]);
        // Rotates the X and Y offsets, already divided by 256, by the direction's two components;
        // Z is added unturned and undivided. Unsigned wrap-around keeps negative terms right.
        st32(r[14] + kX, ld32(r[13] + kX) + r[11] * dy - b * dx);
        st32(r[14] + kY, ld32(r[13] + kY) + r[11] * dx + b * dy);
        st32(r[14] + kZ, ld32(r[13] + kZ) + ld32(r[14] + kOffsetZ));
        r[0] = r[13];
    }
    c.run(0x90, 0x9A, 10);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
