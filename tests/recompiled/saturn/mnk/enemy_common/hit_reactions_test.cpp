#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {
using namespace helper_slot;

// kUntouched differs from both the base and the flash colour, so finding it afterwards proves that
// no colour was written.
constexpr u32 kBase = 0x1234, kFlashColour = 0x0B40, kUntouched = 0x7777;
u32 g_bearing = 0;

// The value is in r0 and the count in r1. Counts of 32 and up give 0, since C++ leaves such a
// shift undefined.
void shift_left(SH2Context& c) {
    record(hit_callee::kShiftLeft, c);
    c.r[0] = c.r[1] < 32 ? c.r[0] << c.r[1] : 0;
    rts(c);
}
// Arithmetic shift: counts of 32 and up leave only the sign, 0 or -1.
void shift_right(SH2Context& c) {
    record(hit_callee::kShiftRight, c);
    c.r[0] = c.r[1] < 32 ? u32(i32(c.r[0]) >> c.r[1]) : u32(i32(c.r[0]) >> 31);
    rts(c);
}
void bearing(SH2Context& c) {
    record(hit_callee::kDirection, c);
    c.r[0] = g_bearing;
    rts(c);
}

class ReactionTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        stand_in(hit_callee::kShiftLeft, shift_left);
        stand_in(hit_callee::kShiftRight, shift_right);
        stand_in(hit_callee::kDirection, bearing);
        g_bearing = 0;
        put32(kHitFillIndex, 1);
        put32(kHitTestedIndex, 0);
        put32(kScreenWidth, 320);
        put32(kScreenHeight, 224);
        place(kObject, fx(7), 0, fx(-256), 0x21);
        shape(hit_shape::kSpheres, 1);
        sphere_part(0, 0, 0, 0, fx(1));
        put16(kObject + kColour, kUntouched);
        put16(kObject + hit_slot::kBaseColour, kBase);
        put16(kObject + hit_slot::kHitPoints, 5);
        profile(0, 3, 0, 0x21, 0);
    }
    // Writes the profile: flags, flash length, colour word, a zero damage cap, sound and blink
    // threshold. Bit 7 of the colour word is the hold switch; kFlashColour has it clear, so
    // passing 0x80 sets it and passing 0 leaves the plain colour.
    void profile(u32 flags, u32 length, u32 colour_bit7, u32 sound, u32 threshold) {
        put_bytes(kProfile, {u8(flags), u8(length)});
        put16(kProfile + 2, kFlashColour | colour_bit7);
        put_bytes(kProfile + 4, {0, u8(sound)});
        put16(kProfile + 6, threshold);
    }
    // A shot touching the enemy, in both lists.
    void shot() {
        add_sphere(1, 0x01, kOwnerA, fx(7), 0, fx(-256), fx(1));
        add_sphere(0, 0x20, kOwnerA, fx(7), 0, fx(-256), fx(1));
    }
    // Fits the routines that take just object and profile; f_060277F2 needs more arguments and
    // goes through call_with.
    u32 react(SH2Fn f) { return call(f, kObject, kProfile); }
    int count(u32 a) const {
        return int(std::count_if(log().begin(), log().end(), [&](const Call& c) { return c.address == a; }));
    }
    u32 flash() const { return get8(kObject + hit_slot::kFlash); }
    u32 colour() const { return get16(kObject + kColour); }
};

// The first call only loads the count with the length 3 and leaves the colour alone. Each later
// call counts down first and then picks the colour by the new count: odd gives the flash colour,
// even the base, so the sequence 2, 1, 0 ends on the base. The shot was spent by the first call,
// hence the zero results and the single sound.
TEST_F(ReactionTest, hit_starts_a_flash_that_alternates_and_ends_on_the_base_colour) {
    for (SH2Fn f : {f_06027A2E, f_06027D42}) {
        SetUp();
        shot();
        EXPECT_EQ(react(f), 1u);
        EXPECT_EQ(flash(), 3u);
        EXPECT_EQ(colour(), kUntouched);
        EXPECT_EQ(count(hit_callee::kSoundRequest), 1);
        const u32 expected[][2] = {{2, kBase}, {1, kFlashColour}, {0, kBase}};
        for (const auto& e : expected) {
            EXPECT_EQ(react(f), 0u);
            EXPECT_EQ(flash(), e[0]);
            EXPECT_EQ(colour(), e[1]);
        }
        EXPECT_EQ(count(hit_callee::kSoundRequest), 1);
    }
}

