// The compiler run time's shifts by a count held in a register: a range test,
// then a jump through a table of 32 byte offsets into a ladder of single-bit
// shifts that ends in the byte and halfword shifts and rts. Counts of 28-31
// mask and rotate instead; the arithmetic shift's runs for 24-31 are right
// for negative values only, so non-negative values with counts above 8 are
// routed to the logical shift's table jump.
#include <initializer_list>

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06056AA4{module, 0x06056AA4, f_06056AA4, 77};
Routine r_06056ACE{module, 0x06056ACE, f_06056ACE, 9};
Routine r_06056B64{module, 0x06056B64, f_06056B64, 123};
Routine r_06056BE2{module, 0x06056BE2, f_06056BE2, 6};
Routine r_06056C7C{module, 0x06056C7C, f_06056C7C, 80};
Routine r_06056C88{module, 0x06056C88, f_06056C88, 74};
Routine r_06056CA6{module, 0x06056CA6, f_06056CA6, 9};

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

// The run code of one routine, from its first run to its last rts, and the
// code base that the table's offsets count from.
struct Ladder {
    u32 start;
    u32 base;
    u32 table;
    u32 entries[32];
    Instr code[96];

    const Instr& at(u32 a) const { return code[(a - start) / 2]; }
    bool known(u32 a) const {
        for (u32 e : entries)
            if (e == a) return true;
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
    ladder_entries(e, 0x06056ADC, 0x06056AEE, 0x06056B02, 0x06056B0E, 0x06056B16, 0x06056B24, 0x06056B30,
                   0x06056B3A);
    return make_ladder(
        0x06056ACE, 0x06056ACE, shift_table::kLeft, e,
        {{0x06056ACE, 7, Op::shll},        {0x06056ADC, 1, Op::rts},    {0x06056AE0, 7, Op::shll},
         {0x06056AEE, 1, Op::shll8},       {0x06056AF0, 1, Op::rts},    {0x06056AF4, 7, Op::shll},
         {0x06056B02, 1, Op::shll16},      {0x06056B04, 1, Op::rts},    {0x06056B08, 3, Op::shll},
         {0x06056B0E, 1, Op::shll8},       {0x06056B10, 1, Op::shll16}, {0x06056B12, 1, Op::rts},
         {0x06056B16, 1, Op::and_imm, 15}, {0x06056B18, 4, Op::rotr},   {0x06056B20, 1, Op::rts},
         {0x06056B24, 1, Op::and_imm, 7},  {0x06056B26, 3, Op::rotr},   {0x06056B2C, 1, Op::rts},
         {0x06056B30, 1, Op::and_imm, 3},  {0x06056B32, 2, Op::rotr},   {0x06056B36, 1, Op::rts},
         {0x06056B3A, 1, Op::and_imm, 1},  {0x06056B3C, 1, Op::rotr},   {0x06056B3E, 1, Op::rts}});
}

constexpr Ladder logical_ladder() {
    u32 e[32]{};
    ladder_entries(e, 0x06056CB4, 0x06056CC6, 0x06056CDA, 0x06056CE6, 0x06056CEE, 0x06056CFC, 0x06056D08,
                   0x06056D12);
    return make_ladder(
        0x06056CA6, 0x06056CA6, shift_table::kLogical, e,
        {{0x06056CA6, 7, Op::shlr},   {0x06056CB4, 1, Op::rts},         {0x06056CB8, 7, Op::shlr},
         {0x06056CC6, 1, Op::shlr8},  {0x06056CC8, 1, Op::rts},         {0x06056CCC, 7, Op::shlr},
         {0x06056CDA, 1, Op::shlr16}, {0x06056CDC, 1, Op::rts},         {0x06056CE0, 3, Op::shlr},
         {0x06056CE6, 1, Op::shlr8},  {0x06056CE8, 1, Op::shlr16},      {0x06056CEA, 1, Op::rts},
         {0x06056CEE, 4, Op::rotl},   {0x06056CF6, 1, Op::and_imm, 15}, {0x06056CF8, 1, Op::rts},
         {0x06056CFC, 3, Op::rotl},   {0x06056D02, 1, Op::and_imm, 7},  {0x06056D04, 1, Op::rts},
         {0x06056D08, 2, Op::rotl},   {0x06056D0C, 1, Op::and_imm, 3},  {0x06056D0E, 1, Op::rts},
         {0x06056D12, 1, Op::rotl},   {0x06056D14, 1, Op::and_imm, 1},  {0x06056D16, 1, Op::rts}});
}

// Shifts by 1-23 are single shar; 24 swaps the top byte down; 25-30 rotate
// the top bits down and OR in the sign mask; 31 is -1.
constexpr Ladder arithmetic_ladder() {
    u32 e[32]{};
    for (u32 n = 0; n < 24; n++)
        e[n] = 0x06056BDE - 2 * n;
    const u32 tail[8] = {0x06056BE2, 0x06056BEE, 0x06056C04, 0x06056C18,
                         0x06056C2A, 0x06056C3A, 0x06056C48, 0x06056C54};
    for (u32 n = 24; n < 32; n++)
        e[n] = tail[n - 24];
    Ladder l = make_ladder(0x06056BB0, 0x06056BE2, shift_table::kArithmetic, e,
                           {{0x06056BB0, 23, Op::shar},
                            {0x06056BDE, 1, Op::rts},
                            {0x06056BE2, 1, Op::swap_w},
                            {0x06056BE4, 1, Op::swap_b},
                            {0x06056BE6, 1, Op::mov_r1, -128},
                            {0x06056BE8, 1, Op::or_r1},
                            {0x06056BEA, 1, Op::rts},
                            {0x06056C54, 1, Op::mov_r0, -1},
                            {0x06056C56, 1, Op::rts}});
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

bool single_shift(Op op) {
    return op == Op::shll || op == Op::shlr || op == Op::shar;
}

// Runs from entry a to its rts and returns through the pop of r2 in the
// slot. In the main routines every single-bit shift is a block of its own
// (each is a jump entry); the second entries charge their run as one block.
void run(SH2Context& ctx, const Timing& tm, const Ladder& l, u32 a, bool singles_are_blocks) {
    u32* r = ctx.r;
    for (bool block_start = true;; a += 2) {
        const Instr& in = l.at(a);
        if (block_start) {
            u32 units = 0, b = a;
            if (singles_are_blocks && single_shift(in.op)) {
                units = 1;
            } else {
                for (; l.at(b).op != Op::rts; b += 2)
                    units++;
                units += 5; // rts, and the pop in its slot
            }
            block(ctx, tm, units);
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

// The table jump: the offset byte at offset_address (read at the jump's
// third instruction, first + 4) gives the entry, which r1 holds for the jmp.
// An entry the ladder does not know leaves through ostrel_call.
void table_jump(SH2Context& ctx, const Timing& tm, const Ladder& l, u32 offset_address, u32 first) {
    u32* r = ctx.r;
    issue(ctx, tm, first, first + 2);
    r[2] = offset_address;
    issue(ctx, tm, first + 4);
    r[2] = lds8(r[2]);
    issue(ctx, tm, first + 6, first + 8);
    r[1] = l.base + r[2];
    issue(ctx, tm, first + 10);
    if (!l.known(r[1])) return jump_via(ctx, r[1]);
    run(ctx, tm, l, r[1], true);
}

// The pop and return with r0 left as it is.
void plain_return(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, 5);
    issue(ctx, tm, at);
    ctx.r[2] = pop(ctx);
    rts(ctx);
}
// MOV #value,R0, then the pop and return.
void constant_return(SH2Context& ctx, const Timing& tm, u32 at, u32 value) {
    block(ctx, tm, 6);
    issue(ctx, tm, at, at + 2);
    ctx.r[0] = value;
    ctx.r[2] = pop(ctx);
    rts(ctx);
}

enum class Count { negative, wide, in_range };

// Push r2, cmp/pz r1 and bf/s to the return with mov #32,r2 in the slot; a
// negative count has returned. Then cmp/ge r2,r1 and bt.
Count range_test(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 7);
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
    block(ctx, tm, 3);
    issue(ctx, tm, entry + 8, entry + 10);
    ctx.t = i32(r[1]) >= i32(r[2]);
    return ctx.t ? Count::wide : Count::in_range;
}

// The logical shift from its table read on.
void logical_table_jump(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    table_jump(ctx, tm, kLogical, kLogical.table + ctx.r[1], 0x06056C88);
}

} // namespace

void f_06056AA4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056AA4);
    switch (range_test(ctx, tm, 0x06056AA4, 0x06056ADC)) {
    case Count::negative:
        return;
    case Count::wide:
        return constant_return(ctx, tm, 0x06056AC8, 0);
    case Count::in_range:
        break;
    }
    block(ctx, tm, 10);
    table_jump(ctx, tm, kLeft, kLeft.table + ctx.r[1], 0x06056AB0);
}

