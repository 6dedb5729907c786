// Four routines of the boot block that nothing enters. Their calls are
// PC-relative: the return address plus a literal word, sums that lie outside
// every module, so a run that reached them would stop at the first call.
// They are carried out as the code stands, each call by its computed address.
#include "recompiled/arcade/cartridge_boot/cartridge_boot.h"

namespace p_cartridge_boot {

Routine r_06004668{module, 0x06004668, f_06004668, 27};
Routine r_06004CD0{module, 0x06004CD0, f_06004CD0, 27};
Routine r_06004D46{module, 0x06004D46, f_06004D46, 23};
Routine r_06004D9A{module, 0x06004D9A, f_06004D9A, 24};

namespace {

// The argument record's second record, and the +28 long of the record a call
// hands back.
constexpr u32 kSecondRecord = 8;
constexpr u32 kMark = 28;

// 0x06004668 and its copy 0x668 higher: every PC-relative address moves by
// the copy's distance d, the literals stay.
void record_pair(SH2Context& ctx, const Routine& self, u32 d) {
    enter(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[6] = 44;
    r[3] = 0xE4680000;
    r[5] = 1;
    bsrf(ctx, 0x06004676 + d, r[3]);
    r[4] = ld32(r[14] + kSecondRecord);
    r[2] = 2;
    st32(r[4] + 8, r[2]);
    r[5] = 0xE5940000;
    r[0] = 0x06004680 + d;
    r[5] += r[0];
    r[3] = 0xE5940000;
    r[4] = r[14];
    bsrf(ctx, 0x06004688 + d, r[3]);
    r[4] = r[0];
    r[2] = ld32(r[4] + kSecondRecord);
    r[3] = 4;
    st32(r[2] + kMark, r[3]);
    r[2] = 0x00305542;
    r[0] = 0x06004694 + d;
    r[2] += r[0];
    st32(r[14], r[2]);
    ctx.pr = pop(ctx);
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace

void f_06004668(SH2Context& ctx) {
    record_pair(ctx, r_06004668, 0);
}
void f_06004CD0(SH2Context& ctx) {
    record_pair(ctx, r_06004CD0, 0x668);
}

void f_06004D46(SH2Context& ctx) {
    enter(ctx, r_06004D46);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[5] = ld32(r[4] + kSecondRecord);
    r[0] = ld32(r[5] + kMark);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        r[3] = 2;
        st32(r[5] + 8, r[3]);
        r[2] = 0x002C0000;
        r[0] = 0x06004D58;
        r[2] += r[0];
        r[5] = 0x002C0000;
        r[0] = 0x06004D60;
        r[5] += r[0];
        r[3] = 0xE27C5542;
        st32(r[4], r[2]);
        bsrf(ctx, 0x06004D66, r[3]);
        r[4] = r[0];
        r[2] = ld32(r[4] + kSecondRecord);
        r[3] = u32(-4);
        st32(r[2] + kMark, r[3]);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06004D9A(SH2Context& ctx) {
    enter(ctx, r_06004D9A);
    u32* r = ctx.r;
    r[6] = sh2_sr(ctx);
    r[5] = 120;
    push(ctx, ctx.pr);
    r[3] = 0x48D40602;
    bsrf(ctx, 0x06004DA6, r[3]);
    r[4] = 0x48D40602;
    r[2] = ld32(r[4]);
    r[3] = r[2];
    r[1] = lds16(r[2]);
    r[3] = 0xE564FFFF;
    r[1] &= r[3];
    r[0] = 0x7FFF0000;
    r[1] |= r[0];
    r[3] = 0x80000000;
    st16(r[2], r[1]);
    bsrf(ctx, 0x06004DBC, r[3]);
    r[7] = 0xFCC80000;
    r[6] = 0x4000;
    r[5] = 1;
    r[4] = 15;
    r[3] = 0x42D02FE6;
    ctx.pr = pop(ctx);
    // BRAF: a tail jump to the address after it plus r3, with no tick.
    jump_via(ctx, 0x06004DCA + r[3]);
}

} // namespace p_cartridge_boot
