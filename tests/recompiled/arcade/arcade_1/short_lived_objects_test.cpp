// Stage 1's small objects: the palette-cycle starter by linked entry and
// variant, the character streamer's set-up, palette loads, transfer wait and
// lifetime, and the object that frees itself.
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {
namespace {

using namespace p_arcade_1;

constexpr u32 kLink = 0x060136A4, kRegister = 0x06032BCC;
constexpr u32 kLoadSet = 0x0604A170, kStartScript = 0x060141CC, kPalette = 0x0604A2B8, kUnmask = 0x0605EB8C;
constexpr u32 kStepScript = 0x0601417A, kSend = 0x0604A254, kPoll = 0x0605ECEE, kReleaseCharacter = 0x06058746;
constexpr u32 kScriptA = 0x060E9D38, kScriptB = 0x060E9F40;
constexpr u32 kObject = 0x0607B9C0 + 300 * 192;

// The script start as the main program's: the pointer set, timer and flags cleared.
void start_script(SH2Context& c) {
    log().push_back({kStartScript, c.r[4], c.r[5], 0, 0, 0});
    // The streamer passes the slot address plus 16, so offset 88 lands on slot offset 104, the
    // 0x68 the set-up test reads its script pointer from.
    put32(c.r[4] + 88, c.r[5]);
    put8(c.r[4] + 2, 0);
    put8(c.r[4] + 3, 0);
    rts(c);
}
// A script step that shows the next pattern each time.
void step_script(SH2Context& c) {
    log().push_back({kStepScript, c.r[4], 0, 0, 0, 0});
    // Offset 4 from the slot address plus 16 is the pattern at 0x14, so every call makes the
    // streamer see a change on its next frame.
    put16(c.r[4] + 4, get16(c.r[4] + 4) + 1);
    rts(c);
}

// Shares one slot between three small objects; each test passes the routine it wants to frame().
// Most callees only record, but the two script calls also write to the slot, because the streamer
// reads back the pointer and the pattern they leave there.
class SmallObjectTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kLink>();
        record<kRegister>();
        record<kLoadSet>();
        stand_in(kStartScript, start_script);
        record<kPalette>();
        record<kUnmask>();
        stand_in(kStepScript, step_script);
        record<kSend>();
        record<kPoll>();
        record<kReleaseCharacter>();
        stand_in(kRandom, recorder<kRandom>);
    }
    void frame(SH2Fn fn) {
        log().clear();
        run_frame(fn, kObject);
    }
    // Copies the whole slot, so a test can prove that a routine changed nothing, or exactly one
    // byte.
    std::vector<u8> slot_bytes() const {
        std::vector<u8> v;
        for (u32 a = kObject; a < kObject + 192; a++)
            v.push_back(u8(get8(a)));
        return v;
    }
};

// -- Palette-cycle starter --

TEST_F(SmallObjectTest, palette_starter_registers_its_variant_once_entry_4_is_in_use) {
    // A record is registered only for variants 0 to 3 with the entry in use. Variants 4 and -1
    // check both ends of the range, -1 being stored as 0xFFFF and still refused.
    const struct {
        bool entry;
        i16 variant;
        u32 record; // 0: none registered
    } cases[] = {{false, 0, 0},          {true, 0, 0x060401E0}, {true, 1, 0x06040240}, {true, 2, 0x0604037C},
                 {true, 3, 0x060403CC}, {true, 4, 0},          {true, -1, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.variant);
        put8(kObject, 0x5A);
        put8(kObject + 2, 0);
        put16(kObject + 0x70, u16(k.variant));
        put8(kObject + 0x90, 0x33);
        put8(kObject + 0x91, 0x44);
        put32(kObject + 0xA0, 0x12345678);
        queued_results().clear();
        // The link answers -1 for a missing entry; the 0 stands for one that was found.
        queue(kLink, {k.entry ? 0u : 0xFFFFFFFFu});
        frame(f_060E6258);
        // The slot is freed in its first frame whatever the link answers. The phase and the two
        // bytes at 0x90 and 0x91 tell the outcomes apart, as they change only when the entry was
        // found.
        EXPECT_EQ(get8(kObject), 0u);
        // The stacked value is copied from the recorded call itself, so it cannot cause a
        // mismatch.
        EXPECT_EQ(given(calls_to(kLink)[0], 2), (Call{kLink, kObject, 4, 0, 0, calls_to(kLink)[0].stacked}));
        EXPECT_EQ(get8(kObject + 2), k.entry ? 1u : 0u);
        EXPECT_EQ(get8(kObject + 0x90), k.entry ? 0u : 0x33u);
        EXPECT_EQ(get8(kObject + 0x91), k.entry ? 0u : 0x44u);
        const std::vector<Call> registered = calls_to(kRegister);
        ASSERT_EQ(registered.size(), k.record ? 1u : 0u);
        if (k.record) { EXPECT_EQ(registered[0].r4, k.record); }
    }
}

