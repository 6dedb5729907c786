// Debris: small sprites thrown off in a straight line that vanish after 20 to
// 51 frames. The spawners take effect slots and set position, heading and
// colour; a full range ends a spawner at once, before the piece's draw. The
// group spawner turns its offsets by the high byte of the parent's heading
// (truncated), while the velocity takes the heading to the nearest step.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

// Spawns debris pieces and runs them. The spawners share spawn_debris for the slot and write
// position, heading and colour, but leave the phase alone. f_0602C074 drives a piece: in phase 0
// it fills in speed, pattern and timer from one random number, and in later calls it counts down,
// moves and draws until the slot is freed.
Routine r_0602BE30{module, 0x0602BE30, f_0602BE30, 156};
Routine r_0602BF68{module, 0x0602BF68, f_0602BF68, 66};
Routine r_0602BFEC{module, 0x0602BFEC, f_0602BFEC, 30};
Routine r_0602C028{module, 0x0602C028, f_0602C028, 38};
Routine r_0602C074{module, 0x0602C074, f_0602C074, 84};

namespace {
using namespace helper_slot;
namespace dg = debris_group;

// The spawn step: a debris slot among the effect slots, or 0.
u32 spawn_debris(SH2Context& ctx, const Timing& tm, u32 ret) {
    // Callers must test the result before writing, since 0 is no slot. They do so before drawing
    // the piece's random number, so a failed spawn uses none up.
    ctx.r[4] = kDebrisHandler;
    ctx.r[5] = kEffectFirstSlot;
    ctx.r[6] = kEffectSlots;
    polled_call(ctx, tm, f_06007CEC, ret);
    return ctx.r[0];
}
// The point is three consecutive longs: x, y and z.
void copy_point(u32 slot, u32 point) {
    st32(slot + kX, ld32(point));
    st32(slot + kY, ld32(point + 4));
    st32(slot + kZ, ld32(point + 8));
}
// base + (R mod s) - (s >> 1), the remainder unsigned.
u32 spread_heading(SH2Context& ctx, const Timing& tm, u32 base, u32 s, u32 at) {
    // The result is centred on base: with base 0x4000 and s 0x1000, a drawn 0x12345 leaves 0x345,
    // and 0x4000 + 0x345 - 0x800 is 0x3B45. Callers store the low word, so a sum past a full turn
    // wraps.
    const u32 drawn = random_number(ctx, tm, at + 4);
    block(ctx, tm, {at + 4, at + 6, 2});
    const u32 amount = remainder(ctx, tm, drawn, s, at + 10);
    block(ctx, tm, {at + 10, at + 16, 6});
    return base + amount - sar(s, 1);
}
} // namespace

