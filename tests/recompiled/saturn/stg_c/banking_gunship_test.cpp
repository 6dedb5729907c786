// The banking gunship: set-up by variant and progress, banking, the firing
// decision and the shot groups, its destruction, and the wreck's bounces,
// smoke and change into the explosion.
#include <deque>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Runs the handler at 0x060E464C for single frames on a prepared slot and checks the memory it
// leaves and the routines it calls. Those routines are replaced by recorders, so a test steers a
// frame through answers() for return values, draws() for random numbers and the slot fields it
// sets beforehand. frame() empties the log, sets the phase byte and runs the handler once, after
// which order(), find() and count() describe that frame alone. Phase 0 sets up, 1 flies, 2
// attacks, 3 is the wreck and 5 frees.
constexpr u32 kHitPointsSet = 0x0602AE7C, kRandom = 0x0605B91E, kLink = 0x06015654, kScript = 0x06034380;
constexpr u32 kAnimation = 0x0601617C, kReserve = 0x06017716, kPlaceAll = 0x060156D8, kPlaceZ = 0x060156A0;
constexpr u32 kStep = 0x060344D4, kMove = 0x060163C2, kMayFire = 0x06031C62, kOffScreen = 0x060165E4;
constexpr u32 kHit = 0x06027A2E, kAward = 0x0602A246, kSpawn = 0x06031F9E, kPhaseStep = 0x06031A92;
constexpr u32 kQueue = 0x0600E6E6, kDepthBit = 0x0602AA2A, kChildren = 0x06048ABA,
              kAnimationStep = 0x0601612A;
constexpr u32 kAim = 0x06031B90, kGroup = 0x060324A4, kToward = 0x06031E0C, kOutOfView = 0x0603171E;
constexpr u32 kFree = 0x0601788A, kBecome = 0x06007EC8, kQueueWreck = 0x0600F03E, kShadow = 0x06031386;
// Record 20 of a table of 96-byte records. Set-up reserves two, so the tests find the second at
// kRun + 96.
constexpr u32 kRun = 0x060BF44C + 20 * 96;
constexpr u32 kView = 0x060C5534, kViewEntry = 0x060C970C;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0, kProgress = 0x06090120;
constexpr u32 kFrame = kStack - 32 - 68; // the handler's frame below its saved registers

// The queue is static and outlives a test, so SetUp has to clear leftover numbers.
std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// Hands out the queued numbers in order, then 0 once the queue is empty. It logs the call itself
// so that order() and count() still see it.
void drawn(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}

class GunshipTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kRandom, drawn);
        draws().clear();
// recorder takes the address as a template argument, so it must be a compile-time constant.
// kRandom is absent because drawn serves it.
#define STAND_IN(a) stand_in(a, recorder<a>)
        STAND_IN(kHitPointsSet);
        STAND_IN(kLink);
        STAND_IN(kScript);
        STAND_IN(kAnimation);
        STAND_IN(kReserve);
        STAND_IN(kPlaceAll);
        STAND_IN(kPlaceZ);
        STAND_IN(kStep);
        STAND_IN(kMove);
        STAND_IN(kMayFire);
        STAND_IN(kOffScreen);
        STAND_IN(kHit);
        STAND_IN(kAward);
        STAND_IN(kSpawn);
        STAND_IN(kPhaseStep);
        STAND_IN(kQueue);
        STAND_IN(kDepthBit);
        STAND_IN(kChildren);
        STAND_IN(kAnimationStep);
        STAND_IN(kAim);
        STAND_IN(kGroup);
        STAND_IN(kToward);
        STAND_IN(kOutOfView);
        STAND_IN(kFree);
        STAND_IN(kBecome);
        STAND_IN(kQueueWreck);
        STAND_IN(kShadow);
#undef STAND_IN
        // The low bytes identify the row. The high bytes 0x0A and 0x0B must not show up in the
        // slot's byte fields.
        for (u32 i = 0; i < 9; i++)
            put16(0x060E7B8C + 2 * i, 0x0A00 + 10 * i);
        for (u32 i = 0; i < 8; i++) {
            put16(0x060E7B9E + 2 * i, 0x0B00 + 20 + i);
            put8(0x060E777C + i, 0x70 + i);
            put32(0x060EAFF0 + 4 * i, 0x06042000 + 0x10 * i);
        }
        put32(kSlot + 0xBC, kRun);
        put32(kView, kViewEntry);
        put32(0x0608FFD0, u32(-0x00B00000));
        put32(0x0608FFD4, u32(-0x00700000));
        put32(0x0608FFD8, 0x00B00000);
        put32(0x0608FFDC, 0x00700000);
        answers()[kReserve] = 1;
        answers()[kMayFire] = 0xFFFFFFFF;
    }
    // The phase is written anew on each call, so a change made by one frame does not carry over.
    // Other slot memory does.
    void frame(u32 phase) {
        log().clear();
        put8(kSlot + 2, phase);
        run(p_stg_c::f_060E464C);
    }
    // The pointer refers into log() and goes stale at the next frame(), which clears it.
    const Call* find(u32 address) const {
        for (const Call& c : log())
            if (c.address == address) return &c;
        return nullptr;
    }
    int count(u32 address) const {
        int n = 0;
        for (const Call& c : log())
            n += c.address == address;
        return n;
    }
};

