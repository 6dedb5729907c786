// The stage briefing object: in one run it picks the scene script of the
// stage, language and message variant, does the stage 7 set-up (item,
// palettes, the large enemy) and hands its own slot to the scene script
// object. Its entry is where the practise tools learn of a boss announcement;
// the hook point after the slot is in r14 is where a restored state's
// language is put right.
#include "recompiled/arcade/stv/stage_control/scene_script.h"

namespace p_stv {

Routine r_06033B10{module, 0x06033B10, f_06033B10, 485};

namespace {
using namespace stage_control;

constexpr u32 kVariant = 112;
constexpr u32 kSceneHandler = 0x06033EDA;
constexpr u32 kEnglishItem = 0x80, kJapaneseItem = 0x9F;
constexpr u32 kEnemyFirstSlot = 208, kEnemySlots = 48;

// English, Japanese.
struct Scripts {
    u32 english, japanese;
};
struct Row {
    i32 variant; // -1: any other
    Scripts scripts;
};
struct Stage {
    u32 stage;
    std::initializer_list<Row> rows;
};
const Stage kScripts[] = {
    {1, {{1, {0x060EA388, 0x060EA28C}}, {-1, {0x060EA31C, 0x060EA220}}}},
    {2, {{1, {0x06068968, 0x06068898}}, {-1, {0x06068928, 0x06068858}}}},
    {3, {{1, {0x060ED6A0, 0x060ED5D0}}, {-1, {0x060ED660, 0x060ED590}}}},
    {4, {{1, {0x060E7CF8, 0x060E7C28}}, {-1, {0x060E7CB8, 0x060E7BE8}}}},
    {5, {{1, {0x060EDF80, 0x060EDEB0}}, {-1, {0x060EDF40, 0x060EDE70}}}},
    {6,
     {{1, {0x0607232C, 0x06072180}},
      {2, {0x060723BC, 0x06072210}},
      {3, {0x060723BC, 0x06072268}},
      {4, {0x06072418, 0x060722C0}},
      {-1, {0x060722EC, 0x06072140}}}},
    {7, {{-1, {0x0607257C, 0x06072540}}}},
    {16, {{-1, {0x060724C8, 0x0607246C}}}},
    {17,
     {{1, {0x0606D880, 0x0607270C}},
      {2, {0x0606D900, 0x0607278C}},
      {3, {0x0606D980, 0x0607280C}},
      {-1, {0x0606D63C, 0x060725B8}}}},
};

// The script for the stage and variant, or 0 for a stage without one.
u32 choose(u32 stage, i32 variant, bool english) {
    for (const Stage& s : kScripts) {
        if (s.stage != stage) continue;
        for (const Row& row : s.rows)
            if (row.variant == -1 || row.variant == variant)
                return english ? row.scripts.english : row.scripts.japanese;
    }
    return 0;
}

void set_up(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    hook(ctx, kBriefingLanguageHook);
    st8(s + object::kKind, kSceneKind);
    const u32 stage = ld32(kCurrentStage);
    const bool english = ld32(kLanguageWord) != 0;
    const u32 script = choose(stage, i32(lds16(s + kVariant)), english);
    if (script == 0) return;
    const i32 variant = i32(lds16(s + kVariant));
    if (stage == 6 && variant == 4) {
        st8(s + object::kKind, 1);
        r[4] = 0;
        polled_call(ctx, tm, f_06037A3A, 0x06033C30);
        st8(s + object::kKind, kSceneKind);
    } else if (stage == kStage7) {
        r[4] = english ? kEnglishItem : kJapaneseItem;
        polled_call(ctx, tm, f_0601147C, 0x06033C4A);
        if (english) {
            r[4] = 0x06E0;
            r[5] = 0;
            polled_call(ctx, tm, f_060384DA, 0x06033C56);
            r[4] = 0x0640;
            r[5] = 3;
            polled_call(ctx, tm, f_060384DA, 0x06033C62);
        }
    }
    st32(s + scene_object::kScript, script);
    if (stage == kStage7) {
        r[4] = kLargeEnemy;
        r[5] = kEnemyFirstSlot;
        r[6] = kEnemySlots;
        polled_call(ctx, tm, f_06005D8C, 0x06033C7E);
    }
}
} // namespace

void f_06033B10(SH2Context& ctx) {
    hook(ctx, kBriefingEntry);
    const Timing tm = entry(ctx, r_06033B10);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
    };
    if (ld8(kModeByte) == kResultMode && ld32(kCurrentStage) != kStage7) {
        st8(s + object::kKind, 0);
        leave();
        return rts(ctx);
    }
    const u32 phase = ld8(s + object::kPhase);
    if (phase > 2) {
        if (phase == 3) st8(s + object::kKind, 0);
        leave();
        return rts(ctx);
    }
    if (phase < 2) set_up(ctx, tm, s);
    r[4] = kSceneHandler;
    r[5] = s;
    leave();
    branch_poll(ctx, tm); // a jump back to the activator
    jump(ctx, f_06005F68);
}

} // namespace p_stv
