// Parts kept on a parent: each placement first checks that the parent slot
// still holds the object the part was linked to (its kind byte against the
// part's copy) and then sets the part's position from the parent's and the
// part's offset, plain, turned by a heading, scaled, or pushed along it.
// The colour word's re-store is a real store of the unchanged value: a
// store watch over it sees it.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// The last field is the routine's length in 16-bit instructions, so the last one lies at address +
// 2 * (size - 1): 0x06015A52 + 2 * 25 = 0x06015A84. leaf_placement derives its block bounds from
// this number, so a wrong size shifts them.
Routine r_06015A52{module, 0x06015A52, f_06015A52, 26};
Routine r_06015A86{module, 0x06015A86, f_06015A86, 15};
Routine r_06015B4E{module, 0x06015B4E, f_06015B4E, 82};
Routine r_06015BF2{module, 0x06015BF2, f_06015BF2, 83};
Routine r_06015CAA{module, 0x06015CAA, f_06015CAA, 79};
Routine r_06015D48{module, 0x06015D48, f_06015D48, 132};
Routine r_06015E5E{module, 0x06015E5E, f_06015E5E, 123};
Routine r_06017412{module, 0x06017412, f_06017412, 13};

namespace {
using namespace helper_slot;

void restore_colour(u32 part) {
    const u32 w = ld16(part + kColour);
    st16(part + kColour, (w & 0x7FF) | (w & 0xF800));
}
// Depth is a plain sum in all the placements that use this: headings turn offsets in the x/y plane
// only, and the parent's scale leaves z alone.
void depth_from_parent(u32 part, u32 parent) {
    st32(part + kZ, ld32(parent + kZ) + ld32(part + kOffsetZ));
}

// The leaf placements' frame: MACL (and r14 where asked) kept on the stack,
// with `locals` longs below it; the body runs once the parent is known present.
template <typename Body>
void leaf_placement(SH2Context& ctx, const Routine& self, bool save_r14, int locals, u32 body_units,
                    Body body) {
    // helper_entry comes before any register or stack change. The body gets the parent's address,
    // and r0 tells the caller the outcome: 0 when placed, -1 when the kinds differ, in which case
    // the part's fields stay as they were.
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 14, 14});
    if (save_r14) push(ctx, r[14]);
    push(ctx, ctx.macl);
    // The locals lie below the saved MACL, so a body that stores to r15 must ask for at least one,
    // or it would overwrite the saved value.
    r[15] -= 4 * locals;
    r[5] = ld32(r[4] + slot::kParent);
    r[3] = lds8(r[5] + slot::kKind);
    r[2] = lds8(r[4] + slot::kParentKind);
    if (r[3] != r[2]) {
        r[0] = 0xFFFFFFFF;
    } else {
        // The last seven instructions are the shared exit, and the body's block ends just before
        // them. With size 83 the exit starts 2 * 76 = 152 bytes after the entry.
        block(ctx, tm, {at + 16, at + 2 * (self.size - 8), body_units});
        body(r[5]);
        r[0] = 0;
    }
    block(ctx, tm, {at + 2 * (self.size - 7), at + 2 * (self.size - 1), 10});
    // The stack unwinds in the reverse order of the pushes, on both the placed and the refused
    // path.
    r[15] += 4 * locals;
    ctx.macl = pop(ctx);
    if (save_r14) r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06015A52(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015A52);
    u32* r = ctx.r;
    block(ctx, tm, {0x06015A52, 0x06015A5C, 14});
    r[5] = ld32(r[4] + slot::kParent);
    r[3] = lds8(r[5] + slot::kKind);
    r[2] = lds8(r[4] + slot::kParentKind);
    if (r[3] != r[2]) {
        block(ctx, tm, {0x06015A5E, 0x06015A60, 3});
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    block(ctx, tm, {0x06015A62, 0x06015A84, 48});
    // The sums are 32-bit and wrap, so negative offsets need no special case.
    r[1] = ld32(r[5] + kX) + ld32(r[4] + kOffsetX);
    st32(r[4] + kX, r[1]);
    r[1] = ld32(r[5] + kY) + ld32(r[4] + kOffsetY);
    st32(r[4] + kY, r[1]);
    r[0] = 0;
    r[1] = ld32(r[5] + kZ) + ld32(r[4] + kOffsetZ);
    st32(r[4] + kZ, r[1]);
    rts(ctx);
}

