// 16- and 32-bit values on the backup memory's odd byte lane, most
// significant byte first, by op through the op table. The op routines stay
// entries of their own: the firmware also calls two of them by address.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06001412{module, 0x06001412, f_06001412, 43};
Routine r_0600142C{module, 0x0600142C, f_0600142C, 9};
Routine r_0600143E{module, 0x0600143E, f_0600143E, 13};
Routine r_06001458{module, 0x06001458, f_06001458, 6};
Routine r_06001464{module, 0x06001464, f_06001464, 10};

namespace {
// r0 = the bytes at r5 + 1, + 3, ... most significant first; r5 ends on the last.
void read_lane(SH2Context& ctx, u32 bytes) {
    u32* r = ctx.r;
    r[5] += 1;
    r[0] = ld8(r[5]);
    for (u32 k = 1; k < bytes; k++) {
        r[0] <<= 8;
        r[5] += 2;
        r[1] = ld8(r[5]);
        r[0] |= r[1];
    }
}
// The bytes of r6 stored from the highest lane address down to r5 + 1.
void write_lane(SH2Context& ctx, u32 bytes) {
    u32* r = ctx.r;
    r[5] += 2 * bytes - 1;
    st8(r[5], r[6]);
    for (u32 k = 1; k < bytes; k++) {
        r[6] >>= 8;
        r[5] -= 2;
        st8(r[5], r[6]);
    }
}

void read16(SH2Context& ctx) {
    read_lane(ctx, 2);
    rts(ctx);
}
void read32(SH2Context& ctx) {
    read_lane(ctx, 4);
    ctx.r[2] = 0;
    ctx.t = 1;
    rts(ctx);
}
void write16(SH2Context& ctx) {
    write_lane(ctx, 2);
    rts(ctx);
}
void write32(SH2Context& ctx) {
    write_lane(ctx, 4);
    ctx.r[0] = 0;
    ctx.t = 1;
    rts(ctx);
}
} // namespace

// The op routine that the jump reaches runs as part of this call.
void f_06001412(SH2Context& ctx) {
    enter(ctx, r_06001412);
    u32* r = ctx.r;
    r[4] <<= 2;
    r[0] = kBackupOpTable;
    r[1] = ld32(r[0] + r[4]);
    switch (r[1]) {
    case 0x0600142C:
        return read16(ctx);
    case 0x0600143E:
        return read32(ctx);
    case 0x06001458:
        return write16(ctx);
    case 0x06001464:
        return write32(ctx);
    default:
        return jump_via(ctx, r[1]);
    }
}

void f_0600142C(SH2Context& ctx) {
    enter(ctx, r_0600142C);
    read16(ctx);
}

void f_0600143E(SH2Context& ctx) {
    enter(ctx, r_0600143E);
    read32(ctx);
}

void f_06001458(SH2Context& ctx) {
    enter(ctx, r_06001458);
    write16(ctx);
}

void f_06001464(SH2Context& ctx) {
    enter(ctx, r_06001464);
    write32(ctx);
}

} // namespace p_services
