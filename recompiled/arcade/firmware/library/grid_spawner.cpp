// The task that spawns the 3D scene's 40 flying pieces: it shuffles their
// order once, then starts one piece task every fourth frame, each sent to its
// place on a grid of 10 columns and 4 rows, and after the last one the model
// task.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000976E{module, 0x0000976E, f_0000976E, 153};

namespace {
constexpr u32 kPieces = 40;
constexpr u32 kCreated = 84, kCountdown = 88, kOrder = 116;
// A piece's work block: its value, then its target.
constexpr u32 kPieceValue = 88, kTargetX = 104, kTargetY = 108;
constexpr u32 kPieceDepth = 9;
} // namespace

void f_0000976E(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000976E);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 local = r[15];
    const u32 record = r[4];
    r[11] = record;
    const u32 w = ld32(record + kTaskBlock);
    const u32 order = w + kOrder;
    r[14] = kPieces;
    auto leave = [&] {
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 state = lds8(record + kTaskStep);
    if (state == 0) {
        for (u32 i = 0; i < kPieces; i++) {
            st8(order + i, i);
            if (i + 1 < kPieces) library::loop_poll(ctx, tm);
        }
        for (u32 j = 0; j < kPieces; j++) {
            const u32 kept = ld8(order + j);
            library::jsr(ctx, tm, kCabRandom, 0x97C2);
            const u32 k =
                library::divide_jsr(ctx, tm, p_cabinet::kit::kUnsignedRemainder, r[0], kPieces, 0x97CA);
            st8(order + j, ld8(order + k));
            st8(order + k, kept);
            if (j + 1 < kPieces) library::loop_poll(ctx, tm);
        }
        st32(w + kCreated, 0);
        st32(w + kCountdown, 0x1C2);
        library::add8(record + kTaskStep, 1);
    } else if (state != 1) {
        leave();
        return rts(ctx);
    }
    library::add32(w + kCountdown, u32(-1));
    if ((ld32(kCabinetFrameCounter) & 3) != 0) {
        leave();
        return rts(ctx);
    }
    const u32 n = lds8(order + lds8(w + kCreated + 3));
    st32(local, n);
    r[4] = record;
    r[5] = kCabPieceTask;
    library::jsr(ctx, tm, kCabChildTask, 0x9814);
    const u32 child = r[0];
    const u32 column = library::divide_jsr(ctx, tm, p_cabinet::kit::kSignedDivide, ld32(local), 4, 0x9824);
    st32(ld32(child + kTaskBlock) + kTargetX, column * 0x8000 - 0x24000);
    const u32 row = library::divide_jsr(ctx, tm, p_cabinet::kit::kSignedRemainder, ld32(local), 4, 0x9842);
    st32(ld32(child + kTaskBlock) + kTargetY, 0x10000 - row * 0x8000);
    st32(ld32(child + kTaskBlock) + kPieceValue, ld32(local) + 36);
    st8(child + kTaskDepth, kPieceDepth);
    if (library::add32(w + kCreated, 1) != kPieces) {
        leave();
        return rts(ctx);
    }
    library::add8(record + kTaskStep, 1);
    leave();
    r[4] = record;
    r[5] = kCabModelTask;
    jump_via(ctx, kCabChildTask);
}

} // namespace p_firmware