void f_06056C7C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056C7C);
    switch (range_test(ctx, tm, 0x06056C7C, 0x06056CB4)) {
    case Count::negative:
        return;
    case Count::wide:
        return constant_return(ctx, tm, 0x06056CA0, 0);
    case Count::in_range:
        break;
    }
    logical_table_jump(ctx, tm);
}

void f_06056B64(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056B64);
    u32* r = ctx.r;
    switch (range_test(ctx, tm, 0x06056B64, 0x06056BDE)) {
    case Count::negative:
        return;
    case Count::wide:
        // shll moves the sign into T: -1 for a negative value, else 0.
        block(ctx, tm, 3);
        issue(ctx, tm, 0x06056BA0);
        ctx.t = r[0] >> 31;
        r[0] <<= 1;
        issue(ctx, tm, 0x06056BA2);
        if (ctx.t) return constant_return(ctx, tm, 0x06056BAA, 0xFFFFFFFF);
        return constant_return(ctx, tm, 0x06056BA4, 0);
    case Count::in_range:
        break;
    }
    // mov r0,r2 and rotl r2 put the value's sign in T.
    block(ctx, tm, 4);
    issue(ctx, tm, 0x06056B70, 0x06056B72);
    r[2] = r[0];
    ctx.t = r[2] >> 31;
    r[2] = r[2] << 1 | ctx.t;
    issue(ctx, tm, 0x06056B74);
    if (!ctx.t) {
        block(ctx, tm, 4);
        issue(ctx, tm, 0x06056B86, 0x06056B88);
        r[2] = 8;
        ctx.t = i32(r[1]) > i32(r[2]);
        issue(ctx, tm, 0x06056B8A);
        if (ctx.t) {
            // Non-negative by more than 8: the logical shift gives the same.
            block(ctx, tm, 4);
            issue(ctx, tm, 0x06056B8C);
            r[2] = 0x06056C88;
            issue(ctx, tm, 0x06056B8E);
            return logical_table_jump(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    // The table's literal is its address + 24, as the count is taken less 24.
    block(ctx, tm, 11);
    issue(ctx, tm, 0x06056B76, 0x06056B7A);
    r[2] = kArithmetic.table + 24;
    r[1] = r[1] - 24 + r[2];
    issue(ctx, tm, 0x06056B7C);
    r[2] = lds8(r[1]);
    issue(ctx, tm, 0x06056B7E, 0x06056B80);
    r[1] = kArithmetic.base + r[2];
    issue(ctx, tm, 0x06056B82);
    if (!kArithmetic.known(r[1])) return jump_via(ctx, r[1]);
    run(ctx, tm, kArithmetic, r[1], true);
}

void f_06056ACE(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056ACE);
    run(ctx, tm, kLeft, 0x06056ACE, false);
}

void f_06056BE2(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056BE2);
    run(ctx, tm, kArithmetic, 0x06056BE2, false);
}

void f_06056C88(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056C88);
    logical_table_jump(ctx, tm);
}

void f_06056CA6(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056CA6);
    run(ctx, tm, kLogical, 0x06056CA6, false);
}

} // namespace p_mnk
