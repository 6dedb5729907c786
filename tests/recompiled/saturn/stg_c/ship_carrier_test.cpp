// The ship carrier: which form the variant and ship word choose, the seven
// parts' set-up, the wait for the layer and the start delay, the carry sound
// and the release, the fixed-size drawing, and the removal once the layer
// is out of use.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kLink = 0x06015654, kReserve = 0x06017716, kStartScript = 0x06016188, kStep = 0x0601621C;
constexpr u32 kPlace = 0x060156F8, kOutside = 0x060165E4, kProject = 0x0600C1F4, kQueue = 0x0600F03E;
constexpr u32 kDrawPart = 0x0600E07A, kDrawFixed = 0x0600E58E, kDirection = 0x060355B8;
constexpr u32 kStartSound = 0x0605068C, kStopSound = 0x060507A6, kRequest = 0x060120EC, kRelease = 0x0601788A;
constexpr u32 kEntry = 0x060A0140;
constexpr u32 kShipWord = 0x060C5526;
// Records 14 and 15 of an array of 192-byte records: 14 * 192 = 0xA80 and 15 * 192 = 0xB40.
constexpr u32 kShip1 = 0x0607DEF8 + 0xA80, kShip2 = 0x0607DEF8 + 0xB40;

// Reserves the run at kRun as the real routine does: count and first record
// in the slot, the first record in r0.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // An answer of 0 stands for a run that could not be reserved: the slot's count and record
    // pointer stay untouched and r0 returns 0.
    const u32 first = answers()[kReserve];
    if (first != 0) {
        put8(c.r[4] + 0x9D, c.r[5]);
        put32(c.r[4] + 0xBC, first);
    }
    c.r[0] = first;
    rts(c);
}

class ShipCarrierTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        for (u32 a : {kLink, kStartScript, kStep, kPlace, kProject, kQueue, kDrawPart, kStopSound, kRequest,
                      kRelease})
            stand_in(a, recorder_at(a));
        stand_in(kReserve, reserve);
        stand_in(kOutside, recorder<kOutside>);
        stand_in(kDrawFixed, recorder<kDrawFixed>);
        stand_in(kDirection, recorder<kDirection>);
        stand_in(kStartSound, recorder<kStartSound>);
        answers()[kReserve] = kRun;
        answers()[kStartSound] = 0x0042;
        answers()[kDirection] = 0x30;
        // The object reaches its layer through the pointer at slot +0xA0. A first word of 0x8000
        // keeps the object running; the removal test swaps it for 0x0004.
        put32(kSlot + 0xA0, kEntry);
        put16(kEntry, 0x8000);
        // Each table counts up from its own base, so a value found in a part names both its table
        // and its index: 0x23 can only be entry 3 of the second table.
        for (u32 i = 0; i < 7; ++i) {
            put16(0x060E7216 + 2 * i, 0x10 + i);
            put16(0x060E7224 + 2 * i, 0x20 + i);
            put16(0x060E7232 + 2 * i, 0x30 + i);
            put32(0x060E82D0 + 4 * i, 0x060E9000 + 10 * i);
        }
        // Positions are 16.16 fixed point. The three axes hold 1, 2 and 3 whole units, so a
        // swapped axis would show in the results.
        put32(kSlot + 52, 0x00010000);
        put32(kSlot + 56, 0x00020000);
        put32(kSlot + 60, 0x00030000);
    }
    // The recorder takes its address as a template argument, so an address known only at run time
    // needs this switch. The default stands for kRelease: an address added to the SetUp loop
    // without its own case would be logged as kRelease.
    static SH2Fn recorder_at(u32 a) {
        switch (a) {
        case kLink:
            return recorder<kLink>;
        case kStartScript:
            return recorder<kStartScript>;
        case kStep:
            return recorder<kStep>;
        case kPlace:
            return recorder<kPlace>;
        case kProject:
            return recorder<kProject>;
        case kQueue:
            return recorder<kQueue>;
        case kDrawPart:
            return recorder<kDrawPart>;
        case kStopSound:
            return recorder<kStopSound>;
        case kRequest:
            return recorder<kRequest>;
        default:
            return recorder<kRelease>;
        }
    }
    // Returns copies in call order, so a result stays usable after log().clear().
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
    // Seven-part form set up and carried into phase 2.
    void set_up_parts(u32 variant) {
        put16(kSlot + 112, variant);
        put8(kSlot + 2, 0);
        // One frame takes phase 0 to phase 2 and already draws the parts, which is why the log is
        // emptied before the test proper begins.
        run(p_stg_c::f_060E00EE);
        // A failed ASSERT leaves only this helper, not the calling test; the log would then still
        // hold the set-up frame's calls.
        ASSERT_EQ(get8(kSlot + 2), 2u);
        log().clear();
    }
};

