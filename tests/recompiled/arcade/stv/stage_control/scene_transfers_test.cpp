// The scene script's graphics commands, the cell-graphics animation step and
// the item piece transfer, sounds, routine calls and the plane clear.
#include "tests/recompiled/arcade/stv/stage_control/scene_fixture.h"

namespace stv_test {
namespace {

// Checks the commands that move graphics, and the two routines behind them, by recording what they
// would hand to the DMA routines instead of copying anything. Animation commands fill in fields of
// the scene or of a child; the step routine then turns the scene's fields into copies, called
// directly here or through the frame tail. Other tests follow sounds, routine calls, the streamer
// and the item piece transfer up to the call or the slot they end in. The set-up leaves the scene
// in phase 2, so the handler's own set-up cannot overwrite fields a test has prepared.
constexpr u32 kSound = 0x06011B44, kShow = 0x0601147C, kClear = 0x0601F334, kPieceHalf = 0x060364EE;
constexpr u32 kRoutine = 0x06031234;
constexpr u32 kBlocks = 0x060F6000, kBlock = 0x40;

class SceneTransfers : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        put8(kScene, 0xE2);
        put8(kScene + 2, 2);
        put32(kScene + so::kTail, kScene);
    }
    // The sources of the copies, as block numbers from kBlocks.
    std::vector<i32> copied() const {
        // The division is signed so that a source below kBlocks gives a negative block number,
        // which the backwards case needs.
        std::vector<i32> out;
        for (const Call& c : calls_to(kDmaStart))
            out.push_back(i32(c.r5 - kBlocks) / i32(kBlock));
        return out;
    }
    // Runs the animation step without the script or the frame tail, so one call is exactly one
    // step.
    void step() {
        ctx.r[4] = kScene;
        mark_saved();
        run(p_stv::f_060352AC);
        expect_saved();
    }
};

TEST_F(SceneTransfers, ObjectAnimationUnpacksItsWordAndIsOneAtATime) {
    struct Case {
        u16 packed;
        u16 ping_before;
        u16 delay, repeat, ping;
    };
    // The low byte is the delay, the next seven bits the repeat count and the top bit the
    // ping-pong flag: 0x8105 gives 5, 1 and 0x8000. The start value 0x1111 shows whether the
    // ping-pong word was rewritten.
    const Case cases[] = {
        {0x0203, 0x1111, 3, 2, 0},
        {0x8105, 0x1111, 5, 1, 0x8000},
        {0x0007, 0x8001, 7, 0, 0x8001}, // below 256: the ping-pong word kept
    };
    for (const Case& c : cases) {
        // No steps left means idle. Without this the command would take the last case's animation
        // for a running one and write nothing.
        put16(kScene + so::kStepsLeft, 0);
        put16(kScene + so::kPingPong, c.ping_before);
        script({kObjectAnim, 16, 2, 1, 0x060F, 0x6000, c.packed, 3, kFrameWait, 9});
        put32(kScene + so::kScript, kScript);
        frame();
        // Characters are 32 bytes each: number 16 lies 0x200 past 0x25E78000, and a block of 2 by
        // 1 is 0x40 bytes.
        EXPECT_EQ(get32(kScene + so::kDestination), 0x25E78200u);
        EXPECT_EQ(get32(kScene + so::kFirstSource), kBlocks);
        EXPECT_EQ(get32(kScene + so::kBlockSize), 0x40u);
        EXPECT_EQ(get16(kScene + so::kCycleSteps), 3u);
        EXPECT_EQ(get16(kScene + so::kDelay), c.delay);
        EXPECT_EQ(get16(kScene + so::kRepeat), c.repeat);
        EXPECT_EQ(get16(kScene + so::kPingPong), c.ping);
        EXPECT_EQ(pointer(), kScript + 16);
    }
    // While it runs, a second command writes nothing.
    put16(kScene + so::kStepsLeft, 2);
    script({kObjectAnim, 0, 1, 1, 0, 0, 0, 9, kFrameWait, 9});
    put32(kScene + so::kScript, kScript);
    frame();
    EXPECT_EQ(get16(kScene + so::kCycleSteps), 3u);
    // A refused command is still passed at its full 16 bytes, so the script does not wait for the
    // animation.
    EXPECT_EQ(pointer(), kScript + 16);
}