// r4 is the parent and r5 a list of group entries, each giving a piece count, offsets, a heading
// and a spread. The pieces of one entry start at the same point and differ in their drawn heading.
void f_0602BE30(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602BE30);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602BE30, 0x0602BE5C, 40});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[5];
    // A heading of 0x40FF uses direction 0x40. Both components are multiplied by the parent's
    // scale once, before the loops, since all the pieces share them.
    r[1] = ld16(r[14] + kHeading) >> 8;
    r[2] = lds16(r[14] + kScale);
    ctx.macl = direction_x(r[1]) * r[2];
    r[11] = ctx.macl;
    ctx.macl = direction_y(r[1]) * r[2];
    r[10] = ctx.macl;
    for (;;) {
        block(ctx, tm, {0x0602BE5E, 0x0602BE62, 5});
        r[12] = lds16(r[13] + dg::kCount);
        // A count of 0 ends the list. A negative count spawns nothing, because the inner
        // comparison is signed, but the walk goes on to the next entry.
        if (r[12] == 0) break;
        for (r[9] = 0; i32(r[9]) < i32(r[12]); r[9]++) {
            // The poll belongs to the loop's backward branch, so the first piece of an entry goes
            // without it.
            if (r[9] > 0) branch_poll(ctx, tm);
            block(ctx, tm, {0x0602BE64, 0x0602BE66, 2});
            r[8] = spawn_debris(ctx, tm, 0x0602BE6A);
            block(ctx, tm, {0x0602BE6A, 0x0602BE6E, 3});
            // A full range abandons the remaining entries too, so this exit unwinds the whole
            // frame itself.
            if (r[8] == 0) {
                block(ctx, tm, {0x0602BF54, 0x0602BF66, 18});
                ctx.macl = pop(ctx);
                ctx.pr = pop(ctx);
                pop_saved(ctx, 8);
                return rts(ctx);
            }
            block(ctx, tm, {0x0602BE70, 0x0602BEA6, 48});
            // The two offsets are turned as a pair: x gets a * r10 - b * r11 and y gets a * r11 +
            // b * r10. With r11 = 0 and r10 = 0x10000, a = 3 and b = -5 move the piece by 0x30000
            // and -0x50000.
            const u32 a = lds16(r[13] + dg::kAcross), b = lds16(r[13] + dg::kAgainst);
            ctx.macl = b * r[11];
            st32(r[8] + kX, ld32(r[14] + kX) + a * r[10] - ctx.macl);
            ctx.macl = b * r[10];
            st32(r[8] + kY, ld32(r[14] + kY) + a * r[11] + ctx.macl);
            const u32 depth =
                whole_units_via_doubles(ctx, tm, f_060571A4, lds16(r[13] + dg::kDepth), 0x0602BEA8);
            block(ctx, tm, {0x0602BEC4, 0x0602BED2, 12});
            st32(r[8] + kZ, ld32(r[14] + kZ) + depth);
            // The heading comes from the entry alone; the parent's heading turns the offsets but
            // is not added here.
            const u32 base = lds16(r[13] + dg::kHeading);
            push(ctx, base);
            r[1] = lds16(r[13] + dg::kSpread);
            const u32 heading = spread_heading(ctx, tm, base, r[1], 0x0602BED4);
            block(ctx, tm, {0x0602BEE6, 0x0602BEF2, 10});
            // Drops the long pushed before the two calls; without it the pops at the end would
            // read the wrong saves.
            pop(ctx);
            st16(r[8] + kHeading, heading);
            st16(r[8] + kColour, kDebrisColour);
        }
        block(ctx, tm, {0x0602BF4C, 0x0602BF52, 6});
        branch_poll(ctx, tm);
        r[13] += dg::kSize;
    }
    block(ctx, tm, {0x0602BF54, 0x0602BF66, 18});
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Spawns r5 pieces at the point in r4, with headings spread by r7 around r6. A count of 0 or less
// spawns none.
void f_0602BF68(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602BF68);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602BF68, 0x0602BF8A, 28});
    // Must be read before the saves move r15.
    r[0] = ld16(r[15] + 2); // the colour, the low half of the caller's pushed long
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st16(r[15] + 4, r[6]);
    r[14] = r[0];
    r[13] = exts16(r[5]);
    r[12] = exts16(r[7]);
    r[11] = lds16(r[15] + 4);
    for (r[10] = 0; i32(r[10]) < i32(r[13]); r[10]++) {
        if (r[10] > 0) branch_poll(ctx, tm);
        block(ctx, tm, {0x0602BF8C, 0x0602BF8E, 2});
        r[9] = spawn_debris(ctx, tm, 0x0602BF92);
        block(ctx, tm, {0x0602BF92, 0x0602BF96, 3});
        // Pieces already spawned stay; the break still passes through the common restore.
        if (r[9] == 0) break;
        block(ctx, tm, {0x0602BF98, 0x0602BFA8, 20});
        copy_point(r[9], ld32(r[15]));
        const u32 heading = spread_heading(ctx, tm, r[11], r[12], 0x0602BFAA);
        block(ctx, tm, {0x0602BFBC, 0x0602BFC4, 7});
        st16(r[9] + kHeading, heading);
        st16(r[9] + kColour, r[14]);
    }
    block(ctx, tm, {0x0602BFD6, 0x0602BFEA, 20});
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

