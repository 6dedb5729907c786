// The ship's lean in normal flight: the bank word steps toward the side the
// ship moves to and settles back to level when it moves slowly or the weapon
// pose is requested; a sharp reversal against a standing lean turns into a
// roll. The pattern of a bank index comes from a 64-entry table.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601C992{module, 0x0601C992, f_0601C992, 152};
Routine r_0601CAC2{module, 0x0601CAC2, f_0601CAC2, 47};

namespace {
constexpr i32 kFastSideways = 0x10000;
constexpr i32 kReversalLean = 35;
constexpr i32 kLeanLimit = 51;
constexpr i32 kBankStep = 0x80;
constexpr i32 kFullBank = 0x800;
constexpr i32 kLeanSettle = 4;
constexpr i32 kBankSettle = 0x40;
constexpr u32 kBankPatternCount = 64;

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}

// Moves a signed word toward 0 by step, to 0 once its magnitude is below it.
void settle(SH2Context& ctx, const Timing& tm, u32 at, i32 step, u32 ret) {
    const i32 v = i32(lds16(at));
    const i32 m = i32(absolute(ctx, tm, u32(v), ret));
    block(ctx, tm, 6);
    if (m < step) {
        st16(at, 0);
    } else {
        block(ctx, tm, 3);
        st16(at, u32(v > 0 ? v - step : v + step));
    }
}
} // namespace

void f_0601C992(SH2Context& ctx) {
    enter(ctx, r_0601C992);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 lean_at = s + ship_slot::kCounter, bank_at = s + ship_slot::kBank;

    const i32 m = i32(absolute(ctx, tm, r[5], 0x0601C9A4));
    u32 result = 0;
    block(ctx, tm, 8);
    if (m >= kFastSideways && (ld16(s + ship_slot::kWeaponFlags) & kPoseRequest) == 0) {
        const i32 lean = i32(lds16(lean_at));
        if (i32(ld32(r[15])) > 0) {
            block(ctx, tm, 5);
            if (lean <= -kReversalLean) {
                result = 1;
            } else {
                if (lean < kLeanLimit) st16(lean_at, u32(lean + 1));
                block(ctx, tm, 8);
                st16(bank_at, u32(i32(lds16(bank_at)) + kBankStep));
                if (i32(lds16(bank_at)) > kFullBank) st16(bank_at, kFullBank);
            }
        } else {
            block(ctx, tm, 5);
            if (lean >= kReversalLean) {
                result = 0xFFFFFFFF;
            } else {
                if (lean > -kLeanLimit) st16(lean_at, u32(lean - 1));
                block(ctx, tm, 8);
                st16(bank_at, u32(i32(lds16(bank_at)) - kBankStep));
                if (i32(lds16(bank_at)) < -kFullBank) st16(bank_at, u32(-kFullBank));
            }
        }
    } else {
        settle(ctx, tm, lean_at, kLeanSettle, 0x0601CA6A);
        settle(ctx, tm, bank_at, kBankSettle, 0x0601CA96);
    }
    block(ctx, tm, 6);
    r[0] = result;
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601CAC2(SH2Context& ctx) {
    enter(ctx, r_0601CAC2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // The table is read from a copy on the stack, as the game keeps it.
    block(ctx, tm, 4);
    r[15] -= kBankPatternCount;
    for (u32 k = 0; k < kBankPatternCount; k += 4) {
        block(ctx, tm, 6);
        st32(r[15] + k, ld32(kBankPatterns + k));
        if (k + 4 < kBankPatternCount) branch_poll(ctx, tm);
    }
    block(ctx, tm, 8);
    const u32 i = ld16(r[4] + ship_slot::kBankIndex) & (kBankPatternCount - 1);
    r[0] = lds8(r[15] + i) + 1;
    r[15] += kBankPatternCount;
    rts(ctx);
}

} // namespace p_mnk
