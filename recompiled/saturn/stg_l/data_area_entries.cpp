// Four entries of the overlay's routine table that fall inside its tables of
// words. Nothing calls them by name; only a jump by a computed address can
// land there, and then the SH-2 runs the words as instructions. Each routine
// performs the words the identified image holds at that address, whatever the
// table holds when it runs, so its reports and charges are fixed here.
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060F1D9C{module, 0x060F1D9C, f_060F1D9C, 13};
Routine r_060F1DAC{module, 0x060F1DAC, f_060F1DAC, 5};
Routine r_060F2698{module, 0x060F2698, f_060F2698, 9};
Routine r_060F6374{module, 0x060F6374, f_060F6374, 9};

namespace {

constexpr u16 kRts = 0x000B;

// One block of fixed words: charged as one chunk at its start in the middle
// tier, reported word by word in the issue tier, each word before it takes
// effect.
class FixedWords {
  public:
    FixedWords(const OverlayCode& c, u32 units) : c_(c), at_(c.base) { block(c.ctx, c.tm, units); }
    void word(u16 op) {
        if (c_.tm.tier == Tier::issue) {
            sh2_issue::step(c_.ctx, op, at_ + 4, 0);
            sh2_issue::commit(c_.ctx);
        }
        at_ += 2;
    }
    // The RTS and its slot, reported under one commit; the slot's effect
    // follows, then the return to PR as it was before the slot.
    void rts(u16 slot) {
        if (c_.tm.tier == Tier::issue) {
            sh2_issue::step(c_.ctx, kRts, at_ + 4, c_.ctx.pr);
            sh2_issue::step(c_.ctx, slot, c_.ctx.pr + 2, 0);
            sh2_issue::commit(c_.ctx);
        }
    }

  private:
    const OverlayCode& c_;
    u32 at_;
};

// CLRT, NOP, STS MACH,R0.
void clear_t_and_take_mach(FixedWords& w, SH2Context& ctx) {
    w.word(0x0008);
    ctx.t = 0;
    w.word(0x0009);
    w.word(0x000A);
    ctx.r[0] = ctx.mach;
}

// MOV.B, MOV.W and MOV.L of R0 to @(R0,R0), then MUL.L R0,R0.
void three_stores_and_square(FixedWords& w, SH2Context& ctx) {
    u32* r = ctx.r;
    w.word(0x0004);
    st8(r[0] + r[0], r[0]);
    w.word(0x0005);
    st16(r[0] + r[0], r[0]);
    w.word(0x0006);
    st32(r[0] + r[0], r[0]);
    w.word(0x0007);
    ctx.macl = r[0] * r[0];
}

// RTS with the slot MOV.B @(R0,R0),R0.
void return_with_byte_load(FixedWords& w, SH2Context& ctx) {
    const u32 pr = ctx.pr;
    w.rts(0x000C);
    ctx.r[0] = lds8(ctx.r[0] + ctx.r[0]);
    ctx.pc = pr;
}

} // namespace

void f_060F1D9C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060F1D9C);
    FixedWords w(c, 32);
    for (int i = 0; i < 8; i++) {
        w.word(0x00B4);
        st8(ctx.r[0] + ctx.r[0], ctx.r[11]);
    }
    clear_t_and_take_mach(w, ctx);
    return_with_byte_load(w, ctx);
}

void f_060F1DAC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060F1DAC);
    FixedWords w(c, 8);
    clear_t_and_take_mach(w, ctx);
    return_with_byte_load(w, ctx);
}

void f_060F2698(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060F2698);
    FixedWords w(c, 20);
    three_stores_and_square(w, ctx);
    clear_t_and_take_mach(w, ctx);
    const u32 pr = ctx.pr;
    w.rts(0x8006);
    st8(ctx.r[0] + 6, ctx.r[0]);
    ctx.pc = pr;
}

void f_060F6374(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060F6374);
    FixedWords w(c, 20);
    three_stores_and_square(w, ctx);
    clear_t_and_take_mach(w, ctx);
    return_with_byte_load(w, ctx);
}

} // namespace p_stg_l
