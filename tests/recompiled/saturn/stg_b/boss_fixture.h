// The stage 1 boss's handler under test: its dispatch table as the image
// holds it, and every routine it or its tail calls stood in by a recorder,
// but for the pure ones (the progress blend, the remainders, the copies).
#pragma once
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {

namespace boss {
using large::answers;
using large::queued;
using large::recorder;

// Entry 220 in an array of 192-byte records; the long at +188, which points to kLayer's records,
// ends exactly at the record's edge.
constexpr u32 kBoss = 0x0607DEF8 + 220 * 192;
constexpr u32 kLayer = 0x060BF44C + 20 * 96; // the five records
// Where r15 stands once the handler has pushed eight longs and reserved 20 bytes of locals: kStack
// - 52.
constexpr u32 kFrame = kStack - 8 * 4 - 20;
constexpr u32 kProgress = 0x06090120;
constexpr u32 kTurnMode = 0x060F2074, kLayerOn = 0x060F2075;
constexpr u32 kUnitCount = 0x060F2038, kCommandA = 0x060F203C, kCommandB = 0x060F2040, kCommandC = 0x060F2044;
constexpr u32 kAttackMode = 0x060F2048, kParams = 0x060F2054, kParamsA = 0x060F205C, kParamsB = 0x060F2064;
constexpr u32 kPlayerFlags = 0x060C5524;

// The tail's callees.
constexpr u32 kHit = 0x06027D42, kFlag = 0x0602AB84, kScore = 0x0602A246, kMove = 0x06016378,
              kDecay = 0x0601715C, kDepth = 0x0602AA2A, kQueue = 0x0600F2C6, kScript = 0x0601612A,
              kLayerQueue = 0x0600F304, kTurn = 0x0602B4CC, kPlace = 0x06048948;
// The states' callees.
constexpr u32 kReserve = 0x06017716, kHitPoints = 0x0602AE7C, kClearExtra = 0x0602AD64, kEntry = 0x06016B04,
              kDirection = 0x060355B8, kLinkedParts = 0x060327A8, kStartScript = 0x0601617C,
              kPart = 0x060488A2, kRandom = 0x0605B91E, kFragments = 0x0602B58E, kMark = 0x060E1558,
              kOffScreen = 0x060165E4, kBrakeAll = 0x0601706A, kGlide = 0x060166F6,
              kHalfDistance = 0x06016BD4, kEase = 0x06016C30, kGoalAside = 0x060E15CA,
              kStepToward = 0x060169B6, kBrakeSteps = 0x06016EAE, kToGoal = 0x0602B240,
              kTurnToward = 0x0602B358, kVelocity = 0x06016448, kFireCount = 0x0602B56C, kShots = 0x06032562,
              kAim = 0x0602B0E8, kBrake = 0x0601708E, kEaseValue = 0x0602B3C8, kFindHandler = 0x060159E0,
              kEffects = 0x0602BE30, kSound = 0x060120EC, kSpacing = 0x0602AEAA, kGoalAndSpeed = 0x060E1612,
              kFindShot = 0x06015A2C, kGoalNearPlayer = 0x060E168C, kBrakeX = 0x06016FAA,
              kResult = 0x0603B0F2, kBrakeY = 0x06016FDE, kSpawnLow = 0x06007C38, kPanned = 0x060505D4;
// Each address becomes the template argument of its own recorder, so this must stay constexpr. A
// callee named above but left out here is not stood in.
constexpr u32 kCallees[] = {
    kHit,          kFlag,       kScore,          kMove,        kDecay,        kDepth,     kQueue,
    kScript,       kLayerQueue, kTurn,           kPlace,       kReserve,      kHitPoints, kClearExtra,
    kEntry,        kDirection,  kLinkedParts,    kStartScript, kPart,         kRandom,    kFragments,
    kMark,         kOffScreen,  kBrakeAll,       kGlide,       kHalfDistance, kEase,      kGoalAside,
    kStepToward,   kBrakeSteps, kToGoal,         kTurnToward,  kVelocity,     kFireCount, kShots,
    kAim,          kBrake,      kEaseValue,      kFindHandler, kEffects,      kSound,     kSpacing,
    kGoalAndSpeed, kFindShot,   kGoalNearPlayer, kBrakeX,      kResult,       kBrakeY,    kSpawnLow,
    kPanned};

// The dispatch table's words, by state.
constexpr u16 kTableWords[27] = {70,   564,  722,  896,  984,  1172, 1306, 1476, 1576,
                                 1814, 940,  2080, 2204, 2240, 2420, 2506, 2680, 2944,
                                 3014, 3346, 3366, 3540, 3696, 3716, 3836, 3872, 3930};
} // namespace boss

// Runs the handler one frame at a time against recorded callees. A test writes the boss's fields
// and its callees' answers, calls handle() with a state, then reads the fields and the call log.
// handle() clears the log but not the memory, so fields carry over from frame to frame, while the
// state is the one passed in.
class BossTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        // The answers live outside the fixture object, so leftovers from an earlier test must go
        // before this one sets its own.
        boss::queued().clear();
        boss::answers().clear();
        stand_all(std::make_index_sequence<std::size(boss::kCallees)>{});
        for (u32 i = 0; i < 27; i++)
            put16(0x060E1764 + 2 * i, boss::kTableWords[i]);
        // The long just before the dispatch table holds the address of the tail, which the
        // handler's states go on to.
        put32(0x060E1760, 0x060E27D0);
        put32(boss::kBoss + 188, boss::kLayer);
        put_bytes(boss::kBoss, {80});
    }
    template <size_t... I> void stand_all(std::index_sequence<I...>) {
        (stand_in(boss::kCallees[I], &boss::recorder<boss::kCallees[I]>), ...);
    }
    void handle(u32 phase) {
        put_bytes(boss::kBoss + 2, {u8(phase)});
        log().clear();
        mark_saved();
        ctx.r[4] = boss::kBoss;
        p_stg_b::f_060E1718(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    static void put8_at(u32 address, u32 v) { put_bytes(address, {u8(v)}); }
    u32 phase() const { return get8(boss::kBoss + 2); }
    // Sign-extended, because some counters pass below zero: a stored 0xFFFF reads as -1.
    i32 word(u32 offset) const { return i16(get16(boss::kBoss + offset)); }
    size_t count(u32 address) const { return calls_to(address).size(); }
    bool called(u32 address) const { return count(address) != 0; }
    // Without such a call this gives an empty Call, so a comparison fails instead of reading past
    // the end. The extra field is zeroed; a test that cares about it must use calls_to().
    Call first(u32 address) const {
        const auto calls = calls_to(address);
        Call c = calls.empty() ? Call{} : calls[0];
        c.extra = 0;
        return c;
    }
    // Which entry of the tail the frame ended in: the hit reaction, the
    // motion or the life counter; none when it ran no tail.
    enum class Tail { none, hit, motion, life };
    // The entries run on into one another, hit into motion into life, so the earliest callee
    // present tells the entry. Testing kQueue first would report life for all three.
    Tail tail() const {
        if (called(boss::kHit)) return Tail::hit;
        if (called(boss::kMove)) return Tail::motion;
        if (called(boss::kQueue)) return Tail::life;
        return Tail::none;
    }
};

} // namespace stg_b_test
