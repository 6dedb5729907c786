// The runs are ladders of single-bit shifts that end in the byte and halfword
// shifts and rts; counts of 28-31 mask and rotate instead. The arithmetic
// run's groups for 24-31 are right for negative values only. All offsets
// count from the left shift's entry.
#include "recompiled/shared/c_runtime/shift_runs.h"

#include <initializer_list>

namespace c_runtime {

namespace {

enum class Op : u8 {
    none,
    shll,
    shll8,
    shll16,
    shlr,
    shlr8,
    shlr16,
    shar,
    rotl,
    rotr,
    and_imm,
    mov_r0,
    mov_r1,
    or_r1,
    swap_w,
    swap_b,
    rts
};

// One instruction of a run; imm is the immediate of AND #imm,R0 and MOV #imm,Rn.
struct Instr {
    Op op = Op::none;
    i8 imm = 0;
};

// A stretch of equal instructions at consecutive words.
struct Stretch {
    u32 at;
    u32 count;
    Op op;
    i8 imm = 0;
};

// The run code of one shift, from its first run to its last rts, the code
// base that the table's offsets count from, and the table.
struct Ladder {
    u32 start;
    u32 base;
    u32 table;
    u32 entries[32];
    Instr code[96];

    const Instr& at(u32 offset) const { return code[(offset - start) / 2]; }
    bool known(u32 offset) const {
        for (u32 e : entries)
            if (e == offset) return true;
        return false;
    }
};

constexpr Ladder make_ladder(u32 start, u32 base, u32 table, const u32 (&entries)[32],
                             std::initializer_list<Stretch> code) {
    Ladder l{start, base, table, {}, {}};
    for (int n = 0; n < 32; n++)
        l.entries[n] = entries[n];
    for (const Stretch& s : code)
        for (u32 k = 0; k < s.count; k++)
            l.code[(s.at - start) / 2 + k] = {s.op, s.imm};
    return l;
}

// Entry n of a ladder whose runs for 1-7, 9-15, 17-23 and 25-27 are single
// shifts in front of the rts, the byte shift, the halfword shift and the
// pair of them; 28-31 are given.
constexpr void ladder_entries(u32 (&e)[32], u32 ret, u32 by8, u32 by16, u32 by24, u32 m28, u32 m29, u32 m30,
                              u32 m31) {
    for (u32 n = 0; n < 8; n++)
        e[n] = ret - 2 * n;
    for (u32 n = 8; n < 16; n++)
        e[n] = by8 - 2 * (n - 8);
    for (u32 n = 16; n < 24; n++)
        e[n] = by16 - 2 * (n - 16);
    for (u32 n = 24; n < 28; n++)
        e[n] = by24 - 2 * (n - 24);
    e[28] = m28;
    e[29] = m29;
    e[30] = m30;
    e[31] = m31;
}

constexpr Ladder left_ladder() {
    u32 e[32]{};
    ladder_entries(e, 0x38, 0x4A, 0x5E, 0x6A, 0x72, 0x80, 0x8C, 0x96);
    return make_ladder(0x2A, 0x2A, u32(-0x20), e,
                       {{0x2A, 7, Op::shll},        {0x38, 1, Op::rts},    {0x3C, 7, Op::shll},
                        {0x4A, 1, Op::shll8},       {0x4C, 1, Op::rts},    {0x50, 7, Op::shll},
                        {0x5E, 1, Op::shll16},      {0x60, 1, Op::rts},    {0x64, 3, Op::shll},
                        {0x6A, 1, Op::shll8},       {0x6C, 1, Op::shll16}, {0x6E, 1, Op::rts},
                        {0x72, 1, Op::and_imm, 15}, {0x74, 4, Op::rotr},   {0x7C, 1, Op::rts},
                        {0x80, 1, Op::and_imm, 7},  {0x82, 3, Op::rotr},   {0x88, 1, Op::rts},
                        {0x8C, 1, Op::and_imm, 3},  {0x8E, 2, Op::rotr},   {0x92, 1, Op::rts},
                        {0x96, 1, Op::and_imm, 1},  {0x98, 1, Op::rotr},   {0x9A, 1, Op::rts}});
}

constexpr Ladder logical_ladder() {
    u32 e[32]{};
    ladder_entries(e, 0x210, 0x222, 0x236, 0x242, 0x24A, 0x258, 0x264, 0x26E);
    return make_ladder(0x202, 0x202, 0x1B8, e,
                       {{0x202, 7, Op::shlr},   {0x210, 1, Op::rts},         {0x214, 7, Op::shlr},
                        {0x222, 1, Op::shlr8},  {0x224, 1, Op::rts},         {0x228, 7, Op::shlr},
                        {0x236, 1, Op::shlr16}, {0x238, 1, Op::rts},         {0x23C, 3, Op::shlr},
                        {0x242, 1, Op::shlr8},  {0x244, 1, Op::shlr16},      {0x246, 1, Op::rts},
                        {0x24A, 4, Op::rotl},   {0x252, 1, Op::and_imm, 15}, {0x254, 1, Op::rts},
                        {0x258, 3, Op::rotl},   {0x25E, 1, Op::and_imm, 7},  {0x260, 1, Op::rts},
                        {0x264, 2, Op::rotl},   {0x268, 1, Op::and_imm, 3},  {0x26A, 1, Op::rts},
                        {0x26E, 1, Op::rotl},   {0x270, 1, Op::and_imm, 1},  {0x272, 1, Op::rts}});
}

// Shifts by 1-23 are single shar; 24 swaps the top byte down; 25-30 rotate
// the top bits down and OR in the sign mask; 31 is -1.
constexpr Ladder arithmetic_ladder() {
    u32 e[32]{};
    for (u32 n = 0; n < 24; n++)
        e[n] = 0x13A - 2 * n;
    const u32 tail[8] = {0x13E, 0x14A, 0x160, 0x174, 0x186, 0x196, 0x1A4, 0x1B0};
    for (u32 n = 24; n < 32; n++)
        e[n] = tail[n - 24];
    Ladder l = make_ladder(0x10C, 0x13E, 0xA0, e,
                           {{0x10C, 23, Op::shar},
                            {0x13A, 1, Op::rts},
                            {0x13E, 1, Op::swap_w},
                            {0x140, 1, Op::swap_b},
                            {0x142, 1, Op::mov_r1, -128},
                            {0x144, 1, Op::or_r1},
                            {0x146, 1, Op::rts},
                            {0x1B0, 1, Op::mov_r0, -1},
                            {0x1B2, 1, Op::rts}});
    // The rotate-and-mask-in runs: 32 - n rotates, MOV #mask,R1, OR R1,R0, rts.
    for (u32 n = 25; n <= 30; n++) {
        u32 a = e[n];
        for (u32 k = 0; k < 32 - n; k++, a += 2)
            l.code[(a - l.start) / 2] = {Op::rotl, 0};
        l.code[(a - l.start) / 2] = {Op::mov_r1, i8(-(1 << (31 - n)))};
        l.code[(a + 2 - l.start) / 2] = {Op::or_r1, 0};
        l.code[(a + 4 - l.start) / 2] = {Op::rts, 0};
    }
    return l;
}

constexpr Ladder kLeft = left_ladder();
constexpr Ladder kLogical = logical_ladder();
constexpr Ladder kArithmetic = arithmetic_ladder();
constexpr u32 kLogicalDispatch = 0x1E4;
constexpr u32 kArithmeticEntry = 0xC0, kLogicalEntry = 0x1D8;

const Ladder& ladder(Shift s) {
    switch (s) {
    case Shift::left:
        return kLeft;
    case Shift::arithmetic:
        return kArithmetic;
    case Shift::logical:
        break;
    }
    return kLogical;
}

bool single_shift(Op op) {
    return op == Op::shll || op == Op::shlr || op == Op::shar;
}

} // namespace

u32 shift_table(u32 left_entry, Shift s) {
    return left_entry + ladder(s).table;
}
u32 shift_run_base(u32 left_entry, Shift s) {
    return left_entry + ladder(s).base;
}
u32 logical_dispatch(u32 left_entry) {
    return left_entry + kLogicalDispatch;
}

void shift_run(SH2Context& ctx, const Timing& tm, u32 left_entry, Shift s, u32 a, RunCharge charge) {
    const Ladder& l = ladder(s);
    if (!l.known(a - left_entry)) return jump_via(ctx, a);
    u32* r = ctx.r;
    const bool singles_are_blocks = charge == RunCharge::per_entry;
    for (bool block_start = true;; a += 2) {
        const Instr& in = l.at(a - left_entry);
        if (block_start) {
            u32 units = 0, b = a - left_entry;
            if (singles_are_blocks && single_shift(in.op)) {
                units = 1;
            } else {
                for (; l.at(b).op != Op::rts; b += 2)
                    units++;
                units += 5; // rts, and the pop in its slot
            }
            if (charge != RunCharge::none) block(ctx, tm, units);
            block_start = singles_are_blocks && single_shift(in.op);
        }
        issue(ctx, tm, a);
        switch (in.op) {
        case Op::shll:
            ctx.t = r[0] >> 31;
            r[0] <<= 1;
            break;
        case Op::shll8:
            r[0] <<= 8;
            break;
        case Op::shll16:
            r[0] <<= 16;
            break;
        case Op::shlr:
            ctx.t = r[0] & 1;
            r[0] >>= 1;
            break;
        case Op::shlr8:
            r[0] >>= 8;
            break;
        case Op::shlr16:
            r[0] >>= 16;
            break;
        case Op::shar:
            ctx.t = r[0] & 1;
            r[0] = u32(i32(r[0]) >> 1);
            break;
        case Op::rotl:
            ctx.t = r[0] >> 31;
            r[0] = r[0] << 1 | ctx.t;
            break;
        case Op::rotr:
            ctx.t = r[0] & 1;
            r[0] = r[0] >> 1 | ctx.t << 31;
            break;
        case Op::and_imm:
            r[0] &= u32(u8(in.imm));
            break;
        case Op::mov_r0:
            r[0] = u32(i32(in.imm));
            break;
        case Op::mov_r1:
            r[1] = u32(i32(in.imm));
            break;
        case Op::or_r1:
            r[0] |= r[1];
            break;
        case Op::swap_w:
            r[1] = r[0] << 16 | r[0] >> 16;
            break;
        case Op::swap_b:
            r[0] = (r[1] & 0xFFFF0000) | (r[1] & 0xFF) << 8 | (r[1] >> 8 & 0xFF);
            break;
        case Op::rts:
            r[2] = pop(ctx);
            return rts(ctx);
        case Op::none:
            return;
        }
    }
}

void shift_table_jump(SH2Context& ctx, const Timing& tm, u32 left_entry, Shift s, u32 first) {
    u32* r = ctx.r;
    const Ladder& l = ladder(s);
    issue(ctx, tm, first, first + 2);
    r[2] = left_entry + l.table + r[1];
    issue(ctx, tm, first + 4);
    r[2] = lds8(r[2]);
    issue(ctx, tm, first + 6, first + 8);
    r[1] = left_entry + l.base + r[2];
    issue(ctx, tm, first + 10);
    shift_run(ctx, tm, left_entry, s, r[1], RunCharge::per_entry);
}

namespace {

// The pop and return with r0 left as it is.
void plain_return(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, 5);
    issue(ctx, tm, at);
    ctx.r[2] = pop(ctx);
    rts(ctx);
}
// MOV #value,R0, then the pop and return.
void constant_return(SH2Context& ctx, const Timing& tm, u32 at, u32 value, u32 units) {
    block(ctx, tm, units);
    issue(ctx, tm, at, at + 2);
    ctx.r[0] = value;
    ctx.r[2] = pop(ctx);
    rts(ctx);
}

enum class Count { negative, wide, in_range };

// Push r2, cmp/pz r1 and bf/s to the return with mov #32,r2 in the slot; a
// negative count has returned. Then the compare with 32, whose cmp/ge and bt
// are reported by the path that follows.
Count range_test(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret, const ShiftCharges& c) {
    u32* r = ctx.r;
    if (c.entry_if_negative || i32(r[1]) >= 0) block(ctx, tm, c.entry);
    issue(ctx, tm, entry);
    push(ctx, r[2]);
    issue(ctx, tm, entry + 2);
    ctx.t = i32(r[1]) >= 0;
    issue(ctx, tm, entry + 4);
    r[2] = 32;
    if (!ctx.t) {
        plain_return(ctx, tm, ret);
        return Count::negative;
    }
    ctx.t = i32(r[1]) >= i32(r[2]);
    return ctx.t ? Count::wide : Count::in_range;
}
void compare(SH2Context& ctx, const Timing& tm, u32 entry, u32 units) {
    block(ctx, tm, units);
    issue(ctx, tm, entry + 8, entry + 10);
}

} // namespace

