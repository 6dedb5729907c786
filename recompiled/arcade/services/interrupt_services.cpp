// The services through which the programs read and set CPU vectors and SCU
// handlers and replace the SCU level table. Vector numbers are used as they
// come: a number past a table reaches whatever lies behind it.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06001478{module, 0x06001478, f_06001478, 4};
Routine r_06001488{module, 0x06001488, f_06001488, 4};
Routine r_06001494{module, 0x06001494, f_06001494, 8};
Routine r_060014A8{module, 0x060014A8, f_060014A8, 7};
Routine r_060014C0{module, 0x060014C0, f_060014C0, 12};

namespace {
constexpr u32 kBlockAll = 0xF0;
constexpr u32 kLevelWords = 32;
} // namespace

void f_06001478(SH2Context& ctx) {
    enter(ctx, r_06001478);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06001478);
    r[0] = ctx.vbr;
    issue(ctx, tm, 0x0600147A);
    r[4] <<= 2;
    issue(ctx, tm, 0x0600147C); // the load in the return's slot
    r[0] = ld32(r[0] + r[4]);
    rts(ctx);
}

void f_06001488(SH2Context& ctx) {
    enter(ctx, r_06001488);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06001488);
    r[0] = kScuHandlers;
    issue(ctx, tm, 0x0600148A);
    r[4] <<= 2;
    issue(ctx, tm, 0x0600148C);
    r[0] = ld32(r[0] + r[4]);
    rts(ctx);
}

void f_06001494(SH2Context& ctx) {
    enter(ctx, r_06001494);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06001494);
    r[4] <<= 2;
    issue(ctx, tm, 0x06001496);
    ctx.t = r[5] == 0;
    issue(ctx, tm, 0x06001498);
    if (ctx.t) {
        issue(ctx, tm, 0x0600149A);
        r[0] = kVectorDefaults;
        issue(ctx, tm, 0x0600149C);
        r[5] = ld32(r[0] + r[4]);
    }
    issue(ctx, tm, 0x0600149E);
    r[0] = ctx.vbr;
    issue(ctx, tm, 0x060014A0);
    st32(r[0] + r[4], r[5]);
    rts(ctx);
}

void f_060014A8(SH2Context& ctx) {
    enter(ctx, r_060014A8);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    issue(ctx, tm, 0x060014A8);
    r[4] <<= 2;
    issue(ctx, tm, 0x060014AA);
    ctx.t = r[5] == 0;
    issue(ctx, tm, 0x060014AC);
    if (ctx.t) {
        issue(ctx, tm, 0x060014AE);
        r[5] = kInterruptEnd;
    }
    issue(ctx, tm, 0x060014B0);
    r[0] = kScuHandlers;
    issue(ctx, tm, 0x060014B2);
    st32(r[0] + r[4], r[5]);
    rts(ctx);
}

// The level table copied whole with every interrupt blocked, so that no
// entry reads half of an old table and half of the new one.
void f_060014C0(SH2Context& ctx) {
    enter(ctx, r_060014C0);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, 0x060014C0, 0x060014C6);
    u32* r = ctx.r;
    r[3] = kBlockAll;
    r[1] = sh2_sr(ctx);
    r[0] = kScuLevelTable;
    sh2_set_sr(ctx, r[3]);
    branch_poll(ctx, tm);
    issue(ctx, tm, 0x060014C8);
    r[3] = kLevelWords;
    for (;;) {
        issue(ctx, tm, 0x060014CA, 0x060014CE);
        r[2] = ld32(r[4]);
        r[4] += 4;
        r[3] -= 1;
        ctx.t = r[3] == 0;
        st32(r[0], r[2]);
        issue(ctx, tm, 0x060014D0);
        r[0] += 4;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    issue(ctx, tm, 0x060014D4);
    sh2_set_sr(ctx, r[1]);
    branch_poll(ctx, tm);
    rts(ctx);
}

} // namespace p_services
