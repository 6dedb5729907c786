// The three-blade spinner: its set-up and its two draws, the blades placed on
// their circle by spin direction and shedding the spawn list, the unfolding
// ride, the slowing flight that ends on a hit or at speed 0, and the end
// animation that gives its records back.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Runs the routine f_060E7F66 on one slot and follows it from set-up in phase 0 through the ride
// on its parent in phase 1 and the slowing flight in phase 2 to the end animation in phase 3. The
// three blades are 96-byte records in a separate pool, reserved by 0x80 in their first byte; the
// object keeps their count at 0x9D and the first one's address at 0xBC. Random numbers come from
// the draws() queue, which a test fills before the set-up frame uses it. Blades stay reserved
// between runs, so tests that need the first records again clear them.
constexpr u32 kRandom = 0x0605B91E, kSound = 0x060120EC, kFollow = 0x06032912, kSpawn = 0x060322D0,
              kFlat = 0x0600F03E, kPerspective = 0x0600E6E6, kHitSum = 0x0602806C, kStart = 0x0601617C,
              kStep = 0x0601612A;
constexpr u32 kPool = 0x060BF44C;
constexpr u32 kLists = 0x060F2268, kPatterns = 0x060F2258;
// Where the routine's own stack frame holds its copy of the sixteen list addresses, 64 bytes in
// all. Tests read it after the return, so this depends on the frame layout of the routine.
constexpr u32 kFrame = kStack - 32 - 64;

// A different value for each table index, so a wrong angle shows in the position: index 0x30 gives
// 145. An 8-bit index read 64 entries further on reaches 319, hence the 320 entries filled in
// SetUp.
u32 factor(u32 n) {
    return 3 * n + 1;
}

std::vector<u32>& draws() {
    static std::vector<u32> d;
    return d;
}
// Hands out the queued numbers in order and answers 0 once they run out.
void random_fn(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().erase(draws().begin());
    rts(c);
}

using Follow = Answer<kFollow>;
using HitSum = Answer<kHitSum>;
using Step = Answer<kStep>;

class ThreeBladeSpinnerTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kRandom, random_fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kFollow, Follow::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kFlat, Answer<kFlat>::fn);
        stand_in(kPerspective, Answer<kPerspective>::fn);
        stand_in(kHitSum, HitSum::fn);
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kStep, Step::fn);
        // The parent is present unless a test sets this answer to 0.
        Follow::value() = kParentSlot;
        HitSum::value() = 0;
        Step::value() = 0;
        draws().clear();
        for (u32 i = 0; i < 16; i++)
            put32(kLists + 4 * i, 0x06100000 + i);
        // The blades take only the low half, 0x0010 plus the pattern number; the high half is
        // there to show that it is dropped.
        for (u32 p = 0; p < 4; p++)
            put32(kPatterns + 4 * p, 0xAAAA0010 + p);
        // The y factors are the x factors read 64 entries further on.
        for (u32 i = 0; i < 320; i++)
            put16(p_mnk::kDirectionXTable + 2 * i, factor(i));
        put_bytes(kObj, {0x40, 0, 0});
        put32(kObj + 52, fx(100));
        put32(kObj + 56, fx(-30));
    }
    u32 blade(u32 k) const { return kPool + 96 * k; }
    // Runs the set-up frame with the given parameter and draws, then clears the log, so that what
    // a test sees begins with the following frame.
    void set_up(u16 param, std::vector<u32> random) {
        put16(kObj + 112, param);
        draws() = std::move(random);
        put_bytes(kObj, {0x40, 0, 0});
        run(p_stg_l::f_060E7F66);
        log().clear();
    }
};

// The speed is 0x200 plus the low nine bits of the first draw, so it ranges from 0x200 to 0x3FF:
// 0x123 gives 0x323. The turn is the low byte of the second draw, negated when the parameter is 0:
// 0xFF becomes 0xFF01.
TEST_F(ThreeBladeSpinnerTest, SetUpDrawsSpeedAndTurnAndReservesThreeBlades) {
    struct Case {
        u16 param;
        u32 r1, r2, speed, turn;
    };
    const Case cases[] = {{1, 0x00000000, 0x000000FF, 0x0200, 0x00FF},
                          {0, 0xFFFFFFFF, 0x000000FF, 0x03FF, 0xFF01},
                          {1, 0x12345E00, 0x12345600, 0x0200, 0x0000},
                          {0, 0x00000123, 0x00000001, 0x0323, 0xFFFF}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r1);
        // Releases the blades of the previous case, so that the search finds the start of the pool
        // again.
        std::memset(g_wram_h + (kPool & 0xFFFFF), 0, 3 * 96);
        log().clear();
        put16(kObj + 112, k.param);
        draws() = {k.r1, k.r2};
        put_bytes(kObj, {0x40, 0, 0});
        run(p_stg_l::f_060E7F66);
        EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kRandom, kSound}));
        EXPECT_EQ(calls_to(kSound)[0].r4, 74u);
        EXPECT_EQ(get16(kObj + 88), k.speed);
        EXPECT_EQ(get16(kObj + 90), k.turn);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get8(kObj + 16), 12u);
        EXPECT_EQ(get8(kObj + 0x91), 0x41u);
        EXPECT_EQ(get16(kObj + 0x8E), 1u);
        EXPECT_EQ(get16(kObj + 98), 0u);
        EXPECT_EQ(get32(kObj + 108), 0x060F6120u);
        EXPECT_EQ(get8(kObj + 0x9D), 3u);
        EXPECT_EQ(get32(kObj + 0xBC), kPool);
        for (u32 b = 0; b < 3; b++) {
            EXPECT_EQ(get8(blade(b)), 0x80u);
            EXPECT_EQ(get16(blade(b) + 6), 0x0080u);
            EXPECT_EQ(get16(blade(b) + 8), 0x0200u);
            EXPECT_EQ(get32(blade(b) + 92), 0x060F6120u);
        }
    }
}