// The form depends on the pairing of variant and ship word: 0x20 gives variant 1 its seven parts
// and 0x10 gives variant 2 its own, while the opposite pairing falls back to the plain sprite. The
// start delay follows the variant alone, 2 or 13, in both forms.
TEST_F(ShipCarrierTest, VariantAndShipWordChooseTheForm) {
    struct Case {
        const char* name;
        u16 variant, ship_word;
        bool parts;
        u32 ship;
        u16 delay;
    };
    const Case cases[] = {
        {"player 1 carried", 1, 0x20, true, kShip1, 2},
        {"player 1 with its bit, plain", 1, 0x10, false, 0, 2},
        {"player 2 carried", 2, 0x10, true, kShip2, 13},
        {"player 2 with its bit, plain", 2, 0x20, false, 0, 13},
        {"other variant, plain", 3, 0, false, 0, 0x7777},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        // The previous case left the phase at 1 or 2, so it goes back to 0 to make the set-up run
        // again. The 0x7777 put in the delay word shows that variant 3 does not write it.
        put8(kSlot + 2, 0);
        put16(kSlot + 112, k.variant);
        put16(kSlot + 122, 0x7777);
        put32(kSlot + 12, 0);
        put16(kShipWord, k.ship_word);
        run(p_stg_c::f_060E00EE);
        EXPECT_EQ(get8(kSlot), 63u);
        EXPECT_EQ(get8(kSlot + 2), k.parts ? 2u : 1u);
        EXPECT_EQ(get16(kSlot + 122), k.delay);
        EXPECT_EQ(get32(kSlot + 76), 0x00010000u);
        EXPECT_EQ(get32(kSlot + 84), 0u);
        EXPECT_EQ(calls_to(kReserve).size(), k.parts ? 1u : 0u);
        EXPECT_EQ(calls_to(kStartSound).size(), 0u);
        // The ship's word at +56 ends up 16 whole units above the slot's own: 0x00020000 +
        // 0x00100000 = 0x00120000.
        if (k.parts) {
            EXPECT_EQ(get32(kSlot + 12), k.ship);
            EXPECT_EQ(get16(kSlot + 114), 0xFFFFu);
            // The ship is first placed by the set-up frame's drawing step.
            EXPECT_EQ(get32(k.ship + 56), 0x00120000u);
            EXPECT_EQ(calls_to(kDrawFixed).size(), 7u);
        } else {
            EXPECT_EQ(get16(kSlot + 20), 19u);
            EXPECT_EQ(get32(kSlot + 108), 0x060E8284u);
            EXPECT_EQ(get8(kSlot + 16), 96u);
            EXPECT_TRUE(calls_to(kDrawFixed).empty());
            EXPECT_TRUE(calls_to(kPlace).empty());
        }
    }
}

// The second table feeds two fields of a part, +8 and +86, while the first and third feed one
// each.
TEST_F(ShipCarrierTest, PartsGetTheirTablesAndScripts) {
    set_up_parts(1);
    for (u32 i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const u32 p = record(i);
        EXPECT_EQ(get32(p + 92), 0x060E8284u);
        EXPECT_EQ(get16(p + 6), 0x10 + i);
        EXPECT_EQ(get16(p + 8), 0x20 + i);
        EXPECT_EQ(get16(p + 86), 0x20 + i);
        EXPECT_EQ(get16(p + 74), 0x30 + i);
        EXPECT_EQ(get16(p + 82), 0x100u);
    }
    // 0xFFFF in the fixed-size countdown is not counted down: the set-up frame has already drawn
    // once and the word is unchanged.
    EXPECT_EQ(get16(kSlot + 126), 0xFFFFu);
}

