// The weaving projectile: its first frame (tables by the game progress, side
// or straight mode, the sound), the weave's target direction by the distance
// band, the homing and the speed thresholds, and the off-screen end.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Drives the routine at 0x060E3664 through its states, each test planting the slot fields and then
// checking the fields and the exact order of calls. State 0 sets up and leads to the weave (1) or
// the straight run (4). The weave slows down until it turns into homing (2), and both homing and
// the straight run speed up into the cruise (3). The routines called are recorders, so distances,
// directions and the off-screen answer are whatever the test planted.
constexpr u32 kStart = 0x0601617C;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kMeasure = 0x0602B0E8;
constexpr u32 kTurn = 0x0602B358;
constexpr u32 kVelocity = 0x06016448;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kHit = 0x0602806C;
constexpr u32 kDraw = 0x0600E9CE;
constexpr u32 kProgress = 0x06090120;
// The calls that close a frame in which the projectile lives on. The first frame and a frame that
// ends it off the screen make none of them.
const std::vector<u32> kTail{kStep, kMove, kHit, kDraw};

class WeavingTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kStart>();
        record<kSound>();
        record<kMeasure>();
        record<kTurn>();
        record<kVelocity>();
        record<kOffScreen>();
        record<kStep>();
        record<kMove>();
        record<kHit>();
        record<kDraw>();
    }
    // Writes the state byte alone, so the other slot fields carry over from the test or from an
    // earlier frame.
    void frame(u8 state) {
        log().clear();
        put_bytes(kSlot + 2, {state});
        run(p_stg_s::f_060E3664);
    }
    std::vector<u32> with_tail(std::vector<u32> first) const {
        first.insert(first.end(), kTail.begin(), kTail.end());
        return first;
    }
};

TEST_F(WeavingTest, first_frame_takes_the_tables_and_picks_a_mode) {
    for (u32 k = 0; k < 16; k++) {
        put16(0x060EC230 + 2 * k, 100 + k);
        put_bytes(0x060EC250 + k, {u8(0xA0 + k)});
    }
    // Eight rows of six values, picked by progress >> 5, while the two tables above have sixteen
    // entries picked by progress >> 4. Progress 0x57 takes entry 5 there and row 2 here, which
    // starts at 0x100C.
    for (u32 k = 0; k < 48; k++)
        put16(0x060EC260 + 2 * k, 0x1000 + k);
    struct Case {
        u32 progress;
        u16 side;
        u8 state;
    } const cases[] = {{0, 0, 1}, {0x57, 0x7FFF, 1}, {0xFF, 0xFFFF, 4}, {0x20, 0x8000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        put32(kProgress, c.progress);
        put16(kSlot + 0x70, c.side);
        const u32 seed = 0x0F0F0F0F + c.progress;
        put32(kRandomSeed, seed);
        frame(0);
        EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kSound}));
        EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EBA78u);
        EXPECT_EQ(calls_to(kSound)[0].r4, 74u);
        EXPECT_EQ(get8(kSlot), 0x7Fu);
        EXPECT_EQ(get8(kSlot + 2), c.state);
        EXPECT_EQ(get8(kSlot + 0x10), 24u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
        EXPECT_EQ(get8(kSlot + 0x98), 0xA0 + (c.progress >> 4));
        EXPECT_EQ(get16(kSlot + 0x72), 100 + (c.progress >> 4));
        const u32 row = 0x1000 + 6 * (c.progress >> 5);
        EXPECT_EQ(get16(kSlot + 0x58), row);
        // Column 0 of the row is the starting speed at 0x58; the other five go in order to 0x7A
        // through 0x82.
        for (u32 k = 1; k < 6; k++)
            EXPECT_EQ(get16(kSlot + 0x7A + 2 * (k - 1)), row + k);
        // The weave replaces the side by one random bit, while the straight run keeps the side and
        // draws nothing. The seed check below catches a draw too many or too few, which would
        // shift later random values.
        u32 s = seed;
        if (c.state == 1) {
            EXPECT_EQ(get16(kSlot + 0x70), next_random(s) & 1);
        } else {
            EXPECT_EQ(get16(kSlot + 0x70), c.side);
        }
        EXPECT_EQ(get32(kRandomSeed), s);
    }
}

