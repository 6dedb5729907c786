// One-shot animation objects: set-up looks, the pattern count and the wrap
// that frees the slot, the scroll follow, the size override's bounds and
// its overflow, and the script member's record and script end.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

namespace f = p_stv::enemies_f::oneshot;
constexpr u32 kPhaseStep = p_stv::kit_entry::kPhaseStep;
constexpr u32 kDraw = 0x0600E352, kDivide16 = 0x06057B38, kScriptStep = 0x0601417A;
constexpr u32 kWrap = 0x060CF310, kCameraZ = 0x0608DB60;
constexpr u32 kLook = 0x060F4000, kScript = 0x060F4100;

// The phase word as the game's: the wrap flag, the 16-bit sum and the remainder.
void phase_step(SH2Context& ctx) {
    log_call(kPhaseStep, ctx);
    st8(kWrap, 0);
    const u32 limit = (ctx.r[6] * 256) & 0xFFFF;
    u32 w = (ld16(ctx.r[4]) + ctx.r[5]) & 0xFFFF;
    if (w >= limit) {
        w %= limit;
        st8(kWrap, 0xFF);
    }
    st16(ctx.r[4], w);
    ctx.r[0] = w >> 8;
    rts(ctx);
}
// The draw writes its own scale, which the override must replace.
void draw(SH2Context& ctx) {
    log_call(kDraw, ctx);
    st16(ctx.r[4] + 80, 0x4444);
    rts(ctx);
}
void divide16(SH2Context& ctx) {
    log_call(kDivide16, ctx);
    const i64 n = i64(i32(ctx.r[4])) * 65536, d = i32(ctx.r[5]);
    const i64 q = d == 0 ? INT64_MAX : n / d;
    const bool same = (n >= 0) == (d >= 0);
    ctx.r[0] = q > INT32_MAX || q < INT32_MIN || d == 0 ? (same ? 0x7FFFFFFFu : 0x80000000u) : u32(q);
    rts(ctx);
}

class OneShot : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kPhaseStep, phase_step);
        stand_in(kDraw, draw);
        stand_in(kDivide16, divide16);
        put8(kObject, 1);
        put32(kObject + field::kZ, 0x00400000);
        put32(kCameraZ, 0x00C00000);
    }
    void spawn(u32 spawn_word, u32 step_word) {
        put8(kObject + f::kPhase, 0);
        put16(kObject + f::kSpawn, spawn_word);
        put16(kObject + f::kStep, step_word);
    }
    void frame(SH2Fn fn) {
        g_calls.clear();
        run_kit(fn, kObject);
    }
    u32 kind() const { return get8(kObject); }
    u32 pattern() const { return get16(kObject + f::kPattern); }
};

TEST_F(OneShot, SetUpLooks) {
    struct Case {
        SH2Fn fn;
        u32 spawn, kind, colour, table, size, follow;
    } cases[] = {
        {f_06042590, 0x1000, 0xCF, 0x460, 0x06075798, 0, 0},
        {f_06042590, 0x0000, 0xCE, 0x470, 0x06075798, 0, 0},
        {f_06042590, 0xF03F, 0xCF, 0x460, 0x06075798, 0x3F, 0x8000},
        {f_060426EA, 0x1001, 0xDC, 0x7E0, 0x060F1070, 1, 0},
    };
    for (const Case& c : cases) {
        spawn(c.spawn, 0);
        put8(kObject + f::kCredit, 3);
        put8(kObject + f::kHitClass, 4);
        put16(kObject + f::kAccumulator, 0x123);
        frame(c.fn);
        EXPECT_EQ(kind(), c.kind) << std::hex << c.spawn;
        EXPECT_EQ(get16(kObject + f::kColour), c.colour);
        EXPECT_EQ(get16(kObject + f::kBaseColour), c.colour);
        EXPECT_EQ(get32(kObject + f::kPatternTable), c.table);
        EXPECT_EQ(get16(kObject + f::kSpawn), c.size);
        EXPECT_EQ(get16(kObject + f::kFollow), c.follow);
        EXPECT_EQ(get16(kObject + f::kDrawFlags), 0x80u);
        EXPECT_EQ(get8(kObject + f::kCredit) | get8(kObject + f::kHitClass), 0u);
        EXPECT_EQ(get16(kObject + f::kStep), 0x100u);
        EXPECT_EQ(get16(kObject + f::kAccumulator), 0x100u);
        EXPECT_EQ(get8(kObject + f::kPhase), 1u);
    }
}

TEST_F(OneShot, PatternsCountAndTheWrapFrees) {
    spawn(0, 0x8000);
    std::vector<u32> shown;
    for (int call = 1; call <= 16; call++) {
        frame(f_06042590);
        shown.push_back(pattern());
        if (call < 16) {
            EXPECT_EQ(calls_of(kDraw).size(), 1u) << call;
        }
    }
    EXPECT_EQ(shown, (std::vector<u32>{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 1}));
    EXPECT_EQ(kind(), 0u);
    EXPECT_TRUE(calls_of(kDraw).empty());
}

