// The stage's controller: the state table read from the image, the states
// that do nothing, two states in one call, the fades of NBG1 with their frame
// counts, the depth interpolation's ends, the colour-offset switch-off, the
// counted states' retries and the wave spawner's last start.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kFind = 0x060238F0;
constexpr u32 kScreen = 0x0605EFC4;
constexpr u32 kItem = 0x060273D2;
constexpr u32 kSet = 0x06011C92;
constexpr u32 kMusic = 0x06012004;
constexpr u32 kMusicCommand = 0x06012072;
constexpr u32 kGroup = 0x0601250E;
constexpr u32 kOpen = 0x06012D9C;
constexpr u32 kBackground = 0x06012592;
constexpr u32 kOffset = 0x06060E0C;
constexpr u32 kWaves = 0x060E0120;
constexpr u32 kCaption = 0x06007CEC;
constexpr u32 kSetUp = 0x06024F4C;
constexpr u32 kRedraw = 0x06025314;
constexpr u32 kFade = 0x060E00A6;
constexpr u32 kOpenLayer = 0x06024EE0;
constexpr u32 kSpawnLow = 0x06007C38;

constexpr u32 kFirst = 0x060C970C;
constexpr u32 kSecond = 0x060C984C;
// The state number is a single byte inside the controller's object. That is why step can force it
// directly and the tests can read it back to see whether a call advanced.
constexpr u32 kState = kObj + 2;
// Several states share this counter. State 18 takes it below zero, states 20 and 33 raise it from
// a negative start, and state 22 counts it upwards. It is a halfword, so -255 is held as 0xFF01
// and has to be read back through i16.
constexpr u32 kPhaseWord = kObj + 0x7A;
constexpr u32 kClofen = 0x060D94CA;
constexpr u32 kChanged = 0x060D94DC;
// One halfword for each of the states 0 to 35, in state order. SetUp stores them two bytes apart
// from 0x060E0CF8, so the entry of state 35, 2896, lands at 0x060E0D3E. The order must not change,
// since the position is the state number.
constexpr u16 kOffsets[36] = {96,   124,  172,  408,  494,  550,  590,  776,  836,  904,  950,  1006,
                              1148, 1178, 1228, 1242, 1286, 1326, 1398, 1594, 1624, 1732, 1836, 1880,
                              1912, 2032, 2132, 2166, 2242, 2280, 2408, 2514, 2606, 2804, 2878, 2896};

void put8(u32 address, u32 b) {
    put_bytes(address, {u8(b)});
}

class StageControllerTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (u32 k = 0; k < 36; k++)
            put16(0x060E0CF8 + 2 * k, kOffsets[k]);
        // The answers belong to the Answer types and not to the fixture object, so a value set by
        // one test would carry over into the next. Tests that need another answer set it after
        // this point.
        set_all(0);
        stand_in(kFind, Answer<kFind>::fn);
        stand_in(kScreen, Answer<kScreen>::fn);
        stand_in(kItem, Answer<kItem>::fn);
        stand_in(kSet, Answer<kSet>::fn);
        stand_in(kMusic, Answer<kMusic>::fn);
        stand_in(kMusicCommand, Answer<kMusicCommand>::fn);
        stand_in(kGroup, Answer<kGroup>::fn);
        stand_in(kOpen, Answer<kOpen>::fn);
        stand_in(kBackground, Answer<kBackground>::fn);
        stand_in(kOffset, Answer<kOffset>::fn);
        stand_in(kWaves, Answer<kWaves>::fn);
        stand_in(kCaption, Answer<kCaption>::fn);
        stand_in(kSetUp, Answer<kSetUp>::fn);
        stand_in(kRedraw, Answer<kRedraw>::fn);
        stand_in(kFade, Answer<kFade>::fn);
        stand_in(kOpenLayer, Answer<kOpenLayer>::fn);
        stand_in(kSpawnLow, Answer<kSpawnLow>::fn);
        // The object holds the addresses of its two layers, the first at +0xA0 and the second at
        // +0x88. The states reach the layers through these, so both must be filled before a step.
        put32(kObj + 0xA0, kFirst);
        put32(kObj + 0x88, kSecond);
    }
    static void set_all(u32 v) {
        Answer<kFind>::value() = v;
        Answer<kItem>::value() = v;
        Answer<kBackground>::value() = v;
        Answer<kCaption>::value() = v;
        Answer<kOpenLayer>::value() = v;
    }
    // Writes the state before each run, so a loop of steps repeats the same state even if an
    // earlier call had already advanced it. An early advance inside a loop therefore shows up in
    // the log and not in the state byte read afterwards.
    void step(u32 state) {
        put8(kState, state);
        run(p_stg_l::f_060E0CA0);
    }
    // The colour offsets given to NBG1, in order, from the log.
    std::vector<i32> offsets() const {
        // The three colour components travel in r6, r7 and on the stack. They must be equal, so
        // one signed number per call is enough to describe the fade.
        std::vector<i32> out;
        for (const Call& c : calls_to(kOffset)) {
            EXPECT_EQ(c.r4, 0u);
            EXPECT_EQ(c.r5, 8u);
            EXPECT_EQ(c.r6, c.r7);
            EXPECT_EQ(c.stacked, c.r6);
            out.push_back(i32(c.r6));
        }
        return out;
    }
};

