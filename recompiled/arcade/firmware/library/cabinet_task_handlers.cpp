// Task handlers of the cabinet program's task system in the firmware ROM:
// six copies of cabinet handlers, run in place (each the cabinet handler at
// its address + 0x06008000), and four handler-shaped routines below the
// image whose PC-relative calls and stored handlers lead where no routine
// lies. Each takes r4 = the task record and works on its newest block.
#include "recompiled/arcade/firmware/library/library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

void f_00007768(SH2Context& ctx); // handler-shaped, below the image
void f_00007DD0(SH2Context& ctx); // the same stream 0x668 further on
void f_00007E46(SH2Context& ctx); // handler-shaped, work word 5 tested
void f_00007E9A(SH2Context& ctx); // handler-shaped, through a far pointer
void f_00008446(SH2Context& ctx); // work area, then the display-on handler
void f_0000849E(SH2Context& ctx); // count down, then the service and the sound wait
void f_00008500(SH2Context& ctx); // work area and a fade-in child
void f_000085D2(SH2Context& ctx); // the check routine's two lines
void f_00008666(SH2Context& ctx); // work area, a fade child and a 300-pass wait
void f_0000873E(SH2Context& ctx); // work area and a 120-pass wait

Routine r_00007768{module, 0x00007768, f_00007768, 27};
Routine r_00007DD0{module, 0x00007DD0, f_00007DD0, 27};
Routine r_00007E46{module, 0x00007E46, f_00007E46, 23};
Routine r_00007E9A{module, 0x00007E9A, f_00007E9A, 24};
Routine r_00008446{module, 0x00008446, f_00008446, 12};
Routine r_0000849E{module, 0x0000849E, f_0000849E, 35};
Routine r_00008500{module, 0x00008500, f_00008500, 23};
Routine r_000085D2{module, 0x000085D2, f_000085D2, 74};
Routine r_00008666{module, 0x00008666, f_00008666, 27};
Routine r_0000873E{module, 0x0000873E, f_0000873E, 15};

namespace {
using library::jsr;

constexpr u32 kWorkFlags = 8, kWorkCount = 28; // work words 0 and 5 from the block header
constexpr u32 kWorkBytes = 44;
constexpr u32 kWaitsForChild = 2;
// The cabinet handlers that the copies install.
constexpr u32 kDisplayOnHandler = 0x06010480, kFadeWaitHandler = 0x0601052E;
constexpr u32 kLongWaitHandler = 0x0601069C, kPageEndHandler = 0x06010778;
constexpr u32 kSoundReady = 0x40;
constexpr u32 kCheckTextA = 0x06026974, kCheckTextB = 0x06026994;
constexpr u32 kCheckAttribute = 0x2000, kCheckTexts = 0x20, kEndsPage = 1;

u32 work(u32 task) { return ld32(task + kTaskBlock); }

// The task's cleared work area: the task, one element of 44 bytes.
void allocate(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ctx.r[14];
    ctx.r[5] = 1;
    ctx.r[6] = kWorkBytes;
    jsr(ctx, tm, kCabClearedBlock, ret);
}
void fade_child(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ctx.r[14];
    ctx.r[5] = kCabColourFader;
    jsr(ctx, tm, kCabMakeTask, ret);
}
void open_handler(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
void close_handler(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
// A BSRF: PR the address after its slot, the target that plus r3.
void bsrf(SH2Context& ctx, const Timing& tm, u32 ret) {
    issue(ctx, tm, ret - 4);
    branch_poll(ctx, tm);
    call_via(ctx, ret + ctx.r[3], ret);
}

// 0x7768 and 0x7DD0: one instruction stream at two places; every address
// taken from the place is `shift` higher in the second.
void below_image_pair(SH2Context& ctx, const Timing& tm, u32 shift) {
    u32* r = ctx.r;
    open_handler(ctx);
    r[6] = kWorkBytes;
    r[3] = 0xE4680000;
    r[5] = 1;
    bsrf(ctx, tm, 0x7776 + shift);
    r[4] = work(r[14]);
    r[2] = kWaitsForChild;
    st32(r[4] + kWorkFlags, r[2]);
    r[5] = 0xE5940000;
    r[0] = 0x7780 + shift;
    r[5] += r[0];
    r[3] = 0xE5940000;
    r[4] = r[14];
    bsrf(ctx, tm, 0x7788 + shift);
    r[4] = r[0];
    r[2] = work(r[4]);
    r[3] = 4;
    st32(r[2] + kWorkCount, r[3]);
    r[2] = 0x00305542;
    r[0] = 0x7794 + shift;
    r[2] += r[0];
    st32(r[14] + kTaskHandler, r[2]);
    close_handler(ctx);
}
} // namespace

void f_00007768(SH2Context& ctx) { below_image_pair(ctx, library::entry(ctx, r_00007768), 0); }
void f_00007DD0(SH2Context& ctx) { below_image_pair(ctx, library::entry(ctx, r_00007DD0), 0x668); }

void f_00007E46(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00007E46);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[5] = work(r[4]);
    r[0] = ld32(r[5] + kWorkCount);
    if (r[0] == 0) {
        st32(r[5] + kWorkFlags, kWaitsForChild);
        r[0] = 0x7E58;
        r[2] = 0x002C0000 + r[0];
        r[0] = 0x7E60;
        r[5] = 0x002C0000 + r[0];
        r[3] = 0xE27C5542;
        st32(r[4] + kTaskHandler, r[2]);
        bsrf(ctx, tm, 0x7E66);
        r[4] = r[0];
        r[2] = work(r[4]);
        st32(r[2] + kWorkCount, 0xFFFFFFFC);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00007E9A(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00007E9A);
    u32* r = ctx.r;
    r[6] = sh2_sr(ctx);
    r[5] = 120;
    push(ctx, ctx.pr);
    r[3] = 0x48D40602;
    bsrf(ctx, tm, 0x7EA6);
    r[4] = 0x48D40602;
    r[2] = ld32(r[4]);
    r[3] = r[2];
    r[1] = lds16(r[2]);
    r[3] = 0xE564FFFF;
    r[1] &= r[3];
    r[0] = 0x7FFF0000;
    r[1] |= r[0];
    r[3] = 0x80000000;
    st16(r[2], r[1]);
    bsrf(ctx, tm, 0x7EBC);
    r[7] = 0xFCC80000;
    r[6] = 0x4000;
    r[5] = 1;
    r[4] = 15;
    r[3] = 0x42D02FE6;
    ctx.pr = pop(ctx);
    jump_via(ctx, 0x7ECA + r[3]);
}

void f_00008446(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008446);
    open_handler(ctx);
    allocate(ctx, tm, 0x8454);
    st32(ctx.r[14] + kTaskHandler, kDisplayOnHandler);
    close_handler(ctx);
}

void f_0000849E(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000849E);
    u32* r = ctx.r;
    open_handler(ctx);
    const u32 count = work(r[14]) + kWorkCount;
    st32(count, ld32(count) - 1);
    if (ld32(count) == 0) {
        r[4] = 1;
        jsr(ctx, tm, ld32(kServiceAfterFirstFrame), 0x84BC);
        if ((ld32(kFirmwareSettings) & kSoundReady) != 0) {
            for (;;) {
                r[4] = r[5] = r[6] = r[7] = 0;
                jsr(ctx, tm, ld32(kImageSoundRoutine), 0x84D0);
                if ((r[0] & 0xFF) == 0) break;
                library::loop_poll(ctx, tm);
            }
            st32(r[14] + kTaskHandler, 0);
        }
    }
    close_handler(ctx);
}

