// The byte CRC-16 over a run of bytes, and the one-byte semaphores: a
// test-and-set with every interrupt blocked between the read and the write,
// and a clear that needs no guard.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_0600137C{module, 0x0600137C, f_0600137C, 19};
Routine r_060013B0{module, 0x060013B0, f_060013B0, 4};
Routine r_060013BC{module, 0x060013BC, f_060013BC, 21};

namespace {
constexpr u32 kBlockAll = 0xF0;
constexpr u32 kTaken = 0x80;
} // namespace

void f_060013BC(SH2Context& ctx) {
    enter(ctx, r_060013BC);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    byte_crc(ctx, tm, [&] {
        r[1] = ld8(r[4]);
        r[4] += 1;
    });
    rts(ctx);
}

void f_0600137C(SH2Context& ctx) {
    enter(ctx, r_0600137C);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    issue(ctx, tm, 0x0600137C, 0x06001382);
    r[3] = kBlockAll;
    r[1] = sh2_sr(ctx);
    r[0] = kSemaphores;
    sh2_set_sr(ctx, r[3]);
    branch_poll(ctx, tm);
    issue(ctx, tm, 0x06001384, 0x0600138E);
    r[3] = kCachePurge;
    r[4] += r[0];
    r[3] += r[4];
    r[3] &= ~15u;
    r[0] = 0;
    issue(ctx, tm, 0x06001390);
    st32(r[3], r[0]); // purges the byte's cache line
    issue(ctx, tm, 0x06001392, 0x06001394);
    r[0] = kTaken;
    r[3] = lds8(r[4]);
    issue(ctx, tm, 0x06001396, 0x06001398);
    r[0] |= r[3];
    st8(r[4], r[0]);
    issue(ctx, tm, 0x0600139A);
    sh2_set_sr(ctx, r[1]);
    branch_poll(ctx, tm);
    issue(ctx, tm, 0x0600139C);
    ctx.t = i32(r[3]) >= 0;
    issue(ctx, tm, 0x0600139E);
    r[0] = ctx.t;
    rts(ctx);
}

void f_060013B0(SH2Context& ctx) {
    enter(ctx, r_060013B0);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, 0x060013B0, 0x060013B2);
    ctx.r[0] = kSemaphores;
    ctx.r[3] = 0;
    issue(ctx, tm, 0x060013B4);
    st8(ctx.r[0] + ctx.r[4], ctx.r[3]);
    rts(ctx);
}

} // namespace p_services
