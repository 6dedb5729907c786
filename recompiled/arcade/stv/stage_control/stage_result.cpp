// The stage result message at the end of a boss fight, and the removal of
// every briefing, caption and message object at once. The result message
// takes one of slots 0-6, prints the share of the stage's counted enemies
// left alive, and plays its first frame by entering its handler in place of
// returning, so the handler returns to this routine's caller.
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0603764A{module, 0x0603764A, f_0603764A, 405};
Routine r_06037A3A{module, 0x06037A3A, f_06037A3A, 29};

namespace {
using namespace stage_control;

constexpr u32 kJapaneseHandler = 0x0603566E;
constexpr u32 kStreamHandler = 0x060240B8;
constexpr u32 kResultSlots = 7;
constexpr u32 kStreamItem = 65;
constexpr u32 kStreamChunk = 0x800;
constexpr u32 kStreamStage = 6;
constexpr u32 kPictureStage = 6;
// Kept in r13 across the removals, as the game keeps it.
constexpr u32 kRemoveKind = 0x06005E78;

// Scripts by stage, for outcomes 1 (every enemy destroyed), 2 (boss
// destroyed) and 3 (boss not destroyed).
constexpr u32 kEnglishScripts[6][3] = {
    {0x060ECAE8, 0x060ECB58, 0x060ECBCC}, {0x060E8B7C, 0x060E8BF0, 0x060E8C64},
    {0x060EEE7C, 0x060EEEEC, 0x060EEF60}, {0x060EABFC, 0x060EAC6C, 0x060EACE0},
    {0x060EFD8C, 0x060EFDFC, 0x060EFE6C}, {0x060F8268, 0x060F82D8, 0x060F834C},
};
constexpr u32 kJapaneseScripts[6][3] = {
    {0x060EA0E8, 0x060EA144, 0x060EA1C0}, {0x0606871C, 0x06068778, 0x060687F8},
    {0x060ED454, 0x060ED4B0, 0x060ED530}, {0x060E7AAC, 0x060E7B08, 0x060E7B88},
    {0x060EDD3C, 0x060EDD98, 0x060EDE14}, {0x06071C2C, 0x06071C90, 0x06071D08},
};
// The Japanese pictures of stage s are in VDP2 item 46 + 4 (s - 1).
constexpr u32 kFirstPictureItem = 46;

// The destroyed share in whole percent: at least 1 once anything was
// destroyed, at most 100, 0 when nothing was counted.
i32 destroyed_share(SH2Context& ctx, const Timing& tm) {
    const u32 counted = ld32(kEnemiesAppeared);
    if (counted == 0) return 0;
    const u32 destroyed = ld32(kEnemiesDestroyed);
    ctx.r[5] = destroyed;
    ctx.r[1] = 100 * destroyed;
    ctx.r[0] = counted;
    polled_call(ctx, tm, f_06053098, 0x060376A2);
    i32 p = i32(ctx.r[0]);
    if (p == 0 && destroyed != 0) p = 1;
    if (p > 100) p = 100;
    return p;
}

u32 outcome(i32 p, u32 flag) {
    if (p >= 100) return 1;
    return flag == 0 ? 2 : 3;
}

void stream_pictures(SH2Context& ctx, const Timing& tm) {
    ctx.r[4] = kStreamHandler;
    ctx.r[5] = kResultSlots;
    ctx.r[6] = kResultSlots;
    polled_call(ctx, tm, f_06005CD8, 0x0603782E);
    const u32 t = ctx.r[0];
    if (t == 0) return;
    st16(t + stage_background::item_stream::kItem, kStreamItem);
    st16(kKeptGraphicsItem, kStreamItem);
    st32(t + stage_background::item_stream::kChunk, kStreamChunk);
}

} // namespace

void f_0603764A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603764A);
    u32* r = ctx.r;
    open_frame(ctx, 0);
    const u32 flag = r[4];
    r[4] = ld32(kLanguageWord) != 0 ? kStageMessageHandler : kJapaneseHandler;
    r[5] = 0;
    r[6] = kResultSlots;
    polled_call(ctx, tm, f_06005D8C, 0x06037674);
    const u32 s = r[0];
    if (s == 0) {
        close_frame(ctx, 0);
        return;
    }
    st8(s + object::kKind, kBriefingKind);
    const i32 p = destroyed_share(ctx, tm);
    push(ctx, 0xEC00);
    r[4] = 0;
    r[5] = 4;
    r[6] = kColumns;
    r[7] = 22;
    polled_call(ctx, tm, f_060371B4, 0x060376E0);
    st8(s + message::kByte90, 0);
    st8(s + message::kByte91, 0);
    st32(s + message::kPercent, u32(100 - p));
    st16(s + message::kTimer, 0);
    st16(s + message::kSound, 0);
    const bool english = ld32(kLanguageWord) != 0;
    r[15] += 4;
    const u32 o = outcome(p, flag);
    if (english) {
        st16(s + message::kDelay, 0);
        st16(s + message::kFontItem, kFontItem);
        st16(s + message::kItem, 0xEC00);
        st16(s + message::kPage, 0);
        const u32 stage = ld32(kCurrentStage);
        r[0] = stage;
        if (stage < 1 || stage > 6) {
            st8(s + object::kKind, 0);
            close_frame(ctx, 0);
            return;
        }
        st32(s + message::kScript, kEnglishScripts[stage - 1][o - 1]);
    } else {
        st16(s + message::kDelay, 8);
        const u32 stage = ld32(kCurrentStage);
        if (stage == kStreamStage) stream_pictures(ctx, tm);
        if (stage >= 1 && stage <= kPictureStage) {
            st16(s + message::kItem, kFirstPictureItem + 4 * (stage - 1));
            st32(s + message::kScript, kJapaneseScripts[stage - 1][o - 1]);
            st16(s + message::kPage, o);
        }
    }
    r[4] = s;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    branch_poll(ctx, tm);
    jump_via(ctx, ld32(r[4] + object::kHandler));
}

void f_06037A3A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06037A3A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = kRemoveKind;
    r[14] = kObjectSlots;
    constexpr u32 kKinds[] = {0xE2, 0xE3, 0xE4, 0xE5, kBriefingKind};
    u32 ret = 0x06037A4E;
    for (u32 kind : kKinds) {
        r[4] = kind;
        r[5] = 0;
        r[6] = r[14];
        polled_call(ctx, tm, f_06005E78, ret);
        ret += 8;
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