void left_or_logical_shift(SH2Context& ctx, const Timing& tm, u32 left_entry, Shift s, const ShiftCharges& c) {
    const u32 entry = left_entry + (s == Shift::left ? 0 : kLogicalEntry);
    switch (range_test(ctx, tm, entry, entry + 0x38, c)) {
    case Count::negative:
        return;
    case Count::wide:
        compare(ctx, tm, entry, c.wide_compare);
        return constant_return(ctx, tm, entry + 0x24, 0, c.wide_return);
    case Count::in_range:
        break;
    }
    compare(ctx, tm, entry, c.range_compare);
    block(ctx, tm, c.range_dispatch);
    shift_table_jump(ctx, tm, left_entry, s, entry + 12);
}

void arithmetic_shift(SH2Context& ctx, const Timing& tm, u32 left_entry, const ShiftCharges& c) {
    u32* r = ctx.r;
    const u32 a = left_entry + kArithmeticEntry;
    switch (range_test(ctx, tm, a, a + 0x7A, c)) {
    case Count::negative:
        return;
    case Count::wide:
        // shll moves the sign into T: -1 for a negative value, else 0.
        compare(ctx, tm, a, c.sign_compare);
        block(ctx, tm, c.sign_test);
        issue(ctx, tm, a + 0x3C);
        ctx.t = r[0] >> 31;
        r[0] <<= 1;
        issue(ctx, tm, a + 0x3E);
        if (ctx.t) return constant_return(ctx, tm, a + 0x46, 0xFFFFFFFF, c.sign_return);
        return constant_return(ctx, tm, a + 0x40, 0, c.sign_return);
    case Count::in_range:
        break;
    }
    // mov r0,r2 and rotl r2 put the value's sign in T.
    compare(ctx, tm, a, c.value_compare);
    block(ctx, tm, c.value_test);
    issue(ctx, tm, a + 0xC, a + 0xE);
    r[2] = r[0];
    ctx.t = r[2] >> 31;
    r[2] = r[2] << 1 | ctx.t;
    issue(ctx, tm, a + 0x10);
    if (!ctx.t) {
        block(ctx, tm, 4);
        issue(ctx, tm, a + 0x22, a + 0x24);
        r[2] = 8;
        ctx.t = i32(r[1]) > i32(r[2]);
        issue(ctx, tm, a + 0x26);
        if (ctx.t) {
            // Non-negative by more than 8: the logical shift gives the same.
            block(ctx, tm, 4);
            issue(ctx, tm, a + 0x28);
            r[2] = logical_dispatch(left_entry);
            issue(ctx, tm, a + 0x2A);
            block(ctx, tm, 10);
            return shift_table_jump(ctx, tm, left_entry, Shift::logical, logical_dispatch(left_entry));
        }
        branch_poll(ctx, tm);
    }
    // The table's literal is its address + 24, as the count is taken less 24.
    block(ctx, tm, 11);
    issue(ctx, tm, a + 0x12, a + 0x16);
    r[2] = shift_table(left_entry, Shift::arithmetic) + 24;
    r[1] = r[1] - 24 + r[2];
    issue(ctx, tm, a + 0x18);
    r[2] = lds8(r[1]);
    issue(ctx, tm, a + 0x1A, a + 0x1C);
    r[1] = shift_run_base(left_entry, Shift::arithmetic) + r[2];
    issue(ctx, tm, a + 0x1E);
    shift_run(ctx, tm, left_entry, Shift::arithmetic, r[1], RunCharge::per_entry);
}

} // namespace c_runtime
