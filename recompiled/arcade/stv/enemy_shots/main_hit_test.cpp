// The main hit test: the object's hit shape against the entries registered so
// far in this frame step. Every overlap is recorded on its entry's owner; an
// overlap of a vulnerable part first pushes and damages the object while no
// damage call of the scan has answered non-zero (the mode's low byte starts
// that answer, so a non-zero mode is contact only).
#include "recompiled/arcade/stv/enemy_shots/shape_walks.h"

namespace p_stv {

Routine r_0602535C{module, 0x0602535C, f_0602535C, 840};

namespace {
using namespace hits;

// The shape routines at 0x060253BE (boxes), 0x060255B4 (spheres) and
// 0x060257A6 (turned spheres): r4 slot, r5 record, r6 reaction record, r7 mode.
void scan(SH2Context& ctx, const Timing& tm, u32 klass) {
    u32* r = ctx.r;
    const u32 at = klass == shape::kBoxes ? 0x060253BE : klass == shape::kSpheres ? 0x060255B4 : 0x060257A6;
    const u32 frame = klass == shape::kBoxes ? 20 : klass == shape::kSpheres ? 24 : 36;
    const u32 base = open_walk(ctx, frame);
    r[14] = r[4]; // slot
    r[13] = r[5]; // record
    r[12] = r[6]; // reaction record
    r[11] = 0;    // R
    // The damage byte: a register, or the frame's last byte in the turned routine.
    const bool in_frame = klass == shape::kTurned;
    const u32 damage_at = base + frame - 1;
    if (in_frame)
        st8(damage_at, r[7]);
    else
        r[10] = r[7] & 0xFF;
    auto damage_byte = [&] { return in_frame ? ld8(damage_at) : r[10]; };
    const Walk w{r[14], r[13], kHitListFilled, klass, at};
    walk(ctx, tm, w, [&](u32 i, u32 e) {
        if (i <= ld8(r[13] + shape::kLastVulnerable)) {
            if (damage_byte() == 0) {
                r[4] = r[14];
                r[5] = e;
                polled_call(ctx, tm, f_060266D8, at + 0xA0);
                r[4] = r[14];
                r[5] = r[12];
                r[6] = e;
                polled_call(ctx, tm, f_060263D0, at + 0xA8);
                if (in_frame)
                    st8(damage_at, r[0]);
                else
                    r[10] = r[0] & 0xFF;
                r[11] = i8(r[0]) >= 0 ? 1 : 0xFFFFFFFF;
            } else if (r[11] == 0) {
                r[11] = 1;
            }
        }
        r[4] = e;
        r[5] = r[14];
        polled_call(ctx, tm, f_0602620C, at + 0xB0);
    });
    r[0] = r[11];
    close_walk(ctx, frame);
}
} // namespace

void f_0602535C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602535C);
    const u32 klass = shape_entry(ctx);
    if (klass == 0) return;
    scan(ctx, tm, klass);
}

} // namespace p_stv
