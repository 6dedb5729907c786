// The emitter part: its set-up, the group cadence by the parent's pattern
// word, the show with its sound, flag and 28-child burst, the hold that skips
// the burst, the random pairs, the delayed sound and the end.
#include <algorithm>
#include <deque>
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The addresses of the routines the emitter calls. Each is replaced by logged(), so the tests see
// the calls and their order but none of the routines' effects.
constexpr u32 kSpawn = 0x0602EFC0, kOnParent = 0x0602F42E, kProject = 0x0600BEF8, kStart = 0x060141CC;
constexpr u32 kSound = 0x06011B44, kRandom = 0x06058176, kStep = 0x0601417A, kDraw = 0x0600DBAE;
constexpr u32 kSlot = 0x060A0000, kParent = 0x060A0400, kChild = 0x060A0800;
constexpr u32 kLists = 0x060695B8, kEvents = 0x060D08AC;
// Used only as markers: a spawn's list pointer is followed to its first long, and that value tells
// list A from list B.
constexpr u32 kListA = 0x0607A000, kListB = 0x0607B000; // the lists' first handler longs

struct Logged {
    u32 to, r4, r5, r6;
};
inline std::vector<Logged> g_log;
// Results for the random routine, taken from the front. Once empty it gives 1, whose low bits are
// not 0, so no pair is spawned by accident.
inline std::deque<u32> g_randoms;

template <u32 To> void logged(SH2Context& ctx) {
    // A spawn logs the list by its first long (A or B) and its direction.
    g_log.push_back({To, ctx.r[4], To == kSpawn ? ld32(ctx.r[5]) : ctx.r[5], ctx.r[6] & 0xFFFF});
    if (To == kSpawn) {
        EXPECT_EQ(ld32(ctx.r[15]), 64u);
        EXPECT_EQ(ctx.r[7], 0x140u);
        // Each spawn returns the same slot, so the child's fields show what was written for the
        // last one.
        ctx.r[0] = kChild;
    }
    if (To == kRandom) {
        ctx.r[0] = g_randoms.empty() ? 1 : g_randoms.front();
        if (!g_randoms.empty()) g_randoms.pop_front();
    }
    rts(ctx);
}

class EmitterTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_log.clear();
        g_randoms.clear();
        stand_in(kSpawn, logged<kSpawn>);
        stand_in(kOnParent, logged<kOnParent>);
        stand_in(kProject, logged<kProject>);
        stand_in(kStart, logged<kStart>);
        stand_in(kSound, logged<kSound>);
        stand_in(kRandom, logged<kRandom>);
        stand_in(kStep, logged<kStep>);
        stand_in(kDraw, logged<kDraw>);
        put32(kLists, kListA);
        put32(kLists + 24, kListB);
        put32(kSlot + 8, kParent);
        put32(kSlot + 52, 0x00050000);
        put32(kSlot + 56, 0x00060000);
        put8(kSlot, 1);
    }
    // One call of the part for kSlot. The saved registers and the stack pointer are checked on
    // each call, so every test here covers them too.
    void frame() {
        ctx.r[4] = kSlot;
        mark_saved();
        const u32 sp = ctx.r[15];
        run(f_0604DE86);
        expect_saved();
        EXPECT_EQ(ctx.r[15], sp);
    }
    // A spawn is packed into one number, list above direction: 0xA8000 is list A with direction
    // 0x8000. Other routines give their r4.
    static std::vector<u32> calls(u32 to) {
        std::vector<u32> v;
        for (const Logged& l : g_log)
            if (l.to == to) v.push_back(to == kSpawn ? (l.r5 == kListA ? 0xA0000 : 0xB0000) | l.r6 : l.r4);
        return v;
    }
    // Enters sub-state 1 directly, with the group countdown (+122) at 0 so that a group is due on
    // the first frame, and the late sound ten frames away (+124) and still to be played (+114).
    void waiting(u32 parent_pattern) {
        put8(kSlot + 2, 1);
        put16(kSlot + 122, 0);
        put16(kSlot + 124, 10);
        put16(kSlot + 114, 1);
        put16(kParent + 20, parent_pattern);
    }
};

