// The emitter selector (choice, handler in the stack copy, arguments) and
// the frame-plane effects: set-up, frame choice, removal tests, the box
// test and drift, the first-frames flag, the size override and the
// lifetimes in frames.
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kNearPlane = 0x06044F86, kBanded = 0x0604505A, kSecondPlane = 0x06045506;
constexpr u32 kLink = 0x060136A4, kOnOwn = 0x06013728, kOnCurrent = 0x060421E6, kRandom = 0x06058176;
constexpr u32 kInView = 0x0604AF96, kDraw = 0x0600E352, kBandDraw = 0x0600E0C0, kDivide = 0x06057B38;
constexpr u32 kStage = 0x0608DB9C, kCameraZ = 0x0608DB60, kWrap = 0x060CF310;
const u32 kEmitter = enemies_test::slot(20);

inline u32 g_r7 = 0;
template <u32 Target> void emitter_stand_in(SH2Context& ctx) {
    log_call(Target, ctx);
    g_r7 = ctx.r[7];
    ctx.r[0] = 0x77;
    rts(ctx);
}

class Selector : public PartsTest {};

TEST_F(Selector, ChoosesByStageThenKind) {
    stand_in(kNearPlane, emitter_stand_in<kNearPlane>);
    stand_in(kBanded, emitter_stand_in<kBanded>);
    stand_in(kSecondPlane, emitter_stand_in<kSecondPlane>);
    put32(kLinkedEntryPointer, entry_at(1));
    struct Case {
        u32 stage, kind, emitter, handler;
    } cases[] = {{5, 1, kSecondPlane, 0x06045706},
                 {3, 1, kBanded, 0x060453AC},
                 {3, 0, kNearPlane, 0x06045106},
                 {3, 6, kNearPlane, 0x06045106}};
    for (const Case& c : cases) {
        put32(kStage, c.stage);
        put16(entry_at(1) + 0xB0, c.kind);
        g_calls.clear();
        for (u32 i = 0; i < 9; i++)
            push(ctx, 0x11111111 * (9 - i)); // the caller's stack copy
        const u32 copy = ctx.r[15];
        EXPECT_EQ(run_kit(f_06044F0A, kEmitter, 0x800, kValue, 0x4242), 0x77u);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].target, c.emitter);
        EXPECT_EQ(get32(copy + 24), c.handler);
        EXPECT_EQ(get32(copy + 20), 0x66666666u); // the rest of the copy untouched
        const Call& e = g_calls[0];
        EXPECT_EQ(e.r4, kEmitter);
        if (c.emitter == kSecondPlane) {
            EXPECT_EQ(e.r5, kValue);
            EXPECT_EQ(e.r6, copy);
            EXPECT_EQ(g_r7, copy - 12);
            EXPECT_EQ(get16(copy - 12), 0u);
        } else if (c.emitter == kBanded) {
            EXPECT_EQ(e.r5, kValue);
            EXPECT_EQ(e.r6, copy);
            EXPECT_EQ(g_r7, 0x4242u);
        } else {
            EXPECT_EQ(e.r5, 0x800u);
            EXPECT_EQ(e.r6, kValue);
            EXPECT_EQ(g_r7, copy);
        }
        ctx.r[15] += 36;
    }
}

class PlaneEffects : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        for (auto [target, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kLink, per_target<kLink>}, {kOnOwn, per_target<kOnOwn>}, {kOnCurrent, per_target<kOnCurrent>},
                 {kRandom, per_target<kRandom>}, {kInView, per_target<kInView>}, {kDraw, per_target<kDraw>},
                 {kBandDraw, per_target<kBandDraw>}, {kDivide, per_target<kDivide>}})
            stand_in(target, fn);
        put32(kLinkedEntryPointer, entry_at(1));
        put32(kSecondFrameEntry, entry_at(2));
        put32(kPart + 0xA0, entry_at(3));
        put32(entry_at(1) + entry::kDepth, 0xFFE00000);
        put32(entry_at(2) + entry::kDepth, 0xFFD00000);
        put32(entry_at(3) + entry::kDepth, 0xFFC00000);
        put32(kCameraZ, 0x00400000);
        put32(kPart + part::kZ, 0x00100000);
        put8(kPart, 1);
    }
    // Calls until the slot is freed; the number of draws of the given target.
    size_t lifetime(SH2Fn fn, u32 draw) {
        size_t draws = 0;
        for (int n = 0; n < 100 && get8(kPart) != 0; n++) {
            g_calls.clear();
            run_kit(fn, kPart);
            draws += calls_of(draw).size();
        }
        return draws;
    }
};