// The table row is progress / 32: 31 gives 0, 100 gives 3, 255 gives 7. Variant 0xFFFF acts as -1:
// it reads the script entry just before the table and, like 0 and 1, does not raise the appeared
// counter.
TEST_F(GunshipTest, set_up_by_variant_and_progress) {
    struct Case {
        u16 variant;
        u32 progress, row;
        u32 place, appeared;
    } const cases[] = {
        {0, 0, 0, kPlaceAll, 0}, {1, 31, 0, kPlaceZ, 0},       {2, 32, 1, kPlaceZ, 1},
        {7, 255, 7, kPlaceZ, 1}, {0xFFFF, 100, 3, kPlaceZ, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.progress);
        put16(kSlot + 112, c.variant);
        put32(kProgress, c.progress);
        put32(kAppeared, 0);
        put32(0x060EAFF0 - 4, 0x06041FF0);
        // The low five bits count: 0xE3 & 0x1F = 3, to which row 3 adds 30, giving 33 at +0x96.
        draws() = {0xFFFFFFE3};
        frame(0);
        EXPECT_EQ(order(),
                  (std::vector<u32>{kHitPointsSet, kRandom, kLink, kScript, kAnimation, kReserve, c.place}));
        EXPECT_EQ(log()[0].r5, 0x060E776Cu);
        EXPECT_EQ(log()[3].r5, c.variant == 0xFFFF ? 0x06041FF0u : 0x06042000 + 0x10 * c.variant);
        EXPECT_EQ(log()[4].r5, 0x060E7A32u);
        EXPECT_EQ(log()[5].r5, 2u);
        EXPECT_EQ(get8(kSlot), 0x8Eu);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get32(kAppeared), c.appeared);
        EXPECT_EQ(get8(kSlot + 0x96), 3 + 10 * c.row);
        EXPECT_EQ(get8(kSlot + 0x97), 20 + c.row);
        EXPECT_EQ(get8(kSlot + 0x98), 0x70 + c.row);
        EXPECT_EQ(get16(kSlot + 20), 5u);
        EXPECT_EQ(get16(kSlot + 24), 0x2180u);
        EXPECT_EQ(get16(kRun + 6), 0x80u);
        EXPECT_EQ(get16(kRun + 96 + 6), 0x9080u);
        EXPECT_EQ(get32(kRun + 96 + 92), 0x060EAFCCu);
        EXPECT_EQ(get16(kFrame + 8), 0u) << "hit-reaction copy from an empty image";
    }
    // Without its records the slot is given up: its first byte becomes 0 and nothing is placed.
    answers()[kReserve] = 0;
    frame(0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(order().back(), kReserve);
}

// The counter is raised first, and the pattern moves when the new value is a multiple of 4, so 3
// steps, 2 does not, and 0xFFFF wraps to 0 and steps. The x speed's sign moves it within 1 to 9;
// zero speed moves it one step towards 5.
TEST_F(GunshipTest, banks_every_fourth_frame_within_its_patterns) {
    struct Case {
        u32 vx, pattern, counter, after;
    } const cases[] = {
        {1, 5, 3, 6},      {1, 9, 3, 9}, {1, 5, 2, 5}, {0xFFFFFFFF, 5, 7, 4}, {0xFFFFFFFF, 1, 7, 1},
        {0, 7, 0xFFFF, 6}, {0, 3, 3, 4}, {0, 5, 3, 5}, {0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vx << " " << c.pattern << " " << c.counter);
        put32(kSlot + 64, c.vx);
        put16(kSlot + 20, c.pattern);
        put16(kSlot + 122, c.counter);
        // Behaviour 0 keeps firing out of this test, although SetUp grants permission.
        put16(kSlot + 116, 0);
        frame(1);
        EXPECT_EQ(get16(kSlot + 20), c.after);
        EXPECT_EQ(get16(kSlot + 122), (c.counter + 1) & 0xFFFF);
    }
}

