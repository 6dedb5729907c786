// The stage 6 beam: its placement by mode, its tracked sound, the warning
// marker near the play depth, the widening, hit sweep and narrowing by the
// size scripts and timer, and the drawing's colour bands and pattern.
#include <deque>

#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kNearest = 0x0602AFB6, kRandom = 0x0605B91E, kPlace = 0x0604E930,
              kProject = 0x0604EEA6, kOnScreen = 0x0604EBFC, kHeight = 0x0602A748, kStopSound = 0x060507A6,
              kAbs = 0x06056D1C, kDirection = 0x060355B8, kSound = 0x0605068C, kByProgress = 0x0602AF0C,
              kQueue = 0x0604EE50, kRelease = 0x0601788A, kVelocity = 0x06034D68, kRegister = 0x060298C0,
              kSweep = 0x0602819E, kDraw = 0x06010BE8;
constexpr u32 kMarker = 0x06054000;
constexpr u32 kWiden = 0x060F292C, kNarrow = 0x060F2978, kSegments = 0x060F6D20;
constexpr u32 kShip = slot_at(14);
// The address the routine should pass to kRegister from its own stack frame, 80 bytes below
// kStack.
constexpr u32 kFrame = kStack - 32 - 48;

std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// Hands out the queued numbers from the front and returns 0 when none are left, so a test queues
// just the draws it cares about.
void random(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}
// On success the record's address is stored at offset 0xBC of the object as well as returned. With
// an answer of 0 nothing is stored, which is how a test makes the reservation fail.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    c.r[0] = Answer<kReserve>::value();
    if (c.r[0] != 0) put32(c.r[4] + 0xBC, c.r[0]);
    rts(c);
}
// The placement record as the placement routine finds it on the stack.
void place(SH2Context& c) {
    // The record is passed by value on the stack, so it has to be read from r15 during the call.
    // The log keeps the words at 0 and 4 and the longs at 8 and 16.
    log().push_back(
        {kPlace, c.r[4], get16(c.r[15]), get16(c.r[15] + 4), get32(c.r[15] + 8), get32(c.r[15] + 16)});
    rts(c);
}

class BeamObjectTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kReserve, reserve);
        Answer<kReserve>::value() = kMarker;
        stand_in(kRandom, random);
        stand_in(kPlace, place);
        stand_in(kNearest, Answer<kNearest>::fn);
        stand_in(kProject, Answer<kProject>::fn);
        stand_in(kOnScreen, Answer<kOnScreen>::fn);
        stand_in(kHeight, Answer<kHeight>::fn);
        stand_in(kStopSound, Answer<kStopSound>::fn);
        stand_in(kAbs, Answer<kAbs>::fn);
        stand_in(kDirection, Answer<kDirection>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kByProgress, Answer<kByProgress>::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        stand_in(kRelease, Answer<kRelease>::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kRegister, Answer<kRegister>::fn);
        stand_in(kSweep, Answer<kSweep>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        Answer<kNearest>::value() = 0;
        Answer<kOnScreen>::value() = 0;
        Answer<kSound>::value() = 0x77;
        Answer<kByProgress>::value() = 90;
        draws().clear();
        // Two recognisable longs in the placement record, which must arrive unchanged in the copy
        // that is passed on the stack.
        put32(0x060F6D28 + 8, 0x11111111);
        put32(0x060F6D28 + 16, 0x33333333);
    }
    // Starts a test in the middle of the beam's life: slot in use, phase and timer set, marker
    // record attached, log empty. Position, sizes and the script pointer are left to the caller.
    void enter_phase(u8 phase, u32 timer) {
        put_bytes(kObj, {125, 0, phase});
        put16(kObj + 122, timer);
        put32(kObj + 0xBC, kMarker);
        log().clear();
    }
};

