// The formatted conversion's output: a run of bytes into the string or,
// byte by byte, through the stream's put-character routine; the string's
// terminator; and the stream's failure bit.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_060590B4{module, 0x060590B4, f_060590B4, 52};
Routine r_0605911C{module, 0x0605911C, f_0605911C, 10};
Routine r_06059130{module, 0x06059130, f_06059130, 14};

void f_060590B4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060590B4);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (ld32(format_state::kOutputKind) == 1) {
        library_copy(ctx, tm, ld32(format_state::kDestination), r[14], r[13], 0x060590D6);
        st32(format_state::kDestination, ld32(format_state::kDestination) + r[13]);
        st32(format_state::kCount, ld32(format_state::kCount) + r[13]);
    } else {
        // A refused byte ends the run uncounted; the stream's failure bit
        // is what stops the engine.
        for (r[12] = 0; i32(r[12]) < i32(r[13]); r[12]++) {
            r[11] = ld32(kPutCharRoutine);
            r[5] = ld32(format_state::kDestination);
            r[4] = lds8(r[14] + r[12]);
            polled_via(ctx, tm, r[11], 0x060590FC);
            if (r[0] == 0xFFFFFFFF) break;
            st32(format_state::kCount, ld32(format_state::kCount) + 1);
            branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_0605911C(SH2Context& ctx) {
    helper_entry(ctx, r_0605911C);
    u32* r = ctx.r;
    r[3] = format_state::kOutputKind;
    r[2] = ld32(r[3]);
    ctx.t = r[2] == 1;
    if (ctx.t) {
        r[1] = ld32(format_state::kDestination);
        r[0] = 0;
        st8(r[1], r[0]);
    }
    rts(ctx);
}

void f_06059130(SH2Context& ctx) {
    helper_entry(ctx, r_06059130);
    u32* r = ctx.r;
    r[3] = ld32(format_state::kOutputKind);
    ctx.t = r[3] == 1;
    if (ctx.t) {
        r[0] = 0;
        return rts(ctx);
    }
    r[2] = ld32(format_state::kDestination);
    r[0] = lds8(r[2] + kStreamModeByte) & kStreamFailed;
    rts(ctx);
}

} // namespace p_mnk
