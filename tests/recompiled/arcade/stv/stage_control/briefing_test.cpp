// The stage briefing object: the script by stage, language and variant, the
// stage 7 and stage 6 extras, the phases and the hand-over.
#include "tests/recompiled/arcade/stv/stage_control/scene_fixture.h"

namespace stv_test {
namespace {

// Runs the briefing routine at 0x06033B10 on object slot 9 of the emulated memory, one call at a
// time, and compares the slot with what that call should leave there. Through brief() a test sets
// mode, stage, language, variant and phase, and the routine answers through the slot's script
// pointer, kind byte, phase byte and handler address. The routines it calls are replaced by
// recorders, so their order and arguments can be read from g_calls. The last part adds two hooks
// inside the routine to fix the point at which the language is read.
constexpr u32 kShow = 0x0601147C, kPalette = 0x060384DA, kRemoval = 0x06037A3A;
constexpr u32 kBriefing = slot_at(9);
// Put in the script field before a run. Finding it there afterwards means that the routine chose
// no script.
constexpr u32 kKept = 0x5A5A5A5A;

// Has to be sampled during the removal call: after the run the hand-over check expects kind 1 as
// well, so a later read could not tell what the removal saw.
inline u32 g_kind_at_removal;

class Briefing : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        record<kShow>();
        record<kPalette>();
        stand_in(kRemoval, [](SH2Context& c) {
            g_kind_at_removal = ld8(kBriefing);
            g_calls.push_back({kRemoval, c.r[4], 0, 0, 0});
            rts(c);
        });
        g_kind_at_removal = 0;
    }
    // Rebuilds the slot as a live object (kind 1) whose handler is still the briefing routine, so
    // that no field from an earlier case decides the result. Calls are cleared here too, which
    // makes g_calls describe one run.
    void brief(u32 stage, bool english, i16 variant, u8 phase = 0, u8 mode = 6) {
        g_calls.clear();
        put8(p_stv::kModeByte, mode);
        put32(p_stv::kCurrentStage, stage);
        // The memory is big-endian, so the English flag 1 sits in the first byte of the word.
        put32(p_stv::kLanguageWord, english ? 0x01000000 : 0);
        put8(kBriefing, 1);
        put32(kBriefing + 4, 0x06033B10);
        put8(kBriefing + 2, phase);
        // The variant is a signed halfword: -1 is stored as 0xFFFF, and the table expects it to
        // pick the same stage 6 script as other variants without an entry of their own.
        put16(kBriefing + 112, u16(variant));
        put32(kBriefing + so::kScript, kKept);
        ctx.r[4] = kBriefing;
        mark_saved();
        run(p_stv::f_06033B10);
        expect_saved();
    }
    // After the hand-over the slot is still alive, but the handler at +4 is another routine and
    // the phase starts at 1 for it.
    void expect_handed_over() {
        EXPECT_EQ(get8(kBriefing), 1u);
        EXPECT_EQ(get32(kBriefing + 4), 0x06033EDAu);
        EXPECT_EQ(get8(kBriefing + 2), 1u);
    }
};

TEST_F(Briefing, TheScriptByStageLanguageAndVariant) {
    struct Case {
        u32 stage;
        bool english;
        i16 variant;
        u32 script;
    };
    // In stage 6, English variants 2 and 3 share one script while the other language has one for
    // each. Variants 0 and 5 take the default. Stages 0, 8 and 18 have no script, so the field
    // keeps its marker, yet the hand-over still happens.
    const Case cases[] = {
        {1, true, 1, 0x060EA388},  {1, false, 0, 0x060EA220},  {2, true, 2, 0x06068928},
        {3, false, 1, 0x060ED5D0}, {4, true, 0, 0x060E7CB8},   {5, false, -1, 0x060EDE70},
        {6, true, 0, 0x060722EC},  {6, true, 5, 0x060722EC},   {6, false, -1, 0x06072140},
        {6, true, 2, 0x060723BC},  {6, true, 3, 0x060723BC},   {6, false, 2, 0x06072210},
        {6, false, 3, 0x06072268}, {6, true, 1, 0x0607232C},   {16, true, 1, 0x060724C8},
        {16, false, 7, 0x0607246C}, {17, true, 3, 0x0606D980}, {17, false, 0, 0x060725B8},
        {0, true, 0, kKept},       {8, false, 1, kKept},       {18, true, 1, kKept},
    };
    for (const Case& c : cases) {
        brief(c.stage, c.english, c.variant);
        EXPECT_EQ(get32(kBriefing + so::kScript), c.script) << c.stage << " " << c.english << " " << c.variant;
        expect_handed_over();
        EXPECT_TRUE(calls_to(kShow).empty());
        EXPECT_TRUE(calls_to(kRemoval).empty());
    }
}

