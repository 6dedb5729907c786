// The ranking name filter: a finished name is matched against the game's
// eight patterns and replaced by the first match's replacement name.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

// Compares three-byte names with three-byte patterns on three levels: a single byte, a whole
// pattern and the list of patterns. Each level takes its arguments in r4 and r5 and reads the
// verdict of the level below from r0. The two comparing levels return 0 for a match, while the
// list level rewrites the caller's name in place and returns 0 when nothing matched.
Routine r_0600AAA4{module, 0x0600AAA4, f_0600AAA4, 18};
Routine r_0600AACA{module, 0x0600AACA, f_0600AACA, 28};
Routine r_0600AB02{module, 0x0600AB02, f_0600AB02, 50};

namespace {
constexpr u32 kPatterns = 0x060612CC;
constexpr u32 kReplacements = 0x060612E4;
constexpr u32 kPatternCount = 8;
constexpr u32 kNameBytes = 3;
constexpr u32 kWildcard = 42;
constexpr u32 kFirstLetter = 65; // the wildcard stands for every code below it
constexpr u32 kNoMatch = 0xFFFFFFFF;
} // namespace

void f_0600AAA4(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600AAA4);
    u32* r = ctx.r;
    const u32 n = r[4] & 0xFF, p = r[5] & 0xFF;
    // A pattern byte of 42 accepts codes 0 to 64, so it matches 64, the filler the name entry puts
    // in unused slots, but not 65.
    const bool match = p == kWildcard ? n < kFirstLetter : n == p;
    r[0] = match ? 0 : kNoMatch;
    rts(ctx);
}

void f_0600AACA(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600AACA);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    u32 result = 0;
    for (u32 i = 0; i < kNameBytes; i++) {
        r[4] = ld8(r[14] + i);
        r[5] = ld8(r[13] + i);
        branch_poll(ctx, tm);
        call(ctx, f_0600AAA4, 0x0600AADC + 8 * i);
        if (r[0] != 0) {
            result = kNoMatch;
            break;
        }
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0600AB02(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600AB02);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    u32 result = 0;
    for (r[13] = 0; r[13] < kPatternCount; r[13]++) {
        r[4] = r[14];
        // Index 2 gives 0x060612D2. The eight patterns end exactly where the replacements start,
        // so a ninth would read replacement bytes.
        r[5] = kPatterns + kNameBytes * r[13];
        branch_poll(ctx, tm);
        call(ctx, f_0600AACA, 0x0600AB18);
        if (r[0] == 0) {
            const u32 replacement = kReplacements + kNameBytes * r[13];
            for (u32 i = 0; i < kNameBytes; i++)
                st8(r[14] + i, ld8(replacement + i));
            result = kNoMatch;
            // Stopping here keeps the new name from being tested against the later patterns.
            break;
        }
        branch_poll(ctx, tm);
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
