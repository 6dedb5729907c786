// The serpent enemy: set-up with its body records and path ring, the
// approach beside a player, the stop to fire once, the hit step's
// destruction, and the survival step's banking, release and trailing body.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kReserve = 0x06017716, kRing = 0x0602A594, kRelease = 0x0601788A, kProject = 0x0600C1F4,
              kChoose = 0x06031CE8, kDirection = 0x060355B8, kPlayer = 0x06031B90, kOffScreen = 0x060165E4,
              kFire = 0x060321C2, kHit = 0x06027D42, kScore = 0x0602A246, kHandOver = 0x06007EC8,
              kScatter = 0x06031F9E, kLimit = 0x06031A24, kMove = 0x060163C2, kLeaving = 0x060315C8,
              kDepth = 0x0602AA2A, kHead = 0x0600F03E, kPart = 0x0600E6E6;
constexpr u32 kHitPoints = 0x060E7A34, kDescriptor = 0x060E7A44;
// Read at index for x and at index + 64 for y. An index is a rounded byte angle from 0 to 255, so
// y can reach entry 319, which is why SetUp fills 320 entries.
constexpr u32 kDirX = 0x060509C8;
constexpr u32 kProgress = 0x06090120, kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kPlayers = 0x060C554C;
// A ring holds 32 steps of 12 bytes, 384 in all. The in-use marks take one byte per ring and the
// heads one halfword, so ring 5 has its mark at +5 and its head at +10.
constexpr u32 kRings = 0x060D3DC4, kRingInUse = 0x060D6DC4, kRingHeads = 0x060D6DE4;
constexpr u32 kBody = 0x060BF44C + 10 * 96;
constexpr u32 kRingNo = 5;
// r14-r8, PR and MACL, then the 24-byte frame.
constexpr u32 kFrame = kStack - 60;

u32 part(u32 i) {
    return kBody + 96 * i;
}
// The turn is the last long of a 12-byte step. For k = 31 the offset is 384 * 5 + 12 * 31 + 8 =
// 2300, still inside ring 5, which ends at 2304.
u32 ring_turn(u32 k) {
    return kRings + 384 * kRingNo + 12 * k + 8;
}

class SerpentTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kReserve>();
        record<kRing>();
        record<kRelease>();
        record<kProject>();
        record<kChoose>();
        record<kDirection>();
        record<kPlayer>();
        record<kOffScreen>();
        record<kFire>();
        record<kHit>();
        record<kScore>();
        record<kHandOver>();
        record<kScatter>();
        record<kLimit>();
        record<kMove>();
        record<kLeaving>();
        record<kDepth>();
        record<kHead>();
        record<kPart>();
        // The y table starts a quarter turn into the x table: dx = index, dy = index + 64.
        for (u32 i = 0; i < 320; i++)
            put16(kDirX + 2 * i, i);
        // The entries differ, so the 43 found in the slot after set-up shows that entry 3 was
        // picked.
        for (u32 i = 0; i < 8; i++)
            put16(kHitPoints + 2 * i, 40 + i);
        put32(kDescriptor, 0x01020304);
        put32(kDescriptor + 4, 0x05060708);
        put32(kProgress, 0x65); // index 3
        put32(kAppeared, 7);
        put32(kDestroyed, 2);
        put32(kRandomSeed, 0x2468ACE0);
    }
    // A living serpent at (30, -40, 0) heading along `heading`.
    void alive(u8 phase, u16 heading) {
        put_bytes(kSlot, {0x8B, 0, phase});
        put16(kSlot + 94, heading);
        put32(kSlot + 52, fx(30));
        put32(kSlot + 56, fx(-40));
        put32(kSlot + 60, 0);
        // The speed is reset here for each case, so a test that needs another one writes it after
        // this call. The aim at +90 is left alone and has to be set by tests that depend on it.
        put16(kSlot + 88, 1536);
        put16(kSlot + 122, kRingNo);
        put32(kSlot + 188, kBody);
        put_bytes(kRingInUse + kRingNo, {1});
    }
};

