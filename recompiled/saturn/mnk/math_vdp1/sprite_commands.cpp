// The sprite commands, which draw a character of the character table as it
// stands (normal, scaled with or without a zoom point, distorted), and the
// prepared command, appended whole. Each joins the chain of its level.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_0605C4C4{module, 0x0605C4C4, f_0605C4C4, 82};
Routine r_0605C568{module, 0x0605C568, f_0605C568, 120};
Routine r_0605C658{module, 0x0605C658, f_0605C658, 82};
Routine r_0605C6FC{module, 0x0605C6FC, f_0605C6FC, 22};

namespace {
using namespace vdp1;

// The four routines' head: the chain link, then the record taken and the
// count advanced. Leaves the record in r[into].
void take_record(SH2Context& ctx, const Timing& tm, u32 ret, int into = 14) {
    u32* r = ctx.r;
    r[3] = kChainLink;
    polled_call(ctx, tm, f_060643C4, ret);
    block_at(ctx, tm, ret, ret + 0x10);
    issue(ctx, tm, ret, ret + 0x10);
    r[2] = kCommandWrite;
    r[into] = ld32(r[2]);
    st32(r[2], r[into] + command::kSize);
    r[1] = kCommandCount;
    st32(r[1], ld32(r[1]) + 1);
}

// The texture words from the character table and the arguments kept on the
// stack: the control and draw-mode words at r15 and r15 + 4, the character
// number's word at r15 + args + 2. Leaves the entry in r13.
void texture_words(SH2Context& ctx, const Timing& tm, u32 at, u32 code, u32 args, u32 colour) {
    u32* r = ctx.r;
    block_at(ctx, tm, at, at + 0x2A);
    issue(ctx, tm, at, at + 0x2A);
    const u32 rec = r[14];
    st16(rec + command::kControl, ld16(r[15]) | code);
    r[13] = ld32(kCharTable) + char_entry::kSize * ld16(r[15] + args + 2);
    st16(rec + command::kCharAddress, ld16(r[13] + char_entry::kVramLink));
    st16(rec + command::kCharSize, ld16(r[13] + char_entry::kSizeWord));
    const u32 mode = (ld16(r[15] + 4) & 0xFFC7) | ld16(r[13] + char_entry::kColourMode);
    st16(rec + command::kMode, mode);
    u32 c = colour;
    if ((c & 0xFFFF) == 0xFFFF) c = ld16(r[13] + char_entry::kColour);
    if ((mode & 0x38) == 0x08) c = 4 * c + lds16(kClutLink);
    st16(rec + command::kColour, c);
}

void save(SH2Context& ctx, int lowest) {
    u32* r = ctx.r;
    for (int i = 14; i >= lowest; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[5]);
    st16(r[15] + 4, r[6]);
}
void restore(SH2Context& ctx, int lowest) {
    u32* r = ctx.r;
    r[15] += 8;
    ctx.pr = pop(ctx);
    for (int i = lowest; i <= 14; i++)
        r[i] = pop(ctx);
}
} // namespace

void f_0605C4C4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C4C4);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C4C4, 0x0605C4D4);
    issue(ctx, tm, 0x0605C4C4, 0x0605C4D4);
    const u32 colour = r[7];
    save(ctx, 13);
    take_record(ctx, tm, 0x0605C4D8);
    texture_words(ctx, tm, 0x0605C4EA, 0x1000, 20, colour);
    block_at(ctx, tm, 0x0605C516, 0x0605C566);
    issue(ctx, tm, 0x0605C516, 0x0605C566);
    r[5] = ld32(r[15] + 24);
    st16(r[14] + command::kAx, ld16(r[5]));
    st16(r[14] + command::kAy, ld16(r[5] + 2));
    restore(ctx, 13);
    rts(ctx);
}

void f_0605C568(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C568);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C568, 0x0605C57C);
    issue(ctx, tm, 0x0605C568, 0x0605C57C);
    const u32 colour = r[7];
    save(ctx, 12);
    take_record(ctx, tm, 0x0605C580);
    texture_words(ctx, tm, 0x0605C592, 0x1001, 24, colour);
    block_at(ctx, tm, 0x0605C5BE, 0x0605C5D4);
    issue(ctx, tm, 0x0605C5BE, 0x0605C5D4);
    r[12] = ld32(r[15] + 28);
    st16(r[14] + command::kAx, ld16(r[12]));
    st16(r[14] + command::kAy, ld16(r[12] + 2));
    // A zoom point makes the second pair the displayed size, at vertex B;
    // without one it is the lower-right corner, at vertex C.
    const bool zoom = (ld16(r[15]) & 0x0F00) != 0;
    const u32 second = zoom ? command::kBx : command::kCx;
    block_at(ctx, tm, zoom ? 0x0605C5D6 : 0x0605C5F0, zoom ? 0x0605C5EE : 0x0605C608);
    issue(ctx, tm, zoom ? 0x0605C5D6 : 0x0605C5F0, zoom ? 0x0605C5EE : 0x0605C608);
    st16(r[14] + second, ld16(r[12] + 4));
    st16(r[14] + second + 2, ld16(r[12] + 6));
    block_at(ctx, tm, 0x0605C60A, 0x0605C616);
    issue(ctx, tm, 0x0605C60A, 0x0605C616);
    restore(ctx, 12);
    rts(ctx);
}

void f_0605C658(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C658);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C658, 0x0605C66A);
    issue(ctx, tm, 0x0605C658, 0x0605C66A);
    const u32 colour = r[7];
    save(ctx, 12);
    take_record(ctx, tm, 0x0605C66E);
    texture_words(ctx, tm, 0x0605C680, 0x1002, 24, colour);
    block_at(ctx, tm, 0x0605C6AC, 0x0605C6C4);
    issue(ctx, tm, 0x0605C6AC, 0x0605C6C4);
    r[4] = r[14] + command::kAx;
    r[5] = ld32(r[15] + 28);
    r[6] = 8;
    restore(ctx, 12);
    r[3] = kCopyWords;
    // The word copy's own code, run in place of the jump.
    block_at(ctx, tm, 0x060643B2, 0x060643B6);
    issue(ctx, tm, 0x060643B2, 0x060643B6);
    while (i32(r[6]) > 0) {
        block_at(ctx, tm, 0x060643B8, 0x060643C0);
        issue(ctx, tm, 0x060643B8, 0x060643C0);
        r[0] = ld16(r[5]);
        st16(r[4], r[0]);
        r[5] += 2;
        r[4] += 2;
        r[6]--;
        if (i32(r[6]) > 0) branch_poll(ctx, tm);
    }
    block_at(ctx, tm, 0x060643C2, 0x060643C2);
    issue(ctx, tm, 0x060643C2, 0x060643C2);
    rts(ctx);
}

void f_0605C6FC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C6FC);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C6FC, 0x0605C704);
    issue(ctx, tm, 0x0605C6FC, 0x0605C704);
    push(ctx, ctx.pr);
    push(ctx, r[5]);
    take_record(ctx, tm, 0x0605C708, 7);
    block_at(ctx, tm, 0x0605C71A, 0x0605C724);
    issue(ctx, tm, 0x0605C71A, 0x0605C724);
    r[4] = r[7];
    r[5] = pop(ctx);
    ctx.pr = pop(ctx);
    r[6] = 16;
    r[3] = kCopyWords;
    jump(ctx, f_060643B2);
}

} // namespace p_mnk
