// The flying enemy's handler under test: its movement step and tilted
// records stood in for, the copies and the phase step done as the main
// program does them, every other callee recorded.
#pragma once
#include "tests/recompiled/arcade/arcade_1/flyer_fixture.h"

namespace arcade_1_test {

constexpr u32 kByteCopy = 0x0605349C, kLongCopy = 0x060533DC, kReserve = 0x0601562A, kLink = 0x060136A4;
constexpr u32 kLinkedPlace = 0x06013748, kClearMotion = 0x060407FA, kRecordLook = 0x06040DC8;
constexpr u32 kProject = 0x0600BEF8, kLinkedParts = 0x0602EF48, kScripted = 0x06044D6E,
              kDepthScale = 0x06057B38;
constexpr u32 kOnScreen = 0x0604AE64, kHits = 0x06024A90, kShotPattern = 0x06042974, kScore = 0x06026F26;
constexpr u32 kGroup = 0x0602EABA, kAimToward = 0x0602E6AC, kShift = 0x06042402;
constexpr u32 kNearest = 0x0604A47C, kPhaseStep = 0x0602E5AE, kPartGroup = 0x0602EFC0, kMuzzle = 0x0602F07E;
constexpr u32 kFireParts = 0x0604A662, kMoveXY = 0x06014412, kPlaceRotated = 0x06040E88, kOnBody = 0x0604105C;
constexpr u32 kOnBodyOnly = 0x060410CC, kDepthFlags = 0x06040C34, kQueue = 0x0600E352,
              kDepthFlag = 0x0602770A;
constexpr u32 kOutOfView = 0x0604AF08, kRelease = 0x06015792, kAimedShots = 0x0602EB30,
              kChildren = 0x0604A7DA;
constexpr u32 kActivate = 0x06005F68, kEffect = 0x0602EC96, kFireWindow = 0x0604230C;
constexpr u32 kMovementStep = 0x060E3AC8, kTiltedRecords = 0x060E394C;
constexpr u32 kWrapFlag = 0x060CF310;

// In both forms r0 is a count of bytes, r1 the destination and r2 the source, so one byte loop
// serves the long copy too; the template argument just picks the address logged.
template <bool Longs> void copier(SH2Context& c) {
    // Destination, source and size are logged in the fields for r4, r5 and r6, so tests compare
    // copies like other calls.
    log().push_back({Longs ? kLongCopy : kByteCopy, c.r[1], c.r[2], c.r[0], 0, 0});
    for (u32 i = 0; i < c.r[0]; i++)
        put8(c.r[1] + i, get8(c.r[2] + i));
    rts(c);
}
// The 8.8 phase word at r4 stepped by r5 and kept below r6 x 256.
inline void phase_step(SH2Context& c) {
    log().push_back({kPhaseStep, c.r[4], c.r[5], c.r[6], 0, 0});
    put8(kWrapFlag, 0);
    u32 w = u16(get16(c.r[4]) + c.r[5]);
    // With r6 = 16 the limit is 0x1000: 0x0FF0 stepped by 0x20 gives 0x1010, kept as 0x0010 with
    // the flag set and 0 returned. A step below zero wraps at 16 bits first and so sets the flag
    // as well. r6 must not be 0, or the remainder would divide by zero.
    if (w >= c.r[6] * 256) {
        w %= c.r[6] * 256;
        put8(kWrapFlag, 0xFF);
    }
    put16(c.r[4], w);
    c.r[0] = w >> 8;
    rts(c);
}
class LargeFlyerTest : public FlyerTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, since the registrations below add to what it prepares.
        FlyerTest::SetUp();
        stand_in(kByteCopy, copier<false>);
        stand_in(kLongCopy, copier<true>);
        stand_in(kPhaseStep, phase_step);
        stand_in(kTurnToward, turn_toward);
        record<kReserve>();
        record<kLink>();
        record<kLinkedPlace>();
        record<kClearMotion>();
        record<kRecordLook>();
        record<kProject>();
        record<kLinkedParts>();
        record<kScripted>();
        record<kDepthScale>();
        record<kOnScreen>();
        record<kHits>();
        record<kShotPattern>();
        record<kScore>();
        record<kGroup>();
        record<kAimToward>();
        record<kShift>();
        record<kNearest>();
        record<kPartGroup>();
        record<kMuzzle>();
        record<kFireParts>();
        record<kMoveXY>();
        record<kPlaceRotated>();
        record<kOnBody>();
        record<kOnBodyOnly>();
        record<kDepthFlags>();
        record<kQueue>();
        record<kDepthFlag>();
        record<kOutOfView>();
        record<kRelease>();
        record<kAimedShots>();
        record<kChildren>();
        record<kActivate>();
        record<kEffect>();
        record<kFireWindow>();
        record<kMovementStep>();
        record<kTiltedRecords>();
        put8(kSlot, 0xDE);
        // The counter starts at 1, which is not a multiple of 4, so work done on every fourth
        // frame stays out unless a test changes the counter.
        put32(kFrameCounter, 1);
    }
    void frame() {
        // The log is cleared before the run, so calls_to and order describe the latest frame.
        // Queued results are kept and can serve several frames.
        log().clear();
        run_frame(f_060E29B0, kSlot);
    }
    // The calls of a frame without the table copies.
    std::vector<u32> work() const {
        std::vector<u32> out;
        for (u32 a : order())
            if (a != kByteCopy && a != kLongCopy) out.push_back(a);
        return out;
    }
    // This lies 36 + 556 = 592 bytes below the stack start. Tests use it to find the handler's
    // local tables, both as call arguments and by reading them after the frame.
    static constexpr u32 kFrame = kStack - 36 - 0x22C; // r15 after the prologue
};

} // namespace arcade_1_test
