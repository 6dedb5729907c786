// The credit report: each player's credits and coin remainder copied from
// the bookkeeping block into work RAM, with whether a start is possible.
// With common credits the status bytes of every player come from record 0,
// and bytes 0-2 of the other records keep what they held.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_060014FE{module, 0x060014FE, f_060014FE, 217};

namespace {
constexpr u32 kFreePlay = 0x01;
constexpr u32 kTwoCreditStart = 0x02;
constexpr u32 kIndividualCredits = 0x04;

u32 start_status(u32 flags, u32 credits, u32 remainder, u32 player) {
    if (flags & kFreePlay) return credit::kStartPossible;
    if (credits == 0 && remainder == 0) return 0;
    const u32 cost = (flags & kTwoCreditStart) && ld8(kInPlayBytes + player) == 0 ? 2 : 1;
    return cost > credits ? 1 : credit::kStartPossible;
}
} // namespace

void f_060014FE(SH2Context& ctx) {
    enter(ctx, r_060014FE);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    r[15] -= 4;
    const u32 n = ld16(kCabinetConfigLow) & 3;
    const u32 coin_flags = ld8(kCoinFlags);
    const u32 flags = coin_flags & (coin_flags & kFreePlay ? 5 : 7);
    st32(r[15], flags);
    st8(kReportModeByte, n << 3 | flags);
    st8(kStartCostByte, flags & kTwoCreditStart ? 0x12 : 0x11);
    const u32 units = ld8(kCoinUnitsPerCredit);
    auto write_record = [&](u32 p, u32 credits, u32 remainder) {
        const u32 record = kCreditReport + p * credit::kRecordSize;
        st8(record + 0, credits);
        st8(record + 1, remainder);
        st8(record + 2, units);
    };
    if (coin_flags & kIndividualCredits) {
        for (u32 p = 0; p <= n; p++) {
            if (p != 0) branch_poll(ctx, tm);
            const u32 credits = ld8(kPlayerCredits + 2 * p), remainder = ld8(kCoinRemainders + 2 * p);
            st32(r[15], remainder);
            write_record(p, credits, remainder);
            st8(kCreditReport + p * credit::kRecordSize + credit::kStatus,
                start_status(flags, credits, remainder, p));
        }
    } else {
        const u32 credits = ld8(kPlayerCredits), remainder = ld8(kCoinRemainders);
        st32(r[15], remainder);
        write_record(0, credits, remainder);
        for (u32 p = 0; p <= n; p++) {
            if (p != 0) branch_poll(ctx, tm);
            st8(kCreditReport + p * credit::kRecordSize + credit::kStatus,
                start_status(flags, credits, remainder, p));
        }
    }
    r[15] += 4;
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_services
