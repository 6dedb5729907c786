// Mode 14's blend scenes: each step's threshold and hand-over, the first
// scene's language item, the ratio ramp, and the second scene's start
// position and first scroll step.
#include <algorithm>

#include "tests/recompiled/arcade/stv/late_modes/attract_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using p_stv::kScrollBlock;
using p_stv::kSceneDrift;
using late::kSequenceTimer;

// Each row is one pass through f_0604E6C8. The step counts its timer first and then compares, so a
// row's timer is one below the count it tests: 91 becomes 92 and step 10 acts. Step 10 acts on
// that count alone, so 92, counted to 93, keeps waiting, while step 11 acts on 32 or later, as the
// row with 400 shows.
TEST_F(AttractTest, BlendStepsThresholds) {
    struct Case {
        const char* name;
        u32 sub_mode, timer;
        u32 next_sub_mode, next_timer;
        std::vector<u32> sounds;
        size_t fades;
    };
    const Case cases[] = {
        {"10 waits", 10, 90, 10, 91, {}, 0},
        {"10 acts on 92", 10, 91, 11, 0, {}, 1},
        {"10 above 92 waits on", 10, 92, 10, 93, {}, 0},
        {"11 waits", 11, 30, 11, 31, {}, 0},
        {"11 builds the first scene", 11, 31, 12, 0, {0x8035}, 1},
        {"11 on a later frame", 11, 400, 12, 0, {0x8035}, 1},
        {"12 before the ramp", 12, 88, 12, 89, {}, 0},
        {"12 ramp", 12, 100, 12, 101, {}, 0},
        {"12 hands over", 12, 120, 13, 0, {0x8036}, 0},
        {"13 objects", 13, 29, 14, 0, {0x8037}, 0},
        {"14 waits", 14, 148, 14, 149, {}, 0},
        {"14 second scene", 14, 149, 15, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame wait of the row before stored 0 in the mode byte, so every row needs SetUp
        // again to put 14 back and empty the call log.
        SetUp();
        put8(kSubModeByte, c.sub_mode);
        put32(kSequenceTimer, c.timer);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get8(kSubModeByte), c.next_sub_mode);
        EXPECT_EQ(get32(kSequenceTimer), c.next_timer);
        std::vector<u32> sounds;
        for (const Call& s : calls_to(0x06011B44))
            sounds.push_back(s.r4);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(calls_to(0x0605D514).size(), c.fades);
        // The per-frame block makes this call once a pass, so one call shows that the pass went on
        // to that block even when the step handed over.
        EXPECT_EQ(calls_to(0x060588AC).size(), 1u);
        TearDown();
    }
}

TEST_F(AttractTest, FirstSceneItemsByLanguage) {
    // The second value is nonzero only in its top bit, so a test of the low half or a signed test
    // for above zero would wrongly take it for language 0.
    for (u32 language : {0u, 0x80000000u}) {
        SetUp();
        at_step(11, 31, language);
        put32(kScrollBlock + 32, 0x00050006);
        put32(kSceneDrift + 0, 0x7);
        put32(kSceneDrift + 4, 0x7);
        run_entry(f_0604E6C8, 1);
        std::vector<u32> items;
        for (const Call& i : calls_to(0x06011266))
            items.push_back(i.r4);
        std::vector<u32> expected{0xAC, 0xAD, 0xAF};
        if (language == 0) expected.push_back(0xBC);
        EXPECT_EQ(items, expected);
        // The items come before the sprite set.
        const auto all = order();
        // If the sprite call is missing, find gives the end, and the entry before it is the pass's
        // closing peripheral read, so the next check still fails.
        const auto sprites = std::find(all.begin(), all.end(), 0x0600DA48u);
        ASSERT_NE(sprites, all.begin());
        EXPECT_EQ(*(sprites - 1), 0x06011266u);
        const auto fades = calls_to(0x0605D514);
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0].r7, 0x06070F76u);
        EXPECT_EQ(fades[0].top, 0x06070F70u);
        // NBG2's words are left; the horizontal steps stay and move them.
        EXPECT_EQ(get16(kScrollBlock + 32), 5u);
        // 0 minus the step of 7, wrapped at 32 bits.
        EXPECT_EQ(get32(kScrollBlock + 0), 0xFFFFFFF9u);
        EXPECT_EQ(get32(kSceneDrift + 4), 0u);
        TearDown();
    }
}

TEST_F(AttractTest, RatioRampFollowsTheTimer) {
    for (u32 before : {89u, 120u}) {
        SetUp();
        put8(kSubModeByte, 12);
        put32(kSequenceTimer, before);
        run_entry(f_0604E6C8, 1);
        const auto ratio = calls_to(0x06059F2E);
        ASSERT_EQ(ratio.size(), 1u);
        EXPECT_EQ(ratio[0].r4, 4u);
        // The argument is the counted timer plus 166: 89 counts to 90 and gives 256, 120 counts to
        // 121 and gives 287.
        EXPECT_EQ(ratio[0].r5, before + 1 + 166);
        if (before == 120) {
            // The ratio comes before the sound on the hand-over frame.
            const auto all = order();
            EXPECT_LT(std::find(all.begin(), all.end(), 0x06059F2Eu),
                      std::find(all.begin(), all.end(), 0x06011B44u));
        }
        TearDown();
    }
}

TEST_F(AttractTest, SecondSceneStartPosition) {
    struct Case {
        u32 height, start;
    };
    // The start is (496 - height) << 16: a height of 224 leaves 272, which is 0x0110 in the upper
    // half.
    for (const Case& c : {Case{224, 0x01100000}, Case{240, 0x01000000}, Case{496, 0}}) {
        SCOPED_TRACE(c.height);
        SetUp();
        put8(kSubModeByte, 14);
        put32(kSequenceTimer, 149);
        put32(0x0608DA8C, c.height);
        put16(0x060D1908, 0x0013);
        // A leftover that must be cleared, or the check below would read 0x4099.
        put32(kScrollBlock + 20, 0x99);
        run_entry(f_0604E6C8, 1);
        // The per-frame block of the same frame already took one step.
        EXPECT_EQ(get32(kScrollBlock + 4), c.start + 0x1000);
        EXPECT_EQ(get32(kScrollBlock + 20), 0x4000u);
        EXPECT_EQ(get16(kScrollBlock + 34), 1u);
        // Bit 0 is cleared and the other set bits, 1 and 4, stay.
        EXPECT_EQ(get16(0x060D1908), 0x0012u);
        EXPECT_EQ(get8(0x060D193C) & 0x80, 0x80u);
        EXPECT_EQ(calls_to(0x0602EA3E)[0].r4, 0x0606CBE4u);
        std::vector<u32> screens;
        for (const Call& s : calls_to(0x0605B820))
            screens.push_back(s.r5);
        EXPECT_EQ(screens, (std::vector<u32>{0x0606C6A4, 0x0606C730, 0x0606C7BC}));
        TearDown();
    }
}

} // namespace
} // namespace stv_test
