// The stage 3 gun turret: its live and wreck set-ups, the burst start
// conditions, the bursts from alternating muzzles, the kill, the explosion
// chain into the wreck, and the free once below 256.0.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kLink = 0x06015654;
constexpr u32 kPlaceFirst = 0x060156F8;
constexpr u32 kPlace = 0x060156D8;
constexpr u32 kClearPushes = 0x0602AD64;
constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kInterval = 0x0602AEAA;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kAim = 0x0602B0E8;
constexpr u32 kTurn = 0x0602B358;
constexpr u32 kDue = 0x0602B56C;
constexpr u32 kSpawn = 0x06032562;
constexpr u32 kHit = 0x06027A2E;
constexpr u32 kScore = 0x0602A246;
constexpr u32 kFragment = 0x0602B58E;
constexpr u32 kFinal = 0x060320C0;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kStepScript = 0x0601612A;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kDraw = 0x0600E454;
template <u32 A> using A_ = Answer<A>;

// Two running totals outside the object: the first goes up when a live turret is set up, the
// second when one is killed.
constexpr u32 kStarted = 0x060D3DBC;
constexpr u32 kDestroyed = 0x060D3DC0;
constexpr u32 kShotRecord = 0x0607595C;
constexpr u32 kPiece = slot_at(330);

class GunTurretTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        const std::pair<u32, SH2Fn> callees[] = {
            {kLink, A_<kLink>::fn},
            {kPlaceFirst, A_<kPlaceFirst>::fn},
            {kPlace, A_<kPlace>::fn},
            {kClearPushes, A_<kClearPushes>::fn},
            {kHitPoints, A_<kHitPoints>::fn},
            {kInterval, A_<kInterval>::fn},
            {kProject, A_<kProject>::fn},
            {kAim, A_<kAim>::fn},
            {kTurn, A_<kTurn>::fn},
            {kDue, A_<kDue>::fn},
            {kSpawn, A_<kSpawn>::fn},
            {kHit, A_<kHit>::fn},
            {kScore, A_<kScore>::fn},
            {kFragment, A_<kFragment>::fn},
            {kFinal, A_<kFinal>::fn},
            {kStartScript, A_<kStartScript>::fn},
            {kStepScript, A_<kStepScript>::fn},
            {kOffScreen, A_<kOffScreen>::fn},
            {kDraw, A_<kDraw>::fn},
        };
        for (auto [address, fn] : callees)
            stand_in(address, fn);
        for (u32 a : {kTurn, kHit, kOffScreen, kFragment})
            value(a) = 0;
        value(kDue) = 0;
        put32(kGameProgress, 0x40); // entry 2, burst phase byte 4
        put16(0x060E8580 + 4, 41);  // fire timer
        put16(0x060E8598 + 4, 2);   // shots in a burst
        put16(0x060E85A8 + 4, 10);  // distance floor
        put16(0x060E85B8 + 4, 100); // distance ceiling
        put16(0x060E85C8 + 4, 16);  // bottom margin
        // The bottom margin is taken off this value: 100 - 16 = 84 is the first whole y that is
        // too low to fire.
        put32(0x0608FFDC, fx(100));
        // Filled with 0x20 and up so that only entry 4, set to 3 below, holds a plausible phase; a
        // lookup one entry too far would show as phase 0x25.
        for (u32 i = 0; i < 16; i++)
            put_bytes(0x060EAA67 + i, {u8(0x20 + i)});
        put_bytes(0x060EAA67 + 4, {3});
        put32(kRandomSeed, 0x2222);
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kObj + kY, fx(-50));
    }
    // Answer takes its address as a template argument, so an address held in a variable has to be
    // matched to its type here. One without a case of its own falls to the answer of kDue, so
    // another callee set through this function needs its own case.
    static u32& value(u32 address) {
        switch (address) {
        case kTurn:
            return A_<kTurn>::value();
        case kHit:
            return A_<kHit>::value();
        case kOffScreen:
            return A_<kOffScreen>::value();
        case kFragment:
            return A_<kFragment>::value();
        default:
            return A_<kDue>::value();
        }
    }
    void step() { run_handler(p_stg_o::f_060E05E2); }
    u32 phase() const { return get8(kObj + kPhase); }
    // Writes an object already in use, with the timer at 0, a distance of 50 and a height well
    // above the limit, so a test only has to spoil the condition it is about. The fourth byte, the
    // off-screen flag, is cleared as well.
    void live(u8 phase) {
        put_bytes(kObj, {0x40, 0, phase, 0});
        put16(kObj + 118, 50);
        put16(kObj + 0x82, 0);
        put32(kObj + kY, fx(-50));
    }
};

