// The boss's cannon cycle (wind-up, aimed shot, play-out and the pause by
// battle level) and its ring barrage (the start's draws, the shots' points on
// the circle, their words and spreads, the rhythm of a burst and the pause
// that the second form's time shortens).
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kStart = 0x0601617C, kStep = 0x0601612A, kNearest = 0x0602B0E8, kSpawn = 0x06032562,
              kRandom = 0x0605B91E;
// The cannon (mode 1) and the barrage (mode 3) keep separate steps but share kTimer and kAim, so a
// change to either word touches both patterns.
constexpr u32 kMode = 0x060F6DA8, kLevel = 0x060F6D9C, kTimer = 0x060F6E06, kCannonStep = 0x060F6E08,
              kAim = 0x060F6E0C, kBarrageStep = 0x060F6E0E, kShotsLeft = 0x060F6E10,
              kBarrageAngle = 0x060F6E12, kRadius = 0x060F6E14, kAngleStep = 0x060F6E16;
constexpr u32 kBarrageList = 0x060F2F78, kCannonList = 0x060F2FE8;
constexpr u32 kBoss = slot_at(120);
// The boss holds the address of its parts at +0xBC; the cannon is the part 0x120 bytes into them.
constexpr u32 kParts = 0x06050000, kCannon = kParts + 0x120;

// A stand-in answering from a list of values in turn, 0 once it is used up.
template <u32 Address> struct Queue {
    static std::vector<u32>& values() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
        c.r[0] = values().empty() ? 0 : values().front();
        if (!values().empty()) values().erase(values().begin());
        rts(c);
    }
};
using Steps = Queue<kStep>;
using Draws = Queue<kRandom>;

// With a player present it writes the direction 0x4000 through r6; otherwise it leaves the aim
// word as it was, which is how the tests see an old aim stand.
struct Nearest {
    static bool& present() {
        static bool v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kNearest, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        if (present()) put16(c.r[6], 0x4000);
        rts(c);
    }
};

class CannonTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kStep, Steps::fn);
        stand_in(kNearest, Nearest::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kRandom, Draws::fn);
        reset();
    }
    void reset() {
        log().clear();
        Steps::values().clear();
        Draws::values().clear();
        Nearest::present() = true;
        // Clears the run of halfwords from the timer to the angle step, both step words included,
        // so the next call begins at step 0.
        for (u32 a = kTimer; a <= kAngleStep; a += 2)
            put16(a, 0);
        put32(kBoss + 0xBC, kParts);
        put16(kBoss + 0x76, 100);
        put16(kBoss + 0x7C, 0);
        put32(p_mnk::kGameProgress, 0);
        put32(kLevel, 1);
        // These two words, -0x2000 and 0x7FFF, are the factors behind the shot's point in the
        // barrage test. They are read only while the barrage angle is 0.
        put16(0x060509C8, 0xE000); // sine of direction 0
        put16(0x06050A48, 0x7FFF); // its cosine
    }
    void call() { run(p_stg_l::f_060E48F8, kBoss); }
};

