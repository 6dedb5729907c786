// The end-of-game sequence screen: its pass loop while mode_byte is 5, the
// set-up and its choice of variant, whose ship's sequence plays, the steps by
// itself or by the pads, the fade-out and the hand-over, and the soft reset.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kModeByte = 0x0608FFB8, kSubMode = 0x0608FFB9;
constexpr u32 kFrameWait = 0x0606116E, kPeripheral = 0x06061530, kPads = 0x0600562A, kSoftReset = 0x0602231C,
              kWindUp = 0x06012BE4, kEffects = 0x060E0C60, kFrameStep = 0x060E0B9E, kRandom = 0x0605B91E,
              kLoadFile = 0x060121FC, kStream = 0x06011822, kGraphicsSet = 0x0600DEFE,
              kDiscAudio = 0x06050836, kMusic = 0x06011FF4, kOpenEntry = 0x06024EE0, kSpawn = 0x06007C38,
              kOffsetOff = 0x0604E0F4, kOffsetA = 0x06060E0C, kFade = 0x06060CB8, kScreensOff = 0x06044318,
              kDisplayOff = 0x060116A8, kClearText = 0x06022698, kDmaCopy = 0x0604E080, kCaption = 0x0603A048,
              kEraseWindow = 0x0605BAC2, kPartPool = 0x0600DF0C, kOpenList = 0x0605C054, kClip = 0x0605C29C,
              kLocal = 0x0605C260, kObjects = 0x06007F28, kRender = 0x060107F4, kCloseList = 0x0605C0FC;
// Every other main-program routine the screen calls, stood in to record.
constexpr u32 kOthers[] = {0x06005A44, 0x06006284, 0x06007BE8, 0x0600DA86, 0x0600DDDC, 0x0601168A,
                           0x060121E6, 0x060124A8, 0x06012CA6, 0x060155A4, 0x060176E0, 0x060211A0,
                           0x060252AC, 0x0604F438, 0x0604FEFC, 0x06056998, 0x0605BBB4, 0x0605BDA2,
                           0x0605BDA8, 0x0605BDB0, 0x0605CA7C, 0x0605D1A2, 0x0605D4C0, 0x0605E598,
                           0x0605E6F0, 0x0605E920, 0x0605EB50, 0x0605F908, 0x06061060};
// State kept between passes. kFrameCount goes up with each step the screen makes itself,
// kExitCount paces state 4, and kAutorun decides whether state 2 steps alone or listens to the
// pads.
constexpr u32 kFrameCount = 0x060EFA88, kFlags = 0x060EFA8C, kRequest = 0x060EFA90, kShip = 0x060EFA94,
              kVariant = 0x060EFA98, kAutorun = 0x060EFAA4, kExitCount = 0x060EFAA8;
// The byte at kAudio is read for two purposes: set-up needs it set before it considers the other
// variant, and state 1 uses it to choose disc audio over the music request. kClock holds a pointer
// to the clock record, not the record itself.
constexpr u32 kAudio = 0x060901A4, kRecords = 0x060907B4, kClock = 0x060900BC, kClockRecord = 0x06050000;
constexpr u32 kPad1Held = 0x06073534, kPad1Pressed = 0x06073536, kPad2Held = 0x0607353E,
              kPad2Pressed = 0x06073540;
constexpr u32 kCounted = 0x060C5526, kScore1 = 0x060C55B4, kScore2 = 0x060C55B8;
// Entry 7 of a table with 0xC0 bytes an entry: 0x0607DEF8 + 0x540 = 0x0607E438.
constexpr u32 kEventSlot = 0x0607DEF8 + 7 * 0xC0;

