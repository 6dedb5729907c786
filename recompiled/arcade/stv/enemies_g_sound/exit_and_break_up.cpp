// The family's last handler and the break-up of an enemy's own sprite. The
// exit handler fires the shot pattern and turns the slot into the explosion
// of its kind; a kind without a handler (9-15) keeps it in place, so it fires
// again every frame. The break-up gives the record an explosion's look,
// sound and script in place, leaving the slot's motion to its caller.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_060484EE{module, 0x060484EE, f_060484EE, 89};
Routine r_06049850{module, 0x06049850, f_06049850, 94};

namespace {
using namespace enemies_g;

struct Style {
    u32 sound_clear, sound_set; // by bit 3 of the random number
    u32 script;
};
constexpr Style kStyles[3] = {
    {36, 37, kExplosionScript},
    {34, 35, kExplosionScript},
    {32, 33, kExplosionScript2},
};
constexpr u32 kLookColour = 0x06B0, kStyle2Colour = 0x0680, kKeptColourBits = 0xF000;
} // namespace

void f_060484EE(SH2Context& ctx) {
    Handler h(ctx, r_060484EE);
    if (h.phase() > 1) return rts(ctx);
    enemies_bc::save(ctx, 14);
    h.release(0x14);
    h.fire_shots(0x24);
    const u32 kind = explosion_kind(h.control());
    if (kind < kExplosionKinds) h.activate(kExplosionKindTable[kind], 0x5E);
    enemies_bc::restore(ctx, 14);
    rts(ctx);
}

void f_06049850(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06049850);
    u32* r = ctx.r;
    const u32 record = r[4];
    const u32 kind = exts16(r[5]);
    enemies_bc::save(ctx, 13);
    const u32 at = r_06049850.address;
    st16(record + rec::kDrawFlags, 0x0080);
    st16(record + rec::kPattern, 1);
    r[1] = kind;
    r[0] = 3;
    const i32 style = i32(enemies_bc::call_fn(ctx, tm, f_060531F4, at + 0x18));
    if (style >= 0 && style <= 2) {
        const Style& s = kStyles[style];
        if (style == 2) {
            st16(record + rec::kColour, (ld16(record + rec::kColour) & kKeptColourBits) | kStyle2Colour);
            st32(record + rec::kPatternTable, kExplosionPatternTable);
        } else {
            st16(record + rec::kColour, kLookColour);
            st32(record + rec::kPatternTable, kSpritePatternTable);
        }
        const u32 v = enemies_bc::call_fn(ctx, tm, f_06058176, at + 0x3A + 0x20 * u32(style));
        r[4] = (v & 8) ? s.sound_set : s.sound_clear;
        enemies_bc::call_fn(ctx, tm, f_06011B44, at + 0x42 + 0x20 * u32(style));
        r[4] = record;
        r[5] = s.script;
        enemies_bc::call_fn(ctx, tm, f_060141CC, at + 0x4C + 0x20 * u32(style));
    }
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