// One full cycle at each level. Level 0 pauses like level 1, and the same draw of 0x0D adds 5, 3
// or 1 to a base of 14, 12 or 10.
TEST_F(CannonTest, the_cannon_winds_up_fires_plays_out_and_pauses_by_level) {
    struct Case {
        u32 level, pause;
    } const cases[] = {
        {1, 14 + 5},
        {0, 14 + 5},
        {2, 12 + 3},
        {3, 10 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        reset();
        put32(kLevel, c.level);
        put32(kMode, 1);
        // One answer for each of the first four calls. A negative answer moves the cycle on, while
        // 0 and 5 leave it where it is; 0x80000000 has an empty low half, so the whole 32-bit word
        // is judged.
        Steps::values() = {0, 0x80000000, 5, 0xFFFFFF80};
        Draws::values() = {0x0D};
        call();
        EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kStep}));
        EXPECT_EQ(log()[0].r4, kCannon);
        EXPECT_EQ(log()[0].r5, 0x060EF70Eu);
        EXPECT_EQ(log()[1].r4, kCannon);
        log().clear();
        call();
        // The wind-up's end does everything in one call: the aim is taken before the shot that
        // uses it, and the play-out is started after the shot.
        EXPECT_EQ(addresses(), (std::vector<u32>{kStep, kNearest, kSpawn, kStart}));
        EXPECT_EQ(calls_to(kNearest)[0],
                  (Call{kNearest, kBoss + 52, 0x060F6E0A, kAim, calls_to(kNearest)[0].r7, 0}));
        EXPECT_EQ(calls_to(kSpawn)[0], (Call{kSpawn, kBoss, kCannonList, 0x4000, 256, 64}));
        EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EF726u);
        EXPECT_EQ(get16(kCannonStep), 2u);
        call();
        EXPECT_EQ(get16(kCannonStep), 2u);
        call();
        EXPECT_EQ(get16(kTimer), c.pause);
        EXPECT_EQ(get16(kCannonStep), 3u);
        EXPECT_EQ(calls_to(kRandom).size(), 1u);
        // A pause of N gives the step back on the (N + 2)-th call.
        for (u32 i = 1; i <= c.pause + 1; i++)
            call();
        EXPECT_EQ(get16(kCannonStep), 3u);
        call();
        EXPECT_EQ(get16(kCannonStep), 0u);
        log().clear();
        call();
        EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kStep}));
    }
}

