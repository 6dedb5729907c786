// The stage's layer scripts: the opening layer's seven steps with their strict
// thresholds and countdowns, and the passing layers' shadow hand-over, fade
// by depth and retirement.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kEntry = 0x060A0140, kNbg0Entry = 0x060A0280;
constexpr u32 kShadowScreens = 0x0605E598, kShadowEntry = 0x060155A4, kConfigure = 0x0605EFC4;
constexpr u32 kCycles = 0x0605F908, kPriority = 0x0605E920, kNextLayer = 0x060E0E40;
constexpr u32 kFindEntry = 0x060238F0, kWhole = 0x0605B2FC, kRatio = 0x0605D6D2;
constexpr u32 kShadowFlag = 0x060C553C, kSpeed = 0x06090100;
constexpr u32 kCcctl = 0x060D949C + 12, kChanged = 0x060D94DC;
constexpr u32 kShared = 0x0606D954;

class LayerScriptTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kShadowScreens, recorder<kShadowScreens>);
        stand_in(kShadowEntry, recorder<kShadowEntry>);
        stand_in(kConfigure, recorder<kConfigure>);
        stand_in(kCycles, recorder<kCycles>);
        stand_in(kPriority, recorder<kPriority>);
        stand_in(kNextLayer, recorder<kNextLayer>);
        stand_in(kFindEntry, recorder<kFindEntry>);
        stand_in(kRatio, recorder<kRatio>);
        answers()[kFindEntry] = kNbg0Entry;
        put16(kEntry, 0x8000);
    }
    // Runs the script once with the step byte and y position given.
    void step(SH2Fn fn, u32 control) {
        log().clear();
        put8(kEntry + 0xBD, control);
        run(fn, kEntry);
    }
};

TEST_F(LayerScriptTest, OpeningStepsWaitForStrictThresholds) {
    struct Case {
        const char* name;
        u8 control;
        u32 y;
        bool advances;
    };
    const Case cases[] = {
        {"step 0 always", 0x80, 0, true},
        {"climb at 1184 waits", 0x81, 0x04A00000, false},
        {"climb past 1184", 0x81, 0x04A00001, true},
        {"drop at 384 waits", 0x83, 0x01800000, false},
        {"drop below 384", 0x83, 0x017FFFFF, true},
        {"stop at 1920 waits", 0x85, 0x07800000, false},
        {"stop past 1920", 0x85, 0x07800001, true},
        {"step 7 does nothing", 0x87, 0x7FFFFFFF, false},
        {"step 127 does nothing", 0xFF, 0x7FFFFFFF, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put32(kEntry + 28, k.y);
        put32(kEntry + 56, 0x1111);
        step(p_stg_c::f_060E0474, k.control);
        EXPECT_EQ(get8(kEntry + 0xBD), u32(u8(k.control + (k.advances ? 1 : 0))));
    }
    EXPECT_EQ(get32(kEntry + 56), 0x1111u);
}

TEST_F(LayerScriptTest, OpeningClimbThenEasesOnThe301stCall) {
    put32(kEntry + 28, 0x04A00001);
    step(p_stg_c::f_060E0474, 0x81);
    EXPECT_EQ(get32(kEntry + 64), 0xFFFFE000u);
    EXPECT_EQ(get32(kEntry + 76), 0x00002000u);
    EXPECT_EQ(get16(kEntry + 0xC8), 300u);
    for (int i = 0; i < 300; ++i)
        run(p_stg_c::f_060E0474, kEntry);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x82u);
    run(p_stg_c::f_060E0474, kEntry);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x83u);
    EXPECT_EQ(get16(kEntry + 0xC8), 0xFFFFu);
    const std::pair<u32, u32> eased[] = {{60, 0x00008000}, {64, 0xFFF80000}, {68, 0xFFFF8000},
                                         {72, 0x300},      {76, 0x800},      {80, 0x200}};
    for (const auto& [field, value] : eased)
        EXPECT_EQ(get32(kEntry + field), value) << field;
}