// Every third record is free, 42 of the 128, but no three lie side by side, and the blades need a
// run of three. The speed has already been stored by then, 0x200 + 0x55, while the sound, the
// phase change and the blade count are left out.
TEST_F(ThreeBladeSpinnerTest, NoRoomForTheBladesFreesTheSlotAfterBothDraws) {
    for (u32 i = 0; i < 128; i++)
        put_bytes(kPool + 96 * i, {u8(i % 3 == 2 ? 0 : 0x80)});
    put_bytes(kObj + 0x9D, {7});
    draws() = {0x55, 0x66};
    run(p_stg_l::f_060E7F66);
    EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kRandom}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 0u);
    EXPECT_EQ(get16(kObj + 88), 0x0255u);
    EXPECT_EQ(get8(kObj + 0x9D), 7u);
}

// The spin moves by 0x2000 a frame, up for parameter 1 and down for 0, and the blade spacing
// changes sign with it. The high byte of spin plus spacing is the table index: 0xF000 + 0xAB00
// wraps to 0x9B00, index 0x9B.
TEST_F(ThreeBladeSpinnerTest, RidingPlacesTheBladesBySpinDirectionAndShedsTheList) {
    struct Case {
        u16 param;
        u32 spin, p, spacing;
        u32 index[3];
    };
    const Case cases[] = {{1, 0x3000, 0, 0x5500, {0x30, 0x85, 0xDA}},
                          {0, 0xF000, 3, 0xAB00, {0xF0, 0x9B, 0x46}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.param);
        std::memset(g_wram_h + (kPool & 0xFFFFF), 0, 3 * 96);
        set_up(k.param, {0, 0});
        put16(kObj + 124, 0x1000);
        put16(kObj + 122, 0x0380);
        run(p_stg_l::f_060E7F66);
        EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kSpawn, kFlat, kFlat, kFlat}));
        EXPECT_EQ(get16(kObj + 124), k.spin);
        EXPECT_EQ(get16(kObj + 114), k.spacing);
        EXPECT_EQ(get16(kObj + 98), 8u);
        for (u32 b = 0; b < 3; b++) {
            SCOPED_TRACE(b);
            EXPECT_EQ(get16(blade(b) + 4), 0x0010u + k.p);
            EXPECT_EQ(get16(blade(b) + 82), 8u);
            EXPECT_EQ(get32(blade(b) + 36), fx(100) + 1536 * factor(k.index[b]));
            // The y offset is subtracted while the x offset is added, and its factor is read 64
            // entries, a quarter circle, further on.
            EXPECT_EQ(get32(blade(b) + 40), fx(-30) - 1536 * factor(k.index[b] + 64));
            EXPECT_EQ(calls_to(kFlat)[b].r4, blade(b));
        }
        // The spawn call gets the third blade and that blade's angle, 0xDA00 for parameter 1. The
        // parameter also picks the half of the copied lists: 32 bytes on is the ninth address.
        const Call spawn{kSpawn, blade(2), kFrame + 32 * k.param, (k.spin + 2 * k.spacing) & 0xFFFF, 320, 64};
        EXPECT_EQ(calls_to(kSpawn)[0], spawn);
        EXPECT_EQ(get32(spawn.r5), 0x06100000u + 8 * k.param);
        EXPECT_EQ(get8(kObj + 2), 1u);
    }
}

// The word at 98 grows by 8 a frame, and 48 frames bring it to 0x180. The last riding frame still
// uses the flat drawing; the perspective one starts with the next frame.
TEST_F(ThreeBladeSpinnerTest, RideEndsUnfoldedOnItsFortyEighthFrame) {
    set_up(1, {0, 0});
    int frames = 0;
    // The limit of 100 stops the loop if the phase never changes. Clearing the log each time
    // leaves just the last riding frame for the checks below.
    while (get8(kObj + 2) == 1 && frames < 100) {
        log().clear();
        run(p_stg_l::f_060E7F66);
        frames++;
    }
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(calls_to(kFlat).size(), 3u);
    EXPECT_EQ(get16(blade(0) + 82), 0x0180u);
    log().clear();
    run(p_stg_l::f_060E7F66);
    EXPECT_EQ(calls_to(kPerspective).size(), 3u);
}