// Word 14 is twice the boss's word at +0x76, capped at 384, plus 0x34 from the low byte of the
// draw 0x1234. So 500 gives 768 + 0x34, and 0xFFCE, read as -50, gives -100 + 0x34.
TEST_F(CannonTest, the_barrage_starts_with_two_draws_and_fires_from_its_circle) {
    struct Case {
        const char* name;
        u32 stored;
        u32 word14;
    } const cases[] = {
        {"word above 384", 500, 768 + 0x34},
        {"word 100", 100, 200 + 0x34},
        {"negative word", 0xFFCE, 0x34u - 100u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put16(kBoss + 0x76, c.stored);
        put32(kMode, 3);
        // The first draw adds its low bits, 0x123, to the angle step. The second gives the
        // starting angle with its low byte cleared, 0x5678 becoming 0x5600.
        Draws::values() = {0xFFFFF123, 0x12345678};
        call();
        EXPECT_EQ(get16(kShotsLeft), 8u);
        EXPECT_EQ(get16(kAngleStep), 0x0C00u + 0x123);
        EXPECT_EQ(get16(kBarrageAngle), 0x5600u);
        EXPECT_EQ(get16(kTimer), 20u);
        EXPECT_TRUE(calls_to(kSpawn).empty());
        // Direction 0 is the one whose sine and cosine reset() has set, so the drawn angle is
        // replaced before the first shot.
        put16(kBarrageAngle, 0);
        // The first shot comes 21 calls after the start.
        for (int i = 0; i < 20; i++)
            call();
        EXPECT_TRUE(calls_to(kSpawn).empty());
        // Set only now because the waiting calls must not use them up; the shot takes its draws
        // from this list.
        Draws::values() = {0x200, 0x1234, 0x3FF};
        call();
        ASSERT_EQ(calls_to(kSpawn).size(), 1u);
        EXPECT_EQ(get16(kRadius), 0x1200u);
        EXPECT_EQ(get16(kBarrageList + 4), 0xFDC0u);                   // 0x1200 * -0x2000 >> 16
        // The cosine's product is subtracted, from a base of -79, while the sine's product is
        // stored as it is.
        EXPECT_EQ(get16(kBarrageList + 6), u32(-79 - 0x8FF) & 0xFFFF); // 0x1200 * 0x7FFF >> 16
        EXPECT_EQ(get16(kBarrageList + 14), c.word14 & 0xFFFF);
        EXPECT_EQ(get16(kAim), 0x4000u + 512);
        EXPECT_EQ(calls_to(kSpawn)[0], (Call{kSpawn, kBoss, kBarrageList, 0x4200, 256, 0x8040}));
        // The angle moves on by one angle step after the shot: 0 + 0x0C00 + 0x123.
        EXPECT_EQ(get16(kBarrageAngle), 0x0D23u);
        EXPECT_EQ(get16(kShotsLeft), 7u);
        // A timer of 1 lets one call pass and fires on the next, which gives the rhythm of every
        // second call.
        EXPECT_EQ(get16(kTimer), 1u);
    }
}

// The pauses fit 20 plus the draw's 0x0B up to a time of 900, then 20 less one for each 32 past
// 900, with no draw added and never under 10: 932 gives 19, 1220 gives 10, and so does 30000.
TEST_F(CannonTest, a_burst_fires_every_second_call_then_pauses_shorter_late_in_the_second_form) {
    struct Case {
        u32 time, pause;
    } const cases[] = {{0, 20 + 0x0B}, {900, 20 + 0x0B}, {932, 19}, {1220, 10}, {30000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        reset();
        Nearest::present() = false;
        put16(kBoss + 0x7C, c.time);
        put32(kMode, 3);
        put16(kBarrageStep, 1);
        // A count of 8 makes nine shots, since the shot that finds 0 is still fired and then
        // closes the burst.
        put16(kShotsLeft, 8);
        put16(kAngleStep, 0x0C00);
        put16(kAim, 0x1000);
        put16(kTimer, 0);
        std::vector<int> shots;
        for (int i = 0; i < 17; i++) {
            const size_t before = calls_to(kSpawn).size();
            // Refilled before each call so that draws left over by a call without a shot cannot
            // shift the next one's. The fourth value, 0xFB, serves the pause after the last shot.
            Draws::values() = {0, 0, 0x1FF, 0xFB};
            call();
            if (calls_to(kSpawn).size() != before) shots.push_back(i);
        }
        EXPECT_EQ(shots, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
        // With no player the spreads of 0 add nothing; the aim stands.
        EXPECT_EQ(get16(kAim), 0x1000u);
        // The burst's end turns the circle's direction round: 0xF400 is -0x0C00 as a halfword. It
        // also reloads the count of 8 for the next burst.
        EXPECT_EQ(get16(kAngleStep), 0xF400u);
        EXPECT_EQ(get16(kShotsLeft), 8u);
        EXPECT_EQ(get16(kTimer), c.pause);
    }
}

// Mode 0 clears the timer and both steps but leaves the shots' count. The other rows pair an
// unknown mode, or an unknown step of the active pattern, with a timer of 9 that must not even
// count down.
TEST_F(CannonTest, mode_0_resets_and_unknown_modes_and_steps_change_nothing) {
    struct Case {
        u32 mode, cannon_step, barrage_step;
        u32 timer, cannon_after, barrage_after;
    } const cases[] = {
        {0, 3, 1, 0, 0, 0},
        {4, 3, 1, 9, 3, 1},
        {1, 7, 1, 9, 7, 1},
        {3, 3, 5, 9, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        reset();
        put32(kMode, c.mode);
        put16(kCannonStep, c.cannon_step);
        put16(kBarrageStep, c.barrage_step);
        put16(kTimer, 9);
        put16(kShotsLeft, 4);
        call();
        EXPECT_EQ(get16(kTimer), c.timer);
        EXPECT_EQ(get16(kCannonStep), c.cannon_after);
        EXPECT_EQ(get16(kBarrageStep), c.barrage_after);
        EXPECT_EQ(get16(kShotsLeft), 4u);
        EXPECT_TRUE(log().empty());
    }
}

} // namespace
} // namespace stg_l_test