TEST_F(SerpentTest, set_up_reserves_body_and_ring_and_counts_the_enemy) {
    put_bytes(kSlot, {0x8B, 0, 0});
    put32(kSlot + 60, fx(9));
    put32(kSlot + 72, fx(1));
    put32(kSlot + 64, 0x1234);
    put16(kSlot + 118, 0x4321);
    queue(kReserve, {kBody});
    queue(kRing, {kRingNo});
    u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E3DE4, true);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kRing, kProject}));
    EXPECT_EQ(calls_to(kReserve)[0].r5, 6u);
    // next_random also advances the local seed, so this line has to run before the next one
    // compares it with memory. From 0x2468ACE0 the draw is 0xB60B95D3, whose bits under 0x300 are
    // 0x100, giving 0x7100.
    EXPECT_EQ(get16(kSlot + 120), (next_random(seed) & 0x300) + 0x7000);
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(get8(kSlot), 0x8Bu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 146), 43u);
    EXPECT_EQ(get16(kSlot + 24), 1856u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E8F80u);
    EXPECT_EQ(get8(kSlot + 145), 68u);
    EXPECT_EQ(get16(kSlot + 88), 1536u);
    EXPECT_EQ(get16(kSlot + 124), 180u);
    EXPECT_EQ(get32(kSlot + 60), 0u);
    EXPECT_EQ(get32(kSlot + 72), 0u);
    EXPECT_EQ(get32(kSlot + 64), 0x1234u) << "velocity x kept";
    EXPECT_EQ(get16(kSlot + 118), 0x4321u) << "bank counter kept";
    for (u32 i = 0; i < 6; i++) {
        EXPECT_EQ(get16(part(i) + 6), 144u);
        EXPECT_EQ(get16(part(i) + 8), 1856u);
        EXPECT_EQ(get32(part(i) + 92), i < 5 ? 0x060E8FC4u : 0x060E8FE4u);
    }
    EXPECT_EQ(get32(kAppeared), 8u);
    // The frame is already popped, but its memory still holds the two descriptor longs. The
    // destruction test shows the hit routine being handed this same address, frame + 16.
    EXPECT_EQ(get32(kFrame + 16), 0x01020304u);
    EXPECT_EQ(get32(kFrame + 20), 0x05060708u);
}

// The draw is spent even when set-up fails, and the count of appeared enemies stays at 7. A failed
// ring also has to give back the body records reserved just before it.
TEST_F(SerpentTest, failed_reservations_free_the_slot_after_one_draw) {
    struct Case {
        const char* name;
        u32 body, ring;
        std::vector<u32> calls;
    } const cases[] = {
        {"no body records", 0, kRingNo, {kReserve}},
        {"no ring", kBody, 0xFFFFFFFF, {kReserve, kRing, kRelease}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // Needed between cases: the first one stops before asking for a ring, so its queued ring 5
        // would otherwise be returned in the second case in place of -1.
        results().clear();
        put_bytes(kSlot, {0x8B, 0, 0});
        queue(kReserve, {c.body});
        queue(kRing, {c.ring});
        u32 seed = get32(kRandomSeed);
        run(p_stg_a::f_060E3DE4, true);
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get32(kRandomSeed), next_random(seed));
        EXPECT_EQ(get32(kAppeared), 7u);
    }
}

