// The run-time arithmetic right shift, which finds its code through a table
// of offsets in front of a run of shift instructions, and the hexadecimal
// print of a long into the menu pages' text map.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06002654{module, 0x06002654, f_06002654, 116};
Routine r_060012DE{module, 0x060012DE, f_060012DE, 59};

namespace {
constexpr u32 kShiftCode = 0x060026D2;  // the entries' base, also the count-24 code
constexpr u32 kShiftChain = 0x060026A0; // 23 single-bit shifts up to the return
constexpr u32 kShiftReturn = 0x060026CE;
constexpr u32 kAllOnes = 0x06002744;

struct RotateEntry {
    u32 address, rotations, fill;
};
constexpr RotateEntry kRotateEntries[] = {
    {0x060026DE, 7, 0xFFFFFFC0}, {0x060026F4, 6, 0xFFFFFFE0}, {0x06002708, 5, 0xFFFFFFF0},
    {0x0600271A, 4, 0xFFFFFFF8}, {0x0600272A, 3, 0xFFFFFFFC}, {0x06002738, 2, 0xFFFFFFFE},
};

// The shift code at r1; false when r1 leads outside it.
bool shift_code(SH2Context& ctx) {
    u32* r = ctx.r;
    const u32 at = r[1];
    if (at >= kShiftChain && at <= kShiftReturn && (at & 1) == 0) {
        for (u32 n = (kShiftReturn - at) / 2; n != 0; n--) {
            ctx.t = r[0] & 1;
            r[0] = u32(i32(r[0]) >> 1);
        }
        return true;
    }
    if (at == kShiftCode) {
        top_byte_with_fill(ctx);
        return true;
    }
    if (at == kAllOnes) {
        r[0] = 0xFFFFFFFF;
        return true;
    }
    for (const RotateEntry& e : kRotateEntries) {
        if (at != e.address) continue;
        for (u32 n = 0; n < e.rotations; n++) {
            ctx.t = r[0] >> 31;
            r[0] = r[0] << 1 | ctx.t;
        }
        r[1] = e.fill;
        r[0] |= r[1];
        return true;
    }
    return false;
}
} // namespace

void f_06002654(SH2Context& ctx) {
    enter(ctx, r_06002654);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[2]);
    if (i32(r[1]) < 0) {
        ctx.t = 0;
        r[2] = pop(ctx);
        return rts(ctx);
    }
    if (i32(r[1]) >= 32) {
        ctx.t = r[0] >> 31;
        r[0] = ctx.t ? 0xFFFFFFFF : 0;
        r[2] = pop(ctx);
        return rts(ctx);
    }
    r[2] = r[0];
    ctx.t = r[2] >> 31;
    r[2] = r[2] << 1 | ctx.t;
    if (ctx.t == 0) {
        r[2] = 8;
        if (i32(r[1]) > 8) return jump(ctx, f_06002778);
        branch_poll(ctx, tm);
    }
    r[1] = kShiftCode + lds8(kArithmeticShiftTable + r[1]);
    if (!shift_code(ctx)) return jump_via(ctx, r[1]);
    r[2] = pop(ctx);
    rts(ctx);
}

// Eight upper-case digits, most significant first, from the cell of column
// r4 in row r5, each ORed with the attribute in r6.
void f_060012DE(SH2Context& ctx) {
    enter(ctx, r_060012DE);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    r[14] = 15;
    r[13] = 0xFFFFFFF0;
    r[12] = 9;
    r[10] = 7;
    r[11] = kCabinetTextMap + (r[5] << 7) + (r[4] << 1);
    for (;;) {
        const u32 top = exts8(u32(i32(r[7]) >> 4) >> 24) & r[14];
        r[7] = top | (r[7] << 4 & r[13]);
        r[4] = r[7] & r[14];
        const u32 code = i32(r[4]) <= i32(r[12]) ? r[4] + 0x30 : r[4] + 0x37;
        r[1] = exts16(r[6]);
        r[2] = exts16(code | r[1]);
        r[3] = r[11];
        st16(r[3], r[2]);
        r[11] += 2;
        const bool more = r[10] != 0;
        r[10] -= 1;
        if (!more) break;
        branch_poll(ctx, tm);
    }
    ctx.t = 1;
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_services
