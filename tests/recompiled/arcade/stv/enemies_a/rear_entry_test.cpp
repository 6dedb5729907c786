// The rear-entry enemy: its side and edge at set-up (and the random draws
// that choose them), the held script, the sway, the reference-depth tests
// of its recession, the turn with its banking, and leaving the view.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kHitPointsFill = entry::kProgressHitPoints, kStart = entry::kAnimationStart;
constexpr u32 kProject = 0x0600BEF8, kStep = entry::kAnimationStep, kMove = entry::kMoveWithExtra;
constexpr u32 kMoveXY = entry::kMoveXYExtra, kDecay = entry::kExtraDecay, kView = 0x0602E23A;
constexpr u32 kFragment = 0x0602826E, kDistance = 0x06027F88, kRange = entry::kDepthRangeFlag;
constexpr u32 kSprite = 0x0600E352, kShadow = 0x0602DE2C, kHandOver = 0x06005F68, kHits = 0x06024826;
constexpr u32 kSteerX = entry::kSteerX, kSteerY = entry::kSteerY, kCap = entry::kSpeedCap;
constexpr u32 kEntry = 0x060C1000;
constexpr u32 kFragmentSlot = 0x0607B9C0 + 330 * 0xC0;
constexpr u32 kDirX = 0x0604C550;

class RearEntryTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kHitPointsFill>();
        record<kStart>();
        record<kProject>();
        record<kStep>();
        record<kMove>();
        record<kMoveXY>();
        record<kDecay>();
        record<kView>();
        record<kFragment>();
        record<kDistance>();
        record<kRange>();
        record<kSprite>();
        record<kShadow>();
        record<kHandOver>();
        record<kHits>();
        record<kSteerX>();
        record<kSteerY>();
        record<kCap>();
        put8(kSlot, 0x90);
        put32(kLinkedEntryPointer, kEntry);
        put16(kSlot + slot::kWord70, 0x40); // never fires, unless a case says so
    }
    void go(u32 phase) {
        g_calls.clear();
        g_log.random.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(f_0602ACBA);
    }
};

// Random numbers handed out in the order a test lists them.
std::deque<u32> g_numbers;
void listed_random(SH2Context& ctx) {
    ctx.r[0] = g_numbers.empty() ? 0 : g_numbers.front();
    if (!g_numbers.empty()) g_numbers.pop_front();
    g_log.random.push_back(ctx.r[0]);
    rts(ctx);
}

TEST_F(RearEntryTest, SetUpSides) {
    struct Case {
        const char* name;
        u32 x;
        std::deque<u32> numbers; // height, [side], edge, target, [countdown]
        u16 fire_word;
        bool left;
    };
    const Case cases[] = {
        {"x 0, odd number: left", 0, {0x00050000, 1, 0x00030000, 0x00440000}, 0xFFFF, true},
        {"x 0, even number: right", 0, {0x00050000, 2, 0x00030000, 0x00440000}, 0xFFFF, false},
        {"negative x keeps the left", 0x80000000, {0x00050000, 0x00030000, 0x00440000, 0x21}, 3, true},
        {"positive x keeps the right", 1, {0x00050000, 0x00030000, 0x00440000}, 0xFFFF, false},
    };
    stand_in(entry::kRandom, listed_random);
    put32(0x0608DA98, 0xFF000000);
    put32(0x0608DAA0, 0x01000000);
    put32(0x0608DB60, 0x00400000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kDiverFireDelays, c.fire_word);
        put16(kSlot + slot::kWord70, 0);
        put8(kSlot + slot::kIntervalCounter, 0x55);
        put_point(kSlot + slot::kX, c.x, 0x00100000, 0);
        g_numbers = c.numbers;
        go(0);
        EXPECT_TRUE(g_numbers.empty()) << "every listed number drawn";
        EXPECT_EQ(g_log.random.size(), c.numbers.size());
        EXPECT_EQ(get32(kSlot + slot::kY), 0x00150000u);
        EXPECT_EQ(get32(kSlot + slot::kX), c.left ? 0xFF030000u : 0x00FD0000u);
        EXPECT_EQ(get32(kSlot + slot::kOffsetX), c.left ? 0xFF440000u : 0x00BC0000u);
        EXPECT_EQ(g_calls[1].r5, c.left ? kRearLeftScript : kRearRightScript);
        EXPECT_EQ(get32(kSlot + slot::kZ), 0x003F0000u);
        EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
        EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), c.fire_word == 3 ? (0x21u + 3) & 31 : 0x55u);
        EXPECT_EQ(get16(kSlot + slot::kWord70), c.fire_word == 3 ? 0u : 0x40u);
        EXPECT_EQ(called(), (std::vector<u32>{kHitPointsFill, kStart, kProject}));
    }
}

