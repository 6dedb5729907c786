// The ship's frame tail: the blink and flashing copy, the published
// position, the surface effects of stages 4 to 6 and the ring sprites.
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

constexpr u32 kParts = kShipPartRecords;
// The two shadow plane entries lie 0x140 bytes apart. The stage 4 test sets its effect word in the
// first, the stage 5 test its rise in the second.
constexpr u32 kEntry1 = 0x060C970C, kEntry2 = 0x060C970C + 0x140;
// Both copies are records inside the ship's own part block: the projected one at its start, the
// flashing one 0x240 bytes in.
constexpr u32 kFlashCopy = kParts + 0x240, kProjectedCopy = kParts;

class FrameTail : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        put_bytes(kModeByte, {6});
        put_bytes(kPlayerPresent, {2, 2});
        put32(kPlayAreaLimits, 0x80000000);
        put32(kPlayAreaLimits + 4, 0x7FFFFFFF);
        put32(kPlayAreaLimits + 8, 0x80000000);
        put32(kPlayAreaLimits + 12, 0x7FFFFFFF);
        put_bytes(kShipSlot, {0x11});
        put32(kShipSlot + ship_slot::kParts, kParts);
        put16(kShipSlot + ship_handler::kNormalColour, 0x40);
        put16(kShipSlot + ship_slot::kPattern, 3);
        // The flash patterns are read as rows of two words, so row 0 starts with 0x0A and row 1
        // with 0x0C.
        put_words(kFlashPatterns, {0x0A, 0x0B, 0x0C, 0x0D});
        put32(kShadowPlane1, kEntry1);
        put32(kShadowPlane2, kEntry2);
    }
    // The glide with no velocity left: the hit check, then the tail.
    void tail() {
        // The list and the recorded calls are emptied first, so that what a test counts comes from
        // one tail. The velocity is zero, so the position a test has put is the one the tail sees.
        put16(kDisplayListCount, 0);
        g_calls.clear();
        handle(2);
    }
    void surface(u32 stage, i32 ship_z, i32 copy_z) {
        put_bytes(kShadowPlaneFlag, {0xFF});
        put32(kStagePhase, stage);
        put32(kShipSlot + ship_slot::kZ, u32(ship_z));
        // The shadow routine writes the copy's position from the entry's depth.
        put32(kEntry1 + 0x20, u32(copy_z));
        // Both entries get the same depth, so the gap to the ship is the same whichever entry the
        // stage reads.
        put32(kEntry2 + 0x20, u32(copy_z));
        put32(0x060900D4 + 8, 0x10000);
    }
};

TEST_F(FrameTail, blink_and_flashing_copy_while_the_counter_runs) {
    struct Case {
        const char* name;
        u8 flash;
        u16 pattern;
        i32 x;
        u32 colour, flash_after;
        u32 copy_pattern; // 0: no copy drawn
    };
    // An odd counter shows colour 0x0500 and an even one the normal colour. The copy depends on
    // the counter after it has been lowered: 1 becomes 0 and draws none, 2 becomes 1 and draws. A
    // counter of 0 stays at 0 and does not wrap to 255.
    const Case cases[] = {
        {"counter 1: blinks, ends, no copy", 1, 3, 5 << 16, 0x0500, 0, 0},
        {"counter 2: normal colour, copy of row 0", 2, 3, 5 << 16, 0x40, 1, 0x0A},
        {"x 0 takes row 1", 3, 3, 0, 0x0500, 2, 0x0C},
        {"pattern 0: counted, but no copy", 4, 0, 0, 0x40, 3, 0},
        {"counter 0: the normal colour", 0, 3, 0, 0x40, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kShipSlot + ship_slot::kFlash, {c.flash});
        put16(kShipSlot + ship_slot::kPattern, c.pattern);
        put32(kShipSlot + ship_slot::kX, u32(c.x));
        put16(kShipSlot + 0x1C, 0x1111);
        put16(kShipSlot + 0x1E, 0x2222);
        tail();
        // The pattern copy is made once per tail, whether or not a flashing copy is drawn.
        EXPECT_EQ(count(he::kCopyPattern), 1u);
        EXPECT_EQ(get16(kShipSlot + ship_slot::kColour), c.colour);
        EXPECT_EQ(get8(kShipSlot + ship_slot::kFlash), c.flash_after);
        if (c.copy_pattern == 0) {
            EXPECT_EQ(get16(kDisplayListCount), 0u);
            continue;
        }
        ASSERT_EQ(get16(kDisplayListCount), 1u);
        EXPECT_EQ(get32(kDisplayList), kFlashCopy);
        EXPECT_EQ(get16(kFlashCopy + 4), c.copy_pattern);
        EXPECT_EQ(get16(kFlashCopy + 8), 0u);
        EXPECT_EQ(get32(kFlashCopy + 0x24), u32(c.x));
        // These two words go over unchanged, at offsets 0x10 lower than in the slot: 0x1C to 0x0C
        // and 0x1E to 0x0E.
        EXPECT_EQ(get16(kFlashCopy + 0x0C), 0x1111u);
        EXPECT_EQ(get16(kFlashCopy + 0x0E), 0x2222u);
    }
}