TEST_F(PlaneEffects, BehindEmitterSetUpAndFrames) {
    put16(kPart + part::kSpawnWord, 0xA0C0);
    put16(kPart + part::kWord114, 0); // detached from the start
    put16(kPart + part::kExtraX, 255);
    g_by_target[kRandom] = {0x18000 * 3 + 0x9000};
    g_by_target[kDivide] = {0x00010003};
    run_kit(f_06045106, kPart);
    EXPECT_EQ(get8(kPart), 0xCEu);
    EXPECT_EQ(get8(kPart + part::kPhase), 1u);
    EXPECT_EQ(get16(kPart + part::kColour), 0xA470u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0x00C0u);
    EXPECT_EQ(get32(kPart + 72), 0x9000u);
    EXPECT_EQ(get32(kPart + 0xB8), 0x00500000u << 4); // own entry (kind 0): 5.0 above it
    EXPECT_EQ(get16(kPart + 124), 1u);
    EXPECT_EQ(get32(kPart + 0x88), entry_at(3) + 0xB0);
    EXPECT_EQ(calls_of(kOnOwn).size(), 1u);
    EXPECT_EQ(get32(kPart + part::kStepZ), 0x9000u); // drifted in the first step
    EXPECT_EQ(get16(kPart + 100), 1u);               // first frames: below 2.0
    EXPECT_EQ(get16(kPart + part::kScale), 3u);      // the size 0xC0 over the depth
    ASSERT_EQ(calls_of(kDivide).size(), 1u);
    EXPECT_EQ(calls_of(kDivide)[0].r4, 0xC000u);
    // Drawn 23 times in all, removed on the 24th call.
    EXPECT_EQ(lifetime(f_06045106, kDraw), 22u);
    EXPECT_EQ(get16(kPart + 116), 0u);
    EXPECT_EQ(get16(kPart + part::kDrawFlags), 0x180u);
}

TEST_F(PlaneEffects, BehindEmitterRemovalsAndBox) {
    // No entry with id 4: removed, no random drawn.
    g_by_target[kLink] = {0xFFFFFFFF};
    run_kit(f_06045106, kPart);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_TRUE(calls_of(kRandom).empty());
    // The current entry when the own one is not of kind 0; depth limits.
    struct Case {
        u32 depth;
        bool kept;
    } cases[] = {{0xFC000000, true}, {0xFBFFFFFF, false}};
    for (const Case& c : cases) {
        put8(kPart, 1);
        put8(kPart + part::kPhase, 0);
        put16(entry_at(3) + 0xB0, 2);
        put32(entry_at(1) + entry::kDepth, c.depth);
        put16(kPart + part::kWord114, 0x0001);
        g_calls.clear();
        run_kit(f_06045106, kPart);
        EXPECT_EQ(get8(kPart) != 0, c.kept) << std::hex << c.depth;
        EXPECT_EQ(get16(kPart + 124), 0u);
        EXPECT_EQ(get32(kPart + part::kZ), c.depth);
    }
    // Attached: kept within the box beside the emitter, detached outside.
    put32(kPart + part::kParent, kEmitter);
    put32(kEmitter + part::kX, 0x00100000);
    put32(kPart + part::kOffsetX, 0x00010000);
    put32(kPart + 0xB0, 0x00020000);
    put32(kPart + 0xB4, 0x00020000);
    put16(entry_at(1) + 0xB0, 0);
    for (u32 x : {0x00130000u, 0x00140000u}) {
        put8(kPart, 0xCE);
        put8(kPart + part::kPhase, 1);
        put16(kPart + part::kWord114, 0x0011);
        put32(kPart + part::kX, x);
        put32(kPart + part::kStepZ, 0);
        run_kit(f_06045106, kPart);
        EXPECT_EQ(get16(kPart + part::kWord114), x == 0x00130000u ? 0x0011u : 0x0010u) << std::hex << x;
        EXPECT_EQ(get32(kPart + part::kStepZ), 0u); // no drift in the detaching frame
    }
    // The chosen kind word turning non-zero removes it after placing, undrawn.
    put8(kPart, 0xCE);
    put8(kPart + part::kPhase, 1);
    put32(kPart + 0x88, entry_at(1) + 0xB0);
    put16(entry_at(1) + 0xB0, 6);
    g_calls.clear();
    run_kit(f_06045106, kPart);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_TRUE(calls_of(kDraw).empty());
}

