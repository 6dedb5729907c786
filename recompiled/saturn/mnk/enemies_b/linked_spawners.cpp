// Spawn lists whose objects are tied to a parent by the parent link (the
// parent's slot and a copy of its kind byte): with their offsets from the
// parent, optionally shifted by a base offset vector; placed on the parent
// once; or tied along a chain to objects that earlier entries made. Each
// stops at the first entry that finds the range full and reports 0.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0603242C{module, 0x0603242C, f_0603242C, 60};
Routine r_06032562{module, 0x06032562, f_06032562, 90};
Routine r_06032616{module, 0x06032616, f_06032616, 99};
Routine r_060326E8{module, 0x060326E8, f_060326E8, 90};
Routine r_060327A8{module, 0x060327A8, f_060327A8, 162};

namespace {
using namespace helper_slot;

constexpr u32 kAddBase = 0x100;

// The heading of a new object: the entry's direction byte, plus the base
// heading where bit 8 asks for it, kept to 16 bits.
u32 entry_heading(u32 direction, u32 base) {
    u32 heading = direction << 8;
    if (direction & kAddBase) heading += base;
    return heading;
}

void link_to(u32 object, u32 parent, u32 serial) {
    st32(object + slot::kParent, parent);
    st8(object + slot::kParentKind, serial);
}

// The entry's three offset words made 16.16, each plus a base long when a
// base vector is given, into +first, +first + 4, +first + 8 of the object.
void offsets(const HandlerCode& c, u32 object, u32 entry, u32 words, u32 first, u32 base, u32 from,
             u32 extra = 0) {
    for (u32 k = 0; k < 3; k++) {
        const u32 at = from + 0x0C * k;
        c.run(at, at + 0x06, 5);
        u32 v = k < words ? c.call(f_0605B2F4, at + 0x06, lds16(entry + 4 + 2 * k)) : 0;
        c.run(at + 0x0A, at + 0x0A, 2);
        if (base != 0) v += ld32(base + 4 * k);
        st32(object + first + 4 * k, v + (extra ? ld32(extra + 4 * k) : 0));
    }
}

// The heading and the two parameter words of a 16-byte entry.
void heading_and_words(const HandlerCode& c, u32 object, u32 entry, u32 base, u32 at) {
    c.run(at, at + 0x1C, 16);
    st16(object + kHeading, entry_heading(ld16(entry + 10), base));
    st16(object + enemy_slot::kWordA, ld16(entry + 12));
    st16(object + enemy_slot::kWordB, ld16(entry + 14));
}

void leave(SH2Context& ctx, u32 frame, int lowest, u32 result) {
    ctx.r[0] = result;
    ctx.r[15] += frame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
} // namespace

void f_0603242C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603242C);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 14);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    r[13] = r[4]; // parent
    r[12] = r[5]; // list
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(0x16, 0x1A, 3);
        const u32 handler = ld32(r[12]);
        if (handler == 0) break;
        c.run(0x1C, 0x22, 6);
        r[14] = c.call(f_06007CEC, 0x22, handler, lds16(r[15]), lds16(r[15] + 4));
        c.run(0x26, 0x2A, 3);
        if (r[14] == 0) break;
        c.run(0x2C, 0x34, 7);
        link_to(r[14], r[13], ld8(r[13] + slot::kKind));
        offsets(c, r[14], r[12], 2, kOffsetX, 0, 0x36);
        c.run(0x5E, 0x60, 2);
        r[12] += 8;
    }
    leave(ctx, 8, 9, r[14]);
}

void f_06032562(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06032562);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    const u32 args = r[15];
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    r[14] = r[4]; // parent
    r[12] = r[5]; // list
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(0x18, 0x1C, 3);
        const u32 handler = ld32(r[12]);
        if (handler == 0) break;
        c.run(0x1E, 0x26, 7);
        r[13] = c.call(f_06007CEC, 0x26, handler, lds16(r[15] + 4), lds16(args + 2));
        c.run(0x2A, 0x2E, 3);
        if (r[13] == 0) break;
        c.run(0x30, 0x38, 7);
        link_to(r[13], r[14], ld8(r[14] + slot::kKind));
        offsets(c, r[13], r[12], 3, kOffsetX, 0, 0x3A);
        heading_and_words(c, r[13], r[12], lds16(r[15]), 0x62);
        c.run(0x80, 0x82, 2);
        r[12] += 16;
    }
    leave(ctx, 8, 9, r[13]);
}

