// Mode 14's sub-mode steps: the set-up of sub-mode 0 (the openings taking
// turns, the language's extra item and palette, the state it leaves) and the
// openings' and object scene's timed requests.
#include "tests/recompiled/arcade/stv/late_modes/attract_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using late::kSequenceTimer;

// Checks what single sub-mode steps of mode 14 leave in memory and which routines they call, with
// which arguments and in which order. A test sets the sub-mode, the timer and at times the
// language, runs one pass of f_0604E6C8, and reads the calls that the fixture recorded. For the
// timed steps, requests reduces those calls to comparable records, so one table can hold a whole
// step's expected calls. A step that moves to another sub-mode also puts the timer back to 0,
// which the next step's frame numbers rely on.
constexpr u32 kToggle = 0x06078354, kLanguage = 0x0608DBC0;
constexpr u32 kFade = 0x0605D514, kOffsets = 0x0605D668, kItem = 0x06011266;

// The toggle picks the opening and is then flipped: 0 leads to sub-mode 4 and leaves 1, and 1
// leads to sub-mode 1 and leaves 0.
TEST_F(AttractTest, SetUpAlternatesTheOpenings) {
    put8(kToggle, 0);
    put8(kSubModeByte, 0);
    run_entry(f_0604E6C8, 1);
    EXPECT_EQ(get8(kSubModeByte), 4u);
    EXPECT_EQ(get8(kToggle), 1u);
    // Sub-mode 0's frame opens no VDP1 frame.
    EXPECT_TRUE(calls_to(0x060588AC).empty());
    TearDown();
    SetUp();
    put8(kToggle, 1);
    put8(kSubModeByte, 0);
    run_entry(f_0604FAD4, 2); // pass 1 the tail alone, pass 2 the set-up
    EXPECT_EQ(get8(kSubModeByte), 1u);
    EXPECT_EQ(get8(kToggle), 0u);
}

