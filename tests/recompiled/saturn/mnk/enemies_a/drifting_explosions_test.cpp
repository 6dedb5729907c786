// The drifting explosion and the ship-burst fireball: one set-up from phase 0
// or 1, the running frames that add the scroll step before moving, the end of
// the script, the explosion's one sound and the fireball's hit box every 16
// frames.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kBlast = slot_at(350);
constexpr u32 kScript = 0x0606E83A;

class DriftingExplosionTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // A count of 1 shows the first entry for two frames and a count of 0 shows the second for
        // one. The 0x80 on the third ends the script, so three frames are drawn and the fourth
        // frees the slot.
        put_script(kScript, {{4, 1, 0}, {5, 0, 0}, {6, 0, 0x80}});
    }
    void install(u32 phase) {
        put_bytes(kBlast, {1, 0, u8(phase), 0});
        put_vec(kBlast + kX, 0x00050000, 0x00020000, 0x00400000);
        put_vec(kBlast + kVelocityX, 0x100, 0x200, 0x300);
        // Both bytes start non-zero so that the clearing done by set-up can be seen.
        put_bytes(kBlast + 0x90, {0x21, 0x37});
        put16(kDisplayListCount, 0);
    }
};

TEST_F(DriftingExplosionTest, both_start_phases_set_up_without_drawing) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 phase, draw_flags;
        int sounds;
    } const cases[] = {
        {"explosion handed over", f_0602C69E, 1, 0x0080, 1},
        {"explosion spawned", f_0602C69E, 0, 0x0080, 1},
        {"fireball", f_0602C780, 0, 0x1080, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        install(c.phase);
        step(c.fn, kBlast);
        EXPECT_EQ(get8(kBlast + slot::kPhase), 2u);
        EXPECT_EQ(get16(kBlast + 22), c.draw_flags);
        EXPECT_EQ(get16(kBlast + 24), 0x680u);
        // Still 1 after set-up, although the script's first entry holds 4.
        EXPECT_EQ(get16(kBlast + 20), 1u);
        EXPECT_EQ(get32(kBlast + 108), 0x060759D4u);
        EXPECT_EQ(get32(kBlast + 104), kScript);
        EXPECT_EQ(get8(kBlast + 0x90), 0u);
        EXPECT_EQ(get8(kBlast + 0x91), 0u);
        EXPECT_EQ(get32(kBlast + kVelocityX), 0x100u);
        EXPECT_EQ(queued(), 0u);
        EXPECT_EQ(count(enemy_callee::kSoundRequest), c.sounds);
        // One random number is drawn for each sound, so the silent fireball must leave the
        // generator untouched.
        EXPECT_EQ(calls()[helper_callee::kRandom], c.sounds);
        calls().clear();
    }
}

TEST_F(DriftingExplosionTest, the_explosion_sound_is_32_or_33_placed_by_the_camera_side) {
    struct Case {
        // The parameter is the low seven bits of the direction plus 64: 63 gives 127, while 64
        // gives 128 and wraps to 0. Directions half a turn apart therefore share a value, as 0 and
        // -128 both give 64.
        u32 direction, parameter;
    } const cases[] = {{0, 64}, {u32(-128), 64}, {u32(-64), 0}, {64, 0}, {63, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.direction));
        log().clear();
        answers()[enemy_callee::kVectorDirection] = c.direction;
        put32(kRandomSeed, 0x77);
        install(1);
        step(f_0602C69E, kBlast);
        const Call* d = find(enemy_callee::kVectorDirection);
        EXPECT_EQ(d->r4, 0x00050000u);
        // The second argument is the blast's z less the camera depth, written as a negated
        // difference in unsigned arithmetic.
        EXPECT_EQ(d->r5, 0u - (kCameraDepth - 0x00400000));
        const Call* s = find(enemy_callee::kSoundRequest);
        // The low bit of the next random number picks the code: seed 0x77 gives 0x37C6, which is
        // even, so the code is 32.
        EXPECT_EQ(s->r4, 32 + (next_random(0x77) & 1));
        EXPECT_EQ(s->r5, c.parameter);
    }
}