TEST_F(GunTurretTest, set_up_as_a_live_turret_or_as_a_wreck) {
    for (u16 parameter : {u16(0), u16(3)}) {
        SCOPED_TRACE(parameter);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + 112, parameter);
        // Seed and total are restored for both passes, since the first pass changes them and the
        // expected values start from these.
        put32(kRandomSeed, 0x2222);
        put32(kStarted, 7);
        step();
        const u32 r1 = next_random(0x2222);
        EXPECT_EQ(get8(kObj), 0x40u);
        EXPECT_EQ(get16(kObj + kHeading), r1 & 0xFFFF);
        EXPECT_EQ(get16(kObj + 126), r1 & 0xFFFF);
        EXPECT_EQ(get16(kObj + kColour), 0x7C0u);
        EXPECT_EQ(calls_to(kLink).at(0).r5, 4u);
        if (parameter == 0) {
            EXPECT_EQ(phase(), 1u);
            EXPECT_EQ(get8(kObj + kHitClass), 2u);
            EXPECT_EQ(get16(kObj + kHitShape), 1u);
            EXPECT_EQ(get8(kObj + 0x90), 0x20u);
            EXPECT_EQ(get32(kStarted), 8u);
            // The delay comes from the second random number and lies between 20 and 51; the set-up
            // call itself does not count it down.
            EXPECT_EQ(get16(kObj + 0x82), 20u + (next_random(r1) & 31));
            EXPECT_EQ(calls_to(kHitPoints).at(0).r5, 0x060E8570u);
            EXPECT_EQ(calls_to(kDraw).size(), 1u);
            // 0x8400 is half a turn plus half of one 0x800 step, so the heading is rounded to the
            // nearest of 32 frames, numbered from 1.
            EXPECT_EQ(get16(kObj + kPattern), ((u32(i32(i16(r1)) + 0x8400) >> 11) & 31) + 1);
        } else {
            // A wreck is only left ready for the next call, so nothing is drawn yet and it does
            // not count as a started turret.
            EXPECT_EQ(phase(), 7u);
            EXPECT_EQ(get8(kObj + 0x90), 0u);
            EXPECT_EQ(get8(kObj + kHitClass), 0u);
            EXPECT_EQ(get32(kStarted), 7u);
            EXPECT_TRUE(calls_to(kDraw).empty());
            EXPECT_TRUE(calls_to(kHitPoints).empty());
        }
    }
}

TEST_F(GunTurretTest, a_burst_starts_only_aligned_timed_out_high_enough_and_in_range) {
    struct Case {
        const char* name;
        // The turn routine's answer: 0xFFFFFFFF while the heading still moves, 0 once it is
        // aligned.
        u32 turning;
        // Counted down before it is tested: 1 becomes 0 and the burst starts in the same frame,
        // while 2 becomes 1 and waits. At 0 it stays 0.
        u16 timer;
        i32 y;        // whole units; fire only above 100 - 16
        i16 distance; // fire only between 10 and 100, exclusive
        u8 off_screen;
        u32 phase_after;
        u16 timer_after;
    } const cases[] = {
        {"all met", 0, 0, 83, 50, 0, 3, 0},        {"still turning", 0xFFFFFFFF, 0, 83, 50, 0, 1, 0},
        {"timer running", 0, 2, 83, 50, 0, 1, 1},  {"timer runs out this frame", 0, 1, 83, 50, 0, 3, 0},
        {"too low", 0, 0, 84, 50, 0, 1, 0},        {"at the floor", 0, 0, 0, 10, 0, 1, 0},
        {"at the ceiling", 0, 0, 0, 100, 0, 1, 0}, {"off screen: no aim, no count", 0, 2, 0, 50, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        live(1);
        put_bytes(kObj + 3, {c.off_screen});
        put16(kObj + 0x82, c.timer);
        put32(kObj + kY, fx(c.y));
        put16(kObj + 118, u16(c.distance));
        value(kTurn) = c.turning;
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get16(kObj + 0x82), c.timer_after);
        EXPECT_EQ(calls_to(kAim).size(), c.off_screen ? 0u : 1u);
        // 3 is the phase byte stored for this progress value, not a fixed successor of phase 1.
        if (c.phase_after == 3) {
            EXPECT_EQ(get16(kObj + 0x80), 2u);
            EXPECT_EQ(calls_to(kInterval).at(0).r5, 0x060E8590u);
        }
    }
}

