// The button part of one control-settings row: the eight pad buttons side
// by side, each an assigned marker in its own colour (the row's colour on the
// cursor row) or the common unassigned marker.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

Routine r_060536D0{module, 0x060536D0, f_060536D0, 140};

using namespace modes;

namespace {

struct Marker {
    u32 mask, colour;
};
// Screen order A, B, C, X, Y, Z, L, R.
constexpr Marker kMarkers[8] = {
    {0x0400, 0x4EC0}, {0x0100, 0x5EC0}, {0x0200, 0x8EC0}, {0x0040, 0x7EC0},
    {0x0020, 0x7EC0}, {0x0010, 0x7EC0}, {0x0008, 0x6EC0}, {0x0080, 0x6EC0},
};

} // namespace

void f_060536D0(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060536D0);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 8;
    r[13] = exts16(r[4]); // player
    r[12] = r[6];         // screen row
    r[11] = r[7];         // row colour
    r[10] = (r[7] & 0xFFFF) == kPlain;
    block(ctx, tm, 8);
    ctx.macl = r[13] * kControlRecordSize;
    r[9] = kControlSettings + exts8(ctx.macl) + 2 * exts16(r[5]);
    for (u32 n = 0; n < 8; n++) {
        block(ctx, tm, 14);
        const Marker& m = kMarkers[n];
        if ((ld16(r[9]) & m.mask) != 0) {
            r[7] = ld32(kButtonMarkers + 4 * n);
            r[6] = r[10] != 0 ? m.colour : r[11];
        } else {
            r[7] = ld32(kUnassignedMarker);
            r[6] = r[11];
        }
        r[4] = lds16(kListColumns + 2 * r[13]) + n;
        r[5] = r[12];
        if (n < 7) {
            polled_call(ctx, tm, f_06053D04, 0x060536FE + 16 * n);
            continue;
        }
        // The last spawn returns straight to the caller.
        block(ctx, tm, 12);
        r[15] += 8;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        branch_poll(ctx, tm);
        jump(ctx, f_06053D04);
    }
}

} // namespace p_mnk