TEST_F(DriftingExplosionTest, running_frames_gain_the_scroll_step_before_moving_until_the_script_ends) {
    for (SH2Fn fn : {f_0602C69E, f_0602C780}) {
        install(1);
        put_vec(kScrollStep, 0x10, 0x20, 0x30);
        // Set-up neither adds the scroll step nor moves, so the counting below starts from a
        // velocity of 0x100 at the installed position.
        step(fn, kBlast);
        for (u32 n = 1; n <= 3; n++) {
            SCOPED_TRACE(n);
            put16(kDisplayListCount, 0);
            step(fn, kBlast);
            EXPECT_EQ(get32(kBlast + kVelocityX), 0x100 + 0x10 * n);
            // The velocity grows before the move, so frame n moves by 0x100 + 0x10 n. After three
            // frames x has gained 0x300 + 0x60; moving first would give 0x300 + 0x30.
            EXPECT_EQ(get32(kBlast + kX), 0x00050000 + 0x100 * n + 0x10 * n * (n + 1) / 2);
            EXPECT_EQ(queued(), 1u);
            EXPECT_EQ(get8(kBlast), 1u);
        }
        put16(kDisplayListCount, 0);
        // Kept to show that the ending frame frees the slot without a last move.
        const u32 x = get32(kBlast + kX);
        step(fn, kBlast);
        EXPECT_EQ(get8(kBlast), 0u);
        EXPECT_EQ(get32(kBlast + kX), x);
        EXPECT_EQ(queued(), 0u);
    }
}

TEST_F(DriftingExplosionTest, a_first_entry_that_ends_frees_it_before_it_ever_moves) {
    // The end flag wins over the count of 1: the first running frame frees the slot instead of
    // holding the entry for two frames.
    put_script(kScript, {{4, 1, 0x80}});
    install(1);
    step(f_0602C69E, kBlast);
    step(f_0602C69E, kBlast);
    EXPECT_EQ(get8(kBlast), 0u);
    EXPECT_EQ(get32(kBlast + kX), 0x00050000u);
}

TEST_F(DriftingExplosionTest, phases_past_2_idle) {
    for (SH2Fn fn : {f_0602C69E, f_0602C780}) {
        // The phase is beyond the running one, so the bytes that set-up would clear, the position
        // and the call log must all stay as they are.
        install(3);
        step(fn, kBlast);
        EXPECT_EQ(get8(kBlast), 1u);
        EXPECT_EQ(get8(kBlast + 0x90), 0x21u);
        EXPECT_EQ(get32(kBlast + kX), 0x00050000u);
        EXPECT_TRUE(log().empty());
    }
}

TEST_F(DriftingExplosionTest, the_fireball_registers_its_box_on_its_frame_of_16) {
    install(0);
    put16(kBlast + 122, 5);
    // A count of 100 outlasts the 40 frames below, so the script cannot end the fireball during
    // the loop.
    put_script(kScript, {{4, 100, 0}});
    step(f_0602C780, kBlast);
    std::vector<u32> frames;
    for (u32 counter = 0; counter < 40; counter++) {
        put32(kSecondPassCounter, counter);
        put16(kDisplayListCount, 0);
        // The count adds up over the whole test, so a rise during this step marks a frame that
        // registered the box.
        const int before = count(b_callee::kHitEntryBox);
        step(f_0602C780, kBlast);
        if (count(b_callee::kHitEntryBox) > before) frames.push_back(counter);
    }
    // The box comes when the low four bits of the counter equal the word at 122, here 5, which
    // gives 5, 21 and 37.
    EXPECT_EQ(frames, (std::vector<u32>{5, 21, 37}));
    const Call* box = find(b_callee::kHitEntryBox);
    EXPECT_EQ(box->r4, kBlast);
    EXPECT_EQ(box->r5, 0x000A0000u);
}

} // namespace
