// A sprite that takes its pattern, colour, size and follow flag from one entry
// of a parameter table, stays for a number of frames (0: for good) and is
// queued in draw state 11 each frame; a following one rides at the depth of
// scenery entry 4 and marks in its colour word when that depth is far out.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_0602EA98{module, 0x0602EA98, f_0602EA98, 110};

namespace {
constexpr u32 kParameters = 0x0606FC58; // 8 bytes an entry: pattern, colour, size, follow flag
constexpr u32 kTablePatterns = 0x06075D08;
constexpr u32 kFollowedEntry = 4;

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602EA98(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602EA98);
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 11);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        c.run(0x0E, 0x32, 12);
        c.run(0x34, 0x4E, 26);
        st16(r[14] + enemy_slot::kDrawFlags, 0x80);
        st32(r[14] + enemy_slot::kPatternTable, kTablePatterns);
        const u32 entry = kParameters + 8 * lds16(r[14] + enemy_slot::kWordA);
        st16(r[14] + 16 + helper_record::kPattern, ld16(entry));
        st16(r[14] + kColour, ld16(entry + 2));
        st16(r[14] + kScale, ld16(entry + 4));
        st16(r[14] + b_slot::kScriptFlags, ld16(entry + 6));
        st8(r[14] + enemy_slot::kPlayerBits, 0);
        st8(r[14] + enemy_slot::kHitClass, 0);
        st16(r[14] + kHeading, 0);
        if (lds16(r[14] + b_slot::kScriptFlags) == 1) {
            c.run(0x50, 0x56, 5);
            c.call(f_06015654, 0x56, r[14], kFollowedEntry);
            c.run(0x5A, 0x5C, 2);
            c.call(f_060156D8, 0x5C, r[14]);
        }
        c.run(0x60, 0x6A, 9);
        st8(r[14] + slot::kPhase, 1);
        return leave(ctx);
    }
    if (phase != 1) {
        c.run(0x6C, 0x74, 7);
        return leave(ctx);
    }
    c.run(0x76, 0x7C, 6);
    const u32 life = ld16(r[14] + enemy_slot::kWordB);
    if (life != 0) {
        c.run(0x7E, 0x86, 7);
        st16(r[14] + enemy_slot::kWordB, life - 1);
        if (((life - 1) & 0xFFFF) == 0) {
            c.run(0x88, 0x8A, 3);
            free_slot(r[14]);
            return leave(ctx);
        }
    }
    c.run(0x8C, 0x92, 6);
    if (lds16(r[14] + b_slot::kScriptFlags) == 1) {
        c.run(0x94, 0x96, 2);
        c.call(f_060156A0, 0x96, r[14]);
        c.run(0x9A, 0x9C, 2);
        c.call(f_0602AA2A, 0x9C, r[14] + 16);
    }
    c.run(0xA0, 0xA8, 7);
    r[4] = r[14] + 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_0600F1BC);
}

} // namespace p_mnk
