// The mode-8 screen's tests: every callee it names stood in for by a
// recorder, the passes counted at the soft-reset check, which ends the
// routine after a set number of passes.
#pragma once
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {

namespace mode8 {
constexpr u32 kMode = 0x0608FFB8;
constexpr u32 kSubMode = 0x0608FFB9;
// Set back to 0 when the menu opens a page.
constexpr u32 kStep = 0x0608FFBA;
constexpr u32 kPad1 = 0x06073536;
constexpr u32 kRepeat = 0x0607353C;
constexpr u32 kCursor = 0x060EFB11;
constexpr u32 kPrevious = 0x060EFB10;
constexpr u32 kFileInMemory = 0x060EFB13;
constexpr u32 kView = 0x060EFB15;
// The menu compares level and target: when they are equal and not zero, the transition counts as
// closed, and the menu reloads and sets the target to 0.
constexpr u32 kLevel = 0x060EFB24;
constexpr u32 kTarget = 0x060EFB26;
constexpr u32 kSpeed = 0x060EFB28;
constexpr u32 kScript = 0x060EFBD0;
constexpr u32 kMarkerOff = 0x060EFBD4;
// Signed choice bytes: they are sign-extended when passed on, so 0xFE arrives as 0xFFFFFFFE.
constexpr u32 kA = 0x060916CC, kB = 0x060916CD, kC = 0x060916CE;
constexpr u32 kRecordIndex = 0x060901A0;
constexpr u32 kDatesKept = 0x060901A4;
constexpr u32 kPasses = 0x060C552C;
constexpr u32 kFrames = 0x0609010C;
// The stack top during a pass: below the eight saved longs and 16 bytes.
constexpr u32 kTop = kStack - 32 - 16;

// The pass's tail starts at the run-objects call, which state_calls uses as its end mark; a state
// handler that called it as well would cut that list short.
constexpr u32 kRunObjects = 0x06007F28, kLevelStep = 0x060E7AC6, kMover = 0x060E875C, kLoader = 0x060E8850,
              kFrameWait = 0x0606116E, kPeripherals = 0x06061530, kSample = 0x0600562A,
              kSoftReset = 0x0602231C, kLeave = 0x060E7BC8, kSoundFrame = 0x0604F6DE,
              kPadRefresh = 0x060154E6;
constexpr u32 kSound = 0x060120EC, kPlay = 0x060E7B54, kRow = 0x060E6BD4, kCaption = 0x060E6C7E,
              kShipPanel = 0x060E6CA6, kStagePanel = 0x060E6D22, kRanking1 = 0x060E7574,
              kRankingErase = 0x060E7674, kRanking2 = 0x060E76E0, kBrackets = 0x060E779A, kStepA = 0x060E6ACC,
              kStepB = 0x060E6B30, kStepC = 0x060E6BA0, kBackdrop = 0x060E6CEA, kViewerClear = 0x060E7896,
              kReload = 0x060E7B0E, kVramClear = 0x060E6D0A, kViewerFrame = 0x060E7854, kPicture = 0x060E79FC,
              kText = 0x060E78D0, kMarker = 0x060E79A6, kLimits = 0x060E6A50, kLevelSet = 0x060E7A98;
} // namespace mode8

// Holds the pass count in function-local statics because the check is installed as a plain
// function and can carry no state of its own. The values outlive a test, so SetUp and screen reset
// them.
struct Passes {
    static u32& limit() {
        static u32 l;
        return l;
    }
    static u32& done() {
        static u32 d;
        return d;
    }
    static bool& reset() {
        static bool r;
        return r;
    }
    static void check(SH2Context& c) {
        log().push_back({mode8::kSoftReset, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        done()++;
        c.r[0] = 0;
        // A reset is tested before the limit, so it takes effect even on the last permitted pass.
        if (reset()) {
            put_bytes(mode8::kMode, {2, 0});
            // The mode is changed only while it is still 8, so a mode chosen by the screen itself
            // is kept. The state byte is written back unchanged: a pass that moved to state 2 ends
            // as mode 9, state 2, and tests can still read it.
            c.r[0] = 1;
        } else if (done() >= limit() && get8(mode8::kMode) == 8) {
            put_bytes(mode8::kMode, {9, u8(get8(mode8::kSubMode))});
        }
        rts(c);
    }
};

// Replaces the screen's callees with recorders, so a test sees which calls a pass makes, in what
// order and with which arguments. Tests plant memory, call screen, then read the log and the
// memory back.
class Mode8Test : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record_all<0x06007F28, 0x060E7AC6, 0x060E875C, 0x060E8850, 0x0606116E, 0x06061530, 0x0600562A,
                   0x060E7BC8, 0x0604F6DE, 0x060154E6, 0x0605CA7C, 0x0605D4C0, 0x0605D1A2, 0x0605F908,
                   0x060116A8, 0x0605EB50, 0x0605BBB4, 0x0605BDA2, 0x0605BAC2, 0x0605BDB0, 0x06007BB0,
                   0x06056998, 0x06060E0C, 0x0604F438, 0x06012014, 0x0605FA48, 0x06061060, 0x060124A8,
                   0x060121FC, 0x0601176C, 0x0605EFC4, 0x0605E920, 0x0600DEFE, 0x06011678, 0x0601168A,
                   0x0605BDA8, 0x06060CB8, 0x060120EC>();
        record_all<0x060E7B54, 0x060E6C7E, 0x060E6CA6, 0x060E6D22, 0x060E6BD4, 0x060E7A98, 0x060E7B0E,
                   0x060E7574, 0x060E7674, 0x060E76E0, 0x060E779A, 0x060E6CEA, 0x060E7896, 0x060E6D0A,
                   0x060E7854, 0x060E79FC, 0x060E78D0, 0x060E79A6>();
        // When the flag is false these four addresses get no recorder, and the choice bytes are
        // then really changed.
        if (stand_in_steps_) record_all<0x060E6A50, 0x060E6ACC, 0x060E6B30, 0x060E6BA0>();
        stand_in(mode8::kSoftReset, Passes::check);
        Passes::limit() = 1;
        Passes::done() = 0;
        Passes::reset() = false;
    }
    // Each address is a template argument, so the fold creates one recorder for each and the list
    // must be compile-time constants.
    template <u32... A> void record_all() { (record<A>(), ...); }
    // Runs the screen in state sub for the given number of passes.
    void screen(u32 sub, u32 passes) {
        Passes::limit() = passes;
        Passes::done() = 0;
        // Writing the state directly skips the states before it, so a test must plant whatever
        // they would have left in memory.
        put_bytes(mode8::kMode, {8, u8(sub)});
        run(p_stg_e::f_060E7C88, 0);
    }
    u32 count(u32 address) const { return u32(calls_to(address).size()); }
    // The calls a pass's state made: the log up to the tail's first call.
    std::vector<Call> state_calls() const {
        std::vector<Call> out;
        for (const Call& c : log()) {
            // Stops at the first tail call, so after several passes only the first one's calls are
            // returned; clear the log before the pass of interest.
            if (c.address == mode8::kRunObjects) break;
            out.push_back(c);
        }
        return out;
    }
    std::vector<u32> state_addresses() const {
        std::vector<u32> out;
        for (const Call& c : state_calls())
            out.push_back(c.address);
        return out;
    }
    bool stand_in_steps_ = true;
};

// The same with the real choice steppers and limits, whose moves the menu
// relies on.
class Mode8StepsTest : public Mode8Test {
  protected:
    void SetUp() override {
        // Must come before the base SetUp, which reads the flag while it installs the recorders.
        stand_in_steps_ = false;
        Mode8Test::SetUp();
    }
};

} // namespace stg_e_test
