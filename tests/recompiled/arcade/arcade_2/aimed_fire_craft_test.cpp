// The aimed-fire craft: set-up, the countdown into the attack, the shot lists
// its script picks, the draw tail's colour mask and the wreck.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(80);
// These fifteen routine addresses are all passed to record in SetUp, so a call to one of them
// lands in g_calls with its arguments and returns the value set in g_answers.
constexpr u32 kScriptStart = 0x060141CC, kPlace = 0x06030BDC, kMovement = 0x06030D30, kMove = 0x06014412;
constexpr u32 kOffView = 0x0602E23A, kRelease = 0x06015792, kScriptStep = 0x0601417A, kShots = 0x0602EB30;
constexpr u32 kHit = 0x06024826, kAward = 0x06026F26, kDebris = 0x0602EABA, kQueue = 0x0600E352;
constexpr u32 kParts = 0x0602D8B0, kExplode = 0x06005D8C, kHandOver = 0x06005F68;
constexpr u32 kProgress = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyedCount = 0x060CC268;
// The handler's local area, 36 bytes below the starting stack pointer. Tests read the copied block
// and check pointers to it here, so a handler that saves more registers or takes more locals needs
// a new figure.
constexpr u32 kFrame = kStack - 24 - 12;

class AimedFireCraft : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kScriptStart, kPlace, kMovement, kMove, kOffView, kRelease, kScriptStep, kShots, kHit, kAward,
               kDebris, kQueue, kParts, kExplode, kHandOver>();
        put8(kSlot, 1);
        // Two distinct words, so a test sees both that the handler copied the block to kFrame + 4
        // and kFrame + 8 and that it kept their order.
        put32(0x060ED374, 0x11223344);
        put32(0x060ED378, 0x55667788);
    }
    void call() { handler(p_arcade_2::f_060E4490, kSlot); }
};

// Two lookups are traced. Progress 0x60 leads to the table halfword at offset 6, whose low byte 7
// ends up at + 0x97. The halfword 2 at + 0x70 picks the pointer at 2 * 4 = 8, which goes to kPlace
// as r5.
TEST_F(AimedFireCraft, set_up_starts_its_script_and_program_and_counts_the_craft) {
    put32(kProgress, 0x60);
    put16(0x060ED20C + 6, 0x0A07);
    put16(kSlot + 0x70, 2);
    put32(0x060EF5AC + 8, 0x0603F100);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kScriptStart, kPlace}));
    EXPECT_EQ(given(g_calls[0], 2), (Call{kScriptStart, kSlot + 0x10, 0x060ECA10, 0, 0}));
    EXPECT_EQ(g_calls[1].r5, 0x0603F100u);
    EXPECT_EQ(get8(kSlot), 0x94u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x97), 0x07u);
    EXPECT_EQ(get16(kSlot + 0x58), 2u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x2100u);
    EXPECT_EQ(get16(kSlot + 0x8E), 41u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060EF4A4u);
    EXPECT_EQ(get32(kAppeared), 1u);
    EXPECT_EQ(get32(kFrame + 4), 0x11223344u);
    EXPECT_EQ(get32(kFrame + 8), 0x55667788u);
}

TEST_F(AimedFireCraft, the_attack_flag_counts_down_into_the_attack) {
    // Bit 1 of the flags lets the countdown run. A count of 2 drops to 1 and waits, 1 drops to 0
    // and attacks, and 0 attacks at once without wrapping to 255. With the bit clear, a count of 3
    // stays 3.
    struct Case {
        u32 flags, countdown, phase_after, countdown_after;
    } cases[] = {{2, 0, 2, 0}, {2, 1, 2, 0}, {2, 2, 1, 1}, {0, 0, 1, 0}, {0, 3, 1, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.flags << " " << k.countdown);
        // The framework has already run SetUp once before the body, so the first case runs it
        // twice in a row and the last TearDown is followed by another. Both must tolerate that.
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 0x74, k.flags);
        put8(kSlot + 0x96, k.countdown);
        call();
        EXPECT_EQ(get8(kSlot + 2), k.phase_after);
        EXPECT_EQ(get8(kSlot + 0x96), k.countdown_after);
        EXPECT_EQ(order(), (std::vector<u32>{kMovement, kMove, kHit, kQueue, kParts}));
        // The hit routine is given the address of the stack copy, not of the block at 0x060ED374.
        EXPECT_EQ(g_calls[2].r5, kFrame + 4);
        TearDown();
    }
}

