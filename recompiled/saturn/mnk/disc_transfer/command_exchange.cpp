// The one road of every CD block command: the library's raw exchange writes
// the registers and reads the answer; an accepted command's report is then
// kept, the status byte alone or the whole decoded report, with interrupts
// masked so a handler never sees half of it. Two entries lead in: one for
// callers that read the answer themselves, one that keeps the whole report
// and drops the answer.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_060683AC{module, 0x060683AC, f_060683AC, 2};
Routine r_060683B0{module, 0x060683B0, f_060683B0, 9};
Routine r_060683C2{module, 0x060683C2, f_060683C2, 38};
Routine r_06068424{module, 0x06068424, f_06068424, 28};
Routine r_0606845C{module, 0x0606845C, f_0606845C, 15};
Routine r_0606847A{module, 0x0606847A, f_0606847A, 12};

using namespace disc;

namespace {
constexpr u32 kMaskAll = 0xF0;
// The level in force, and level 15 from now on.
u32 mask_interrupts(SH2Context& ctx) {
    const u32 sr = sh2_sr(ctx);
    sh2_set_sr(ctx, (sr & 0xFF0F) | kMaskAll);
    return (sr >> 4) & 15;
}
void restore_level(SH2Context& ctx, u32 level) {
    sh2_set_sr(ctx, (sh2_sr(ctx) & 0xFF0F) | level << 4);
}
} // namespace

void f_060683AC(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060683AC);
    block(ctx, tm, {0x060683AC, 0x060683AE, 2});
    ctx.r[7] = 0;
    jump(ctx, f_060683C2);
}

// The answer area is the entry's own: the caller sees only the kept report.
void f_060683B0(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060683B0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060683B0, 0x060683B8, 5});
    push(ctx, ctx.pr);
    r[15] -= cd_status::kAnswerBytes;
    r[6] = r[15];
    r[7] = 1;
    polled_call(ctx, tm, f_060683C2, 0x060683BA);
    block(ctx, tm, {0x060683BA, 0x060683C0, 4});
    r[15] += cd_status::kAnswerBytes;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060683C2(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060683C2);
    u32* r = ctx.r;
    block(ctx, tm, {0x060683C2, 0x060683D2, 9});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[7]);
    r[14] = r[6]; // the answer area
    polled_call(ctx, tm, f_060640F6, 0x060683D4);
    block(ctx, tm, {0x060683D4, 0x060683D8, 3});
    if (r[0] == 0) {
        block(ctx, tm, {0x060683DA, 0x060683EA, 9});
        st32(r[15] + 4, mask_interrupts(ctx));
        if (ld32(r[15]) != 0) {
            block(ctx, tm, {0x060683EC, 0x060683F0, 3});
            r[4] = r[14];
            r[5] = kCdStatusReport;
            polled_call(ctx, tm, f_0606845C, 0x060683F2);
        } else {
            block(ctx, tm, {0x060683F4, 0x060683FA, 4});
            st8(kCdStatusReport + cd_status::kStatus, ld8(r[14]));
        }
        block(ctx, tm, {0x060683FC, 0x0606840C, 9});
        restore_level(ctx, ld32(r[15] + 4));
        r[0] = 0;
    }
    block(ctx, tm, {0x0606840E, 0x06068416, 5});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06068424(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068424);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068424, 0x0606843A, 12});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = mask_interrupts(ctx);
    r[0] = 12;
    r[1] = r[4];
    r[2] = kCdStatusReport;
    polled_call(ctx, tm, f_06057B50, 0x0606843C);
    block(ctx, tm, {0x0606843C, 0x06068450, 10});
    restore_level(ctx, r[14]);
    r[0] = 0;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0606845C(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606845C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0606845C, 0x06068478, 29});
    const u32 answer = r[4], out = r[5];
    st8(out + cd_status::kStatus, ld8(answer));
    st8(out + cd_status::kFlags, ld8(answer + 1));
    st8(out + cd_status::kControl, ld8(answer + 2));
    st8(out + cd_status::kTrack, ld8(answer + 3));
    st8(out + cd_status::kIndex, ld8(answer + 4));
    st32(out + cd_status::kFrame, ld32(answer + 4) & 0x00FFFFFF);
    rts(ctx);
}

// A count of 0 or less makes no turn: the test comes first.
void f_0606847A(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606847A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0606847A, 0x0606847E, 3});
    r[15] -= 4;
    st32(r[15], r[4]);
    while (true) {
        block(ctx, tm, {0x06068480, 0x06068486, 5});
        if (i32(ld32(r[15])) <= 0) break;
        block(ctx, tm, {0x06068488, 0x0606848C, 3});
        st32(r[15], ld32(r[15]) - 1);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0606848E, 0x06068490, 2});
    r[15] += 4;
    rts(ctx);
}

} // namespace p_mnk