// Passes left before the frame wait ends the screen by changing the mode.
int& passes() {
    static int p;
    return p;
}
void frame_wait(SH2Context& c) {
    log().push_back({kFrameWait, 0, 0, 0, 0, 0});
    // Waits made while the sub mode is still 0 are not counted, so set-up can wait for frames
    // without using up passes. A count of 0 or 1 both end the screen at the first counted wait.
    // Only the mode byte is overwritten, which leaves the sub mode for the test to read.
    if (get8(kModeByte) == 5 && get8(kSubMode) != 0 && --passes() <= 0) put_bytes(kModeByte, {9});
    rts(c);
}
bool& soft_reset_now() {
    static bool b;
    return b;
}
void soft_reset(SH2Context& c) {
    log().push_back({kSoftReset, 0, 0, 0, 0, 0});
    c.r[0] = 0;
    if (soft_reset_now()) {
        // Writes mode 2 and sub mode 0 together, as a real reset request would be seen by the
        // screen, and reports it with 1 in r0. With the mode no longer 5, the frame wait stops
        // counting passes.
        put_bytes(kModeByte, {2, 0});
        c.r[0] = 1;
    }
    rts(c);
}
void open_entry(SH2Context& c) {
    log().push_back({kOpenEntry, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // A different address for each slot number in r7, 0x140 bytes apart, so that what the screen
    // does with a returned entry can be told by slot: slot 3 gives 0x060C970C + 0x3C0 =
    // 0x060C9ACC.
    c.r[0] = 0x060C970C + 0x140 * c.r[7];
    rts(c);
}
// The pass-tail calls, not of interest in most tests.
bool tail_call(u32 a) {
    // These run at the end of a pass whatever the state, so state_calls() drops them to leave the
    // calls of the state itself.
    return a == kFrameWait || a == kPeripheral || a == kPads || a == kSoftReset;
}

class SequenceScreenTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kFrameWait, frame_wait);
        stand_in(kSoftReset, soft_reset);
        stand_in(kOpenEntry, open_entry);
        record<kPeripheral>();
        record<kPads>();
        record<kWindUp>();
        record<kEffects>();
        record<kFrameStep>();
        record<kRandom>();
        record<kLoadFile>();
        record<kStream>();
        record<kGraphicsSet>();
        record<kDiscAudio>();
        record<kMusic>();
        record<kSpawn>(kEventSlot);
        record<kOffsetOff>();
        record<kOffsetA>();
        record<kFade>();
        record<kScreensOff>();
        record<kDisplayOff>();
        record<kClearText>();
        record<kDmaCopy>();
        record<kCaption>();
        record<kEraseWindow>();
        record<kPartPool>();
        record<kOpenList>();
        record<kClip>();
        record<kLocal>();
        record<kObjects>();
        record<kRender>();
        record<kCloseList>();
        for (u32 a : kOthers)
            stand_in(a, other);
        passes() = 1;
        soft_reset_now() = false;
        // The clock pointer must lead to memory the tests can write, since the variant test puts
        // its clock bytes there. The two longs after it are the screen's width and height, needed
        // by tests that enter a later state without running set-up.
        put32(kClock, kClockRecord);
        put32(0x0608FFC0, 352);
        put32(0x0608FFC4, 224);
    }
    static void other(SH2Context& c) {
        // One function serves all of kOthers and cannot tell which address was called, so it logs
        // 0xFFFFFFFF as the address. state_calls() filters that value out.
        log().push_back({0xFFFFFFFF, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        rts(c);
    }
    // The screen run from state sub for the given number of passes.
    void screen(u32 sub, int pass_count = 1) {
        // Only the mode, the state and the pass count are set. Counters such as kExitCount and
        // kFrameCount keep their values from an earlier run, so a test that loops over cases
        // resets the ones it checks.
        put_bytes(kModeByte, {5, u8(sub)});
        passes() = pass_count;
        log().clear();
        run(p_stg_e::f_060E0298, 0);
    }
    std::vector<u32> state_calls() const {
        std::vector<u32> out;
        for (const Call& c : log())
            if (!tail_call(c.address) && c.address != 0xFFFFFFFF) out.push_back(c.address);
        return out;
    }
};

// The log stays empty, frame wait included, which shows that the mode is tested before the first
// pass and not after it.
TEST_F(SequenceScreenTest, EnteredInAnotherModeDoesNothing) {
    put_bytes(kModeByte, {6, 0});
    log().clear();
    run(p_stg_e::f_060E0298, 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSubMode), 0u);
}

