// The large enemy's handler under test: every routine it calls, but the
// table copies, stood in by a recorder that answers what the test set.
#pragma once
#include <algorithm>
#include <deque>
#include <map>

#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {

namespace large {
constexpr u32 kProgress = 0x06090120;
constexpr u32 kFrameCounter = 0x0609010C;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kCameraZ = 0x060900E8;
constexpr u32 kWrapFlag = 0x060D6E68;
// The handler's frame: below the nine saved longs.
constexpr u32 kFrame = kStack - 36 - 556;

constexpr u32 kReserve = 0x06017716, kLink = 0x06015654, kLinkedPlace = 0x060156F8, kRandom = 0x0605B91E,
              kClear = 0x0604432E, kRecordLook = 0x060448FC, kProject = 0x0600C1F4, kLinkedParts = 0x0603242C,
              kPartRecord = 0x060488A2, kToFixed = 0x0605B2F4, kCarry = 0x06045D66, kFixedDivide = 0x0605B2E0,
              kOnScreen = 0x0604EC70, kRelease = 0x0601788A, kHit = 0x06027D42, kShotPattern = 0x060464A8,
              kScore = 0x0602A246, kShotList = 0x06031F9E, kAim = 0x06031B90, kShift = 0x06045F36,
              kTurn = 0x06031D96, kClamp = 0x0602AD80, kDistance = 0x0604E228, kPhaseStep = 0x06031A92,
              kParts = 0x060324A4, kLinkedShots = 0x06032562, kFollowUp = 0x0604E460, kVelocity = 0x060163C2,
              kPlace = 0x060449BC, kWithColour = 0x06044B90, kWithoutColour = 0x06044C00, kQueue = 0x0600E6E6,
              kColourDepth = 0x06044768, kDepthFlag = 0x0602AA2A, kPlayArea = 0x0604ED24,
              kRangeTest = 0x06045E40, kDivide = 0x06056594, kChild = 0x0603217A, kAimedShots = 0x06032014,
              kDebris = 0x0604E5F8, kActivate = 0x06007EC8, kMove = 0x060E3B70, kSideParts = 0x060E39F4;
// kDivide is named above but left out of this list, so SetUp puts no recorder over it. An address
// added here gets its recorder without any other change.
constexpr u32 kCallees[] = {kReserve,       kLink,        kLinkedPlace, kRandom,      kClear,    kRecordLook,
                            kProject,       kLinkedParts, kPartRecord,  kToFixed,     kCarry,    kFixedDivide,
                            kOnScreen,      kRelease,     kHit,         kShotPattern, kScore,    kShotList,
                            kAim,           kShift,       kTurn,        kClamp,       kDistance, kPhaseStep,
                            kParts,         kLinkedShots, kFollowUp,    kVelocity,    kPlace,    kWithColour,
                            kWithoutColour, kQueue,       kColourDepth, kDepthFlag,   kPlayArea, kRangeTest,
                            kChild,         kAimedShots,  kDebris,      kActivate,    kMove,     kSideParts};

// What each stand-in answers in r0: a queue of answers, then a fixed one.
inline std::map<u32, std::deque<u32>>& queued() {
    // The static outlives a single test, so SetUp has to empty it, or answers one test left unused
    // would reach the next.
    static std::map<u32, std::deque<u32>> q;
    return q;
}
inline std::map<u32, u32>& answers() {
    static std::map<u32, u32> a;
    return a;
}
template <u32 A> void recorder(SH2Context& c) {
    // The last field is the long on top of the stack: a fifth argument for a routine that takes
    // one, otherwise whatever the caller left there.
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // An unprepared routine gets an empty queue here and falls through to its fixed answer, or to
    // 0 without one. With 7 and 8 queued and a fixed 1, four calls answer 7, 8, 1, 1.
    auto& q = queued()[A];
    if (!q.empty()) {
        c.r[0] = q.front();
        q.pop_front();
    } else {
        c.r[0] = answers().count(A) ? answers()[A] : 0;
    }
    // The routines that convert or divide answer as the real ones would.
    if constexpr (A == kToFixed) c.r[0] = c.r[4] << 16;
    rts(c);
}
// The recorders need their addresses at compile time, so the fold over an index sequence does what
// a run-time loop could not.
template <size_t... I> void stand_all(auto&& stand, std::index_sequence<I...>) {
    (stand(kCallees[I], &recorder<kCallees[I]>), ...);
}
} // namespace large

class LargeEnemyTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        large::queued().clear();
        large::answers().clear();
        large::stand_all([this](u32 a, SH2Fn fn) { stand_in(a, fn); },
                         std::make_index_sequence<std::size(large::kCallees)>{});
    }
    void handle(u32 phase) {
        // Written before each run because the handler can move the phase on itself: 5 ends as 6.
        put8(kSlot + 2, phase);
        log().clear();
        run(p_stg_b::f_060E2A54);
        EXPECT_EQ(ctx.macl, 0x5A5A1234u);
    }
    static void put8(u32 address, u32 v) { put_bytes(address, {u8(v)}); }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    // The first call of a routine, without what it saw on the stack.
    Call registers(u32 address) const {
        // Without a call the result is an empty Call, so a comparison fails instead of reading
        // past the end of the list.
        const auto calls = calls_to(address);
        Call first = calls.empty() ? Call{} : calls[0];
        // Tests that do care about the stack long read it from calls_to() instead.
        first.extra = 0;
        return first;
    }
    size_t count(u32 address) const { return calls_to(address).size(); }
    bool called(u32 address) const { return count(address) != 0; }
    // The cast brings back the sign: 0xFFFE reads as -2, where get16 alone gives 65534.
    i32 word(u32 address) const { return i16(get16(address)); }
};

} // namespace stg_b_test
