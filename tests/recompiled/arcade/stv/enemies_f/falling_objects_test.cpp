// The falling objects: the set-up's five draws and fields, a landing in the
// first call, the pitch test and the bounce, the sinking case, the side
// tests and the end at the fourth landing. The kit's own spawners are stood
// in so that only their calls show.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

namespace f = p_stv::enemies_f::faller;
namespace k = p_stv::kit_entry;
constexpr u32 kBanded = 0x0604505A, kSurface = 0x06044F86, kSecondSpawner = 0x06045506;
constexpr u32 kDraw = 0x0600DBAE, kScreen = 0x0600BEF8;

struct Answer {
    static inline u32 bounce_speed = 0x55555;
    static inline u32 out_of_view = 0;
};
void fall_step(SH2Context& ctx) {
    log_call(k::kFallStep, ctx);
    const u32 v = ld32(ctx.r[5]) + ld32(ctx.r[4]);
    if (i32(v) > 0) {
        st32(ctx.r[5], v);
        st32(ctx.r[4], ld32(ctx.r[4]) - 0x3EB8);
        ctx.r[0] = 0;
    } else {
        st32(ctx.r[4], 0);
        st32(ctx.r[5], 0);
        ctx.r[0] = 1;
    }
    rts(ctx);
}
template <u32 Target, u32* Value> void fixed(SH2Context& ctx) {
    log_call(Target, ctx);
    ctx.r[0] = *Value;
    rts(ctx);
}

class Falling : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        Answer::bounce_speed = 0x55555;
        Answer::out_of_view = 0;
        stand_in(enemies_entry::kRandom, answering<enemies_entry::kRandom>);
        stand_in(k::kFallStep, fall_step);
        stand_in(k::kBounceSpeed, fixed<k::kBounceSpeed, &Answer::bounce_speed>);
        stand_in(k::kOutOfView, fixed<k::kOutOfView, &Answer::out_of_view>);
        stand_in(k::kScrollShare, logging<k::kScrollShare>);
        stand_in(k::kPhaseStep, answering<k::kPhaseStep>);
        stand_in(kDraw, logging<kDraw>);
        stand_in(kScreen, logging<kScreen>);
        stand_in(kBanded, logging<kBanded>);
        stand_in(kSurface, logging<kSurface>);
        stand_in(kSecondSpawner, logging<kSecondSpawner>);
        put32(kLinkedEntryPointer, entry_at(0));
        put32(kSecondFrameEntry, entry_at(2));
        put32(entry_at(0) + entry::kDepth, 0xFF000000);
        put32(entry_at(2) + entry::kDepth, 0xFF000000);
        put8(kObject, 1);
        put32(kObject + field::kZ, 0xFF100000); // 16.0 above both planes
        put16(0x06068B84 + 2 * 3, 1);           // variant 1 at index 3
        put16(0x06068B74 + 2 * 3, 1);
    }
    // The five set-up draws: speed, heading, pitch, variant, rate.
    void draws(u32 speed, u32 heading, u32 pitch, u32 variant, u32 rate, std::initializer_list<u32> later = {}) {
        g_answers = {speed, heading, pitch, variant, rate};
        for (u32 v : later)
            g_answers.push_back(v);
    }
    void frame(SH2Fn fn) {
        g_calls.clear();
        run_kit(fn, kObject);
    }
    u32 kind() const { return get8(kObject); }
};

TEST_F(Falling, SetUpDrawsAndFields) {
    put16(kObject + f::kBaseColour, 0x0100);
    draws(0xFFFFFFFF, 0x1234ABCD, 0x7F, 0x3, 0xFF);
    frame(f_06042CC0);
    EXPECT_EQ(calls_of(enemies_entry::kRandom).size(), 5u);
    EXPECT_EQ(get16(kObject + f::kSpeed), 0x5FFu);
    EXPECT_EQ(get16(kObject + f::kHeading), 0xAB00u);
    EXPECT_EQ(get16(kObject + f::kPitch), 64u);
    EXPECT_EQ(get16(kObject + f::kVariant), 1u);
    EXPECT_EQ(get16(kObject + f::kRate), 0x49u);
    EXPECT_EQ(get16(kObject + f::kSide), 0xFFu);
    EXPECT_EQ(get16(kObject + f::kCounter), 0xFFFFu);
    EXPECT_EQ(get8(kObject + f::kSize), 4u);
    EXPECT_EQ(get8(kObject + f::kPhase), 1u);
    EXPECT_EQ(get32(kObject + f::kPatternTable), 0x06070768u);
    EXPECT_EQ(get16(kObject + f::kBaseColour), 0x0100u); // above the plane: no colour change
    EXPECT_EQ(get16(kObject + f::kPattern), 109u);       // frame 0 of variant 1
    EXPECT_EQ(kind(), 0xD0u);
    EXPECT_EQ(calls_of(kDraw).size(), 1u); // variant 1 above the plane is drawn

    // The twin: variant at +114, counter 0, no side word.
    put8(kObject + f::kPhase, 0);
    draws(0, 0, 63, 3, 0);
    frame(f_060429F4);
    EXPECT_EQ(get16(kObject + f::kTwinVariant), 1u);
    EXPECT_EQ(get16(kObject + f::kCounter), 0u);
    EXPECT_EQ(get16(kObject + f::kPitch), 0u); // 63 - 63: no depth speed, then one pull
    EXPECT_EQ(get32(kObject + f::kVelocityZ), u32(-0x3EB8));
}