// A pause of 0 or 1 reaches the decision in this frame; 2 just counts down. Behaviour 0 or refused
// permission leaves the pause at 0 and draws nothing. Past those checks one number is drawn even
// outside the bounds, where the new pause is 0x10 without the added 21. Positions exactly on the
// tested limits count as inside.
TEST_F(GunshipTest, firing_decision_inside_and_outside_the_bounds) {
    struct Case {
        u32 behaviour, pause, may_fire, x, z;
        u32 phase, pause_after;
        int draws;
    } const cases[] = {
        {2, 0, 0xFFFFFFFF, 0, 0, 2, 0x10 + 21, 1},
        {2, 1, 0xFFFFFFFF, 0, 0, 2, 0x10 + 21, 1},
        {2, 2, 0xFFFFFFFF, 0, 0, 1, 1, 0},
        {0, 0, 0xFFFFFFFF, 0, 0, 1, 0, 0},
        {2, 0, 0, 0, 0, 1, 0, 0},
        {2, 0, 0xFFFFFFFF, 0x00B10000, 0, 1, 0x10, 1},
        {2, 0, 0xFFFFFFFF, 0x00B00000, 0xFFF00000, 2, 0x10 + 21, 1},
        {2, 0, 0xFFFFFFFF, 0, 0xFFEFFFFF, 1, 0x10, 1},
    };
    put32(kProgress, 32);
    put8(kSlot + 0x97, 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.behaviour << " " << c.pause << " " << c.x << " " << c.z);
        answers()[kMayFire] = c.may_fire;
        put16(kSlot + 116, c.behaviour);
        put8(kSlot + 0x96, c.pause);
        put32(kSlot + 52, c.x);
        put32(kSlot + 60, c.z);
        draws() = {0xFFFFFF50};
        frame(1);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get8(kSlot + 0x96), c.pause_after);
        EXPECT_EQ(count(kRandom), c.draws);
    }
}

// The low five bits n of the animation result pick the group at (n - 1) * 12, wrapped at 256: 22
// gives 252, 23 gives 264 and so 8. With n = 0, as in 0x20, nothing fires. A negative result
// returns to phase 1 without firing, whatever its low bits.
TEST_F(GunshipTest, attack_groups_wrap_in_the_shot_table_and_end_on_a_jump) {
    struct Case {
        u32 flags, offset;
        u32 phase;
        bool fires;
    } const cases[] = {
        {0, 0, 2, false}, {0x20, 0, 2, false},       {1, 0, 2, true},           {22, 252, 2, true},
        {23, 8, 2, true}, {0x80000001, 0, 1, false}, {0xFFFFFFE5, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        answers()[kAnimationStep] = c.flags;
        answers()[kAim] = 0x4321;
        frame(2);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        const Call* group = find(kGroup);
        ASSERT_EQ(group != nullptr, c.fires);
        if (!c.fires) continue;
        EXPECT_EQ(find(kAim)->r4, kSlot + 16);
        EXPECT_EQ(*group, (Call{kGroup, kSlot, 0x060E7A98 + c.offset, 0x4321, 0x100, 0xFFFF8040}));
    }
}

TEST_F(GunshipTest, destruction_scores_sets_up_the_wreck_and_still_draws) {
    answers()[kHit] = 0xFFFFFFFF;
    answers()[kPhaseStep] = 2;
    put16(kSlot + 112, 1);
    put16(kSlot + 102, 0x2180);
    put16(kSlot + 24, 0x2999);
    put16(kSlot + 94, 0x1234);
    put32(kSlot + 64, 0x10000);
    put32(kSlot + 68, 0x20000);
    put32(kSlot + 60, 0x00500000);
    put32(kViewEntry + 32, 0x00500000);
    put32(kDestroyed, 2);
    // The order matters, as each draw feeds its own field. The results fit 0xFF & 63 = 63 for the
    // wreck's count, 0x3FFFF - 0x20000 = 0x1FFFF added to the x speed, and 0 - 0x20000 cancelling
    // the 0x20000 at +68.
    draws() = {0x1FF, 0xFFFF, 0xFF, 0x3FFFF, 0, 0xFFFFFFFF};
    frame(1);
    EXPECT_EQ(order(), (std::vector<u32>{kPlaceZ, kStep, kMove, kHit, kAward, kSpawn, kRandom, kRandom,
                                         kRandom, kRandom, kRandom, kRandom, kPhaseStep, kQueue, kQueue,
                                         kDepthBit, kQueue, kChildren}));
    EXPECT_EQ(find(kSpawn)->r5, 0x0606FBE0u);
    EXPECT_EQ(get16(kSlot + 124), 0xFFu);
    EXPECT_EQ(get16(kSlot + 126), 0x07FFu);
    EXPECT_EQ(get16(kSlot + 128), 63u);
    EXPECT_EQ(get32(kSlot + 64), 0x10000u + 0x1FFFF);
    EXPECT_EQ(get32(kSlot + 68), 0u);
    EXPECT_EQ(get32(kSlot + 72), 0x3FFFFu);
    EXPECT_EQ(get16(kSlot + 24), 0x2180u);
    EXPECT_EQ(get16(kSlot + 94), 0u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EAF8Cu);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get32(kDestroyed), 3u);
    EXPECT_EQ(get16(kRun + 4), 3u);
    EXPECT_EQ(get32(kRun + 92), 0x060EAFCCu);
    EXPECT_EQ(get32(kRun + 96 + 36), get32(kSlot + 52) + 0x40000);
    // The last field is compared with itself, which leaves it out of the check.
    EXPECT_EQ(*find(kChildren), (Call{kChildren, kSlot, 0, kSlot + 130, 0x060E7B58, find(kChildren)->extra}));
}

