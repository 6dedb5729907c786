// Scroll screens switched on and off in the VDP2 register image, and the
// motion reset by keep mask. The switches raise the dirty word every time, so
// the next vertical-blank copy carries the image even when nothing changed.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06044304{module, 0x06044304, f_06044304, 8};
Routine r_06044318{module, 0x06044318, f_06044318, 9};
Routine r_0604432E{module, 0x0604432E, f_0604432E, 24};

namespace {
void switch_screens(SH2Context& ctx, const Routine& self, bool on) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, on ? 0x0E : 0x10, on ? 14 : 15);
    r[4] &= kScreenBits;
    r[3] = kBgonImage;
    r[2] = ld16(r[3]);
    r[2] = on ? r[2] | r[4] : r[2] & ~r[4];
    st16(r[3], r[2]);
    r[1] = kVdp2Dirty;
    r[0] = 1;
    st16(r[1], r[0]);
    rts(ctx);
}
} // namespace

void f_06044304(SH2Context& ctx) {
    switch_screens(ctx, r_06044304, true);
}

void f_06044318(SH2Context& ctx) {
    switch_screens(ctx, r_06044318, false);
}

void f_0604432E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604432E);
    u32* r = ctx.r;
    k.run(0, 0x08, 6);
    r[7] = 0;
    r[6] = exts16(r[5]);
    r[0] = r[6] & kKeepVelocity;
    if (r[0] == 0) {
        k.run(0x0A, 0x12, 10);
        for (u32 field : {kit_slot::kVelocityZ, kit_slot::kVelocityY, kit_slot::kVelocityX}) {
            r[3] = field;
            st32(r[4] + field, r[7]);
        }
    }
    k.run(0x14, 0x18, 4);
    r[0] = r[6] & kKeepSecondGroup;
    if (r[0] == 0) {
        k.run(0x1A, 0x22, 10);
        for (u32 field : {kit_slot::kSecondZ, kit_slot::kSecondY, kit_slot::kSecondX}) {
            r[3] = field;
            st32(r[4] + field, r[7]);
        }
    }
    k.run(0x24, 0x28, 4);
    r[0] = r[6] & kKeepExtraVelocity;
    if (r[0] == 0) {
        k.run(0x2A, 0x2C, 3);
        return jump(ctx, f_0602AD64);
    }
    k.run(0x2E, 0x30, 3);
    rts(ctx);
}

} // namespace p_mnk
