// The breakaway piece and the detachable side part: riding on the parent,
// the moment and the draws of the break, the flight and the hand-over to the
// explosion.
#include "recompiled/saturn/stg_a/effect_objects.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Calls are told apart by address. Those passed to record<> in SetUp appear in order() and log(),
// and queue() supplies their return values. kExplosion is not recorded, because it is checked as
// the r4 argument of the hand-over.
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kPlace = 0x06015B4E;
constexpr u32 kFollow = 0x06015E5E;
constexpr u32 kVector = 0x06016476;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kMove = 0x06016330;
constexpr u32 kQueue11 = 0x0600F1BC;
constexpr u32 kQueue2 = 0x0600F03E;
constexpr u32 kHandOver = 0x06007EC8;
constexpr u32 kShots = 0x06032014;
constexpr u32 kDebris = 0x0602BF68;
constexpr u32 kExplosion = 0x0602C28C;

class BreakingPartTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kRandom>();
        record<kPlace>();
        record<kFollow>();
        record<kVector>();
        record<kSound>();
        record<kMove>();
        record<kQueue11>();
        record<kQueue2>();
        record<kHandOver>();
        record<kShots>();
        record<kDebris>();
        // The long at +8 links the slot to its parent, whose angle and colour words the handlers
        // read. In both slots byte 0 is the kind, with 0 meaning free, and byte 2 is the phase
        // that selects the step to run.
        put32(kSlot + 8, kParentSlot);
    }
};

// Set-up falls through into the attached step, so one call must leave both results. The piece's
// own angle 0x1234 is saved at 0x5C, and 0x5E becomes that plus the parent's: 0x1234 + 0x0100 =
// 0x1334. Keeping the saved copy apart stops the parent's angle from piling up frame after frame.
TEST_F(BreakingPartTest, piece_set_up_runs_its_first_attached_frame) {
    queue(kRandom, {0xFFFFFFF1, 0x00000005});
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x5E, 0x1234);
    put16(kParentSlot + 0x5E, 0x0100);
    run(p_stg_a::f_060E0582);
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kPlace, kQueue11}));
    EXPECT_EQ(log()[3].r4, kSlot + 0x10);
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 0x12u);
    EXPECT_EQ(get16(kSlot + 0x16), 0xA0u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x180u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7AE4u);
    EXPECT_EQ(get16(kSlot + 0x5C), 0x1234u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x1334u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0x50u); // 0x51, counted once
    EXPECT_EQ(get16(kSlot + 0x7C), 0xFF85u);
}

// The hold timer is tested before it is decremented. A hold of 0 therefore goes to 0xFFFF and the
// piece still rides for that frame; the next frame finds a negative word and breaks it off. 0x8000
// also breaks although its decremented value 0x7FFF is positive, which pins down the order of test
// and decrement.
TEST_F(BreakingPartTest, piece_breaks_away_once_its_hold_timer_was_negative) {
    struct Case {
        u16 hold;
        bool breaks;
    } const cases[] = {{0, false}, {0x51, false}, {0xFFFF, true}, {0x8000, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hold);
        log().clear();
        // Cases that do not break leave their queued random numbers unused, so the queue is
        // emptied before the next case.
        results().clear();
        queue(kRandom, {0xFFFFFFFF, 0x12345663});
        put_bytes(kSlot, {0xFF, 0, 1});
        put16(kSlot + 0x7A, k.hold);
        // The sum wraps at 16 bits: 0x00F0 + 0xFF20 = 0x10010, stored as 0x0010. The break then
        // passes this fresh angle to the vector call.
        put16(kSlot + 0x5C, 0x00F0);
        put16(kParentSlot + 0x5E, 0xFF20);
        run(p_stg_a::f_060E0582);
        EXPECT_EQ(get16(kSlot + 0x7A), u16(k.hold - 1));
        EXPECT_EQ(get16(kSlot + 0x5E), 0x0010u);
        if (!k.breaks) {
            EXPECT_EQ(order(), (std::vector<u32>{kPlace, kQueue11}));
            EXPECT_EQ(get8(kSlot + 2), 1u);
            continue;
        }
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kRandom, kVector, kSound, kRandom, kQueue11}));
        // The all-ones first draw gives the largest speed, 0x1FFFF on top of the base 0x4000. r7
        // and the stack word are copied from the log entry itself, so they are not checked here.
        EXPECT_EQ(log()[2],
                  (Call{kVector, kSlot + 0x40, 0x10, 0x1FFFF + 0x4000, log()[2].r7, log()[2].stack}));
        EXPECT_EQ(log()[3].r4, 0x45u);
        // The second draw ends in 0x63 and contributes 3 to the flight timer, on top of a base of
        // 28.
        EXPECT_EQ(get16(kSlot + 0x82), 3u + 28);
        EXPECT_EQ(get8(kSlot + 2), 2u);
    }
}

