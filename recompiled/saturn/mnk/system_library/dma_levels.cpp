// SCU DMA levels: programming a level from a parameter record, starting it
// with the level's own end routine behind its end vector, and that end
// routine, which gives the vector back to whoever held it before the start.
// The callers learn of the end only through the busy byte.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib;

struct LevelEnd {
    u32 vector;
    SH2Fn routine;
    u32 routine_address;
};
constexpr LevelEnd kLevelEnds[dma_level::kLevels] = {
    {0x4B, f_06064ACC, 0x06064ACC},
    {0x4A, f_06064B22, 0x06064B22},
    {0x49, f_06064B78, 0x06064B78},
};

// The routines' critical section: interrupt level 15, the rest of SR kept. Each
// SR write is a poll point, so an interrupt that fell due while masked can be
// taken as soon as the level comes down.
u32 mask_all(SH2Context& ctx, const Timing& tm) {
    const u32 level = ctx.i;
    ctx.i = 15;
    branch_poll(ctx, tm);
    return level;
}
void unmask(SH2Context& ctx, const Timing& tm, u32 level) {
    ctx.i = level;
    branch_poll(ctx, tm);
}

// The level-0 routines let a pending DMA-end interrupt in between their
// instructions while the game loads; the frame's switch counts.
bool load_check(const SH2Context& ctx) {
    return ctx.cpu == 0 && ostrel_timing::combat_active == 1 && p_mnk::saturn_load_timing == 1 &&
           ld16(kModeWord) == kLoadScreenMode;
}
void check_point(SH2Context& ctx, bool on) {
    if (on && load_check(ctx)) saturn_check_load_dma(ctx);
}

// The BIOS vector services, whose entries are read at each call.
u32 bios_service(SH2Context& ctx, const Timing& tm, u32 cell, u32 r4, u32 r5, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    polled_via(ctx, tm, ld32(cell), ret);
    return ctx.r[0];
}

// An end routine of level l; the busy byte is cleared on both sides of the
// hand-back.
void level_end(SH2Context& ctx, const Timing& tm, u32 l, u32 at, bool check) {
    const LevelEnd& e = kLevelEnds[l];
    // Each block's issue units: the save and the mask with the busy byte's clear
    // and the call's arguments; the service's; the second clear and the unmask;
    // the restore and the return.
    block(ctx, tm, 20);
    check_point(ctx, check);
    push(ctx, ctx.pr);
    check_point(ctx, check);
    const u32 level = mask_all(ctx, tm);
    st8(dma_level::kBusy + l, 0);
    ctx.r[4] = e.vector;
    ctx.r[5] = ld32(dma_level::kSavedHandlers + 4 * l);
    polled_call(ctx, tm, f_06062408, at + 0x1A);
    block(ctx, tm, 9);
    bios_service(ctx, tm, kBiosSetVector, e.vector, ld32(dma_level::kSavedVectors + 4 * l), at + 0x2A);
    block(ctx, tm, 9);
    st8(dma_level::kBusy + l, 0);
    unmask(ctx, tm, level);
    check_point(ctx, check);
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    check_point(ctx, check);
    rts(ctx);
    check_point(ctx, check);
}

} // namespace

Routine r_0606495C{module, 0x0606495C, f_0606495C, 42};
Routine r_060649B0{module, 0x060649B0, f_060649B0, 86};
Routine r_06064A5C{module, 0x06064A5C, f_06064A5C, 56};
Routine r_06064ACC{module, 0x06064ACC, f_06064ACC, 43};
Routine r_06064B22{module, 0x06064B22, f_06064B22, 43};
Routine r_06064B78{module, 0x06064B78, f_06064B78, 42};

// The fields are ORed as they stand, so stray bits reach the neighbouring
// register bits; the enable register is never written, so nothing starts here.
void f_0606495C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606495C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The level's offset and test; the five registers' fields and stores, each
    // address register after its selection test; the result and the return.
    block(ctx, tm, 6);
    const u32 p = r[4], l = r[5];
    const u32 offset = l << 5;
    if (l < dma_level::kLevels) {
        block(ctx, tm, 60);
        const u32 select = ld32(p + dma_level::kRegisterSelect);
        if ((select & 1) == 1) st32(scu_dma::kRead + offset, ld32(p + dma_level::kReadAddress));
        if ((select & 2) == 2) st32(scu_dma::kWrite + offset, ld32(p + dma_level::kWriteAddress));
        st32(scu_dma::kCount + offset, ld32(p + dma_level::kByteCount));
        st32(scu_dma::kAdd + offset, ld32(p + dma_level::kReadAdd) | ld32(p + dma_level::kWriteAdd));
        st32(scu_dma::kMode + offset, ld32(p + dma_level::kReadUpdate) << 16 | ld32(p + dma_level::kMode) |
                                          ld32(p + dma_level::kWriteUpdate) << 8 |
                                          ld32(p + dma_level::kStartFactor));
    }
    block(ctx, tm, 4);
    r[0] = scu_dma::kMode;
    rts(ctx);
}

// The start neither waits nor looks at the busy byte: starting a running level
// again saves the level's own end routine as the one to give back.
void f_060649B0(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060649B0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    const u32 l = r[4];
    // Each block's issue units: the saves, the mask and the level's test; the
    // vector's set-up before each call and the stores after it; the enable's
    // write; the unmask, the restores and the return.
    block(ctx, tm, 16);
    check_point(ctx, true);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = l;
    check_point(ctx, true);
    const u32 level = mask_all(ctx, tm);
    if (l < dma_level::kLevels) {
        const LevelEnd& e = kLevelEnds[l];
        block(ctx, tm, 6);
        r[4] = e.vector;
        polled_call(ctx, tm, f_06062428, 0x060649E0);
        block(ctx, tm, 10);
        st32(dma_level::kSavedHandlers + 4 * l, r[0]);
        st32(dma_level::kSavedVectors + 4 * l,
             bios_service(ctx, tm, kBiosGetVector, e.vector, r[5], 0x060649EE));
        block(ctx, tm, 12);
        st8(dma_level::kBusy + l, 1);
        r[4] = e.vector;
        r[5] = e.routine_address;
        polled_call(ctx, tm, f_06062408, 0x06064A00);
        block(ctx, tm, 6);
        bios_service(ctx, tm, kBiosSetVector, e.vector, 0, 0x06064A0E);
        block(ctx, tm, 8);
        st32(scu_dma::kEnable + l * dma_level::kRegisterStride, dma_level::kEnableAndStart);
    }
    block(ctx, tm, 14);
    unmask(ctx, tm, level);
    check_point(ctx, true);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    check_point(ctx, true);
    rts(ctx);
    check_point(ctx, true);
}

void f_06064A5C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064A5C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // One block: the mask, the byte's load and store, the unmask and the return.
    block(ctx, tm, 21);
    check_point(ctx, true);
    const u32 level = mask_all(ctx, tm);
    st32(r[4], ld8(dma_level::kBusy + r[5]));
    unmask(ctx, tm, level);
    check_point(ctx, true);
    rts(ctx);
    check_point(ctx, true);
}

void f_06064ACC(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064ACC);
    level_end(ctx, frame.tm, 0, 0x06064ACC, true);
}

void f_06064B22(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064B22);
    level_end(ctx, frame.tm, 1, 0x06064B22, false);
}

void f_06064B78(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064B78);
    level_end(ctx, frame.tm, 2, 0x06064B78, false);
}

} // namespace p_mnk
