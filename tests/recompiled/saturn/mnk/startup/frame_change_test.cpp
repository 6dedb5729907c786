// The vertical-blank-out frame-change step: arming by mode, completion, and
// the VDP1 register writes each case makes (recorded through the store watch).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "recompiled/saturn/mnk/startup/frame_change.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

std::vector<std::pair<u32, u32>> g_writes;  // (register offset, value)
// Keeps 16-bit stores only and reduces the address to its offset in the watched 0x20 bytes, so a
// store to 0x05D00002 is listed as 0x02, which is kFbcr. The list keeps the order in which the
// stores were reported.
void record(u32 address, u32 value, int size, const void*) {
    if (size == 2) g_writes.emplace_back(address & 0x1F, value);
}

constexpr u32 kTvmr = 0x00, kFbcr = 0x02;
// Both images have a bit set that the routine does not add itself, so a recorded value shows that
// the image was merged in: 0x0010 with the two low bits gives 0x0013, and 0x0001 with bit 3 gives
// 0x0009.
constexpr u16 kFbcrImageValue = 0x0010, kTvmrImageValue = 0x0001;

class FrameChange : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_writes.clear();
        // The watch spans 0x20 bytes from 0x05D00000, the same range that the 0x1F mask in record
        // folds to offsets.
        sh2_set_watch(0x05D00000, 0x20);
        g_sh2_watch_report = record;
        put16(kFbcrImage, kFbcrImageValue);
        put16(kTvmrImage, kTvmrImageValue);
    }
    // The table rows fill this by position: mode, erase, interval, counter, request, wait, armed.
    struct State {
        u16 mode;
        u32 erase, interval, counter, request, wait, armed;
    };
    void put(const State& s) {
        put16(kFrameChangeMode, s.mode);
        put32(kFrameChangeErase, s.erase);
        put32(kFrameChangeInterval, s.interval);
        put32(kFrameChangeCounter, s.counter);
        put32(kFrameChangeRequest, s.request);
        put32(kFrameChangeWait, s.wait);
        put32(kFrameChangeArmed, s.armed);
    }
    // Runs one frame-change step. The state stays in emulated memory afterwards, so a second run
    // without put continues from where the first one ended.
    void run() {
        ctx.pr = kReturn;
        f_06005458(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
    }
};