TEST_F(SequenceScreenTest, SetUpPassPreparesTheScreenAndMovesToStateOne) {
    // Two longs that set-up copies to 0x060D1D5C. The counters below start with nonzero values, so
    // that finding 0 later proves they were reset.
    put32(0x060EFBEC, 0x11112222);
    put32(0x060EFBF0, 0x33334444);
    put32(kFrameCount, 99);
    put32(kFlags, 0x4000);
    put32(kRequest, 0x200);
    put32(kExitCount, 5);
    put16(kEventSlot + 0x70, 0x7777);
    // Takes its arguments on the stack and must remove them itself: 20 bytes, a long followed by
    // two 8-byte values. Logged are the first long and the upper long of each value. Without the
    // pop, r15 would not be back at kStack at the end.
    stand_in(0x0605729C, [](SH2Context& c) {
        log().push_back({0x0605729C, get32(c.r[15]), get32(c.r[15] + 4), get32(c.r[15] + 12), 0, 0});
        c.r[15] += 20;
        rts(c);
    });
    // Drops one 8-byte argument and returns a fixed 0x10000, so the test does not depend on the
    // result of the routine above.
    stand_in(0x06057118, [](SH2Context& c) {
        c.r[15] += 8;
        c.r[0] = 0x10000;
        rts(c);
    });
    screen(0, 0); // the frame wait ends the screen after the set-up pass
    EXPECT_EQ(get8(kSubMode), 1u);
    EXPECT_EQ(get32(0x06090118), 17u);
    EXPECT_EQ(get32(0x0608FFC0), 0x160u);
    EXPECT_EQ(get32(0x0608FFC4), 0xE0u);
    EXPECT_EQ(get32(kFrameCount), 0u);
    EXPECT_EQ(get32(kFlags), 0u);
    EXPECT_EQ(get32(kRequest), 0u);
    EXPECT_EQ(get32(kAutorun), 1u);
    EXPECT_EQ(get32(kExitCount), 0u);
    EXPECT_EQ(get32(0x060D1D5C), 0x11112222u);
    EXPECT_EQ(get32(0x060D1D60), 0x33334444u);
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D8678), 0x25E6FFFEu);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
    EXPECT_EQ(get16(kEventSlot + 0x70), 0u);
    const u32 camera[] = {0, 0, 0x01000000, 0, 0, 0x01000000};
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get32(0x060900E0 + 4 * i), camera[i]) << i;
    EXPECT_EQ(get32(0x060900D4), 0x8000u);
    EXPECT_EQ(get32(0x060900D8), 0x8000u);
    EXPECT_EQ(get32(0x060900DC), 0x10000u);
    const std::vector<Call> multiply = calls_to(0x0605729C);
    ASSERT_EQ(multiply.size(), 1u);
    EXPECT_EQ(multiply[0].r5, 0x40F00000u);
    EXPECT_EQ(multiply[0].r6, 0x3FF00000u);
    // Two of the waits come while the sub mode is still 0; the third, at the end of the pass,
    // finds it at 1 and ends the screen.
    EXPECT_EQ(calls_to(kFrameWait).size(), 3u);
    // The erase window's fifth argument and the colour offsets.
    const std::vector<Call> erase = calls_to(kEraseWindow);
    ASSERT_EQ(erase.size(), 1u);
    // The low halves are the last column and row of the screen: 352 - 1 = 0x15F and 224 - 1 =
    // 0xDF.
    EXPECT_EQ(erase[0], (Call{kEraseWindow, 0, 0, 0, 0x1015F, 0x100DF}));
    // 0xFFFFFF01 is -255 as a signed long, given for all three colour offsets. The fade that
    // follows takes 30 and names the same two addresses as the fade-out of state 3, in the
    // opposite order.
    EXPECT_EQ(calls_to(kOffsetA)[0], (Call{kOffsetA, 0, 32, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01}));
    EXPECT_EQ(calls_to(kFade)[0], (Call{kFade, 0, 1, 30, 0x060757FE, 0x060757F8}));
    // The four entries, the clears and copies of the ones that came back.
    const std::vector<Call> entries = calls_to(kOpenEntry);
    ASSERT_EQ(entries.size(), 4u);
    // Entry, data and slot in the order of the calls. The slots are opened as 3, 1, 2, 0, so the
    // order is checked as well as the set.
    const u32 want[][3] = {{0x060E9080, 0x060F015C, 3},
                           {0x060E8F68, 0x060EFF70, 1},
                           {0x060E8FF4, 0x060F00B8, 2},
                           {0x060E8E50, 0x060EFD84, 0}};
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(entries[i], (Call{kOpenEntry, want[i][0], want[i][1], 0, want[i][2], 0})) << i;
    const std::vector<Call> copies = calls_to(kDmaCopy);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].r4, 123u);
    EXPECT_EQ(copies[0].r5, 0x1000u);
    EXPECT_EQ(copies[1].r4, 125u);
    EXPECT_EQ(copies[1].r5, 0x800u);
    const std::vector<Call> files = calls_to(kLoadFile);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].r4, 0x060E94D6u) << "the normal variant";
    EXPECT_EQ(files[0].r5, 0x00200000u);
    EXPECT_EQ(files[1].r4, 0x060E94F0u);
    EXPECT_EQ(files[2].r4, 0x060E94CCu);
    EXPECT_EQ(files[2].r5, 0x25F00000u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(SequenceScreenTest, VariantFromSettingRecordsClockAndPads) {
    // The low three record bits must all be set. If bit 3 is still clear, the variant is 1 and the
    // bit is set, 0x07 becoming 0x0F. After that the clock decides, and holding 0x08 or 0x80 on a
    // pad reverses its answer. In the last case 0x6A has 6 in its high four bits, which asks for
    // variant 1, and the held 0x80 turns that into 0.
    struct Case {
        u8 setting, records, byte3, byte4;
        u16 pad1, pad2;
        u32 variant;
        u8 records_after;
    } const cases[] = {
        {0, 0x07, 0, 0, 0, 0, 0, 0x07},       // setting off
        {1, 0x03, 0, 0, 0, 0, 0, 0x03},       // not every ship recorded
        {1, 0x07, 0, 0, 0x88, 0, 1, 0x0F},    // first time: no pad test
        {1, 0x0F, 0x00, 0x00, 0, 0, 0, 0x0F}, // no clock condition
        {1, 0x0F, 0x00, 0x00, 0x08, 0, 1, 0x0F},
        {1, 0x0F, 0x00, 0x00, 0, 0x80, 1, 0x0F},
        {1, 0x0F, 0x01, 0x04, 0, 0, 1, 0x0F}, // low four bits 4 with day 01
        {1, 0x0F, 0x01, 0x04, 0, 0x80, 0, 0x0F},
        {1, 0x0F, 0x10, 0x04, 0, 0, 0, 0x0F}, // 10 is not 1
        {1, 0x0F, 0x00, 0x10, 0, 0, 1, 0x0F}, // high four bits 1
        {1, 0x0F, 0x00, 0x6A, 0, 0, 1, 0x0F}, // high four bits 6
        {1, 0x0F, 0x00, 0x6A, 0x0080, 0, 0, 0x0F},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.records));
        SCOPED_TRACE(int(k.byte4));
        put_bytes(kAudio, {k.setting});
        put_bytes(kRecords, {k.records});
        put_bytes(kClockRecord + 3, {k.byte3, k.byte4});
        put16(kPad1Held, k.pad1);
        put16(kPad2Held, k.pad2);
        // Neither 0 nor 1, so a variant of 0 must have been written by set-up and not merely left
        // over.
        put32(kVariant, 0x55);
        screen(0, 0);
        EXPECT_EQ(get32(kVariant), k.variant);
        EXPECT_EQ(get8(kRecords), k.records_after);
        // The variant also picks the first file loaded, so the stored value and its effect are
        // checked together.
        EXPECT_EQ(calls_to(kLoadFile)[0].r4, k.variant ? 0x060E94E3u : 0x060E94D6u);
    }
}