// The direction routine is asked twice: first for the player, then for a point at distance +120 to
// one side of the player. The side is the first angle plus or minus 0x6000, so 0x1000 becomes
// 0x7000 or, with an equal heading, 0xB000.
TEST_F(SerpentTest, approach_aims_beside_the_chosen_player_then_turns) {
    struct Case {
        u32 player;
        u16 heading;
        u32 first, second; // the direction routine's byte angles
        u16 aim_after_side;
    } const cases[] = {
        {1, 0x2000, 0x10, 0x20, 0x7000}, // heading ahead of the aim: plus side
        {0, 0x1000, 0x10, 0xE0, 0xB000}, // equal: minus side
        {0, 0x0F00, 0xF0, 0x01, 0x5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        log().clear();
        results().clear();
        alive(1, c.heading);
        put16(kSlot + 124, 5);
        put16(kSlot + 120, 0x7100);
        put32(kPlayers + 12 * c.player, fx(100));
        put32(kPlayers + 12 * c.player + 4, fx(60));
        queue(kChoose, {c.player});
        queue(kDirection, {c.first, c.second});
        queue(kHit, {0});
        // Below 1536, so the gain of 8 is visible. The steering test starts at 1536 and finds the
        // speed still there.
        put16(kSlot + 88, 1500);
        const u32 seed = get32(kRandomSeed);
        run(p_stg_a::f_060E3DE4, true);
        EXPECT_EQ(get32(kRandomSeed), seed);
        EXPECT_EQ(calls_to(kChoose)[0].r4, kFrame);
        const std::vector<Call> dirs = calls_to(kDirection);
        ASSERT_EQ(dirs.size(), 2u);
        EXPECT_EQ(dirs[0].r4, fx(70));
        EXPECT_EQ(dirs[0].r5, fx(100));
        // Rounds the angle to the nearest of 256 directions. 0x7000 gives 112; 0xB000 is negative
        // as a signed halfword and gives -80, which the mask turns into 176.
        const u32 i = ((i32(i16(c.aim_after_side)) + 128) >> 8) & 0xFF;
        EXPECT_EQ(dirs[1].r4, fx(70) + 0x7100 * i);
        EXPECT_EQ(dirs[1].r5, fx(100) - 0x7100 * (i + 64));
        // The byte angle is sign-extended before the shift: 0xE0 becomes 0xFFFFE000, of which the
        // slot keeps 0xE000.
        const u32 aim = exts8(c.second) << 8;
        EXPECT_EQ(get16(kSlot + 90), aim & 0xFFFF);
        EXPECT_EQ(get16(kSlot + 124), 4u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        // Departure steps: speed up by 8, turn by at most 1024, the step recorded.
        EXPECT_EQ(get16(kSlot + 88), 1508u);
        // The 16-bit difference wraps, so the turn goes the shorter way round. Aim 0xE000 from
        // heading 0x1000 is -0x3000, limited to -1024, and the heading becomes 0x0C00.
        const i32 diff = i16(u16(aim - c.heading));
        const i32 step = diff > 1024 ? 1024 : diff < -1024 ? -1024 : diff;
        EXPECT_EQ(get16(kSlot + 94), u16(c.heading + step));
        EXPECT_EQ(get16(kSlot + 112), u16(step));
    }
}

// Set-up stores 180 and an approach frame takes one off, so the 180th such frame goes from 1 to 0
// and moves on to phase 2.
TEST_F(SerpentTest, approach_ends_in_its_hundred_eightieth_frame) {
    alive(1, 0);
    put16(kSlot + 124, 1);
    run(p_stg_a::f_060E3DE4, true);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 124), 0u);
}

