// The event launcher: picks the event script of a scripted moment by stage,
// text language and variant, and one call later turns its own slot into the
// event-script object. Its entry is where the practise tools learn that the
// boss has been announced, and the hook point before the phase store is where
// the English option loads its briefing font.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

// The launcher runs as a small state machine on its slot's phase byte. Phases 0 and 1 choose the
// script, store it in the slot and move to phase 2; phase 2 may hold until a busy flag clears,
// then rewrites the slot's handler so that the event-script object takes over with the script
// already in place. Phase 3 just frees the slot. Mode 14 frees it before any phase is looked at,
// except in stage 7.
Routine r_060372B4{module, 0x060372B4, f_060372B4, 507};

namespace {
constexpr u32 kVariant = 0x70; // signed word, set by the spawner

struct StageScripts {
    u32 stage;
    u32 english[5], japanese[5]; // other variants, then variants 1 to 4
};
// 0 in a variant column: that variant takes the "other" script.
constexpr StageScripts kScripts[] = {
    {1, {0x060EA420, 0x060EA48C}, {0x060EA324, 0x060EA390}},
    {2, {0x06071C70, 0x06071CB0}, {0x06071BA0, 0x06071BE0}},
    {3, {0x060ED764, 0x060ED7A4}, {0x060ED694, 0x060ED6D4}},
    {4, {0x060E7E10, 0x060E7E50}, {0x060E7D40, 0x060E7D80}},
    {5, {0x060EE038, 0x060EE078}, {0x060EDF68, 0x060EDFA8}},
    {6,
     {0x06076B74, 0x06076BB4, 0x06076C44, 0x06076C44, 0x06076CA0},
     {0x060769C8, 0x06076A08, 0x06076A98, 0x06076AF0, 0x06076B48}},
    {7, {0x06076E04}, {0x06076DC8}},
    {16, {0x06076D50}, {0x06076CF4}},
    {17, {0x060E910C, 0x060E9350, 0x060E93D0, 0x060E9450}, {0x06076E40, 0x06076FA0, 0x06077020, 0x060770A0}},
};

// Stage 1 in English with variant 1 gives 0x060EA48C; variant 2 has no entry there and falls back
// to 0x060EA420. The variant is signed, so 0xFFFF is -1 and also takes the first column. A stage
// without a row gives 0.
u32 pick_script(u32 stage, bool english, u32 variant) {
    for (const StageScripts& s : kScripts) {
        if (s.stage != stage) continue;
        const u32* column = english ? s.english : s.japanese;
        const i32 v = i16(variant);
        if (v >= 1 && v <= 4 && column[v] != 0) return column[v];
        return column[0];
    }
    return 0;
}

// Pops in the reverse order of the entry's pushes but does not return, so the caller can still set
// registers before its rts.
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void stage_seven(SH2Context& ctx, const Timing& tm, bool english) {
    u32* r = ctx.r;
    r[4] = english ? 0x80 : 0x9F;
    polled_call(ctx, tm, f_06011A38, 0x060375E8);
    if (english) {
        r[4] = 0x6E0;
        r[5] = 0;
        polled_call(ctx, tm, f_0603BF6E, 0x060375F4);
        r[4] = 0x640;
        r[5] = 3;
        polled_call(ctx, tm, f_0603BF6E, 0x06037600);
    }
}

void pick(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block_at(ctx, tm, 0x060372EA, 0x06037300);
    st8(s + slot::kKind, event_kind::kScript);
    const bool english = ld32(kTextLanguage) != 0;
    const u32 stage = ld32(kStagePhase);
    const bool varies = (stage >= 1 && stage <= 6) || stage == 17;
    // Stages outside this set ignore the slot's variant word and use the first column.
    const u32 variant = varies ? ld16(s + kVariant) : 0;
    const u32 script = pick_script(stage, english, variant);
    if (stage == 6 && i16(variant) == 4) {
        st8(s + slot::kKind, 1);
        r[4] = 0;
        polled_call(ctx, tm, f_0603B4CE, 0x06037530);
        st8(s + slot::kKind, event_kind::kScript);
    }
    if (stage == 7) {
        stage_seven(ctx, tm, english);
        // The script is stored before the enemy's slot is requested and again on the common path
        // below, with the same value.
        st32(s + event_slot::kScript, script);
        r[4] = event_handler::kStageSevenEnemy;
        r[5] = kEnemyFirstSlot;
        r[6] = kEnemySlots;
        polled_call(ctx, tm, f_06007CEC, 0x06037620);
    }
    st32(s + event_slot::kScript, script);
    block_at(ctx, tm, 0x06037660, 0x06037668);
    // The phase and the slot address are taken back from r0 and r14 after the hook, so what the
    // hook leaves in those registers decides the store. Writing a constant 2 through s would
    // bypass it.
    r[0] = 2;
    hook(ctx, kLauncherHookPoint);
    st8(r[14] + slot::kPhase, r[0]);
}
} // namespace

void f_060372B4(SH2Context& ctx) {
    hook(ctx, event_handler::kLauncher);
    const Timing tm = helper_entry(ctx, r_060372B4);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x060372B4, 0x060372CE);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    if (ld8(kModeByte) == 14 && ld32(kStagePhase) != 7) {
        st8(s + slot::kKind, 0);
        leave(ctx);
        return rts(ctx);
    }
    const u32 phase = ld8(s + slot::kPhase);
    if (phase < 2) {
        pick(ctx, tm);
    } else if (phase == 3) {
        st8(s + slot::kKind, 0);
    } else if (phase == 2) {
        block_at(ctx, tm, 0x06037670, 0x06037690);
        // Only a nonzero variant in stages up to 6 waits: stage 3 with variant 1 holds while
        // kCh1Busy is nonzero, while stage 17 with variant 2 goes on at once.
        const bool waits = ld16(s + kVariant) != 0 && ld32(kStagePhase) <= 6;
        if (!waits || ld32(kCh1Busy) == 0) {
            // The saved registers are restored first, r14 among them, so the writes below go
            // through the local copy s.
            leave(ctx);
            r[4] = event_handler::kScript;
            r[5] = s;
            st8(s + slot::kKind, 1);
            // From here the slot's handler long names the script object, so the phase 1 stored
            // next is read by that handler and does not lead back to pick.
            st32(s + slot::kHandler, event_handler::kScript);
            st8(s + slot::kPhase, 1);
            st8(s + slot::kOwned3, 0);
            st8(s + slot::kOwned1, 0);
            return rts(ctx);
        }
    }
    leave(ctx);
    rts(ctx);
}

} // namespace p_mnk