// A repeat of n plays the cycle n + 1 times. Bit 15 of the ping-pong word asks for a change of
// direction between cycles and bit 0 holds the direction, set for backwards.
TEST_F(SceneTransfers, TheStepCopiesBlocksInCyclesOrBackAndForth) {
    struct Case {
        u16 repeat, ping;
        std::vector<i32> blocks;
        i32 source_after;
        u16 ping_after;
    };
    // Turning round copies the end block twice, 0 1 2 and then 2 1 0, because the source does not
    // move on after a cycle's last copy. For the same reason the source ends on the block copied
    // last.
    const Case cases[] = {
        {1, 0, {0, 1, 2, 0, 1, 2}, 2, 0},
        {1, 0x8000, {0, 1, 2, 2, 1, 0}, 0, 0x8001},
        {0, 0, {0, 1, 2}, 2, 0},
        {0, 0x8001, {0, -1, -2}, -2, 0x8001}, // a left-over direction runs backwards
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kScene + so::kSource, kBlocks);
        put32(kScene + so::kFirstSource, kBlocks);
        put32(kScene + so::kBlockSize, kBlock);
        put32(kScene + so::kDestination, 0x25E78000);
        put16(kScene + so::kCycleSteps, 3);
        put16(kScene + so::kStepsLeft, 3);
        put16(kScene + so::kRepeat, c.repeat);
        put16(kScene + so::kPingPong, c.ping);
        put16(kScene + so::kDelay, 0);
        put16(kScene + so::kCountdown, 0);
        // The limit of 20 calls stops a step routine that never finishes; the longest case needs
        // six.
        for (u32 k = 0; k < 20 && get16(kScene + so::kStepsLeft) != 0; k++)
            step();
        EXPECT_EQ(copied(), c.blocks) << c.repeat << " " << c.ping;
        EXPECT_EQ(i32(get32(kScene + so::kSource) - kBlocks) / i32(kBlock), c.source_after);
        EXPECT_EQ(get16(kScene + so::kPingPong), c.ping_after);
        EXPECT_EQ(calls_to(kDmaStart).at(0).r4, 0x25E78000u);
        EXPECT_EQ(calls_to(kDmaStart).at(0).r6, kBlock);
        EXPECT_TRUE(calls_to(kDmaReady).empty());
    }
    // A delay of 2: a copy every third call; a left-over countdown first.
    g_calls.clear();
    put16(kScene + so::kStepsLeft, 3);
    put16(kScene + so::kRepeat, 0);
    put16(kScene + so::kDelay, 2);
    // Call 0 uses up the left-over 1 and call 1 copies. The delay of 2 then skips two calls
    // between copies, which gives 1, 4 and 7.
    put16(kScene + so::kCountdown, 1);
    std::vector<u32> at;
    for (u32 k = 0; k < 8; k++) {
        const size_t before = calls_to(kDmaStart).size();
        step();
        if (calls_to(kDmaStart).size() != before) at.push_back(k);
    }
    EXPECT_EQ(at, (std::vector<u32>{1, 4, 7}));
}

// One step is left for two frames, so the second frame must copy nothing. The script is held by
// its wait meanwhile, so the copy comes from the tail and not from a command.
TEST_F(SceneTransfers, TheFrameTailRunsTheStepWhileStepsAreLeft) {
    put32(kScene + so::kSource, kBlocks);
    put32(kScene + so::kBlockSize, kBlock);
    put16(kScene + so::kStepsLeft, 1);
    script({kFrameWait, 9});
    frame();
    frame();
    EXPECT_EQ(copied(), (std::vector<i32>{0}));
    EXPECT_EQ(get32(kScene + so::kLastSource), kBlocks);
}

