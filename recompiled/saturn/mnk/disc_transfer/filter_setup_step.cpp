// The filter set-up request's step: each queued set-up sends the mode, the
// subheader conditions and, for a set-up with a range, the frame range, one
// command after the other; a refusal keeps that set-up and those after it at
// the queue's front for the next pass.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// One state word serves the whole queue and names the next command of the entry being sent, so a
// pass can stop between two commands of a set-up and the next pass resumes there. Each accepted
// command moves the state on before the next is tried. The walk ends when the entries run out or a
// command is refused, and the unsent entries are then moved down. The routine returns how many
// remain.
Routine r_060678C6{module, 0x060678C6, f_060678C6, 190};

using namespace disc;

namespace {
// State 0 is idle; the queuing routine raises it to 1, which is kSendMode here.
constexpr u32 kSendMode = 1, kSendConditions = 2, kSendRange = 3;
} // namespace

// r4 points to a running total of accepted commands, which is added to and not cleared.
void f_060678C6(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060678C6);
    u32* r = ctx.r;
    block(ctx, tm, {0x060678C6, 0x060678D6, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    auto state = [&] { return ld32(cd_work_record() + cd_work::kFilterSetupState); };
    auto set_state = [&](u32 s) { st32(cd_work_record() + cd_work::kFilterSetupState, s); };
    auto count = [&] { return ld32(cd_work_record() + cd_work::kFilterSetupCount); };
    auto entry = [&](u32 i) {
        return cd_work_record() + cd_work::kFilterSetupQueue + cd_filter::kSetupEntry * i;
    };
    // The status byte refreshed and the command counted.
    auto accepted = [&](u32 ret) {
        polled_call(ctx, tm, f_060682B0, ret);
        block(ctx, tm, {ret, ret + 4, 3});
        st32(r[14], ld32(r[14]) + 1);
    };

    bool refused = false;
    // The three state tests follow on from each other, so an entry can send all its commands in
    // one turn of the loop.
    for (r[13] = 0; i32(r[13]) < i32(count()); r[13]++) {
        block(ctx, tm, {0x060678D8, 0x060678E0, 5});
        if (state() == kSendMode) {
            block(ctx, tm, {0x060678E2, 0x060678EA, 5});
            r[4] = ld8(entry(r[13]));
            r[5] = ld8(entry(r[13]) + 1);
            polled_call(ctx, tm, f_060687DE, 0x060678EC);
            block(ctx, tm, {0x060678EC, 0x060678EE, 2});
            if (r[0] != 0) {
                // The state is left as it was. If the conditions are refused, it stays at
                // kSendConditions while the entry moves to the front, and the next pass does not
                // send the mode again.
                refused = true;
                break;
            }
            accepted(0x060678F2);
            set_state(kSendConditions);
        }
        block(ctx, tm, {0x060678FE, 0x06067904, 4});
        if (state() == kSendConditions) {
            block(ctx, tm, {0x06067906, 0x0606790C, 4});
            r[4] = ld8(entry(r[13]));
            r[5] = entry(r[13]) + 2;
            polled_call(ctx, tm, f_0606874A, 0x0606790E);
            block(ctx, tm, {0x0606790E, 0x06067910, 2});
            if (r[0] != 0) {
                refused = true;
                break;
            }
            accepted(0x06067914);
            block(ctx, tm, {0x0606791C, 0x06067928, 7});
            // A range count of 0 means the set-up has no range, so the state goes straight back to
            // kSendMode for the next entry.
            set_state(ld32(entry(r[13]) + 12) != 0 ? kSendRange : kSendMode);
        }
        block(ctx, tm, {0x0606792A, 0x06067930, 4});
        if (state() == kSendRange) {
            block(ctx, tm, {0x06067932, 0x0606793A, 5});
            r[4] = ld8(entry(r[13]));
            r[5] = ld32(entry(r[13]) + 8);
            r[6] = ld32(entry(r[13]) + 12);
            polled_call(ctx, tm, f_060686D0, 0x0606793C);
            block(ctx, tm, {0x0606793C, 0x0606793E, 2});
            if (r[0] != 0) {
                refused = true;
                break;
            }
            accepted(0x06067942);
            set_state(kSendMode);
        }
        block(ctx, tm, {0x0606794E, 0x06067952, 3});
        branch_poll(ctx, tm);
    }

    if (!refused) {
        block(ctx, tm, {0x06067954, 0x0606795A, 4});
        st32(cd_work_record() + cd_work::kFilterSetupCount, 0);
    } else {
        block(ctx, tm, {0x0606795C, 0x06067964, 5});
        const u32 n = count();
        r[12] = 0;
        // Entries move down in ascending order, so none is overwritten before it has been copied.
        // With four entries and a refusal at 1, entries 1 to 3 become 0 to 2 and the count becomes
        // 3.
        for (u32 from = r[13]; i32(from) < i32(n); from++, r[12]++) {
            block(ctx, tm, {0x06067966, 0x06067976, 9});
            r[0] = cd_filter::kSetupEntry;
            r[1] = entry(r[12]);
            r[2] = entry(from);
            polled_call(ctx, tm, f_06057B44, 0x06067978);
        }
        block(ctx, tm, {0x0606797A, 0x06067980, 4});
        st32(cd_work_record() + cd_work::kFilterSetupCount, n - r[13]);
    }

    block(ctx, tm, {0x06067982, 0x06067984, 2});
    r[4] = cd_reg::kSelectorEnd;
    polled_call(ctx, tm, f_06068212, 0x06067986);
    block(ctx, tm, {0x06067986, 0x06067994, 8});
    // Both conditions are needed: with entries left, the state still records how far the front one
    // has got, and with none left it waits for the selector's end. A later call on the empty queue
    // tests again.
    if (r[0] != 0 && count() == 0) set_state(0);
    r[0] = count();
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