// The off-screen check comes before the hit check, so kHit is not even called once the gunship has
// left.
TEST_F(GunshipTest, leaving_the_screen_wins_over_a_hit_and_phase_five_frees_all) {
    answers()[kHit] = 0xFFFFFFFF;
    answers()[kOffScreen] = 0xFFFFFFFF;
    put16(kSlot + 116, 1);
    put8(kSlot, 0x8E);
    frame(1);
    EXPECT_EQ(find(kHit), nullptr);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    frame(5);
    EXPECT_EQ(order(), (std::vector<u32>{kFree}));
    EXPECT_EQ(get8(kSlot), 0u);
    frame(4);
    EXPECT_TRUE(log().empty());
}

// The count runs from 63 down to 0, which takes 64 frames, with smoke at the multiples of 6 from
// 60 to 0, eleven in all. The last frame therefore spawns both smoke and explosion.
TEST_F(GunshipTest, wreck_smokes_every_sixth_count_and_explodes_after_its_count) {
    put16(kSlot + 128, 63);
    put32(kSlot + 72, 0);
    answers()[kSpawn] = 0x0607DEF8 + 340 * 192;
    int smokes = 0, frames = 0;
    while (frames < 100) {
        frame(3);
        frames++;
        // The explosion is spawned through the same routine, so the final frame's second spawn is
        // taken off.
        smokes += count(kSpawn) - (find(kBecome) ? 1 : 0);
        if (find(kBecome)) break;
    }
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(smokes, 11);
    EXPECT_EQ(order(), (std::vector<u32>{kPlaceZ, kToward, kToward, kMove, kOutOfView, kPhaseStep, kSpawn,
                                         kFree, kBecome, kSpawn}));
    EXPECT_EQ(log()[8].r4, 0x060331C2u);
    EXPECT_EQ(log()[9].r5, 0x0606FB40u);
    EXPECT_EQ(log()[9].r7, 0xFFFF8040u);
    EXPECT_EQ(log()[6].r5, kFrame + 52);
    EXPECT_EQ(get32(kFrame), answers()[kSpawn]);
}

// Speed drops by 0x1000 before it is added to the height, except that a speed of 0 stays 0. A
// height below 0 becomes 0, the speed is reversed and halved, and both rates are halved toward
// zero: -0x1FFF becomes -0x2FFF and then 0x17FF, and 0xFF01 (-255) becomes 0xFF81 (-127). Landing
// on exactly 0 is no bounce.
TEST_F(GunshipTest, wreck_bounces_at_half_speed_and_halves_its_rates) {
    struct Case {
        u32 speed, height;
        u16 tumble, turn;
        u32 speed_after, height_after;
        u16 tumble_after, turn_after;
    } const cases[] = {
        {0x3000, 0x10000, 0x81, 0xFF01, 0x2000, 0x12000, 0x81, 0xFF01},
        {0x1000, 0x0, 0x81, 0xFF01, 0, 0, 0x81, 0xFF01},
        {0x0, 0x5000, 0x81, 0xFF01, 0, 0x5000, 0x81, 0xFF01},
        {0xFFFFF000, 0x1FFF, 0x81, 0xFF01, 0x1000, 0, 0x40, 0xFF81},
        {0xFFFFE001, 0x0, 0x80, 0x8001, 0x17FF, 0, 0x40, 0xC001},
    };
    answers()[kSpawn] = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.speed << " " << c.height);
        put32(kSlot + 72, c.speed);
        put32(kSlot + 84, c.height);
        put16(kSlot + 124, c.tumble);
        put16(kSlot + 126, c.turn);
        // 5 is neither 0 nor a multiple of 6, so no explosion or smoke interferes.
        put16(kSlot + 128, 5);
        frame(3);
        EXPECT_EQ(get32(kSlot + 84), c.height_after);
        EXPECT_EQ(get32(kSlot + 72), c.speed_after);
        EXPECT_EQ(get16(kSlot + 124), c.tumble_after);
        EXPECT_EQ(get16(kSlot + 126), c.turn_after);
    }
}

} // namespace
} // namespace stg_c_test
