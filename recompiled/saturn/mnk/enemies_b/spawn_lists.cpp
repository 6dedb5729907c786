// The spawners of the enemies' lists: a pattern of objects placed about a
// parent, and shots linked to their parent (serial byte, offsets, heading and
// parameter from the list). Both stop at the first entry that finds the
// slot range full and report 0.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

Routine r_06031F9E{module, 0x06031F9E, f_06031F9E, 59};
Routine r_060324A4{module, 0x060324A4, f_060324A4, 95};

void f_06031F9E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031F9E);
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(0x00, 0x16, 18);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4]; // parent record
    r[13] = r[5]; // list
    r[12] = r[6];
    r[11] = r[7];
    r[10] = 0;
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(0x18, 0x1E, 7);
        const u32 handler = ld32(r[13]);
        if (handler == 0) break;
        c.run(0x20, 0x28, 6);
        r[10] = c.call(f_06007CEC, 0x28, handler, exts16(r[12]), r[11]);
        c.run(0x2C, 0x30, 4);
        if (r[10] == 0) break;
        c.run(0x32, 0x5E, 14);
        c.run(0x60, 0x6C, 10);
        st32(r[10] + kX, ld32(r[14] + helper_record::kX) + (lds16(r[13] + 4) << 16));
        st32(r[10] + kY, ld32(r[14] + helper_record::kY) + (lds16(r[13] + 6) << 16));
        st32(r[10] + kZ, ld32(r[14] + helper_record::kZ));
        r[13] += 8;
    }
    c.run(0x6E, 0x74, 12);
    r[0] = r[10];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

void f_060324A4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060324A4);
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(0x00, 0x18, 18);
    const u32 count = ld32(r[15]) & 0xFFFF;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[14] = r[4]; // parent slot
    r[13] = r[5]; // list
    r[12] = r[6]; // direction of the entries marked relative
    r[11] = r[7];
    r[10] = count;
    r[9] = 0;
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(0x1A, 0x20, 7);
        const u32 handler = ld32(r[13]);
        if (handler == 0) break;
        c.run(0x22, 0x2A, 6);
        r[9] = c.call(f_06007CEC, 0x2A, handler, exts16(r[11]), exts16(r[10]));
        c.run(0x2E, 0x32, 4);
        if (r[9] == 0) break;
        c.run(0x34, 0x5C, 12);
        c.run(0x5E, 0x88, 14);
        c.run(0x8A, 0xA8, 14);
        st32(r[9] + slot::kParent, r[14]);
        st8(r[9] + slot::kParentKind, ld8(r[14] + slot::kKind));
        st32(r[9] + kOffsetX, lds16(r[13] + 4) << 16);
        st32(r[9] + kOffsetY, lds16(r[13] + 6) << 16);
        st32(r[9] + kOffsetZ, 0);
        const u32 direction = ld16(r[13] + 8);
        u32 heading = direction << 8;
        if (direction & 0x100) heading += r[12];
        st16(r[9] + kHeading, heading);
        st16(r[9] + enemy_slot::kWordA, ld16(r[13] + 10));
        st16(r[9] + enemy_slot::kWordB, 0);
        r[13] += 12;
    }
    c.run(0xAA, 0xB2, 12);
    r[0] = r[9];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_mnk
