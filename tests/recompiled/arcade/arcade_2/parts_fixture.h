// Shared set-up for the parts that ride on the stage 3 large enemies: a part
// slot and its parent, recording stand-ins for the main program's kits (the
// spawners also record the long on top of the SH-2 stack, their count word),
// and a parent follow that answers the parent while its kind byte matches.
#pragma once
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace arcade_2_test {

constexpr u32 kPart = slot_at(300), kParentSlot = slot_at(40);
constexpr u32 kFollow = 0x0602F518, kFollowFlat = 0x0602F42E, kFollowTurned = 0x0602F462;
constexpr u32 kParentCheck = 0x0602F418;
constexpr u32 kGroup = 0x0602EABA, kHandOver = 0x06005F68, kLinked = 0x0602EFC0, kLinkedZ = 0x0602F07E;
constexpr u32 kChildren = 0x0602ECDE, kBlasts = 0x0602EBDC, kAimedGroup = 0x0602EB30, kSearch = 0x06005D8C;
constexpr u32 kTurn = 0x0602E8B2, kMayFire = 0x0602E77E, kLevelPick = 0x06027B5C, kAward = 0x06026F26;
constexpr u32 kHit = 0x06024826, kHitFlashing = 0x06024A90, kHitRow = 0x06024632, kTouch = 0x06024BDA;
constexpr u32 kAnimStart = 0x060141CC, kAnimStep = 0x0601417A, kSound = 0x06011B44;
constexpr u32 kFlatDraw = 0x0600EE28, kBandDraw = 0x0600DE3E, kOffsetDraw = 0x0600E778;
constexpr u32 kScaleDraw = 0x0600DBAE, kWideDraw = 0x0600E48E;
constexpr u32 kMove3 = 0x06014380, kMove2 = 0x06014412, kOffScreen = 0x06014634, kBox = 0x0602DFAC;
constexpr u32 kBrakeSteps = 0x06014E84, kBrake = 0x060150BA, kFlatVelocity = 0x060315C4;
constexpr u32 kPitchVelocity = 0x06031718, kReserve = 0x0601562A, kRelease = 0x06015792;
constexpr u32 kDivide = 0x06053098, kRemainder = 0x060531F4;
constexpr u32 kProgress = 0x0608DBA4, kStepWord = 0x060CF312, kDeathGroup = 0x060667F8;
constexpr u32 kDirX = 0x0604C550, kDirY = 0x0604C5D0;
constexpr u32 kExplosion = 0x060291EC;
// The services of the enemies with attached parts.
constexpr u32 kWebLock = 0x0601E420, kToward = 0x06031E14, kHeadingVelocity = 0x060423E0;
constexpr u32 kStepLong = 0x060415EC, kLimit = 0x06027B02, kLimitLong = 0x06027B34, kRangeDistance = 0x0604237A;
constexpr u32 kLink = 0x060136A4, kFill = 0x06040DC8, kPlaceScaled = 0x06013748, kToFixed = 0x06057B4C;
constexpr u32 kProject = 0x0600BEF8, kEntryShift = 0x06042248, kEntryFollow = 0x06013728;
constexpr u32 kScreenTest = 0x0604ADD2, kScripted = 0x060458D8, kPlaceChild = 0x0604105C;
constexpr u32 kPlaceChildOnly = 0x060410CC, kFireRange = 0x0604230C, kDepthDraw = 0x0600E0C0;
constexpr u32 kPartsSpawn = 0x0602EF48, kMovementStart = 0x06030BDC, kMovementStep = 0x06030D30;
constexpr u32 kShotPattern = 0x06042974, kViewTest = 0x0604AF08, kQueue = 0x0600E352, kFarMark = 0x06040C34;
constexpr u32 kFragments = 0x0602826E, kKeep = 0x06013AA2, kClearMotion = 0x060407FA, kColourFollow = 0x060412A0;
constexpr u32 kDepthMark = 0x0602770A, kPlainDraw = 0x0600ECAA, kBurstChildren = 0x0604A73E;
constexpr u32 kBlockCopy = 0x060533DC;

inline std::vector<u32> g_stack_longs; // the top stack long at each spawner call

template <u32 A>
void spawner(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_stack_longs.push_back(get32(ctx.r[15]));
    ctx.r[0] = g_answers[A];
    rts(ctx);
}
// The parent follows: the part's parent while its kind byte equals the
// part's copy, else 0; nothing is placed.
template <u32 A>
void follow_stand_in(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    const u32 p = get32(ctx.r[4] + 8);
    ctx.r[0] = get8(p) == get8(ctx.r[4] + 0x99) ? p : 0;
    rts(ctx);
}
// The run-time library: r1 by r0 into r0, signed, 0 for a divisor of 0.
inline void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
inline void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

// Whole units to 16.16, and the run-time library's block copy (r0 bytes from
// r2 to r1), as the main program does them.
inline void to_fixed_stand_in(SH2Context& ctx) {
    g_calls.push_back({kToFixed, ctx.r[4], 0, 0, 0});
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}
inline void block_copy_stand_in(SH2Context& ctx) {
    g_calls.push_back({kBlockCopy, ctx.r[0], ctx.r[1], ctx.r[2], 0});
    for (u32 i = 0; i < ctx.r[0]; i += 4)
        put32(ctx.r[1] + i, get32(ctx.r[2] + i));
    rts(ctx);
}

class PartsTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        g_stack_longs.clear();
        record<kTurn, kMayFire, kLevelPick, kAward, kHit, kHitFlashing, kHitRow, kTouch, kAnimStart, kAnimStep,
               kSound, kFlatDraw, kBandDraw, kOffsetDraw, kScaleDraw, kWideDraw, kMove3, kMove2, kOffScreen, kBox,
               kBrakeSteps, kBrake, kFlatVelocity, kPitchVelocity, kReserve, kRelease, kHandOver>();
        spawners<kGroup, kLinked, kLinkedZ, kChildren, kBlasts, kAimedGroup, kSearch>();
        record<kWebLock, kToward, kHeadingVelocity, kStepLong, kRangeDistance, kLink, kFill, kPlaceScaled,
               kProject, kEntryShift, kEntryFollow, kScreenTest, kScripted, kPlaceChild, kPlaceChildOnly,
               kFireRange, kDepthDraw, kPartsSpawn, kMovementStart, kMovementStep, kShotPattern, kViewTest,
               kQueue, kFarMark, kFragments, kKeep, kClearMotion, kColourFollow, kDepthMark, kPlainDraw,
               kBurstChildren>();
        stand_in(kLimit, limiter<kLimit>);
        stand_in(kLimitLong, limiter<kLimitLong>);
        stand_in(kToFixed, to_fixed_stand_in);
        stand_in(kBlockCopy, block_copy_stand_in);
        stand_in(kFollow, follow_stand_in<kFollow>);
        stand_in(kFollowFlat, follow_stand_in<kFollowFlat>);
        stand_in(kFollowTurned, follow_stand_in<kFollowTurned>);
        stand_in(kParentCheck, follow_stand_in<kParentCheck>);
        stand_in(kDivide, divide_stand_in);
        stand_in(kRemainder, remainder_stand_in);
        put8(kParentSlot, 0x77);
        put8(kPart, 1);
        put32(kPart + 8, kParentSlot);
        put8(kPart + 0x99, 0x77);
    }
    template <u32... A>
    void spawners() {
        (stand_in(A, spawner<A>), ...);
    }
    // A part past its set-up in the given phase.
    void in_phase(u32 phase) {
        put8(kPart, 0x99);
        put8(kPart + 2, phase);
    }
    void parent_gone() { put8(kParentSlot, 0x55); }
    void call(SH2Fn fn) { handler(fn, kPart); }
    // The first call at an address; a failure when there is none.
    const Call& the(u32 at) const {
        const Call* c = first(at);
        EXPECT_NE(c, nullptr) << std::hex << at;
        static const Call none{};
        return c ? *c : none;
    }
};

} // namespace arcade_2_test
