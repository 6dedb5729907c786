// The muzzle flash part: its first frame sets up and runs in one call, its
// direction rounds to 32 steps, a flagged entry launches the shot from a stack
// copy of the list and re-arms the parent, and a lost parent or an ending
// script frees the slot without a draw.
#include <array>

#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kSlot = slot_at(300), kParent = slot_at(200);
constexpr u32 kStart = 0x060141CC, kSound = 0x06011B44, kLink = 0x0602F42E, kStep = 0x0601417A;
constexpr u32 kSpawn = 0x0602ECDE, kDraw = 0x0600ECAA;
constexpr u32 kList = 0x060E790C;

std::array<u32, 6> g_list_seen;
void spawn(SH2Context& ctx) {
    g_calls.push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], get32(ctx.r[15])});
    for (u32 k = 0; k < 6; k++)
        g_list_seen[k] = get32(ctx.r[5] + 4 * k);
    rts(ctx);
}

// Places a flash at a known position under a parent with a shot pending. Phase 0 runs set-up;
// tests of the running phase write 1 at +2 first.
class MuzzleFlash : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kStart, kSound, kLink, kStep, kDraw>();
        stand_in(kSpawn, spawn);
        g_answers[kLink] = kParent;
        // Six longs that differ in both halves, such as 0x33330002 for k = 2, so a swapped,
        // skipped or half-copied entry shows.
        for (u32 k = 0; k < 6; k++)
            put32(kList + 4 * k, 0x11110000u * (k + 1) + k);
        put32(kSlot + 8, kParent);
        // Bit 15 is the pending shot. The other bits are set to show that re-arming clears that
        // bit and leaves 0x0123.
        put16(kParent + 112, 0x8123);
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00200000);
    }
    void frame() { handler(p_arcade_4::f_060E39D8, kSlot); }
};

TEST_F(MuzzleFlash, first_frame_sets_up_sounds_and_runs_a_full_frame) {
    // These bytes and the halfword at +20 start out non-zero, so the checks for 0 further down
    // prove that set-up clears them.
    put8(kSlot + 0x90, 0xFF);
    put8(kSlot + 0x91, 0xFF);
    put16(kSlot + 20, 0x1234);
    frame();
    // The start and sound calls belong to set-up. The link, step and draw after them show that the
    // same call goes on into the running phase, so no frame passes without a picture.
    EXPECT_EQ(order(), (std::vector<u32>{kStart, kSound, kLink, kStep, kDraw}));
    EXPECT_EQ(g_calls[0].r4, kSlot + 16);
    EXPECT_EQ(g_calls[0].r5, 0x060E6E96u);
    EXPECT_EQ(g_calls[1].r4, 46u);
    EXPECT_EQ(g_calls[2].r4, kSlot);
    EXPECT_EQ(g_calls[3].r4, kSlot + 16);
    EXPECT_EQ(g_calls[4].r4, kSlot + 16);
    EXPECT_EQ(get8(kSlot + 0), 0x89u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 0u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get16(kSlot + 24), 0x04E0u);
    EXPECT_EQ(get16(kSlot + 98), 0x0180u);
    EXPECT_EQ(get16(kSlot + 102), 0x04E0u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E8E34u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    EXPECT_EQ(ticks(), 5) << "one poll before each call";
}

TEST_F(MuzzleFlash, direction_rounds_to_the_nearest_of_32) {
    // Directions are multiples of 0x800, 32 to a full turn. Adding 0x400 and dropping the low
    // eleven bits gives these results: 0x03FF becomes 0x07FF and then 0, while 0x0400 becomes
    // 0x0800. 0xFC00 overflows the halfword and wraps to 0.
    const std::pair<u32, u32> cases[] = {
        {0x03FF, 0x0000}, {0x0400, 0x0800}, {0xFC00, 0x0000}, {0x0BFF, 0x0800}, {0x8400, 0x8800}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        SetUp();
        put16(kSlot + 94, in);
        frame();
        EXPECT_EQ(get16(kSlot + 94), out);
    }
}

TEST_F(MuzzleFlash, stands_one_step_ahead_along_its_direction) {
    // Direction 0xC000 reads entry 0xC0 of the tables (x -16, y 3); the step is signed.
    struct Case {
        u32 step, x, y;
    } cases[] = {{0, 0x00100000, 0x00200000}, {0x0100, 0x000FF000, 0x001FFD00}, {0xFF00, 0x00101000, 0x00200300}};
    // The x entry is added and the y entry subtracted, each times the step. A step of 0x0100 moves
    // x by -16 * 256 = -0x1000 and y by -3 * 256 = -0x300. 0xFF00 is -256 and moves both the other
    // way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SetUp();
        put16(p_stv::kDirectionXTable + 2 * 0xC0, 0xFFF0);
        put16(p_stv::kDirectionYTable + 2 * 0xC0, 0x0003);
        put8(kSlot + 2, 1);
        put16(kSlot + 94, 0xC000);
        put16(kSlot + 112, c.step);
        frame();
        EXPECT_EQ(get32(kSlot + 52), c.x);
        EXPECT_EQ(get32(kSlot + 56), c.y);
    }
}

