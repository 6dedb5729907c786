// The particle: its set-up, the speed and range handed to the effect by
// variant, its end a frame after the effect's. The sprite on linked entry 8:
// its set-up (or its end without the entry), the alternation of drawing and
// in-between frames, the motion by the current entry, the tail call to the
// perspective queue and the end below 256.0.
#include <algorithm>
#include <deque>
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Runs two sprite routines, f_0604E2BE for the particle and f_0604E394 for the linked sprite, one
// frame at a time on a slot at kSlot, and reads the slot's fields back. The routines they call are
// stood in by logged, which notes each call in g_log and answers from globals that the test fills
// beforehand. Loops over cases call SetUp again by hand to empty the log and the queued answers,
// so whatever is special to a case has to be put after that call.
constexpr u32 kRandom = 0x06058176, kEffect = 0x060449BE;
constexpr u32 kLink = 0x060136A4, kStart = 0x060141CC, kStep = 0x0601417A, kQueue = 0x0600DE3E;
constexpr u32 kSlot = 0x060A0000, kEntry = 0x060C1BB4, kCurrentEntry = 0x060BD9B4;

// pr is kept so that a test can tell a tail call, which leaves the caller's return address in
// place, from an ordinary call.
struct Logged {
    u32 to, r4, r5, pr, r6 = 0, r7 = 0;
};
inline std::vector<Logged> g_log;
inline u32 g_link_answer = 0;
inline std::deque<u32> g_randoms, g_effect;

// The answer goes back in r0. The link routine gives the fixed g_link_answer, the random and
// effect routines take the next number from their queue, or 0 once it is empty, and the others
// leave r0 as it was.
template <u32 To> void logged(SH2Context& ctx) {
    g_log.push_back({To, ctx.r[4], ctx.r[5], ctx.pr, ctx.r[6], ctx.r[7]});
    if (To == kLink) ctx.r[0] = g_link_answer;
    std::deque<u32>* answers = To == kRandom ? &g_randoms : To == kEffect ? &g_effect : nullptr;
    if (answers) {
        ctx.r[0] = answers->empty() ? 0 : answers->front();
        if (!answers->empty()) answers->pop_front();
    }
    rts(ctx);
}

class SceneSpriteTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_log.clear();
        g_link_answer = 0;
        g_randoms.clear();
        g_effect.clear();
        stand_in(kRandom, logged<kRandom>);
        stand_in(kEffect, logged<kEffect>);
        stand_in(kLink, logged<kLink>);
        stand_in(kStart, logged<kStart>);
        stand_in(kStep, logged<kStep>);
        stand_in(kQueue, logged<kQueue>);
        put32(kCurrentEntry, kEntry);
        // The entry's motion in 16.16 fixed point: 1.0 a move for the long at slot + 52 and 2.0
        // for the one at slot + 56.
        put32(kEntry + 48, 0x00010000);
        put32(kEntry + 52, 0x00020000);
        put8(kSlot, 0xFF);
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00F00000);
        put32(kSlot + 72, 0x1234);
    }
    // The stack pointer must come back unchanged even when the routine leaves through a tail call,
    // since its frame has to be gone before the jump.
    void frame(SH2Fn fn = f_0604E394) {
        ctx.r[4] = kSlot;
        mark_saved();
        const u32 sp = ctx.r[15];
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.r[15], sp);
    }
    static std::vector<u32> order() {
        std::vector<u32> v;
        for (const Logged& l : g_log)
            v.push_back(l.to);
        return v;
    }
};