void f_06032616(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06032616);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    const u32 args = r[15];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st16(r[15], r[7]);
    r[14] = r[4]; // parent
    r[12] = r[5]; // list
    r[11] = r[6]; // base offset vector
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(0x18, 0x1C, 3);
        const u32 handler = ld32(r[12]);
        if (handler == 0) break;
        c.run(0x1E, 0x28, 8);
        r[13] = c.call(f_06007CEC, 0x28, handler, lds16(args + 2), lds16(args + 6));
        c.run(0x2C, 0x30, 3);
        if (r[13] == 0) break;
        c.run(0x32, 0x3A, 7);
        link_to(r[13], r[14], ld8(r[14] + slot::kKind));
        offsets(c, r[13], r[12], 3, kOffsetX, r[11], 0x3C);
        heading_and_words(c, r[13], r[12], lds16(r[15]), 0x70);
        c.run(0x8E, 0x90, 2);
        r[12] += 16;
    }
    leave(ctx, 4, 8, r[13]);
}

void f_060326E8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060326E8);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    const u32 args = r[15];
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[7]);
    st16(r[15] + 4, r[6]);
    r[14] = r[4]; // parent
    r[12] = r[5]; // list
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(0x18, 0x1C, 3);
        const u32 handler = ld32(r[12]);
        if (handler == 0) break;
        c.run(0x1E, 0x26, 7);
        r[13] = c.call(f_06007CEC, 0x26, handler, lds16(r[15]), lds16(args + 2));
        c.run(0x2A, 0x2E, 3);
        if (r[13] == 0) break;
        c.run(0x30, 0x38, 7);
        link_to(r[13], r[14], ld8(r[14] + slot::kKind));
        // Placed on the parent as it stands now; the object keeps no offset.
        offsets(c, r[13], r[12], 3, kX, 0, 0x3A, r[14] + kX);
        heading_and_words(c, r[13], r[12], lds16(r[15] + 4), 0x62);
        c.run(0x80, 0x82, 2);
        r[12] += 16;
    }
    leave(ctx, 8, 9, r[13]);
}

void f_060327A8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060327A8);
    u32* r = ctx.r;
    // The frame: the two words, then the parent and the objects of entries
    // 1-31 by entry number.
    constexpr u32 kFrame = 136, kPlaces = 8, kLastPlace = 31;
    c.run(0x00, 0x18, 16);
    const u32 args = r[15];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    st16(r[15], r[7]);
    st16(r[15] + 4, r[6]);
    r[14] = r[4]; // parent
    r[12] = r[5]; // list
    st32(r[15] + kPlaces, r[14]);
    r[11] = 1; // entry number
    r[9] = r[14];
    for (;; r[11]++) {
        if (r[11] > 1) branch_poll(ctx, c.tm);
        c.run(0x1A, 0x1E, 3);
        const u32 handler = ld32(r[12]);
        if (handler == 0) break;
        c.run(0x20, 0x28, 7);
        r[13] = c.call(f_06007CEC, 0x28, handler, lds16(r[15]), lds16(args + 2));
        c.run(0x2C, 0x34, 5);
        // A list of more than 31 entries is not the game's: the objects past
        // the table's end are spawned but neither kept nor linked to.
        if (r[11] <= kLastPlace) st32(r[15] + kPlaces + 4 * r[11], r[13]);
        r[9] = r[13];
        if (r[13] == 0) break;
        offsets(c, r[13], r[12], 3, kOffsetX, 0, 0x36);
        c.run(0x5E, 0x66, 6);
        const u32 link = ld16(r[12] + 16);
        if (link < r[11] && link <= kLastPlace) {
            if (link == 0) {
                c.run(0x68, 0x78, 10);
                link_to(r[13], ld32(r[15] + kPlaces), ld8(ld32(r[15] + kPlaces) + slot::kKind));
            } else {
                c.run(0x7A, 0x90, 12);
                link_to(r[13], ld32(r[15] + kPlaces + 4 * link), ld8(r[12] + 18));
            }
        }
        heading_and_words(c, r[13], r[12], lds16(r[15] + 4), 0x92);
        c.run(0xB0, 0xB4, 3);
        r[12] += 20;
    }
    c.run(0x120, 0x12E, 8);
    leave(ctx, kFrame, 8, r[9]);
}

} // namespace p_mnk