// When no record can be had, the slot is freed at once but the routine doesn't return early: the
// velocity, registration, hit sweep and draw still run for this one call.
TEST_F(BeamObjectTest, NoRecordFreesTheSlotYetHitsAndDrawsOnce) {
    Answer<kReserve>::value() = 0;
    put_bytes(kObj, {1, 0, 0});
    run(p_stg_l::f_060EBE6E);
    EXPECT_EQ(addresses(), (std::vector<u32>{kReserve, kVelocity, kRegister, kSweep, kDraw}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get16(kObj + 94), 0x8000u);
    EXPECT_EQ(calls_to(kSweep)[0], (Call{kSweep, kObj, kObj + 52, kObj + 64, 0x800A, 0x00500000}));
    EXPECT_EQ(calls_to(kRegister)[0].r5, kFrame);
    // The last two fields are copied from the recorded call itself, so this comparison fixes only
    // the first three arguments.
    EXPECT_EQ(calls_to(kDraw)[0], (Call{kDraw, kObj + 16, kObj + 52, kSegments, calls_to(kDraw)[0].r7,
                                        calls_to(kDraw)[0].stacked}));
}

// A ship strictly within 48.0 of the centre gives its x to the beam unchanged, without a random
// draw. From 48.0 on, the beam goes further out on the same side by 0x00100000 plus the draw's low
// 20 bits: 0xFFF12345 gives 0x00112345, which is 16.0 and a little more. At exactly -48.0 the
// amount is subtracted.
TEST_F(BeamObjectTest, NearestPlayerPlacementKeepsCloseXOrStepsFurtherOut) {
    struct Case {
        u32 ship_x, random, x, draws;
    } const cases[] = {
        {0x002FFFFF, 0, 0x002FFFFF, 0},
        {0xFFD00001, 0, 0xFFD00001, 0},
        {0, 0, 0, 0},
        {0x00300000, 0xFFF12345, 0x00300000 + 0x00112345, 1},
        {0xFFD00000, 0x000FFFFF, 0xFFD00000 - 0x001FFFFF, 1},
    };
    Answer<kNearest>::value() = kShip;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ship_x);
        log().clear();
        put_bytes(kObj, {1, 0, 0});
        put16(kObj + 112, 1);
        put32(kShip + 52, k.ship_x);
        // A marker, so that the case with a ship at 0 shows x was really written.
        put32(kObj + 52, 0x7777);
        draws() = {k.random};
        run(p_stg_l::f_060EBE6E);
        EXPECT_EQ(get32(kObj + 52), k.x);
        EXPECT_EQ(calls_to(kRandom).size(), k.draws);
        EXPECT_TRUE(calls_to(kPlace).empty());
    }
}

TEST_F(BeamObjectTest, GeneralAndVisiblePlacementsPassTheirRecords) {
    put_bytes(kObj, {1, 0, 0});
    put16(kObj + 112, 1); // no ship: the general placement once
    put32(kObj + 52, 0xFFF60000);
    put32(kObj + 60, 0xFE000000);
    // The whole parts of x and z go into the record before the call: 0xFFF60000 gives 0xFFF6 and
    // 0xFE000000 gives 0xFE00.
    run(p_stg_l::f_060EBE6E);
    ASSERT_EQ(calls_to(kPlace).size(), 1u);
    EXPECT_EQ(calls_to(kPlace)[0], (Call{kPlace, kObj + 52, 0xFFF6, 0xFE00, 0x11111111, 0x33333333}));
    EXPECT_EQ(get16(0x060F6D28), 0xFFF6u) << "the record itself takes the words";

    // Visible: tried again while too big or off screen.
    log().clear();
    put_bytes(kObj, {1, 0, 0});
    put16(kObj + 112, 2);
    put16(kObj + 96, 0x100);
    put16(kObj + 98, 0x102);
    // Makes the projected size shrink by one per try. The first try leaves 0x101, which is still
    // too big, so the on-screen test isn't reached; the second leaves 0x100, the on-screen answer
    // of 0 accepts it, and the loop ends. This gives two placements and one on-screen test.
    stand_in(kProject, [](SH2Context& c) {
        log().push_back({kProject, c.r[4], 0, 0, 0, 0});
        if (c.r[4] == kObj + 16) put16(kObj + 98, get16(kObj + 98) - 1);
        rts(c);
    });
    run(p_stg_l::f_060EBE6E);
    EXPECT_EQ(calls_to(kPlace).size(), 2u);
    EXPECT_EQ(calls_to(kOnScreen).size(), 1u);
}

