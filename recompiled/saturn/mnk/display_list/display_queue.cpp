// The part pool and the appending routines: records queued as their callers
// prepared them, each routine writing only its own draw state. A full list or
// a record without a pattern is left out without a word to the caller, so the
// sprite is simply missing from that frame.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600DF0C{module, 0x0600DF0C, f_0600DF0C, 4};
Routine r_0600DF14{module, 0x0600DF14, f_0600DF14, 16};
Routine r_0600F03E{module, 0x0600F03E, f_0600F03E, 20};
Routine r_0600F068{module, 0x0600F068, f_0600F068, 20};
Routine r_0600F1BC{module, 0x0600F1BC, f_0600F1BC, 20};
Routine r_0600F2C6{module, 0x0600F2C6, f_0600F2C6, 20};
Routine r_0600F3D2{module, 0x0600F3D2, f_0600F3D2, 20};

namespace {

// The five appenders share one body; only the draw state differs.
void append(SH2Context& ctx, const Routine& self, u32 draw_state) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 a = self.address;

    block(ctx, tm, {a, a + 10, 9});
    r[1] = kDisplayListCount;
    r[0] = ld16(r[1]);
    r[2] = kDisplayListEntries;
    ctx.t = r[0] >= r[2];
    if (ctx.t) {
        block(ctx, tm, {a + 36, a + 38, 3});
        rts(ctx);
        return;
    }
    block(ctx, tm, {a + 12, a + 16, 6});
    r[0] = ld16(r[4] + record::kPattern);
    ctx.t = (r[0] & 0xFFFF) == 0;
    if (ctx.t) {
        block(ctx, tm, {a + 36, a + 38, 3});
        rts(ctx);
        return;
    }
    block(ctx, tm, {a + 18, a + 34, 20});
    r[0] = draw_state;
    st8(r[4] + record::kDrawState, r[0]);
    r[0] = ld16(r[1]) << 2;
    r[2] = kDisplayList;
    st32(r[2] + r[0], r[4]);
    r[0] = ld16(r[1]) + 1;
    st16(r[1], r[0]);
    rts(ctx);
}

} // namespace

void f_0600DF0C(SH2Context& ctx) {
    enter(ctx, r_0600DF0C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x0600DF0C, 0x0600DF12, 7});
    r[1] = kPartPoolCount;
    r[0] = 0;
    st16(r[1], r[0]);
    rts(ctx);
}

void f_0600DF14(SH2Context& ctx) {
    enter(ctx, r_0600DF14);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600DF14, 0x0600DF1E, 9});
    r[1] = kPartPoolCount;
    r[2] = ld16(r[1]);
    r[3] = kPartPoolRecords;
    ctx.t = r[2] >= r[3];
    if (ctx.t) {
        block(ctx, tm, {0x0600DF20, 0x0600DF24, 4});
        r[0] = 0;
        rts(ctx);
        return;
    }
    // The record is counted from the value read before the increment is stored.
    block(ctx, tm, {0x0600DF26, 0x0600DF38, 18});
    r[2] = ld16(r[1]);
    st16(r[1], r[2] + 1);
    r[3] = kPartRecordSize;
    ctx.macl = (r[2] & 0xFFFF) * r[3];
    r[0] = kPartPool + ctx.macl;
    rts(ctx);
}

void f_0600F03E(SH2Context& ctx) {
    append(ctx, r_0600F03E, 2);
}
void f_0600F068(SH2Context& ctx) {
    append(ctx, r_0600F068, 15);
}
void f_0600F1BC(SH2Context& ctx) {
    append(ctx, r_0600F1BC, 11);
}
void f_0600F2C6(SH2Context& ctx) {
    append(ctx, r_0600F2C6, 14);
}
void f_0600F3D2(SH2Context& ctx) {
    append(ctx, r_0600F3D2, 12);
}

} // namespace p_mnk
