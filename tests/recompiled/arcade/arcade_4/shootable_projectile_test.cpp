// The shootable projectile and its trail puff: the first call starts and runs
// a frame, the speed comes from the progress table, every eighth frame a puff
// of half the speed is spawned, and going off screen, a hit or the puff's
// last pattern free the slot undrawn.
#include <array>

#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kSlot = slot_at(330), kChild = slot_at(383);
constexpr u32 kVelocity = 0x060315C4, kMove = 0x06014412, kProject = 0x0600BEF8, kOffScreen = 0x06014634;
constexpr u32 kHitTest = 0x06024BDA, kAnimate = 0x0602E5AE, kSpawn = 0x0602EABA;
constexpr u32 kFixedDraw = 0x0600E48E, kBandDraw = 0x0600E352;
constexpr u32 kProgress = 0x0608DBA4, kSpeeds = 0x060E7924, kPuffList = 0x060E7944, kWrap = 0x060CF310;

// Holds a copy of the pattern list. The list lies in the handler's stack frame, so it has to be
// read during the call and not after the handler returns.
std::array<u32, 4> g_list_seen;
void spawn(SH2Context& ctx) {
    g_calls.push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], 0});
    for (u32 k = 0; k < 4; k++)
        g_list_seen[k] = get32(ctx.r[5] + 4 * k);
    // The answer is the new slot's address, or 0 when no slot is free.
    ctx.r[0] = g_answers[kSpawn];
    rts(ctx);
}

class ShootableProjectile : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kVelocity, kMove, kProject, kOffScreen, kHitTest, kAnimate, kFixedDraw, kBandDraw>();
        stand_in(kSpawn, spawn);
        // For this routine 0xFFFFFFFF means no hit and 0 means a hit, while the off-screen routine
        // uses 0xFFFFFFFF for yes.
        g_answers[kHitTest] = 0xFFFFFFFF;
        g_answers[kSpawn] = kChild;
        // The 16 words fill 32 bytes, exactly up to kPuffList, so an index of 16 reads the first
        // word of that list.
        for (u32 k = 0; k < 16; k++)
            put16(kSpeeds + 2 * k, 0x100 + k);
        // Four different longs, 0x22220000, 0x44440001 and so on, so that a swapped or repeated
        // entry shows up in the copy.
        for (u32 k = 0; k < 4; k++)
            put32(kPuffList + 4 * k, 0x22220000u * (k + 1) + k);
        put16(kSlot + 94, 0x4321);
        // A marker value: it must survive when the spawn fails and be replaced when it succeeds.
        put32(kChild + 60, 0x00070000);
    }
    void frame() { handler(p_arcade_4::f_060E3B50, kSlot); }
};

TEST_F(ShootableProjectile, first_call_starts_and_runs_a_projectile_frame) {
    // The index is the progress divided by 16: 15 gives entry 0, 16 gives entry 1 and 255 gives
    // entry 15. It is not clamped, so 256 reads one past the table and picks up 0x2222 from the
    // puff list.
    const std::pair<u32, u32> speeds[] = {{0, 0x100}, {15, 0x100}, {16, 0x101}, {255, 0x10F}, {256, 0x2222}};
    for (auto [progress, speed] : speeds) {
        SCOPED_TRACE(progress);
        SetUp();
        put32(kProgress, progress);
        put16(kSlot + 124, 1);
        g_answers[kAnimate] = 2;
        frame();
        // The velocity, first move and projection belong to the start; from the second move on
        // this is the ordinary frame, run in the same call.
        EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kMove, kProject, kMove, kOffScreen, kHitTest, kAnimate,
                                             kFixedDraw}));
        EXPECT_EQ(g_calls[0].r4, kSlot + 16);
        EXPECT_EQ(g_calls[1].r4, kSlot);
        EXPECT_EQ(g_calls[2].r4, kSlot + 16);
        EXPECT_EQ(g_calls[5].r4, kSlot);
        const Call& a = g_calls[6];
        EXPECT_EQ(a.r4, kSlot + 122);
        EXPECT_EQ(a.r5, 128u);
        EXPECT_EQ(a.r6, 4u);
        EXPECT_EQ(get16(kSlot + 88), speed);
        EXPECT_EQ(get8(kSlot + 0), 0x8Au);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 16), 8u);
        // The pattern is the animation's answer plus 1, so 2 gives 3 here and 3 gives 4 for the
        // puff.
        EXPECT_EQ(get16(kSlot + 20), 3u);
        EXPECT_EQ(get16(kSlot + 22), 0x0080u);
        EXPECT_EQ(get16(kSlot + 24), 0x04E0u);
        EXPECT_EQ(get16(kSlot + 102), 0x04E0u);
        EXPECT_EQ(get32(kSlot + 108), 0x060E8E64u);
        EXPECT_EQ(get16(kSlot + 124), 2u);
        EXPECT_EQ(get16(kSlot + 142), 1u);
        EXPECT_EQ(get8(kSlot + 145), 0x41u);
        EXPECT_EQ(get8(kSlot + 152), 20u);
        EXPECT_EQ(get16(kSlot + 94), 0x4321u) << "the heading is the creator's";
    }
}

