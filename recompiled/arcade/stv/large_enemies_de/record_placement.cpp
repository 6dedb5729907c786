// A run record placed in one of three views of the object, moved by two
// whole-unit offsets, with a pattern word and the object's angle word. The
// two entries differ only in where the pattern and the offsets come from.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_06040904{module, 0x06040904, f_06040904, 78};
Routine r_06040A34{module, 0x06040A34, f_06040A34, 78};

namespace {
using namespace large_enemies_de;

// The inputs live in a 12-byte frame below the saved r14, r13 and PR:
// the selector at +0, the offsets at +4 and +6, the pattern at +8.
void place(SH2Context& ctx, const Timing& tm, u32 at, u32 pattern, u32 dx, u32 dy, bool own_pattern) {
    u32* r = ctx.r;
    enemies_bc::save(ctx, 13);
    r[15] -= 12;
    const u32 frame = r[15];
    r[14] = r[4];
    const u32 selector = r[5] & 0xFFFF;
    st16(frame, selector);
    st16(frame + 4, dx);
    st16(frame + 6, dy);
    st16(frame + 8, pattern);
    r[13] = ld32(r[14] + slot::kRun) + kRunRecordSize * (selector & kIndexMask);
    r[4] = r[14];
    r[5] = r[13] + rec::kX;
    const SH2Fn view = (selector & kSecondLayer) != 0  ? f_06013894
                       : (selector & kFirstLayer) != 0 ? f_0601382A
                                                        : f_060137D8;
    polled_call(ctx, tm, view, at + 0x2E);
    const u32 x = enemies_bc::to_fixed(ctx, tm, ld16(frame + 4), at + 0x3A);
    st32(r[13] + rec::kX, ld32(r[13] + rec::kX) + x);
    const u32 y = enemies_bc::to_fixed(ctx, tm, ld16(frame + 6), at + 0x4A);
    st32(r[13] + rec::kY, ld32(r[13] + rec::kY) + y);
    st16(r[13] + rec::kPattern, own_pattern ? ld16(r[14] + slot::kPattern) : ld16(frame + 8));
    st16(r[13] + rec::kAngle, ld16(r[14] + slot::kDirection));
    r[0] = rec::kAngle;
    r[15] += 12;
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}
} // namespace

// r6, r7: the x and y offsets; the pattern is the object's own.
void f_06040904(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040904);
    place(ctx, tm, r_06040904.address, 0, ctx.r[6], ctx.r[7], true);
}

// r6: the pattern; r7 and the word at entry r15 + 2: the x and y offsets.
void f_06040A34(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040A34);
    place(ctx, tm, r_06040A34.address, ctx.r[6], ctx.r[7], ld16(ctx.r[15] + 2), false);
}

} // namespace p_stv
