// The launcher part (its half turn, one launch at the marked entry, the
// flat draw while it closes) and the seeker (set-up by progress, the slant
// of its aim by distance, homing, coasting off screen).
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(300);
constexpr u32 kFollow = 0x06013EAE, kDefaults = 0x060E08D2, kStart = 0x060141CC, kStep = 0x0601417A;
constexpr u32 kLaunch = 0x0602ECDE, kDraw = 0x0600E63A, kFlat = 0x0600EE28;
constexpr u32 kSound = 0x06011B44, kNearest = 0x06027DC8, kScaled = 0x06027BEC, kTurn = 0x06028038;
constexpr u32 kVelocity = 0x06014498, kOffScreen = 0x06014634, kMove = 0x06014412, kHits = 0x06024D50;
constexpr u32 kProgress = 0x0608DBA4;

u32 g_pushed;
// The launch routine takes a fifth argument, which the SH calling convention passes on the stack.
// It is read at r15 on entry, before the recorder returns to the caller.
void launch_stand_in(SH2Context& ctx) {
    g_pushed = get32(ctx.r[15]);
    recorder<kLaunch>(ctx);
}

class Launcher : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFollow, kDefaults, kStart, kStep, kDraw, kFlat>();
        stand_in(kLaunch, launch_stand_in);
        put8(kSlot, 1);
    }
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E3504, kSlot);
    }
};

// The slot is freed with no defaults or script call, so even phase 0 checks the parent first.
TEST_F(Launcher, a_gone_parent_frees_it_before_set_up) {
    g_answers[kFollow] = 0xFFFFFFFF;
    frame(0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
}

TEST_F(Launcher, launches_once_at_the_marked_entry_then_closes) {
    // The upper four bits of the progress byte pick the launch list: 0xF0 >> 4 is 15, and entry 15
    // of a table of 4-byte pointers is at +60.
    put32(kProgress, 0xF0);
    put32(0x060EEC94 + 60, 0x060F8000);
    put16(kSlot + 94, 0x9000);
    // Bit 0 marks the launching entry and the top bit the script's end. With both set in phase 1
    // the launch wins: the slot stays in use and moves on to phase 2.
    g_answers[kStep] = 0x80000001;
    frame(0);
    EXPECT_EQ(get8(kSlot), 127u);
    // The half turn adds 0x8000 and wraps at 16 bits: 0x9000 + 0x8000 = 0x11000, kept as 0x1000.
    EXPECT_EQ(get16(kSlot + 94), 0x1000u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kDefaults, kStart, kStep, kLaunch, kDraw}));
    EXPECT_EQ(g_calls[2].r5, 0x060EB920u);
    const Call& l = g_calls[4];
    EXPECT_EQ(l.r4, kSlot + 16);
    EXPECT_EQ(l.r5, 0x060F8000u);
    EXPECT_EQ(l.r6, 0x1000u);
    EXPECT_EQ(l.r7, 256u);
    EXPECT_EQ(g_pushed, 0xFFFF8040u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // The draw is a tail call. It runs with the handler's own return address, so it returns
    // straight to the handler's caller.
    EXPECT_EQ(g_calls.back().pr, kReturn);

    // The mark is still set, but phase 2 ignores it, so there is no second launch.
    g_answers[kStep] = 1;
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kStep, kFlat}));
    EXPECT_EQ(get8(kSlot), 127u);
    g_answers[kStep] = 0x80000000;
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kStep, kFlat})) << "drawn flat on the freeing frame too";
    EXPECT_EQ(get8(kSlot), 0u);

    // The frame above freed the slot, so it has to be put back in use before going on.
    put8(kSlot, 127);
    g_answers[kStep] = 0;
    frame(1);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kStep, kDraw}));
    // Phase 3 has no step: the parent is followed and nothing is drawn.
    frame(3);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
}

class Seeker : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kDefaults, kStart, kSound, kNearest, kScaled, kTurn, kVelocity, kOffScreen, kMove, kHits, kStep, kDraw>();
        put8(kSlot, 1);
    }
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E35E4, kSlot);
    }
};