// Works on drawable records, not slots: r4 is the part's record and r5 the parent's, handed in by
// the caller, and no kind is checked. Record offsets 36 and 60 are slot offsets 52 and 76, so
// these are the same position and offset fields.
void f_06015A86(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015A86);
    u32* r = ctx.r;
    namespace rec = helper_record;
    block(ctx, tm, {0x06015A86, 0x06015AA2, 34});
    for (u32 k = 0; k < 3; k++) {
        r[1] = ld32(r[5] + rec::kX + 4 * k);
        r[2] = ld32(r[4] + rec::kStepX + 4 * k);
        r[3] = r[1] + r[2];
        st32(r[4] + rec::kX + 4 * k, r[3]);
    }
    // r0 leaves as 68, a leftover field offset and not a status like the 0 or -1 of the checked
    // placements.
    r[0] = rec::kStepZ;
    rts(ctx);
}

// Turns and scales the offset with full 16.16 products: x = ox * CK - oy * SK, y = ox * SK + oy *
// CK, each added to the parent's. Because it calls the multiply routine it also saves PR, which
// leaf_placement does not.
void f_06015B4E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015B4E);
    u32* r = ctx.r;
    block(ctx, tm, {0x06015B4E, 0x06015B66, 22});
    for (int i : {14, 13, 12, 11, 10, 8})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = ld32(r[14] + slot::kParent);
    r[3] = lds8(r[13] + slot::kKind);
    r[2] = lds8(r[14] + slot::kParentKind);
    if (r[3] != r[2]) {
        block(ctx, tm, {0x06015B68, 0x06015B6A, 3});
        r[0] = 0xFFFFFFFF;
    } else {
        block(ctx, tm, {0x06015B6C, 0x06015B94, 32});
        // The heading's high byte selects one of 256 directions; the low byte has no effect on the
        // turn.
        const u32 h = ld16(r[13] + kHeading) >> 8;
        const u32 k = lds16(r[13] + kScale);
        // A direction value of 256 times a scale of 0x0100 gives 0x10000, which is 1.0 in 16.16,
        // so the product can go straight into the multiply.
        ctx.macl = direction_x(h) * k;
        r[12] = ctx.macl; // SK
        ctx.macl = direction_y(h) * k;
        r[11] = ctx.macl; // CK
        restore_colour(r[14]);
        r[10] = ld32(r[14] + kOffsetX);
        r[8] = ld32(r[14] + kOffsetY);
        // Four 16.16 products, in the order the sums need them; the first of
        // each pair waits in MACL, which is the caller's again at the end.
        ctx.macl = fixed_multiply(ctx, tm, r[10], r[11], 0x06015B9A);
        block(ctx, tm, {0x06015B9A, 0x06015BA2, 7});
        r[0] = fixed_multiply(ctx, tm, r[8], r[12], 0x06015BA6);
        block(ctx, tm, {0x06015BA6, 0x06015BB4, 14});
        st32(r[14] + kX, ld32(r[13] + kX) + ctx.macl - r[0]);
        ctx.macl = fixed_multiply(ctx, tm, r[10], r[12], 0x06015BB8);
        block(ctx, tm, {0x06015BB8, 0x06015BC0, 7});
        r[0] = fixed_multiply(ctx, tm, r[8], r[11], 0x06015BC4);
        block(ctx, tm, {0x06015BC4, 0x06015BDA, 26});
        st32(r[14] + kY, ld32(r[13] + kY) + ctx.macl + r[0]);
        depth_from_parent(r[14], r[13]);
        r[0] = 0;
    }
    block(ctx, tm, {0x06015BDC, 0x06015BF0, 20});
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

// The offset is scaled but not turned; only the push follows the heading. Adding x and subtracting
// y makes the push equal to an offset of (0, -length) turned by that heading.
void f_06015BF2(SH2Context& ctx) {
    u32* r = ctx.r;
    // Must be read before leaf_placement runs, since that loads the parent's address into r5. The
    // length is signed, so a negative one pushes the opposite way.
    const u32 push_length = exts16(r[5]);
    leaf_placement(ctx, r_06015BF2, false, 0, 90, [&](u32 p) {
        restore_colour(r[4]);
        const u32 s = lds16(p + kScale);
        const u32 h = ld16(p + kHeading) >> 8;
        r[6] = direction_x(h) * push_length;
        r[7] = direction_y(h) * push_length;
        // Dropping eight fraction bits first keeps the product in 16.16: offset 16.0 is 0x100000,
        // shifted 0x1000, and times scale 0x0180 gives 0x180000, or 24.0.
        st32(r[4] + kX, ld32(p + kX) + sar(ld32(r[4] + kOffsetX), 8) * s + r[6]);
        st32(r[4] + kY, ld32(p + kY) + sar(ld32(r[4] + kOffsetY), 8) * s - r[7]);
        depth_from_parent(r[4], p);
        st16(r[4] + kHeading, ld16(p + kHeading));
    });
}