TEST_F(StageControllerTest, StatesPastTheTableAndTheLastStateChangeNothing) {
    // State 35 is the last entry of the table, 36 is the first number beyond it, and 255 is the
    // largest the byte can hold. The 0x1234 is a marker that a stray register write would destroy.
    for (u32 state : {35u, 36u, 200u, 255u}) {
        log().clear();
        put16(kClofen, 0x1234);
        step(state);
        EXPECT_EQ(get8(kState), state);
        EXPECT_TRUE(log().empty()) << state;
        EXPECT_EQ(get16(kClofen), 0x1234u);
    }
    // The last advance falls into the exit and leaves the slot in use.
    put8(kObj, 1);
    step(34);
    EXPECT_EQ(get8(kState), 35u);
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(calls_to(kItem).at(0).r4, 81u);
    EXPECT_EQ(calls_to(kItem).at(0).r5, 0x1000u);
}

TEST_F(StageControllerTest, EndFlagAlreadySetRunsTwoStatesInOneCall) {
    // With the flag already set, state 14 moves to 15 and the condition of 15 is met at once, so
    // the same call goes on to 16. Clearing the flag below stops the call at 15 after the music
    // call, which shows that kGroup and kOpen belong to state 15.
    put32(0x060F6D70, 1);
    step(14);
    EXPECT_EQ(get8(kState), 16u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kMusic, kGroup, kOpen}));
    EXPECT_EQ(log()[0].r4, 0x806Du);
    EXPECT_EQ(log()[1].r4, 6u);
    // The fields of a Call are the address, r4 to r7 and the stacked argument, so 270 is in r6 and
    // the closing 16 was passed on the stack.
    EXPECT_EQ(log()[2], (Call{kOpen, 0x060EFAB0, 2, 270, 0x0026A800, 16}));

    log().clear();
    put32(0x060F6D70, 0);
    step(14);
    EXPECT_EQ(get8(kState), 15u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kMusic}));
}

TEST_F(StageControllerTest, FadeOutDarkensOnTwoHundredFiftyFramesThenActs) {
    put16(kPhaseWord, 0);
    // The count goes down by one per frame and is itself the offset, so 250 calls from 0 give -1
    // to -250 and none of the closing actions.
    for (int frame = 0; frame < 250; frame++)
        step(18);
    std::vector<i32> want;
    for (i32 v = -1; v >= -250; v--)
        want.push_back(v);
    EXPECT_EQ(offsets(), want);
    EXPECT_TRUE(calls_to(kMusic).empty());

    log().clear();
    step(18);
    EXPECT_EQ(get8(kState), 19u);
    // On frame 251 the count reaches -251, but the offset given is -255. The fade thus ends with a
    // jump of five from -250, while the counter keeps its own value.
    EXPECT_EQ(offsets(), (std::vector<i32>{-255}));
    EXPECT_EQ(i16(get16(kPhaseWord)), -251);
    EXPECT_EQ(calls_to(kMusic).at(0).r4, 0x8069u);
    EXPECT_EQ(get16(0x060D8664), 0x0101u);
    // The stacked argument is compared with itself, so this line accepts whatever value was passed
    // there and checks the registers alone.
    EXPECT_EQ(calls_to(kSetUp).at(0),
              (Call{kSetUp, 0x060EDD5C, kFirst, 0x060F4358, 0, calls_to(kSetUp).at(0).stacked}));
    EXPECT_EQ(calls_to(kRedraw).at(0).r4, kFirst);
    const std::vector<Call> sets = calls_to(kSet);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].r4, 24u);
    EXPECT_EQ(sets[1].r4, 52u);
}

