// The tile block writer: a block of consecutive cell numbers, row by row, in
// rows of 64 halfword cells. The block's size and first number come from an
// entry of the overlay's table, copied whole onto the stack first. The entry
// index is not checked, as in the game: only the screen's own indices (the
// low four bits of a data byte, and 10) ever reach it.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_e/scene_objects.h"

namespace p_stg_e {

Routine r_060E5232{module, 0x060E5232, f_060E5232, 53};

namespace {

constexpr u32 kLocals = 68;
constexpr u32 kRowCells = 64;

namespace at {
constexpr u32 kCopy = 0x10;     // its JSR; the delay slot loads the count
constexpr u32 kRowTest = 0xAC;  // 0x060E52DE
constexpr u32 kRowStart = 0x96; // 0x060E52C8
constexpr u32 kCell = 0x9C;     // 0x060E52CE
constexpr u32 kRowEnd = 0xA8;   // 0x060E52DA
constexpr u32 kEpilogue = 0xB0; // 0x060E52E2
} // namespace at

} // namespace

void f_060E5232(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5232);
    auto& r = ctx.r;
    c.run(0x00, 0x12, 19);
    push(ctx, r[14]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[2] = kTileBlockTable;
    r[1] = r[15];
    r[0] = kTileBlockTableBytes; // the call's delay slot
    c.call(p_mnk::f_06056998, at::kCopy);
    c.run(0x14, 0x2A, 16);
    r[7] = r[4];
    r[3] = r[5] << 2;
    r[6] = (r[5] << 1) + r[3];
    r[6] = exts8(r[6]) + r[15];
    r[5] = ld16(r[6]);
    r[12] = ld16(r[6] + 2);
    c.run(0x2C, 0x3C, 12);
    r[11] = ld16(r[6] + 4);
    r[14] = 0;
    r[1] = 0;
    r[0] = (kRowCells - r[5]) * 2;
    for (;;) {
        c.run(at::kRowTest, at::kRowTest + 2, 3);
        ctx.t = i32(r[1]) < i32(r[12]);
        if (!ctx.t) break;
        branch_poll(ctx, c.tm);
        c.run(at::kRowStart, at::kRowStart + 4, 4);
        r[6] = 0;
        ctx.t = i32(r[5]) > 0;
        if (ctx.t) {
            for (;;) {
                c.run(at::kCell, at::kCell + 0x0A, 9);
                r[6] += 1;
                st16(r[7], r[11]);
                r[11] += 1;
                ctx.t = i32(r[6]) >= i32(r[5]);
                r[7] += 2;
                if (ctx.t) break;
                branch_poll(ctx, c.tm);
            }
        }
        c.run(at::kRowEnd, at::kRowEnd + 2, 2);
        r[7] += r[0];
        r[1] += 1;
    }
    c.run(at::kEpilogue, at::kEpilogue + 0x10, 18);
    r[0] = r[4] + (r[5] << 1);
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