// With no records the phase stays 0, so the next frame tries the reservation again. The placement
// call is still made in this frame, but no part script is started.
TEST_F(ShipCarrierTest, NoRecordsKeepsTheSetUpForTheNextFrame) {
    answers()[kReserve] = 0;
    put16(kSlot + 112, 1);
    run(p_stg_c::f_060E00EE);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_TRUE(calls_to(kStartScript).empty());
    EXPECT_EQ(calls_to(kPlace).size(), 1u);
}

// The part's word at +74 becomes the upper half of r6 with a zero fraction: 0x0012 gives
// 0x00120000, and 0xFFFF gives 0xFFFF0000, which is -1 in 16.16.
TEST_F(ShipCarrierTest, FixedSizeDepthIsThePartWordAsWholeUnits) {
    set_up_parts(1);
    put16(record(0) + 74, 0xFFFF);
    put16(record(1) + 74, 0x0012);
    put32(kEntry + 52, 1); // still climbing
    run(p_stg_c::f_060E00EE);
    const auto fixed = calls_to(kDrawFixed);
    ASSERT_EQ(fixed.size(), 7u);
    EXPECT_EQ(fixed[0].r4, kSlot + 16);
    EXPECT_EQ(fixed[0].r5, record(0));
    EXPECT_EQ(fixed[0].r6, 0xFFFF0000u);
    EXPECT_EQ(fixed[1].r6, 0x00120000u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

TEST_F(ShipCarrierTest, WaitsForTheLayerAndTheDelayThenCarriesAndReleases) {
    set_up_parts(1); // start delay 2
    // Camera x is 5 units and camera z is 16, against the slot's 1 and 3. The direction call
    // should therefore see 1 - 5 = -4 and -|3 - 16| = -13.
    put32(0x060900E0, 0x00050000);
    put32(0x060900E8, 0x00100000);
    put32(kEntry + 52, 0x00000001);
    for (int f = 0; f < 5; ++f)
        run(p_stg_c::f_060E00EE);
    EXPECT_EQ(get16(kSlot + 122), 2u) << "the delay waits for the layer";
    // From here the delay runs 2 to 1, 1 to 0, then 0 to -1, and only the third step moves the
    // object to phase 3.
    put32(kEntry + 52, 0);
    run(p_stg_c::f_060E00EE);
    run(p_stg_c::f_060E00EE);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    log().clear();
    run(p_stg_c::f_060E00EE); // third frame through: the delay goes 0 to -1
    EXPECT_EQ(get8(kSlot + 2), 3u);
    const auto dir = calls_to(kDirection);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].r4, 0x00010000u - 0x00050000u);
    EXPECT_EQ(dir[0].r5, 0u - 0x000D0000u); // minus |z - camera z|
    const auto sound = calls_to(kStartSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].r4, 0x8030u);
    // The direction answer is turned by half of a 128-step circle: 0x30 + 64 = 112. The mask keeps
    // the sum within 0 to 127.
    EXPECT_EQ(sound[0].r5, (0x30u + 64) & 127);
    EXPECT_EQ(get16(kSlot + 116), 0x42u);
    EXPECT_EQ(get16(kSlot + 124), 110u);
    EXPECT_EQ(get16(kSlot + 126), 279u); // this frame's drawing already counts it

    // The carry count was loaded with 110 on the frame that entered phase 3 and not yet lowered.
    // These 109 frames bring it to 1, so the next frame reaches 0 and releases the ship.
    for (int f = 1; f < 110; ++f)
        run(p_stg_c::f_060E00EE);
    EXPECT_EQ(get16(kShip1 + 122), 0u);
    EXPECT_EQ(get16(kSlot + 114), 0xFFFFu);
    // A zero planted here would be overwritten if the release frame still placed the ship.
    put32(kShip1 + 56, 0);
    log().clear();
    run(p_stg_c::f_060E00EE); // the 110th carrying frame
    EXPECT_EQ(get16(kShip1 + 122), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 114), 0u);
    EXPECT_EQ(get32(kShip1 + 56), 0u) << "the ship is not moved on the release frame";
    EXPECT_EQ(calls_to(kStep).size(), 7u);
    ASSERT_EQ(calls_to(kStopSound).size(), 1u);
    EXPECT_EQ(calls_to(kStopSound)[0].r4, 0x42u);
    ASSERT_EQ(calls_to(kRequest).size(), 1u);
    EXPECT_EQ(calls_to(kRequest)[0].r4, 0x8031u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

// The countdown is lowered before the drawing is chosen: 1 becomes 0, and that same frame already
// uses the other draw routine for all seven parts.
TEST_F(ShipCarrierTest, FixedSizeEndsWhenTheCountdownRunsOut) {
    set_up_parts(2);
    put8(kSlot + 2, 3);
    put16(kSlot + 124, 0);
    put16(kSlot + 126, 1);
    run(p_stg_c::f_060E00EE);
    EXPECT_EQ(calls_to(kDrawPart).size(), 7u);
    EXPECT_TRUE(calls_to(kDrawFixed).empty());
}

// Removal takes two frames: the first only sets phase 4, the second clears the slot's first byte
// and makes the release call. Phase 9 shows that the layer check also covers a phase number the
// other tests never reach.
TEST_F(ShipCarrierTest, LayerOutOfUseRemovesTheObjectNextFrame) {
    for (u32 phase : {1u, 2u, 3u, 9u}) {
        SCOPED_TRACE(phase);
        log().clear();
        put8(kSlot, 63);
        put8(kSlot + 2, phase);
        put16(kEntry, 0x0004);
        put32(kSlot + 0xBC, kRun);
        put16(kSlot + 122, 5);
        run(p_stg_c::f_060E00EE);
        EXPECT_EQ(get8(kSlot + 2), 4u);
        EXPECT_EQ(get8(kSlot), 63u);
        run(p_stg_c::f_060E00EE);
        EXPECT_EQ(get8(kSlot), 0u);
        ASSERT_EQ(calls_to(kRelease).size(), 1u);
        EXPECT_EQ(calls_to(kRelease)[0].r4, kSlot);
    }
}

// The answer of the kOutside call picks the last step: nonzero leads to kProject, 0 to kQueue.
// Both receive the sprite at slot +16.
TEST_F(ShipCarrierTest, PlainSpriteIsProjectedOutsideAndQueuedInside) {
    put8(kSlot + 2, 1);
    for (u32 outside : {1u, 0u}) {
        SCOPED_TRACE(outside);
        log().clear();
        answers()[kOutside] = outside;
        run(p_stg_c::f_060E00EE);
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kOutside, outside ? kProject : kQueue}));
        EXPECT_EQ(log().back().r4, kSlot + 16);
    }
}

} // namespace
} // namespace stg_c_test

namespace stg_c_test {
namespace {

// Both counters are held at 0, so the frame makes no release calls and uses the kDrawPart path.
// That leaves 7 + 1 + 7 = 15 calls, plus 2 * 6 = 12 loop turns, 27 ticks in all; a loop over seven
// parts turns back only six times.
TEST_F(ShipCarrierTest, CarryingFramePollsAtEachCallAndEachPartLoopTurn) {
    set_up_parts(1);
    put8(kSlot + 2, 3);
    put16(kSlot + 124, 0);
    put16(kSlot + 126, 0);
    const i32 before = ticks();
    run(p_stg_c::f_060E00EE);
    // Seven steps, the placement and seven draws; two loops turning six times each.
    EXPECT_EQ(ticks() - before, 15 + 12);
}

} // namespace
} // namespace stg_c_test