TEST_F(ShootableProjectile, first_call_of_a_puff_skips_the_hit_test_and_fades) {
    // A non-zero word at +112 makes the object a puff. The spawning projectile writes 0xFFFF
    // there, and the last tests show that 1 works as well.
    put16(kSlot + 112, 0xFFFF);
    put16(kSlot + 88, 0x0077);
    put8(kSlot + 145, 0x41);
    put8(kSlot + 152, 7);
    g_answers[kAnimate] = 3;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kMove, kProject, kMove, kOffScreen, kAnimate, kBandDraw}));
    // A puff animates by 64 over 12 patterns where the projectile uses 128 over 4, and it is drawn
    // by the other routine.
    EXPECT_EQ(g_calls[5].r5, 64u);
    EXPECT_EQ(g_calls[5].r6, 12u);
    EXPECT_EQ(get16(kSlot + 122), 0x0300u);
    EXPECT_EQ(get16(kSlot + 20), 4u);
    EXPECT_EQ(get16(kSlot + 88), 0x0077u) << "a puff keeps the speed it was given";
    // The start clears +145 for a puff but leaves +152 as it was; a projectile gets 0x41 and 20 in
    // these two fields.
    EXPECT_EQ(get8(kSlot + 145), 0u);
    EXPECT_EQ(get8(kSlot + 152), 7u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
}

TEST_F(ShootableProjectile, every_eighth_frame_spawns_a_puff_at_half_speed) {
    // The speed is a signed word halved toward zero: -5 gives -2 and -1 gives 0, where an
    // arithmetic shift would give -3 and -1. The last two pairs are the ends of the range.
    const std::pair<u32, u32> cases[] = {{5, 2}, {0xFFFB, 0xFFFE}, {0xFFFF, 0}, {0x8000, 0xC000}, {0x7FFF, 0x3FFF}};
    for (auto [speed, half] : cases) {
        SCOPED_TRACE(speed);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 88, speed);
        put16(kSlot + 124, 0xFFFF); // wraps to 0, a multiple of 8
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kMove, kOffScreen, kHitTest, kAnimate, kSpawn, kFixedDraw}));
        const Call& s = *first(kSpawn);
        EXPECT_EQ(s.r4, kSlot + 16);
        EXPECT_LT(s.r5, kStack);
        EXPECT_EQ(s.r6, 0x140u);
        EXPECT_EQ(s.r7, 0xFFFF8040u);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(g_list_seen[k], get32(kPuffList + 4 * k));
        EXPECT_EQ(get16(kSlot + 124), 0u);
        // The puff is placed at -2.0 in this field and takes over the heading; the 0xFFFF at +112
        // is what makes its own first call take the puff path.
        EXPECT_EQ(get32(kChild + 60), 0xFFFE0000u);
        EXPECT_EQ(get16(kChild + 94), 0x4321u);
        EXPECT_EQ(get16(kChild + 88), half);
        EXPECT_EQ(get16(kChild + 112), 0xFFFFu);
    }
}

TEST_F(ShootableProjectile, emission_waits_for_the_count_and_a_failed_spawn_writes_nothing) {
    put8(kSlot + 2, 1);
    // The count is raised before it is tested, so 8 becomes 9 and spawns nothing, while 7 becomes
    // 8 and does.
    put16(kSlot + 124, 8);
    frame();
    EXPECT_EQ(first(kSpawn), nullptr);
    EXPECT_EQ(get16(kSlot + 124), 9u);

    SetUp();
    put8(kSlot + 2, 1);
    put16(kSlot + 124, 7);
    g_answers[kSpawn] = 0;
    frame();
    EXPECT_NE(first(kSpawn), nullptr);
    // With no slot returned the child's fields must not be written, and the projectile still goes
    // on to its draw.
    EXPECT_EQ(get32(kChild + 60), 0x00070000u);
    EXPECT_EQ(g_calls.back().at, kFixedDraw);
}

TEST_F(ShootableProjectile, ends_free_the_slot_undrawn) {
    struct Case {
        const char* name;
        u32 variant, off_screen, hit, wrap;
        // The last case answers 0 from the hit test, which would end a projectile, yet the puff
        // goes on to its animation because it never asks.
        std::vector<u32> calls;
    } cases[] = {{"projectile off screen", 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, {kMove, kOffScreen}},
                 {"puff off screen", 1, 0xFFFFFFFF, 0xFFFFFFFF, 0, {kMove, kOffScreen}},
                 {"projectile hit", 0, 0, 0, 0, {kMove, kOffScreen, kHitTest}},
                 {"puff's last pattern", 1, 0, 0, 0xFF, {kMove, kOffScreen, kAnimate}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kSlot + 0, 0x8A);
        put8(kSlot + 2, 1);
        put16(kSlot + 112, c.variant);
        // One more count would reach 8 and spawn a puff, so the unchanged 7 and the missing spawn
        // call show that the ending comes first.
        put16(kSlot + 124, 7);
        put8(kWrap, c.wrap);
        g_answers[kOffScreen] = c.off_screen;
        g_answers[kHitTest] = c.hit;
        frame();
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get8(kSlot + 0), 0u);
        EXPECT_EQ(get16(kSlot + 124), 7u) << "no emission count on an end";
    }
}

TEST_F(ShootableProjectile, other_phases_do_nothing) {
    // 0x81 would pass for phase 1 if the top bit were ignored, so it shows that the whole byte is
    // compared.
    for (u32 phase : {2u, 0x81u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 0, 0x8A);
        put8(kSlot + 2, phase);
        frame();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kSlot + 0), 0x8Au);
    }
}

} // namespace