// The command writes to the child with the given index without looking at its kind. On a writer,
// +88 is also the interval field, so the animation replaces it.
TEST_F(SceneTransfers, PictureAnimationWritesAnIdleAnimationOfTheChild) {
    put16(kScene + so::kChildCount, 1);
    child(344, 0xE3, 1); // a text writer: the offsets are written all the same
    const u32 c = slot_at(344);
    struct Case {
        u16 repeat_word;
        u16 repeat, ping;
    };
    for (const Case& k : {Case{0x8002, 2, 0x8000}, Case{0x0002, 2, 0}}) {
        // The steps left at +114 decide whether the child is idle. The first case leaves 4 there,
        // so it is cleared to let the second one in.
        put16(c + 114, 0);
        script({kPictureAnim, 3, 0x060F, 0x6000, 0xFFFF, 4, 1, k.repeat_word, kFrameWait, 9});
        put32(kScene + so::kScript, kScript);
        frame();
        // Character 3 is 3 * 32 = 0x60 bytes past the start.
        EXPECT_EQ(get32(c + 0x84), 0x25E78060u);
        EXPECT_EQ(get32(c + 80), kBlocks);
        EXPECT_EQ(get32(c + 76), kBlocks);
        EXPECT_EQ(get16(c + 88), 0xFFFFu);
        EXPECT_EQ(get16(c + 118), 4u);
        EXPECT_EQ(get16(c + 114), 4u);
        EXPECT_EQ(get16(c + 90), k.repeat);
        EXPECT_EQ(get16(c + 92), k.ping);
        EXPECT_EQ(pointer(), kScript + 16);
    }
    // The 0 is a marker: the steps left are still 4, so the command must not put its 5 here.
    put16(c + 88, 0);
    script({kPictureAnim, 3, 0, 0, 5, 4, 1, 0, kFrameWait, 9}); // still running
    put32(kScene + so::kScript, kScript);
    frame();
    EXPECT_EQ(get16(c + 88), 0u);
}

TEST_F(SceneTransfers, LoadsShowsStreamsSoundsCallsAndTheClear) {
    record<kSound>();
    record<kShow>();
    record<kClear>();
    record<kPieceHalf>();
    record<0x0603643C>();
    record<kRoutine>();
    script({kLoadChars, 16, 2, 3, 0x060F, 0x6000,      // 192 bytes, 512 past the start
            kPlaySound, 0xFFFE, kPlaySound, 7,
            kItemPiece, 5, 0, 0x8003, kItemPiece, 6, 1, 3,
            kShowItem, 0,
            kStreamItem, 0x44,
            kCallRoutine, 0, 0x1234, 0x5678, 0x0603, 0x1234,
            kClearPlane, kFrameWait, 1});
    // The old kept item differs from 0x44, so the later check proves that the stream command
    // replaced it. Slots 7 to 12 are taken to push the streamer into slot 13, the last one it may
    // use.
    put16(p_stv::kKeptGraphicsItem, 0x99);
    for (u32 n = 7; n < 13; n++)
        put8(slot_at(n), 1);
    frame();
    // The size is 2 * 3 characters of 32 bytes, 192 in all.
    EXPECT_EQ(calls_to(kDmaStart), (std::vector<Call>{{kDmaStart, 0x25E78200, kBlocks, 192, 0xFFFF8000}}));
    EXPECT_EQ(calls_to(kDmaPoll).size(), 1u);
    ASSERT_EQ(calls_to(kSound).size(), 2u);
    // The sound number is a signed word: 0xFFFE arrives as -2 in the full register.
    EXPECT_EQ(calls_to(kSound)[0].r4, 0xFFFFFFFEu);
    EXPECT_EQ(calls_to(kSound)[1].r4, 7u);
    // The top bit of the piece's low word selects the half routine and is removed, so 0x8003
    // arrives as 3. Without it the two words are joined into one long, 1 and 3 giving 0x00010003.
    ASSERT_EQ(calls_to(kPieceHalf).size(), 1u);
    EXPECT_EQ(calls_to(kPieceHalf)[0].r4, 5u);
    EXPECT_EQ(calls_to(kPieceHalf)[0].r5, 3u);
    ASSERT_EQ(calls_to(0x0603643C).size(), 1u);
    EXPECT_EQ(calls_to(0x0603643C)[0].r5, 0x00010003u);
    ASSERT_EQ(calls_to(kShow).size(), 1u);
    EXPECT_EQ(calls_to(kShow)[0].r4, 0u);
    const u32 streamer = slot_at(13);
    EXPECT_EQ(get32(streamer + 4), 0x060240B8u);
    EXPECT_EQ(get16(streamer + 24), 0x44u);
    EXPECT_EQ(get32(streamer + 44), 0x800u);
    EXPECT_EQ(get16(p_stv::kKeptGraphicsItem), 0x44u);
    ASSERT_EQ(calls_to(kRoutine).size(), 1u);
    EXPECT_EQ(calls_to(kRoutine)[0].r4, 0x12345678u);
    EXPECT_EQ(calls_to(kRoutine)[0].r5, 1u);
    EXPECT_EQ(calls_to(kRoutine)[0].r6, sc::kTextPlane);
    EXPECT_EQ(calls_to(kRoutine)[0].r7, 0xFFFF8000u);
    EXPECT_EQ(calls_to(kClear).size(), 1u);
    // The clear ends the frame with the pointer moved past it.
    EXPECT_EQ(pointer(), kScript + 12 + 4 + 4 + 8 + 8 + 4 + 4 + 12 + 4);
    EXPECT_EQ(clock(), 1u);

    // No streamer slot free: nothing, the kept item stays.
    put8(slot_at(13), 1);
    put16(p_stv::kKeptGraphicsItem, 0x99);
    script({kStreamItem, 0x45, kFrameWait, 1});
    put32(kScene + so::kScript, kScript);
    frame();
    EXPECT_EQ(get16(p_stv::kKeptGraphicsItem), 0x99u);
}

