// The stage's spawn limits: the enemy generators ask whether the boss area's
// slots have room, counting some kinds at a weight that rises with the game's
// progress against a limit that does too; -1 is room, 0 none.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_arcade_3 {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 45};
Routine r_060E005A{module, 0x060E005A, f_060E005A, 74};

namespace {
// Weights by game_progress >> 5 (bytes) and limits by game_progress >> 4
// (signed longs), from the image.
constexpr u32 kKindCbWeights = 0x060E7568, kKindCaWeights = 0x060E7570;
constexpr u32 kShortCountLimits = 0x060E7578, kFullCountLimits = 0x060E75B8;

u32 weight(u32 table) {
    return ld8(table + (ld32(kStageGameProgress) >> 5));
}
u32 limit(u32 table) {
    return ld32(table + 4 * (ld32(kStageGameProgress) >> 4));
}
u32 count(const Calls& c, u32 at, u32 kind) {
    return c.call(p_stv::f_06013978, at, kind);
}
u32 answer(u32 limit, u32 sum) {
    return i32(limit) >= i32(sum) ? 0xFFFFFFFF : 0;
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    pr_frame(ctx, r_060E0000, [](const Calls& c) {
        const u32 a = count(c, 0x0C, 0x90);
        const u32 b = count(c, 0x16, 0xCB);
        const u32 w = weight(kKindCbWeights);
        c.ctx.r[0] = answer(limit(kShortCountLimits), a + b * w);
    });
}

void f_060E005A(SH2Context& ctx) {
    pr_frame(ctx, r_060E005A, [](const Calls& c) {
        u32 sum = count(c, 0x0E, 0x90);
        sum += count(c, 0x18, 0xCD);
        sum += count(c, 0x22, 0x8E);
        sum += count(c, 0x2C, 0xCA) * weight(kKindCaWeights);
        sum += count(c, 0x40, 0xCC);
        sum += count(c, 0x4A, 0xCB) * weight(kKindCbWeights);
        c.ctx.r[0] = answer(limit(kFullCountLimits), sum);
    });
}

} // namespace p_arcade_3