TEST_F(GunTurretTest, fires_from_alternating_muzzles_then_ends_the_burst) {
    live(2);
    put16(kObj + kHeading, 0x0500); // frame 18, shot direction 0x08
    put16(kObj + 0x80, 2);
    // 0x0500 + 0x8400 = 0x8900, which shifted right by 11 is 17, and 17 + 1 is frame 18.
    const u32 frame = ((0x0500 + 0x8400) >> 11 & 31) + 1;
    // Each muzzle has its own table of x and y pairs, 4 bytes to a frame.
    put16(0x060E8600 + 4 * frame, u16(-4));
    put16(0x060E8600 + 4 * frame + 2, 6);
    put16(0x060E8684 + 4 * frame, 10);
    put16(0x060E8684 + 4 * frame + 2, u16(-3));
    // The offsets are the table values times 1.5, rounded down: -4 and 6 give -6 and 9, while 10
    // and -3 give 15 and -5, as -4.5 goes down to -5.
    struct Shot {
        u16 x, y;
    } const shots[] = {{u16(-6), 9}, {15, u16(-5)}};
    for (const Shot& shot : shots) {
        log().clear();
        step();
        EXPECT_EQ(get16(kShotRecord + 4), shot.x);
        EXPECT_EQ(get16(kShotRecord + 6), shot.y);
        // The shot follows the drawn frame, not the exact heading: 0x0500 is nearest to the step
        // at 0x0800, whose high byte is 0x08.
        EXPECT_EQ(get16(kShotRecord + 10), 0x08u);
        // The last argument is the 16-bit value 0x8040 with its sign extended to 32 bits.
        const std::vector<Call> spawn{{kSpawn, kObj, kShotRecord, 0, 0x100, 0xFFFF8040}};
        EXPECT_EQ(calls_to(kSpawn), spawn);
    }
    log().clear();
    // The third call finds no shots left, so it spawns nothing, reloads the timer and goes back to
    // aiming.
    step();
    EXPECT_TRUE(calls_to(kSpawn).empty());
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + 0x82), 41u);
}

TEST_F(GunTurretTest, a_kill_scores_and_the_chain_ends_in_a_wreck) {
    live(1);
    // Keeps the turret turning, so no burst can start and the change of phase has to come from the
    // hit.
    value(kTurn) = 0xFFFFFFFF;
    value(kHit) = 0xFFFFFFFF;
    put32(kDestroyed, 3);
    put32(kRandomSeed, 0x3333);
    step();
    EXPECT_EQ(get8(kObj), 0xFFu);
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(calls_to(kScore).at(0).r5, 8000u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    // Between 3 and 10 pieces, from the low three bits of the next random number.
    const u32 count = (next_random(0x3333) & 7) + 3;
    EXPECT_EQ(get16(kObj + 124), count);
    EXPECT_EQ(get8(kObj + 0x90), 0u);

    // The pieces fly against the reference plane's motion.
    const u32 plane = 0x060C970C;
    // The plane is reached through a pointer; its motion of (2, -1) must appear in the piece with
    // both signs turned, as (-2, 1).
    put32(0x060C5534, plane);
    put32(plane + 48, fx(2));
    put32(plane + 52, fx(-1));
    value(kFragment) = kPiece;
    // Cleared so that the counts below hold only the calls of the chain.
    log().clear();
    int frames = 0;
    // The limit of 60 frames keeps a chain that does not end from hanging the test.
    while (phase() == 6 && frames < 60) {
        step();
        frames++;
    }
    EXPECT_EQ(calls_to(kFragment).size(), count);
    EXPECT_EQ(calls_to(kFinal).size(), 1u);
    EXPECT_EQ(calls_to(kFinal)[0].r5, 0x060E872Cu);
    EXPECT_EQ(get32(kPiece + kVelocityX), 0 - fx(2));
    EXPECT_EQ(get32(kPiece + kVelocityY), fx(1));
    EXPECT_EQ(phase(), 7u);
    // Phase 7 takes one call of its own, which starts the wreck's script and gives it its colour
    // and draw flags.
    step();
    EXPECT_EQ(phase(), 8u);
    EXPECT_EQ(get16(kObj + kColour), 0x170u);
    EXPECT_EQ(get16(kObj + kDrawFlags), 0x80u);
    EXPECT_EQ(calls_to(kStartScript).size(), 1u);
}

TEST_F(GunTurretTest, below_256_the_slot_is_freed_in_any_phase) {
    for (u8 p : {u8(1), u8(2), u8(6), u8(8)}) {
        SCOPED_TRACE(int(p));
        live(p);
        // Two pieces are still owed, so phase 6 is cut off in the middle of its chain.
        put16(kObj + 124, 2);
        // y grows downward in 16.16 fixed point, so this is the smallest step past 256.0.
        put32(kObj + kY, 0x01000001);
        log().clear();
        step();
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

} // namespace
} // namespace stg_o_test