// The position is published in two forms. The whole-unit words, 4 bytes per player, drop the
// fraction: 0x00120008 gives 0x0012, and 0xFFF4 is -12. The full longs, 12 bytes per player, keep
// it.
TEST_F(FrameTail, publishes_the_position_for_either_player) {
    for (const u32 p : {0u, 1u}) {
        SCOPED_TRACE(p);
        put16(kShipSlot + slot::kStartWord, p);
        put32(kShipSlot + ship_slot::kX, 0x00120008);
        put32(kShipSlot + ship_slot::kY, 0xFFF40000);
        put32(kShipSlot + ship_slot::kZ, 0x00050000);
        tail();
        EXPECT_EQ(get16(kShipWholePositions + 4 * p), 0x0012u);
        EXPECT_EQ(get16(kShipWholePositions + 4 * p + 2), 0xFFF4u);
        EXPECT_EQ(get32(kPlayerPositions + 12 * p), 0x00120008u);
        EXPECT_EQ(get32(kPlayerPositions + 12 * p + 4), 0xFFF40000u);
        EXPECT_EQ(get32(kPlayerPositions + 12 * p + 8), 0x00050000u);
    }
}

TEST_F(FrameTail, stage_4_copy_and_effects_by_the_depth_gap) {
    struct Case {
        const char* name;
        i32 gap;
        u16 effect;
        i16 countdown;
        bool copy;
        bool spawned;
        i32 countdown_after; // -99: restarted at 3 to 7
    };
    // The copy needs a gap above 2.0, and the effects also need it below 16.0; both limits are
    // tested at the exact value. Outside that range the countdown is not touched. Inside it, 2
    // goes to 1, while one that has run out at -1 restarts, and the effect word then decides
    // whether an object is spawned.
    const Case cases[] = {
        {"a gap of 2.0: nothing", 0x20000, 0, -1, false, false, -1},
        {"a gap of 16.0: the copy, no spawn", 0x100000, 0, -1, true, false, -1},
        {"near, countdown running", 0x30000, 0, 2, true, false, 1},
        {"near, countdown out: spawn", 0x30000, 1, -1, true, true, -99},
        {"an effect word of 2 restarts without a spawn", 0x30000, 2, -1, true, false, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The entry lies below the ship's depth by the gap: 64.0 less 3.0 gives 61.0.
        surface(4, 0x00400000, 0x00400000 - c.gap);
        put16(kEntry1 + 0xB0, c.effect);
        put16(kShipSlot + ship_handler::kEffectCountdown, u16(c.countdown));
        put32(kCameraPosition + 8, 0x01000000);
        tail();
        // The copy's depth is written even when the gap is too small. What marks it as not drawn
        // is the pattern word of 0.
        EXPECT_EQ(get32(kProjectedCopy + 0x2C), u32(0x00400000 - c.gap));
        EXPECT_EQ(get16(kProjectedCopy + 4), c.copy ? 3u : 0u);
        const i32 after = i16(get16(kShipSlot + ship_handler::kEffectCountdown));
        // -99 is a marker and not an expected value: the restart can land anywhere from 3 to 7, so
        // the bounds are checked instead.
        if (c.countdown_after == -99) {
            EXPECT_GE(after, 3);
            EXPECT_LE(after, 7);
        } else {
            EXPECT_EQ(after, c.countdown_after);
        }
        // The spawner is the real routine: its object holds the effect's words.
        const u32 spawned = [] {
            // Looks through objects 320 to 383, 192 bytes each, for the first whose leading byte
            // is not 0, which means in use. The result is its address, or 0 for none. This relies
            // on the SetUp at the top of the case, or an object from an earlier case could be
            // found.
            for (u32 n = 320; n < 384; n++)
                if (get8(0x0607DEF8 + 192 * n) != 0) return 0x0607DEF8 + 192 * n;
            return 0u;
        }();
        EXPECT_EQ(spawned != 0, c.spawned);
        if (spawned) {
            EXPECT_EQ(get16(spawned + 0x5E), 0x8000u);
            EXPECT_EQ(get16(spawned + 0x58), 0x0300u);
            EXPECT_EQ(get16(spawned + 0x70), 0x0100u);
        }
    }
}

TEST_F(FrameTail, stage_5_needs_the_surface_test_and_a_rising_entry) {
    struct Case {
        const char* name;
        u32 surface;
        i32 rise;
        bool spawned;
    };
    // Any result but 0 from the surface test lets the copy be drawn, so it must not be tested for
    // being positive. The rise limit is strict: -7.0 spawns, while exactly -6.0 draws the copy and
    // leaves the countdown alone.
    const Case cases[] = {
        {"the surface test returns 0: nothing", 0, -0x70000, false},
        {"-1 lets the effects run", 0xFFFFFFFF, -0x70000, true},
        {"1 too", 1, -0x70000, true},
        {"an entry rising at -6.0 or more: no spawn", 1, -0x60000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        surface(5, 0x00400000, 0x00400000 - 0x30000);
        put32(kEntry2 + 0x34, u32(c.rise));
        put16(kShipSlot + ship_handler::kEffectCountdown, 0xFFFF);
        returns_always(he::kSurfaceTest, c.surface);
        tail();
        EXPECT_EQ(get16(kProjectedCopy + 4), c.surface ? 3u : 0u);
        // The spawn is judged by the countdown here: it starts at -1, and any other value means
        // that the effect step restarted it.
        EXPECT_EQ(get16(kShipSlot + ship_handler::kEffectCountdown) != 0xFFFF, c.spawned);
    }
}

TEST_F(FrameTail, the_ring_sprites_only_with_the_ring_bits) {
    put32(kShipType, 2);
    // The high byte makes this ship 2. That number picks the offsets, 16 bytes per ship and so 32
    // bytes in, and is also passed on the stack as the fifth argument.
    put16(kShipSlot + slot::kStartWord, 0x0200);
    put16(kShipSlot + ship_slot::kWeaponFlags, 0x0400);
    tail();
    const auto ring = calls_to(he::kRingSprites);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].r4, kShipSlot);
    EXPECT_EQ(ring[0].r5, kParts + 0x60);
    EXPECT_EQ(ring[0].r6, kRingOffsets + 32);
    EXPECT_EQ(ring[0].r7, 0u);
    EXPECT_EQ(ring[0].stacked, 2u);
    // Neither bit 0x0800 nor any bit of the low byte may bring the ring sprites up.
    put16(kShipSlot + ship_slot::kWeaponFlags, 0x08FF);
    tail();
    EXPECT_EQ(count(he::kRingSprites), 0u);
}

} // namespace
