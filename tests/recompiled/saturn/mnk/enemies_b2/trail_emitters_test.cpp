// Trail emitters: the random countdown, the trail objects on their rhythm,
// the turning flight with its push and speed limit, the closing burst and the
// end of the closing script.
#include "tests/recompiled/saturn/mnk/enemies_b2/effects_fixture.h"

namespace {
using namespace effects_test;

constexpr u32 kChild = slot_at(383);
constexpr u32 kDirection = 0x060D6E70;

// One recorded spawn call, its fields in argument order, so a whole call can be compared with a
// single equality.
struct Placed {
    u32 handler, x, y, z, heading, word, first, count;
    bool operator==(const Placed&) const = default;
};
std::vector<Placed> g_placed;
u32 g_child;
int g_free;                               // spawns that still find a slot
std::vector<std::array<u32, 3>> g_pushes; // heading, pitch, length
std::vector<u32> g_limits;
int g_scrolls;
// The phase the emitter was in when it asked for its sound. SetUp puts 0xEE here, a value none of
// the checks expect, so a request that never came shows up.
u32 g_phase_at_sound;

// Follows the SH-2 calling convention: the first four arguments come in r4 to r7, the other four
// from the stack at r15, and the result goes back in r0. The call is recorded even when no slot is
// left and 0 is returned, so g_placed counts attempts, not children.
void spawn_at(SH2Context& c) {
    const u32 sp = c.r[15];
    g_placed.push_back(
        {c.r[4], c.r[5], c.r[6], c.r[7], get32(sp), get32(sp + 4), get32(sp + 8), get32(sp + 12)});
    c.r[0] = g_free-- > 0 ? g_child : 0;
    rts(c);
}
// Takes the dividend in r1 and the divisor in r0, which must not be zero, since the C++ division
// here has no guard. The sign follows the dividend.
void signed_remainder(SH2Context& c) {
    c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
// A push whose components tell the arguments apart.
void direction_vector(SH2Context& c) {
    g_pushes.push_back({c.r[4], c.r[5], c.r[6]});
    // The same push whatever the angles, so one push adds exactly 0x10, -0x20 and 0x30 to a
    // velocity. The angles are checked from g_pushes instead.
    put_vec(kDirection, 0x10, u32(-0x20), 0x30);
    c.r[0] = kDirection;
    rts(c);
}
// Records the limit but leaves the velocity untouched, so the velocity checks can use the plain
// sum of start and pushes.
void speed_limit(SH2Context& c) {
    g_limits.push_back(c.r[5]);
    rts(c);
}
void scroll_fraction(SH2Context& c) {
    g_scrolls++;
    rts(c);
}
void sound_request(SH2Context& c) {
    g_phase_at_sound = get8(kEffect + slot::kPhase);
    effect_stand_ins::sound_request(c);
}

class EmitterTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        stand_in(b2_callee::kSpawnAt, spawn_at);
        stand_in(b2_callee::kSignedRemainder, signed_remainder);
        stand_in(b2_callee::kDirectionVector, direction_vector);
        stand_in(b2_callee::kSpeedLimit, speed_limit);
        stand_in(b2_callee::kScrollFraction, scroll_fraction);
        stand_in(enemy_callee::kSoundRequest, sound_request);
        // These globals outlive a test, so calls recorded by an earlier one would spoil the
        // counts.
        g_placed.clear();
        g_pushes.clear();
        g_limits.clear();
        g_scrolls = 0;
        g_child = kChild;
        g_free = 1000;
        g_phase_at_sound = 0xEE;
    }
    // The emitter about to start; the first random draw gives `draw`.
    void install_emitter(u32 phase, u32 draw) {
        install(phase);
        put16(kEffect + enemy_slot::kSavedColour, 0x1234);
        put16(kEffect + kSpeed, 0x100);
        put16(kEffect + kHeading, 0x4000);
        put16(kEffect + 92, 0x1000);
        // Seeds the generator one step back, so that its next result is exactly `draw`.
        put32(kRandomSeed, seed_before(draw));
        put16(kCount, 0);
        put16(kEffect + 20, 1);
    }
    // The draws after the first, as the generator will give them.
    static u32 draw_after(u32 first, int n) {
        // Steps the generator on n times from a known draw: n = 1 gives the second draw, n = 4 the
        // fifth.
        u32 v = first;
        while (n-- > 0)
            v = next_random(v);
        return v;
    }
};