// The sound word 0x8123 is sign-extended when its old sound is stopped. The direction call gets x
// less the camera's x, 0x00500000 - 0x00100000, and the depth difference as a negative distance.
// Its answer of -16 plus 64 gives the 48 passed with the new sound, whose number then replaces the
// old one.
TEST_F(BeamObjectTest, InitialisationStartsTheSoundAndTheMarker) {
    put_bytes(kObj, {1, 0, 0});
    put16(kObj + 112, 0);
    put16(kObj + 114, 0x8123);
    put32(kObj + 52, 0x00500000);
    put32(kObj + 56, 0x00010000);
    put32(kObj + 60, 0xFFE00000);
    put32(0x060900E0, 0x00100000);
    put32(0x060900E8, 0x01000000);
    put32(0x06090138, 1);
    Answer<kAbs>::value() = 0x01200000;
    Answer<kDirection>::value() = 0xFFFFFFF0;
    run(p_stg_l::f_060EBE6E);
    EXPECT_EQ(calls_to(kStopSound)[0].r4, 0xFFFF8123u);
    EXPECT_EQ(calls_to(kAbs)[0].r4, 0xFFE00000u - 0x01000000u);
    EXPECT_EQ(calls_to(kDirection)[0].r4, 0x00400000u);
    EXPECT_EQ(calls_to(kDirection)[0].r5, u32(-0x01200000));
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x802Du);
    EXPECT_EQ(calls_to(kSound)[0].r5, 48u);
    EXPECT_EQ(get16(kObj + 114), 0x77u);
    EXPECT_EQ(get8(kObj), 125u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 122), 49u) << "the warning counts in the same call";
    EXPECT_EQ(get16(kObj + 96), 0x480u);
    EXPECT_EQ(get16(kObj + 98), 3u);
    EXPECT_EQ(get16(kObj + 88), 0x5000u);
    EXPECT_EQ(get16(kObj + 22), 0x1080u);
    EXPECT_EQ(get32(kObj + 0xA0), kWiden);
    EXPECT_EQ(get16(kMarker + 6), 128u);
    EXPECT_EQ(get32(kMarker + 92), 0x060F6A2Cu);
    // The marker takes the beam's x and z, so it appears where the beam will be.
    EXPECT_EQ(get32(kMarker + 36), 0x00500000u);
    EXPECT_EQ(get32(kMarker + 44), 0xFFE00000u);
    EXPECT_EQ(get16(kMarker + 4), 1u);
    EXPECT_EQ(get16(kMarker + 8), 224u);
    EXPECT_TRUE(calls_to(kQueue).empty()) << "|z| of 32.0: no marker";
}