TEST_F(Seeker, set_up_takes_its_tables_by_progress_and_picks_a_side) {
    // The entry is progress >> 4 and the row progress >> 5, so 15 and 16 fall in different entries
    // but share row 0, and 255 gives entry 15 and row 7. A side of 0 is drawn at random and leads
    // to phase 1; a nonzero side is kept and leads to phase 4.
    struct Case {
        u32 progress, entry, row;
        u32 side;
        u32 phase;
        size_t draws;
    } cases[] = {{15, 0, 0, 0, 1, 1}, {16, 1, 0, 0, 1, 1}, {255, 15, 7, 0x8000, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        SetUp();
        put32(kProgress, c.progress);
        // The three tables lie end to end: 16 halfwords fill 0x20 bytes, 16 bytes fill 0x10, and
        // the rows follow. Values encode their place, so a wrong index shows: word w of row r is
        // 0x1000 * (w + 1) + r.
        for (u32 i = 0; i < 16; i++) {
            put16(0x060EC150 + 2 * i, 0x100 + i);
            put8(0x060EC170 + i, 0x40 + i);
        }
        for (u32 r = 0; r < 8; r++)
            for (u32 w = 0; w < 6; w++)
                put16(0x060EC180 + 12 * r + 2 * w, 0x1000 * (w + 1) + r);
        put16(kSlot + 112, c.side);
        g_randoms = {3};
        frame(0);
        EXPECT_EQ(get8(kSlot), 127u);
        EXPECT_EQ(get8(kSlot + 16), 24u);
        EXPECT_EQ(get8(kSlot + 145), 0x41u);
        EXPECT_EQ(get8(kSlot + 152), 0x40 + c.entry);
        EXPECT_EQ(get16(kSlot + 114), 0x100 + c.entry);
        EXPECT_EQ(get16(kSlot + 88), 0x1000 + c.row);
        // Word 0 of the row goes to +88 and words 1 to 5 to +122 through +130.
        for (u32 w = 1; w < 6; w++)
            EXPECT_EQ(get16(kSlot + 122 + 2 * (w - 1)), 0x1000 * (w + 1) + c.row);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        // The random value 3 gives side 1, its lowest bit.
        EXPECT_EQ(get16(kSlot + 112), c.draws ? 1u : c.side);
        size_t draws = 0;
        for (const Call& call : g_calls)
            draws += call.at == kRandom;
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(g_calls.back().at, kSound);
        EXPECT_EQ(g_calls.back().r4, 74u);
        TearDown();
    }
}

// Between near (100) and far (300) the offset from the base aim 0x2000 falls evenly from 0x8000 to
// -0x8000: 0x4000 at 150, 0 at 200, -0x4000 at 250. From 300 on there is none. Side 0 reverses the
// sign, so 150 gives 0x2000 - 0x4000 = 0xE000.
TEST_F(Seeker, aim_slant_by_distance_between_near_and_far) {
    struct Case {
        u32 distance, side, aim;
    } cases[] = {{300, 1, 0x2000}, {100, 1, 0xA000}, {150, 1, 0x6000}, {150, 0, 0xE000},
                 {200, 1, 0x2000}, {250, 1, 0xE000}, {400, 0, 0x2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SetUp();
        // Loses the 10 at +122 each frame. Starting at 500 keeps it well above the minimum of 100,
        // so the seeker stays in phase 1.
        put16(kSlot + 88, 500);
        put16(kSlot + 122, 10);
        put16(kSlot + 124, 100);
        put16(kSlot + 114, 300);
        put16(kSlot + 116, 100);
        put16(kSlot + 118, c.distance);
        put16(kSlot + 120, 0x2000);
        put16(kSlot + 112, c.side);
        put16(kSlot + 130, 0x300);
        frame(1);
        EXPECT_EQ(get16(kSlot + 120), c.aim);
        EXPECT_EQ(get16(kSlot + 88), 490u);
        EXPECT_EQ(order(), (std::vector<u32>{kNearest, kTurn, kVelocity, kStep, kMove, kHits, kDraw}));
        EXPECT_EQ(g_calls[1].r5, c.aim);
        EXPECT_EQ(g_calls[1].r6, 0x300u);
        EXPECT_EQ(g_calls[5].r5, 3u);
        TearDown();
    }
}

TEST_F(Seeker, slowed_to_its_minimum_it_homes_then_coasts_off_screen) {
    // One step of 10 reaches the minimum of 100 exactly, which is enough to start homing.
    put16(kSlot + 88, 110);
    put16(kSlot + 122, 10);
    put16(kSlot + 124, 100);
    put16(kSlot + 120, 0x4321);
    g_answers[kScaled] = 2;
    frame(1);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // On this frame the aim is copied straight into the heading at +94 instead of being turned
    // toward.
    EXPECT_EQ(get16(kSlot + 94), 0x4321u);
    EXPECT_EQ(get8(kSlot + 150), 2u);
    EXPECT_EQ(order(), (std::vector<u32>{kNearest, kScaled, kStep, kMove, kHits, kDraw})) << "no turn, no velocity";

    // Homing adds 50 a frame, so the speed goes 100, 150, 200, 250. The last frame starts at 200,
    // the value at +128, and still adds its step. The count at +150 started at 2 and is used up by
    // then, so that frame no longer looks for a target or turns.
    put16(kSlot + 126, 50);
    put16(kSlot + 128, 200);
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kNearest, kTurn, kVelocity, kOffScreen, kStep, kMove, kHits, kDraw}));
    EXPECT_EQ(get16(kSlot + 88), 150u);
    EXPECT_EQ(get8(kSlot + 150), 1u);
    frame(2);
    frame(2);
    EXPECT_EQ(get16(kSlot + 88), 250u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kOffScreen, kStep, kMove, kHits, kDraw}));
    g_answers[kOffScreen] = 0xFFFFFFFF;
    frame(3);
    EXPECT_EQ(get8(kSlot), 0u);
    // Phase 3 keeps the velocity it has, so the off-screen check comes first and its -1 ends the
    // frame before the move, hits and draw.
    EXPECT_EQ(order(), (std::vector<u32>{kOffScreen}));
}

} // namespace