TEST_F(AttractTest, SetUpLeavesTheSequenceAtRest) {
    // 0x01000000 has its three low bytes 0, so it counts as a language other than 0 only if the
    // test takes in the top byte.
    for (u32 language : {0u, 0x01000000u, 1u}) {
        SCOPED_TRACE(language);
        SetUp();
        put32(kLanguage, language);
        put8(kSubModeByte, 0);
        // The timer, registers, steps and scroll values start with leftovers, so a value that the
        // set-up forgot to write would show.
        put32(kSequenceTimer, 77);
        put16(0x060BD9A0, 0x1201);
        put16(0x060BD9A2, 0x3003);
        put16(0x060D1908, 0xFFFF);
        for (u32 k = 0; k < 6; k++)
            put32(p_stv::kSceneDrift + 4 * k, 0x11111111);
        for (u32 k = 0; k < 16; k++)
            put32(kScrollBlock + 4 * k, 0x22222222);
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
        run_entry(f_0604E6C8, 1);

        std::vector<u32> items;
        for (const Call& c : calls_to(kItem))
            items.push_back(c.r4);
        std::vector<u32> expected{31, 168, 166, 167};
        if (language) expected.push_back(128);
        EXPECT_EQ(items, expected);
        const auto palettes = calls_to(0x060384DA);
        EXPECT_EQ(palettes.size(), language ? 1u : 0u);
        if (!palettes.empty()) {
            EXPECT_EQ(palettes[0].r4, 0x6E0u);
        }

        const auto erase = calls_to(0x0605831A);
        ASSERT_EQ(erase.size(), 1u);
        // The erase takes its lower right corner as the last dot inside, so 352 by 224 becomes 351
        // and 223. Both are masked because only the low half-word of each argument matters here.
        EXPECT_EQ(erase[0].r7 & 0xFFFF, 351u);
        EXPECT_EQ(erase[0].top & 0xFFFF, 223u);
        const auto offsets = calls_to(kOffsets);
        ASSERT_EQ(offsets.size(), 1u);
        EXPECT_EQ(offsets[0].r5, 0x19Fu);
        EXPECT_EQ(offsets[0].top, 0xFFFFFF01u);
        std::vector<u32> screens;
        // Packs the screen's number into the top byte over the low 24 bits of the table's address:
        // screen 4 with 0x0606C10C becomes 0x0406C10C.
        for (const Call& c : calls_to(0x0605B820))
            screens.push_back(c.r4 << 24 | (c.r5 & 0xFFFFFF));
        EXPECT_EQ(screens, (std::vector<u32>{0x0406C10C, 0x0806C10C, 0x1006C10C, 0x2006C1F0}));
        const auto copy = calls_to(0x0605349C);
        ASSERT_EQ(copy.size(), 1u);

        EXPECT_EQ(get32(0x0608DB58), 0u);
        EXPECT_EQ(get32(0x0608DB5C), 0u);
        EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
        for (u32 k = 0; k < 6; k++)
            EXPECT_EQ(get32(p_stv::kSceneDrift + 4 * k), 0u);
        // The long at 32 also takes in the half-word at 34, NBG2's vertical position.
        for (u32 at : {0u, 4u, 16u, 20u, 32u})
            EXPECT_EQ(get32(kScrollBlock + at), 0u) << at;
        EXPECT_EQ(get32(kScrollBlock + 56), 0x25E6FFFCu);
        // The back-screen call's own store stands in nothing here, so the
        // step's earlier value shows.
        EXPECT_EQ(get32(kScrollBlock + 60), 0x25E6FFFEu);
        EXPECT_EQ(get32(0x0608DAA8), 0x25E72000u);
        EXPECT_EQ(get16(0x060BD9A2), 0x0070u);
        // Only bit 0x80 is added to the earlier 0x1201. In the same way 0xFFFF below loses just
        // the bits of 0x8500 and keeps the rest.
        EXPECT_EQ(get16(0x060BD9A0), 0x1281u);
        EXPECT_EQ(get16(0x060BD9A6), 0u);
        EXPECT_EQ(get16(0x060D1908), 0x7AFFu);
        EXPECT_EQ(get8(0x060D193C) & 0x80, 0x80u);
        EXPECT_EQ(get32(kSequenceTimer), 0u);
        TearDown();
    }
}

struct Request {
    u32 to, r4, r6, r7, top;
    // The comparison lets EXPECT_EQ check whole lists, so the order and the number of calls count
    // as well as the arguments.
    bool operator==(const Request&) const = default;
};
// Calls to other routines are left out. Arguments that a routine is not checked for are set to 0,
// because their registers may hold anything left over from earlier work.
std::vector<Request> requests() {
    std::vector<Request> v;
    for (const Call& c : g_calls)
        if (c.to == kFade || c.to == kOffsets || c.to == 0x0602EA3E || c.to == 0x06038344 || c.to == kItem ||
            c.to == 0x06005C50)
            v.push_back({c.to, c.to == 0x06005C50 ? 0 : c.r4, c.to == kFade || c.to == kOffsets ? c.r6 : 0,
                         c.to == kFade || c.to == kOffsets ? c.r7 : 0,
                         c.to == kFade || c.to == kOffsets ? c.top : 0});
    return v;
}

