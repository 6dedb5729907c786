// Random placement of new objects: by depth (y from the integer part of z,
// and a random x whose spread narrows as z grows), or at a random x within a
// half-width of 0, of the camera or of a player's ship, the half-width taken
// from a table by game progress where asked; and the two placement flags.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

// The placement routines take a record in r4 and a range or table in r5, and store the result
// straight into that record. The table routines turn game progress into a half-width and pass it
// on to the routine that draws x about 0 or about the camera. The ship variant falls back to the
// one about 0 when its lookup returns 0. They share offset_within(), which uses r8 as scratch, so
// its callers save r8 first. Only the depth routine also writes y.
Routine r_0602A730{module, 0x0602A730, f_0602A730, 6};
Routine r_0602A73C{module, 0x0602A73C, f_0602A73C, 6};
Routine r_0602A748{module, 0x0602A748, f_0602A748, 61};
Routine r_0602A7C2{module, 0x0602A7C2, f_0602A7C2, 54};
Routine r_0602A85C{module, 0x0602A85C, f_0602A85C, 58};
Routine r_0602A8D4{module, 0x0602A8D4, f_0602A8D4, 66};
Routine r_0602A968{module, 0x0602A968, f_0602A968, 15};
Routine r_0602A986{module, 0x0602A986, f_0602A986, 15};
Routine r_0602A9A4{module, 0x0602A9A4, f_0602A9A4, 15};
Routine r_0602A9C2{module, 0x0602A9C2, f_0602A9C2, 52};

namespace {
namespace rec = helper_record;
constexpr u32 kDepthLimit = 0x200; // whole units of z where the spread ends
// 0x7000 is 0.4375 in 16.16, so y changes by 7 units for every 16 units of z.
constexpr u32 kRowsPerUnit = 0x7000;

// The bit is ORed into the 16-bit flag word, so flags already set there stay set.
void set_flag(SH2Context& ctx, const Routine& self, u32 bit) {
    const Timing tm = helper_entry(ctx, self);
    block(ctx, tm, {self.address, self.address + 10, 12});
    ctx.r[3] = kPlayerFlags;
    st16(kPlayerFlags, ld16(kPlayerFlags) | bit);
    rts(ctx);
}

// m - c of a random x within h: the random draw, its remainder by 2h whole
// units, then h whole units.
u32 offset_within(SH2Context& ctx, const Timing& tm, u32 h, u32 at, u32 camera_x_at) {
    u32* r = ctx.r;
    r[8] = random_number(ctx, tm, at + 4);
    block(ctx, tm, {at + 4, at + 10, 8});
    // With h = 3 the remainder runs from 0 to just under 6 units, and taking off 3 leaves -3 to
    // just under +3, so +h itself is not reached. With h = 0 the modulus is 0 and remainder()
    // takes its division-by-zero path.
    const u32 w = whole_units_via_doubles(ctx, tm, f_060571A4, 2 * h, at + 12);
    block(ctx, tm, {at + 38, at + 42, 5});
    r[8] = remainder(ctx, tm, r[8], w, at + 46);
    // An address of 0 means no camera, which leaves the range centred on 0.
    if (camera_x_at != 0) {
        block(ctx, tm, {at + 46, at + 50, 6});
        r[8] += ld32(camera_x_at);
    }
    block(ctx, tm, {at + 50, at + 54, 6});
    const u32 c = whole_units_via_doubles(ctx, tm, f_060571A4, h, at + 56);
    return r[8] - c;
}

// A random x within r5 of 0, or of the camera's x.
void random_x(SH2Context& ctx, const Routine& self, bool camera) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 10, 14});
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The record address waits in the frame across the calls and is reloaded from there for the
    // final store.
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    const u32 x = offset_within(ctx, tm, r[5], at + 12, camera ? kCameraPosition : 0);
    block(ctx, tm, {at + 94, at + 108, 20});
    st32(ld32(r[15]) + rec::kX, x);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

// The table variants: the half-width picked by game progress >> 5.
void from_table(SH2Context& ctx, const Routine& self, SH2Fn then) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {self.address, self.address + 20, 28});
    r[15] -= 4;
    st32(r[15], r[5]);
    // Each 32 steps of progress move on by one longword: progress 70 gives 70 >> 5 = 2, so the
    // entry at byte 8 is read. The table needs an entry for every such step that progress can
    // reach.
    const u32 entry = r[5] + ((ld32(kGameProgress) >> 5) << 2);
    st32(r[15], entry);
    r[5] = ld32(entry);
    r[15] += 4;
    // A jump, not a call: pr is untouched, so the placement routine returns directly to this
    // routine's caller.
    jump(ctx, then);
}
} // namespace

void f_0602A730(SH2Context& ctx) {
    set_flag(ctx, r_0602A730, kPlacementFlagA);
}
void f_0602A73C(SH2Context& ctx) {
    set_flag(ctx, r_0602A73C, kPlacementFlagB);
}