TEST_F(SequenceScreenTest, StateOneChoosesTheShipAndStartsTheMusic) {
    // The chosen player's ship number, less one, becomes the index: ship 2 gives 1 and ship 3
    // gives 2, while 0 and 4 fall back to 0. Scores compare as signed, so 9 beats -5. A draw looks
    // at the low four bits: 0x18 leaves 8 and picks player 1, 0x17 leaves 7 and picks player 2.
    struct Case {
        u16 counted;
        i32 score1, score2;
        u32 random;
        u8 ship1, ship2;
        u32 draws, index, file, item, set;
    } const cases[] = {
        {0x20, 0, 0, 0, 2, 3, 0, 1, 0x060E950A, 0x8C, 34}, // player 1 only
        {0x10, 0, 0, 0, 2, 3, 0, 2, 0x060E9517, 0x8E, 35}, // player 2 only
        {0x00, 5, 9, 0, 2, 3, 0, 2, 0x060E9517, 0x8E, 35}, // both: the higher score
        {0x00, 9, -5, 0, 2, 3, 0, 1, 0x060E950A, 0x8C, 34},
        {0x00, 7, 7, 0x18, 2, 3, 1, 1, 0x060E950A, 0x8C, 34}, // a tie: low bits 8 or more
        {0x00, 7, 7, 0x17, 2, 3, 1, 2, 0x060E9517, 0x8E, 35},
        {0x30, 0, 0, 0x08, 1, 3, 1, 0, 0x060E94FD, 0x82, 0}, // nobody counted: a draw
        {0x20, 0, 0, 0, 0, 3, 0, 0, 0x060E94FD, 0x82, 0},    // ship 0 counts as the first
        {0x20, 0, 0, 0, 4, 3, 0, 0, 0x060E94FD, 0x82, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counted);
        SCOPED_TRACE(k.score1);
        put16(kCounted, k.counted);
        put32(kScore1, u32(k.score1));
        put32(kScore2, u32(k.score2));
        returns(kRandom, k.random);
        put_bytes(0x060C5576, {k.ship1, k.ship2});
        screen(1, 1);
        // A random number is drawn only when neither the counted bits nor the scores settle the
        // choice, so the count must be 0 in the other cases.
        EXPECT_EQ(calls_to(kRandom).size(), k.draws);
        EXPECT_EQ(get32(kShip), k.index);
        ASSERT_EQ(calls_to(kLoadFile).size(), 1u);
        EXPECT_EQ(calls_to(kLoadFile)[0].r4, k.file);
        EXPECT_EQ(calls_to(kLoadFile)[0].r5, 0x00294190u);
        EXPECT_EQ(calls_to(kStream)[0].r4, k.item);
        const std::vector<Call> sets = calls_to(kGraphicsSet);
        // Index 0 loads no further graphics set, which the table marks with a set of 0.
        EXPECT_EQ(sets.size(), k.set ? 1u : 0u);
        if (k.set) {
            EXPECT_EQ(sets[0].r4, k.set);
        }
        EXPECT_EQ(get8(kSubMode), 2u);
        EXPECT_EQ(calls_to(kCaption).size(), 1u);
        ASSERT_EQ(calls_to(kMusic).size(), 1u);
        EXPECT_EQ(calls_to(kMusic)[0].r4, 0x806Cu);
    }
}

