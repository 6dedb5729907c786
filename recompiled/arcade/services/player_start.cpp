// The player start service: with the credit status rebuilt, a player who may
// start has the start (and a continue) counted in the bookkeeping block and
// the price taken from his credit slot. Every counter saturates.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_0600136A{module, 0x0600136A, f_0600136A, 6};
Routine r_060016B0{module, 0x060016B0, f_060016B0, 198};

namespace {
constexpr u32 kFreePlay = 0x01;
constexpr u32 kTwoCreditStart = 0x02;
constexpr u32 kPerPlayerCredits = 0x04;
constexpr u32 kSaturatingIncrement = 0x0600136A;

// A bookkeeping counter at field raised by one (saturating), each call
// checked against its own return address. The return addresses of these
// calls are not recorded yet: the ones below are placeholders inside the
// routine, in call order, until the firmware's own are known.
struct CounterReturns {
    u32 read, increment, write;
};
void count_up(SH2Context& ctx, const Timing& tm, u32 field, const CounterReturns& ret) {
    u32* r = ctx.r;
    push(ctx, ld32(r[13]));
    const u32 access = ld32(r[13]);
    r[4] = backup_op::kRead32;
    r[5] = field;
    r[6] = 0;
    branch_poll(ctx, tm);
    call_via(ctx, access, ret.read);
    r[4] = r[0];
    branch_poll(ctx, tm);
    if (r[9] == kSaturatingIncrement)
        call(ctx, f_0600136A, ret.increment);
    else
        call_via(ctx, r[9], ret.increment);
    r[6] = r[0];
    r[5] = field;
    const u32 again = pop(ctx);
    r[4] = backup_op::kWrite32;
    branch_poll(ctx, tm);
    call_via(ctx, again, ret.write);
}

void take_credit(u32 address) {
    st8(address, lds8(address) - 1);
}
} // namespace

void f_0600136A(SH2Context& ctx) {
    enter(ctx, r_0600136A);
    u32* r = ctx.r;
    ctx.t = r[4] == 0xFFFFFFFF;
    if (!ctx.t) r[4] += 1;
    r[0] = r[4];
    rts(ctx);
}

void f_060016B0(SH2Context& ctx) {
    enter(ctx, r_060016B0);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 local = r[15];
    r[9] = kSaturatingIncrement;
    r[11] = 0x20180000;
    r[13] = slot::kBackupAccess;
    r[14] = kServicesState;
    st32(local, kCreditReport);
    r[12] = r[4];
    const u32 n = r[12];
    branch_poll(ctx, tm);
    call(ctx, f_060014FE, 0x060016D4);
    if (ld8(ld32(local) + credit::kRecordSize * n + credit::kStatus) != credit::kStartPossible) {
        r[0] = 0;
    } else {
        const u32 record = kSlotPlayRecords + 64 * ld8(kCurrentGame);
        st32(local, record + 4);
        r[10] = record + 12;
        count_up(ctx, tm, kStartTotal, {0x060016FA, 0x06001700, 0x0600170C});
        count_up(ctx, tm, ld32(r[15]), {0x0600171A, 0x06001720, 0x0600172C});
        const u32 options = lds8(kCoinFlags);
        const u32 k = options & kPerPlayerCredits ? n : 0;
        const u32 credits = kPlayerCredits + 2 * k;
        if (options & kFreePlay) {
            if (lds8(kInPlayBytes + n) != 0) count_up(ctx, tm, r[10], {0x06001762, 0x06001768, 0x06001774});
        } else {
            if (lds8(kCoinFlags) & kPerPlayerCredits) {
                st16(kBonusAccumulators + 2 * n, 0);
            } else {
                st16(kBonusAccumulators + 2, 0);
                st16(kBonusAccumulators, 0);
            }
            if (lds8(kInPlayBytes + n) == 0) {
                take_credit(credits);
                if (lds8(kCoinFlags) & kTwoCreditStart) take_credit(credits);
            } else {
                take_credit(credits);
                count_up(ctx, tm, r[10], {0x0600182E, 0x06001834, 0x06001840});
            }
        }
        branch_poll(ctx, tm);
        call_via(ctx, ld32(slot::kBooksChanged), 0x0600184A);
        r[0] = 1;
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_services
