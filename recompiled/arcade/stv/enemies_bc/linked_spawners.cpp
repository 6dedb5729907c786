// Objects linked to a parent: one child, or parts from a spawn list with
// their offsets from the parent, their direction (relative to a base
// direction when bit 8 asks) and their handler words. The link is the
// parent's slot in +8 and its kind byte, read after each spawn, in +0x99; a
// full range ends the list with 0 and keeps the parts already made.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602EF04{module, 0x0602EF04, f_0602EF04, 34};
Routine r_0602EF48{module, 0x0602EF48, f_0602EF48, 60};
Routine r_0602EFC0{module, 0x0602EFC0, f_0602EFC0, 89};
Routine r_0602F07E{module, 0x0602F07E, f_0602F07E, 90};
Routine r_0602F132{module, 0x0602F132, f_0602F132, 99};
Routine r_0602F204{module, 0x0602F204, f_0602F204, 90};

namespace {
using namespace enemies_bc;

constexpr u32 kRelative = 0x100;

void link(u32 part, u32 parent) {
    st32(part + slot::kParent, parent);
    st8(part + slot::kLinkByte, ld8(parent + slot::kKind));
}

// Where the parts' offsets go: the part offset, the part offset about a
// base offset, or the position about the parent's.
enum class Place { offset, base_offset, position };

struct LinkedForm {
    u32 entry_size;
    int lowest_saved;
    u32 frame;
    bool base_in_r7;           // the base direction in r7, the base offset in r6
    u32 base_word, first_word; // frame words; the first slot word also from the stack
    u32 first_at, count_at;    // offsets from r15 of the range's words
    bool with_z;
    u32 direction_word, word112, word114; // word114 0: +114 written 0
    Place place;
    int result;
    u32 at;
};

void spawn_linked(SH2Context& ctx, const Routine& self, const LinkedForm& f) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 parent = r[4];
    const u32 base = r[6];
    u32 entry = r[5];
    save(ctx, f.lowest_saved);
    r[15] -= f.frame;
    if (f.base_in_r7) {
        st16(r[15] + f.base_word, r[7]);
    } else {
        st16(r[15] + f.base_word, r[6]);
        st16(r[15] + f.first_word, r[7]);
    }
    u32& last = r[f.result];
    for (bool again = false; ld32(entry) != 0; again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 c =
            spawn(ctx, tm, ld32(entry), lds16(r[15] + f.first_at), lds16(r[15] + f.count_at), f.at + 0x26);
        last = c;
        if (c == 0) break;
        link(c, parent);
        const u32 axes = f.with_z ? 3 : 2;
        for (u32 k = 0; k < axes; k++) {
            const u32 v = to_fixed(ctx, tm, ld16(entry + 4 + 2 * k), f.at + 0x3A + 0x0A * k);
            switch (f.place) {
            case Place::offset:
                st32(c + slot::kOffsetX + 4 * k, v);
                break;
            case Place::base_offset:
                st32(c + slot::kOffsetX + 4 * k, v + ld32(base + 4 * k));
                break;
            case Place::position:
                st32(c + slot::kX + 4 * k, v + ld32(parent + slot::kX + 4 * k));
                break;
            }
        }
        if (!f.with_z) st32(c + slot::kOffsetZ, 0);
        const u32 v = ld16(entry + f.direction_word);
        u32 heading = v << 8;
        if (v & kRelative) heading += lds16(r[15] + f.base_word);
        st16(c + slot::kDirection, heading);
        st16(c + slot::kWord112, ld16(entry + f.word112));
        st16(c + slot::kWord114, f.word114 == 0 ? 0 : ld16(entry + f.word114));
        entry += f.entry_size;
    }
    ctx.t = 1;
    r[0] = last;
    r[15] += f.frame;
    restore(ctx, f.lowest_saved);
    rts(ctx);
}

constexpr LinkedForm kParts12{12, 8, 8, false, 0, 4, 4, 42, false, 8, 10, 0, Place::offset, 14, 0x0602EFC0};
constexpr LinkedForm kParts16{16, 9, 8, false, 4, 0, 0, 38, true, 10, 12, 14, Place::offset, 13, 0x0602F07E};
constexpr LinkedForm kPartsAboutBase{
    16, 8, 4, true, 0, 0, 38, 42, true, 10, 12, 14, Place::base_offset, 13, 0x0602F132};
constexpr LinkedForm kPartsPlaced{16, 9,  8,  false,           4,  0,         0, 38, true,
                                  10, 12, 14, Place::position, 13, 0x0602F204};
} // namespace

void f_0602EF04(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602EF04);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 16;
    st32(r[15], r[4]);
    st16(r[15] + 4, r[6]);
    st32(r[15] + 8, r[5]);
    st16(r[15] + 12, r[7]);
    const u32 c = spawn(ctx, tm, ld32(r[15] + 8), lds16(r[15] + 4), lds16(r[15] + 12), 0x0602EF28);
    if (c != 0) link(c, ld32(r[15]));
    r[0] = c;
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0602EF48(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602EF48);
    u32* r = ctx.r;
    const u32 parent = r[4];
    u32 entry = r[5];
    save(ctx, 9);
    r[15] -= 8;
    st16(r[15], r[7]);
    st16(r[15] + 4, r[6]);
    for (bool again = false; ld32(entry) != 0; again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 c = spawn(ctx, tm, ld32(entry), lds16(r[15] + 4), lds16(r[15]), 0x0602EF6E);
        r[14] = c;
        if (c == 0) break;
        link(c, parent);
        st32(c + slot::kOffsetX, to_fixed(ctx, tm, ld16(entry + 4), 0x0602EF84));
        st32(c + slot::kOffsetY, to_fixed(ctx, tm, ld16(entry + 6), 0x0602EF8E));
        st32(c + slot::kOffsetZ, 0);
        entry += 8;
    }
    r[0] = r[14];
    r[15] += 8;
    restore(ctx, 9);
    rts(ctx);
}

void f_0602EFC0(SH2Context& ctx) {
    spawn_linked(ctx, r_0602EFC0, kParts12);
}
void f_0602F07E(SH2Context& ctx) {
    spawn_linked(ctx, r_0602F07E, kParts16);
}
void f_0602F132(SH2Context& ctx) {
    spawn_linked(ctx, r_0602F132, kPartsAboutBase);
}
void f_0602F204(SH2Context& ctx) {
    spawn_linked(ctx, r_0602F204, kPartsPlaced);
}

} // namespace p_stv