TEST_F(SmallObjectTest, palette_starter_past_its_first_frame_frees_itself_or_waits) {
    for (u32 phase : {1u, 2u, 255u}) {
        SCOPED_TRACE(phase);
        put8(kObject, 0x5A);
        put8(kObject + 2, u8(phase));
        frame(f_060E6258);
        EXPECT_TRUE(log().empty());
        // Phase 1 frees the slot without a call, and the phases above it leave it in use.
        EXPECT_EQ(get8(kObject), phase == 1 ? 0u : 0x5Au);
        EXPECT_EQ(get8(kObject + 2), phase);
    }
}

// -- Character streamer --

TEST_F(SmallObjectTest, streamer_set_up_picks_a_script_and_a_random_start) {
    // The first random number chooses the script: 4 and 7 have bit 2 set and take kScriptB, while
    // 3 and 0xFFFFFFFB lack it and take kScriptA. The second gives the starting word by its low
    // six bits times 4, so 63 starts 252 bytes in, 64 wraps to 0 and 0xFF is 63 again.
    const struct {
        u32 pick, start, script, offset;
    } cases[] = {{4, 0, kScriptB, 0}, {3, 63, kScriptA, 252}, {0xFFFFFFFB, 64, kScriptA, 0}, {7, 0xFF, kScriptB, 252}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pick);
        put8(kObject + 2, 0);
        // The slot is reused by each case and filled with non-zero values here, so the zeros
        // expected below must come from the set-up.
        put16(kObject + 0x64, 9);
        put16(kObject + 0x7A, 9);
        put8(kObject + 0x90, 1);
        put8(kObject + 0x91, 1);
        queued_results().clear();
        queue(kRandom, {k.pick, k.start});
        frame(f_060E62CE);
        // The second random number has to follow the script start, which stores the script's first
        // address at 0x68. An offset added before that call would be overwritten.
        EXPECT_EQ(order(), (std::vector<u32>{kLoadSet, kRandom, kStartScript, kRandom}));
        // Character 0x224 named here is the same one the streamer hands back at the end of its
        // life.
        EXPECT_EQ(given(calls_to(kLoadSet)[0], 3), (Call{kLoadSet, kObject, 59, 0x224, 0, calls_to(kLoadSet)[0].stacked}));
        EXPECT_EQ(calls_to(kStartScript)[0].r4, kObject + 16);
        EXPECT_EQ(get32(kObject + 0x68), k.script + k.offset);
        EXPECT_EQ(get8(kObject + 2), 1u);
        EXPECT_EQ(get16(kObject + 0x14), 1u);
        EXPECT_EQ(get16(kObject + 0x64), 0u);
        EXPECT_EQ(get16(kObject + 0x7A), 0u);
        EXPECT_EQ(get32(kObject + 0x6C), 0x060F1A64u);
        EXPECT_EQ(get8(kObject + 0x90), 0u);
        EXPECT_EQ(get8(kObject + 0x91), 0u);
    }
}

TEST_F(SmallObjectTest, streamer_loads_a_palette_one_frame_after_its_pattern_changes) {
    put8(kObject + 2, 1);
    put16(kObject + 0x14, 1);
    // The word at 0x64 holds the pattern whose palette was loaded last. It differs from the
    // pattern 1 at 0x14, so this frame loads a palette.
    put16(kObject + 0x64, 0);
    frame(f_060E62CE);
    EXPECT_EQ(order(), (std::vector<u32>{kPalette, kUnmask, kStepScript, kSend, kPoll}));
    // The palette number is the pattern less one, here 0 for pattern 1. The check comes before the
    // script step, so the pattern that the step sets is coloured only in the next frame.
    EXPECT_EQ(given(calls_to(kPalette)[0], 3), (Call{kPalette, 0, 0x100, 0x240, 0, calls_to(kPalette)[0].stacked}));
    EXPECT_EQ(calls_to(kSend)[0].r4, kObject);
    EXPECT_EQ(get16(kObject + 0x64), 1u);
    EXPECT_EQ(get16(kObject + 0x14), 2u); // the step's new pattern, not yet coloured

    frame(f_060E62CE);
    ASSERT_EQ(calls_to(kPalette).size(), 1u);
    EXPECT_EQ(calls_to(kPalette)[0].r4, 1u);
    EXPECT_EQ(get16(kObject + 0x64), 2u);

    // An unchanged pattern is still sent, with no palette.
    stand_in(kStepScript, recorder<kStepScript>);
    // Two frames are needed. The last changing step left pattern 3, so the first of these still
    // loads its palette; the second finds the pattern unchanged, and its log is the one checked.
    frame(f_060E62CE);
    frame(f_060E62CE);
    EXPECT_TRUE(calls_to(kPalette).empty());
    EXPECT_EQ(calls_to(kSend).size(), 1u);
}