TEST_F(MuzzleFlash, flagged_entry_launches_from_a_stack_copy_and_rearms_the_parent) {
    put8(kSlot + 2, 1);
    put16(kSlot + 94, 0xF800);
    // Stands for the flag a script entry leaves behind, since the recorded step never writes it.
    // The routine clears it after the launch, so one entry cannot launch again in the next frame.
    put8(kSlot + 19, 0x05);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kStep, kSpawn, kDraw}));
    const Call& s = *first(kSpawn);
    EXPECT_EQ(s.r4, kSlot + 16);
    EXPECT_LT(s.r5, kStack) << "the list is passed in the routine's own frame";
    // The direction is passed as a signed halfword, so 0xF800 arrives as 0xFFFFF800. It is already
    // a multiple of 0x800, and rounding would not change it.
    EXPECT_EQ(s.r6, 0xFFFFF800u);
    EXPECT_EQ(s.r7, 0x100u);
    EXPECT_EQ(s.top, 0xFFFF8040u);
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(g_list_seen[k], get32(kList + 4 * k));
    EXPECT_EQ(get8(kSlot + 19), 0u);
    EXPECT_EQ(get16(kParent + 112), 0x0123u);
    EXPECT_EQ(get8(kSlot + 0), 0u) << "kind untouched in the running phase";
}

TEST_F(MuzzleFlash, lost_parent_or_ended_script_frees_the_slot_without_a_draw) {
    // Both ending answers are negative as longs. In either case the frame stops after the step,
    // before launch and draw.
    struct Case {
        const char* name;
        u32 parent, step;
        std::vector<u32> calls;
    } cases[] = {{"parent gone", 0, 0, {kLink}},
                 {"flag bit 7", kParent, 0xFFFFFF85, {kLink, kStep}},
                 {"script looped", kParent, 0x80000000, {kLink, kStep}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kSlot + 0, 0x89);
        put8(kSlot + 2, 1);
        // The launch flag is set on purpose: an ending script wins over it, so nothing is spawned
        // and the parent is not re-armed.
        put8(kSlot + 19, 0x05);
        g_answers[kLink] = c.parent;
        g_answers[kStep] = c.step;
        frame();
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get8(kSlot + 0), 0u);
        EXPECT_EQ(get16(kParent + 112), 0x8123u) << "the parent's shot stays pending";
        EXPECT_EQ(get32(kSlot + 52), 0x00100000u);
    }
}

TEST_F(MuzzleFlash, other_phases_do_nothing) {
    // 0x80 and 0xFF have the top bit set and would count as negative if the phase byte were read
    // as signed; they must be ignored just as 2 is.
    for (u32 phase : {2u, 0x80u, 0xFFu}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 0, 0x77);
        put8(kSlot + 2, phase);
        // Rounding would turn this into 0x0800, so finding 0x0400 afterwards shows that the
        // direction was not touched either.
        put16(kSlot + 94, 0x0400);
        frame();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kSlot + 0), 0x77u);
        EXPECT_EQ(get8(kSlot + 2), phase);
        EXPECT_EQ(get16(kSlot + 94), 0x0400u);
    }
}

} // namespace