TEST_F(LayerScriptTest, OpeningHandsTheShadowToNbg1) {
    put8(kShadowFlag, 0x77);
    put32(kEntry + 28, 0);
    step(p_stg_c::f_060E0474, 0x83);
    EXPECT_EQ(get8(kShadowFlag), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kShadowEntry});
    EXPECT_EQ(log()[0].r4, 8u);
    step(p_stg_c::f_060E0474, 0x84);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kShadowFlag), 0u);
    run(p_stg_c::f_060E0474, kEntry);
    EXPECT_EQ(order(), std::vector<u32>{kShadowScreens});
    EXPECT_EQ(log()[0].r4, 8u);
    EXPECT_EQ(get8(kShadowFlag), 0xFFu);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x85u);
    EXPECT_EQ(get16(kEntry + 0xC8), 0xFFFFu);
}

TEST_F(LayerScriptTest, OpeningStopStepClearsOnlyYAndZMotion) {
    for (u32 f : {48u, 52u, 56u, 60u, 64u, 68u, 72u, 76u, 80u})
        put32(kEntry + f, 0x100 + f);
    put32(kEntry + 28, 0x07800001);
    step(p_stg_c::f_060E0474, 0x85);
    for (u32 f : {52u, 56u, 64u, 68u, 76u, 80u})
        EXPECT_EQ(get32(kEntry + f), 0u) << f;
    for (u32 f : {48u, 60u, 72u})
        EXPECT_EQ(get32(kEntry + f), 0x100 + f) << f;
}

TEST_F(LayerScriptTest, OpeningLastStepSetsUpTheNextLayerAndFreesItself) {
    put32(kEntry + 0xC0, 0x060E0474);
    step(p_stg_c::f_060E0474, 0x86);
    EXPECT_EQ(order(), (std::vector<u32>{kConfigure, kCycles, kPriority, kPriority, kNextLayer}));
    EXPECT_EQ(log()[0].r4, 4u);
    EXPECT_EQ(log()[0].r5, kShared);
    EXPECT_EQ(log()[1].r4, 0x060E726Cu);
    EXPECT_EQ((std::pair{log()[2].r4, log()[2].r5}), (std::pair{4u, 3u}));
    EXPECT_EQ((std::pair{log()[3].r4, log()[3].r5}), (std::pair{8u, 4u}));
    EXPECT_EQ(get8(kEntry + 0xBD), 0u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0u);
    EXPECT_EQ(get16(kEntry), 0u);
}

class LayerFadeTest : public LayerScriptTest {
  protected:
    // Depth before the call and the speed that moves it.
    void at(u32 id, u32 depth, u32 speed = 0) {
        put16(kEntry + 2, id);
        put32(kEntry + 32, depth);
        put32(kSpeed, speed);
    }
};