TEST_F(StageControllerTest, FadeInSwitchesTheOffsetOffWithoutWritingZero) {
    // The count rises by two before it is used. From -255 the first offset is -253, and -253 + 2 *
    // 121 = -11 is the 122nd. From -251 the first is -249, and -249 + 2 * 119 = -11 is the 120th.
    // A changed start value needs a new frame count.
    struct Case {
        u32 state;
        i32 start, first, frames;
    } cases[] = {{20, -255, -253, 122}, {33, -251, -249, 120}};
    for (const Case& k : cases) {
        log().clear();
        put16(kPhaseWord, u32(k.start));
        put16(kClofen, 0x0047);
        put8(kChanged, 0);
        for (int frame = 0; frame < k.frames; frame++)
            step(k.state);
        std::vector<i32> want;
        for (i32 v = k.first; v <= -11; v += 2)
            want.push_back(v);
        EXPECT_EQ(offsets(), want) << k.state;
        EXPECT_EQ(get8(kState), k.state);
        EXPECT_EQ(get16(kClofen), 0x0047u);

        log().clear();
        // This step takes the count from -11 to -9, where the state makes no offset call and
        // disables the offset instead.
        step(k.state);
        EXPECT_TRUE(offsets().empty());
        EXPECT_EQ(get8(kState), k.state + 1);
        // Just bit 1, the one for NBG1, is cleared: 0x47 becomes 0x45, and the bits of the other
        // screens stay as they were.
        EXPECT_EQ(get16(kClofen), 0x0045u);
        EXPECT_EQ(get8(kChanged), 0x04u);
    }
}

TEST_F(StageControllerTest, ColourOffsetOffForSpritesNbg0AndNbg2) {
    put16(kClofen, 0xFFFF);
    put8(kChanged, 0x10);
    step(17);
    EXPECT_EQ(get8(kState), 18u);
    // The cleared bits are 0x45, that is bits 0, 2 and 6. Bit 1 stays set, so NBG1 keeps its
    // colour offset for the fade of state 18.
    EXPECT_EQ(get16(kClofen), 0xFFBAu);
    // The 0x10 put there beforehand survives, so the change mark 0x04 is added to the byte and
    // does not replace it.
    EXPECT_EQ(get8(kChanged), 0x14u);
    // State 18 counts down from whatever the word holds, so it has to be zero by the time that
    // state begins.
    EXPECT_EQ(get16(kPhaseWord), 0u);

    // The item streamer cannot start: nothing but the retry.
    Answer<kItem>::value() = 1;
    put16(kClofen, 0xFFFF);
    step(17);
    EXPECT_EQ(get8(kState), 17u);
    EXPECT_EQ(get16(kClofen), 0xFFFFu);
}