// With the byte at kAudio set, the music request is replaced by a disc audio call; the two must
// not both happen.
TEST_F(SequenceScreenTest, DiscAudioSettingPlaysTrackThreeAndWaits) {
    put16(kCounted, 0x20);
    put_bytes(0x060C5576, {1});
    put_bytes(kAudio, {1});
    screen(1, 1);
    EXPECT_TRUE(calls_to(kMusic).empty());
    ASSERT_EQ(calls_to(kDiscAudio).size(), 1u);
    const Call audio = calls_to(kDiscAudio)[0];
    EXPECT_EQ(audio.r4, 3u);
    EXPECT_EQ(audio.r5, 0xFFu);
    EXPECT_EQ(audio.r6, 0u);
    // Outside combat every call and loop branch is a tick: the delay's
    // 32767 branches back dominate.
    EXPECT_GT(ticks(), 32767);
}

TEST_F(SequenceScreenTest, StateTwoStepsByItselfOrByThePads) {
    const std::vector<u32> in_place{kEffects, kPartPool, kOpenList, kClip,
                                    kLocal,   kObjects,  kRender,   kCloseList};
    // With 3 here the screen makes the step itself, through the eight calls listed, instead of
    // calling kFrameStep. The frame count still goes up by one.
    put32(kAutorun, 3);
    put32(kFrameCount, 10);
    screen(2, 1);
    EXPECT_EQ(state_calls(), in_place);
    EXPECT_EQ(get32(kFrameCount), 11u);
    // Seven registers and PR take 32 bytes and the work area 8 more, which makes 40; the pair lies
    // 4 bytes into that area.
    const u32 pair = kStack - 40 + 4; // in the work area below r8-r14 and PR
    EXPECT_EQ(calls_to(kClip)[0].r4, 0u);
    EXPECT_EQ(calls_to(kClip)[0].r5, pair);
    EXPECT_EQ(get16(pair), 176u) << "the centre pair is left in the work area";
    EXPECT_EQ(get16(pair + 2), 112u);

    // Either pad will do, and held buttons come before pressed ones. Held 0x0800 gives three
    // steps, even with 0x0400 held too or 0x0100 pressed; held 0x0400 gives one. 0x0200 steps once
    // when pressed but not while held, and a press of 0x0100 leaves the state.
    struct Case {
        u16 held1, held2, pressed1, pressed2;
        u32 steps;
        bool leaves;
    } const cases[] = {
        {0x0C00, 0, 0, 0, 3, false}, {0, 0x0800, 0x0100, 0, 3, false}, {0x0400, 0, 0, 0, 1, false},
        {0, 0x0400, 0, 0, 1, false}, {0x0200, 0, 0, 0, 0, false},      {0, 0, 0x0200, 0, 1, false},
        {0, 0, 0, 0x0200, 1, false}, {0, 0, 0x0100, 0, 0, true},       {0, 0, 0, 0x0100, 0, true},
        {0, 0, 0, 0, 0, false},
    };
    put32(kAutorun, 2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.held1 | k.held2 << 16);
        SCOPED_TRACE(k.pressed1 | k.pressed2 << 16);
        put16(kPad1Held, k.held1);
        put16(kPad2Held, k.held2);
        put16(kPad1Pressed, k.pressed1);
        put16(kPad2Pressed, k.pressed2);
        put32(kExitCount, 0);
        screen(2, 1);
        EXPECT_EQ(calls_to(kFrameStep).size(), k.steps);
        EXPECT_TRUE(calls_to(kEffects).empty());
        EXPECT_EQ(get8(kSubMode), k.leaves ? 4u : 2u);
        // State 4 hands over when this count reaches 61. Starting it at 60 leaves only the
        // hand-over pass, so a player who leaves early skips the fade-out of state 3 and the sixty
        // steps.
        EXPECT_EQ(get32(kExitCount), k.leaves ? 60u : 0u);
    }
}