TEST_F(SmallObjectTest, streamer_waits_for_the_transfer_with_a_poll_each_round) {
    put8(kObject + 2, 1);
    frame(f_060E62CE);
    // The reference is a frame without a queued answer for the poll, hence without waiting.
    const i32 one = ticks();
    ctx.poll_budget = kBudget;
    // Three busy answers and then 0 make four polls in one frame; the wait ends at the first 0.
    queue(kPoll, {1, 1, 1, 0});
    frame(f_060E62CE);
    EXPECT_EQ(calls_to(kPoll).size(), 4u);
    EXPECT_GT(ticks(), one);
    // The lifetime counter went up once per frame, so the three extra polls did not age the
    // object.
    EXPECT_EQ(get16(kObject + 0x7A), 2u);
}

TEST_F(SmallObjectTest, streamer_releases_its_character_after_2401_frames) {
    // The counter is raised first and then compared as a signed 16-bit number. 2400 becomes 2401
    // and releases; 0x7FFF becomes 0x8000, which is negative, and 0xFFFF wraps to 0, so neither
    // does.
    const struct {
        u32 before;
        bool released;
    } cases[] = {{2399, false}, {2400, true}, {0x7FFF, false}, {0xFFFF, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.before);
        put8(kObject, 0x5A);
        put8(kObject + 2, 1);
        put16(kObject + 0x7A, k.before);
        frame(f_060E62CE);
        EXPECT_EQ(get16(kObject + 0x7A), u16(k.before + 1));
        EXPECT_EQ(get8(kObject), k.released ? 0u : 0x5Au);
        EXPECT_EQ(get8(kObject + 2), 1u);
        const std::vector<Call> released = calls_to(kReleaseCharacter);
        ASSERT_EQ(released.size(), k.released ? 1u : 0u);
        if (k.released) { EXPECT_EQ(released[0].r4, 0x224u); }
        // The release is the last call of the frame, after the transfer has been sent and polled
        // to its end, so the character is not given up while still being sent.
        if (k.released) { EXPECT_EQ(order().back(), kReleaseCharacter); }
    }
}

// -- Phases that do nothing, and the self-freeing object --

TEST_F(SmallObjectTest, only_phase_0_frees_the_empty_object_and_later_phases_of_the_streamer_wait) {
    for (u32 phase : {0u, 1u, 2u, 255u}) {
        SCOPED_TRACE(phase);
        for (u32 a = 0; a < 192; a++)
            put8(kObject + a, u8(a + 1));
        put8(kObject + 2, u8(phase));
        std::vector<u8> expected = slot_bytes();
        if (phase == 0) expected[0] = 0;
        frame(f_060E63EA);
        EXPECT_EQ(slot_bytes(), expected);
        EXPECT_EQ(ctx.r[0], phase);
        // Phases 0 and 1 of the streamer do real work, so only the later ones are expected to
        // leave the slot alone.
        if (phase < 2) continue;
        expected = slot_bytes();
        frame(f_060E62CE);
        EXPECT_EQ(slot_bytes(), expected);
        EXPECT_TRUE(log().empty());
    }
}

TEST_F(SmallObjectTest, the_empty_object_costs_time_only_in_the_per_instruction_tier) {
    for (u8 combat : {u8(0), u8(1)}) {
        SCOPED_TRACE(int(combat));
        set({.combat = combat});
        ctx.poll_budget = kBudget;
        put8(kObject, 0x5A);
        put8(kObject + 2, 0);
        frame(f_060E63EA);
        EXPECT_EQ(get8(kObject), 0u);
        // The cost may already be counted in ticks or still be held as pending issue units, so
        // either one counts as time spent. The slot must be freed in both tiers.
        EXPECT_EQ(ticks() != 0 || ostrel_timing::pending_issue_units != 0, combat == 1);
    }
}

} // namespace
} // namespace arcade_1_test