TEST_F(LayerFadeTest, RatioFollowsTheDepthAfterTheAdvance) {
    struct Case {
        const char* name;
        u32 depth, speed;
        bool fades;
        u32 ratio;
    };
    const Case cases[] = {
        {"at -16.0 nothing", 0xFFF00000, 0, false, 0},
        {"just above -16.0", 0xFFF00001, 0, true, 0},
        {"just below 0", 0xFFFF0000, 0, true, 0},
        {"exactly 0, the fade path", 0, 0, true, 0},
        {"speed carries it to 8.0", 0x00070000, 0x00010000, true, 2},
        {"127.99", 0x007FFFFF, 0, true, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        at(8, k.depth, k.speed);
        step(p_stg_c::f_060E0630, 0x83);
        const u32 z = k.depth + k.speed;
        EXPECT_EQ(get32(kEntry + 44), k.depth);
        EXPECT_EQ(get32(kEntry + 32), z);
        ASSERT_EQ(order(), k.fades ? std::vector<u32>{kRatio} : std::vector<u32>{});
        if (k.fades) {
            EXPECT_EQ(log().back().r4, 8u);
            EXPECT_EQ(log().back().r5, k.ratio);
        }
        EXPECT_EQ(get16(kEntry), 0x8000u);
    }
}

TEST_F(LayerFadeTest, RetirementSetsPrioritiesByScreenAndFreesTheEntry) {
    struct Case {
        const char* name;
        u32 id, nbg0_choice;
        std::vector<std::pair<u32, u32>> priorities;
        u16 ccctl;
    };
    const Case cases[] = {
        {"NBG0", 4, 1, {{4, 3}, {8, 4}}, 0x0FFE},
        {"NBG1 beside a shown NBG0", 8, 1, {{4, 4}, {8, 3}}, 0x0FFD},
        {"NBG1 beside NBG0 choice 0", 8, 0, {{4, 3}, {8, 2}}, 0x0FFD},
        {"another screen", 16, 1, {}, 0x0FFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put16(kNbg0Entry + 0xB0, k.nbg0_choice);
        put16(kCcctl, 0x0FFF);
        put8(kChanged, 0);
        put16(kEntry, 0x8000);
        put32(kEntry + 0xC0, 0x060E0630);
        at(k.id, 0x007F0000, 0x00010000); // reaches 128.0 exactly
        step(p_stg_c::f_060E0630, 0x83);
        std::vector<std::pair<u32, u32>> priorities;
        for (const Call& c : log())
            if (c.address == kPriority) priorities.push_back({c.r4, c.r5});
        EXPECT_EQ(priorities, k.priorities);
        EXPECT_EQ(get16(kCcctl), k.ccctl);
        EXPECT_EQ(get8(kChanged), k.id == 16 ? 0u : 0x80u);
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log().back().address, kConfigure);
        EXPECT_EQ(log().back().r4, k.id);
        EXPECT_EQ(log().back().r5, kShared);
        EXPECT_EQ(get8(kEntry + 0xBD), 0u);
        EXPECT_EQ(get32(kEntry + 0xC0), 0u);
        EXPECT_EQ(get16(kEntry), 0u);
    }
}

TEST_F(LayerFadeTest, ShadowGoesToTheOtherLayerOnceTheOldDepthIsPositive) {
    struct Case {
        u32 id, other;
    };
    for (const Case k : {Case{4, 8}, Case{8, 4}}) {
        SCOPED_TRACE(k.id);
        put8(kShadowFlag, 0x55);
        at(k.id, 0, 0x00010000); // positive only after this call's advance
        step(p_stg_c::f_060E0630, 0x81);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
        EXPECT_EQ(get8(kShadowFlag), 0x55u);
        log().clear();
        run(p_stg_c::f_060E0630, kEntry);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x82u);
        EXPECT_EQ(get8(kShadowFlag), 0u);
        ASSERT_GE(log().size(), 2u);
        EXPECT_EQ((std::pair{log()[0].address, log()[0].r4}), (std::pair{kShadowScreens, k.other}));
        EXPECT_EQ((std::pair{log()[1].address, log()[1].r4}), (std::pair{kShadowEntry, k.other}));
        run(p_stg_c::f_060E0630, kEntry);
        EXPECT_EQ(get8(kShadowFlag), 0u);
        run(p_stg_c::f_060E0630, kEntry);
        EXPECT_EQ(get8(kShadowFlag), 0xFFu);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x83u);
        EXPECT_EQ(get16(kEntry + 0xC8), 0xFFFFu);
    }
}

TEST_F(LayerFadeTest, OtherScreenOnlyClearsTheShadowFlag) {
    put8(kShadowFlag, 0x55);
    at(16, 0x00010000);
    step(p_stg_c::f_060E0630, 0x81);
    EXPECT_EQ(get8(kShadowFlag), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kRatio});
}

} // namespace
} // namespace stg_c_test
