// The ship launch object: the form by player and ship word, the wait for
// the frame's descent and the start delay, the sequence that releases the
// ship, the depth override of the parts' drawing, and the end with its frame.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// Runs the launch object's per-frame routine, f_060E00EE, on one slot. Set-up in phase 0 chooses
// between a single sprite (phase 1) and seven parts that hold a ship (phase 2), which wait, run
// the launch sequence in phase 3 and end through phase 4. Three words count separately: the start
// delay at + 0x7A, the sequence at + 0x7C and the depth override at + 0x7E, while + 0x72 stays
// nonzero as long as the ship is held. The frame object at kFrame controls the wait by its long at
// + 52 and the end by its first word.
constexpr u32 kSlot = slot_at(20), kFrame = 0x060C1BB4 + 0x140, kParts = 0x060B799C;
constexpr u32 kShip1 = slot_at(14), kShip2 = slot_at(15), kShipWord = 0x060BD9A2;
constexpr u32 kFlags = 0x060E70D6, kColours = 0x060E70E4, kDepths = 0x060E70F2, kScripts = 0x060E8178;
constexpr u32 kLink = 0x060136A4, kReserve = 0x0601562A, kStart = 0x060141D8, kStep = 0x0601426C,
              kPlace = 0x06013748, kOffScreen = 0x06014634, kQueue = 0x0600ECAA, kProject = 0x0600BEF8,
              kDraw = 0x0600DCE6, kDrawAtDepth = 0x0600E1FA, kSound = 0x0604C3DC, kStop = 0x0604C4F8,
              kPlay = 0x06011B44, kRelease = 0x06015792;


class ShipLaunch : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kLink, kReserve, kStart, kStep, kPlace, kOffScreen, kQueue, kProject, kDraw, kDrawAtDepth, kSound,
               kStop, kPlay, kRelease>();
        stand_in_doubles();
        g_answers[kReserve] = kParts;
        g_answers[kSound] = 0x42;
        // Each of the seven parts gets its own value in every table, so a wrong index or stride
        // shows in the checks on the last part.
        for (u32 i = 0; i < 7; i++) {
            put16(kFlags + 2 * i, 0x10 + i);
            put16(kColours + 2 * i, 0x20 + i);
            put16(kDepths + 2 * i, 0x100 + i);
            put32(kScripts + 4 * i, 0x060E9000 + 0x10 * i);
        }
        put32(kSlot + 0x34, 0x1000);
        put32(kSlot + 0x38, 0x2000);
        put32(kSlot + 0x3C, 0x3000);
        put32(kSlot + 0xA0, kFrame);
        put32(kSlot + 0xBC, kParts);
        // A nonzero first word means the frame is still open; clearing it makes the object end.
        put16(kFrame, 0x8000);
    }
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E00EE, kSlot);
    }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(ShipLaunch, form_by_player_and_ship_word) {
    struct Case {
        u16 player, ships;
        // Player 1 launches on ship word 0x20 with a delay of 2, player 2 on 0x10 with a delay of
        // 13. The opposite pairs show the single sprite but still set the delay, and players 0 and
        // 3 leave it at 77.
        bool launch;
        u32 delay;
    } cases[] = {{1, 0x20, true, 2}, {2, 0x10, true, 13}, {1, 0x10, false, 2},
                 {2, 0x20, false, 13}, {0, 0, false, 77}, {3, 0, false, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " " << c.ships);
        SetUp();
        put16(kSlot + 0x70, c.player);
        put16(kShipWord, c.ships);
        put16(kSlot + 0x7A, 77);
        frame();
        EXPECT_EQ(get8(kSlot), 0x3Fu);
        EXPECT_EQ(get32(kSlot + 0x4C), 0x1000u);
        EXPECT_EQ(get32(kSlot + 0x54), 0u);
        EXPECT_EQ(get16(kSlot + 0x7A), c.delay);
        // Compares r4 and r5 alone, since the call is given two arguments and the other registers
        // are leftovers.
        EXPECT_EQ(given(g_calls.at(0), 2), (Call{kLink, kSlot, 4, 0, 0}));
        EXPECT_EQ(phase(), c.launch ? 2u : 1u);
        EXPECT_EQ(count(kReserve), c.launch ? 1u : 0u);
        if (c.launch) {
            EXPECT_EQ(get16(kSlot + 0x72), 0xFFFFu);
            EXPECT_EQ(get32(kSlot + 0x0C), c.player == 1 ? kShip1 : kShip2);
            EXPECT_EQ(get16(kSlot + 0x7E), 0xFFFFu);
            EXPECT_EQ(count(kStart), 7u);
            EXPECT_EQ(count(kDrawAtDepth), 7u) << "the per-frame step runs in the set-up frame";
            const u32 part6 = kParts + 6 * 96;
            EXPECT_EQ(get16(part6 + 6), 0x16u);
            EXPECT_EQ(get16(part6 + 8), 0x26u);
            EXPECT_EQ(get16(part6 + 86), 0x26u);
            EXPECT_EQ(get16(part6 + 74), 0x106u);
            EXPECT_EQ(get16(part6 + 82), 256u);
            EXPECT_EQ(get32(part6 + 92), 0x060E812Cu);
            // The ship follows the slot's + 0x38 raised by 0x00100000, so 0x2000 becomes
            // 0x00102000.
            EXPECT_EQ(get32(get32(kSlot + 0x0C) + 0x38), 0x2000u + 0x00100000u) << "the ship is held";
        } else {
            EXPECT_EQ(get8(kSlot + 0x10), 96u);
            EXPECT_EQ(get16(kSlot + 0x14), 19u);
            EXPECT_EQ(get16(kSlot + 0x16), 0x00A0u);
            EXPECT_EQ(get16(kSlot + 0x18), 0x0300u);
            EXPECT_EQ(get32(kSlot + 0x6C), 0x060E812Cu);
            EXPECT_EQ(count(kPlace), 0u) << "nothing is drawn in the set-up frame";
        }
    }
}

