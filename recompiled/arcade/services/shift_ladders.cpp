// The left shift and the logical right shift of the run time. Each finds its
// code through a table of 32 offsets, one per count, into a ladder of shift
// instructions: runs of single-bit shifts that fall into an 8- or 16-bit
// step, and for counts 28-31 a mask with a few rotations. Every way through
// ends in the return that takes r2 back.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06002574{module, 0x06002574, f_06002574, 0};
Routine r_06002594{module, 0x06002594, f_06002594, 74};
Routine r_060025BE{module, 0x060025BE, f_060025BE, 9};
Routine r_0600264C{module, 0x0600264C, f_0600264C, 0};
Routine r_060026D2{module, 0x060026D2, f_060026D2, 6};
Routine r_0600274C{module, 0x0600274C, f_0600274C, 0};
Routine r_06002778{module, 0x06002778, f_06002778, 65};
Routine r_06002796{module, 0x06002796, f_06002796, 9};

namespace {
constexpr u32 kLeftLadder = 0x060025BE;
constexpr u32 kLogicalLadder = 0x06002796;

// Entries first, first + 2, ... up to step: single-bit shifts until step,
// then the wide shift of step (0 when the run ends in the return).
struct Run {
    u32 first, step, wide;
};
// An entry of the top counts: the mask and the rotations, in the ladder's order.
struct Rotation {
    u32 address, mask, rotations;
};
struct Ladder {
    bool left;
    Run runs[4];
    Rotation rotations[4];
};

constexpr Ladder kLeft{true,
                       {{0x060025BE, 0x060025CC, 0},
                        {0x060025D0, 0x060025DE, 8},
                        {0x060025E4, 0x060025F2, 16},
                        {0x060025F8, 0x060025FE, 24}},
                       {{0x06002606, 0x0F, 4}, {0x06002614, 0x07, 3}, {0x06002620, 0x03, 2}, {0x0600262A, 0x01, 1}}};
constexpr Ladder kLogical{false,
                          {{0x06002796, 0x060027A4, 0},
                           {0x060027A8, 0x060027B6, 8},
                           {0x060027BC, 0x060027CA, 16},
                           {0x060027D0, 0x060027D6, 24}},
                          {{0x060027DE, 0x0F, 4}, {0x060027EC, 0x07, 3}, {0x060027F8, 0x03, 2}, {0x06002802, 0x01, 1}}};

// The ladder's code from entry at through its return; false when at is no entry.
bool run_ladder(SH2Context& ctx, const Ladder& l, u32 at) {
    u32& v = ctx.r[0];
    bool found = false;
    for (const Run& run : l.runs) {
        if (at < run.first || at > run.step || (at & 1) != 0) continue;
        for (u32 n = (run.step - at) / 2; n != 0; n--) {
            ctx.t = l.left ? v >> 31 : v & 1;
            v = l.left ? v << 1 : v >> 1;
        }
        v = l.left ? v << run.wide : v >> run.wide;
        found = true;
    }
    for (const Rotation& rot : l.rotations) {
        if (at != rot.address) continue;
        // The left ladder masks first and rotates right; the logical one
        // rotates left and masks after.
        if (l.left) v &= rot.mask;
        for (u32 n = 0; n < rot.rotations; n++) {
            ctx.t = l.left ? v & 1 : v >> 31;
            v = l.left ? (v >> 1 | ctx.t << 31) : (v << 1 | ctx.t);
        }
        if (!l.left) v &= rot.mask;
        found = true;
    }
    if (!found) return false;
    ctx.r[2] = pop(ctx);
    rts(ctx);
    return true;
}

// Follows the entry of the table byte for the count in r1.
void enter_ladder(SH2Context& ctx, const Ladder& l, u32 base, u32 table) {
    u32* r = ctx.r;
    r[2] = lds8(table + r[1]);
    r[1] = base + r[2];
    if (!run_ladder(ctx, l, r[1])) jump_via(ctx, r[1]);
}
} // namespace

void f_06002594(SH2Context& ctx) {
    enter(ctx, r_06002594);
    u32* r = ctx.r;
    push(ctx, r[2]);
    ctx.t = i32(r[1]) >= 0;
    r[2] = 32;
    if (!ctx.t) {
        r[2] = pop(ctx);
        return rts(ctx);
    }
    ctx.t = i32(r[1]) >= i32(r[2]);
    if (ctx.t) {
        r[0] = 0;
        r[2] = pop(ctx);
        return rts(ctx);
    }
    enter_ladder(ctx, kLeft, kLeftLadder, kLeftShiftTable);
}

void f_06002778(SH2Context& ctx) {
    enter(ctx, r_06002778);
    enter_ladder(ctx, kLogical, kLogicalLadder, kLogicalShiftTable);
}

void f_060025BE(SH2Context& ctx) {
    enter(ctx, r_060025BE);
    run_ladder(ctx, kLeft, kLeftLadder);
}

void f_06002796(SH2Context& ctx) {
    enter(ctx, r_06002796);
    run_ladder(ctx, kLogical, kLogicalLadder);
}

void f_060026D2(SH2Context& ctx) {
    enter(ctx, r_060026D2);
    top_byte_with_fill(ctx);
    ctx.r[2] = pop(ctx);
    rts(ctx);
}

// Table bytes the module lists as routines: nothing runs there.
void f_06002574(SH2Context& ctx) { enter(ctx, r_06002574); }
void f_0600264C(SH2Context& ctx) { enter(ctx, r_0600264C); }
void f_0600274C(SH2Context& ctx) { enter(ctx, r_0600274C); }

} // namespace p_services
