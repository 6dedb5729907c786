// The program's entries: the stack, the C start-up (two zero ranges, two
// ranges copied from the odd byte lane of the initial-data image), then the
// main mode loop or the test-menu loop for ever. The main loop runs the
// initialisation once and then the handler of mode_byte, chosen through the
// mode offset table of the image; a player-state load re-enters it straight
// into the play handler.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "runtime/tools/player_state.h"

namespace p_stv {

Routine r_06004000{module, 0x06004000, f_06004000, 5};
Routine r_0600400A{module, 0x0600400A, f_0600400A, 5};
Routine r_06004014{module, 0x06004014, f_06004014, 5};
Routine r_06004030{module, 0x06004030, f_06004030, 9};
Routine r_06004042{module, 0x06004042, f_06004042, 9};
Routine r_06004054{module, 0x06004054, f_06004054, 9};
Routine r_06004066{module, 0x06004066, f_06004066, 56};
Routine r_06005B2C{module, 0x06005B2C, f_06005B2C, 114};
Routine r_06005C12{module, 0x06005C12, f_06005C12, 12};

namespace {
constexpr u32 kStackTop = 0x06100000;
constexpr u32 kLoopHead = 0x06005B48;

// Start-up pointer words of the image.
constexpr u32 kZero1Start = 0x0606ED24, kZero1End = 0x0606ED28;
constexpr u32 kZero2Start = 0x0605F9BC, kZero2End = 0x0605F9C0;
constexpr u32 kLaneImageBase = 0x0605F938;
constexpr u32 kData1Image = 0x0606ED14, kData1Start = 0x0606ED18, kData1End = 0x0606ED1C;
constexpr u32 kData2Image = 0x0605F9AC, kData2Start = 0x0605F9B0, kData2End = 0x0605F9B4;

// The handlers the loop keeps in r8-r12 and r14, and the others.
constexpr u32 kMode1 = 0x060060BE, kMode2 = 0x06006614, kMode3 = 0x0600639C, kMode4 = 0x0604CCD0;
constexpr u32 kMode5 = 0x060513FC, kPlay = 0x06012206, kMode7 = 0x0600BB52, kMode8 = 0x06006EB4;
constexpr u32 kMode9 = 0x06007498, kMode10 = 0x0600A0F2, kMode11 = 0x0600B2B0, kMode13 = 0x06006BFC;
constexpr u32 kMode14 = 0x0604E6AC;

// The entry's continuation: start-up, the error word (in the next call's
// delay slot), the loop, and an idle branch should the loop ever return.
void continuation(SH2Context& ctx, const Timing& tm, u32 at, SH2Fn loop) {
    polled_call(ctx, tm, f_06004066, at + 6);
    st32(kRuntimeErrorWord, 0);
    polled_call(ctx, tm, loop, at + 14);
    for (;;)
        branch_poll(ctx, tm);
}

void clear_range(SH2Context& ctx, const Timing& tm, u32 start_word, u32 end_word) {
    for (u32 p = ld32(start_word); p < ld32(end_word); p++) {
        st8(p, 0);
        branch_poll(ctx, tm);
    }
}
void copy_range(SH2Context& ctx, const Timing& tm, u32 image_word, u32 start_word, u32 end_word) {
    const u32 b = ld32(kLaneImageBase);
    u32 s = b + 2 * (ld32(image_word) - b);
    for (u32 d = ld32(start_word); d < ld32(end_word); d++, s += 2) {
        st8(d, ld8(s + 1));
        branch_poll(ctx, tm);
    }
}

struct Site {
    i16 offset;
    u32 handler;
    int held; // register that holds the handler, -1 loaded at the site
};
constexpr Site kSites[] = {
    {60, kMode1, -1}, {70, kMode2, 12},   {78, kMode3, 11},   {86, kMode11, 10}, {94, kMode7, 9},
    {102, kMode8, 8}, {110, kMode9, -1},  {120, kMode10, -1}, {130, kMode4, -1}, {140, kMode5, -1},
    {150, kPlay, 14}, {158, kMode13, -1}, {168, kMode14, -1},
};
} // namespace

void f_06004000(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004000);
    ctx.r[15] = kStackTop;
    continuation(ctx, tm, 0x06004030, f_06005B2C);
}
void f_0600400A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600400A);
    ctx.r[15] = kStackTop;
    continuation(ctx, tm, 0x06004042, f_06005B2C);
}
void f_06004014(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004014);
    ctx.r[15] = kStackTop;
    continuation(ctx, tm, 0x06004054, f_06005C12);
}
void f_06004030(SH2Context& ctx) {
    continuation(ctx, core_entry(ctx, r_06004030), 0x06004030, f_06005B2C);
}
void f_06004042(SH2Context& ctx) {
    continuation(ctx, core_entry(ctx, r_06004042), 0x06004042, f_06005B2C);
}
void f_06004054(SH2Context& ctx) {
    continuation(ctx, core_entry(ctx, r_06004054), 0x06004054, f_06005C12);
}

void f_06004066(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004066);
    clear_range(ctx, tm, kZero1Start, kZero1End);
    clear_range(ctx, tm, kZero2Start, kZero2End);
    copy_range(ctx, tm, kData1Image, kData1Start, kData1End);
    copy_range(ctx, tm, kData2Image, kData2Start, kData2End);
    rts(ctx);
}

void f_06005B2C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005B2C);
    u32* r = ctx.r;
    if (player_state::resume_scene) {
        // The loaded state was taken inside the play handler: it returns with
        // the registers this loop had given it.
        player_state::resume_scene = false;
        jump(ctx, f_06012206);
        ostrel_timing::combat_active = 0;
    } else {
        polled_call(ctx, tm, f_060058A0, 0x06005B32);
        r[13] = kModeByte;
        st8(kModeByte, 3);
        st8(kSubModeByte, 0);
        r[8] = kMode8;
        r[9] = kMode7;
        r[10] = kMode11;
        r[11] = kMode3;
        r[12] = kMode2;
        r[14] = kPlay;
    }
    for (;;) {
        r[0] = lds8(kModeByte);
        hook(ctx, kLoopHead);
        r[0] = (r[0] & 0xFF) - 1;
        if (r[0] >= 14) {
            branch_poll(ctx, tm);
            continue;
        }
        r[0] = lds16(0x06005B80 + 2 * r[0]);
        const u32 target = 0x06005B60 + r[0];
        const Site* site = nullptr;
        for (const Site& s : kSites)
            if (u32(i32(s.offset)) == r[0]) site = &s;
        if (!site) return jump_via(ctx, target);
        const u32 held = site->held >= 0 ? r[site->held] : site->handler;
        if (site->held < 0) r[2] = held;
        const u32 jsr_at = site->held >= 0 ? target : target + 2;
        branch_poll(ctx, tm);
        call_via(ctx, held, jsr_at + 4);
        branch_poll(ctx, tm);
    }
}

void f_06005C12(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005C12);
    polled_call(ctx, tm, f_060058A0, 0x06005C18);
    st8(kModeByte, 9);
    st8(kSubModeByte, 0);
    for (;;) {
        branch_poll(ctx, tm);
        call(ctx, f_06007498, 0x06005C26);
    }
}

} // namespace p_stv
