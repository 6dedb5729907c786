// The run time's byte compare and string length. Bytes are read one at a
// time with the SH-2's sign-extending load; the compare's result takes both
// bytes zero-extended, so 0x80 compares above 0x7F.
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_06055850{module, 0x06055850, f_06055850, 8};
Routine r_0605640C{module, 0x0605640C, f_0605640C, 26};

using namespace print_relays;

// r0 = first differing byte of r4 minus that of r5 over r6 bytes (0 when
// none differs). The last compared pair is read again for the result. The
// library holds this compare twice, the same code at another entry, so the
// words are reported from the entry on.
void print_relays::compare_bytes(SH2Context& ctx, const Timing& tm, u32 entry) {
    u32* r = ctx.r;
    const u32 at = entry - 0x0605640C;
    issue(ctx, tm, at + 0x0605640C);
    ctx.t = r[6] == 0;
    issue(ctx, tm, at + 0x0605640E); // BF/S with MOV R4,R7 in its slot
    r[7] = r[4];
    if (ctx.t) {
        issue(ctx, tm, at + 0x06056412);
        r[0] = 0;
        rts(ctx);
        return;
    }

    issue(ctx, tm, at + 0x06056416, at + 0x0605641A);
    r[4] = 0;
    r[3] = 0;
    ctx.t = r[3] >= r[6];
    issue(ctx, tm, at + 0x0605641C);
    while (!ctx.t) {
        block(ctx, tm, 9);
        issue(ctx, tm, at + 0x0605641E);
        r[3] = lds8(r[7]);
        r[7] += 1;
        issue(ctx, tm, at + 0x06056420);
        r[2] = lds8(r[5]);
        r[5] += 1;
        issue(ctx, tm, at + 0x06056422);
        ctx.t = r[2] == r[3];
        issue(ctx, tm, at + 0x06056424);
        if (!ctx.t) break;

        block(ctx, tm, 4);
        issue(ctx, tm, at + 0x06056426, at + 0x06056428);
        r[4] += 1;
        ctx.t = r[4] >= r[6];
        issue(ctx, tm, at + 0x0605642A);
        if (!ctx.t) branch_poll(ctx, tm);
    }

    block(ctx, tm, 15);
    issue(ctx, tm, at + 0x0605642C, at + 0x0605642E);
    r[0] = r[7] - 1;
    issue(ctx, tm, at + 0x06056430);
    r[0] = lds8(r[0]);
    issue(ctx, tm, at + 0x06056432);
    r[5] -= 1;
    issue(ctx, tm, at + 0x06056434);
    r[3] = lds8(r[5]);
    issue(ctx, tm, at + 0x06056436, at + 0x0605643A);
    r[0] &= 0xFF;
    r[3] &= 0xFF;
    r[0] -= r[3];
    issue(ctx, tm, at + 0x0605643C);
    rts(ctx);
}

void f_0605640C(SH2Context& ctx) {
    compare_bytes(ctx, entry_timing(ctx, r_0605640C), 0x0605640C);
}

// r0 = bytes before the first zero byte at r4; r4 ends one past it. No
// bound but the zero byte.
void f_06055850(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06055850);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06055850); // BRA into the test, MOV #0,R5 in its slot
    r[5] = 0;
    for (;;) {
        block(ctx, tm, 6);
        issue(ctx, tm, 0x06055856);
        r[3] = lds8(r[4]);
        r[4] += 1;
        issue(ctx, tm, 0x06055858);
        ctx.t = r[3] == 0;
        issue(ctx, tm, 0x0605585A);
        if (ctx.t) break;
        branch_poll(ctx, tm);
        block(ctx, tm, 1);
        issue(ctx, tm, 0x06055854);
        r[5] += 1;
    }
    block(ctx, tm, 3);
    issue(ctx, tm, 0x0605585C);
    r[0] = r[5];
    rts(ctx);
}

} // namespace p_stv
