// The counters of the signal tables: each counts the entries of one table
// whose status byte passes its test, for the enemy's routines to decide on.
// The command bytes between the status bytes are never read.
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E231C{module, 0x060E231C, f_060E231C, 31};
Routine r_060E239C{module, 0x060E239C, f_060E239C, 31};
Routine r_060E23DA{module, 0x060E23DA, f_060E23DA, 31};
Routine r_060E2418{module, 0x060E2418, f_060E2418, 31};
Routine r_060E2456{module, 0x060E2456, f_060E2456, 16};
Routine r_060E2476{module, 0x060E2476, f_060E2476, 16};
Routine r_060E2496{module, 0x060E2496, f_060E2496, 16};

namespace {
constexpr u32 kNegative = 0x100; // not a status value: counts 0x80-0xFF

// The four-entry members read all four entries in one pass; the two-entry
// members take one entry a pass and loop back once.
void count(SH2Context& ctx, const Routine& self, u32 table, u32 entries, u32 test) {
    const OverlayCode c(ctx, self);
    const u32 end = table + part_entry::kSize * entries;
    const u32 per_pass = entries == 4 ? 4 : 1;
    u32 counted = 0;
    u32 at = table;
    ctx.r[7] = table;
    while (at < end) {
        // The pass: each entry's status byte, its test and the count, then the loop's test.
        block(ctx, c.tm, 3 + 7 * per_pass);
        for (u32 k = 0; k < per_pass; k++, at += part_entry::kSize) {
            const u32 status = lds8(at + part_entry::kStatus);
            if (test == kNegative) ctx.r[2] = status;
            if (test == kNegative ? i32(status) < 0 : status == test) counted++;
        }
        if (at < end) branch_poll(ctx, c.tm);
    }
    ctx.r[4] = ctx.r[6] = end;
    ctx.r[5] = ctx.r[0] = counted;
    ctx.t = 1;
    rts(ctx);
}
} // namespace

void f_060E231C(SH2Context& ctx) {
    count(ctx, r_060E231C, kPartSignalTable, 4, 2);
}
void f_060E239C(SH2Context& ctx) {
    count(ctx, r_060E239C, kPartSignalTable, 4, kNegative);
}
void f_060E23DA(SH2Context& ctx) {
    count(ctx, r_060E23DA, kPartTableB, 4, kNegative);
}
void f_060E2418(SH2Context& ctx) {
    count(ctx, r_060E2418, kPartTableB, 4, 1);
}
void f_060E2456(SH2Context& ctx) {
    count(ctx, r_060E2456, kPartTableD, 2, kNegative);
}
void f_060E2476(SH2Context& ctx) {
    count(ctx, r_060E2476, kPartTableD, 2, 1);
}
void f_060E2496(SH2Context& ctx) {
    count(ctx, r_060E2496, kPartTableE, 2, 1);
}

} // namespace p_stg_s