void f_0602A748(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A748);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A748, 0x0602A762, 26});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[5];
    // The high half of z is its integer part. z = 0x100 leaves 0x100 units to the limit; past
    // 0x200 the value turns negative.
    r[12] = kDepthLimit - lds16(r[14] + rec::kZ);
    const u32 t = whole_units_via_doubles(ctx, tm, f_0605740C, ld8(r[14]), 0x0602A764);
    block(ctx, tm, {0x0602A77E, 0x0602A78A, 18});
    ctx.macl = kRowsPerUnit * r[12];
    // For z = 0x100 the product is 0x700000, so y is -112 units, less the record's first byte
    // taken as whole units.
    st32(r[14] + rec::kY, (0 - ctx.macl) - t);
    // A spread of 0 keeps the x already in the record and draws no random number, so the seed does
    // not move.
    if (r[13] != 0) {
        block(ctx, tm, {0x0602A78C, 0x0602A78E, 3});
        const u32 rnd = random_number(ctx, tm, 0x0602A792);
        block(ctx, tm, {0x0602A792, 0x0602A796, 5});
        const u32 m = remainder(ctx, tm, rnd, r[13] << 9, 0x0602A79A);
        block(ctx, tm, {0x0602A79A, 0x0602A7A4, 14});
        // With r13 = 1, m is 0 to 511 and the bracket -256 to 255. Times 0x100 at z = 0x100, that
        // is -1.0 to just under +1.0 in 16.16; at z = 0 it is twice as wide.
        ctx.macl = r[12] * (m - (r[13] << 8));
        st32(r[14] + rec::kX, ctx.macl);
    }
    block(ctx, tm, {0x0602A7A6, 0x0602A7B4, 18});
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0602A7C2(SH2Context& ctx) {
    random_x(ctx, r_0602A7C2, false);
}
void f_0602A85C(SH2Context& ctx) {
    random_x(ctx, r_0602A85C, true);
}

void f_0602A8D4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A8D4);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A8D4, 0x0602A8E4, 20});
    push(ctx, r[14]);
    push(ctx, r[9]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[5];
    st32(r[15] + 4, r[4]);
    polled_call(ctx, tm, f_0602B05A, 0x0602A8E8);
    block(ctx, tm, {0x0602A8E8, 0x0602A8EC, 5});
    st32(r[15], r[0]);
    auto release = [&] {
        r[15] += 8;
        ctx.pr = pop(ctx);
        r[8] = pop(ctx);
        r[9] = pop(ctx);
        r[14] = pop(ctx);
    };
    if (r[0] == 0) {
        block(ctx, tm, {0x0602A8EE, 0x0602A8FE, 18});
        r[4] = ld32(r[15] + 4);
        r[5] = r[14];
        release();
        // Frame and saved registers are already released and r4 and r5 hold the original arguments
        // again, so the routine about 0 runs as if called directly.
        return jump(ctx, f_0602A7C2);
    }
    block(ctx, tm, {0x0602A900, 0x0602A908, 10});
    r[9] = ld32(r[0] + helper_slot::kX);
    const u32 x = r[9] + offset_within(ctx, tm, r[14], 0x0602A90A, 0);
    block(ctx, tm, {0x0602A950, 0x0602A962, 24});
    st32(ld32(r[15] + 4) + helper_record::kX, x);
    release();
    rts(ctx);
}

void f_0602A968(SH2Context& ctx) {
    from_table(ctx, r_0602A968, f_0602A7C2);
}
void f_0602A986(SH2Context& ctx) {
    from_table(ctx, r_0602A986, f_0602A85C);
}
void f_0602A9A4(SH2Context& ctx) {
    from_table(ctx, r_0602A9A4, f_0602A85C);
}

void f_0602A9C2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A9C2);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A9C2, 0x0602A9D4, 22});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = (ld32(kGameProgress) >> 5) << 2;
    SH2Fn place = nullptr;
    u32 ret = 0;
    // Any selector other than 1, 2 or 3 leaves the record as it was.
    if (r[5] == 2) {
        place = f_0602A7C2;
        ret = 0x0602A9F6;
    } else if (r[5] == 1 || r[5] == 3) {
        place = f_0602A85C;
        ret = 0x0602AA0E;
    }
    if (place != nullptr) {
        block(ctx, tm, {ret - 14, ret - 4, 16});
        r[5] = ld32(ld32(r[4] + enemy_slot::kHalfWidths) + r[14]);
        // The table pointer is read relative to the slot, but the placement routines expect the
        // record 16 bytes into it, so r4 moves only after that read.
        r[4] += 16;
        polled_call(ctx, tm, place, ret);
    }
    block(ctx, tm, {0x0602AA1A, 0x0602AA20, 9});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