TEST_F(SceneSpriteTest, ParticleSetUpAndTheEffectsArgumentsByVariant) {
    constexpr u32 kParent = 0x060A0400;
    put32(kSlot + 8, kParent);
    put32(kParent + 60, 0x00345678);
    put16(kSlot + 112, 1);
    // Of 0x41 only the low six bits count, so the speed is 0x170 + 1 + 0x100 = 0x271. The range is
    // 48 % 19 = 10, plus 21, which gives 31.
    g_randoms = {0x0B, 0x41, 0x30}; // pattern 4; speed 0x171 + 0x100; range 0x30 % 19 + 1 + 20
    frame(f_0604E2BE);
    // The effect is already called in the set-up's frame: the set-up takes the first number and
    // runs straight on into phase 1, which takes the other two.
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kRandom, kEffect}));
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get32(kSlot + 108), 0x060765C8u);
    EXPECT_EQ(get8(kSlot + 16), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x0600u);
    EXPECT_EQ(get16(kSlot + 20), 4u);
    EXPECT_EQ(get16(kSlot + 98), 0x0100u);
    EXPECT_EQ(get32(kSlot + 60), 0x00345678u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    const Logged& e = g_log[3];
    EXPECT_EQ(e.r4, kSlot + 16);
    EXPECT_EQ(e.r5, 0x271u);
    EXPECT_EQ(e.r6, 9u);
    EXPECT_EQ(e.r7, 0x30u % 19 + 21);

    struct Case {
        u16 variant;
        u32 effect; // the effect's answer
        bool called;
        u32 speed, range, phase_after;
    };
    // An effect answer other than 0 moves phase 1 to phase 2, and the slot is freed a frame later.
    // Variants 2 and 0xFFFF never reach the effect, so their phase stays 1.
    const Case cases[] = {
        {0, 0, true, 0x170 + 0x3F, 18 + 1, 1},
        {1, 2, true, 0x170 + 0x3F + 0x100, 18 + 21, 2},
        {2, 2, false, 0, 0, 1}, // never ends, still draws two numbers
        {0xFFFF, 0, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 112, c.variant);
        // 0xFF gives the largest speed part, 0x3F. 19018 leaves 18 when divided by 19, but its low
        // byte alone, 74, would leave 17, so the case also shows that the number is not cut to a
        // byte first.
        g_randoms = {0xFF, 18 + 19 * 1000};
        g_effect = {c.effect};
        frame(f_0604E2BE);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after) << c.variant;
        const std::vector<u32> calls = order();
        // Both numbers are drawn before the variant is looked at, so a particle without an effect
        // uses up as many random numbers as one with it.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kRandom), 2) << c.variant;
        ASSERT_EQ(std::count(calls.begin(), calls.end(), kEffect), c.called ? 1 : 0) << c.variant;
        if (!c.called) continue;
        EXPECT_EQ(g_log.back().r5, c.speed);
        EXPECT_EQ(g_log.back().r7, c.range);
    }
    // Phase 2 frees the slot; later phases do nothing.
    for (u32 phase : {2u, 3u}) {
        SetUp();
        put8(kSlot + 2, phase);
        frame(f_0604E2BE);
        EXPECT_EQ(get8(kSlot), phase == 2 ? 0u : 0xFFu);
        EXPECT_TRUE(g_log.empty());
    }
}

TEST_F(SceneSpriteTest, SetUpFrameIsAnInBetweenFrameThenFramesAlternate) {
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kStart}));
    EXPECT_EQ(g_log[0].r4, kSlot);
    EXPECT_EQ(g_log[0].r5, 8u);
    EXPECT_EQ(g_log[1].r4, kSlot + 16);
    EXPECT_EQ(g_log[1].r5, 0x060690C0u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get32(kSlot + 108), 0x060766E8u);
    EXPECT_EQ(get8(kSlot + 16), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x0620u);
    EXPECT_EQ(get16(kSlot + 20), 1u);
    EXPECT_EQ(get32(kSlot + 72), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 114), 0u);
    EXPECT_EQ(get32(kSlot + 56), 0x00F00000u); // not moved
    // Drawing frame: step, move by the entry, then the queue as a tail call.
    g_log.clear();
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kQueue}));
    EXPECT_EQ(g_log[1].r4, kSlot + 16);
    EXPECT_EQ(g_log[1].r5, 0x00100000u);
    // The queue is entered by a jump, so it still sees the return address of the sprite's own
    // caller.
    EXPECT_EQ(g_log[1].pr, kReturn);
    // The entry's steps are subtracted: 16.0 - 1.0 = 15.0 here, and 240.0 - 2.0 = 238.0 for the
    // long after it.
    EXPECT_EQ(get32(kSlot + 52), 0x000F0000u);
    EXPECT_EQ(get32(kSlot + 56), 0x00EE0000u);
    g_log.clear();
    frame();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(get32(kSlot + 56), 0x00EE0000u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
}

TEST_F(SceneSpriteTest, EndsWithoutTheEntryOrBelow256OnInBetweenFrames) {
    // All ones is the link routine's answer for a missing entry. The slot is then freed at once,
    // before kStart is called or any of the sprite's fields are filled.
    g_link_answer = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink}));
    EXPECT_EQ(get16(kSlot + 22), 0u);
    struct Case {
        u32 parity, y;
        bool freed;
    };
    // Below means further down the screen: the slot is freed when y, as a signed long, is greater
    // than 0x01000000. Parity 0 is a drawing frame and parity 1 an in-between one, and only the
    // latter makes the test.
    const Case cases[] = {
        {1, 0x01000000, false}, // exactly 256.0 stays
        {1, 0x01000001, true},
        {0, 0x01100000, false}, // a drawing frame: drawn, tested on the next
        {1, 0x80000000, false}, // signed: far above
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 114, c.parity);
        put32(kSlot + 56, c.y);
        // Without vertical motion the drawing frame leaves y at the case's own value.
        put32(kEntry + 52, 0);
        frame();
        EXPECT_EQ(get8(kSlot) == 0, c.freed) << std::hex << c.y;
    }
    // Sub-states above 1 do nothing.
    SetUp();
    put8(kSlot + 2, 2);
    frame();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(get8(kSlot), 0xFFu);
}

} // namespace
} // namespace stv_test
