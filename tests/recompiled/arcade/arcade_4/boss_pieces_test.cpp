// Pieces that leave a parent: the charge particle against a lost arm and on
// its way into the muzzle point, the breakaway fragment's schedule, and the
// boss's side pieces released by the side mask.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kPiece = slot_at(220), kParent = slot_at(200);
constexpr u32 kSphere = 0x06014082, kToward = 0x06014A06, kPerspective = 0x0600E352;
constexpr u32 kFollow = 0x06013B9E, kFollowTurned = 0x06013EAE, kVector = 0x060144C6, kSound = 0x06011B44;
constexpr u32 kMove = 0x06014380, kActivate = 0x06005F68, kDraw11 = 0x0600EE28, kDraw2 = 0x0600ECAA;
constexpr u32 kAimed = 0x0602EB30, kDebris = 0x06028C48;

// Links the piece to its parent through the pointer at offset 8. The parent's first byte and the
// piece's byte at 0x99 are both 126; the charge particle goes by this match to tell whether its
// arm is still there.
class Pieces : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kSphere, kToward, kPerspective, kFollow, kFollowTurned, kVector, kSound, kMove, kActivate, kDraw11,
               kDraw2, kAimed, kDebris>();
        draws({});
        put32(kPiece + 8, kParent);
        put8(kParent, 126);
        put8(kPiece + 0x99, 126);
    }
};

// With the parent's first byte changed to 1 the match fails. The particle frees its slot before
// any logged call, and the word at offset 24 stays as it was.
TEST_F(Pieces, charge_particle_leaves_with_its_arm_before_drawing_a_random_number) {
    put8(kParent, 1);
    put8(kPiece, 1);
    put16(kPiece + 24, 0x0690);
    handler(p_arcade_4::f_060E046C, kPiece);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kPiece), 0u);
    EXPECT_EQ(get16(kPiece + 24), 0x0690u);
}