TEST_F(RearEntryTest, Recede) {
    struct Case {
        const char* name;
        u32 pattern, z, mode, depth, step, flags;
        bool stepped;
        u32 phase_after;
        std::vector<u32> middle; // calls between the decay and the shadow
    };
    const Case cases[] = {
        {"pattern 25 above 7.0, mode set: held", 25, 0x00700001, 2, 0x80000000, 0, 0, false, 1, {kRange, kSprite}},
        {"pattern 25 at 7.5, mode 0: stepped", 25, 0x00780000, 0, 0x80000000, 0, 0, true, 1, {kRange, kSprite}},
        {"pattern 25 above 7.5, mode 0: held", 25, 0x00780001, 0, 0x80000000, 0, 0, false, 1, {kRange, kSprite}},
        {"script end: phase 2, frame goes on", 1, 0, 0, 0x80000000, 0xFFFFFF90, 0x90, true, 2, {kRange, kSprite}},
        {"beyond the depth within 16.0: fragment", 1, 0xFF000000, 1, 0xFF0FFFFF, 0, 0, true, 1, {kFragment}},
        {"beyond by 16.0 or more: nothing", 1, 0xFF000000, 1, 0xFF100001, 0, 0, true, 1, {}},
    };
    put16(kDirX + 2 * 0x20, 0x0123); // index (2 x -0x70) & 0xFF
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + slot::kPattern, c.pattern);
        put32(kSlot + slot::kZ, c.z);
        put16(kEntry + 0xB0, c.mode);
        put32(kEntry + 32, c.depth);
        put8(kSlot + 0x13, c.flags);
        put32(kSlot + slot::kVelocityX, 0x10);
        put32(kSlot + slot::kOffsetY, 0);
        g_results[kStep] = {c.step};
        go(1);
        std::vector<u32> want;
        if (c.stepped) want.push_back(kStep);
        want.push_back(kMove);
        want.push_back(kDecay);
        want.insert(want.end(), c.middle.begin(), c.middle.end());
        for (u32 a : {kShadow, kHits})
            want.push_back(a);
        EXPECT_EQ(called(), want);
        EXPECT_EQ(get8(kSlot + object::kPhase), c.phase_after);
        EXPECT_EQ(get32(kSlot + slot::kOffsetY), c.phase_after == 2 ? 0xFE000000u : 0u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityX), c.flags ? 0x10u + 0x1230 : 0x10u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0xFFFF0000u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0xFFFD0000u);
        if (!c.middle.empty() && c.middle[0] == kFragment) {
            EXPECT_EQ(g_calls[3], (Call{kFragment, kSlot + slot::kRecord, kDiverFragment, 0x140, 0x40}));
        }
    }
}

TEST_F(RearEntryTest, SecondFragmentGetsItsWords) {
    put16(kSlot + slot::kPattern, 1);
    put32(kSlot + slot::kZ, 0xFF000000);
    put16(kEntry + 0xB0, 0);
    put32(kEntry + 32, 0xFF000001);
    g_results[kFragment] = {kFragmentSlot};
    go(1);
    EXPECT_EQ(g_calls[3].r5, kRearFragment);
    EXPECT_EQ(get16(kFragmentSlot + slot::kSpeed), 0x300u);
    EXPECT_EQ(get16(kFragmentSlot + slot::kWord70), 0x100u);
}

TEST_F(RearEntryTest, TurnAndLeave) {
    struct Case {
        const char* name;
        u32 vx, view, game_flags;
        u32 phase_after, pattern;
        std::vector<u32> tail;
    };
    const Case cases[] = {
        {"banks by -0.5: entry 15", 0xFFFF8000, 0, 0, 2, 0x0F, {kRange, kSprite, kShadow, kHits}},
        {"banks by +3.0: entry 19", 0x00030000, 0, 0, 2, 0x13, {kRange, kSprite, kShadow, kHits}},
        {"left the view", 0, 1, 0, 3, 0x77, {}},
        {"game flag: explosion after the draw", 0, 0, 0x0200, 2, 0x10, {kRange, kSprite, kShadow, kHandOver}},
    };
    for (u32 k = 0; k < 33; k++)
        put16(kRearBanking + 2 * k, k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(0x060BD9A0, c.game_flags);
        put32(kSlot + slot::kVelocityX, c.vx);
        put32(kSlot + slot::kVelocityZ, 0xFFFD0000);
        put16(kSlot + slot::kPattern, 0x77);
        g_results[kView] = {c.view};
        go(2);
        std::vector<u32> want{kSteerX, kSteerY, kCap, kMoveXY, kDecay, kView};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(called(), want);
        EXPECT_EQ(g_calls[2].r5, 0x30000u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0u);
        EXPECT_EQ(get8(kSlot + object::kPhase), c.phase_after);
        EXPECT_EQ(get16(kSlot + slot::kPattern), c.pattern);
    }
    go(3);
    EXPECT_EQ(get8(kSlot), 0u);
    put8(kSlot, 0x90);
    go(4);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kSlot), 0x90u);
}

} // namespace
} // namespace enemies_test