// The flight timer follows the same rule as the hold timer: 0 still flies and wraps to 0xFFFF, and
// the next frame explodes. On that last frame the hand-over is the sole recorded call, so the
// piece is neither moved nor queued for drawing.
TEST_F(BreakingPartTest, piece_flies_while_its_timer_was_not_negative_then_explodes) {
    struct Case {
        u16 timer;
        bool explodes;
    } const cases[] = {{5, false}, {0, false}, {0xFFFF, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        log().clear();
        put_bytes(kSlot, {0xFF, 0, 2});
        put16(kSlot + 0x82, k.timer);
        // In flight the word at 0x7C is added to the angle, 0xFFF0 + 0x0020 = 0x0010 after the
        // wrap. The exploding frame leaves the angle alone.
        put16(kSlot + 0x5E, 0xFFF0);
        put16(kSlot + 0x7C, 0x0020);
        run(p_stg_a::f_060E0582);
        EXPECT_EQ(get16(kSlot + 0x82), u16(k.timer - 1));
        if (k.explodes) {
            EXPECT_EQ(order(), std::vector<u32>{kHandOver});
            EXPECT_EQ(log()[0].r4, kExplosion);
            EXPECT_EQ(log()[0].r5, kSlot);
            EXPECT_EQ(get16(kSlot + 0x5E), 0xFFF0u);
        } else {
            EXPECT_EQ(order(), (std::vector<u32>{kMove, kQueue11}));
            EXPECT_EQ(get16(kSlot + 0x5E), 0x0010u);
        }
    }
}

class SidePartTest : public BreakingPartTest {
  protected:
    // Puts the part in phase 1 on a parent in the given phase. The mask goes to the parent's word
    // 0x78, where one bit per side says which part is to come off.
    void attached(u16 side, u8 parent_phase, u16 mask) {
        put_bytes(kSlot, {0x79, 0, 1});
        put16(kSlot + 0x70, side);
        put16(kSlot + 0x66, 0x2300);
        put_bytes(kParentSlot, {0x7F, 0, parent_phase});
        put16(kParentSlot + 0x78, mask);
        put16(kParentSlot + 0x66, 0xA9FF);
    }
};

TEST_F(SidePartTest, set_up_keeps_the_side_bit_and_merges_the_parent_colour) {
    put_bytes(kSlot, {1, 0, 0});
    // 3 has a bit above the side bit, so the stored 1 shows that set-up masks the word.
    put16(kSlot + 0x70, 0x0003);
    put16(kParentSlot + 0x66, 0xA9FF);
    run(p_stg_a::f_060E06C0);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kQueue11}));
    EXPECT_EQ(get8(kSlot), 0x79u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x70), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 16u);
    EXPECT_EQ(get16(kSlot + 0x16), 0xA0u);
    EXPECT_EQ(get16(kSlot + 0x20), 0xFFF8u);
    EXPECT_EQ(get16(kSlot + 0x66), 0x2300u);
    // The drawn colour mixes two words: 0xA800 comes from the parent's 0xA9FF and 0x0300 from the
    // part's own 0x2300, giving 0xAB00. The own word at 0x66 stays unchanged so that the merge can
    // be repeated while attached.
    EXPECT_EQ(get16(kSlot + 0x18), 0xA800u | 0x0300u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7AE4u);
}