// Entries of the item table are 8 bytes, with the data pointer at +4. Bit 15 of the item asks for
// the transfer to be spread out, and then an object in the child range takes over instead of a
// copy made at once.
TEST_F(SceneTransfers, ThePieceTransferCopiesAtOnceOrStartsABlockMover) {
    constexpr u32 kTable = 0x060F7000;
    put32(p_stv::kVdp2ItemTablePointer, kTable);
    put16(kTable + 8 * 5 + 2, 0x1200);
    put32(kTable + 8 * 5 + 4, 0x06080000);
    struct Case {
        u32 item, piece;
        bool spread;
        u32 source;
    };
    // Just the low word of the item counts, so 0x00010005 is item 5. The source is the data plus
    // 0x200 plus piece * 0x2000: piece 2 gives 0x06084200, and 0x00080000 * 0x2000 is 2 to the
    // power 32, which is 0 in a 32-bit register.
    const Case cases[] = {
        {0x00010005, 0, false, 0x06080200},
        {0x5, 0x00080000, false, 0x06080200}, // the piece offset wraps to 0
        {0x8005, 2, true, 0x06084200},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Freeing slot 320 makes the mover land there, where the checks look for it.
        put8(slot_at(320), 0);
        ctx.r[4] = c.item;
        ctx.r[5] = c.piece;
        mark_saved();
        run(p_stv::f_0603643C);
        expect_saved();
        if (!c.spread) {
            EXPECT_EQ(calls_to(kDmaReady).size(), 1u);
            ASSERT_EQ(calls_to(kDmaStart).size(), 1u);
            EXPECT_EQ(given(calls_to(kDmaStart)[0], 3), (Call{kDmaStart, 0x25E12000, c.source, 0xB00, 0}));
        } else {
            EXPECT_TRUE(calls_to(kDmaStart).empty());
            const u32 m = slot_at(320);
            EXPECT_EQ(get8(m), 0xF3u);
            EXPECT_EQ(get32(m + 4), 0x06036538u);
            EXPECT_EQ(get32(m + 0xA0), c.source);
            EXPECT_EQ(get32(m + 0x84), 0x25E12000u);
        }
    }
    // A full range: no mover, nothing copied.
    for (u32 n = 320; n < 384; n++)
        put8(slot_at(n), 1);
    g_calls.clear();
    ctx.r[4] = 0x8005;
    ctx.r[5] = 0;
    run(p_stv::f_0603643C);
    // The spread transfer does not fall back on a direct copy when no slot is free.
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace stv_test
