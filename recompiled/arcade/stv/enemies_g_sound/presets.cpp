// The two presets of the sprite-field generator and the wave spawner: a
// sprite count and a template, and for preset 0 a freshly reset wave table
// with its two entries. Each record goes to its installer by value.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604A878{module, 0x0604A878, f_0604A878, 182};

namespace {
using namespace enemies_g;

constexpr u32 kPreset0Sprites = 50, kPreset1Sprites = 30;

// The record copied to r15 - 56 and on, lowest address first.
void pass(SH2Context& ctx, u32 record) {
    ctx.r[15] -= kPresetRecordBytes;
    for (u32 k = 0; k < kPresetRecordBytes; k += 4)
        st32(ctx.r[15] + k, ld32(record + k));
}
} // namespace

void f_0604A878(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A878);
    const u32 preset = exts16(ctx.r[4]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[15];
    if (preset == 0) {
        st16(kFieldSpriteCount, kPreset0Sprites);
        enemies_bc::call_fn(ctx, tm, f_0603D5AA, 0x0604A894);
        enemies_bc::call_fn(ctx, tm, f_0603E8EE, 0x0604A89A);
        pass(ctx, kFieldTemplate0);
        enemies_bc::call_fn(ctx, tm, f_0603D5B4, 0x0604A8BA);
        pass(ctx, kWaveEntry0);
        enemies_bc::call_fn(ctx, tm, f_0603E912, 0x0604A8DE);
        ctx.r[15] = s;
        pass(ctx, kWaveEntry1);
        enemies_bc::call_fn(ctx, tm, f_0603E912, 0x0604A904);
    } else if (preset == 1) {
        st16(kFieldSpriteCount, kPreset1Sprites);
        enemies_bc::call_fn(ctx, tm, f_0603D5AA, 0x0604A93A);
        pass(ctx, kFieldTemplate1);
        enemies_bc::call_fn(ctx, tm, f_0603D5B4, 0x0604A960);
    }
    ctx.r[15] = s;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
