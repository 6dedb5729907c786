// The top two rows of the status display: each player's label and score, and
// the caption with the top score (in the stage ranking mode, the best score of
// the stage's ranking). A printed score is recorded as shown so that the
// per-frame update reprints it only when it changes.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06022C46{module, 0x06022C46, f_06022C46, 49};
Routine r_06022CA8{module, 0x06022CA8, f_06022CA8, 86};
Routine r_06022D54{module, 0x06022D54, f_06022D54, 53};

namespace {
using namespace status;

constexpr u32 kScorePlaces[2] = {0x84, 0xBC};
constexpr u32 kLabelPlaces[2] = {0x04, 0x3C};
constexpr u32 kLabelTexts[2] = {kPlayerLabels, 0x0606D876};
constexpr u32 kCaptionPlace = 0x20;
constexpr u32 kTopScorePlace = 0xA0;
constexpr u32 kStageRankingMode = 7;

// The formatted print of one long with the score format at r4.
void print_score(SH2Context& ctx, const Timing& tm, u32 value, u32 ret) {
    push(ctx, value);
    push(ctx, kScoreFormat);
    polled_call(ctx, tm, f_060116BE, ret);
    ctx.r[15] += 8;
}

// The score print and its record as shown, for player r14 (0 or 1).
void score_and_record(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[4] = ld32(kTextPlane) + kScorePlaces[r[14]];
    print_score(ctx, tm, ld32(kPlayerScores + 4 * r[14]), ret);
    block(ctx, tm, 6);
    st32(kShownScores + 4 * r[14], ld32(kPlayerScores + 4 * r[14]));
}
} // namespace

void f_06022C46(SH2Context& ctx) {
    enter(ctx, r_06022C46);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFFFF;
    if (r[14] <= 1) score_and_record(ctx, tm, 0x06022C7C);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06022CA8(SH2Context& ctx) {
    enter(ctx, r_06022CA8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFFFF;
    if (r[14] <= 1) {
        block(ctx, tm, 6);
        r[4] = ld32(kTextPlane) + kLabelPlaces[r[14]];
        r[5] = kLabelTexts[r[14]];
        polled_call(ctx, tm, f_06011418, 0x06022CC4);
        score_and_record(ctx, tm, 0x06022CE0);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06022D54(SH2Context& ctx) {
    enter(ctx, r_06022D54);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[4] = ld32(kTextPlane) + kCaptionPlace;
    r[5] = kTopCaption;
    polled_call(ctx, tm, f_06011418, 0x06022D66);
    block(ctx, tm, 8);
    r[4] = ld32(kTextPlane) + kTopScorePlace;
    u32 value;
    if (ld8(kModeByte) == kStageRankingMode) {
        block(ctx, tm, 16);
        ctx.macl = u32(i32(i16(ld16(kDifficultyWord))) * i32(kRankingBlockSize));
        const u32 block_offset = exts16(ctx.macl);
        ctx.macl = u32(i32(i16(ld16(kStageIndex))) * i32(kStageRankingSize));
        value = ld32(kScoresSave + block_offset + exts16(ctx.macl) + 4);
    } else {
        block(ctx, tm, 3);
        value = ld32(kTopScore);
    }
    print_score(ctx, tm, value, 0x06022DAA);
    block(ctx, tm, 5);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