TEST_F(ReactionTest, zero_flash_length_sounds_and_the_next_call_damages_again) {
    profile(0, 0, 0, 0x21, 0);
    // Flag 0x40 on the owner keeps the entry live after a hit, so the second call finds the same
    // shot.
    put_bytes(kOwnerA + hit_slot::kHitFlags, {0x40});
    shot();
    EXPECT_EQ(react(f_06027A2E), 1u);
    EXPECT_EQ(react(f_06027A2E), 1u);
    EXPECT_EQ(flash(), 0u);
    EXPECT_EQ(count(hit_callee::kDamage), 2);
    EXPECT_EQ(count(hit_callee::kSoundRequest), 2);
}

// With profile flag 0x80 a running flash keeps the damage routine from being called at all, but
// the hit is still settled and scored, and the count still falls from 2 to 1.
TEST_F(ReactionTest, guarded_countdown_returns_zero_silently_without_damage) {
    profile(0x80, 3, 0, 0x21, 0);
    put_bytes(kObject + hit_slot::kFlash, {2});
    put_vec(0x06034000, fx(7), 0, fx(-256));
    shot();
    for (SH2Fn f : {f_06027A2E, f_06027D42, f_060277F2}) {
        log().clear();
        put_bytes(kObject + hit_slot::kFlash, {2});
        // The routine before has spent the shot by clearing an entry's first byte, so both are
        // made live again.
        put_bytes(hit_entry_at(1, 0), {0x01});
        put_bytes(hit_entry_at(0, 0), {0x20});
        const u32 r =
            f == f_060277F2 ? call_with(f, kObject, 0x06034000, 0x06034010, 1, {0, kProfile}) : react(f);
        EXPECT_EQ(r, 0u);
        EXPECT_EQ(count(hit_callee::kDamage), 0);
        EXPECT_EQ(count(hit_callee::kSoundRequest), 0);
        EXPECT_EQ(count(hit_callee::kScoreAward), 1); // the shot still hit
        EXPECT_EQ(flash(), 1u);
    }
}