TEST_F(WeavingTest, weave_target_follows_the_distance_band) {
    // The outer radius is tested first, so a distance at or past it goes straight even when the
    // inner radius is larger. At or inside the inner radius, or when that radius is 0, the target
    // is the direction plus 0x8000. In between, the swing is (0x10000 - (distance - inner) *
    // 0x10000 / inner) >> 1, added for side 1 and subtracted for side 0. Distance 150 with inner
    // 100 gives (0x10000 - 0x8000) >> 1 = 0x4000; distance 250 gives -0x4000.
    struct Case {
        const char* name;
        i16 distance, outer, inner;
        u16 side, direction;
        u16 target;
    } const cases[] = {
        {"at the outer radius: straight", 300, 300, 100, 1, 0x1000, 0x1000},
        {"far", 1000, 300, 100, 0, 0x1000, 0x1000},
        {"twice the inner radius: no swing", 200, 300, 100, 1, 0x1000, 0x1000},
        {"one and a half: a quarter turn", 150, 300, 100, 1, 0x1000, 0x5000},
        {"other side", 150, 300, 100, 0, 0x1000, 0xD000},
        {"just above the inner radius", 101, 300, 100, 1, 0, u16((0x10000 - 655) >> 1)},
        {"beyond twice: the other way", 250, 300, 100, 1, 0x1000, u16(0x1000 - 0x4000)},
        {"at the inner radius: away", 100, 300, 100, 1, 0x1000, 0x9000},
        {"fresh slot: away", 50, 300, 0, 1, 0x1000, 0x9000},
        {"distance 0, inner 0", 0, 300, 0, 0, 0x1000, 0x9000},
        {"outer below inner: still far", 200, 150, 250, 1, 0x1000, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + 0x76, u16(c.distance));
        put16(kSlot + 0x72, u16(c.outer));
        put16(kSlot + 0x74, u16(c.inner));
        put16(kSlot + 0x70, c.side);
        put16(kSlot + 0x78, c.direction);
        // 500 - 3 = 497 stays well above the limit of 10 at 0x7C, so each case remains in the
        // weave.
        put16(kSlot + 0x58, 500);
        put16(kSlot + 0x7A, 3);
        put16(kSlot + 0x7C, 10);
        put16(kSlot + 0x82, 0x0123);
        put16(kSlot + 0x5E, 0x0777);
        frame(1);
        EXPECT_EQ(addresses(), with_tail({kMeasure, kTurn, kVelocity}));
        EXPECT_EQ(get16(kSlot + 0x58), 497u);
        EXPECT_EQ(get16(kSlot + 0x78), c.target);
        const Call turn = calls_to(kTurn)[0];
        // The heading is passed by address to be turned towards the target, with the value at 0x82
        // as the third argument.
        EXPECT_EQ(turn.r4, kSlot + 0x5E);
        EXPECT_EQ(turn.r5 & 0xFFFF, c.target);
        EXPECT_EQ(turn.r6 & 0xFFFF, 0x0123u);
        EXPECT_EQ(calls_to(kMeasure)[0].r4, kSlot + 0x34);
        EXPECT_EQ(calls_to(kMeasure)[0].r5, kSlot + 0x76);
        EXPECT_EQ(calls_to(kMeasure)[0].r6, kSlot + 0x78);
        EXPECT_EQ(calls_to(kHit)[0].r5, 3u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
    }
}

TEST_F(WeavingTest, weave_ends_facing_the_ship_with_homing_by_progress) {
    for (const auto& [progress, frames] : {std::pair{0u, 8u}, {255u, 19u}}) {
        put32(kProgress, progress);
        // 13 - 3 = 10 meets the limit exactly, and that already ends the weave.
        put16(kSlot + 0x58, 13);
        put16(kSlot + 0x7A, 3);
        put16(kSlot + 0x7C, 10);
        put16(kSlot + 0x78, 0x4321);
        frame(1);
        EXPECT_EQ(addresses(), with_tail({kMeasure})); // last frame's velocity
        // The heading is set to the measured direction outright, which is why kTurn is absent from
        // the calls.
        EXPECT_EQ(get16(kSlot + 0x5E), 0x4321u);
        EXPECT_EQ(get8(kSlot + 0x96), frames);
        EXPECT_EQ(get8(kSlot + 2), 2u);
    }
}

TEST_F(WeavingTest, homing_speeding_up_and_leaving_the_screen) {
    struct Case {
        const char* name;
        u8 state, homing;
        i16 speed;
        // Asked for in states 2 and 3 only; the straight run is given true and still lives on.
        bool off_screen;
        std::vector<u32> calls;
        u8 state_after, kind_after, homing_after;
        // Speed grows by 5 in states 2 and 4, and must pass 20 to reach the cruise: 15 + 5 = 20
        // stays, 16 + 5 = 21 moves on. The step is made even in the frame that leaves the screen.
        i16 speed_after;
    } const cases[] = {
        {"homing",
         2,
         3,
         10,
         false,
         {kMeasure, kTurn, kVelocity, kOffScreen, kStep, kMove, kHit, kDraw},
         2,
         0x7F,
         2,
         15},
        {"homing over", 2, 0, 10, false, {kVelocity, kOffScreen, kStep, kMove, kHit, kDraw}, 2, 0x7F, 0, 15},
        {"to cruise", 2, 0, 16, false, {kVelocity, kOffScreen, kStep, kMove, kHit, kDraw}, 3, 0x7F, 0, 21},
        {"leaves while homing", 2, 5, 10, true, {kMeasure, kTurn, kVelocity, kOffScreen}, 2, 0, 4, 15},
        {"cruising", 3, 0, 50, false, {kOffScreen, kStep, kMove, kHit, kDraw}, 3, 0x7F, 0, 50},
        {"cruise ends", 3, 0, 50, true, {kOffScreen}, 3, 0, 0, 50},
        {"straight run", 4, 0, 15, true, {kVelocity, kStep, kMove, kHit, kDraw}, 4, 0x7F, 0, 20},
        {"straight to cruise", 4, 0, 16, false, {kVelocity, kStep, kMove, kHit, kDraw}, 3, 0x7F, 0, 21},
        {"unknown state", 9, 0, 16, false, {kStep, kMove, kHit, kDraw}, 9, 0x7F, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        returns(kOffScreen, c.off_screen ? u32(-1) : 0);
        // A case that leaves the screen sets the kind to 0, so it is planted again for the next
        // one.
        put_bytes(kSlot, {0x7F});
        put_bytes(kSlot + 0x96, {c.homing});
        put16(kSlot + 0x58, u16(c.speed));
        put16(kSlot + 0x7E, 5);
        put16(kSlot + 0x80, 20);
        frame(c.state);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(get8(kSlot + 2), c.state_after);
        EXPECT_EQ(get8(kSlot), c.kind_after);
        EXPECT_EQ(get8(kSlot + 0x96), c.homing_after);
        EXPECT_EQ(i16(get16(kSlot + 0x58)), c.speed_after);
    }
}

} // namespace
} // namespace stg_s_test
