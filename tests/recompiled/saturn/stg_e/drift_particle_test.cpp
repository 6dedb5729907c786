// The drift particle: its set-up (placement block on the stack, pattern from
// depth), the drift, the mirror once seen, and the end when the sequence's
// drift bits are all clear.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Steps one particle through f_060E1A58 with its position in 16.16 fixed point at +52, +56 and
// +60. Phase 0 has it placed, picks the pattern from the depth and carries on into phase 1 in the
// same frame. Phase 1 first looks at the sequence flags and may free the slot; otherwise it adds
// the shared drift, queues the particle and asks whether it is on screen. The halfword at +114
// remembers that it has been seen, and only then does being off screen mirror it.
constexpr u32 kObj = 0x0607DEF8 + 300 * 192;
constexpr u32 kFlags = 0x060EFA8C;
constexpr u32 kDrift = 0x060EFA9C;
constexpr u32 kBlock = 0x060ED69C;
constexpr u32 kPlace = 0x0604E858;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kQueue = 0x0600DF42;
// An answer of 0 means on screen; the off-screen rows use 0xFFFFFFFF.
constexpr u32 kOnScreen = 0x0604EBFC;

// The placement stand-in: keeps the block it finds on the stack and writes
// the position the test chose.
struct Placement {
    static u32& z() {
        static u32 v;
        return v;
    }
    static std::vector<u32>& block() {
        static std::vector<u32> b;
        return b;
    }
    // The five longs at r15 have to be copied during the call, because the caller's stack block is
    // gone once the routine returns. Only r4 is logged; the other arguments are recorded as 0.
    static void fn(SH2Context& c) {
        log().push_back({kPlace, c.r[4], 0, 0, 0, 0});
        block().clear();
        for (u32 i = 0; i < 20; i += 4)
            block().push_back(get32(c.r[15] + i));
        put32(c.r[4], 0x00030000);
        put32(c.r[4] + 4, 0x00040000);
        put32(c.r[4] + 8, z());
        rts(c);
    }
};

class DriftTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kPlace, Placement::fn);
        record<kProject>();
        record<kQueue>();
        record<kOnScreen>(0);
        // Five different values let the check see that the whole block reached the stack in order.
        for (u32 i = 0; i < 5; i++)
            put32(kBlock + 4 * i, 0x10203040 + i);
        put32(kFlags, 0x200);
        // The drift is +0.5 in x and, through the next long, -1.0 in y.
        put32(kDrift, 0x00008000);
        put32(kDrift + 4, 0xFFFF0000);
        put_bytes(kObj, {1, 0, 0, 0});
    }
    void step() {
        // The routine must hand MACL back as it found it, so a marker goes in and is compared
        // after the run.
        ctx.macl = 0x13579BDF;
        run(p_stg_e::f_060E1A58, kObj);
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
    }
};

TEST_F(DriftTest, set_up_places_it_and_takes_its_pattern_from_depth) {
    // The pattern is the size of z in hundreds, sign dropped and fraction cut off: -50.0 gives 0,
    // 100.0 gives 1, 250.5 gives 2 and -350.0 gives 3.
    struct Case {
        const char* name;
        u32 z;
        u16 pattern;
    } const cases[] = {
        {"half of 100 behind gives 0", 0xFFCE0000, 0},
        {"exactly 100 gives 1", 0x00640000, 1},
        {"250.5 gives 2", 0x00FA8000, 2},
        {"-350 gives 3", 0xFEA20000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        // The stale 7 must not survive: the seen mark reads 1 afterwards.
        put16(kObj + 114, 7);
        put_bytes(kObj + 0x90, {9, 9});
        Placement::z() = c.z;
        step();
        EXPECT_EQ(get16(kObj + 20), c.pattern);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get8(kObj + 16), 4u);
        EXPECT_EQ(get16(kObj + 24), 0x06F0u);
        EXPECT_EQ(get32(kObj + 108), 0x060ED660u);
        EXPECT_EQ(get16(kObj + 0x90), 0u);
        EXPECT_EQ(Placement::block(),
                  (std::vector<u32>{0x10203040, 0x10203041, 0x10203042, 0x10203043, 0x10203044}));
        // The set-up's frame runs the drift step too: queued and tested once.
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kProject, kQueue, kOnScreen}));
        // The placement is given the position at +52, while the other three calls get the block at
        // +16.
        for (const Call& call : log())
            EXPECT_EQ(call.r4, call.address == kPlace ? kObj + 52 : kObj + 16);
        // Placed at 3.0 and 4.0, the particle already reads 3.5 and 3.0, so one drift step ran in
        // the set-up frame. The depth does not drift.
        EXPECT_EQ(get32(kObj + 52), 0x00038000u);
        EXPECT_EQ(get32(kObj + 56), 0x00030000u);
        EXPECT_EQ(get32(kObj + 60), c.z);
        EXPECT_EQ(get16(kObj + 114), 1u); // on screen at once
    }
}

