// Coins from the coin switches to the credits: released switches become
// pending coins, a pending coin is queued by slot and credited to a player
// within the credit limit (with bonus units), tallied and metered, and the
// service-credit lines add credits of their own. Every change of the credits
// ends in the service that marks the bookkeeping block as changed.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06001860{module, 0x06001860, f_06001860, 33};
Routine r_060018AC{module, 0x060018AC, f_060018AC, 105};
Routine r_06001B84{module, 0x06001B84, f_06001B84, 21};
Routine r_06001BAE{module, 0x06001BAE, f_06001BAE, 260};
Routine r_06001DEC{module, 0x06001DEC, f_06001DEC, 78};

namespace {
constexpr u32 kFreePlay = 0x01;
constexpr u32 kPerPlayerCoins = 0x04;
constexpr u32 kServiceCredits = 0x200; // in services_flags
constexpr u32 kCoinSlotBits[] = {0x0001, 0x0002, 0x0800, 0x1000};

// The credit count at which crediting stops, re-read at every use.
u32 credit_limit() {
    return ld32(kCreditLimitTable + 4 * (ld32(kBoardAreaWord) >> 12 & 15));
}
bool below(u32 a, u32 b) {
    return i32(a) < i32(b);
}
// The credits byte, then the limit: the loads in the firmware's order.
bool below_limit(u32 credits) {
    const u32 count = lds8(credits);
    return below(count, credit_limit());
}

void add_byte(u32 address, u32 n) {
    st8(address, ld8(address) + n);
}

// Pending coins of slot k raised when its switch was released.
void count_release(u32 released, u32 k) {
    if (released & kCoinSlotBits[k]) add_byte(kPendingCoins + k, 1);
}

// A tally long raised by one through the backup access service, both calls
// through the vector value read before the first.
void tally(SH2Context& ctx, const Timing& tm, u32 field, u32 read_return, u32 write_return) {
    u32* r = ctx.r;
    push(ctx, ld32(slot::kBackupAccess));
    const u32 access = ld32(slot::kBackupAccess);
    r[4] = backup_op::kRead32;
    r[5] = field;
    r[6] = 0;
    branch_poll(ctx, tm);
    call_via(ctx, access, read_return);
    r[6] = r[0] + 1;
    r[5] = field;
    r[4] = backup_op::kWrite32;
    const u32 again = pop(ctx);
    branch_poll(ctx, tm);
    call_via(ctx, again, write_return);
}
} // namespace

void f_060018AC(SH2Context& ctx) {
    enter(ctx, r_060018AC);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[13]);
    r[7] = 0;
    const u32 released = lds16(kSystemSwitches + switches::kReleased);
    count_release(released, 0);
    if ((lds8(kCoinFlags) & kPerPlayerCoins) == 0) {
        count_release(released, 1);
        st8(kPendingCoins + 2, 0);
        st8(kPendingCoins + 3, 0);
    } else if (r[4] < 4) {
        // The cases lie before the tests that pick them.
        branch_poll(ctx, tm);
        for (u32 k = 1; k < 4; k++) {
            if (k <= r[4])
                count_release(released, k);
            else
                st8(kPendingCoins + k, 0);
        }
    }
    r[13] = pop(ctx);
    rts(ctx);
}

void f_06001860(SH2Context& ctx) {
    enter(ctx, r_06001860);
    u32* r = ctx.r;
    const u32 pending = kPendingCoins + r[4];
    if (lds8(pending) == 0) {
        r[0] = 0;
        return rts(ctx);
    }
    const u32 n = lds8(pending), w = lds8(kCoinQueueWrite);
    st8(pending, n - 1);
    const u32 next = (w + 1) & 15;
    r[0] = 1;
    if (lds8(kCoinQueueRead) == next) return rts(ctx); // full: the coin still counts
    st8(kCoinQueue + w, r[4]);
    st8(kCoinQueueWrite, next);
    r[4] = exts8(r[4]);
    rts(ctx);
}

void f_06001B84(SH2Context& ctx) {
    enter(ctx, r_06001B84);
    u32* r = ctx.r;
    r[5] = kServicesState;
    const u32 w = lds8(kCreditEventWrite);
    r[7] = (w + 1) & 15;
    r[3] = lds8(kCreditEventRead);
    ctx.t = r[3] == r[7];
    if (ctx.t) {
        r[0] = kCreditEventRead - kServicesState;
        return rts(ctx);
    }
    st8(kCreditEvents + w, r[4]);
    r[0] = kCreditEventWrite - kServicesState;
    st8(r[5] + r[0], r[7]);
    r[4] = exts8(r[4]);
    rts(ctx);
}