TEST_F(OneShot, StepWordLowByteDropped) {
    spawn(0, 0x01FF);
    for (int call = 1; call < 2048; call++)
        frame(f_06042590);
    EXPECT_EQ(kind(), 0xCEu);
    frame(f_06042590);
    EXPECT_EQ(kind(), 0u);
}

TEST_F(OneShot, OtherPhasesDoNothing) {
    spawn(0, 0);
    put8(kObject + f::kPhase, 2);
    put32(kObject + field::kX, 0x10000);
    put32(kObject + 64, 0x10000);
    for (SH2Fn fn : {f_06042590, f_060426EA, f_06042826}) {
        frame(fn);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kObject + field::kX), 0x10000u);
        EXPECT_EQ(kind(), 1u);
    }
}

TEST_F(OneShot, ScrollFollowAndMove) {
    put32(kScrollStepXYZ, 0x100);
    put32(kScrollStepXYZ + 4, 0x200);
    put32(kScrollStepXYZ + 8, 0x300);
    spawn(0, 0);
    frame(f_060426EA);
    EXPECT_EQ(get32(kObject + 64), 0x100u);
    EXPECT_EQ(get32(kObject + 72), 0x300u);
    EXPECT_EQ(get32(kObject + field::kX), 0x100u);
    EXPECT_EQ(get32(kObject + field::kZ), 0x00400000u); // z never moves
    spawn(0x8000, 0);
    put32(kObject + 64, 0);
    put32(kObject + field::kX, 0);
    frame(f_060426EA);
    EXPECT_EQ(get32(kObject + 64), 0u);
}

TEST_F(OneShot, SizeOverrideBounds) {
    struct Case {
        SH2Fn fn;
        u32 size, camera_z, want;
    } cases[] = {
        {f_06042590, 63, 0x00C00000, 0x4444},
        {f_06042590, 64, 0x00C00000, 0x80},       // 64 * 2^24 / 128.0
        {f_06042590, 384, 0x00C00000, 0x300},      // 1.5 / 128.0
        {f_06042590, 64, 0x40500000, 1},          // a quotient with low half 0
        {f_060426EA, 64, 0x00400000, 0xFFFF},     // depth 0: the overflow value
    };
    for (const Case& c : cases) {
        spawn(c.size, 0);
        put32(kCameraZ, c.camera_z);
        frame(c.fn);
        EXPECT_EQ(get16(kObject + f::kScaleX), c.want) << c.size << " " << std::hex << c.camera_z;
        EXPECT_EQ(get16(kObject + f::kScaleY), c.want == 0x4444 ? 0u : c.want) << c.size;
    }
}

class ScriptMember : public OneShot {
  protected:
    void SetUp() override {
        OneShot::SetUp();
        put32(kObject + f::kAppearance, kLook);
        put8(kLook + 0, 0x9C);
        put32(kLook + 4, 0x06071234);
        put16(kLook + 8, 0x0321);
        put16(kLook + 10, 0x0055);
        put32(kLook + 12, kScript);
        put16(kLook + 16, 0x8000);
        put_words(kScript, {3, 0x0500, 4, 0x0500});
    }
};

TEST_F(ScriptMember, SetUpFromTheRecord) {
    spawn(0, 0);
    frame(f_06042826);
    EXPECT_EQ(kind(), 0xE1u);
    EXPECT_EQ(get16(kObject + f::kDrawFlags), 0x9Cu);
    EXPECT_EQ(get32(kObject + f::kPatternTable), 0x06071234u);
    EXPECT_EQ(get16(kObject + f::kColour), 0x321u);
    EXPECT_EQ(get16(kObject + f::kBaseColour), 0x321u);
    EXPECT_EQ(get16(kObject + f::kSpeed), 0x55u);
    EXPECT_EQ(get16(kObject + f::kSpawn), 0x8000u); // negative: never overridden
    EXPECT_EQ(get16(kObject + f::kScaleX), 0x4444u);
    EXPECT_EQ(pattern(), 3u);
    EXPECT_EQ(calls_of(kDraw).size(), 1u);
    // Size 64 keeps the draw's scale in this member; 65 is overridden.
    for (auto [size, want] : {std::pair{64u, 0x4444u}, {65u, 0x82u}}) {
        spawn(size, 0);
        frame(f_06042826);
        EXPECT_EQ(get16(kObject + f::kScaleX), want) << size;
    }
}

TEST_F(ScriptMember, EndsWithoutRecordOrAtNegativeStep) {
    put32(kObject + f::kAppearance, 0);
    spawn(0, 0);
    frame(f_06042826);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(get8(kObject + f::kPhase), 0u);
    EXPECT_TRUE(g_calls.empty());

    put8(kObject, 1);
    put32(kObject + f::kAppearance, kLook);
    put_words(kScript, {3, 0x0580}); // flags bit 7
    spawn(0, 0);
    frame(f_06042826);
    EXPECT_EQ(kind(), 0u);
    EXPECT_TRUE(calls_of(kDraw).empty());
}

} // namespace
} // namespace kit_test