// One number is split into four fields. For 0x3F00ABFF, the low two bits plus 1 give pattern 4,
// the upper six bits of the low byte give 0x3F00 - 0x20 = 0x3EE0, the next byte gives 0xAB00, and
// the high half gives 0x4000 + 0x3F00 = 0x7F00.
TEST_F(Pieces, charge_particle_starts_on_a_sphere_from_one_random_number) {
    struct Case {
        u32 r, pattern, azimuth, elevation, radius;
    } cases[] = {{0, 1, 0, 0xFFE0, 0x4000}, {0x3F00ABFF, 4, 0xAB00, 0x3EE0, 0x7F00}, {0x12345602, 3, 0x5600, 0xFFE0, 0x5200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        SetUp();
        draws({c.r});
        // The centre of the sphere is the parent's point at offset 164, which the particle must
        // copy to its own position.
        put32(kParent + 164, 0x10000);
        put32(kParent + 168, 0x20000);
        put32(kParent + 172, 0x30000);
        handler(p_arcade_4::f_060E046C, kPiece);
        EXPECT_EQ(order(), (std::vector<u32>{kRandomEntry, kSphere}));
        EXPECT_EQ(get8(kPiece), 4u);
        EXPECT_EQ(get16(kPiece + 20), c.pattern);
        EXPECT_EQ(get16(kPiece + 94), c.azimuth);
        EXPECT_EQ(get16(kPiece + 92), c.elevation);
        EXPECT_EQ(get16(kPiece + 88), c.radius);
        EXPECT_EQ(get32(kPiece + 52), 0x10000u);
        EXPECT_EQ(get32(kPiece + 60), 0x30000u);
        EXPECT_EQ(get32(kPiece + 108), 0x06074694u);
        EXPECT_EQ(get8(kPiece + 2), 1u);
    }
}

// The cases share one particle on purpose, without a new SetUp, so that its speed builds up from
// one call to the next.
TEST_F(Pieces, charge_particle_speeds_up_and_is_freed_once_closer_than_one_unit) {
    put8(kPiece + 2, 1);
    put32(kPiece + 64, 0x8000);
    struct Case {
        u32 distance;
        bool drawn;
    } cases[] = {{0x00200000, true}, {0x00010000, true}, {0x0000FFFF, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        g_calls.clear();
        // The freeing cases zero this byte, so the slot is marked as used again before each call.
        put8(kPiece, 4);
        g_answers[kToward] = c.distance;
        handler(p_arcade_4::f_060E046C, kPiece);
        const Call& t = *first(kToward);
        EXPECT_EQ(t.r4, kPiece + 52);
        EXPECT_EQ(t.r5, kParent + 164);
        EXPECT_EQ(t.r6, kPiece + 52);
        // The speed is read back after the call, which shows that the raised speed, not the old
        // one, drove this frame's movement.
        EXPECT_EQ(t.r7, get32(kPiece + 64));
        EXPECT_EQ(count(kPerspective), c.drawn ? 1u : 0u);
        EXPECT_EQ(get8(kPiece), c.drawn ? 4u : 0u);
    }
    // Each of the four calls adds 0x8000 to the starting 0x8000, including the two that free the
    // slot.
    EXPECT_EQ(get32(kPiece + 64), 0x8000u * 5);
}

TEST_F(Pieces, fragment_rides_for_its_countdown_then_breaks_off_and_explodes) {
    // Attach countdown R1 & 0x51: 0 gives the break-off in the second frame.
    draws({0xFFAE, 0x05, 0x1FFFF, 0x3F});
    // The fragment's own angle is kept at offset 92 as relative to the parent, and the parent's is
    // added each riding frame: 0x1100 + 0x0200 = 0x1300.
    put16(kPiece + 94, 0x1100);
    put16(kParent + 94, 0x0200);
    handler(p_arcade_4::f_060E0542, kPiece);
    EXPECT_EQ(get8(kPiece), 0xFFu);
    EXPECT_EQ(get16(kPiece + 92), 0x1100u);
    EXPECT_EQ(get16(kPiece + 122), 0xFFFFu);
    EXPECT_EQ(get16(kPiece + 124), 0xFF85u); // 5 - 128
    EXPECT_EQ(get16(kPiece + 94), 0x1300u);
    EXPECT_EQ(order(), (std::vector<u32>{kRandomEntry, kRandomEntry, kFollow, kDraw11}));
    g_calls.clear();
    // Turning the parent before the break-off frame shows that the push uses the newly combined
    // angle: 0x1100 + 0xFF00 drops its carry and leaves 0x1000.
    put16(kParent + 94, 0xFF00);
    handler(p_arcade_4::f_060E0542, kPiece);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kRandomEntry, kVector, kSound, kRandomEntry, kDraw11}));
    EXPECT_EQ(get16(kPiece + 94), 0x1000u) << "the relative angle wraps at 16 bits";
    EXPECT_EQ(first(kVector)->r5, 0x1000u);
    EXPECT_EQ(first(kVector)->r6, 0x1FFFFu + 0x4000);
    EXPECT_EQ(first(kSound)->r4, 69u);
    EXPECT_EQ(get16(kPiece + 130), 31u + 28);
    EXPECT_EQ(get8(kPiece + 2), 2u);
    // The flight: 28 + 31 = 59 stored, 60 flying frames, then the hand-over.
    for (u32 n = 0; n < 60; n++) {
        g_calls.clear();
        handler(p_arcade_4::f_060E0542, kPiece);
        ASSERT_EQ(order(), (std::vector<u32>{kMove, kDraw11})) << n;
    }
    // The spin word 0xFF85 is -123 and is added in each flying frame, so 60 frames turn the piece
    // by -7380, taken at 16 bits.
    EXPECT_EQ(get16(kPiece + 94), u16(0x1000 + 60 * 0xFF85));
    g_calls.clear();
    handler(p_arcade_4::f_060E0542, kPiece);
    EXPECT_EQ(order(), (std::vector<u32>{kActivate}));
    EXPECT_EQ(first(kActivate)->r4, 0x06028F6Cu);
    EXPECT_EQ(first(kActivate)->r5, kPiece);
}