void f_00008500(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008500);
    u32* r = ctx.r;
    open_handler(ctx);
    allocate(ctx, tm, 0x850E);
    st32(work(r[14]) + kWorkFlags, kWaitsForChild);
    fade_child(ctx, tm, 0x851C);
    st32(work(r[0]) + kWorkCount, 4);
    st32(r[14] + kTaskHandler, kFadeWaitHandler);
    close_handler(ctx);
}

void f_000085D2(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_000085D2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    jsr(ctx, tm, ld32(kImageCheckRoutine), 0x85E8);
    if (r[0] == 0) {
        const bool texts = (ld32(kCabinetFrameCounter) & kCheckTexts) != 0;
        const u32 sites[4] = {texts ? 0x85FEu : 0x863Cu, texts ? 0x8604u : 0x8642u, texts ? 0x8608u : 0x8646u,
                              0x864C};
        const u32 lines[2] = {texts ? kCheckTextA : kBlankText, texts ? kCheckTextB : kBlankText};
        for (u32 k = 0; k < 2; k++) {
            r[4] = 4 + k;
            jsr(ctx, tm, kCabCursorToEntry, sites[2 * k]);
            r[4] = kCheckAttribute;
            r[5] = lines[k];
            jsr(ctx, tm, p_cabinet::kit::kStringPrinter, sites[2 * k + 1]);
        }
    }
    if ((ld32(work(r[14]) + kWorkFlags) & kEndsPage) != 0) st32(kCabinetPageActive, 0);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_00008666(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008666);
    u32* r = ctx.r;
    open_handler(ctx);
    allocate(ctx, tm, 0x8676);
    fade_child(ctx, tm, 0x8682);
    st32(work(r[0]) + kWorkCount, 8);
    st32(r[14] + kTaskHandler, kLongWaitHandler);
    st32(work(r[14]) + kWorkCount, 300);
    close_handler(ctx);
}

void f_0000873E(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000873E);
    open_handler(ctx);
    allocate(ctx, tm, 0x874C);
    st32(work(ctx.r[14]) + kWorkCount, 120);
    st32(ctx.r[14] + kTaskHandler, kPageEndHandler);
    close_handler(ctx);
}

} // namespace p_firmware