TEST_F(AttractTest, OpeningStepsAtTheirFrames) {
    constexpr u32 A = 0, B = 1, kZero = 0x06070F70, kDark = 0x06070F76, kTint = 0x06070F7C,
                  kMinus = 0xFFFFFF01;
    struct Case {
        const char* name;
        u32 sub_mode, timer, language;
        u32 next_sub_mode, next_timer;
        std::vector<Request> calls;
    };
    // The timer is counted before the step looks at it, so 63 is frame 64. Page steps take their
    // frame or any later one, as 200 in sub-mode 2 shows, and sub-mode 4 ends at any timer, even
    // 500. In each list the calls stand in the order the step makes them.
    const Case cases[] = {
        {"1, first frame", 1, 0, 0, 1, 1, {{kOffsets, B, kMinus, kMinus, kMinus}, {kOffsets, A, 0, 0, 0}}},
        {"1, any later frame",
         1,
         5,
         0,
         2,
         0,
         {{kFade, B, 30, kDark, kZero}, {0x0602EA3E, 0x0606CAE8, 0, 0, 0}}},
        {"2, frame 64", 2, 63, 0, 2, 64, {{kFade, B, 8, kZero, kTint}}},
        {"2, page, pictures", 2, 91, 0, 3, 0, {{kItem, 0xB8, 0, 0, 0}, {kItem, 0xB9, 0, 0, 0}}},
        {"2, page, text", 2, 91, 1, 3, 0, {{0x06038344, 2, 0, 0, 0}}},
        {"2, page on the first frame", 2, 200, 0, 3, 0, {{kItem, 0xB8, 0, 0, 0}, {kItem, 0xB9, 0, 0, 0}}},
        {"3, frame 152", 3, 151, 0, 3, 152, {{kFade, B, 8, kTint, kDark}}},
        {"3, frame 161 goes to 6", 3, 160, 0, 6, 0, {{kFade, A, 30, kZero, kDark}}},
        {"4, whatever the timer", 4, 500, 1, 5, 0, {{0x06038344, 0, 0, 0, 0}, {kFade, A, 30, kDark, kZero}}},
        {"5, frame 92", 5, 91, 0, 6, 0, {{kFade, A, 30, kZero, kDark}}},
        {"5, waiting", 5, 10, 0, 5, 11, {}},
        {"6, frame 32", 6, 31, 0, 6, 32, {{0x06005C50, 0, 0, 0, 0}, {kOffsets, A, kMinus, kMinus, kMinus}}},
        {"6, frame 33", 6, 32, 0, 6, 33, {{0x0602EA3E, 0x0606CDE8, 0, 0, 0}, {kFade, A, 30, kDark, kZero}}},
        {"6, frame 212", 6, 211, 0, 7, 0, {{kFade, A, 30, kZero, kDark}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // This has to follow SetUp, which prepares the fixture afresh for each case.
        at_step(c.sub_mode, c.timer, c.language);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get8(kSubModeByte), c.next_sub_mode);
        EXPECT_EQ(get32(kSequenceTimer), c.next_timer);
        EXPECT_EQ(requests(), c.calls);
        // Every step goes on to the per-frame block.
        EXPECT_EQ(calls_to(0x060588AC).size(), 1u);
        TearDown();
    }
}

TEST_F(AttractTest, PagesAndSceneScreens) {
    at_step(2, 91, 1);
    // In the other language the page on frame 92 is text: the step makes one fill and sets up a
    // single screen, with the same table as the text page of the clock's year.
    run_entry(f_0604E6C8, 1);
    const auto fill = calls_to(0x060110BC);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].r4, 0x25E62000u);
    EXPECT_EQ(fill[0].r5, 0x700u);
    EXPECT_EQ(fill[0].r6, 0xA00u);
    ASSERT_EQ(calls_to(0x0605B820).size(), 1u);
    EXPECT_EQ(calls_to(0x0605B820)[0].r5, 0x0606C32Cu);
    EXPECT_EQ(calls_to(0x0605C164)[0].r4, 0x0606C28Eu);
    TearDown();
    // A fresh set-up keeps the page's calls out of the lists read for the object scene.
    SetUp();
    put8(kSubModeByte, 6);
    put32(kSequenceTimer, 31);
    run_entry(f_0604E6C8, 1);
    std::vector<u32> screens;
    for (const Call& c : calls_to(0x0605B820))
        screens.push_back(c.r4);
    // The object scene sets up three screens, 4, 8 and 16. The fourth, 32, which sub-mode 0 also
    // sets up, is left alone.
    EXPECT_EQ(screens, (std::vector<u32>{4, 8, 16}));
    EXPECT_EQ(calls_to(0x0605C164)[0].r4, 0x0606C8F4u);
    EXPECT_EQ(calls_to(0x060155F4).size(), 1u);
}

} // namespace
} // namespace stv_test
