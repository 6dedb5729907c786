// Mode 14's caption pages, scene changes and camera run: the caption on its
// one frame in either language, each page's end, the scene builds' order and
// scroll steps, and the camera's moves.
#include <algorithm>

#include "tests/recompiled/arcade/stv/late_modes/attract_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using p_stv::kLanguageWord;
using p_stv::kScrollBlock;
using p_stv::kSceneDrift;
using late::kSequenceTimer;

// All four are in kCallees, so calls to them are logged with their arguments and can be read back
// in order.
constexpr u32 kMessage = 0x06038344, kItem = 0x06011266, kFill = 0x060110BC, kFade = 0x0605D514;

// A caption belongs to one exact count, 300, 510 or 270 for steps 15, 17 and 19, and language 0
// draws it as an item where the others send a message. The end is a lower bound instead: step 19
// entered with 1000 has passed its caption count, so it draws none and ends at once.
TEST_F(AttractTest, CaptionPages) {
    struct Case {
        const char* name;
        u32 sub_mode, timer, language;
        u32 next_sub_mode;
        std::vector<std::pair<u32, u32>> calls; // callee, r4 among the message, item, fill and fade
    };
    const Case cases[] = {
        {"15 caption, item", 15, 299, 0, 15, {{kItem, 0xBD}}},
        {"15 caption, message", 15, 299, 7, 15, {{kMessage, 3}}},
        {"15 past the caption", 15, 300, 7, 15, {}},
        {"15 ends", 15, 539, 7, 16, {{kFill, 0x25E72000}, {kFade, 0}}},
        {"17 caption, item", 17, 509, 0, 17, {{kItem, 0xBF}}},
        {"17 caption, message", 17, 509, 1, 17, {{kMessage, 4}}},
        {"17 ends", 17, 629, 0, 18, {{kFill, 0x25E72000}, {kFade, 0}}},
        {"19 caption, item", 19, 269, 0, 19, {{kItem, 0xC1}}},
        {"19 caption, message", 19, 269, 1, 19, {{kMessage, 5}}},
        {"19 entered late ends at once", 19, 1000, 0, 20, {{kFill, 0x25E72000}, {kFade, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        at_step(c.sub_mode, c.timer, c.language);
        // The word the fill takes its r4 from, set to the value that the ending rows expect.
        put32(0x0608DAA8, 0x25E72000);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get8(kSubModeByte), c.next_sub_mode);
        EXPECT_EQ(get32(kSequenceTimer), c.next_sub_mode == c.sub_mode ? c.timer + 1 : 0u);
        std::vector<std::pair<u32, u32>> calls;
        // The filter keeps the log's order, so an ending row also proves that the fill comes
        // before the fade.
        for (const Call& k : g_calls)
            if (k.to == kMessage || k.to == kItem || k.to == kFill || k.to == kFade)
                calls.push_back({k.to, k.r4});
        EXPECT_EQ(calls, c.calls);
        for (const Call& f : calls_to(kFill)) {
            EXPECT_EQ(f.r5, 0x380u);
            EXPECT_EQ(f.r6, 0x0A00u);
        }
        // The two addresses are the reverse of those in the first blend scene's fade, which has
        // 0x06070F76 in r7 and 0x06070F70 on the stack.
        for (const Call& f : calls_to(kFade)) {
            EXPECT_EQ(f.r7, 0x06070F70u);
            EXPECT_EQ(f.top, 0x06070F76u);
        }
        TearDown();
    }
}

TEST_F(AttractTest, SceneChangesBuildAndSetSteps) {
    struct Case {
        u32 sub_mode, language;
        std::vector<u32> items;
        // In the order the per-frame block subtracts them: from the scroll block's long words at
        // +0, +4, +16 and +20, then from its 16-bit words at +32 and +34.
        u32 steps[6];
        u32 list;
        bool fade_first; // the fade is requested before the screens
    };
    // A nonzero language drops the last item of steps 16 and 18, but in step 20 it replaces both
    // items with a single other one.
    const Case cases[] = {
        {16, 0, {0xB0, 0xB1, 0xBE}, {0, 0x8000, 0, 0x20000, 0, 8}, 0x0606CCB8, false},
        {16, 1, {0xB0, 0xB1}, {0, 0x8000, 0, 0x20000, 0, 8}, 0x0606CCB8, false},
        {18, 0, {0xC0}, {0xC000, 0, 0x30000, 0, 12, 0}, 0x0606CD58, true},
        {18, 1, {}, {0xC000, 0, 0x30000, 0, 12, 0}, 0x0606CD58, true},
        {20, 0, {0xB2, 0xB3}, {0, 0, 0, 0, 0, 0}, 0x0606CD98, true},
        {20, 1, {0x9B}, {0, 0, 0, 0, 0, 0}, 0x0606CD98, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub_mode << " language " << c.language);
        SetUp();
        at_step(c.sub_mode, 31, c.language);
        // Marks all six steps, so that a zero expected in the table proves a store and not a word
        // that was zero before.
        for (u32 k = 0; k < 6; k++)
            put32(kSceneDrift + 4 * k, 0x77);
        put32(kScrollBlock + 0, 0x40000);
        put32(kScrollBlock + 4, 0x40000);
        put32(kScrollBlock + 16, 0x40000);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get8(kSubModeByte), c.sub_mode + 1);
        EXPECT_EQ(get32(kSequenceTimer), 0u);
        std::vector<u32> items;
        for (const Call& i : calls_to(kItem))
            items.push_back(i.r4);
        EXPECT_EQ(items, c.items);
        for (u32 k = 0; k < 6; k++)
            EXPECT_EQ(get32(kSceneDrift + 4 * k), c.steps[k]) << k;
        EXPECT_EQ(calls_to(0x0602EA3E)[0].r4, c.list);
        const auto all = order();
        // Both positions are in the same log, so the smaller one is the earlier call.
        const bool fade_first =
            std::find(all.begin(), all.end(), kFade) < std::find(all.begin(), all.end(), 0x0605B820u);
        EXPECT_EQ(fade_first, c.fade_first);
        if (c.sub_mode != 20) {
            // +0 and +4 are cleared, then moved once by the new steps; +16 is only moved.
            EXPECT_EQ(get32(kScrollBlock + 0), 0u - c.steps[0]);
            // For step 16 this is 0 - 0x8000, or 0xFFFF8000.
            EXPECT_EQ(get32(kScrollBlock + 4), 0u - c.steps[1]);
        } else {
            // Step 20 does not clear the position, and its zero steps leave it where it was.
            EXPECT_EQ(get32(kScrollBlock + 0), 0x40000u);
        }
        // Without a clear, the old position shows through: step 18 gives 0x40000 - 0x30000 =
        // 0x10000.
        EXPECT_EQ(get32(kScrollBlock + 16), 0x40000u - c.steps[2]);
        TearDown();
    }
}

// The camera moves on count 420 (timer 419) and not on 419. The rows with 479 start from the same
// camera words and expect the same move, so the pass that counts to 480 moves the camera too
// before the sequence goes on to step 22.
TEST_F(AttractTest, CameraRunAndThePageAfterIt) {
    struct Case {
        u32 timer, language;
        u32 y, z; // camera after the frame
        u32 next_sub_mode;
        u32 view0;
    };
    const Case cases[] = {
        {418, 0, 0x1000, 0x2000, 21, 0x5555},
        {419, 0, 0x1000 + 0x60000, 0x2000 + 0x100000, 21, 0x5555},
        {479, 0, 0x1000 + 0x60000, 0x2000 + 0x100000, 22, 0x100000},
        {479, 2, 0x1000 + 0x60000, 0x2000 + 0x100000, 22, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        SetUp();
        at_step(21, c.timer, c.language);
        put32(0x0608DB5C, 0x1000);
        put32(0x0608DB60, 0x2000);
        // Fills the long words from +0 to +20, so that words left alone can be told from words
        // cleared by the hand-over.
        for (u32 at = 0; at < 24; at += 4)
            put32(kScrollBlock + at, 0x5555);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get32(0x0608DB5C), c.y);
        EXPECT_EQ(get32(0x0608DB60), c.z);
        EXPECT_EQ(get8(kSubModeByte), c.next_sub_mode);
        EXPECT_EQ(get32(kScrollBlock + 0), c.view0);
        EXPECT_EQ(get32(kScrollBlock + 16), c.view0);
        if (c.next_sub_mode == 22) {
            // These are cleared in either language; only +0 and +16, checked above through view0,
            // depend on it.
            for (u32 at : {4u, 8u, 12u, 20u})
                EXPECT_EQ(get32(kScrollBlock + at), 0u) << at;
            const auto offsets = calls_to(0x0605D668);
            ASSERT_EQ(offsets.size(), 1u);
            EXPECT_EQ(offsets[0].r5, 0x19Fu);
            EXPECT_EQ(offsets[0].top, 0u);
            std::vector<u32> items;
            for (const Call& i : calls_to(kItem))
                items.push_back(i.r4);
            // The parentheses around the second list are needed because the preprocessor would
            // take the comma inside bare braces as the end of a macro argument.
            EXPECT_EQ(items, c.language ? std::vector<u32>{0x9C} : std::vector<u32>({0xB4, 0xB5}));
        }
        TearDown();
    }
}

} // namespace
} // namespace stv_test