void f_06001BAE(SH2Context& ctx) {
    enter(ctx, r_06001BAE);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 count = r[15], chute_local = r[15] + 4, record_local = r[15] + 8;
    st32(count, 0);
    st32(chute_local, r[5]);
    st32(record_local, r[6]);
    const u32 player = r[4], chute = r[5];
    const u32 flags = lds8(kCoinFlags);
    const u32 k = flags & kPerPlayerCoins ? player : chute;
    const u32 credits = kPlayerCredits + 2 * player, remainder = kCoinRemainders + 2 * player;
    const u32 bonus = kBonusAccumulators + 2 * k;
    if (below_limit(credits) && !(flags & kFreePlay)) {
        const u32 rem = lds8(remainder);
        st8(remainder, rem + lds8(kChuteUnits + chute));
        if (lds8(kBonusStep) != 0) {
            const u32 units = lds8(kChuteUnits + chute);
            st16(bonus, lds16(bonus) + units);
            for (;;) {
                const u32 acc = lds16(bonus), step = lds8(kBonusStep);
                if (below(acc, step)) break;
                branch_poll(ctx, tm);
                const u32 s = lds8(kBonusStep);
                st16(bonus, lds16(bonus) - s);
                st8(remainder, lds8(remainder) + 1);
            }
        }
        for (;;) {
            const u32 rem = lds8(remainder), per_credit = lds8(kCoinUnitsPerCredit);
            if (below(rem, per_credit)) break;
            branch_poll(ctx, tm);
            st32(count, ld32(count) + 1);
            const u32 raised = exts8(lds8(credits) + 1);
            st8(credits, raised);
            if (raised == credit_limit()) {
                // At the limit the units left over are lost.
                st8(remainder, 0);
                st16(bonus, 0);
                break;
            }
            const u32 per = lds8(kCoinUnitsPerCredit);
            st8(remainder, lds8(remainder) - per);
        }
        if (ld32(count) != 0) {
            r[4] = 2;
            branch_poll(ctx, tm);
            call(ctx, f_06001B84, 0x06001D2C);
            const u32 record = ld32(record_local);
            const u32 given = ld32(record + 4);
            st32(record + 4, given + ld32(count));
        } else {
            r[4] = 1;
            branch_poll(ctx, tm);
            call(ctx, f_06001B84, 0x06001D3E);
        }
    }
    tally(ctx, tm, kCoinTally, 0x06001D50, 0x06001D5E);
    // The second pair keeps 8k in the count slot across its calls.
    push(ctx, ld32(slot::kBackupAccess));
    const u32 access = ld32(slot::kBackupAccess);
    st32(r[15] + 4, 8 * k);
    r[4] = backup_op::kRead32;
    r[5] = kSlotCoinTallies + 8 * k;
    r[6] = 0;
    branch_poll(ctx, tm);
    call_via(ctx, access, 0x06001D78);
    r[5] = kSlotCoinTallies + ld32(r[15] + 4);
    const u32 again = pop(ctx);
    r[4] = backup_op::kWrite32;
    r[6] = r[0] + 1;
    branch_poll(ctx, tm);
    call_via(ctx, again, 0x06001D8A);
    u32 meter = 0;
    if (!(lds8(kCoinFlags) & kPerPlayerCoins)) {
        const u32 first = lds8(kChuteUnits);
        if (first != u32(lds8(kChuteUnits + 1))) meter = ld32(chute_local);
    }
    add_byte(kMeterPulses + meter, 1);
    const u32 marker = ld32(slot::kBooksChanged);
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    jump_via(ctx, marker);
}

void f_06001DEC(SH2Context& ctx) {
    enter(ctx, r_06001DEC);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    if (!(ld32(kServicesFlags) & kServiceCredits)) {
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    const u32 k = r[4], credits = kPlayerCredits + 2 * k;
    if (below_limit(credits) && !(lds8(kCoinFlags) & kFreePlay)) {
        const u32 raised = exts8(lds8(credits) + 1);
        st8(credits, raised);
        if (raised == credit_limit()) {
            st8(kCoinRemainders + 2 * k, 0);
            st16(kBonusAccumulators + 2 * k, 0);
        }
        st32(r[5], ld32(r[5]) + 1);
        st32(r[5] + 4, ld32(r[5] + 4) + 1);
        r[4] = 2;
        branch_poll(ctx, tm);
        call(ctx, f_06001B84, 0x06001E7A);
    }
    const u32 marker = ld32(slot::kBooksChanged);
    ctx.pr = pop(ctx);
    jump_via(ctx, marker);
}

} // namespace p_services
