// The record kit that large enemies call on their own slot and run: other
// enemies and the stage programs call it too, so each routine keeps its
// register contract exactly. Only the shadow maker tests for a missing run;
// the others trust their caller's run, index and table.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_060407FA{module, 0x060407FA, f_060407FA, 28}; // up to the shadow maker at 0x06040832
Routine r_0604083C{module, 0x0604083C, f_0604083C, 23};
Routine r_0604086A{module, 0x0604086A, f_0604086A, 48};
Routine r_06040D90{module, 0x06040D90, f_06040D90, 28}; // up to the drawing-field copy at 0x06040DC8

namespace {
using namespace large_enemies_de;

} // namespace

// A set bit of r5 keeps its group: bit 0 the velocity, bit 4 the second
// vector, bit 8 the extra velocity and its counts.
void f_060407FA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060407FA);
    const u32 obj = ctx.r[4], keep = ctx.r[5] & 0xFFFF;
    if ((keep & 0x0001) == 0)
        for (u32 off : {slot::kVelocityZ, slot::kVelocityY, slot::kVelocityX})
            st32(obj + off, 0);
    if ((keep & 0x0010) == 0)
        for (u32 off : {slot::kOffsetZ, slot::kOffsetY, slot::kOffsetX})
            st32(obj + off, 0);
    if ((keep & 0x0100) == 0) {
        enemies_bc::tail_fn(ctx, tm, f_06027A44, r_060407FA.address, 0x06027A44);
        return;
    }
    rts(ctx);
}

void f_0604083C(SH2Context& ctx) {
    core_entry(ctx, r_0604083C);
    const u32 obj = ctx.r[4];
    if (ld32(obj + slot::kRun) == 0) {
        ctx.r[0] = 0xFFFFFFFF;
        rts(ctx);
        return;
    }
    const u32 record = run_record(obj, exts16(ctx.r[5]));
    st16(record + rec::kDrawMode, kShadowDrawMode);
    st32(record + rec::kPatternTable, ld32(obj + slot::kPatternTable));
    ctx.r[0] = 0;
    rts(ctx);
}

// No count: the table's end word stops it. A branch poll at each step back
// to the next entry.
void f_06040D90(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040D90);
    u32 record = ctx.r[4], entry = ctx.r[5];
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, tm);
        if (ld16(entry + description::kDrawMode) == description::kEnd) break;
        st16(record + rec::kDrawMode, ld16(entry + description::kDrawMode));
        const u32 kind = ld8(entry + description::kKind);
        st8(record + rec::kKind, kind == 0 ? description::kDefaultKind : kind);
        st16(record + rec::kPattern, ld16(entry + description::kPattern));
        st32(record + rec::kPatternTable, ld32(entry + description::kPatternTable));
        const u32 colour = ld16(entry + description::kColour);
        st16(record + rec::kNormalColour, colour);
        st16(record + rec::kColour, colour);
        entry += description::kSize;
        record += kRunRecordSize;
    }
    rts(ctx);
}

// The record's position is the object's carried along shadow_direction to
// the chosen layer's depth; 0x4000 wins over 0x8000.
void f_0604086A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604086A);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    const u32 arg = r[5] & 0xFFFF;
    r[13] = run_record(r[14], arg & kIndexMask);
    r[4] = r[14];
    r[5] = r[13] + rec::kX;
    SH2Fn view = (arg & kSecondLayer) != 0 ? f_06013894 : (arg & kFirstLayer) != 0 ? f_0601382A : f_060137D8;
    polled_call(ctx, tm, view, r_0604086A.address + 0x2A);
    st16(r[13] + rec::kPattern, ld16(r[14] + slot::kPattern));
    st16(r[13] + rec::kAngle, ld16(r[14] + slot::kDirection));
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
