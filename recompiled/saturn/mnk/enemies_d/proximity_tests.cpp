// Where a record stands against the nearer player: -1 off screen, 1 on screen
// with screen y at most 56 and farther than its size plus a margin, 0
// otherwise. The second form measures first and always hands the distance
// back.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"

namespace p_mnk {

Routine r_06045E40{module, 0x06045E40, f_06045E40, 50};
Routine r_06045EAE{module, 0x06045EAE, f_06045EAE, 56};

namespace {

void save(SH2Context& ctx) {
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
}
void restore(SH2Context& ctx, u32 result) {
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}
bool below_the_line(u32 rec) {
    return i32(lds16(rec + kit_record::kScreenY)) > i32(kProximityScreenY);
}
bool off_screen(const HandlerCode& k, u32 rec, u32 margin, u32 jsr) {
    return k.call(f_0604EC70, jsr, rec, exts16(margin)) != 0;
}
// Beyond the record's size plus the margin: a distance equal to it is not.
bool beyond_reach(const HandlerCode& k, u32 rec, u32 margin, u32 dist, u32 jsr) {
    const u32 size = int_to_fixed(k, ld8(rec + kit_record::kSize), jsr);
    k.run(jsr + 4, jsr + 10, 8);
    return i32(dist) > i32(size + margin);
}

} // namespace

void f_06045E40(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045E40);
    u32* r = ctx.r;
    k.run(0, 0x10, 15);
    save(ctx);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (below_the_line(r[14])) {
        k.run(0x12, 0x14, 3);
        return restore(ctx, 0);
    }
    k.run(0x16, 0x18, 3);
    const u32 dist = k.call(f_0604E228, 0x1A, r[14]);
    k.run(0x1E, 0x22, 5);
    if (off_screen(k, r[14], r[12], 0x24)) {
        k.run(0x28, 0x2C, 4);
        return restore(ctx, 0xFFFFFFFF);
    }
    k.run(0x2E, 0x30, 3);
    const bool far = beyond_reach(k, r[14], r[13], dist, 0x32);
    k.run(0x3E, 0x50, 20);
    restore(ctx, far ? 1 : 0);
}

void f_06045EAE(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045EAE);
    u32* r = ctx.r;
    k.run(0, 0x10, 15);
    save(ctx);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    const u32 screen_margin = r[7];
    st32(r[12], k.call(f_0604E228, 0x12, r[14]));
    k.run(0x16, 0x20, 10);
    if (below_the_line(r[14])) {
        k.run(0x22, 0x24, 3);
        return restore(ctx, 0);
    }
    k.run(0x26, 0x28, 3);
    if (off_screen(k, r[14], screen_margin, 0x2A)) {
        k.run(0x2E, 0x32, 4);
        return restore(ctx, 0xFFFFFFFF);
    }
    k.run(0x34, 0x36, 3);
    const bool far = beyond_reach(k, r[14], r[13], ld32(r[12]), 0x38);
    k.run(0x44, 0x5C, 22);
    restore(ctx, far ? 1 : 0);
}

} // namespace p_mnk
