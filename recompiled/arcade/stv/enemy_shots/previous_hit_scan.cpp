// The hit-shape scan against the previous frame step's list: every overlap of
// a vulnerable part is handed to the overlap reaction, which answers with the
// new running result and may set the damage byte whose address it gets. Box
// shapes go on in the box scan; the sphere and turned-sphere scans are here.
#include "recompiled/arcade/stv/enemy_shots/shape_walks.h"

namespace p_stv {

Routine r_06025092{module, 0x06025092, f_06025092, 600};

namespace {
using namespace hits;

// 0x06025BB8 (spheres, 20-byte frame) and 0x06025D3C (turned, 36): r4 slot,
// r5 record, r6 reaction record, r7 mode; the damage byte is the frame's last.
void scan(SH2Context& ctx, const Timing& tm, u32 klass) {
    u32* r = ctx.r;
    const u32 at = klass == shape::kSpheres ? 0x06025BB8 : 0x06025D3C;
    const u32 frame = klass == shape::kSpheres ? 20 : 36;
    const u32 damage_at = open_walk(ctx, frame) + frame - 1;
    st8(damage_at, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0; // R
    const Walk w{r[14], r[13], kPreviousIndex, klass, at};
    walk(ctx, tm, w, [&](u32 i, u32 e) {
        if (i > ld8(r[13] + shape::kLastVulnerable)) return;
        r[4] = r[14];
        r[5] = r[12];
        r[6] = e;
        r[7] = r[11];
        push(ctx, damage_at);
        polled_call(ctx, tm, f_0602603C, at + 0xB0);
        r[15] += 4;
        r[11] = r[0];
    });
    r[0] = exts8(r[11]);
    close_walk(ctx, frame);
}
} // namespace

void f_06025092(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06025092);
    const u32 klass = shape_entry(ctx);
    if (klass == 0) return;
    if (klass == shape::kBoxes) return box_scan(ctx, tm);
    scan(ctx, tm, klass);
}

} // namespace p_stv