namespace {
// The single spawners: r14 the point, r13 the heading given; r0 is 0 from a
// full range, else the colour.
void single_debris(SH2Context& ctx, const Routine& self, bool drawn_heading) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 8, 8});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = spawn_debris(ctx, tm, at + 12);
    block(ctx, tm, {at + 12, at + 14, 3});
    if (r[12] != 0) {
        block(ctx, tm, {at + 16, at + 28, 20});
        copy_point(r[12], r[14]);
        // With a drawn heading the one passed in r5 is ignored, and the low word of the random
        // number covers the full turn.
        if (drawn_heading) {
            st16(r[12] + kHeading, random_number(ctx, tm, at + 32));
        } else {
            st16(r[12] + kHeading, r[13]);
        }
        block(ctx, tm, {at + 32, at + 38, 6});
        r[0] = kDebrisColour;
        st16(r[12] + kColour, r[0]);
    }
    block(ctx, tm, {at + 40, at + 48, 8});
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602BFEC(SH2Context& ctx) {
    single_debris(ctx, r_0602BFEC, true);
}

void f_0602C028(SH2Context& ctx) {
    single_debris(ctx, r_0602C028, false);
}

void f_0602C074(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602C074);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602C074, 0x0602C07E, 8});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if (ld8(r[14] + slot::kPhase) == 0) {
        block(ctx, tm, {0x0602C080, 0x0602C08C, 14});
        st8(r[14] + slot::kKind, 4);
        st32(r[14] + enemy_slot::kPatternTable, kDebrisPatterns);
        st16(r[14] + enemy_slot::kDrawFlags, 0x80);
        // Separate bits of one number feed the four fields, though pattern and speed share the
        // lowest two. For 0x00051234 the word at 92 is 0x1200 - 0x4000 = -0x2E00, the speed 0x400
        // + 4 * 0x34 = 0x4D0, the pattern 1 + 0 = 1 and the timer 20 + 5 = 25.
        const u32 drawn = random_number(ctx, tm, 0x0602C090);
        block(ctx, tm, {0x0602C090, 0x0602C0D0, 36});
        st16(r[14] + 92, (drawn & 0x7F00) - 0x4000);
        st16(r[14] + kSpeed, 0x400 + 4 * (drawn & 0xFF));
        st16(r[14] + 16 + helper_record::kPattern, 1 + (drawn & 3));
        st16(r[14] + enemy_slot::kTimer, 20 + ((drawn >> 16) & 31));
        r[4] = r[14] + 16;
        polled_call(ctx, tm, f_06034EBC, 0x0602C0D4);
        block(ctx, tm, {0x0602C0D4, 0x0602C0D8, 4});
        // The setup call ends without a move or a draw; the next call takes the other branch.
        st8(r[14] + slot::kPhase, 1);
    } else {
        block(ctx, tm, {0x0602C0DA, 0x0602C0E6, 11});
        r[1] = lds16(r[14] + enemy_slot::kTimer);
        st16(r[14] + enemy_slot::kTimer, r[1] - 1);
        // The test uses the value from before the decrement, so a timer of 20 gives 20 drawn calls
        // and the 21st frees the slot.
        if (i32(r[1]) > 0) {
            r[4] = r[14];
            polled_call(ctx, tm, f_06016330, 0x0602C0EA);
            block(ctx, tm, {0x0602C0EA, 0x0602C0F4, 8});
            // r4 is taken from r14 before the pop replaces it, and the draw routine then returns
            // to this routine's caller.
            r[4] = r[14] + 16;
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            return jump(ctx, f_0600E6E6);
        }
        block(ctx, tm, {0x0602C0F6, 0x0602C0FA, 4});
        free_slot(r[14]);
    }
    block(ctx, tm, {0x0602C110, 0x0602C11A, 6});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
