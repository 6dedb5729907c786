// The large screen entered at its loop test: another frame through the loop
// head while mode_byte is 15, otherwise the routine's frame taken down and
// the screen's caller returned to.
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kFrame = kStack - 36;
constexpr u32 kCaller = 0x06004444;
constexpr u32 kReserved = 0xDEADBEEF;
constexpr u32 kModeByte = 0x0608FFB8;

// The loop head in place of the screen body: counts its frames, ends the
// screen in the frame the test asks for and falls into the loop test again,
// as the body does at the end of every frame.
struct Body {
    static int& frames() {
        static int n;
        return n;
    }
    static int& last() {
        static int n;
        return n;
    }
    static void fn(SH2Context& c) {
        log().push_back({p_stg_e::kLargeScreenLoopHead, c.r[3], c.r[15], c.r[0], c.t, 0});
        if (++frames() == last()) put_bytes(kModeByte, {14});
        p_stg_e::f_060E520E(c);
    }
};

class LoopEndTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(p_stg_e::kLargeScreenLoopHead, Body::fn);
        Body::frames() = 0;
        Body::last() = 0;
    }
    // The frame the screen routine's prologue leaves, from its lowest long.
    void build_frame() {
        put32(kFrame, kReserved);
        put32(kFrame + 4, kCaller);
        for (int i = 8; i <= 14; i++)
            put32(kFrame + 8 + 4 * (i - 8), 0xC0DE0000u + i);
        ctx.r[15] = kFrame;
        ctx.pr = 0x06012340;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x11110000u + i;
        ctx.r[1] = 0x01;
        ctx.r[5] = 0x05;
    }
    void expect_returned(u8 mode) {
        EXPECT_EQ(ctx.r[0], mode);
        EXPECT_EQ(ctx.r[2], kModeByte);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(ctx.r[15], kFrame + 36);
        EXPECT_EQ(ctx.pr, kCaller);
        EXPECT_EQ(ctx.pc, kCaller);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0DE0000u + i) << "r" << i;
        EXPECT_EQ(get32(kFrame), kReserved);
    }
};

TEST_F(LoopEndTest, any_mode_but_15_returns_through_the_epilogue_without_a_frame) {
    for (u8 mode : {u8(14), u8(0x8F), u8(0), u8(0x0E), u8(0xFF)}) {
        SCOPED_TRACE(int(mode));
        log().clear();
        build_frame();
        put_bytes(kModeByte, {mode});
        p_stg_e::f_060E520E(ctx);
        expect_returned(mode);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(ctx.r[1], 0x01u);
        EXPECT_EQ(ctx.r[5], 0x05u);
    }
}

TEST_F(LoopEndTest, mode_15_runs_frames_until_the_body_changes_the_mode) {
    build_frame();
    put_bytes(kModeByte, {15});
    Body::last() = 3;
    p_stg_e::f_060E520E(ctx);
    EXPECT_EQ(Body::frames(), 3);
    ASSERT_EQ(log().size(), 3u);
    for (const Call& c : log()) {
        EXPECT_EQ(c.r4, p_stg_e::kLargeScreenLoopHead); // r3: the jump's register
        EXPECT_EQ(c.r5, kFrame);                        // r15 at the loop head
        EXPECT_EQ(c.r6, 15u);                           // r0
        EXPECT_EQ(c.r7, 1u);                            // T
    }
    expect_returned(14);
}

TEST_F(LoopEndTest, charges_its_blocks_and_polls_at_the_jump_back) {
    struct Case {
        const char* name;
        u8 combat;
        int frames; // loop passes before the mode changes
        i32 ticks;
        u32 pending;
    } const cases[] = {
        {"combat, no frame: 8 + 27 units", 1, 0, 2, 5},
        {"combat, two frames: polls free", 1, 2, 3, 14},
        {"no combat: a tick per jump back", 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set({0, c.combat, 0, 0, 0});
        ctx.poll_budget = kBudget;
        build_frame();
        Body::frames() = 0;
        Body::last() = c.frames;
        put_bytes(kModeByte, {u8(c.frames == 0 ? 2 : 15)});
        p_stg_e::f_060E520E(ctx);
        EXPECT_EQ(Body::frames(), c.frames);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
    }
}

// Called where the main loop calls it: the registers saved in order with the
// scratch word below them, the frames run while the mode stays 15, and
// everything given back on return.
TEST_F(LoopEndTest, the_start_saves_the_registers_and_enters_the_loop_test) {
    struct Case {
        u8 mode;
        int frames;
    };
    for (const Case& c : {Case{14, 0}, Case{15, 2}}) {
        SCOPED_TRACE(int(c.mode));
        log().clear();
        Body::frames() = 0;
        Body::last() = c.frames;
        put_bytes(kModeByte, {c.mode});
        put32(kFrame, kReserved); // the scratch word is not written by the start
        ctx.r[15] = kFrame + 36;
        ctx.pr = kCaller;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xC0DE0000u + i;
        p_stg_e::f_060E3B1C(ctx);
        expect_returned(c.frames == 0 ? c.mode : 14);
        EXPECT_EQ(Body::frames(), c.frames);
        for (const Call& call : log())
            EXPECT_EQ(call.r5, kFrame) << "the loop head runs with the scratch word at r15";
        EXPECT_EQ(get32(kFrame + 4), kCaller) << "PR saved last, just above the scratch word";
        EXPECT_EQ(get32(kFrame + 8), 0xC0DE0008u) << "r8 just above PR";
        EXPECT_EQ(get32(kFrame + 32), 0xC0DE000Eu) << "r14 saved first";
    }
}

} // namespace
} // namespace stg_e_test