TEST_F(DriftTest, mirrors_only_once_seen_and_only_drifting_axes) {
    // The drift is added before the mirror: 16.0 + 0.5 = 16.5 turns into -16.5, or 0xFFEF8000. An
    // axis with zero drift keeps its sign even when the particle is off screen and seen.
    struct Case {
        const char* name;
        u16 seen;
        u32 off_screen, drift_x, drift_y;
        u32 x, y; // after the step
        u16 seen_after;
    } const cases[] = {
        {"on screen marks it seen", 0, 0, 0x8000, 0x8000, 0x00108000, 0x00208000, 1},
        {"off screen unseen stays", 0, 0xFFFFFFFF, 0x8000, 0x8000, 0x00108000, 0x00208000, 0},
        {"off screen seen mirrors both", 1, 0xFFFFFFFF, 0x8000, 0x8000, 0xFFEF8000, 0xFFDF8000, 1},
        {"only y drifts: only y mirrors", 1, 0xFFFFFFFF, 0, 0x8000, 0x00100000, 0xFFDF8000, 1},
        {"no drift: nothing mirrors", 1, 0xFFFFFFFF, 0, 0, 0x00100000, 0x00200000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        put32(kObj + 52, 0x00100000);
        put32(kObj + 56, 0x00200000);
        put16(kObj + 114, c.seen);
        put16(kObj + 96, 0x4321);
        put16(kObj + 98, 0x8765);
        put32(kDrift, c.drift_x);
        put32(kDrift + 4, c.drift_y);
        returns(kOnScreen, c.off_screen);
        step();
        EXPECT_EQ(get32(kObj + 52), c.x);
        EXPECT_EQ(get32(kObj + 56), c.y);
        EXPECT_EQ(get16(kObj + 114), c.seen_after);
        // The slot starts in phase 1 here, so that phase writes both halfwords itself and does not
        // rely on the set-up.
        EXPECT_EQ(get16(kObj + 96), 0x0100u);
        EXPECT_EQ(get16(kObj + 98), 0x0100u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kQueue, kOnScreen}));
    }
}

TEST_F(DriftTest, ends_before_drifting_when_no_drift_bit_is_set) {
    // Any one of bits 0x010, 0x020 and 0x200 keeps it alive. 0x1CF sets the other seven of the low
    // nine bits and still ends it.
    struct Case {
        u32 flags;
        bool lives;
    } const cases[] = {{0x000, false}, {0x1CF, false}, {0x010, true}, {0x020, true}, {0x200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        put32(kObj + 52, 0x00100000);
        put16(kObj + 96, 0x4321);
        put32(kFlags, c.flags);
        step();
        EXPECT_EQ(get8(kObj), c.lives ? 1u : 0u);
        // An ending particle keeps its old position and makes no call, so the flag check has to
        // come before the drift and the queueing.
        EXPECT_EQ(get32(kObj + 52), c.lives ? 0x00108000u : 0x00100000u);
        EXPECT_EQ(get16(kObj + 96), c.lives ? 0x0100u : 0x4321u);
        EXPECT_EQ(log().size(), c.lives ? 2u : 0u);
    }
}

TEST_F(DriftTest, other_phases_do_nothing) {
    put_bytes(kObj, {1, 0, 2, 0});
    put32(kObj + 52, 0x00100000);
    step();
    EXPECT_EQ(get32(kObj + 52), 0x00100000u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_e_test
