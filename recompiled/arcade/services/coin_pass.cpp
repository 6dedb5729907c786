// The coin pass: coin-switch releases become credits, service presses
// service credits, and what the pass granted is added to two running totals
// of the bookkeeping block. The pass routes coins by the mode byte of the
// previous credit report, while the release count reads the coin flags
// itself.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06001988{module, 0x06001988, f_06001988, 252};

namespace {
constexpr u32 kServicePresses = 0x0408;
constexpr u32 kIndividualCredits = 0x04;

struct BodyReturns {
    u32 take[4], credit[4], service[4], totals[4];
};
constexpr BodyReturns kIndividual{{0x060019EA, 0x060019FE, 0x06001A14, 0x06001A2A},
                                  {0x060019F6, 0x06001A0A, 0x06001A20, 0x06001A36},
                                  {0x06001A4C, 0x06001A56, 0x06001A62, 0x06001A78},
                                  {0x06001A8A, 0x06001A98, 0x06001AA6, 0x06001AB4}};
constexpr BodyReturns kCommon{{0x06001AF4, 0x06001B04, 0, 0},
                              {0x06001B00, 0x06001B10, 0, 0},
                              {0x06001B26, 0, 0, 0},
                              {0x06001B38, 0x06001B46, 0x06001B54, 0x06001B62}};

// One coin of a chute, when it has one pending, credited to player r4 by
// coin setting r5.
void take_coin(SH2Context& ctx, const Timing& tm, u32 chute, u32 player, u32 setting, u32 totals,
               u32 take_return, u32 credit_return) {
    u32* r = ctx.r;
    r[4] = chute;
    branch_poll(ctx, tm);
    call(ctx, f_06001860, take_return);
    if (r[0] == 0) return;
    r[4] = player;
    r[5] = setting;
    r[6] = totals;
    branch_poll(ctx, tm);
    call(ctx, f_06001BAE, credit_return);
}

// A bookkeeping long read and written back with a pass total added.
void add_total(SH2Context& ctx, const Timing& tm, u32 field, u32 total, u32 read_return, u32 write_return) {
    u32* r = ctx.r;
    const u32 access = ld32(slot::kBackupAccess);
    r[4] = backup_op::kRead32;
    r[5] = field;
    r[6] = 0;
    branch_poll(ctx, tm);
    call_via(ctx, access, read_return);
    r[6] = r[0] + ld32(total);
    r[4] = backup_op::kWrite32;
    r[5] = field;
    branch_poll(ctx, tm);
    call_via(ctx, access, write_return);
}

// Both bodies: r15 + 0 and + 4 hold the totals' addresses (first, second for
// the individual body; the common body the other way round), the totals
// themselves at + 8 and + 12.
void run_body(SH2Context& ctx, const Timing& tm, bool individual, u32 n) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 totals = r[15] + 8, first = totals, second = totals + 4;
    st32(r[15] + 0, individual ? first : second);
    st32(r[15] + 4, individual ? second : first);
    st32(first, 0);
    st32(second, 0);
    const BodyReturns& ret = individual ? kIndividual : kCommon;
    const bool service = (ld16(kSystemSwitches + switches::kPressed) & kServicePresses) != 0;
    if (individual) {
        for (u32 k = 0; k <= n; k++)
            take_coin(ctx, tm, k, k, 0, totals, ret.take[k], ret.credit[k]);
        if (service)
            for (u32 k = 0; k <= n; k++) {
                r[4] = k;
                r[5] = totals;
                branch_poll(ctx, tm);
                call(ctx, f_06001DEC, ret.service[k]);
            }
    } else {
        take_coin(ctx, tm, 0, 0, 0, totals, ret.take[0], ret.credit[0]);
        take_coin(ctx, tm, 1, 0, 1, totals, ret.take[1], ret.credit[1]);
        if (service) {
            r[4] = 0;
            r[5] = totals;
            branch_poll(ctx, tm);
            call(ctx, f_06001DEC, ret.service[0]);
        }
    }
    add_total(ctx, tm, kServiceCreditTotal, first, ret.totals[0], ret.totals[1]);
    add_total(ctx, tm, kCreditTotal, second, ret.totals[2], ret.totals[3]);
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
}
} // namespace

void f_06001988(SH2Context& ctx) {
    enter(ctx, r_06001988);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, kCreditReport);
    const u32 n = ld32(kCabinetConfig) & 3;
    r[4] = n;
    branch_poll(ctx, tm);
    call(ctx, f_060018AC, 0x0600199E);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    const bool individual = (ld8(kReportModeByte) & kIndividualCredits) != 0;
    run_body(ctx, tm, individual, n);
    rts(ctx);
}

} // namespace p_services
