// The formatted print's string entry (vsprintf): the engine in string mode
// into the caller's buffer. Its three spill words are written and never
// read again, as the game's code leaves them.
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_06053E9C{module, 0x06053E9C, f_06053E9C, 17};

using namespace print_relays;

void f_06053E9C(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06053E9C);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06053E9C);
    push(ctx, ctx.pr);
    issue(ctx, tm, 0x06053E9E, 0x06053EA2);
    r[3] = 0x0605407C;
    r[15] -= 12;
    issue(ctx, tm, 0x06053EA4);
    st32(r[15], r[4]);
    issue(ctx, tm, 0x06053EA6);
    st32(r[15] + 4, r[5]);
    issue(ctx, tm, 0x06053EA8);
    st32(r[15] + 8, r[6]);
    issue(ctx, tm, 0x06053EAA);
    r[5] = 0;
    issue(ctx, tm, 0x06053EAC);
    push(ctx, r[6]);
    issue(ctx, tm, 0x06053EAE);
    r[7] = ld32(r[15] + 8);
    issue(ctx, tm, 0x06053EB0);
    r[6] = ld32(r[15] + 4);
    issue(ctx, tm, 0x06053EB2); // JSR with MOV #1,R4 in its slot
    r[4] = 1;
    polled_call(ctx, tm, f_0605407C, 0x06053EB6);

    block(ctx, tm, 7);
    issue(ctx, tm, 0x06053EB6);
    r[15] += 16;
    issue(ctx, tm, 0x06053EB8);
    ctx.pr = pop(ctx);
    issue(ctx, tm, 0x06053EBA);
    rts(ctx);
}

} // namespace p_stv