// Release needs a boss phase of at least 15 in these cases and the mask bit of the piece's own
// side: bit 0 for side 0, bit 1 for side 1. Only the lowest bit of the side counts, so side 2
// behaves as side 0.
TEST_F(Pieces, side_pieces_are_released_by_the_side_mask_of_a_destroyed_boss) {
    struct Case {
        u32 boss_phase, mask, side;
        bool released;
    } cases[] = {{15, 3, 0, true}, {15, 3, 1, true}, {15, 1, 0, true}, {15, 1, 1, false}, {16, 2, 1, true},
                 {16, 2, 0, false}, {15, 0, 0, false}, {14, 3, 0, false}, {15, 1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask * 10 + c.side);
        SetUp();
        draws({0, 0, 0, 0});
        put16(kPiece + 112, c.side);
        put16(kParent + 102, 0xF8FF);
        handler(p_arcade_4::f_060E0680, kPiece); // set-up
        EXPECT_EQ(get16(kPiece + 20), 15 + (c.side & 1));
        EXPECT_EQ(get16(kPiece + 24), 0xF800u | 0x0300) << "the boss's top bits over its own";
        put8(kParent + 2, c.boss_phase);
        put16(kParent + 120, c.mask);
        // Clearing the log after the set-up frame leaves only the calls of the frame that decides
        // the release.
        g_calls.clear();
        handler(p_arcade_4::f_060E0680, kPiece);
        EXPECT_EQ(get8(kPiece + 2), c.released ? 2u : 1u);
        EXPECT_EQ(count(kAimed), c.released ? 1u : 0u);
        EXPECT_EQ(order().back(), kDraw11);
    }
}

TEST_F(Pieces, side_piece_blow_off_throws_its_debris_fan_and_flies_to_the_hand_over) {
    for (u32 side : {0u, 1u}) {
        SCOPED_TRACE(side);
        SetUp();
        put16(kPiece + 112, side);
        handler(p_arcade_4::f_060E0680, kPiece);
        // These draws are queued after the set-up frame, so the first of them goes to the release:
        // 0x1FFFF + 0x8000 becomes the strength of the push.
        draws({0x1FFFF, 0x0F00, 0, 31});
        put8(kParent + 2, 15);
        put16(kParent + 120, 3);
        g_calls.clear();
        handler(p_arcade_4::f_060E0680, kPiece);
        EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kAimed, kRandomEntry, kRandomEntry, kVector, kDebris,
                                             kSound, kRandomEntry, kRandomEntry, kDraw11}));
        // The two sides fly off at mirrored angles, and the debris fan receives the same angle as
        // the push.
        const u32 a = side == 0 ? 0u - 0x4700 : 0x4700;
        EXPECT_EQ(first(kAimed)->r5, 0x060E6210u);
        EXPECT_EQ(first(kVector)->r5, a);
        EXPECT_EQ(first(kVector)->r6, 0x1FFFFu + 0x8000);
        const Call& d = *first(kDebris);
        EXPECT_EQ(d.r4, kPiece + 52);
        EXPECT_EQ(d.r5, 12u);
        EXPECT_EQ(d.r6, a);
        EXPECT_EQ(d.r7, 0x3000u);
        EXPECT_EQ(d.top, 0x0690u);
        EXPECT_EQ(get16(kPiece + 130), 55u);
        EXPECT_EQ(get16(kPiece + 128), 15u);
        // The stored 55 gives exactly 55 flying frames here, with the hand-over on the next call.
        // The fragment's counter differs: its stored 59 gives 60 frames.
        for (u32 n = 0; n < 55; n++) {
            g_calls.clear();
            handler(p_arcade_4::f_060E0680, kPiece);
            ASSERT_EQ(order(), (std::vector<u32>{kMove, kDraw2})) << n;
        }
        // The hand-over shifts the position by 0x40 units outward in x, by side, and by 0x30 units
        // in y. From x 0x10, side 0 ends at -0x30 and side 1 at 0x50; y goes from 0x20 to 0x50.
        put32(kPiece + 52, 0x00100000);
        put32(kPiece + 56, 0x00200000);
        g_calls.clear();
        handler(p_arcade_4::f_060E0680, kPiece);
        EXPECT_EQ(order(), (std::vector<u32>{kActivate}));
        EXPECT_EQ(get32(kPiece + 52), side == 0 ? 0xFFD00000u : 0x00500000u);
        EXPECT_EQ(get32(kPiece + 56), 0x00500000u);
    }
}

TEST_F(Pieces, side_piece_of_a_lost_boss_frees_its_slot_undrawn) {
    for (u32 phase : {0u, 1u}) {
        SetUp();
        put8(kPiece + 2, phase);
        put8(kPiece, 0x79);
        // Both follow routines report failure, so the result holds whichever one the phase uses.
        // The single logged call is then that follow, with no draw after it.
        g_answers[kFollow] = g_answers[kFollowTurned] = 0xFFFFFFFF;
        handler(p_arcade_4::f_060E0680, kPiece);
        EXPECT_EQ(get8(kPiece), 0u);
        EXPECT_EQ(order().size(), 1u);
    }
}

} // namespace
