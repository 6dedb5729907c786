// The stage result message: the stage's destruction ratio from the enemy
// tally, a caption object in slots 0-6 with the stage's message for the
// outcome, the message area blanked, and the object's first run.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_0603B0F2{module, 0x0603B0F2, f_0603B0F2, 394};

namespace {

// The message scripts by stage: full destruction, outcome 0, other outcome.
struct Messages {
    u32 japanese[3], english[3];
};
constexpr Messages kMessages[6] = {
    {{0x060EA1EC, 0x060EA248, 0x060EA2C4}, {0x060ECBE8, 0x060ECC58, 0x060ECCCC}},
    {{0x06071A64, 0x06071AC0, 0x06071B40}, {0x060E8C68, 0x060E8CDC, 0x060E8D50}},
    {{0x060ED558, 0x060ED5B4, 0x060ED634}, {0x060EEF8C, 0x060EEFFC, 0x060EF070}},
    {{0x060E7C04, 0x060E7C60, 0x060E7CE0}, {0x060EAD5C, 0x060EADCC, 0x060EAE40}},
    {{0x060EDE34, 0x060EDE90, 0x060EDF0C}, {0x060EFECC, 0x060EFF3C, 0x060EFFAC}},
    {{0x060764B4, 0x06076518, 0x06076590}, {0x060F5B3C, 0x060F5BAC, 0x060F5C20}},
};
constexpr u32 kFirstPictureItem = 46;
constexpr u32 kEnglishFontItem = 129;
constexpr u32 kStreamStage = 6;

void leave(SH2Context& ctx) {
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

} // namespace

void f_0603B0F2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603B0F2);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603B0F2, 0x0603B10E, 20});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4]; // outcome
    const bool english = ld32(kTextLanguage) != 0;
    r[4] = english ? kEnglishCaptionHandler : kJapaneseCaptionHandler;
    r[5] = 0;
    r[6] = 7;
    polled_call(ctx, tm, f_06007CEC, 0x0603B112);
    block(ctx, tm, {0x0603B112, 0x0603B116, 3});
    r[13] = r[0];
    const u32 obj = r[13];
    if (obj == 0) {
        block(ctx, tm, {0x0603B118, 0x0603B11C, 4});
        leave(ctx);
        return rts(ctx);
    }
    block(ctx, tm, {0x0603B11E, 0x0603B12A, 10});
    st8(obj + slot::kKind, message_kind::kCaption);
    const u32 counted = ld32(kEnemiesAppeared);
    u32 ratio = 0;
    if (counted != 0) {
        block(ctx, tm, {0x0603B12C, 0x0603B138, 10});
        const u32 destroyed = ld32(kEnemiesDestroyed);
        r[1] = destroyed * 100;
        r[0] = counted;
        polled_call(ctx, tm, f_06056594, 0x0603B13C);
        block(ctx, tm, {0x0603B13C, 0x0603B146, 7});
        ratio = r[0];
        // Any destroyed enemy counts at least one percent.
        if (ratio == 0 && ld32(kEnemiesDestroyed) != 0) ratio = 1;
    }
    block(ctx, tm, {0x0603B148, 0x0603B14E, 5});
    if (i32(ratio) > 100) ratio = 100;
    r[12] = ratio;
    block(ctx, tm, {0x0603B150, 0x0603B15E, 10});
    push(ctx, 0xEC00);
    r[4] = 0;
    r[5] = 4;
    r[6] = text_layer::kColumns;
    r[7] = 22;
    polled_call(ctx, tm, f_0603AC5C, 0x0603B162);
    r[15] += 4;
    block(ctx, tm, {0x0603B162, 0x0603B17A, 18});
    st8(obj + caption::kCleared144, 0);
    st8(obj + caption::kCleared145, 0);
    st32(obj + caption::kValue, 100 - ratio);
    st16(obj + caption::kWait, 0);
    st16(obj + caption::kSound, 0);
    const u32 stage = ld32(kStagePhase);
    const bool known = stage >= 1 && stage <= 6;
    // The ratio decides first: a full destruction whatever the outcome.
    const u32 which = ratio == 100 ? 0 : r[14] == 0 ? 1 : 2;
    if (english) {
        block(ctx, tm, {0x0603B17C, 0x0603B190, 14});
        st16(obj + caption::kDelay, 0);
        st16(obj + caption::kFontItem, kEnglishFontItem);
        st16(obj + caption::kWord24, kPercentAttribute);
        st16(obj + caption::kBlock, 0);
        if (!known) {
            // No message for this stage: the slot is given back unrun.
            block(ctx, tm, {0x0603B2F0, 0x0603B2F6, 5});
            st8(obj + slot::kKind, 0);
            leave(ctx);
            return rts(ctx);
        }
        block(ctx, tm, {0x0603B192, 0x0603B1B0, 16});
        st32(obj + caption::kScript, kMessages[stage - 1].english[which]);
    } else {
        block(ctx, tm, {0x0603B300, 0x0603B308, 6});
        st16(obj + caption::kDelay, 8);
        if (stage == kStreamStage) {
            // The Japanese handler waits for this stream before its start.
            block(ctx, tm, {0x0603B30A, 0x0603B30E, 3});
            r[4] = 1;
            polled_call(ctx, tm, f_06012592, 0x0603B312);
        }
        if (known) {
            block(ctx, tm, {0x0603B312, 0x0603B340, 24});
            st16(obj + caption::kWord24, kFirstPictureItem + 4 * (stage - 1));
            st16(obj + caption::kBlock, which + 1);
            st32(obj + caption::kScript, kMessages[stage - 1].japanese[which]);
        }
    }
    // The handler's return goes straight back to this routine's caller.
    block(ctx, tm, {0x0603B4A8, 0x0603B4B8, 14});
    leave(ctx);
    r[4] = obj;
    jump_via(ctx, ld32(obj + slot::kHandler));
}

} // namespace p_mnk
