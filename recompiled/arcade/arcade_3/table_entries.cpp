// Six of the overlay's entries lie on progress tables that its routines only
// read. They are registered like the rest, so a call by address reaches
// them; each runs the table's words as the instructions they encode, up to
// the delay slot of the first return. Nothing in play enters them.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "runtime/core/time.h"

namespace p_arcade_3 {

Routine r_060E5A70{module, 0x060E5A70, f_060E5A70, 19};
Routine r_060E5A78{module, 0x060E5A78, f_060E5A78, 15};
Routine r_060E5A80{module, 0x060E5A80, f_060E5A80, 11};
Routine r_060E5A88{module, 0x060E5A88, f_060E5A88, 7};
Routine r_060E7614{module, 0x060E7614, f_060E7614, 8};
Routine r_060EAEF0{module, 0x060EAEF0, f_060EAEF0, 10};

namespace {
// 0x0006 to 0x000C: the words both runs end with, through the return's slot.
void words_to_return(SH2Context& ctx) {
    u32* r = ctx.r;
    st32(r[0] + r[0], r[0]);       // MOV.L R0,@(R0,R0)
    ctx.macl = r[0] * r[0];        // MUL.L R0,R0
    ctx.t = 0;                     // CLRT, then NOP
    r[0] = ctx.mach;               // STS MACH,R0
    const u32 back = ctx.pr;       // RTS
    r[0] = lds8(r[0] + r[0]);      // MOV.B @(R0,R0),R0 in the slot
    ctx.pc = back;
}

// 0x060E5A80 on: two indexed stores, the call to r4 + 0x060E5A88 with STC SR
// in its slot, then the words to the return.
void from_5a80(SH2Context& ctx) {
    u32* r = ctx.r;
    st16(r[0] + r[5], r[0]); // MOV.W R0,@(R0,R5)
    st8(r[0] + r[4], r[0]);  // MOV.B R0,@(R0,R4)
    const u32 target = r[4] + 0x060E5A88;
    r[3] = sh2_sr(ctx);      // STC SR,R3 in the slot
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    branch_poll(ctx, tm);
    call_via(ctx, target, 0x060E5A88);
    words_to_return(ctx);
}

void from_5a78(SH2Context& ctx) {
    u32* r = ctx.r;
    st32(r[0] + r[6], r[0]); // MOV.L R0,@(R0,R6)
    st16(r[0] + r[6], r[0]); // MOV.W R0,@(R0,R6)
    st16(r[0] + r[5], r[0]); // MOV.W R0,@(R0,R5)
    st8(r[0] + r[4], r[0]);  // MOV.B R0,@(R0,R4)
    from_5a80(ctx);
}
} // namespace

void f_060E5A70(SH2Context& ctx) {
    enter(ctx, r_060E5A70);
    u32* r = ctx.r;
    st32(r[4] + 8, r[1]);   // MOV.L R1,@(8,R4)
    st32(r[0] + 56, r[0]);  // MOV.L R0,@(56,R0)
    r[12] = ctx.mach;       // STS MACH,R12
    st8(r[0] + r[8], r[0]); // MOV.B R0,@(R0,R8)
    from_5a78(ctx);
}

void f_060E5A78(SH2Context& ctx) {
    enter(ctx, r_060E5A78);
    from_5a78(ctx);
}

void f_060E5A80(SH2Context& ctx) {
    enter(ctx, r_060E5A80);
    from_5a80(ctx);
}

void f_060E5A88(SH2Context& ctx) {
    enter(ctx, r_060E5A88);
    words_to_return(ctx);
}

void f_060E7614(SH2Context& ctx) {
    enter(ctx, r_060E7614);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    u32* r = ctx.r;
    u32 at = 0x060E7614;
    for (;;) {
        switch (at) {
        case 0x060E7614: { // MAC.L @R0+,@R0+
            const u32 a = ld32(r[0]);
            const u32 b = ld32(r[0] + 4);
            r[0] += 8;
            mac_l(ctx, a, b);
            [[fallthrough]];
        }
        case 0x060E7616:
            r[0] = ctx.gbr; // STC GBR,R0
            [[fallthrough]];
        case 0x060E7618:
            st16(r[0] + r[0], r[1]); // MOV.W R1,@(R0,R0)
            [[fallthrough]];
        case 0x060E761A:
            ctx.t = 1; // SETT
            [[fallthrough]];
        case 0x060E761C:
            sh2_sleep(ctx, 0x060E761C);
            [[fallthrough]];
        case 0x060E761E:
            r[0] = ld32(r[0] + r[1]); // MOV.L @(R0,R1),R0
            [[fallthrough]];
        case 0x060E7620:
            break;
        }
        at = r[0] + 0x060E7624; // BRAF R0, CLRMAC in the slot
        ctx.mach = 0;
        ctx.macl = 0;
        branch_poll(ctx, tm);
        if (at >= 0x060E7614 && at <= 0x060E7620 && (at & 1) == 0) continue;
        jump_via(ctx, at);
        return;
    }
}

void f_060EAEF0(SH2Context& ctx) {
    enter(ctx, r_060EAEF0);
    u32* r = ctx.r;
    const u32 target = r[0] + 0x060EAEF4; // BSRF R0
    st8(r[0] + r[0], r[0]);                // MOV.B R0,@(R0,R0) in the slot
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    branch_poll(ctx, tm);
    call_via(ctx, target, 0x060EAEF4);
    st16(r[0] + r[0], r[0]); // MOV.W R0,@(R0,R0)
    words_to_return(ctx);
}

} // namespace p_arcade_3