struct Resting {
    const char* name;
    SH2Fn fn;
    bool scrolls;
};
const Resting kResting[] = {{"resting", f_060332B8, false}, {"scrolling", f_06033AAC, true}};

// Phases 0 and 1 must behave alike. The countdown is 30 plus the draw's low five bits, here 35,
// and the starting call already takes one off. The slowing step is the velocity's size over 120
// and not below 1: 1200 gives 10, -240 gives 2 and 0 gives 1.
TEST_F(EmitterTest, resting_emitters_start_their_countdown_and_count_once_in_the_same_call) {
    for (const Resting& e : kResting) {
        for (u32 phase : {0u, 1u}) {
            SCOPED_TRACE(e.name);
            SCOPED_TRACE(phase);
            seen() = {};
            g_scrolls = 0;
            install_emitter(phase, 0xABCD0005); // & 31 = 5: N = 35
            put_vec(kEffect + kVelocityX, 1200, u32(-240), 0);
            step(e.fn);
            EXPECT_EQ(get8(kEffect + enemy_slot::kPlayerBits), 0u);
            EXPECT_EQ(get16(kEffect + kColour), 0x1234u);
            EXPECT_EQ(get16(kEffect + 112), 34u);
            EXPECT_EQ(get8(kEffect + slot::kPhase), 2u);
            EXPECT_EQ(get32(kEffect + kOffsetX), 10u); // over 120 frames
            EXPECT_EQ(get32(kEffect + kOffsetY), 2u);
            EXPECT_EQ(get32(kEffect + kOffsetZ), 1u);
            ASSERT_EQ(seen().spawns.size(), 1u);
            EXPECT_EQ(seen().spawns[0], (Spawn{kEffect + 16, 0x0606FBE0, 320, 64}));
            EXPECT_TRUE(g_placed.empty()); // 34 is no multiple of 6
            EXPECT_EQ(queued(), 1u);
            EXPECT_EQ(get8(kEffect + 17), 2u);
            EXPECT_EQ(g_scrolls, e.scrolls ? 1 : 0);
            // The velocity is slowed before it is added, so the first move is 1200 - 10 and not
            // 1200.
            EXPECT_EQ(get32(kEffect + kX), 0x10000u + 1200 - 10);
        }
    }
}

TEST_F(EmitterTest, resting_emitters_leave_trail_objects_at_multiples_of_6_and_burst_in_the_nth_call) {
    for (const Resting& e : kResting) {
        SCOPED_TRACE(e.name);
        seen() = {};
        g_placed.clear();
        install_emitter(0, 0); // N = 30
        for (u32 n = 1; n <= 30; n++) {
            // Dirties the child before the step, so that the zeros checked after a trail spawn
            // must have been written by the emitter.
            put_vec(kChild + kVelocityX, 7, 8, 9);
            step(e.fn);
            if (n == 30) break;
            const bool trail = (30 - n) % 6 == 0;
            // After call n the count is 30 - n, a multiple of 6 at n = 6, 12, 18 and 24, so n / 6
            // objects exist by then. Call 30 reaches 0, also a multiple of 6, but bursts instead,
            // hence four objects and not five.
            EXPECT_EQ(g_placed.size(), n / 6) << n;
            if (trail) {
                EXPECT_EQ(get32(kChild + kVelocityX) | get32(kChild + kVelocityZ), 0u) << n;
            }
        }
        ASSERT_EQ(g_placed.size(), 4u); // at 24, 18, 12 and 6
        const Placed& p = g_placed[0];
        EXPECT_EQ((std::array<u32, 5>{p.handler, p.heading, p.word, p.first, p.count}),
                  (std::array<u32, 5>{0x0602EE38, 0, 0, 320, 0xFFFF8040}));
        EXPECT_EQ(get8(kEffect + slot::kPhase), 3u);
        EXPECT_EQ(get16(kEffect + enemy_slot::kDrawFlags), 0x80u);
        EXPECT_EQ(get32(kEffect + enemy_slot::kPatternTable), 0x060759D4u);
        EXPECT_EQ(get16(kEffect + kColour), 0x680u);
        EXPECT_EQ(get16(kEffect + 20), 1u);
        EXPECT_EQ(get32(kEffect + 104), 0x0606E83Au);
        ASSERT_EQ(seen().spawns.size(), 2u);
        EXPECT_EQ(seen().spawns[1], (Spawn{kEffect + 16, 0x0606FB60, 320, 64}));
        ASSERT_EQ(seen().requests.size(), 1u);
        EXPECT_EQ(seen().requests[0].code, 32u);
        // The scrolling emitter asks for its sound before it changes phase.
        EXPECT_EQ(g_phase_at_sound, e.scrolls ? 2u : 3u);
        // The bursting call still draws, making 30. The three closing steps add one each, and the
        // fourth frees the slot without drawing, so the total stops at 33.
        EXPECT_EQ(queued(), 30u);
        // Closing: the large script's three entries, then the slot is freed undrawn.
        for (int n = 0; n < 3; n++)
            step(e.fn);
        EXPECT_EQ(get8(kEffect), 1u);
        step(e.fn);
        EXPECT_EQ(get8(kEffect), 0u);
        EXPECT_EQ(queued(), 33u);
        put16(kCount, 0);
    }
}

