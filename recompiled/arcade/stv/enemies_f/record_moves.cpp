// Small record steps: position by velocity on two or three axes, and the
// default look and standing start of a part record (frame table, colour,
// draw flags, zero velocity, the caller's pattern group and size word).
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_06044D42{module, 0x06044D42, f_06044D42, 9};
Routine r_06044D54{module, 0x06044D54, f_06044D54, 13};
Routine r_06044D6E{module, 0x06044D6E, f_06044D6E, 19};

namespace {
using namespace enemies_f;
constexpr u32 kPartColour = 0x22A0, kPartDrawFlags = 0x0080;

void move(u32 record, u32 axes) {
    for (u32 k = 0; k < axes; k++)
        st32(record + run::kX + 4 * k,
             ld32(record + run::kX + 4 * k) + ld32(record + run::kVelocityX + 4 * k));
}
} // namespace

void f_06044D42(SH2Context& ctx) {
    core_entry(ctx, r_06044D42);
    move(ctx.r[4], 2);
    rts(ctx);
}

void f_06044D54(SH2Context& ctx) {
    core_entry(ctx, r_06044D54);
    move(ctx.r[4], 3);
    rts(ctx);
}

void f_06044D6E(SH2Context& ctx) {
    core_entry(ctx, r_06044D6E);
    const u32 rec = ctx.r[4];
    st32(rec + run::kFrameTable, kPartRecordPatterns);
    st16(rec + run::kSavedColour, kPartColour);
    st16(rec + run::kColour, kPartColour);
    st16(rec + run::kDrawFlags, kPartDrawFlags);
    st32(rec + run::kVelocityZ, 0);
    st32(rec + run::kVelocityY, 0);
    st32(rec + run::kVelocityX, 0);
    st16(rec + run::kGroup, ctx.r[6]);
    st16(rec + run::kSizeWord, ctx.r[5]);
    rts(ctx);
}

} // namespace p_stv
