// The video memory test page: the five memories in order, their blocks, the
// interrupt mask around the VDP2 VRAM test, the verdicts and the switch wait.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPrinter = 0x06017DF4, kWait = 0x0601547E, kMemoryTest = 0x0002F55A;
constexpr u32 kNewSwitches = 0x0600072C;

// The fields up to divisor are read from the parameter block the page passes in r4; mask and
// frame_requests are machine state at the moment of the call.
struct Block {
    u32 first, length, counter, progress, position, mark, divisor, mask, frame_requests;
    bool operator==(const Block&) const = default;
};
std::vector<Block> g_blocks;
// One result per memory test call, taken in order, so a test must supply five before it runs the
// page.
std::vector<u32> g_results;
std::vector<std::pair<u32, u32>> g_prints; // attribute, text
int g_waits, g_end_after;
u32 g_requests;

void memory_test(SH2Context& ctx) {
    const u32 b = ctx.r[4];
    // Copied at once, so the log keeps each call's values even if the page uses the same block
    // again for the next memory.
    g_blocks.push_back({ld32(b), ld32(b + 4), ld32(b + 8), ld32(b + 12), ld16(b + 16), ld16(b + 18),
                        ld32(b + 36), ctx.i, g_requests});
    ctx.r[0] = g_results[g_blocks.size() - 1];
    rts(ctx);
}
void printer(SH2Context& ctx) {
    g_prints.push_back({ctx.r[4], ctx.r[5]});
    rts(ctx);
}
void wait(SH2Context& ctx) {
    // The vertical blank takes the frame-change request.
    if (ld32(kVdp1FrameChange) != 0) g_requests++;
    st32(kVdp1FrameChange, 0);
    if (++g_waits == g_end_after) st16(kNewSwitches, 0x0200);
    rts(ctx);
}

class VideoPageTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_blocks.clear();
        g_prints.clear();
        g_waits = 0;
        g_requests = 0;
        // Far beyond any real count, so by default no wait sets a switch and a test has to arrange
        // the way out itself.
        g_end_after = 1 << 30;
        stand_in(kMemoryTest, memory_test);
        stand_in(kPrinter, printer);
        stand_in(kWait, wait);
        stand_in(0x06017F2A, recorder<0x06017F2A>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kLongCopy, recorder<kit::kLongCopy>);
        stand_in(0x06018158, recorder<0x06018158>);
        stand_in(0x060183FE, recorder<0x060183FE>);
    }
    std::vector<std::pair<u32, u32>> verdicts() const {
        std::vector<std::pair<u32, u32>> v;
        // Keeps the texts from the first verdict string upward and drops titles and labels, whose
        // addresses are lower.
        for (auto p : g_prints)
            if (p.second >= 0x06031FCC) v.push_back(p);
        return v;
    }
};

TEST_F(VideoPageTest, tests_the_five_memories_in_order) {
    g_results = {0, 0, 0, 0, 0};
    put16(kNewSwitches, 0x0004); // already set: one wait of the leave loop
    ctx.i = 3;
    mark_saved();
    run(f_0601E090);
    expect_saved();
    ASSERT_EQ(g_blocks.size(), 5u);
    // The divisor is a quarter of the length less one: 0x40000 gives 0xFFFF, 0x80000 gives 0x1FFFF
    // and 0x1000 gives 0x3FF.
    EXPECT_EQ(g_blocks[0], (Block{0x25C80000, 0x40000, 0, 0x06018BA0, 0x0440, 0xFFFF, 0xFFFF, 3, 1}));
    // The same address range a second time: the VDP1 frame buffer. The request count has gone from
    // 1 to 2, so a frame change lies between the runs and the other buffer is tested.
    EXPECT_EQ(g_blocks[1], (Block{0x25C80000, 0x40000, 0, 0x06018BA0, 0x04C0, 0xFFFF, 0xFFFF, 3, 2}));
    EXPECT_EQ(g_blocks[2], (Block{0x25C00000, 0x80000, 0, 0x06018BA0, 0x0540, 0xFFFF, 0x1FFFF, 3, 2}));
    // Interrupts are held off for this memory alone. Afterwards the level is 0, not the 3 it was
    // before.
    EXPECT_EQ(g_blocks[3], (Block{0x25E00000, 0x80000, 0, 0x06018508, 0xFFFF, 0xFFFF, 0x1FFFF, 15, 2}));
    EXPECT_EQ(g_blocks[4], (Block{0x25F00000, 0x1000, 0, 0x06018BA0, 0x07C0, 0xFFFF, 0x3FF, 0, 2}));
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(image(0) & 0x8000, 0x8000u);
    EXPECT_EQ(get32(kVdp1Interlace), 0u);
    EXPECT_EQ(g_waits, 1 + 2 + 1);
    // Seven entries for five memories, because two more texts at these addresses print before the
    // last verdict. The first of them depends on the result, 0x06031FDC here and 0x06031FE4 on
    // failure; the second does not.
    const std::vector<std::pair<u32, u32>> pass = {
        {0x1000, 0x06031FCC}, {0x1000, 0x06031FCC}, {0x1000, 0x06031FCC}, {0x1000, 0x06031FCC},
        {0x5000, 0x06031FDC}, {0x2000, 0x06031FE0}, {0x1000, 0x06031FCC}};
    EXPECT_EQ(verdicts(), pass);
    EXPECT_EQ(g_prints.size(), 13u + 5u + 5u + 2u);
    // The text map goes to the plane just before the VDP2 VRAM test, which overwrites it.
    ASSERT_EQ(g_calls.size(), 5u);
    EXPECT_EQ(g_calls[2], (Call{kit::kLongCopy, kTextPlane, kTextMap, 0x580, g_calls[2].r7}));
    EXPECT_EQ(g_calls[3].at, 0x06018158u);
    EXPECT_EQ(g_calls[4].at, 0x060183FEu);
}

TEST_F(VideoPageTest, failing_memories_and_the_leave_loop) {
    // Zero is a pass for the memory tests, and any other value counts as a failure, 0xFFFFFFFF as
    // well as 1.
    g_results = {1, 1, 1, 1, 0xFFFFFFFF};
    put16(kNewSwitches, 0x0010); // not a select switch
    // Three waits come before the leave loop, so the switch appears in the loop's fourth wait.
    g_end_after = 3 + 4;
    run(f_0601E090);
    const std::vector<std::pair<u32, u32>> fail = {
        {0x2000, 0x06031FD4}, {0x2000, 0x06031FD4}, {0x2000, 0x06031FD4}, {0x2000, 0x06031FD4},
        {0x5000, 0x06031FE4}, {0x2000, 0x06031FE0}, {0x2000, 0x06031FD4}};
    EXPECT_EQ(verdicts(), fail);
    EXPECT_EQ(g_waits, 3 + 5); // the pass that sees the switch waits once more
}

} // namespace
} // namespace kit_test
