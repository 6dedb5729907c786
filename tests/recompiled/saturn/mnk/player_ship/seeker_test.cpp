// The seeker of a lock launch: its set-up from the web lock, homing,
// gliding, and the burst with its schedule.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

constexpr u32 kAt = 0x0607DEF8 + 240 * 192;
constexpr u32 kTarget = 0x0607DEF8 + 220 * 192;
constexpr u32 kEntry = kWebLocks + 64 + 8 * 2;

u32 g_steer[3];
// The recorded call keeps r5 as an address only, so the three-word vector is copied while the call
// runs, before that memory can be reused.
void steer(SH2Context& ctx) {
    for (u32 k = 0; k < 3; k++)
        g_steer[k] = get32(ctx.r[5] + 4 * k);
}

class Seeker : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kRandom, se::kAnimStart, se::kAnimStep, se::kVelocity2, se::kStopSteps, se::kSteer,
               se::kMove3, se::kMove2, se::kSlow, se::kFollowParent, se::kScrollVelocity, se::kAbs,
               se::kDirection, se::kSoundStart, se::kHitCube>();
        effect(se::kRandom, fake::random);
        effect(se::kMove3, fake::move3);
        effect(se::kMove2, fake::move2);
        effect(se::kSteer, steer);
        put32(fake::kRandomSeed, 0x0BADF00D);
        put_bytes(kAt, {1, 0, 0});
        put16(kAt + obj::kWord72, 3);
        put16(kAt + obj::kWord74, 1);
        put_bytes(kAt + obj::kCredit, {0x02});
        put32(kExplosionDrawing + 4, 0x06071111);
    }
    // A lock is live when its entry's kind is not 0 and the target's slot still holds that kind.
    // Passing two different kinds makes a target whose slot has been taken over.
    void lock(u8 kind, u8 target_kind) {
        put32(kAt + obj::kWord88, kEntry);
        put_bytes(kEntry, {kind, 0, 0xFF, 0});
        put32(kEntry + 4, kTarget);
        put_bytes(kTarget, {target_kind});
    }
    void frame() { run(f_06019B96, kAt); }
    u32 phase() const { return get8(kAt + slot::kPhase); }
    void phase(u8 p) { put_bytes(kAt + slot::kPhase, {p}); }
    // Repeats the fake generator from the seed set in SetUp(). The low four bits go from 0xD to 4
    // and then 7, so the first two draws are 4 and 7.
    std::vector<u32> draws(int n) const {
        std::vector<u32> v;
        u32 seed = 0x0BADF00D;
        for (int i = 0; i < n; i++)
            v.push_back((seed = seed * 5 + 0x3573) & 15);
        return v;
    }
};

TEST_F(Seeker, set_up_homes_on_a_live_lock_and_glides_otherwise) {
    struct Case {
        const char* name;
        bool entry;
        u8 kind, target_kind;
        bool homes;
    };
    const Case cases[] = {
        {"live lock", true, 0x21, 0x21, true},
        {"no entry", false, 0, 0, false},
        {"empty entry", true, 0, 0, false},
        {"the target's slot has another kind", true, 0x21, 0x22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.entry) lock(c.kind, c.target_kind);
        frame();
        const auto r = draws(2);
        EXPECT_EQ(get8(kAt), 16u);
        EXPECT_EQ(get8(kAt + obj::kCredit), 0x56u);
        EXPECT_EQ(get8(kAt + obj::kTargetMask), 0x3Eu);
        EXPECT_EQ(get16(kAt + obj::kHeading), 16u * 3 + 8);
        EXPECT_EQ(get16(kAt + obj::kScale2), 0x0100u);
        EXPECT_EQ(get16(kAt + obj::kColour), 0x00A0u);
        // The first draw sets the life counter, 4 + 60 = 64. The second goes either to the homing
        // step, 7 + 2 = 9, or to the argument of kStopSteps for the glide, 7 + 16 = 23.
        EXPECT_EQ(get16(kAt + obj::kWord7E), r[0] + 60);
        EXPECT_EQ(calls_to(se::kRandom).size(), 2u);
        EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, kSeekerScript);
        EXPECT_EQ(calls_to(se::kVelocity2).size(), 1u);
        if (c.homes) {
            EXPECT_EQ(phase(), 1u);
            EXPECT_EQ(get16(kAt + obj::kSpeed), 0x0400u);
            EXPECT_EQ(get32(kAt + 12), kTarget);
            EXPECT_EQ(get8(kAt + obj::kLockedKind), 0x21u);
            EXPECT_EQ(get32(kAt + obj::kStep + 4), r[1] + 2);
            EXPECT_EQ(get32(kAt + obj::kStep + 8), 0u);
            EXPECT_TRUE(calls_to(se::kStopSteps).empty());
        } else {
            EXPECT_EQ(phase(), 2u);
            EXPECT_EQ(get16(kAt + obj::kSpeed), 0x1000u);
            ASSERT_EQ(calls_to(se::kStopSteps).size(), 1u);
            EXPECT_EQ(calls_to(se::kStopSteps)[0].r5, r[1] + 16);
        }
        EXPECT_TRUE(calls_to(se::kHitCube).empty()); // nothing flies in the set-up frame
    }
}