// Turns the offset by the parent's second angle instead of its heading, and ignores the parent's
// scale.
void f_06015CAA(SH2Context& ctx) {
    u32* r = ctx.r;
    leaf_placement(ctx, r_06015CAA, false, 1, 86, [&](u32 p) {
        const u32 h = ld16(p + kSecondAngle) >> 8;
        st32(r[15], 2 * h);
        r[6] = direction_x(h);
        r[7] = direction_y(h);
        restore_colour(r[4]);
        const u32 ox = ld32(r[4] + kOffsetX), oy = ld32(r[4] + kOffsetY);
        // The shift comes after the sum, so no fraction bits are lost before the products. The sum
        // must fit a signed 32-bit long: with 256 as a full-length direction value, a turned
        // component has to stay below 128.0 in size.
        st32(r[4] + kX, ld32(p + kX) + sar(ox * r[7] - oy * r[6], 8));
        st32(r[4] + kY, ld32(p + kY) + sar(ox * r[6] + oy * r[7], 8));
        depth_from_parent(r[4], p);
    });
}

namespace {
// The turned and scaled offset of the two fullest placements.
void turned_scaled(SH2Context& ctx, u32 p) {
    u32* r = ctx.r;
    const u32 h = ld16(p + kHeading) >> 8;
    st32(r[15], 2 * h);
    const u32 s = lds16(p + kScale);
    // Direction 256 and scale 0x0180 give 0x18000, shifted to 0x180; the offset's own shift by
    // eight then brings the product back to 16.16.
    r[6] = sar(direction_x(h) * s, 8); // SK
    r[7] = sar(direction_y(h) * s, 8); // CK
    restore_colour(r[4]);
    const u32 ox = sar(ld32(r[4] + kOffsetX), 8), oy = sar(ld32(r[4] + kOffsetY), 8);
    st32(r[4] + kX, ld32(p + kX) + ox * r[7] - oy * r[6]);
    st32(r[4] + kY, ld32(p + kY) + ox * r[6] + oy * r[7]);
    depth_from_parent(r[4], p);
}
} // namespace

void f_06015D48(SH2Context& ctx) {
    u32* r = ctx.r;
    leaf_placement(ctx, r_06015D48, true, 1, 150, [&](u32 p) {
        turned_scaled(ctx, p);
        // The part's own velocity is overwritten with the parent's x, y and z longs, only after
        // the kind check has passed.
        for (u32 k = 0; k < 3; k++)
            st32(r[4] + kVelocityX + 4 * k, ld32(p + kVelocityX + 4 * k));
    });
}

void f_06015E5E(SH2Context& ctx) {
    u32* r = ctx.r;
    leaf_placement(ctx, r_06015E5E, false, 1, 136, [&](u32 p) {
        turned_scaled(ctx, p);
        // The whole halfword is copied, low byte included, so the part ends with exactly the
        // heading it was turned by.
        st16(r[4] + kHeading, ld16(p + kHeading));
    });
}

// Checks the link without placing anything: r0 is 0 while the parent's kind still matches.
void f_06017412(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017412);
    u32* r = ctx.r;
    block(ctx, tm, {0x06017412, 0x0601741C, 14});
    r[5] = ld32(r[4] + slot::kParent);
    r[3] = lds8(r[5] + slot::kKind);
    r[2] = lds8(r[4] + slot::kParentKind);
    if (r[3] == r[2]) {
        block(ctx, tm, {0x0601741E, 0x06017420, 3});
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, {0x06017422, 0x0601742A, 8});
    r[2] = 0;
    // Clears the part's own kind, not the parent's. Objects linked to this part with a nonzero
    // kind copy will then fail their own check.
    st8(r[4] + slot::kKind, r[2]);
    r[0] = 0xFFFFFFFF;
    rts(ctx);
}

} // namespace p_mnk