// A spawn that returns 0 must not be followed by writes through that null slot or to the old
// child, whose 7 and 9 stay as they were. The emitter itself goes on to phase 2 regardless.
TEST_F(EmitterTest, a_full_effect_range_writes_nothing_to_a_child) {
    g_child = 0;
    install_emitter(0, 0x1F); // N = 61: the first count, 60, leaves a trail object
    put_vec(kChild + kVelocityX, 7, 8, 9);
    step(f_060332B8);
    ASSERT_EQ(g_placed.size(), 1u);
    EXPECT_EQ(get32(kChild + kVelocityX), 7u);
    install_emitter(0, 0); // the flyer drops one in its set-up
    step(f_060336BC);
    // At least two, because the flyer's countdown comes from a later draw and may also land on a
    // multiple of 6 in this call.
    EXPECT_GE(g_placed.size(), 2u);
    EXPECT_EQ(get32(kChild + kVelocityZ), 9u);
    EXPECT_EQ(get8(kEffect + slot::kPhase), 2u);
}

TEST_F(EmitterTest, the_turning_emitter_turns_pushes_limits_and_drops_on_multiples_of_8) {
    for (u32 phase : {0u, 1u}) {
        SCOPED_TRACE(phase);
        g_placed.clear();
        g_pushes.clear();
        g_limits.clear();
        // N = 33; turn rate (0x123 & 4095) - 2048.
        const u32 first = 0x00000003;
        install_emitter(phase, first);
        put32(kRandomSeed, seed_before(first));
        const u32 second = draw_after(first, 1);
        put_vec(kEffect + kVelocityX, u32(-3), 3, 0x100);
        step(f_060334CA);
        const u32 rate = u16((second & 4095) - 2048);
        EXPECT_EQ(get16(kEffect + 112), 32u);
        EXPECT_EQ(get16(kEffect + 114), rate);
        EXPECT_EQ(get16(kEffect + kHeading), u16(0x4000 + rate));
        ASSERT_EQ(g_pushes.size(), 1u);
        // The turn is applied before the push, so the push already uses the new heading,
        // sign-extended from 16 bits. The pitch is passed on unchanged.
        EXPECT_EQ(g_pushes[0], (std::array<u32, 3>{exts16(0x4000 + rate), 0x1000, 0x100}));
        ASSERT_EQ(g_limits.size(), 1u);
        EXPECT_EQ(g_limits[0], 0x10000u);
        // The burst object: at the position before the move, half the pushed velocity.
        ASSERT_EQ(g_placed.size(), 1u);
        EXPECT_EQ(g_placed[0], (Placed{0x060331C2, 0x10000, 0x20000, 0x30000, 0, 0, 320, 64}));
        // x is -3 + 16 = 13, halved to 6; y is 3 - 32 = -29, halved to -14. The emitter itself
        // moves by the full 13.
        EXPECT_EQ(get32(kChild + kVelocityX), u32(i32(-3 + 0x10) / 2));
        EXPECT_EQ(get32(kChild + kVelocityY), u32(i32(3 - 0x20) / 2));
        EXPECT_EQ(get32(kChild + kVelocityZ), u32((0x100 + 0x30) / 2));
        EXPECT_EQ(get32(kEffect + kX), 0x10000u - 3 + 0x10);
        EXPECT_EQ(queued(), 1u);
        for (int n = 2; n <= 33; n++)
            step(f_060334CA);
        EXPECT_EQ(g_placed.size(), 4u); // at 32, 24, 16 and 8
        EXPECT_EQ(get8(kEffect + slot::kPhase), 3u);
        EXPECT_EQ(seen().requests.back().code, 32u);
        EXPECT_EQ(g_phase_at_sound, 2u);
        seen() = {};
    }
}

