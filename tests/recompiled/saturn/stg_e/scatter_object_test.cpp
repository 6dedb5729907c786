// The decelerating scatter object: its random spread on the first call, the
// slowing to a stop, the move and draw each call, and the end with its
// animation.
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/random_numbers_fixture.h"

namespace stg_e_test {
namespace {

// Steps the scatter object through its frames and checks its fields and the calls it makes. In
// phase 0 a call sets the object up from four random numbers, moves it to phase 1 and goes on into
// that phase's work. Phase 1 steps the animation first, and then either frees the object or slows,
// moves and draws it. Some tests use the queued numbers, while the seed test lets the generator
// itself run.
constexpr u32 kSlot = 0x0607DEF8 + 215 * 192;
constexpr u32 kSeed = 0x0607AD6C;
constexpr u32 kScriptStart = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kVelocity = 0x06034D68;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kDraw = 0x0600DF42;

class ScatterTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kScriptStart>();
        record<kAnimate>(0);
        record<kVelocity>();
        record<kMove>();
        record<kDraw>();
    }
    // Fills the whole slot with a pattern first, so a field that the routine leaves alone can be
    // told from one it writes.
    void spawn(u8 phase) {
        for (u32 i = 0; i < 192; i += 4)
            put32(kSlot + i, 0x5A5A5A5A);
        put_bytes(kSlot, {1, 0, phase, 0});
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00200000);
        put16(kSlot + 94, 0x4000);
    }
    void step() {
        // Emptying the log here makes each check see the calls of the latest frame only.
        log().clear();
        run(p_stg_e::f_060E5A86, kSlot);
    }
};

// The speed is 0x400 plus the low bits of the first number, less the 64 that the first frame takes
// off. The heading starts 0x800 lower and gains the bits under 0xF00 of the second, so 0x4000
// becomes 0x3800 to 0x4700. The last two move x and y by up to 0x80000 either way: x adds its low
// 20 bits and y subtracts them, which is why their ends mirror each other.
TEST_F(ScatterTest, first_call_spreads_it_at_random_and_runs_its_first_frame) {
    struct Case {
        const char* name;
        u32 randoms[4];
        u16 speed, heading;
        u32 x, y;
    } const cases[] = {
        {"all zero", {0, 0, 0, 0}, 0x0400 - 64, 0x3800, 0x00080000, 0x00280000},
        {"low 20 bits set",
         {0xFFFFF, 0xFFFFF, 0xFFFFF, 0xFFFFF},
         0x0BFF - 64,
         0x4700,
         0x0017FFFF,
         0x00180001},
        {"high bits ignored",
         {0xFFF00123, 0xFFFFF0FF, 0xFFF80000, 0xFFF80000},
         0x0523 - 64,
         0x3800,
         0x00100000,
         0x00200000},
    };
    stand_in(kRandom, Randoms::fn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawn(0);
        Randoms::next().assign(std::begin(c.randoms), std::end(c.randoms));
        step();
        EXPECT_EQ(get16(kSlot + 22), 0x0080u);
        EXPECT_EQ(get32(kSlot + 108), 0x060EF640u);
        EXPECT_EQ(get16(kSlot + 20), 0u);
        EXPECT_EQ(get16(kSlot + 24), 0x0600u);
        EXPECT_EQ(get16(kSlot + 88), c.speed);
        EXPECT_EQ(get16(kSlot + 94), c.heading);
        EXPECT_EQ(get32(kSlot + 52), c.x);
        EXPECT_EQ(get32(kSlot + 56), c.y);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kScriptStart, kRandom, kRandom, kRandom, kRandom, kAnimate,
                                                 kVelocity, kMove, kDraw}));
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060E9F3Eu);
        for (u32 a : {kScriptStart, kAnimate, kVelocity, kDraw})
            EXPECT_EQ(calls_to(a)[0].r4, kSlot + 16);
        // The move gets the slot itself, while the other helpers above get the part at offset 16.
        EXPECT_EQ(calls_to(kMove)[0].r4, kSlot);
    }
}

// The generator is not replaced here, so the seed in memory shows how often it ran: each call
// makes it seed * 5 + 0x3573.
TEST_F(ScatterTest, the_seed_advances_four_times_at_set_up_and_never_after) {
    put32(kSeed, 0x13572468);
    spawn(0);
    step();
    u32 seed = 0x13572468;
    for (int i = 0; i < 4; i++)
        seed = seed * 5 + 0x3573;
    EXPECT_EQ(get32(kSeed), seed);
    step();
    EXPECT_EQ(get32(kSeed), seed);
}

TEST_F(ScatterTest, heading_wraps_at_16_bits) {
    stand_in(kRandom, Randoms::fn);
    spawn(0);
    put16(kSlot + 94, 0x7A00);
    // 0x7A00 - 0x800 + 0xF00 gives 0x8100, past the signed range but kept as 16 bits. The two
    // 0x00080000 values leave the position unchanged.
    Randoms::next() = {0, 0x0F00, 0x00080000, 0x00080000};
    step();
    EXPECT_EQ(get16(kSlot + 94), 0x8100u);
}

// A speed under 64 stops at 0 instead of wrapping. It is compared as unsigned: 0x8010 goes down to
// 0x7FD0, where a signed reading would take it as negative and stop it.
TEST_F(ScatterTest, slows_by_64_and_never_below_a_stop) {
    struct Case {
        u16 before, after;
    } const cases[] = {{1000, 936}, {64, 0}, {65, 1}, {30, 0}, {0, 0}, {0x8010, 0x7FD0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        spawn(1);
        put16(kSlot + 88, c.before);
        step();
        EXPECT_EQ(get16(kSlot + 88), c.after);
        EXPECT_EQ(addresses(), (std::vector<u32>{kAnimate, kVelocity, kMove, kDraw}));
    }
}

// The animation's result ends the object when it is negative as a signed 32-bit value, so
// 0xFFFFFF80 frees it and 0x7F does not.
TEST_F(ScatterTest, ends_in_the_frame_its_animation_ends) {
    struct Case {
        const char* name;
        u8 phase;
        u32 step_result;
        bool freed;
    } const cases[] = {
        {"running, counting down", 1, 0, false},
        {"running, ended", 1, 0x80000000, true},
        {"running, flags 0x7F", 1, 0x7F, false},
        {"first call, first entry ends", 0, 0xFFFFFF80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawn(c.phase);
        put16(kSlot + 88, 0x0200);
        // Replaces the result of 0 set in SetUp, which means that the animation is still going.
        returns(kAnimate, c.step_result);
        step();
        EXPECT_EQ(get8(kSlot), c.freed ? 0u : 1u);
        // Holds for the first call too, because set-up has already moved the phase on when the
        // animation ends.
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(calls_to(kDraw).size(), c.freed ? 0u : 1u);
        EXPECT_EQ(calls_to(kMove).size(), c.freed ? 0u : 1u);
        // The end is decided before the slowing, so a running object keeps its speed. The first
        // call is left out because set-up writes a new one.
        if (c.freed && c.phase == 1) {
            EXPECT_EQ(get16(kSlot + 88), 0x0200u);
        }
    }
}

TEST_F(ScatterTest, phases_above_one_do_nothing) {
    for (u8 phase : {u8(2), u8(0xFF)}) {
        spawn(phase);
        put32(kSeed, 99);
        step();
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kSlot), 1u);
        EXPECT_EQ(get32(kSeed), 99u);
        // The fill pattern is still there, so the speed was not touched.
        EXPECT_EQ(get16(kSlot + 88), 0x5A5Au);
    }
}

} // namespace
} // namespace stg_e_test