TEST_F(Falling, BelowThePlaneChangesColour) {
    put32(kObject + field::kZ, 0xFE000000);
    put16(kObject + f::kBaseColour, 0xF100);
    draws(0, 0, 0, 0, 0);
    frame(f_06042CC0);
    EXPECT_EQ(get16(kObject + f::kBaseColour), 0x1100u);
    EXPECT_EQ(get16(kObject + f::kColour), 0x1100u);
}

TEST_F(Falling, FirstCallLandingAndThePitchTest) {
    // Pitch 5 at a first-call landing: the landing spawn, then the end.
    put32(kObject + field::kZ, 0xFF000000);
    draws(0, 0, 68, 3, 0);
    frame(f_06042CC0);
    EXPECT_EQ(calls_of(kSecondSpawner).size(), 1u);
    EXPECT_EQ(get32(0x060758E4), 0x06045706u);
    EXPECT_EQ(kind(), 0u);
    EXPECT_TRUE(calls_of(kDraw).empty());

    // Pitch -2 bounces: speed loses 1/16, velocity y the entry's shift / 3.
    put8(kObject, 1);
    put8(kObject + f::kPhase, 0);
    put32(kObject + field::kZ, 0xFF000000);
    put32(0x060758D8, 0x77);
    put32(entry_at(2) + entry::kShiftY, 0x30000);
    draws(0x3FF, 0, 61, 3, 0);
    frame(f_06042CC0);
    EXPECT_EQ(get32(0x060758D8), 0u);
    EXPECT_EQ(get16(kObject + f::kSpeed), 0x5A0u);
    EXPECT_EQ(get16(kObject + f::kBounces), 1u);
    EXPECT_EQ(get32(kObject + f::kVelocityZ), 0x55555u);
    EXPECT_EQ(calls_of(k::kBounceSpeed)[0].r4, 0x5A0u << 10);
    EXPECT_EQ(kind(), 0xD0u);
}

TEST_F(Falling, DeadSidewaysSpeedLandsEveryFrameUntilTheFourth) {
    put32(kObject + field::kZ, 0xFF000000);
    draws(0, 0, 61, 3, 0);
    frame(f_060429F4); // the twin bounces at every landing
    put32(kObject + f::kVelocityX, 0);
    put32(kObject + f::kVelocityY, 0);
    put32(kObject + f::kVelocityZ, 0);
    for (int landing = 2; landing <= 4; landing++) {
        frame(f_060429F4);
        EXPECT_EQ(get32(kObject + f::kVelocityZ), 0u);
        EXPECT_EQ(calls_of(kSurface).size(), 1u);
        EXPECT_EQ(get32(0x060758C0), 0x06045106u);
        EXPECT_EQ(kind(), landing < 4 ? 0xD0u : 0u) << landing;
    }
    EXPECT_TRUE(calls_of(kDraw).empty());
}

TEST_F(Falling, SinkingCaseAndSideTests) {
    put16(entry_at(0) + entry::kSurfaceMode, 1);
    put16(entry_at(2) + entry::kSurfaceMode, 1);
    draws(0, 0, 63, 3, 0);
    frame(f_060429F4);
    EXPECT_EQ(get32(kObject + f::kVelocityZ), u32(-0x1F5C));
    EXPECT_EQ(get32(kObject + field::kRelativeDepth), 0x00100000u - 0x1F5C);
    EXPECT_EQ(calls_of(k::kScrollShare)[0].r5, 14u);
    EXPECT_EQ(calls_of(kBanded)[0], (Call{kBanded, kObject, kObject + f::kCounter, 0x060758A8}));
    EXPECT_EQ(get32(0x060758C0), 0x060453ACu);
    EXPECT_EQ(calls_of(kDraw).size(), 1u); // the twin above the plane is drawn

    // Variant 0 of the first handler lives only below current_entry_2.
    put16(0x06068B84, 0);
    put8(kObject + f::kPhase, 0);
    draws(0, 0, 63, 0, 0);
    frame(f_06042CC0);
    EXPECT_EQ(kind(), 0u);
    // Any other variant ends in its first call, its spawner called all the same.
    put8(kObject, 1);
    put8(kObject + f::kPhase, 0);
    put16(0x06068B84 + 2 * 5, 2);
    draws(0, 0, 63, 5, 0);
    frame(f_06042CC0);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(calls_of(kBanded).size(), 1u);
}

TEST_F(Falling, OutOfViewAndOtherPhases) {
    Answer::out_of_view = 0xFFFFFFFF;
    draws(0, 0, 63, 3, 0);
    frame(f_06042CC0);
    EXPECT_EQ(kind(), 0u);
    EXPECT_TRUE(calls_of(k::kPhaseStep).empty());
    put8(kObject, 0xD0);
    put8(kObject + f::kPhase, 2);
    for (SH2Fn fn : {f_06042CC0, f_060429F4}) {
        frame(fn);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(kind(), 0xD0u);
    }
}

} // namespace
} // namespace kit_test