TEST_F(Seeker, homing_steers_with_a_factor_that_grows_to_one) {
    lock(0x21, 0x21);
    phase(1);
    put_bytes(kAt + obj::kLockedKind, {0x21});
    put32(kAt + 12, kTarget);
    // The factor at kStep + 8 grows by this amount: 0xA000 + 0x9000 = 0x13000 is past one,
    // 0x00010000 in 16.16, so it is held at one and passed to the steering in r6.
    put32(kAt + obj::kStep + 4, 0x9000);
    put32(kAt + obj::kStep + 8, 0xA000);
    put16(kAt + obj::kWord7E, 30);
    put32(kTarget + obj::kX, 0x00100000);
    put32(kAt + obj::kX, 0x00300000);
    put32(kTarget + obj::kZ, 0x00020000);
    frame();
    EXPECT_EQ(get32(kAt + obj::kStep + 8), 0x00010000u);
    const auto s = calls_to(se::kSteer);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].r4, kAt + 64);
    EXPECT_EQ(s[0].r6, 0x00010000u);
    // The vector is target minus seeker: 0x00100000 - 0x00300000 = 0xFFE00000 in x, and 0x00020000
    // in z.
    EXPECT_EQ(g_steer[0], 0xFFE00000u);
    EXPECT_EQ(g_steer[1], 0u);
    EXPECT_EQ(g_steer[2], 0x00020000u);
    EXPECT_EQ(calls_to(se::kMove3).size(), 1u);
    EXPECT_EQ(get16(kAt + obj::kWord7E), 29u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kEntry), 0x21u);
    EXPECT_EQ(calls_to(se::kHitCube)[0].r5, 0x000A0000u);
}