TEST_F(PlaneEffects, EightPatternEffectOnKindOne) {
    put16(entry_at(1) + 0xB0, 1);
    put32(entry_at(1) + entry::kDepth, 0xFFFF0000);
    for (u32 random : {8u, 9u}) {
        put8(kPart, 1);
        put8(kPart + part::kPhase, 0);
        put32(kPart + part::kZ, 0xFFFC0000);
        g_by_target[kRandom] = {random};
        g_calls.clear();
        run_kit(f_060453AC, kPart);
        EXPECT_EQ(get16(kPart + part::kDrawFlags), random == 8 ? 0x1080u : 0x80u);
        EXPECT_EQ(get32(kPart + 0xB8), 24u * 0x30000);
        EXPECT_EQ(get16(kPart + part::kColour), 0x460u);
        EXPECT_EQ(calls_of(kDraw).size(), 1u);
    }
    EXPECT_EQ(lifetime(f_060453AC, kDraw), 30u); // 31 draws with the first call
    // Kind word no longer 1, or the depth above -1.0: removed undrawn.
    for (auto [kind, depth] : {std::pair<u32, u32>{0, 0xFFFF0000}, {1, 0xFFFF0001}}) {
        put8(kPart, 0xCF);
        put8(kPart + part::kPhase, 1);
        put16(kPart + 122, 0);
        put16(entry_at(1) + 0xB0, kind);
        put32(entry_at(1) + entry::kDepth, depth);
        g_calls.clear();
        run_kit(f_060453AC, kPart);
        EXPECT_EQ(get8(kPart), 0u);
        EXPECT_TRUE(calls_of(kDraw).empty());
    }
}

TEST_F(PlaneEffects, ThirteenPatternEffectToSecondPlane) {
    put32(kPart + part::kZ, 0xFFD00000); // on the second plane: +0xB8 = 0
    put16(kPart + part::kWord114, 1);
    put16(kPart + part::kSpawnWord, 0x200);
    put16(kPart + part::kExtraX, 255);
    put32(entry_at(2) + entry::kDepth, 0xFFD00000);
    put8(kPart + part::kPhase, 1); // as the activation leaves it
    g_by_target[kDivide] = {0x00010002};
    run_kit(f_06045706, kPart);
    EXPECT_EQ(get8(kPart), 0xDCu);
    EXPECT_EQ(get8(kPart + part::kPhase), 2u);
    EXPECT_EQ(get16(kPart + part::kDrawFlags), 0x180u);
    EXPECT_EQ(get32(kPart + part::kFrameTable), 0x060F1070u);
    EXPECT_EQ(get32(kPart + 0xB8), 0u);
    ASSERT_EQ(calls_of(kBandDraw).size(), 1u);
    EXPECT_EQ(calls_of(kBandDraw)[0].r5, get32(kPart + part::kZ) - 0x60000);
    EXPECT_EQ(calls_of(kDivide)[0].r5, 0x00400000u); // camera z + 0
    EXPECT_EQ(get16(kPart + part::kScale), 2u);
    EXPECT_EQ(lifetime(f_06045706, kBandDraw), 50u); // 51 draws with the first call
    EXPECT_TRUE(calls_of(kRandom).empty());
}

} // namespace
} // namespace kit_test