// The parent is asked for first in a riding frame, so an answer of 0 ends the frame before
// spawning and drawing.
TEST_F(ThreeBladeSpinnerTest, ParentGoneWhileRidingKeepsTheBladesReserved) {
    set_up(1, {0, 0});
    Follow::value() = 0;
    run(p_stg_l::f_060E7F66);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 0x9D), 3u);
    EXPECT_EQ(get8(blade(0)), 0x80u);
}

// Each frame takes 4 from the speed: 4 reaches 0 and ends the flight, 5 leaves 1 and goes on. Any
// damage other than 0 ends it too, whatever its sign. The ending frame starts the end animation
// but still spawns once and draws its three blades.
TEST_F(ThreeBladeSpinnerTest, FlightEndsOnAnyHitOrWhenTheSpeedRunsOut) {
    struct Case {
        u16 speed;
        u32 damage;
        bool ends;
    };
    const Case cases[] = {
        {100, 0, false}, {100, 5, true}, {100, 0xFFFFFFFF, true}, {4, 0, true}, {5, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.speed << " " << k.damage);
        std::memset(g_wram_h + (kPool & 0xFFFFF), 0, 3 * 96);
        // The second draw becomes a turn of 0x10 a frame, which takes the direction from 0x1234 to
        // 0x1244.
        set_up(1, {0, 0x10});
        put_bytes(kObj + 2, {2});
        put16(kObj + 88, k.speed);
        put16(kObj + 94, 0x1234);
        HitSum::value() = k.damage;
        run(p_stg_l::f_060E7F66);
        EXPECT_EQ(get16(kObj + 88), k.speed - 4u);
        EXPECT_EQ(get16(kObj + 94), 0x1244u);
        EXPECT_EQ(calls_to(kHitSum)[0].r4, kObj);
        EXPECT_EQ(calls_to(kHitSum)[0].r5, fx(12));
        EXPECT_EQ(get8(kObj + 2), k.ends ? 3u : 2u);
        EXPECT_EQ(calls_to(kStart).size(), k.ends ? 1u : 0u);
        if (k.ends) {
            EXPECT_EQ(calls_to(kStart)[0].r4, kObj + 16);
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x060F1552u);
        }
        EXPECT_EQ(calls_to(kPerspective).size(), 3u);
        EXPECT_EQ(calls_to(kSpawn).size(), 1u);
    }
}

// The fastest start is 0x3FF, 1023. After 255 frames 3 is left, and the next step would go below
// 0, so the speed is stored as 0 and the flight ends on frame 256.
TEST_F(ThreeBladeSpinnerTest, FastestFlightLastsTwoHundredFiftySixFrames) {
    set_up(0, {0x1FF, 0});
    put_bytes(kObj + 2, {2});
    int frames = 0;
    while (get8(kObj + 2) == 2 && frames < 400) {
        run(p_stg_l::f_060E7F66);
        frames++;
    }
    EXPECT_EQ(frames, 256);
    EXPECT_EQ(get16(kObj + 88), 0u);
}

// The hit size is the byte at 19 as a whole number in 16.16 form: 5 gives 0x50000. The single
// drawing call gets the object's own record at 16, since the blades are no longer drawn.
TEST_F(ThreeBladeSpinnerTest, EndAnimationTestsBySizeUntilItsEndFreesEverything) {
    set_up(1, {0, 0});
    put_bytes(kObj + 2, {3});
    struct Case {
        u8 flags;
        u32 size;
    };
    for (const Case& k : {Case{0, 0}, Case{0x05, fx(5)}, Case{0x7F, fx(127)}}) {
        SCOPED_TRACE(int(k.flags));
        log().clear();
        put_bytes(kObj + 19, {k.flags});
        run(p_stg_l::f_060E7F66);
        EXPECT_EQ(addresses(), (std::vector<u32>{kStep, kHitSum, kPerspective}));
        EXPECT_EQ(calls_to(kHitSum)[0].r5, k.size);
        EXPECT_EQ(calls_to(kPerspective)[0].r4, kObj + 16);
    }
    log().clear();
    // A negative answer from the step marks the end of the animation. The slot, the blade count
    // and the three pool records are then released with no further call.
    Step::value() = 0xFFFFFF80;
    run(p_stg_l::f_060E7F66);
    EXPECT_EQ(addresses(), (std::vector<u32>{kStep}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 0x9D), 0u);
    for (u32 b = 0; b < 3; b++)
        EXPECT_EQ(get8(blade(b)), 0u);
}

// The sixteen addresses are copied to the stack even in a phase that does nothing else, and the
// slot stays in use.
TEST_F(ThreeBladeSpinnerTest, LaterPhasesOnlyCopyTheSpawnLists) {
    for (const u8 phase : {u8(4), u8(0xFF)}) {
        log().clear();
        put_bytes(kObj, {0x40, 0, phase});
        run(p_stg_l::f_060E7F66);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kObj), 0x40u);
        for (u32 i = 0; i < 16; i++)
            EXPECT_EQ(get32(kFrame + 4 * i), 0x06100000u + i);
    }
}

} // namespace
} // namespace stg_l_test