TEST_F(Seeker, homing_ends_on_a_lost_target_a_touch_or_the_life_counter) {
    struct Case {
        const char* name;
        u8 target_kind;
        u8 touched, parent;
        i16 life;
        u32 want_phase;
        bool moves, third_draw;
    };
    // A touch outranks a lost target: the last row has already drawn the glide's random number,
    // yet ends in phase 5. A touch leads to phase 5 when the parent kind is set and to 3 when it
    // is 0, with no move in that frame, while a lost target or a spent life counter still moves
    // once.
    const Case cases[] = {
        {"target gone: glides", 0x22, 0, 0, 5, 2, true, true},
        {"touched, attached", 0x21, 0x40, 0x40, 5, 5, false, false},
        {"touched, standing", 0x21, 0x40, 0, 5, 3, false, false},
        {"life counter out", 0x21, 0, 0, -1, 3, true, false},
        {"life counter at 0 still flies", 0x21, 0, 0, 0, 1, true, false},
        {"target gone and touched", 0x22, 0x40, 0x40, 5, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        lock(0x21, c.target_kind);
        // Starting in phase 1 skips the two set-up draws, so a random call counted below comes
        // from the switch to gliding.
        phase(1);
        put_bytes(kAt + obj::kLockedKind, {0x21});
        put32(kAt + 12, kTarget);
        put_bytes(kAt + obj::kHitFlag, {c.touched});
        put_bytes(kAt + obj::kParentKind, {c.parent});
        put16(kAt + obj::kWord7E, u16(c.life));
        frame();
        EXPECT_EQ(phase(), c.want_phase);
        EXPECT_EQ(calls_to(se::kMove3).size(), c.moves ? 1u : 0u);
        EXPECT_EQ(calls_to(se::kRandom).size(), c.third_draw ? 1u : 0u);
        // In each case that leaves homing the entry's kind is cleared, which releases the lock; a
        // seeker that still homes must keep it.
        EXPECT_EQ(get8(kEntry), c.want_phase == 1 ? 0x21u : 0u);
        EXPECT_EQ(calls_to(se::kHitCube).size(), 1u);
    }
}

TEST_F(Seeker, gliding_stops_at_rest_on_a_touch_or_the_life_counter) {
    struct Case {
        const char* name;
        u32 rest;
        u8 touched, parent;
        i16 life;
        u32 want_phase;
    };
    // Rest is decided first, so a glider at rest goes to phase 3 even when it is touched with a
    // parent set, which otherwise gives 5.
    const Case cases[] = {
        {"still moving", 1, 0, 0, 10, 2},
        {"at rest", 0, 0, 0, 10, 3},
        {"at rest and touched: standing", 0, 0x40, 0x40, 10, 3},
        {"touched, attached", 1, 0x40, 0x40, 10, 5},
        {"life out", 1, 0, 0, -2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        phase(2);
        returns_always(se::kSlow, c.rest);
        put_bytes(kAt + obj::kHitFlag, {c.touched});
        put_bytes(kAt + obj::kParentKind, {c.parent});
        put16(kAt + obj::kWord7E, u16(c.life));
        put32(kAt + obj::kVx, 0x100);
        put32(kAt + obj::kVz, 0x100);
        frame();
        EXPECT_EQ(phase(), c.want_phase);
        EXPECT_EQ(calls_to(se::kMove2).size(), 1u);
        // Both velocities are 0x100, but this move changes x and leaves z at 0.
        EXPECT_EQ(get32(kAt + obj::kX), 0x100u);
        EXPECT_EQ(get32(kAt + obj::kZ), 0u);
    }
}

TEST_F(Seeker, the_burst_plays_its_schedule_and_registers_every_fourth_step) {
    // The final 0 ends the burst. Eight words give eight steps, the first of them in the same
    // frame that starts the burst.
    put_words(kSeekerSchedule, {0x100, 0x120, 0x140, 0x160, 0x180, 0x1A0, 0x1C0, 0});
    phase(3);
    returns_always(se::kAbs, 0x10000);
    returns_always(se::kDirection, 64);
    put16(kAt + obj::kHeading, 0x0038);
    put16(kAt + obj::kPattern, 9);
    put16(kDisplayListCount, 0);
    frame();
    EXPECT_EQ(calls_to(se::kSoundStart)[0].r4, 0x801Au);
    EXPECT_EQ(calls_to(se::kSoundStart)[0].r5, 0u); // 64 + 64, wrapped
    EXPECT_EQ(calls_to(se::kDirection)[0].r5, 0xFFFF0000u);
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get8(kAt + obj::kDamage), 6u);
    EXPECT_EQ(get8(kAt + obj::kTargetMask), 0x3Fu);
    EXPECT_EQ(get32(kAt + obj::kDrawing), 0x06071111u);
    EXPECT_EQ(get16(kAt + obj::kPattern), 1u);
    EXPECT_EQ(get16(kAt + obj::kScale2), 0x100u);
    EXPECT_EQ(get16(kAt + obj::kHeading), 0x0238u);
    EXPECT_EQ(get16(kDisplayListCount), 1u);
    EXPECT_EQ(get8(kAt + 17), 2u);
    int steps = 1;
    // The kind byte drops to 0 when the slot is given up. The bound of 20 keeps a burst that does
    // not end from hanging the test.
    while (get8(kAt) != 0 && steps < 20) {
        frame();
        steps++;
    }
    EXPECT_EQ(steps, 8);
    const auto cubes = calls_to(se::kHitCube);
    // Steps 4 and 8 register a cube. Step 4 reads the fourth word, 0x160, and 0x160 << 14 is
    // 0x00580000.
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_EQ(cubes[0].r5, 0x160u << 14);
    EXPECT_EQ(cubes[1].r5, 0u); // step 8 reads the 0 word and still registers
    EXPECT_EQ(calls_to(se::kScrollVelocity).size(), 7u);
    // The count started at 0 and the first frame added one entry, so one of the eight steps draws
    // nothing.
    EXPECT_EQ(get16(kDisplayListCount), 7u);
}

TEST_F(Seeker, a_riding_burst_stands_once_its_parent_is_gone) {
    put_words(kSeekerSchedule, {0x100, 0x100, 0x100, 0});
    phase(5);
    frame();
    EXPECT_EQ(phase(), 6u);
    // A result of 0 means the parent is still there and the burst rides on in phase 6; 0xFFFFFFFF
    // means it is gone, and the burst goes on in phase 4.
    returns(se::kFollowParent, {0, 0xFFFFFFFF});
    frame();
    EXPECT_EQ(phase(), 6u);
    frame();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(calls_to(se::kFollowParent).size(), 2u); // not in the burst start
    // The frame that notices the loss does not yet ask for the scroll velocity; that begins one
    // frame later.
    EXPECT_TRUE(calls_to(se::kScrollVelocity).empty());
    frame();
    EXPECT_EQ(calls_to(se::kScrollVelocity).size(), 1u);
}

TEST_F(Seeker, a_phase_above_six_runs_the_flight_tail_alone) {
    phase(9);
    frame();
    // A phase outside the known range has no step of its own, yet the animation and the hit cube
    // still run and the slot stays in use.
    EXPECT_EQ(called(), (std::vector<u32>{se::kAnimStep, se::kHitCube}));
    EXPECT_EQ(get8(kAt), 1u);
}

} // namespace