TEST_F(FrameChange, arms_and_completes_by_mode) {
    using Writes = std::vector<std::pair<u32, u32>>;
    struct Case {
        const char* name;
        State in;
        Writes writes;
        State out;
    };
    const u32 f = kFbcrImageValue, t = kTvmrImageValue;
    // The first row traced: mode 1 with the erase flag, interval 2, counter 2 and a request. The
    // step writes 0x0010 | 2 = 0x0012, then 0x0010 | 3 = 0x0013, and leaves counter and request at
    // 0. In the signed row the counter 0xFFFFFFFF is -1, which is below the interval 2; an
    // unsigned comparison would take it as far past the interval and write.
    const Case cases[] = {
        {"interval reached with a request: erase, then change",
         {1, 1, 2, 2, 1, 0, 0}, {{kFbcr, f | 2}, {kFbcr, f | 3}}, {1, 1, 2, 0, 0, 0, 0}},
        {"interval reached without a request: erase only, counter restarts",
         {1, 1, 2, 2, 0, 0, 0}, {{kFbcr, f | 2}}, {1, 1, 2, 0, 0, 0, 0}},
        {"one field before the interval: erase only",
         {1, 1, 3, 2, 1, 0, 0}, {{kFbcr, f | 2}}, {1, 1, 3, 2, 1, 0, 0}},
        {"no erase flag: change only", {1, 0, 2, 2, 1, 0, 0}, {{kFbcr, f | 3}}, {1, 0, 2, 0, 0, 0, 0}},
        {"counter compared signed", {1, 1, 2, 0xFFFFFFFF, 1, 0, 0}, {}, {1, 1, 2, 0xFFFFFFFF, 1, 0, 0}},
        {"a mode outside 0-3 counts as interval mode", {7, 0, 2, 5, 1, 0, 0}, {{kFbcr, f | 3}},
         {7, 0, 2, 0, 0, 0, 0}},
        {"mode 0: armed and completed with no register", {0, 1, 0, 0, 1, 1, 0}, {}, {0, 1, 0, 0, 0, 0, 0}},
        {"mode 3: erase in blanking, change, TVMR back", {3, 0, 0xFFFE, 0, 1, 0, 0},
         {{kTvmr, t | 8}, {kFbcr, f | 3}, {kTvmr, t}}, {3, 0, 0xFFFE, 0, 0, 0, 0}},
        {"mode 3 without a request", {3, 0, 0xFFFE, 0, 0, 0, 0}, {}, {3, 0, 0xFFFE, 0, 0, 0, 0}},
        {"mode 2 before the VDP1 library reset: at once", {2, 0, 0xFFFF, 0, 1, 0, 0}, {{kFbcr, f | 3}},
         {2, 0, 0xFFFF, 0, 0, 0, 0}},
        {"nothing armed: the request survives", {2, 0, 0xFFFF, 0, 0, 0, 0}, {}, {2, 0, 0xFFFF, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties g_writes and puts the register images back, because the list would otherwise
        // still hold the writes of the earlier rows.
        SetUp();
        put(c.in);
        run();
        // Comparing whole vectors checks the number and the order of the writes as well as their
        // values, so an erase after the change would fail.
        EXPECT_EQ(g_writes, c.writes);
        EXPECT_EQ(get16(kFrameChangeMode), c.out.mode);
        EXPECT_EQ(get32(kFrameChangeCounter), c.out.counter);
        EXPECT_EQ(get32(kFrameChangeRequest), c.out.request);
        EXPECT_EQ(get32(kFrameChangeWait), c.out.wait);
        EXPECT_EQ(get32(kFrameChangeArmed), c.out.armed);
        // The registers left behind do not depend on the case: r4 is zero and r5 to r7 hold the
        // same three addresses whether or not anything was written.
        EXPECT_EQ(ctx.r[4], 0u);
        EXPECT_EQ(ctx.r[5], kFbcrImage);
        EXPECT_EQ(ctx.r[6], kVdp1Fbcr);
        EXPECT_EQ(ctx.r[7], kVdp1Tvmr);
    }
}

TEST_F(FrameChange, manual_change_waits_while_the_vdp1_draws) {
    // The VDP1 has not finished a drawing (EDSR bit 1 clear after reset).
    put32(kVdp1Initialised, 1);
    // The same state as the table's "at once" row, apart from kVdp1Initialised, which is now set
    // and makes the step wait for the drawing.
    put({2, 0, 0xFFFF, 0, 1, 0, 0});
    run();
    EXPECT_TRUE(g_writes.empty());
    EXPECT_EQ(get32(kFrameChangeArmed), 2u);
    EXPECT_EQ(get32(kFrameChangeWait), 1u);
    // The request is used up when the change is armed, not when it completes; from here on the
    // armed word alone carries the pending change.
    EXPECT_EQ(get32(kFrameChangeRequest), 0u);
    // Later fields test it again while it stays armed.
    run();
    EXPECT_TRUE(g_writes.empty());
    EXPECT_EQ(get32(kFrameChangeArmed), 2u);
    EXPECT_EQ(get32(kFrameChangeWait), 1u);
}

TEST_F(FrameChange, double_interlace_writes_the_field_buffer_and_drops_the_armed_change) {
    put16(kInterlaceWord, 8);
    put({2, 0, 0xFFFF, 0, 1, 1, 0});
    run();
    // The field bit is read from the device, not forced, so the expected value follows it: 0x0010
    // | 0x0C = 0x001C when the bit is set, otherwise 0x0010 | 0x08 = 0x0018.
    const u32 odd = sh2_io_read(0x25F80004, 2) & 2;
    ASSERT_EQ(g_writes.size(), 1u);
    EXPECT_EQ(g_writes[0], std::make_pair(kFbcr, u32(kFbcrImageValue | (odd ? 0x0C : 0x08))));
    EXPECT_EQ(get32(kFrameChangeArmed), 0u);
    EXPECT_EQ(get32(kFrameChangeRequest), 0u);
    EXPECT_EQ(get32(kFrameChangeWait), 1u);  // kept
}

TEST_F(FrameChange, branch_tier_charges_nothing) {
    // The first row of the table again, chosen because it makes two register writes and still must
    // charge no ticks.
    put({1, 1, 2, 2, 1, 0, 0});
    run();
    EXPECT_EQ(ticks(), 0);
}

}  // namespace