TEST_F(StageControllerTest, InterpolationAGivesBackTheKeptDivisorAndDepth) {
    put32(kFirst + 0x1C, 0x1C000000);
    put32(kFirst + 0x20, 0xFD123456);
    put32(kFirst + 0x54, 0x04567890);
    step(1);
    EXPECT_EQ(get8(kState), 2u);
    // The depth is kept with its sign turned: 0xFD123456 + 0x02EDCBAA is exactly 2 to the power
    // 32.
    EXPECT_EQ(get32(kObj + 0x3C), 0x02EDCBAAu);
    EXPECT_EQ(get32(kFirst + 0x40), 0xFFF80000u);
    EXPECT_EQ(get32(kFirst + 0x4C), 0x4000u);

    // Both fields are wiped so that the values expected next can come just from what state 1 put
    // aside, and not from leftovers in the layer.
    put32(kFirst + 0x20, 0);
    put32(kFirst + 0x54, 0);
    step(2);
    EXPECT_EQ(get8(kState), 2u);
    EXPECT_EQ(get32(kFirst + 0x54), 0x04567890u);
    EXPECT_EQ(get32(kFirst + 0x20), 0xFD123456u);

    // Half way down the band, half way between the kept values and the mark's.
    put32(kFirst + 0x1C, 0x1B800000);
    step(2);
    EXPECT_EQ(get32(kFirst + 0x54), (0x04567890u + 0x03800000u) / 2);
    EXPECT_EQ(get32(kFirst + 0x20), u32((i32(0xFD123456) + i32(0xFE000000)) / 2));

    // At the mark the state's own values are stored and the second layer taken.
    Answer<kFind>::value() = kSecond;
    put32(kFirst + 0x1C, 0x1B000000);
    step(2);
    EXPECT_EQ(get8(kState), 3u);
    EXPECT_EQ(get32(kFirst + 0x54), 0x03800000u);
    EXPECT_EQ(get32(kFirst + 0x20), 0xFE000000u);
    EXPECT_EQ(get32(kObj + 0x88), kSecond);
    EXPECT_EQ(get32(kSecond + 0x20), 0xFC000000u);
    EXPECT_EQ(get32(0x060F6D74), 2u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
}

TEST_F(StageControllerTest, BackgroundLoadIsRetriedUntilTheFourHundredEightyFirstFrame) {
    Answer<kBackground>::value() = 1;
    put16(kPhaseWord, 0);
    // A nonzero answer means the load did not start, and the state waits. The call after the 480th
    // still asks once more, but then advances even though the answer is unchanged.
    for (int frame = 1; frame <= 480; frame++)
        step(22);
    EXPECT_EQ(get8(kState), 22u);
    EXPECT_EQ(calls_to(kBackground).size(), 480u);
    step(22);
    EXPECT_EQ(get8(kState), 23u);
    EXPECT_EQ(calls_to(kBackground).size(), 481u);
    EXPECT_EQ(calls_to(kBackground).back().r4, 0u);

    // Started at once: the count goes on from where it stood.
    put16(kPhaseWord, 5);
    Answer<kBackground>::value() = 0;
    step(22);
    EXPECT_EQ(get8(kState), 23u);
    EXPECT_EQ(get16(kPhaseWord), 6u);
}

TEST_F(StageControllerTest, WaveSpawnerStartsUpToTheTwelveHundredthCountOnly) {
    put16(kPhaseWord, 1199);
    step(25);
    step(25);
    EXPECT_EQ(calls_to(kWaves).size(), 2u);
    EXPECT_EQ(calls_to(kWaves).at(0).r4, 0x060F53A0u);
    EXPECT_TRUE(calls_to(kCaption).empty());

    // The caption cannot be spawned: retried, but no further wave spawner.
    Answer<kCaption>::value() = 0;
    step(25);
    step(25);
    EXPECT_EQ(calls_to(kWaves).size(), 2u);
    EXPECT_EQ(calls_to(kCaption).size(), 2u);
    EXPECT_EQ(get8(kState), 25u);

    // The answer has to be the address of a real slot, because the state writes 1 at +0x70 of
    // whatever it gets back.
    const u32 caption = slot_at(8);
    Answer<kCaption>::value() = caption;
    step(25);
    EXPECT_EQ(get8(kState), 26u);
    EXPECT_EQ(calls_to(kCaption).back(), (Call{kCaption, 0x060372B4, 7, 7, calls_to(kCaption).back().r7,
                                               calls_to(kCaption).back().stacked}));
    EXPECT_EQ(get16(caption + 0x70), 1u);
    EXPECT_EQ(get32(0x060F6D6C), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kFirst + 0x44), 0x8000u);
    EXPECT_EQ(get32(kFirst + 0x50), 0x200u);
}

TEST_F(StageControllerTest, MountedObjectFlagIsSetOnEveryFrameItWaitsForTheStreamer) {
    // While this word is zero the state does nothing at all: no flag, no request to the streamer.
    // Once it is nonzero the flag is set before the streamer's answer matters, so a refusal still
    // leaves 0x2000 behind.
    put32(0x060F6D80, 0);
    put16(0x060C5524, 0);
    step(27);
    EXPECT_EQ(get16(0x060C5524), 0u);
    EXPECT_TRUE(log().empty());

    put32(0x060F6D80, 1);
    Answer<kItem>::value() = 1;
    step(27);
    EXPECT_EQ(get16(0x060C5524), 0x2000u);
    EXPECT_EQ(get8(kState), 27u);

    // The starting values hold other bits, to show that 0x2000 is merged in (0x0001 becomes
    // 0x2001) and that just bit 0 of the second layer's first halfword is dropped (0x8001 becomes
    // 0x8000).
    put16(0x060C5524, 0x0001);
    put16(kSecond, 0x8001);
    Answer<kItem>::value() = 0;
    step(27);
    EXPECT_EQ(get16(0x060C5524), 0x2001u);
    EXPECT_EQ(get8(kState), 28u);
    EXPECT_EQ(get16(kSecond), 0x8000u);
    EXPECT_EQ(calls_to(kItem).back().r4, 82u);
    EXPECT_EQ(calls_to(kSetUp).at(0).r5, kFirst);
}