TEST_F(ShipLaunch, a_failed_reservation_repeats_the_set_up) {
    put16(kSlot + 0x70, 1);
    g_answers[kReserve] = 0;
    frame();
    frame();
    EXPECT_EQ(phase(), 0u);
    // These counts cover the second frame, because frame() clears the list; one link call there
    // proves that set-up started over.
    EXPECT_EQ(count(kLink), 1u);
    EXPECT_EQ(count(kReserve), 1u);
    EXPECT_EQ(count(kStart), 0u);
}

TEST_F(ShipLaunch, single_sprite_is_queued_inside_and_projected_outside) {
    put8(kSlot + 2, 1);
    for (u32 outside : {0u, 0xFFFFFFFFu}) {
        g_answers[kOffScreen] = outside;
        frame();
        EXPECT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(given(g_calls.back(), 1), (Call{outside ? kProject : kQueue, kSlot + 0x10, 0, 0, 0}));
    }
}

TEST_F(ShipLaunch, the_delay_counts_only_while_the_frame_does_not_rise) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x7A, 3);
    put16(kSlot + 0x72, 0xFFFF);
    put32(kSlot + 0x0C, kShip1);
    put16(kSlot + 0x7E, 0xFFFF);
    // A positive value stops the count, while zero and negative ones let it run: 3 to 2, held,
    // then 1, then 0. Reaching 0 does not start the sequence; the frame after it does.
    const u32 velocities[] = {0, 1, 0, 0xFFFFFFFF};
    for (u32 v : velocities) {
        put32(kFrame + 52, v);
        frame();
        EXPECT_EQ(phase(), 2u);
    }
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    put32(kFrame + 52, 0);
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kSlot + 0x74), 0x42u);
    EXPECT_EQ(get16(kSlot + 0x7C), 110u);
    EXPECT_EQ(get16(kSlot + 0x7E), 279u) << "280, counted down before the parts are drawn";
}

TEST_F(ShipLaunch, the_sequence_releases_the_ship_in_its_110th_frame_and_runs_on) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x70, 2);
    put16(kSlot + 0x72, 0xFFFF);
    put32(kSlot + 0x0C, kShip2);
    put16(kSlot + 0x7A, 0);
    frame();
    // Shortens the override so that it expires long before the release and the last frame draws
    // the ordinary way.
    put16(kSlot + 0x7E, 2);
    u32 frames = 0;
    while (get16(kSlot + 0x72) != 0 && frames < 200) {
        // Cleared before each frame, so a nonzero value afterwards would mean the object had
        // placed the ship in that very frame.
        put32(kShip2 + 0x38, 0);
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 110u);
    EXPECT_EQ(get32(kShip2 + 0x38), 0u) << "not held in the release frame";
    EXPECT_EQ(get16(kShip2 + 0x7A), 0xFFFFu);
    EXPECT_EQ(count(kStop), 1u);
    EXPECT_EQ(count(kPlay), 1u);
    EXPECT_EQ(count(kStep), 7u);
    EXPECT_EQ(count(kDraw), 7u) << "the override has run out";
    EXPECT_EQ(phase(), 3u);
    frame();
    EXPECT_EQ(count(kStop), 0u);
    EXPECT_EQ(phase(), 3u);
}

TEST_F(ShipLaunch, parts_take_their_fixed_depth_while_the_override_runs) {
    put8(kSlot + 2, 3);
    put16(kSlot + 0x7C, 0);
    // The ship is already released here, so no ship address has to be set in + 0x0C.
    put16(kSlot + 0x72, 0);
    put16(kSlot + 0x7E, 5);
    frame();
    EXPECT_EQ(count(kDrawAtDepth), 7u);
    for (const Call& c : g_calls)
        if (c.at == kDrawAtDepth) {
            EXPECT_EQ(c.r6, get16(c.r5 + 74) << 16);
        }
    // Counted down to 0 before the parts are drawn, so a 1 on entry already gives the ordinary
    // drawing in this frame.
    put16(kSlot + 0x7E, 1);
    frame();
    EXPECT_EQ(count(kDraw), 7u);
    EXPECT_EQ(count(kDrawAtDepth), 0u);
}

TEST_F(ShipLaunch, a_closed_frame_ends_the_object_one_frame_later) {
    put8(kSlot + 2, 3);
    put16(kSlot + 0x72, 0xFFFF);
    put32(kSlot + 0x0C, kShip1);
    // The closing frame moves to phase 4 but still holds the ship; the next frame makes the one
    // release call and frees the slot.
    put16(kFrame, 0);
    frame();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get32(kShip1 + 0x38), 0x2000u + 0x00100000u) << "still held in the closing frame";
    frame();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(given(g_calls[0], 1), (Call{kRelease, kSlot, 0, 0, 0}));
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