// Facing means that this frame's turn was smaller than 1024 either way. With 0x0400 the heading
// arrives but the phase waits another frame; with 0x03FF it fires at once. Off screen the phase
// still moves on, so the shot is given up and not postponed.
TEST_F(SerpentTest, stop_and_fire_fires_once_when_facing_on_screen) {
    struct Case {
        u16 heading;
        u32 toward, off_screen;
        bool fires;
        u32 phase_after;
    } const cases[] = {
        {0x0000, 0x0400, 0, false, 2}, // a step of 1024 is not yet facing
        {0x0000, 0xFFFFFC00, 0, false, 2}, {0x0000, 0x03FF, 0, true, 3},
        {0x8000, 0xFFFF8000, 0, true, 3}, // already facing: step 0
        {0x0000, 0x0100, 1, false, 3},    // off screen: nothing fired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toward);
        log().clear();
        results().clear();
        alive(2, c.heading);
        // Less than one braking step may be left, and the speed has to end at exactly 0 without
        // wrapping below it.
        put16(kSlot + 88, 4);
        queue(kPlayer, {c.toward});
        queue(kOffScreen, {c.off_screen});
        queue(kHit, {1});
        run(p_stg_a::f_060E3DE4, true);
        EXPECT_EQ(get16(kSlot + 88), 0u);
        EXPECT_EQ(calls_to(kPlayer)[0].stack, 1024u);
        EXPECT_EQ(get16(kSlot + 94), u16(c.toward));
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        const std::vector<Call> fired = calls_to(kFire);
        ASSERT_EQ(fired.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            // Compares the whole record, so the last value is the fifth argument, read from the
            // stack at the moment of the call.
            EXPECT_EQ(fired[0], (Call{kFire, kSlot + 16, 0x060E6A8C, exts16(c.toward), 256, 0xFFFF8040}));
        }
    }
}

TEST_F(SerpentTest, destruction_scores_frees_and_becomes_a_large_explosion) {
    alive(3, 0);
    // A result of -1 means destroyed; the 0 and 1 used by other tests let the serpent carry on.
    // The order below shows that no steering or movement call follows.
    queue(kHit, {0xFFFFFFFF});
    run(p_stg_a::f_060E3DE4, true);
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kScore, kRelease, kHandOver, kScatter}));
    EXPECT_EQ(calls_to(kHit)[0].r5, kFrame + 16);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x060331C2u);
    EXPECT_EQ(calls_to(kHandOver)[0].r5, kSlot);
    const Call scatter = calls_to(kScatter)[0];
    EXPECT_EQ((std::vector<u32>{scatter.r4, scatter.r5, scatter.r6, scatter.r7}),
              (std::vector<u32>{kSlot + 16, 0x0606FB40, 320, 0xFFFF8040}));
    EXPECT_EQ(get8(kRingInUse + kRingNo), 0u);
    EXPECT_EQ(get32(kDestroyed), 3u);
}

// The counter is raised first and then tested: 1 becomes 2 and the pattern steps, 2 becomes 3 and
// it holds, 0xFFFF wraps to 0 and it steps. A positive turn climbs to 17, a negative one falls to
// 1, and no turn drifts back to 9 from either side.
TEST_F(SerpentTest, banking_steps_on_even_counts_toward_the_turn) {
    struct Case {
        u16 counter;
        i16 turn; // the departure's turn this frame, from an aim of turn * 100
        u16 pattern, after;
    } const cases[] = {
        {1, 5, 17, 17}, {1, -5, 1, 1}, {1, 0, 9, 9}, {1, 0, 12, 11},    {1, 0, 3, 4},
        {1, 5, 8, 9},   {1, -5, 8, 7}, {2, 5, 8, 8}, {0xFFFF, 5, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " " << c.turn << " " << c.pattern);
        alive(3, 0);
        // With heading 0 and an aim of at most 500 either way, the 1024 limit never applies and
        // the turn equals the aim.
        put16(kSlot + 90, u16(c.turn * 100));
        put16(kSlot + 118, c.counter);
        put16(kSlot + 20, c.pattern);
        run(p_stg_a::f_060E3DE4, true);
        EXPECT_EQ(get16(kSlot + 112), u16(c.turn * 100));
        EXPECT_EQ(get16(kSlot + 118), u16(c.counter + 1));
        EXPECT_EQ(get16(kSlot + 20), c.after);
    }
}