TEST_F(AimedFireCraft, the_script_picks_a_shot_list_modulo_256_or_ends_the_attack) {
    // The cases fit an offset of 12 * ((step & 31) - 1), cut to a byte: 22 gives 252, 23 gives 264
    // - 256 = 8, and 0x25 gives 12 * 4 = 48. Step 0x40 leaves 0 in the low five bits and fires
    // nothing, while -1 goes back to phase 1.
    struct Case {
        u32 step, phase_after;
        int offset; // -1: no shots
    } cases[] = {{1, 2, 0}, {22, 2, 252}, {23, 2, 8}, {0x40, 2, -1}, {0x25, 2, 48}, {0xFFFFFFFF, 1, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        SetUp();
        put8(kSlot + 2, 2);
        g_answers[kScriptStep] = k.step;
        call();
        EXPECT_EQ(get8(kSlot + 2), k.phase_after);
        const Call* shots = first(kShots);
        ASSERT_EQ(shots != nullptr, k.offset >= 0);
        if (shots) { EXPECT_EQ(*shots, (Call{kShots, kSlot + 0x10, 0x060ECACC + u32(k.offset), 0x100, 0xFFFF8040})); }
        EXPECT_EQ(first(kScriptStep)->r4, kSlot + 0x10);
        TearDown();
    }
}

TEST_F(AimedFireCraft, removal_out_of_view_and_the_colour_mask_near_the_camera) {
    put8(kSlot + 2, 1);
    // Bit 0 of the flags makes the handler ask kOffView. A nonzero answer releases the craft and
    // ends the frame before hit handling and drawing.
    put16(kSlot + 0x74, 1);
    g_answers[kOffView] = 1;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kMovement, kMove, kOffView, kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
    // The limit is a signed z of -16.0 in 16.16. At exactly that depth the colour word stays
    // 0xF123; one step above it the top four bits are cleared, giving 0x0123.
    for (u32 z : {0xFFF00000u, 0xFFF00001u}) {
        SCOPED_TRACE(z);
        SetUp();
        put8(kSlot + 2, 1);
        put32(kSlot + 0x3C, z);
        put16(kSlot + 0x18, 0xF123);
        call();
        EXPECT_EQ(get16(kSlot + 0x18), z == 0xFFF00000u ? 0xF123u : 0x0123u);
        TearDown();
    }
}

TEST_F(AimedFireCraft, destruction_draws_then_the_wreck_spawns_16_explosions_in_61_frames) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x66, 0x0456);
    // An answer of -1 from the hit routine means destroyed. The craft is still queued and drawn in
    // this frame, and the wreck in phase 4 starts with the next call.
    g_answers[kHit] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kMovement, kMove, kScriptStep, kHit, kAward, kDebris, kQueue, kParts}));
    EXPECT_EQ(first(kAward)->r5, 5000u);
    EXPECT_EQ(*first(kDebris), (Call{kDebris, kSlot + 0x10, 0x060667F8, 0x140, 0xFFFF8040}));
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0456u);
    EXPECT_EQ(get32(kDestroyedCount), 1u);

    const u32 e = slot_at(340);
    // The spawn routine answers with the new explosion's slot, and the wreck writes a position
    // into it, so the answer has to be a usable slot address.
    g_answers[kExplode] = e;
    put32(kSlot + 0x34, 0x01000000);
    put32(kSlot + 0x38, 0x02000000);
    int frames = 0;
    size_t explosions = 0;
    while (frames < 100) {
        g_calls.clear();
        // All-ones draws expose the masks. The x offset is a 22-bit draw less 32.0 and the y
        // offset a 23-bit draw less 80.0, so y ranges from -80.0 to just under +48.0.
        g_randoms = {0xFFFFFFFF, 0xFFFFFFFF};
        call();
        frames++;
        explosions += count(kExplode);
        if (frames == 1) {
            EXPECT_EQ(get32(e + 0x34), 0x01000000u + 0x003FFFFF - 0x00200000);
            EXPECT_EQ(get32(e + 0x38), 0x02000000u + 0x007FFFFF - 0x00500000);
            EXPECT_EQ(get16(e + 0x70), 0x100u);
        }
        if (count(kHandOver)) break;
    }
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(explosions, 16u);
    // r6 and r7 are compared with themselves, which leaves them unchecked. Because g_calls is
    // emptied on each pass, this and the queue count below describe only the last frame.
    EXPECT_EQ(*first(kHandOver), (Call{kHandOver, 0x0602F9AC, kSlot, first(kHandOver)->r6, first(kHandOver)->r7}));
    EXPECT_EQ(count(kQueue), 0u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x300u);
}

TEST_F(AimedFireCraft, phases_three_and_five_do_nothing_but_copy_the_block) {
    // These phases have no work of their own, yet the stack copy is still made, so it does not
    // depend on the phase.
    for (u32 phase : {3u, 5u, 255u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 2, phase);
        call();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kFrame + 4), 0x11223344u);
        TearDown();
    }
}

} // namespace