TEST_F(StageControllerTest, LastBandWritesTheLayerMotionWhileWaitingForTheSecondMount) {
    // The mark itself is included: at 0x04800000 the motion values are written, while at
    // 0x04800001, the smallest step above, the marker 0x1234 survives.
    put32(kFirst + 0x1C, 0x04800000);
    put32(0x060F6D9C, 0);
    step(31);
    EXPECT_EQ(get8(kState), 31u);
    EXPECT_EQ(get32(kFirst + 0x40), 0u);
    EXPECT_EQ(get32(kFirst + 0x4C), 0x400u);

    put32(kFirst + 0x40, 0x1234);
    put32(kFirst + 0x1C, 0x04800001);
    step(31);
    EXPECT_EQ(get32(kFirst + 0x40), 0x1234u);

    put32(kFirst + 0x1C, 0x04000000);
    put32(0x060F6D9C, 1);
    put16(kPhaseWord, 0x55);
    step(31);
    EXPECT_EQ(get8(kState), 32u);
    EXPECT_EQ(get16(kPhaseWord), 0u);
}

TEST_F(StageControllerTest, FirstLayerIsRetiredAtTheEndOfTheSecondBand) {
    // Just under the first band's mark the depth jumps to nearly -640.0.
    put32(kFirst + 0x1C, 0x1AFF0000);
    step(3);
    EXPECT_EQ(get8(kState), 3u);
    EXPECT_LT(i32(get32(kFirst + 0x20)), i32(0xFD810000));
    EXPECT_GT(i32(get32(kFirst + 0x20)), i32(0xFD800000));

    put16(kFirst, 0x8000);
    // The 8 at +2 comes back as the first argument of kScreen, so the screen switched is the one
    // the retired layer itself names.
    put16(kFirst + 2, 8);
    put32(kFirst + 0x1C, 0x10000000);
    step(3);
    EXPECT_EQ(get8(kState), 4u);
    EXPECT_EQ(get32(kFirst + 0x20), 0xFF800000u);
    EXPECT_EQ(get16(kFirst), 0u);
    EXPECT_EQ(calls_to(kScreen).at(0).r4, 8u);
    EXPECT_EQ(calls_to(kScreen).at(0).r5, 0x0606D954u);
    EXPECT_EQ(get8(0x060C553C), 0u);
    EXPECT_EQ(get32(kSecond + 0x44), 0x4000u);
    EXPECT_EQ(get32(kSecond + 0x50), 0x100u);
}

TEST_F(StageControllerTest, LayerFadeObjectIsOptionalWhenTheNewLayerOpens) {
    struct Case {
        u32 fade_slot;
    } cases[] = {{slot_at(3)}, {0}};
    for (const Case& k : cases) {
        log().clear();
        // The step replaces this pointer with the newly opened layer, so it is put back for each
        // case.
        put32(kObj + 0xA0, kFirst);
        put32(kSecond + 0x20, 0xFE800000);
        Answer<kOpenLayer>::value() = 0x060C998C;
        Answer<kSpawnLow>::value() = k.fade_slot;
        // The first case leaves 16 here. Without the reset the second case could not show that an
        // answer of 0 writes nothing to the slot.
        put16(slot_at(3) + 0x70, 0);
        step(6);
        EXPECT_EQ(get8(kState), 7u);
        EXPECT_EQ(get32(kObj + 0xA0), 0x060C998Cu);
        EXPECT_EQ(get16(0x060D8664), 1u);
        EXPECT_EQ(calls_to(kRedraw).at(0).r4, 0x060C998Cu);
        const Call spawn = calls_to(kSpawnLow).at(0);
        EXPECT_EQ(spawn.r4, 0x060E0000u);
        EXPECT_EQ(spawn.r5, 0u);
        EXPECT_EQ(spawn.r6, 7u);
        EXPECT_EQ(get16(slot_at(3) + 0x70), k.fade_slot != 0 ? 16u : 0u);
    }
    // Short of the depth mark nothing is opened.
    log().clear();
    // One unit in the last place below 0xFE800000, the depth at which the state acts.
    put32(kSecond + 0x20, 0xFE7FFFFF);
    step(6);
    EXPECT_EQ(get8(kState), 6u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_l_test