TEST_F(Briefing, StageSevenLoadsItsItemPalettesAndEnemy) {
    for (bool english : {true, false}) {
        // Kind 0 marks a slot as free. The first round's enemy takes slot 208, so the range must
        // be freed before the second language runs.
        for (u32 n = 208; n < 256; n++)
            put8(slot_at(n), 0);
        brief(7, english, 3, 1, 12); // mode 12 does not stop stage 7
        EXPECT_EQ(get32(kBriefing + so::kScript), english ? 0x0607257Cu : 0x06072540u);
        ASSERT_EQ(calls_to(kShow).size(), 1u);
        EXPECT_EQ(calls_to(kShow)[0].r4, english ? 0x80u : 0x9Fu);
        const std::vector<Call> palettes = calls_to(kPalette);
        if (english) {
            // The order counts as well as the number: 0x06E0 goes with 0, then 0x0640 with 3. The
            // other language loads no palette at all.
            ASSERT_EQ(palettes.size(), 2u);
            EXPECT_EQ(palettes[0].r4, 0x06E0u);
            EXPECT_EQ(palettes[0].r5, 0u);
            EXPECT_EQ(palettes[1].r4, 0x0640u);
            EXPECT_EQ(palettes[1].r5, 3u);
        } else {
            EXPECT_TRUE(palettes.empty());
        }
        EXPECT_EQ(get32(slot_at(208) + 4), 0x0603CCE8u);
        expect_handed_over();
    }
    // The enemy slots all taken: no enemy, the hand-over all the same.
    for (u32 n = 208; n < 256; n++)
        put8(slot_at(n), 1);
    // The earlier rounds left the enemy's handler in this field. Zeroing it lets the check below
    // show that nothing was written over a taken slot.
    put32(slot_at(208) + 4, 0);
    brief(7, false, 0);
    EXPECT_EQ(get32(slot_at(208) + 4), 0u);
    expect_handed_over();
}

TEST_F(Briefing, StageSixVariantFourRemovesTheOtherMessagesFirst) {
    brief(6, false, 4);
    ASSERT_EQ(calls_to(kRemoval).size(), 1u);
    EXPECT_EQ(calls_to(kRemoval)[0].r4, 0u);
    EXPECT_EQ(g_kind_at_removal, 1u); // so that the removal leaves it
    EXPECT_EQ(get32(kBriefing + so::kScript), 0x060722C0u);
    expect_handed_over();
}

TEST_F(Briefing, ModeTwelveAndThePhases) {
    struct Case {
        u8 mode, phase;
        u32 stage;
        u8 kind;
        u32 handler, script;
    };
    // Freeing clears the kind byte but leaves handler and script as they were. That is why the
    // rows for mode 12 and phase 3 expect kind 0 beside the old handler. Phase 1 picks the script
    // and hands over in the same call.
    const Case cases[] = {
        {12, 0, 3, 0, 0x06033B10, kKept},      // freed, nothing else
        {6, 2, 3, 1, 0x06033EDA, kKept},       // the hand-over alone
        {6, 3, 3, 0, 0x06033B10, kKept},
        {6, 4, 3, 1, 0x06033B10, kKept},       // nothing
        {6, 1, 3, 1, 0x06033EDA, 0x060ED660},
    };
    for (const Case& c : cases) {
        brief(c.stage, true, 0, c.phase, c.mode);
        EXPECT_EQ(get8(kBriefing), c.kind) << int(c.mode) << " " << int(c.phase);
        EXPECT_EQ(get32(kBriefing + 4), c.handler);
        EXPECT_EQ(get32(kBriefing + so::kScript), c.script);
        EXPECT_TRUE(g_calls.empty());
    }
}

// The runtime's two points in the briefing, stood in by hooks that act only
// while a test arms them (the hook table keeps what is added).
inline bool g_hooks_armed = false;
inline std::vector<std::pair<u32, u32>> g_hook_runs; // address, r4 or r14
// At this point the object's address is in r14, whereas at the entry it is still the argument in
// r4.
void language_hook(SH2Context& ctx, u32 address) {
    if (!g_hooks_armed) return;
    g_hook_runs.push_back({address, ctx.r[14]});
    // brief() has already stored 0 by now. If the English script comes out, the routine must have
    // read the word after this hook.
    st32(p_stv::kLanguageWord, 0x01000000);
}
void entry_hook(SH2Context& ctx, u32 address) {
    if (g_hooks_armed) g_hook_runs.push_back({address, ctx.r[4]});
}

TEST_F(Briefing, TheLanguageIsReadAfterTheHookPoint) {
    // The static initialiser runs once per process, so repeating the test does not add the same
    // hooks a second time.
    static const bool added = [] {
        sh2_hook_add(0x06033B54, language_hook);
        sh2_hook_add(0x06033B10, entry_hook);
        return true;
    }();
    (void)added;
    g_hooks_armed = true;
    g_hook_runs.clear();
    brief(3, false, 0);
    g_hooks_armed = false;
    const std::vector<std::pair<u32, u32>> want = {{0x06033B10, kBriefing}, {0x06033B54, kBriefing}};
    EXPECT_EQ(g_hook_runs, want);
    EXPECT_EQ(get32(kBriefing + so::kScript), 0x060ED660u); // the English column
    // A run that frees the slot passes the entry point only.
    g_hooks_armed = true;
    g_hook_runs.clear();
    // Mode 12 frees the slot before the language is needed, so the second hook point is not
    // reached.
    brief(3, false, 1, 0, 12);
    g_hooks_armed = false;
    EXPECT_EQ(g_hook_runs, (std::vector<std::pair<u32, u32>>{{0x06033B10, kBriefing}}));
}

} // namespace
} // namespace stv_test
