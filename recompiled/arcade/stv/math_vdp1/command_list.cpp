// The frame's VDP1 command list: opened in the table the previous frame did
// not use (a placeholder in slot 4, both streams emptied), and closed (the
// staged commands moved in by the list flush, the end command written, the
// start command pointed at the table, the clearing sequence in the reserved
// slots for manual changes with clearing, and the gouraud tables sent).
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"

namespace p_stv {

Routine r_060588AC{module, 0x060588AC, f_060588AC, 52};
Routine r_06058954{module, 0x06058954, f_06058954, 139};

namespace {
using namespace math_vdp1;
using namespace vdp1;

constexpr u32 kEnd = 0x8000;
constexpr u32 kSkipToLink = 0x5000;
constexpr u32 kPlaceholder = 0x4000;
constexpr u32 kLocalCoordinates = 0x000A;
constexpr u32 kPolygon = 0x0004;
constexpr u32 kClearingMode = 0x00E8; // no end codes or transparency, RGB, replace
constexpr u32 kManualWithClearing = 0xFFFF;
constexpr u32 kSkipToReserved = 16; // link units of the four reserved slots

u32 slot(u32 n) {
    return ld32(kTableAddress) + command::kSize * n;
}
} // namespace

void f_060588AC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060588AC);
    u32* r = ctx.r;
    run(ctx, tm, 0x060588AC, 0x06058910);
    st32(kOpenMark, 1);
    st32(kBufferIndex, ld32(kBufferIndex) ^ 1);
    st32(kCommandCount, 4);
    st32(kOpenArgument, r[4] & 0xFFFF);
    const u32 d = kBuffers + buffer::kSize * ld32(kBufferIndex);
    st32(kTableAddress, ld32(d + buffer::kTable));
    st16(kTableLink, ld16(d + buffer::kTableLink));
    st16(kGouraudLink, ld16(d + buffer::kGouraudLink));
    st32(kGouraudArea, ld32(d + buffer::kGouraud));
    st16(ld32(kTableAddress) + 0x80, kPlaceholder);
    st32(kCommandCount, ld32(kCommandCount) + 1);
    st32(kStreamWrite, ld32(kStreamBuffer));
    st32(kStreamWriteB, ld32(kStreamBufferB));
    st32(kStreamCount, 0);
    st32(kStreamCountB, 0);
    rts(ctx);
}

// The clearing polygon's vertex stores are the game's: x words only, so the
// polygon is not the whole screen that the rest of the sequence expects.
void f_06058954(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058954);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058954, 0x0605895A);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06058A6A, 0x0605895E);

    run(ctx, tm, 0x0605895E, 0x0605897C);
    st16(slot(ld32(kCommandCount)), kEnd);
    st16(ld32(kSystemSlot) + command::kControl, kSkipToLink);
    if (ld16(kChangeMode) == kManualWithClearing) {
        run(ctx, tm, 0x0605897E, 0x060589A0);
        st32(kCommandCount, 1);
        u32 s = slot(0);
        st16(s + command::kControl, kLocalCoordinates);
        st16(s + command::kXa, 0);
        st16(s + command::kYa, 0);
        run(ctx, tm, 0x060589A2, 0x060589F4);
        st32(kCommandCount, 2);
        s = slot(1);
        const u32 width = lds16(kScreenWidth + 2), height = lds16(kScreenHeight + 2);
        st16(s + command::kControl, kPolygon);
        st16(s + command::kMode, kClearingMode);
        st16(s + command::kColour, ld16(kEraseColour));
        st16(s + command::kXa, 0);
        st16(s + command::kXb, 0);
        st16(s + command::kXc, width - 1);
        st16(s + command::kXc, height - 1);
        st16(s + command::kXd, 0);
        st16(s + command::kXd, height - 1);
        st16(s + command::kGouraud, 0);
        run(ctx, tm, 0x060589F6, 0x06058A1E);
        st32(kCommandCount, 3);
        s = slot(2);
        st16(s + command::kControl, kLocalCoordinates);
        st16(s + command::kXa, ld16(kLocalX + 2));
        st16(s + command::kYa, ld16(kLocalY + 2));
        s = slot(3);
        st16(s + command::kControl, kSkipToLink);
        st16(s + command::kLink, lds16(kTableLink) + kSkipToReserved);
        st16(ld32(kSystemSlot) + command::kLink, ld16(kTableLink));
    } else {
        run(ctx, tm, 0x06058A20, 0x06058A2A);
        st16(ld32(kSystemSlot) + command::kLink, lds16(kTableLink) + kSkipToReserved);
    }
    run(ctx, tm, 0x06058A2C, 0x06058A32);
    const u32 count = ld32(kGouraudCount);
    if (count == 0) {
        run(ctx, tm, 0x06058A34, 0x06058A3A);
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    run(ctx, tm, 0x06058A3C, 0x06058A4A);
    library_call(ctx, tm, f_0605EBCE, 0x06058A4E, ld32(kGouraudArea), ld32(kGouraudTables), count * 8);
    run(ctx, tm, 0x06058A4E, 0x06058A58);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_0605ECEE);
}

} // namespace p_stv
