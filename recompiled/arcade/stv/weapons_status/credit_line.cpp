// The credit line on row 26 of the text layer, drawn from a fresh copy of
// the firmware's credit record: the free-play text or one or two credit
// labels, each a template text with the counts written into it; and the
// three-row message blocks for a one-credit start or any other start cost.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601F3B4{module, 0x0601F3B4, f_0601F3B4, 114};
Routine r_0601F498{module, 0x0601F498, f_0601F498, 62};
Routine r_0601F514{module, 0x0601F514, f_0601F514, 59};

using namespace weapons;

namespace {
constexpr u32 kDigit = 0x30;
constexpr u32 kCell = 0xCA00;
constexpr u32 kFreePlay = 0x01, kPerPlayer = 0x04, kPlayers = 0x18;
constexpr u32 kSingleLabel = 0xD1E, kFirstLabel = 0xD04, kSecondLabel = 0xD38;
constexpr u32 kRow = 0x80;

// The label of the counts at r5 filled in and printed at r4; the saved
// registers are restored before the closing print.
void credit_label(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 credits = ld8(r[5]), coins = ld8(r[5] + 1), per_credit = ld8(r[5] + 2);
    const u32 size = credits <= 1 ? 0 : credits <= 9 ? 1 : 2;
    const u32 pending = coins != 0;
    const u32 text = ld32(kCreditLabels + 12 * pending + 4 * size);
    if (pending) {
        st8(text + 11, kDigit + coins);
        st8(text + 13, kDigit + per_credit);
    }
    const u32 ones = text + ld32(kCreditDigitOffsets + 4 * pending);
    if (size < 2) {
        st8(ones, kDigit + credits);
    } else {
        r[5] = 10;
        r[2] = ones;
        st8(ones, kDigit + divide(ctx, tm, f_060531F4, credits, 10, 0x0601F440));
        r[3] = ones - 1;
        const u32 tens = divide(ctx, tm, f_06053098, credits, 10, 0x0601F452);
        st8(ones - 1, kDigit + (i32(tens) > 9 ? 9 : tens));
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    const u32 at = r[4];
    pop_saved(ctx, 10);
    r[4] = at;
    r[5] = text;
    print_text(ctx, tm);
}
} // namespace

// The tail jump into the text print, run here.
void weapons::print_text(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[7] = kCell;
    for (;;) {
        r[3] = ld8(r[5]);
        r[5] += 1;
        if (r[3] == 0) break;
        r[6] = r[7] + r[3];
        st16(r[4], r[6]);
        r[4] += 2;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0601F3B4(SH2Context& ctx) {
    credit_label(ctx, core_entry(ctx, r_0601F3B4));
}

void f_0601F498(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F498);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(kCounterRedraw, 0);
    r[4] = kCreditRecord;
    polled_via(ctx, tm, ld32(service::kCredit), 0x0601F4B2);
    const u32 flags = ld8(kCreditRecord + kCreditFlags);
    const u32 base = ld32(kTextPlane);
    u32 at, counts;
    if (flags & kFreePlay) {
        at = base + kSingleLabel;
        counts = kFreePlayText;
    } else if (!(flags & kPerPlayer) || !(flags & kPlayers)) {
        at = base + kSingleLabel;
        counts = kCreditRecord;
    } else {
        call2(ctx, tm, f_0601F3B4, base + kFirstLabel, kCreditRecord, 0x0601F4FC);
        at = ld32(kTextPlane) + kSecondLabel;
        counts = kCreditRecord + 4;
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    r[4] = at;
    r[5] = counts;
    if (flags & kFreePlay)
        print_text(ctx, tm);
    else
        credit_label(ctx, tm);
}

void f_0601F514(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F514);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    const u32 corner = r[4];
    const u32 entry = kMessageBlocks + 24 * (r[5] & 0xFF);
    const u32 cost = ld8(kCreditRecord + kCreditCost) & 0x0F;
    r[14] = kCellCopy;
    u32 first = entry;
    u32 rets[2] = {0x0601F54E, 0x0601F554};
    if (cost != 1) {
        st16(kCreditsNeededCell, kCell + kDigit + cost);
        first = entry + 12;
        rets[0] = 0x0601F572;
        rets[1] = 0x0601F578;
    }
    for (u32 row = 0; row < 3; row++)
        call2(ctx, tm, f_06010F48, corner + kRow * row, ld32(first + 4 * row), row < 2 ? rets[row] : 0x0601F57E);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv
