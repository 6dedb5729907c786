// The turret gunship's volley attack: the delay, the arc and distance gates,
// wind-up and braking, the burst counts with their recoil, the wind-down and
// the re-arming at the end of a cycle.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kAim = 0x06031B90, kShots = 0x060324A4, kPush = 0x06016520;
constexpr u32 kVolleyList = 0x060ED834;
// Record 50 of the 96-byte turret records, linked by hand at +188 because these tests never run
// the set-up.
constexpr u32 kTurret = 0x060BF44C + 96 * 50;
constexpr u32 kDistance = 76, kFlags = 112, kState = 116, kOptions = 120, kBurst = 122, kAttacks = 124;
constexpr u32 kPhaseWord = 126, kOffset = 128, kDelay = 150;
using Aim = Answer<kAim>;
using Push = Answer<kPush>;

// The shot address to answer with, where 0 means that no shot could be spawned.
u32& shot() {
    static u32 s;
    return s;
}
// Logs two entries for each call: the arguments, then two words from the list that r5 points to.
// The list lies in the caller's stack frame, so it has to be read now, while that frame is still
// in use.
void shots(SH2Context& c) {
    log().push_back({kShots, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    log().push_back({kShots, get32(c.r[5]), get32(c.r[5] + 32), 0, 0, 0});
    c.r[0] = shot();
    rts(c);
}

class VolleyTest : public StgOTest {
  protected:
    // The defaults put the player dead ahead, with aim and heading both 0x1000, and far away at
    // 300. The delay is 0, so a step goes straight to the state under test.
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kAim, Aim::fn);
        stand_in(kShots, shots);
        stand_in(kPush, Push::fn);
        Aim::value() = 0x1000;
        shot() = slot_at(260);
        // Words 0 and 8 of the volley list, its first and last. Finding both in the frame later
        // shows that all 36 bytes were spanned by the copy.
        put32(kVolleyList, 0x06014440);
        put32(kVolleyList + 32, 0x0000ABCD);
        put16(kObj + kHeading, 0x1000);
        put16(kObj + kSpeed, 0x300);
        put32(kObj + kDistance, fx(300));
        put16(kObj + kAttacks, 0x201);
        put_bytes(kObj + kDelay, {0, 12});
        put32(kObj + 188, kTurret);
        put16(kObj + kPattern, 9);
    }
    // Calls the attack routine directly, as its caller would. It must bring back the saved
    // registers and the stack pointer, and return to the address in PR.
    void step() {
        mark_saved();
        ctx.r[4] = kObj;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        p_stg_o::f_060E5F7C(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    u32 state() const { return get16(kObj + kState); }
    // Keeps only the entry with the arguments, recognised by r4 being the gunship. Without this
    // filter each volley would count twice.
    std::vector<Call> volleys() const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == kShots && c.r4 == kObj) out.push_back(c);
        return out;
    }
};

// The call that takes the delay from 1 to 0 already moves on to wind-up, state 0x10. With 3 it
// only counts down to 2.
TEST_F(VolleyTest, the_delay_runs_out_before_anything_else) {
    struct Case {
        u8 delay, delay_after;
        u16 state_after;
    } const cases[] = {{3, 2, 0}, {1, 0, 0x10}, {0, 0, 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.delay));
        put16(kObj + kState, 0);
        put_bytes(kObj + kDelay, {c.delay});
        step();
        EXPECT_EQ(get8(kObj + kDelay), c.delay_after);
        EXPECT_EQ(state(), c.state_after);
    }
    // State 0x0103 is none of the attack's steps, and the call must leave it as it is.
    put16(kObj + kState, 0x0103);
    put_bytes(kObj + kDelay, {0});
    step();
    EXPECT_EQ(state(), 0x0103u);
}

