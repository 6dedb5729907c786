// The completion of an exchange the SMPC did not finish: what it delivered
// stays, the rest comes from the exchange published last, and records that
// neither supplies become empty connectors.
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

using namespace syslib;

namespace {

// The merge block that the driver builds on its stack, one long each.
namespace merge {
constexpr u32 kBackRecord = 0;
constexpr u32 kFrontRecord = 4;
constexpr u32 kBackStatus = 8;
constexpr u32 kFrontStatus = 12;
constexpr u32 kRecordsReceived = 16;
constexpr u32 kStatusesReceived = 20;
constexpr u32 kSize = 24;
} // namespace merge

// One more record counted; true when the table is then full.
bool count_record() {
    const u32 filled = ld32(periph::kFilled) + 1;
    st32(periph::kFilled, filled);
    return i32(filled) >= i32(ld16(periph::kWanted));
}

} // namespace

Routine r_06061EDA{module, 0x06061EDA, f_06061EDA, 32};
Routine r_06061F54{module, 0x06061F54, f_06061F54, 34};
Routine r_06061F9A{module, 0x06061F9A, f_06061F9A, 140};

void f_06061EDA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061EDA);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    bool first = true;
    while (i32(ld32(periph::kLeft)) > 0 && i32(ld32(periph::kFilled)) < i32(ld16(periph::kWanted))) {
        if (!first) branch_poll(ctx, tm);
        first = false;
        // The pass: the two counts and the wanted number, their compares, both updates and stores.
        block(ctx, tm, 30);
        r[4] = periph::kAbsentType;
        polled_call(ctx, tm, f_06061F1E, 0x06061EF2);
        r[4] = periph::kAbsentSize;
        polled_call(ctx, tm, f_06061F38, 0x06061EF8);
        st32(periph::kLeft, ld32(periph::kLeft) - 1);
        st32(periph::kFilled, ld32(periph::kFilled) + 1);
    }
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06061F54(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061F54);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= merge::kSize;
    const u32 block = r[15];
    st32(block + merge::kBackRecord, ld32(periph::kBackRecords));
    st32(block + merge::kFrontRecord, ld32(periph::kFrontRecords));
    st32(block + merge::kBackStatus, ld32(periph::kBackPorts));
    st32(block + merge::kFrontStatus, ld32(periph::kFrontPorts));
    st32(block + merge::kRecordsReceived, ld32(periph::kFilled));
    st32(block + merge::kStatusesReceived, ld32(periph::kStatusBytesRead));
    r[4] = block;
    polled_call(ctx, tm, f_06061F9A, 0x06061F7C);
    r[0] &= 0xFF;
    if (r[0] != 0) {
        r[4] = r[15];
        polled_call(ctx, tm, f_06061F9A, 0x06061F86);
        r[0] &= 0xFF;
    }
    r[15] += merge::kSize;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06061F9A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061F9A);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    const u32 block = r[4];
    const u32 back_status = ld32(block + merge::kBackStatus);
    const u32 front_status = ld32(block + merge::kFrontStatus);

    // 1. The port status, unless this exchange delivered it.
    const u32 statuses = ld32(block + merge::kStatusesReceived);
    if (i32(statuses) > 0) {
        st32(block + merge::kStatusesReceived, statuses - 1);
    } else {
        st8(back_status, ld8(front_status));
        st8(back_status + 1, ld8(front_status + 1));
    }

    // 2-4. The port's records that did not arrive.
    const u32 n = ld8(back_status + 1), m = ld8(front_status + 1);
    const u32 k = ld32(block + merge::kRecordsReceived);
    const u32 back = ld32(block + merge::kBackRecord), front = ld32(block + merge::kFrontRecord);
    if (i32(n) <= i32(k)) {
        st32(block + merge::kRecordsReceived, k - n);
    } else {
        st32(block + merge::kRecordsReceived, 0);
        const u32 size = ld8(periph::kCapacity) + 2;
        const u32 copied_end = n <= m ? n : m;
        bool first = true;
        for (u32 i = k; i < n; i++) {
            if (!first) branch_poll(ctx, tm);
            first = false;
            // The pass: the record's address, the compare with the copied part and the branch.
            ::block(ctx, tm, 8);
            const u32 to = back + i * size;
            if (i < copied_end) {
                const u32 from = front + i * size;
                for (u32 b = 0; b < size; b++) {
                    if (b != 0) branch_poll(ctx, tm);
                    // The pass: the byte's load and store, the step, the compare and the branch.
                    ::block(ctx, tm, 10);
                    st8(to + b, ld8(from + b));
                }
            } else {
                st8(to, periph::kAbsentType);
                st8(to + 1, periph::kAbsentSize);
            }
            if (count_record()) {
                r[0] = 0;
                pop_saved(ctx, 8);
                return rts(ctx);
            }
        }
    }

    // 5. On to the next port.
    const u32 size = ld8(periph::kCapacity) + 2;
    st32(block + merge::kBackRecord, back + n * size);
    st32(block + merge::kFrontRecord, front + m * size);
    st32(block + merge::kBackStatus, back_status + 2);
    st32(block + merge::kFrontStatus, front_status + 2);
    r[0] = 1;
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