TEST_F(SerpentTest, steering_limit_and_release_when_leaving) {
    alive(3, 0);
    put16(kSlot + 90, 0x4000); // index 64: dx 64, dy 128
    put16(kSlot + 88, 1536);
    put32(kSlot + 64, 0x100);
    put32(kSlot + 68, 0x200);
    queue(kLeaving, {1});
    run(p_stg_a::f_060E3DE4, true);
    // The push follows the aim, not the heading: the heading has only turned to 0x0400, index 4,
    // while 64 and 128 belong to aim 0x4000. The y part is subtracted and wraps as unsigned.
    EXPECT_EQ(get32(kSlot + 64), 0x100u + 64 * 1536);
    EXPECT_EQ(get32(kSlot + 68), 0x200u - 128 * 1536);
    EXPECT_EQ(calls_to(kLimit)[0].r5, 1536u << 8);
    EXPECT_EQ(get32(kFrame - 4), kSlot + 68) << "the pushed velocity address";
    // Leaving ends the frame right after the check: the body is released, slot and ring are freed,
    // and neither head nor parts are drawn.
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kLimit, kMove, kLeaving, kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kRingInUse + kRingNo), 0u);
}

TEST_F(SerpentTest, the_body_trails_along_the_recorded_turns) {
    alive(3, 0x7F80); // reversed: 0xFF80, index 0 (dx 0, dy 64)
    put16(kSlot + 90, 0x7F80);
    put16(kRingHeads + 2 * kRingNo, 31); // written at 31, then the head wraps to 0
    for (u32 k = 0; k < 32; k++)
        put32(ring_turn(k), 0);
    // A stale value at the head's place; the turn of 0 written this frame has to replace it.
    put32(ring_turn(31), 0x77);
    put32(ring_turn(30), 0x0400);    // read first: k = -1, then 30
    // Reads run backwards from 30, so the 24th is 30 - 23 = 7. That is four turns for each of the
    // six parts.
    put32(ring_turn(7), 0xFFFFF000); // the 24th read
    run(p_stg_a::f_060E3DE4, true);
    EXPECT_EQ(get32(ring_turn(31)), 0u) << "this frame's turn";
    EXPECT_EQ(get16(kRingHeads + 2 * kRingNo), 0u);
    std::vector<u32> expected = {kHit, kLimit, kMove, kLeaving, kDepth, kHead};
    for (int i = 0; i < 6; i++)
        expected.insert(expected.end(), {kDepth, kPart});
    EXPECT_EQ(order(), expected);
    // Part 0 stands 1536 behind the head along index 0; after the first turn
    // (0x400) the angle 0xFB80 has index 252 (dx 252, dy 316) up to the tip,
    // whose pattern takes the 24th turn (angle 0x0B80).
    struct Place {
        u32 x, y;
        u32 pattern;
    };
    std::vector<Place> want;
    // Half a length forward and a full one back leave 64 * 1536 = 1.5 units, so part 0 is at y
    // -41.5. It is placed before any recorded turn is applied.
    u32 x = fx(30), y = fx(-40) + 64 * 1536 - 64 * 3072;
    want.push_back({x, y, 1});
    for (u32 i = 1; i < 6; i++) {
        // The tip hangs at half the distance of the other parts. A full length moves x by 252 *
        // 3072, or 11.8125 units.
        const u32 length = i < 5 ? 3072 : 1536;
        x += 252 * length;
        y -= 316 * length;
        want.push_back({x, y, i < 5 ? 1u : 2u});
    }
    for (u32 i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(get32(part(i) + 36), want[i].x);
        EXPECT_EQ(get32(part(i) + 40), want[i].y);
        EXPECT_EQ(get32(part(i) + 44), 0xFFFE0000u);
        EXPECT_EQ(get16(part(i) + 4), want[i].pattern);
        EXPECT_EQ(calls_to(kPart)[i].r4, part(i));
    }
    EXPECT_EQ(get32(kFrame), 6u) << "the part counter";
}

} // namespace
} // namespace stg_a_test
