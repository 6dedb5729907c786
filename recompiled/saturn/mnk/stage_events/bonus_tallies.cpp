// The percentage bonus tallies: the bonus of the percentage's band from a
// working copy of the member's tables in the stack frame, drawn and then
// awarded. The stage lookup of the top band is not bounded by the six stage
// words: later stages read the base words above them.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_0603AE7A{module, 0x0603AE7A, f_0603AE7A, 142};
Routine r_0603AFAE{module, 0x0603AFAE, f_0603AFAE, 145};

namespace {

struct Member {
    u32 base, stages;
    u32 reserve;  // bytes below the saved registers
    u32 table_at; // the working table's offset in the reserve
    u32 at;       // the routine's entry, for its return addresses
};
constexpr Member kBlockMember{kBlockBonusBase, kBlockBonusStages, 68, 0, 0x0603AE7A};
constexpr Member kFontMember{kFontBonusBase, kFontBonusStages, 72, 4, 0x0603AFAE};

// Steps 1-5: the bonus for the value r5, r14-r12, PR and MACL saved and the
// reserve made; the caller draws, awards and unwinds.
u32 bonus(SH2Context& ctx, const Timing& tm, const Member& m) {
    u32* r = ctx.r;
    const u32 table = r[15] + m.table_at;
    // Stage words at the bottom, base words above them; the base is copied first.
    for (u32 k = 0; k < kBonusBaseWords; k++) {
        block(ctx, tm, {m.at + 0x14, m.at + 0x1C, 11});
        st32(table + 4 * (kBonusStageWords + k), ld32(m.base + 4 * k));
        branch_poll(ctx, tm);
    }
    for (u32 k = 0; k < kBonusStageWords; k++) {
        block(ctx, tm, {m.at + 0x1E, m.at + 0x26, 11});
        st32(table + 4 * k, ld32(m.stages + 4 * k));
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {m.at + 0x28, m.at + 0x36, 10});
    const bool halve = i32(r[5]) < 0;
    const i32 p = i32(halve ? 0u - r[5] : r[5]);
    auto word = [&](u32 k) { return ld32(table + 4 * k); };
    u32 b;
    if (p >= 80) {
        block(ctx, tm, {m.at + 0x38, m.at + 0x40, 5});
        if (p >= 98) {
            block(ctx, tm, {m.at + 0x42, m.at + 0x4E, 10});
            b = word(ld32(kStagePhase) - 1);
        } else {
            block(ctx, tm, {m.at + 0x50, m.at + 0x54, 5});
            b = word(kBonusStageWords + 9);
        }
    } else if (p > 0) {
        block(ctx, tm, {m.at + 0x56, m.at + 0x5E, 6});
        const u32 q = u32(p) + 10;
        r[1] = q;
        r[0] = 10;
        polled_call(ctx, tm, f_06056594, m.at + 0x62);
        block(ctx, tm, {m.at + 0x62, m.at + 0x70, 12});
        const u32 band = r[0];
        b = word(kBonusStageWords + band);
        if (band == 1) {
            block(ctx, tm, {m.at + 0x72, m.at + 0x7C, 8});
            b += (19 - q) * 10000;
        } else if (i32(band) >= 2 && i32(band) <= 6) {
            block(ctx, tm, {m.at + 0x7E, m.at + 0x8C, 10});
            b += 9000 - (q - 10 * band) * 1000;
        }
    } else {
        block(ctx, tm, {m.at + 0x8E, m.at + 0x92, 5});
        b = word(kBonusStageWords);
    }
    if (halve) {
        // The half rounds toward minus infinity, and any half that is not a
        // whole hundred loses 500 more.
        block(ctx, tm, {m.at + 0x94, m.at + 0x9C, 6});
        b = u32(i32(b) >> 1);
        r[1] = b;
        r[0] = 100;
        polled_call(ctx, tm, f_060566F0, m.at + 0xA0);
        block(ctx, tm, {m.at + 0xA0, m.at + 0xA6, 5});
        if (r[0] != 0) b -= 500;
    }
    return b;
}

void enter_frame(SH2Context& ctx, const Member& m) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= m.reserve;
    r[14] = r[4]; // cursor
    r[13] = r[6]; // attribute word
}

void award_and_leave(SH2Context& ctx, const Timing& tm, const Member& m, u32 b, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 8, ret - 4, 4});
    r[4] = b;
    polled_call(ctx, tm, f_0602A44C, ret);
    block(ctx, tm, {ret, ret + 16, 16});
    r[15] += m.reserve;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_0603AE7A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AE7A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AE7A, 0x0603AE8C, 16});
    enter_frame(ctx, kBlockMember);
    const u32 b = r[12] = bonus(ctx, tm, kBlockMember);
    block(ctx, tm, {0x0603AF26, 0x0603AF3A, 14});
    r[15] -= 8;
    st32(r[15], b);
    st32(r[15] + 4, 7);
    r[4] = r[14];
    r[5] = 0x8000 | kFirstDigitIndex;
    r[6] = kDigitSizes;
    r[7] = r[13];
    polled_call(ctx, tm, f_0603A54C, 0x0603AF3E);
    r[15] += 8;
    award_and_leave(ctx, tm, kBlockMember, r[12], 0x0603AF4A);
}

void f_0603AFAE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AFAE);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AFAE, 0x0603AFC0, 16});
    const u32 style = r[7];
    enter_frame(ctx, kFontMember);
    st16(r[15], style);
    const u32 b = r[12] = bonus(ctx, tm, kFontMember);
    block(ctx, tm, {0x0603B05A, 0x0603B072, 16});
    r[15] -= 8;
    st32(r[15], 7);
    st32(r[15] + 4, lds16(r[15] + 8));
    r[4] = r[14];
    r[5] = 0x8000 | kTextFontItem;
    r[6] = r[13];
    r[7] = b;
    polled_call(ctx, tm, f_0603A784, 0x0603B076);
    r[15] += 8;
    award_and_leave(ctx, tm, kFontMember, r[12], 0x0603B082);
}

} // namespace p_mnk