TEST_F(SequenceScreenTest, FadeOutThenSixtyStepsThenTheNextMode) {
    put32(kFrameCount, 0);
    screen(3, 1);
    EXPECT_EQ(calls_to(kOffsetA)[0], (Call{kOffsetA, 1, 36, 0, 0, 0}));
    EXPECT_EQ(calls_to(kFade)[0], (Call{kFade, 1, 1, 15, 0x060757F8, 0x060757FE}));
    EXPECT_EQ(get8(kSubMode), 4u);
    // The fade-out pass also makes one step, so the picture keeps moving while the fade starts.
    EXPECT_EQ(get32(kFrameCount), 1u);
    EXPECT_EQ(ctx.r[15], kStack);

    struct Case {
        u16 counted;
        u8 mode;
    } const cases[] = {{0x04, 12}, {0x08, 12}, {0x30, 2}};
    // Bit 0x04 or 0x08 in the counted halfword leads to mode 12; with neither set, as in 0x30, the
    // next mode is 2.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counted);
        put16(kCounted, k.counted);
        put32(kExitCount, 0);
        put32(kFrameCount, 0);
        // A limit of 100 is more than state 4 needs, so the screen has to end by itself. If it did
        // not, the frame wait would write mode 9 and the mode check would fail.
        screen(4, 100);
        EXPECT_EQ(get32(kFrameCount), 60u);
        // The count rises on every pass: passes 1 to 60 each make a step, and pass 61 makes none
        // and hands over. That gives 60 frames but 61 waits.
        EXPECT_EQ(get32(kExitCount), 61u);
        EXPECT_EQ(get8(kModeByte), k.mode);
        EXPECT_EQ(get8(kSubMode), 0u);
        ASSERT_EQ(calls_to(kScreensOff).size(), 1u);
        EXPECT_EQ(calls_to(kScreensOff)[0].r4, 63u);
        EXPECT_EQ(calls_to(kDisplayOff).size(), 1u);
        EXPECT_EQ(calls_to(kClearText).size(), 1u);
        EXPECT_EQ(calls_to(kFrameWait).size(), 61u);
    }
}

TEST_F(SequenceScreenTest, SoftResetWindsUpStreamingAndLeaves) {
    soft_reset_now() = true;
    put32(kAutorun, 1);
    screen(2, 100);
    EXPECT_EQ(calls_to(kWindUp).size(), 1u);
    EXPECT_EQ(get8(kModeByte), 2u);
    EXPECT_EQ(get8(kSubMode), 0u);
}

TEST_F(SequenceScreenTest, UnknownStateRunsOnlyThePassTail) {
    // No state matches 7, yet the loop keeps going and waits once a pass, so the screen stays
    // responsive to a mode change or a soft reset.
    screen(7, 3);
    EXPECT_TRUE(state_calls().empty());
    EXPECT_EQ(calls_to(kFrameWait).size(), 3u);
    EXPECT_EQ(calls_to(kPeripheral)[0].r4, 0x060900ACu);
    EXPECT_EQ(calls_to(kPeripheral)[0].r5, 0x060900B0u);
}

} // namespace
} // namespace stg_e_test
