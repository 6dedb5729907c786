// Set-up for the scene script tests: a scene script object in slot 100, the
// game image's two command tables filled with made-up codes (one per body
// the translation knows), scripts written as words, and the children's and
// the DMA routines' entries stood in by recorders.
#pragma once
#include "recompiled/arcade/stv/stage_control/scene_script.h"
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {

namespace so = p_stv::stage_control::scene_object;

constexpr u32 kScene = slot_at(100);
constexpr u32 kScript = 0x060F4000;
constexpr u32 kWriter = 0x06035C7A, kPicture = 0x06036108, kEraser = 0x06036324, kActor = 0x0603535E;
constexpr u32 kDmaStart = 0x0605EBCE, kDmaPoll = 0x0605ECEE, kDmaReady = 0x0605EB8C;
constexpr u32 kSpawnUp = 0x06005D8C;

// Command words: the bodies in the order of their offsets.
enum Code : u16 {
    kSpawnWriter, kSpawnPicture, kStartWriter, kStartPicture, kInterval, kMode, kSize, kPosition, kStep,
    kFrameWait, kSecondsWait, kChildWait, kUntilSecond, kUntilTime, kFillRect, kLoadChars, kObjectAnim,
    kPictureAnim, kPlaySound, kChildSound, kCallRoutine, kFillBlock, kAttribute, kRetire, kEraseText,
    kToEraser, kItemPiece, kShowItem, kStreamItem, kClearPlane, kEnd, kExtended, kUnknown,
};
constexpr u16 kOffsets[] = {96,   224,  340,  498,  632,  710,  782,  864,  946,  1028, 1100,
                            1178, 1262, 1328, 1406, 1488, 1542, 1700, 1874, 1888, 1960, 1978,
                            2048, 2116, 2194, 2312, 2442, 2484, 2528, 2566, 2582, 2586, 4};
// The extended bodies, in the order of kExtendedOffsets.
enum Body : u16 {
    kRatioDown, kRatioUp, kFromDark, kFromNeutral, kMessageA, kMessageB, kRemoveMessages,
    kSpawnActor, kShowActor, kToggleActor, kRemoveActor, kWidthChange, kHeightChange, kCorner,
    kMoveActor, kActorScript, kNothing,
};
constexpr u16 kExtendedOffsets[] = {46,  84,  114,  186,  236,  418,  544,  568,  766,
                                    962, 2018, 1040, 1164, 1288, 1746, 1914, 2098};

class SceneTest : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        for (u32 c = 0; c < std::size(kOffsets); c++)
            put16(sc::kCommandTable + 2 * c, kOffsets[c]);
        for (u32 c = 0; c < 18; c++)
            put16(sc::kExtendedTable + 2 * c, 2098);
        record<kWriter>();
        record<kPicture>();
        record<kActor>();
        record<kDmaStart>();
        record<kDmaPoll>();
        record<kDmaReady>();
        put8(kScene, 1);
        put32(kScene + 4, 0x06033EDA);
        put8(kScene + 2, 1);
        put32(kScene + so::kScript, kScript);
    }
    // Extended code (36 to 46) given body b in the game's table; the code.
    u32 ext(u32 code, Body b) {
        put16(sc::kExtendedTable + 2 * (code - 29), kExtendedOffsets[b]);
        return code;
    }
    void script(const std::vector<u32>& words, u32 at = kScript) {
        for (u32 w : words) {
            put16(at, w);
            at += 2;
        }
    }
    // A record, then a frame wait of n frames to end the frame; the pointer
    // set to the record.
    void record_then_wait(std::vector<u32> words, u32 n) {
        words.insert(words.end(), {kFrameWait, n});
        script(words);
        put32(kScene + so::kScript, kScript);
    }
    void frame() {
        ctx.r[4] = kScene;
        mark_saved();
        run(p_stv::f_06033EDA);
        expect_saved();
    }
    u32 pointer() const { return get32(kScene + so::kScript); }
    u32 clock() const { return get16(kScene + so::kClock); }
    // A child in slot n linked at the list's tail, as a spawn leaves it.
    void child(u32 n, u32 kind, u32 index, u32 state = 0) {
        const u32 c = slot_at(n);
        put8(c, kind);
        put16(c + 112, index);
        put16(c + 116, state);
        p_stv::scene::link_child(kScene, c);
    }
};

} // namespace stv_test
