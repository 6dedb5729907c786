// The sprite on linked entry 8: its set-up (or its end without the entry),
// the alternation of drawing and in-between frames, the motion by the
// current entry, the tail call to the perspective queue and the end below
// 256.0.
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kLink = 0x060136A4, kStart = 0x060141CC, kStep = 0x0601417A, kQueue = 0x0600DE3E;
constexpr u32 kSlot = 0x060A0000, kEntry = 0x060C1BB4, kCurrentEntry = 0x060BD9B4;

struct Logged {
    u32 to, r4, r5, pr;
};
inline std::vector<Logged> g_log;
inline u32 g_link_answer = 0;

template <u32 To> void logged(SH2Context& ctx) {
    g_log.push_back({To, ctx.r[4], ctx.r[5], ctx.pr});
    if (To == kLink) ctx.r[0] = g_link_answer;
    rts(ctx);
}

class SceneSpriteTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_log.clear();
        g_link_answer = 0;
        stand_in(kLink, logged<kLink>);
        stand_in(kStart, logged<kStart>);
        stand_in(kStep, logged<kStep>);
        stand_in(kQueue, logged<kQueue>);
        put32(kCurrentEntry, kEntry);
        put32(kEntry + 48, 0x00010000);
        put32(kEntry + 52, 0x00020000);
        put8(kSlot, 0xFF);
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00F00000);
        put32(kSlot + 72, 0x1234);
    }
    void frame() {
        ctx.r[4] = kSlot;
        mark_saved();
        const u32 sp = ctx.r[15];
        run(f_0604E394);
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
    EXPECT_EQ(g_log[1].pr, kReturn);
    EXPECT_EQ(get32(kSlot + 52), 0x000F0000u);
    EXPECT_EQ(get32(kSlot + 56), 0x00EE0000u);
    g_log.clear();
    frame();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(get32(kSlot + 56), 0x00EE0000u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
}

TEST_F(SceneSpriteTest, EndsWithoutTheEntryOrBelow256OnInBetweenFrames) {
    g_link_answer = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink}));
    EXPECT_EQ(get16(kSlot + 22), 0u);
    struct Case {
        u32 parity, y;
        bool freed;
    };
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
