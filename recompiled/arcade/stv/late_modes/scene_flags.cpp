// The mode-4 scene's flag-word setters and the handler that only frees its
// object. Nothing in the program calls them at a fixed address: the game's
// own data names them, so they are registered to be reached by address. The
// setters leave r5 = the flag word's address, r3 = the stored value and r4 =
// the sign-extended mask (its complement for the clearing one), as the
// game's code does.
#include "recompiled/arcade/stv/late_modes/late_modes.h"

namespace p_stv {

Routine r_0604DE52{module, 0x0604DE52, f_0604DE52, 13};
Routine r_0604DE6C{module, 0x0604DE6C, f_0604DE6C, 6};
Routine r_0604DE78{module, 0x0604DE78, f_0604DE78, 7};
Routine r_0604E68C{module, 0x0604E68C, f_0604E68C, 16};

namespace {
// One straight run ending in the return, its store in the delay slot.
void flag_store(SH2Context& ctx, const Routine& self, u32 last, u32 word, bool clear) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    block_issue_at(ctx, tm, self.address, last);
    ctx.r[4] = exts16(ctx.r[4]);
    ctx.r[5] = word;
    ctx.r[3] = ld32(word);
    if (clear) {
        ctx.r[4] = ~ctx.r[4];
        ctx.r[3] &= ctx.r[4];
    } else {
        ctx.r[3] |= ctx.r[4];
    }
    st32(word, ctx.r[3]);
    rts(ctx);
}
} // namespace

void f_0604DE52(SH2Context& ctx) {
    flag_store(ctx, r_0604DE52, 0x0604DE5C, late::kMode4EventFlags, false);
}

void f_0604DE6C(SH2Context& ctx) {
    flag_store(ctx, r_0604DE6C, 0x0604DE76, late::kMode4ControlFlags, false);
}

void f_0604DE78(SH2Context& ctx) {
    flag_store(ctx, r_0604DE78, 0x0604DE84, late::kMode4ControlFlags, true);
}

void f_0604E68C(SH2Context& ctx) {
    enter(ctx, r_0604E68C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    block_issue_at(ctx, tm, 0x0604E68C, 0x0604E692);
    ctx.r[0] = ld8(ctx.r[4] + 2);
    if (ctx.r[0] == 0) {
        block_issue_at(ctx, tm, 0x0604E694, 0x0604E69A);
        ctx.r[3] = 0;
        st8(ctx.r[4], 0);
    }
    rts(ctx);
}

} // namespace p_stv
