// The filter that entered names pass before they are stored: eight stored
// patterns (42 standing for any code below 65), each with its substitute.
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_0600AC9C{module, 0x0600AC9C, f_0600AC9C, 18};
Routine r_0600ACC2{module, 0x0600ACC2, f_0600ACC2, 28};
Routine r_0600ACFA{module, 0x0600ACFA, f_0600ACFA, 50};

namespace {
constexpr u32 kPatterns = 0x0606A110;
constexpr u32 kReplacements = 0x0606A128;
constexpr u32 kPatternCount = 8;
constexpr u32 kWildcard = 42;
constexpr u32 kFirstLetter = 65;
constexpr u32 kNoMatch = 0xFFFFFFFF;
} // namespace

// r4 entered code, r5 pattern byte; r0 0 on a match, -1 otherwise.
void f_0600AC9C(SH2Context& ctx) {
    enter(ctx, r_0600AC9C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 code = ctx.r[4] & 0xFF, pattern = ctx.r[5] & 0xFF;
    block(ctx, tm, 6);
    bool match;
    if (pattern == kWildcard) {
        block(ctx, tm, 4);
        match = code < kFirstLetter;
    } else {
        block(ctx, tm, 4);
        match = code == pattern;
    }
    ctx.r[0] = match ? 0 : kNoMatch;
    rts(ctx);
}

// r4 name, r5 pattern (three bytes each); stops at the first mismatch.
void f_0600ACC2(SH2Context& ctx) {
    enter(ctx, r_0600ACC2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 name = ctx.r[4], pattern = ctx.r[5];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    u32 result = 0;
    for (u32 k = 0; k < 3; k++) {
        block(ctx, tm, 6);
        set_arguments(ctx, ld8(name + k), ld8(pattern + k));
        polled_call(ctx, tm, f_0600AC9C, 0x0600ACDA);
        block(ctx, tm, 3);
        if (ctx.r[0] != 0) {
            result = kNoMatch;
            break;
        }
        if (k < 2) branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// r4 name: replaced by the substitute of the first pattern it matches.
void f_0600ACFA(SH2Context& ctx) {
    enter(ctx, r_0600ACFA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 name = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    u32 result = 0;
    for (u32 k = 0; k < kPatternCount; k++) {
        block(ctx, tm, 6);
        set_arguments(ctx, name, kPatterns + 3 * k);
        polled_call(ctx, tm, f_0600ACC2, 0x0600AD14);
        block(ctx, tm, 3);
        if (ctx.r[0] == 0) {
            block(ctx, tm, 12);
            for (u32 i = 0; i < 3; i++)
                st8(name + i, ld8(kReplacements + 3 * k + i));
            result = kNoMatch;
            break;
        }
        if (k + 1 < kPatternCount) branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