// An arithmetic shift would round down and give -2 for -3 and -1 for -1; the expected values are
// -1 and 0. The lowest 32-bit number must halve to 0xC0000000 without losing its sign.
TEST_F(EmitterTest, halving_rounds_toward_zero) {
    struct Case {
        u32 v, half;
    } const cases[] = {{u32(-3), u32(-1)}, {3, 1}, {u32(-1), 0}, {1, 0}, {0x80000000, 0xC0000000},
                       {u32(-4), u32(-2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.v));
        install_emitter(0, 0x1F); // N = 61; the flyer drops in its set-up
        put_vec(kEffect + kVelocityX, c.v, c.v, c.v);
        // Only the set-up drop gets a slot. A second drop in the same call comes after the kick
        // and would overwrite the child with half of a different velocity.
        g_free = 1;
        step(f_060336BC);
        EXPECT_EQ(get32(kChild + kVelocityX), c.half);
    }
}

TEST_F(EmitterTest, the_flyer_in_heading_and_pitch_kicks_from_random_angles_and_turns_both) {
    const u32 r1 = 0x11110000 | 0x2222, seed = seed_before(r1);
    install_emitter(1, r1);
    put32(kRandomSeed, seed);
    put_vec(kEffect + kVelocityX, 0, 0, 0);
    step(f_060336BC);
    // The order of the draws matters: the first two give the kick's pitch and heading, the third
    // the countdown, the fourth and fifth the two turn rates. Each rate is the low 12 bits less
    // 0x800, so from -2048 to 2047.
    const u32 r2 = draw_after(r1, 1), r3 = draw_after(r1, 2), r4 = draw_after(r1, 3), r5 = draw_after(r1, 4);
    const u32 turn = u16((r4 & 0xFFF) - 0x800), pitch_turn = u16((r5 & 0xFFF) - 0x800);
    EXPECT_EQ(get16(kEffect + 112), u16(((r3 & 31) + 30) - 1));
    EXPECT_EQ(get16(kEffect + 114), turn);
    EXPECT_EQ(get16(kEffect + 116), pitch_turn);
    ASSERT_EQ(g_pushes.size(), 2u);
    EXPECT_EQ(g_pushes[0], (std::array<u32, 3>{r2, r1, 0x400}));
    EXPECT_EQ(g_pushes[1], (std::array<u32, 3>{exts16(0x4000 + turn), exts16(0x1000 + pitch_turn), 0x100}));
    EXPECT_EQ(get16(kEffect + 92), u16(0x1000 + pitch_turn));
    ASSERT_EQ(g_limits.size(), 1u);
    // The kick has length 0x400, and the limit is raised with it: (0x100 + 0x200) << 8 = 0x30000,
    // against 0x10000 for the emitter that only turns.
    EXPECT_EQ(g_limits[0], u32(0x100 + 0x200) << 8);
    EXPECT_EQ(get32(kEffect + kVelocityX), 0x20u); // two pushes
    // One drop comes from the set-up, and a second only if the count left after this call is a
    // multiple of 6.
    EXPECT_EQ(g_placed.size(), 1u + ((((r3 & 31) + 29) % 6) == 0 ? 1 : 0));
}

TEST_F(EmitterTest, unknown_phases_leave_every_emitter_as_it_was) {
    const SH2Fn emitters[] = {f_060332B8, f_06033AAC, f_060334CA, f_060336BC};
    for (SH2Fn fn : emitters) {
        for (u32 phase : {4u, 0x7Fu, 0xFFu}) {
            SCOPED_TRACE(phase);
            install_emitter(phase, 0);
            // Copies the whole slot, so a change to a field that no other test names would still
            // be caught.
            std::vector<u8> before(kObjectSlotSize);
            for (u32 i = 0; i < kObjectSlotSize; i++)
                before[i] = u8(get8(kEffect + i));
            step(fn);
            for (u32 i = 0; i < kObjectSlotSize; i++)
                ASSERT_EQ(get8(kEffect + i), before[i]) << "offset " << i;
            EXPECT_EQ(queued(), 0u);
            EXPECT_TRUE(g_placed.empty());
        }
    }
}

} // namespace