TEST_F(EmitterTest, SetUpDrawsAndEmitsNothing) {
    for (u16 word : {0, 3}) {
        SetUp();
        put16(kSlot + 112, word);
        frame();
        EXPECT_EQ(get8(kSlot), 0xF0u);
        EXPECT_EQ(get16(kSlot + 22), 0x0080u);
        EXPECT_EQ(get16(kSlot + 20), 0u);
        EXPECT_EQ(get8(kSlot + 16), 30u);
        // The word at +112 chooses the pointer and is then cleared; later the same word is the
        // part's hold flag.
        EXPECT_EQ(get32(kSlot + 108), word == 0 ? 0x060764A8u : 0x060764F8u);
        EXPECT_EQ(get16(kSlot + 24), 0x0600u);
        EXPECT_EQ(get16(kSlot + 98), 0x0100u);
        EXPECT_EQ(get16(kSlot + 112), 0u);
        EXPECT_EQ(get16(kSlot + 124), 10u);
        EXPECT_EQ(get16(kSlot + 114), 1u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        std::vector<u32> order;
        for (const Logged& l : g_log)
            order.push_back(l.to);
        EXPECT_EQ(order, (std::vector<u32>{kOnParent, kProject, kStart}));
        EXPECT_EQ(g_log[2].r5, 0x06069070u);
    }
}

TEST_F(EmitterTest, GroupsByTheParentsPatternWord) {
    struct Case {
        u16 pattern;
        u32 frames;
        size_t children;
        u16 countdown_after; // +122 after the frames
    };
    // For pattern 5, a countdown of 1 left after frame 10 puts the next group on frame 11, five
    // after frame 6.
    const Case cases[] = {
        {5, 10, 2 * 3, 1},  // groups of 3 every 5 frames: frames 1 and 6
        {9, 3, 3 * 5, 1},   // groups of 5 every frame
        {10, 3, 3 * 6, 0},  // a countdown of 0 is not counted
        {0xFFFF, 1, 0, 11}, // negative: no child
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SetUp();
        waiting(c.pattern);
        for (u32 f = 0; f < c.frames; f++)
            frame();
        const std::vector<u32> spawns = calls(kSpawn);
        EXPECT_EQ(spawns.size(), c.children);
        EXPECT_TRUE(std::all_of(spawns.begin(), spawns.end(), [](u32 s) { return s == 0xA8000; }));
        EXPECT_EQ(get16(kSlot + 122), c.countdown_after);
        EXPECT_TRUE(calls(kDraw).empty());
        // Without a spawn nothing has written the child's slot, so there are no fields to compare.
        if (c.children == 0) continue;
        EXPECT_EQ(get32(kChild + 52), 0x00050000u);
        EXPECT_EQ(get32(kChild + 76), 0x00050000u);
        // The child starts 28 units below or above the emitter's own value at +56: 6 + 28 = 34, or
        // 0x22, in the upper half of the long.
        EXPECT_EQ(get32(kChild + 56), 0x00220000u);
        EXPECT_EQ(get32(kChild + 80), 0x00220000u);
    }
}

TEST_F(EmitterTest, ShowBurstPairsDelayedSoundAndEnd) {
    waiting(9);
    // The parent's word at +112 drives the part: 1 starts the show, 2 the hold and 3 the end.
    // Pattern 9 would emit on this frame, yet the show comes first and no child is spawned.
    put16(kParent + 112, 1);
    put32(kEvents, 0x0001);
    frame();
    EXPECT_EQ(get16(kSlot + 20), 1u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get32(kEvents), 0x1001u);
    EXPECT_EQ(calls(kSound), (std::vector<u32>{0x803B}));
    EXPECT_TRUE(calls(kSpawn).empty());
    // The burst, then sub-state 3 in the same call.
    g_log.clear();
    put16(kParent + 112, 0);
    g_randoms = {1};
    frame();
    std::vector<u32> burst;
    // Seven rounds of two children, then seven more with the other directions, make the 28. The
    // comparison is in order, so A and B must alternate.
    for (u32 i = 0; i < 7; i++)
        burst.insert(burst.end(), {0xA5000, 0xB7400});
    for (u32 i = 0; i < 7; i++)
        burst.insert(burst.end(), {0xAD000, 0xB8C00});
    EXPECT_EQ(calls(kSpawn), burst);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    // The late sound's count has already gone from 10 to 9, which shows that sub-state 3 ran in
    // the burst's call.
    EXPECT_EQ(get16(kSlot + 124), 9u);
    EXPECT_EQ(calls(kDraw), (std::vector<u32>{kSlot + 16}));
    // A pair when (r & 31) is 0; the late sound on the tenth frame.
    u32 frames = 1;
    while (calls(kSound).empty() && frames < 20) {
        g_log.clear();
        // 0x20 has its low five bits clear and gives the pair; 0x10 leaves 16 and gives none.
        // frames is raised after the call, so the value fed at 3 shows its pair at 4.
        g_randoms = {frames == 3 ? 0x20u : 0x10u};
        frame();
        frames++;
        if (frames == 4) {
            EXPECT_EQ(calls(kSpawn), (std::vector<u32>{0xB7400, 0xB8C00}));
        } else {
            EXPECT_TRUE(calls(kSpawn).empty()) << frames;
        }
    }
    EXPECT_EQ(frames, 10u);
    EXPECT_EQ(calls(kSound), (std::vector<u32>{0x803C}));
    // Cleared with the sound, so that it plays once.
    EXPECT_EQ(get16(kSlot + 114), 0u);
    // The parent's phase 3: freed, nothing drawn.
    g_log.clear();
    put16(kParent + 112, 3);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(calls(kDraw).empty());
    EXPECT_TRUE(calls(kRandom).empty());
}

TEST_F(EmitterTest, HoldSkipsTheBurstAndDoublesThePairChance) {
    waiting(9);
    put16(kParent + 112, 2);
    frame();
    EXPECT_EQ(get16(kSlot + 112), 1u);
    // The hold loads a long countdown and emits no group, although the countdown was 0 and a group
    // was due.
    EXPECT_EQ(get16(kSlot + 122), 56u);
    EXPECT_TRUE(calls(kSpawn).empty());
    // Shown while held: no burst; a ship at sub-state 4 or more plays sound 24.
    g_log.clear();
    put8(kSlot + 2, 2);
    put8(kParent + 2, 4);
    // The same 0x10 that gave no pair in the show gives one here: under the hold only the low four
    // bits have to be 0.
    g_randoms = {0x10};
    frame();
    EXPECT_EQ(calls(kSound), (std::vector<u32>{24}));
    EXPECT_EQ(calls(kSpawn), (std::vector<u32>{0xB7400, 0xB8C00}));
    // Sub-states above 3 do nothing.
    SetUp();
    put8(kSlot + 2, 4);
    frame();
    EXPECT_TRUE(g_log.empty());
}

} // namespace
} // namespace stv_test
