// The byte move allows overlapping ranges: it copies backwards whenever the
// destination lies above the source. Counts are unsigned; every access is a
// byte. Offsets count from the absolute value's entry.
#include "recompiled/shared/c_runtime/byte_routines.h"

namespace c_runtime {

namespace {

// A block before the loops, charged only where the program counts it.
void set_up(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code, u32 first, u32 last, u32 units) {
    // With charging off the block call is still made, with its span and zero units.
    block(ctx, tm, {first, last, code.charges_set_up ? units : 0});
}

} // namespace

// Zero takes the negating branch and stays 0. 0x80000000 has no positive counterpart and comes
// back unchanged.
void absolute_value(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code) {
    u32* r = ctx.r;
    const u32 a = code.abs_entry;
    set_up(ctx, tm, code, a, a + 2, 3);
    ctx.t = i32(r[4]) > 0;
    if (ctx.t) {
        set_up(ctx, tm, code, a + 4, a + 4, 3);
        r[0] = r[4];
    } else {
        set_up(ctx, tm, code, a + 8, a + 0xA, 4);
        r[0] = 0 - r[4];
    }
    rts(ctx);
}

// Takes the destination in r4, the source in r5 and the count in r6, and returns the destination
// in r0. Equal addresses skip both loops, and a zero count touches no memory.
void move_bytes(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code) {
    u32* r = ctx.r;
    const u32 a = code.abs_entry + 0x10;
    set_up(ctx, tm, code, a, a + 2, 3);
    ctx.t = r[4] == r[5];
    if (!ctx.t) {
        set_up(ctx, tm, code, a + 4, a + 4, 4);
        ctx.t = r[4] >= r[5];
        issue(ctx, tm, a + 6);
        r[7] = 0;
        if (!ctx.t) {
            set_up(ctx, tm, code, a + 0xA, a + 0x12, 6);
            r[1] = r[4];
            r[0] = r[5];
            // r5 turns from source pointer into pass counter, so the address must already be in
            // r0.
            r[5] = r[7];
            ctx.t = r[6] == 0;
            if (!ctx.t) {
                do {
                    block(ctx, tm, 11);
                    // The hook gets the start of the destination, not the byte about to be
                    // written, but the exact source byte.
                    code.move_pass(ctx, tm, r[4], r[0]);
                    issue(ctx, tm, a + 0x14);
                    r[3] = lds8(r[0]);
                    r[0] += 1;
                    issue(ctx, tm, a + 0x16);
                    r[5] += 1;
                    issue(ctx, tm, a + 0x18);
                    st8(r[1], r[3]);
                    issue(ctx, tm, a + 0x1A);
                    ctx.t = r[5] >= r[6];
                    issue(ctx, tm, a + 0x1C);
                    r[1] += 1;
                    if (!ctx.t) branch_poll(ctx, tm);
                } while (!ctx.t);
                block(ctx, tm, {a + 0x20, a + 0x20, 3});
            }
        } else {
            set_up(ctx, tm, code, a + 0x24, a + 0x30, 8);
            // Both pointers start one past the end and step down before use. Moving 4 bytes from
            // 0x100 to 0x102 copies 0x103 to 0x105 first, so 0x102 and 0x103 are read before they
            // are overwritten.
            r[1] = r[4] + r[6];
            r[0] = r[5] + r[6];
            r[5] = r[7];
            ctx.t = r[6] == 0;
            while (!ctx.t) {
                block(ctx, tm, 11);
                // r0 has not stepped down yet, so r0 - 1 is the byte this pass reads.
                code.move_pass(ctx, tm, r[4], r[0] - 1);
                issue(ctx, tm, a + 0x32);
                r[0] -= 1;
                issue(ctx, tm, a + 0x34);
                r[3] = lds8(r[0]);
                issue(ctx, tm, a + 0x36, a + 0x38);
                r[5] += 1;
                // This T decides the loop after the store, so nothing in between may change it.
                ctx.t = r[5] >= r[6];
                issue(ctx, tm, a + 0x3A);
                r[1] -= 1;
                st8(r[1], r[3]);
                if (!ctx.t) branch_poll(ctx, tm);
            }
        }
    }
    block(ctx, tm, {a + 0x3E, a + 0x3E, 3});
    r[0] = r[4];
    rts(ctx);
}

// Stores the low byte of r5 into r6 bytes starting at r4.
void fill_bytes(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code) {
    u32* r = ctx.r;
    const u32 a = code.abs_entry + 0x54;
    set_up(ctx, tm, code, a, a + 8, 6);
    r[7] = 0;
    r[3] = 0;
    r[0] = r[4];
    ctx.t = r[6] == 0;
    // Testing T before the first pass makes a zero count write nothing. Otherwise r7 is raised
    // before it is compared: with r6 = 2 it reads 1, then 2, and the loop ends after two bytes.
    while (!ctx.t) {
        block(ctx, tm, 8);
        issue(ctx, tm, a + 0xA);
        r[7] += 1;
        issue(ctx, tm, a + 0xC);
        st8(r[0], r[5]);
        issue(ctx, tm, a + 0xE);
        ctx.t = r[7] >= r[6];
        issue(ctx, tm, a + 0x10);
        r[0] += 1;
        if (!ctx.t) branch_poll(ctx, tm);
    }
    block(ctx, tm, {a + 0x14, a + 0x14, 3});
    // r0 served as the write pointer and now lies past the last byte, so the start is reloaded as
    // the result.
    r[0] = r[4];
    rts(ctx);
}

} // namespace c_runtime