// The arc is open at 0x2000 on both sides: a difference of 0x1F00 starts an attack and 0x2000 does
// not. Distance 216 is far enough and 215 is not, unless option 0x10 waives the gate. The
// difference is not wrapped, so 0x7F00 against -0x8000 counts as 0xFF00 apart, although only 0x100
// separates them on the circle.
TEST_F(VolleyTest, an_attack_starts_with_the_player_ahead_and_far_or_at_any_distance_by_option) {
    struct Case {
        const char* name;
        u16 heading;
        u32 aim, distance;
        u16 options;
        bool starts;
    } const cases[] = {
        {"ahead and far", 0x1000, 0x2F00, fx(216), 0, true},
        {"ahead, just outside the arc", 0x1000, 0x3000, fx(216), 0, false},
        {"behind, inside", 0x1000, 0xFFFFF100, fx(216), 0, true},
        {"plain difference across the half turn", 0x7F00, 0xFFFF8000, fx(216), 0, false},
        {"near", 0x1000, 0x1000, fx(215), 0, false},
        {"near, any distance", 0x1000, 0x1000, fx(215), 0x10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put16(kObj + kState, 0x0200);
        put16(kObj + kHeading, c.heading);
        put32(kObj + kDistance, c.distance);
        put16(kObj + kOptions, c.options);
        put16(kObj + kPhaseWord, 0);
        Aim::value() = c.aim;
        step();
        // Starting adds 0x10 and keeps the upper byte, so 0x0200 becomes 0x0210.
        EXPECT_EQ(state(), c.starts ? 0x0210u : 0x0200u);
        EXPECT_EQ(get16(kObj + kPhaseWord), c.starts ? 0x800u : 0u);
        EXPECT_EQ(calls_to(kAim).size(), 2u);
    }
}

TEST_F(VolleyTest, winding_up_takes_eight_calls_and_slows_the_hull) {
    put16(kObj + kState, 0x10);
    put16(kObj + kPhaseWord, 0x800);
    put16(kObj + kSpeed, 0x30);
    int calls = 0;
    // The limit of 20 calls makes a state that never changes fail the test instead of hanging it.
    while (state() == 0x10 && calls < 20) {
        calls++;
        step();
    }
    EXPECT_EQ(calls, 8);
    // One picture for each call, from 9 up to 17.
    EXPECT_EQ(get16(kObj + kPattern), 17u);
    EXPECT_EQ(get16(kObj + kSpeed), 0u);
}

// Each call takes 0x20 off the speed, and the ship fires only once it is slow and the player is in
// the arc. Speed is signed: 16 goes to -16, and the next call makes that 0. With the player aside,
// the offset returns to 1 and flag 0x400 is cleared. The near case skips the braking altogether.
TEST_F(VolleyTest, braking_fires_only_slow_and_ahead_and_winds_down_when_near) {
    struct Case {
        const char* name;
        u16 speed;
        u32 distance, aim;
        u16 speed_after, state_after, offset_after, flags_after;
    } const cases[] = {
        {"still fast", 0xC0, fx(300), 0x1000, 0xA0, 0x20, 7, 0x400},
        {"slow, ahead", 0x90, fx(300), 0x1000, 0x70, 0x30, 7, 0x400},
        {"slow, aside", 0x90, fx(300), 0x5000, 0x70, 0x20, 1, 0},
        {"speed 16 goes below zero", 16, fx(300), 0x1000, 0xFFF0, 0x30, 7, 0x400},
        {"negative speed stops", 0xFFF0, fx(300), 0x1000, 0, 0x30, 7, 0x400},
        {"near: wind down at once", 0x90, fx(215), 0x1000, 0x90, 0x40, 7, 0x400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kObj + kState, 0x20);
        put16(kObj + kSpeed, c.speed);
        put32(kObj + kDistance, c.distance);
        // The 7, the 0x400 and the 0x345 are markers, which show whether a case wrote these fields
        // or left them alone.
        put16(kObj + kOffset, 7);
        put16(kObj + kFlags, 0x400);
        put16(kObj + kPhaseWord, 0x345);
        Aim::value() = c.aim;
        step();
        EXPECT_EQ(get16(kObj + kSpeed), c.speed_after);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(get16(kObj + kOffset), c.offset_after);
        EXPECT_EQ(get16(kObj + kFlags), c.flags_after);
        EXPECT_EQ(get16(kObj + kPhaseWord), c.state_after == 0x40 ? 0x1000u : 0x345u);
    }
}

// The burst word holds four nibbles, from the top: interval counter, interval, volleys fired,
// volleys less one. 0x1102 starts with its counter at the interval, so it fires on call 1, counts
// on call 2 and fires again on calls 3 and 5, ending as 0x0132. 0x0102 starts with the counter at
// 0 and fires one call later throughout.
TEST_F(VolleyTest, a_burst_fires_its_volleys_at_its_interval_with_recoil) {
    struct Case {
        const char* name;
        u16 burst;
        u32 shot;
        std::vector<int> fired_on; // calls, from 1, that fired
        int calls;
        u16 burst_after;
    } const cases[] = {
        {"one volley, wind-down at once", 0x0000, 0x06080000, {1}, 1, 0x0010},
        {"three volleys, every second call", 0x1102, 0x06080000, {1, 3, 5}, 5, 0x0132},
        {"counting up to the interval first", 0x0102, 0x06080000, {2, 4, 6}, 6, 0x0132},
        {"failed spawns still count", 0x0001, 0, {1, 2}, 2, 0x0021},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        shot() = c.shot;
        put16(kObj + kState, 0x30);
        put16(kObj + kBurst, c.burst);
        std::vector<int> fired;
        int calls = 0;
        while (state() == 0x30 && calls < 40) {
            calls++;
            // The number of volleys is compared, not the length of the log, because aiming and
            // recoil are logged too.
            const size_t before = volleys().size();
            step();
            if (volleys().size() > before) fired.push_back(calls);
        }
        EXPECT_EQ(fired, c.fired_on);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(get16(kObj + kBurst), c.burst_after);
        EXPECT_EQ(state(), 0x40u);
        EXPECT_EQ(get16(kObj + kPhaseWord), 0x1000u);
        const std::vector<Call> v = volleys();
        // The list passed on is a copy in the routine's own frame, 36 bytes long and below 24
        // other bytes of stack.
        EXPECT_EQ(v[0].r5, kStack - 24 - 36);
        EXPECT_EQ(v[0].r6, 0x1000u);
        EXPECT_EQ(v[0].r7, 0x100u);
        EXPECT_EQ(v[0].stacked, 64u);
        EXPECT_EQ(calls_to(kShots)[1].r4, 0x06014440u); // the frame's copy
        EXPECT_EQ(calls_to(kShots)[1].r5, 0x0000ABCDu);
        const std::vector<Call> pushes = calls_to(kPush);
        // Recoil follows only a volley that really spawned, although a failed one still uses up
        // its place in the burst.
        ASSERT_EQ(pushes.size(), c.shot ? v.size() : 0u);
        if (!pushes.empty()) {
            // The push runs opposite to the shot: 0x1000 plus half a turn is 0x9000, sign-extended
            // to 32 bits.
            EXPECT_EQ(pushes[0],
                      (Call{kPush, kObj + kX, 0xFFFF9000, 0x500, pushes[0].r7, pushes[0].stacked}));
        }
    }
}

// The attacks left are in the upper byte: 0x0201 drops to 0x0101, but a count of 0 stays 0. In the
// burst word the fired count is cleared and the interval copied into the counter, so 0x0132
// becomes 0x1102 and the next burst fires at once.
TEST_F(VolleyTest, winding_down_ends_the_cycle_and_rearms) {
    struct Case {
        u16 attacks, attacks_after, burst, burst_after;
    } const cases[] = {{0x0201, 0x0101, 0x0132, 0x1102}, {0x0001, 0x0001, 0x3F22, 0xFF02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attacks);
        put16(kObj + kState, 0x0040);
        put16(kObj + kPhaseWord, 0x1000);
        put16(kObj + kAttacks, c.attacks);
        put16(kObj + kBurst, c.burst);
        put_bytes(kObj + kDelay, {0, 12});
        int calls = 0;
        while (state() == 0x40 && calls < 20) {
            calls++;
            step();
        }
        EXPECT_EQ(calls, 8);
        EXPECT_EQ(get16(kObj + kPattern), 9u);
        EXPECT_EQ(state(), 0u);
        EXPECT_EQ(get16(kObj + kAttacks), c.attacks_after);
        EXPECT_EQ(get16(kObj + kBurst), c.burst_after);
        EXPECT_EQ(get16(kObj + kPhaseWord), 0u);
        // The delay is refilled from the reload byte beside it.
        EXPECT_EQ(get8(kObj + kDelay), 12u);
    }
}

} // namespace
} // namespace stg_o_test