// A hit during the countdown does not reload the flash: the count goes from 2 to 1, not back to 3,
// even when the hit destroys. Only the surviving hit through f_06027A2E sounds.
TEST_F(ReactionTest, countdown_destroying_hit_and_the_silent_swept_countdown) {
    struct Case {
        SH2Fn f;
        u32 damage, result;
        int sounds;
    } cases[] = {{f_06027A2E, 0xFFFFFFFF, 0xFFFFFFFF, 0}, {f_06027A2E, 0, 1, 1}, {f_060277F2, 0, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        put_vec(0x06034000, fx(7), 0, fx(-256));
        damage_results() = {c.damage};
        put_bytes(kObject + hit_slot::kFlash, {2});
        shot();
        const u32 r = c.f == f_060277F2
                          ? call_with(c.f, kObject, 0x06034000, 0x06034010, 1, {fx(1), kProfile})
                          : react(c.f);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(flash(), 1u);
        EXPECT_EQ(colour(), kFlashColour);
        EXPECT_EQ(count(hit_callee::kSoundRequest), c.sounds);
    }
}

// Colour bit 7 stops the countdown, so the count is still 2 after both calls. The owner's flag
// 0x40 keeps the shot for the second one.
TEST_F(ReactionTest, held_flash_never_counts_down) {
    profile(0x80, 3, 0x80, 0x21, 10);
    put_bytes(kObject + hit_slot::kFlash, {2});
    put_bytes(kOwnerA + hit_slot::kHitFlags, {0x40});
    shot();
    EXPECT_EQ(react(f_06027A2E), 0u);
    EXPECT_EQ(flash(), 2u);
    // Unguarded: a destroying hit returns -1 after the blink found 0 hit points.
    profile(0, 3, 0x80, 0x21, 10);
    damage_results() = {0xFFFFFFFF};
    put16(kObject + hit_slot::kHitPoints, 0);
    EXPECT_EQ(react(f_06027A2E), 0xFFFFFFFFu);
    EXPECT_EQ(flash(), 2u);
    EXPECT_EQ(colour(), kBase);
}

// The flash colour shows on frames where frame & M is 0: with M = 15 frame 16 shows it and 17 and
// 8 do not, and with M = 1 it comes every second frame. Hit points equal to the threshold, or
// exactly 0, give the base colour even on frame 0, while negative ones still blink. A threshold of
// 0 writes no colour.
TEST_F(ReactionTest, low_hit_point_blink_quickens_as_hit_points_fall) {
    struct Case {
        u32 threshold;
        i16 hp;
        u32 frame, colour;
    } cases[] = {
        {10, 9, 16, kFlashColour}, {10, 9, 17, kBase}, {10, 9, 8, kBase}, // M = 15
        {10, 1, 2, kFlashColour},  {10, 1, 3, kBase},                     // M = 1
        {10, 10, 0, kBase},        {10, 0, 0, kBase},  {10, -3, 0x10000, kFlashColour},
        {10, -3, 0x8000, kBase}, // M = 0xFFFF
        {0, 1, 0, kUntouched},
    };
    for (const Case& c : cases) {
        SetUp();
        profile(0, 3, 0, 0x21, c.threshold);
        put16(kObject + hit_slot::kHitPoints, u16(c.hp));
        put32(kFrameCounter, c.frame);
        EXPECT_EQ(react(f_06027C02), 0u);
        EXPECT_EQ(colour(), c.colour) << c.hp << " " << c.frame;
    }
}

// The parameter is (bearing + 64) & 127: 63 gives 127, -1 gives 63, and both 64 and -64 give 0.
TEST_F(ReactionTest, hit_sound_takes_the_bearing_from_the_camera) {
    put_vec(kCameraPosition, fx(2), fx(9), fx(-250));
    struct Case {
        u32 bearing, parameter;
    } cases[] = {{0, 64}, {64, 0}, {u32(-64), 0}, {63, 127}, {u32(-1), 63}};
    for (const Case& c : cases) {
        SetUp();
        put_vec(kCameraPosition, fx(2), fx(9), fx(-250));
        g_bearing = c.bearing;
        shot();
        react(f_06027A2E);
        // The direction call comes right before the sound request. It gets object minus camera in
        // x and z, 7 - 2 = 5 and -256 + 250 = -6; the camera's height of 9 plays no part.
        const Call& dir = log()[log().size() - 2];
        const Call& sound = log().back();
        EXPECT_EQ(dir.r4, fx(5));
        EXPECT_EQ(dir.r5, fx(-6));
        EXPECT_EQ(sound.address, hit_callee::kSoundRequest);
        EXPECT_EQ(sound.r4, 0x21u);
        EXPECT_EQ(sound.r5, c.parameter);
    }
}

// A destroying hit returns before the blink, although 5 hit points are below the threshold of 10.
// A shape class of 0x20 is handed back as the result and must not be taken for a hit, so neither
// flash nor sound starts.
TEST_F(ReactionTest, destroyed_or_shapeless_results_pass_through) {
    damage_results() = {0xFFFFFFFF};
    profile(0, 3, 0, 0x21, 10);
    shot();
    EXPECT_EQ(react(f_06027A2E), 0xFFFFFFFFu);
    EXPECT_EQ(flash(), 0u);
    EXPECT_EQ(colour(), kUntouched); // no blink step
    EXPECT_EQ(count(hit_callee::kSoundRequest), 0);

    SetUp();
    profile(0, 3, 0, 0x21, 10);
    shape(0x20, 1);
    shot();
    EXPECT_EQ(react(f_06027A2E), 0x20u);
    EXPECT_EQ(flash(), 0u);
    EXPECT_EQ(colour(), kFlashColour); // the blink ran: 5 hit points, frame 0
}

// f_06027C02 reports and sounds the hit but never calls the damage routine, and it ignores the
// profile's flash length of 3.
TEST_F(ReactionTest, reaction_without_damage_sounds_and_starts_no_flash) {
    shot();
    EXPECT_EQ(react(f_06027C02), 1u);
    EXPECT_EQ(count(hit_callee::kDamage), 0);
    EXPECT_EQ(count(hit_callee::kSoundRequest), 1);
    EXPECT_EQ(flash(), 0u);
    EXPECT_EQ(get16(kObject + hit_slot::kHitPoints), 5u);
}

} // namespace
} // namespace hits_test
