// Set-up for the tests of the game-state dispatcher: its jump table, the
// stand-ins of every routine its passes reach by address, and a pass counter
// on the status update that ends the run after a given number of passes.
#pragma once
#include "runtime/tools/player_state.h"
#include "tests/recompiled/saturn/mnk/game_state/stage_fixture.h"

namespace game_state_test {

constexpr u32 kJumpTable = 0x06014088;
constexpr u16 kDistances[10] = {22, 356, 566, 1618, 1726, 1822, 1892, 2044, 2174, 2286};
constexpr u32 kGameOverFile = 0x0606AE75;

class DispatcherTest : public SequenceTest {
  protected:
    void SetUp() override {
        SequenceTest::SetUp();
        for (u32 i = 0; i < 10; i++)
            put16(kJumpTable + 2 * i, kDistances[i]);
        stubs<via::kFrameWait, via::kPeripheralRead, via::kInputSourcesStart, via::kInputSourcesStep,
              via::kTvMode, via::kColourRamMode, via::kVdp1Init, via::kVdp1TvMode, via::kEraseWindow,
              via::kEraseColour, via::kFrameChange, via::kPrintCredits, via::kPrintRecord, via::kOpenList,
              via::kClipping, via::kLocalOrigin, via::kCloseList, via::kDemoCaption, via::kStopAllSound,
              via::kPriority, via::kClearCharacters, via::kScrollScreen, via::kBackScreen, via::kNormalSprite,
              via::kSwapHitLists, via::kSoundFrameHook, 0x0604F5DC, 0x06050594, 0x0604FD5C, 0x060154E6,
              via::kLinkedEntryRunner, via::kCamera, via::kKind9Spawner, 0x060129A4, 0x06022BDC>();
        answer<via::kSoftResetCheck>({0});
        put32(kPadRecordPointer, kPadRecords);
        put32(kCh0Handle, 0);
        put32(kCh1Handle, 0);
        passes_ = 0;
        stop_after_ = 1;
        on_pass_ = {};
        stub<via::kStatusUpdate>([this](SH2Context& c) {
            passes_++;
            if (on_pass_) on_pass_(c);
            if (passes_ >= stop_after_) put_bytes(kModeByte, {0});
        });
        put16(flow::kShipWord, 0x0030);
        player_state::capture = nullptr;
        player_state::resume_combat = false;
        ostrel_timing::no_slowdown = 0;
    }
    void TearDown() override {
        player_state::capture = nullptr;
        player_state::resume_combat = false;
        ostrel_timing::no_slowdown = 0;
        SequenceTest::TearDown();
    }
    // Runs the dispatcher in mode and state for n passes (mode 0 ends it).
    void passes(u32 mode, u32 state, int n, std::function<void(SH2Context&)> each = {}) {
        set_mode(mode, state);
        stop_after_ = n;
        on_pass_ = std::move(each);
        run(dispatch_game_state_06013FC8);
    }
    // The frame the dispatcher keeps below its saved registers, while it runs.
    static u32 frame(const SH2Context& c) { return c.r[15]; }
    int passes_ = 0, stop_after_ = 1;
    std::function<void(SH2Context&)> on_pass_;
};

} // namespace game_state_test