TEST_F(SidePartTest, a_broken_link_frees_it_undrawn) {
    for (u8 phase : {0, 1}) {
        log().clear();
        results().clear();
        // Phase 0 learns of the broken link from the place call and phase 1 from the follow call,
        // both by a result of -1. Both are queued for either phase; the unused one is cleared at
        // the next pass.
        queue(kPlace, {0xFFFFFFFF});
        queue(kFollow, {0xFFFFFFFF});
        put_bytes(kSlot, {0x79, 0, phase});
        run(p_stg_a::f_060E06C0);
        EXPECT_EQ(order(), std::vector<u32>{phase == 0 ? kPlace : kFollow});
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

// Two conditions must hold: the parent's phase is at least 15, and mask bit 1 << side is set. Side
// 1 with mask 1 therefore stays on, while mask 2 releases it. Phase 200 breaks too, so the byte is
// compared as unsigned; as a signed value it would be -56.
TEST_F(SidePartTest, breaks_off_from_parent_phase_15_on_its_sides_bit) {
    struct Case {
        u16 side;
        u8 parent_phase;
        u16 mask;
        bool breaks;
    } const cases[] = {
        {0, 14, 3, false}, {0, 15, 1, true},  {1, 15, 1, false}, {1, 15, 2, true},
        {0, 15, 2, false}, {1, 200, 3, true}, {0, 15, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side * 1000 + k.parent_phase * 10 + k.mask);
        log().clear();
        results().clear();
        queue(kRandom, {0xFFFFFFFF, 0x00001234, 0x000000C0, 0x00000003});
        attached(k.side, k.parent_phase, k.mask);
        run(p_stg_a::f_060E06C0);
        // The merge also runs on the frame of the break, so the part leaves with an up-to-date
        // colour.
        EXPECT_EQ(get16(kSlot + 0x18), 0xA800u | 0x0300u);
        if (!k.breaks) {
            EXPECT_EQ(order(), (std::vector<u32>{kFollow, kQueue11}));
            EXPECT_EQ(get8(kSlot + 2), 1u);
            continue;
        }
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kShots, kRandom, kRandom, kVector, kDebris, kSound,
                                             kRandom, kRandom, kQueue11}));
        EXPECT_EQ(log()[1], (Call{kShots, kSlot + 0x10, 0x060E62D8, 0x100, 0x40, log()[1].stack}));
        // The draw 0x1234 contributes 0x1200, which makes 0x4A00 with the base 0x3800. Side 0 uses
        // the negated angle as a full 32-bit value, 0xFFFFB600, so the two parts leave in mirrored
        // directions. Vector and debris share this angle.
        const u32 angle = k.side != 0 ? 0x1200u + 0x3800 : 0u - (0x1200u + 0x3800);
        EXPECT_EQ(log()[4].r4, kSlot + 0x40);
        EXPECT_EQ(log()[4].r5, angle);
        EXPECT_EQ(log()[4].r6, 0x1FFFFu + 0x8000);
        EXPECT_EQ(log()[5], (Call{kDebris, kSlot + 0x34, 12, angle, 0x3000, 0x0690}));
        EXPECT_EQ(log()[6].r4, 0x45u);
        EXPECT_EQ(get16(kSlot + 0x82), 55u);
        EXPECT_EQ(get16(kSlot + 0x80), 0xFFF3u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
    }
}

// Unlike the breakaway piece, this part explodes already when its timer was 0; a timer of 1 gives
// the last flying frame. The position is shifted before the hand-over, by 64 in x towards the
// part's side and by 48 in y, so the explosion starts from there.
TEST_F(SidePartTest, flies_for_its_timer_then_explodes_beside_its_side) {
    struct Case {
        u16 side, timer;
        bool explodes;
        u32 x, y;
    } const cases[] = {
        {1, 1, false, fx(10), fx(20)},
        {1, 0, true, fx(10 + 64), fx(20 + 48)},
        {0, 0, true, fx(10 - 64), fx(20 + 48)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side * 10 + k.timer);
        log().clear();
        put_bytes(kSlot, {0x79, 0, 2});
        put16(kSlot + 0x70, k.side);
        put16(kSlot + 0x82, k.timer);
        put16(kSlot + 0x80, 0xFFF0);
        put16(kSlot + 0x5E, 0x0008);
        put16(kSlot + 0x18, 0x1234);
        put32(kSlot + 0x34, fx(10));
        put32(kSlot + 0x38, fx(20));
        run(p_stg_a::f_060E06C0);
        EXPECT_EQ(get16(kSlot + 0x82), u16(k.timer - 1));
        EXPECT_EQ(get32(kSlot + 0x34), k.x);
        EXPECT_EQ(get32(kSlot + 0x38), k.y);
        EXPECT_EQ(get16(kSlot + 0x18), 0x1234u); // no merge in flight
        if (k.explodes) {
            EXPECT_EQ(order(), std::vector<u32>{kHandOver});
            EXPECT_EQ(log()[0].r4, kExplosion);
            EXPECT_EQ(log()[0].r5, kSlot);
        } else {
            // A detached part is drawn through a different queue call from the one used while it
            // was attached.
            EXPECT_EQ(order(), (std::vector<u32>{kMove, kQueue2}));
            EXPECT_EQ(get16(kSlot + 0x5E), 0xFFF8u);
        }
    }
}

} // namespace
} // namespace stg_a_test