// The marker shows only while z is strictly between -8.0 and 8.0, so both limits themselves are
// out. The timer sets the blink: 10 leaves pattern 1 and 5 gives pattern 2. Out of range, the
// pattern stays as it was.
TEST_F(BeamObjectTest, WarningMarkerNearThePlayDepthBlinks) {
    struct Case {
        u32 z, timer;
        bool shown;
        u32 pattern;
    } const cases[] = {
        {0x0007FFFF, 10, true, 1},
        {0xFFF80001, 5, true, 2},
        {0x00080000, 5, false, 1},
        {0xFFF80000, 5, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        enter_phase(1, k.timer);
        put32(kObj + 60, k.z);
        put16(kMarker + 4, 1);
        put16(kMarker + 14, 0);
        run(p_stg_l::f_060EBE6E);
        EXPECT_EQ(calls_to(kQueue).size(), k.shown ? 1u : 0u);
        EXPECT_EQ(get16(kMarker + 4), k.pattern);
        if (k.shown) {
            EXPECT_EQ(get16(kMarker + 14), 0xFFBFu);
            EXPECT_EQ(get16(kMarker + 84), 0x1FFu);
        }
    }
    enter_phase(1, 1);
    run(p_stg_l::f_060EBE6E);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(get16(kObj + 122), 90u);
    EXPECT_EQ(calls_to(kByProgress)[0].r4, 70u);
    EXPECT_EQ(calls_to(kByProgress)[0].r5, 120u);
    EXPECT_TRUE(calls_to(kQueue).empty());
}

TEST_F(BeamObjectTest, WidenHitThenNarrowAndFree) {
    // Short tables in place of the stage's own: pairs of words for offsets 96 and 98, ended by a
    // zero. Two widening pairs mean the third call meets the end.
    put_words(kWiden, {0x200, 5, 0x300, 6, 0});
    put_words(kNarrow, {0x100, 2, 0});
    enter_phase(2, 3);
    // The timer of 3 already runs during the widening, so it reaches 0 in the call that meets the
    // end word, and the changeover comes on the call after.
    put32(kObj + 0xA0, kWiden);
    run(p_stg_l::f_060EBE6E);
    EXPECT_EQ(get16(kObj + 96), 0x200u);
    EXPECT_EQ(get16(kObj + 98), 5u);
    EXPECT_EQ(get16(kObj + 122), 2u);
    EXPECT_TRUE(calls_to(kSweep).empty());
    log().clear();
    run(p_stg_l::f_060EBE6E);
    log().clear();
    run(p_stg_l::f_060EBE6E); // the end word: the beam in the same call
    EXPECT_EQ(get8(kObj + 2), 3u);
    // The byte at 0x91 is set while the beam is at full width and cleared again when the narrowing
    // begins.
    EXPECT_EQ(get8(kObj + 0x91), 0x77u);
    EXPECT_EQ(get16(kObj + 96), 0x180u);
    EXPECT_EQ(get16(kObj + 122), 0u);
    EXPECT_EQ(calls_to(kSweep).size(), 1u);
    log().clear();
    run(p_stg_l::f_060EBE6E); // timer 0: the changeover
    EXPECT_EQ(get8(kObj + 2), 4u);
    EXPECT_EQ(get8(kObj + 0x91), 0u);
    EXPECT_EQ(get32(kObj + 0xA0), kNarrow);
    // The changeover stops the sound first but still registers and sweeps once more; from the next
    // call on, the beam is only drawn.
    EXPECT_EQ(addresses(), (std::vector<u32>{kStopSound, kVelocity, kRegister, kSweep, kDraw}));
    log().clear();
    run(p_stg_l::f_060EBE6E);
    EXPECT_EQ(get16(kObj + 96), 0x100u);
    EXPECT_EQ(get16(kObj + 122), 0xFFFFu);
    EXPECT_EQ(addresses(), (std::vector<u32>{kDraw}));
    log().clear();
    run(p_stg_l::f_060EBE6E);
    // The end of the narrowing gives back the marker record and frees the slot in a call that
    // draws nothing.
    EXPECT_EQ(addresses(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(get8(kObj), 0u);
}

// The limits in z are -100.0, -300.0, -500.0 and -1000.0, and the limit itself belongs to the
// nearer band. The bands take the A, B and C tables in turn and then start over, with A and B
// returning beyond -500.0. The first three bands use entries 0 and 1, the further ones 2 and 3,
// and the timer's low bit picks within the pair: timer 7 beyond -1000.0 gives 0xC3.
TEST_F(BeamObjectTest, ColourByDepthBandAndPatternByTimerAndSide) {
    // Each word names its table and entry, so the colour read back shows which of the twelve was
    // used.
    for (u32 i = 0; i < 4; i++) {
        put16(0x060F2DF4 + 2 * i, 0xA0 + i);
        put16(0x060F2DFC + 2 * i, 0xB0 + i);
        put16(0x060F2E04 + 2 * i, 0xC0 + i);
    }
    struct Case {
        u32 z, x, timer_after, colour, pattern;
    } const cases[] = {
        {0xFF9C0000, 0, 4, 0xA0, 0x266},          {0xFF9BFFFF, 0, 5, 0xB1, 0x265},
        {0xFED40000, 0x80000000, 5, 0xB1, 0x268}, {0xFED3FFFF, 0, 4, 0xC0, 0x266},
        {0xFE0BFFFF, 0, 4, 0xA2, 0x266},          {0xFC180000, 0, 4, 0xB2, 0x266},
        {0xFC17FFFF, 0, 7, 0xC3, 0x263},          {0, 0, 0, 0xA0, 0x26A},
        {0, 0xFFFFFFFF, 0, 0xA0, 0x263},          {0, 0, 0xFFFF, 0xA1, 0x263},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        SCOPED_TRACE(k.timer_after);
        enter_phase(5, k.timer_after); // no phase change, no count
        put32(kObj + 60, k.z);
        put32(kObj + 52, k.x);
        run(p_stg_l::f_060EBE6E);
        EXPECT_EQ(get16(kObj + 24), k.colour);
        // With x at or above 0 the pattern is 0x26A less the timer's low three bits, so 5 gives
        // 0x265. With x negative it counts up from 0x263, so 5 gives 0x268. A timer of 0xFFFF
        // counts as 7.
        EXPECT_EQ(get16(kSegments), k.pattern);
    }
}

} // namespace
} // namespace stg_l_test
