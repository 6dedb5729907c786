// The large layer's script: the step table read from the image, the exit's
// depth copy, the hover loop and its way out, the steps that run on into the
// next one, the approach speed, the wandering draws and the hand-over.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kEntry = 0x060C970C;
constexpr u32 kDepthEntry = 0x060C984C;
constexpr u32 kFind = 0x060238F0;
constexpr u32 kLoader = 0x06027208;
constexpr u32 kDistance = 0x060167A6;
constexpr u32 kToward = 0x060168AC;
constexpr u32 kSpawnList = 0x06024456;
constexpr u32 kRemove = 0x06007DD8;
constexpr u32 kMusic = 0x06012004;
constexpr u32 kSpawn = 0x06007C38;
constexpr u32 kScreen = 0x0605EFC4;
constexpr u32 kCount = 0x060159A4;
// The tests write this byte as 0x80 plus the step number, so 0x84 is step 4.
constexpr u32 kStep = kEntry + 0xBD;
// One halfword for each step, counted from 0x060E02DA. The first, 90, gives 0x060E0334, which is
// the address right after the table itself (0x060E0300 + 2 * 26).
constexpr u16 kOffsets[] = {90,   118,  142,  168,  214,  260,  302,  402,  456,  478,  714,  854,  940,
                            1090, 1294, 1362, 1408, 1628, 1700, 1814, 1946, 1962, 2238, 2256, 2336, 2344};

class LayerScriptTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (u32 k = 0; k < 26; k++)
            put16(0x060E0300 + 2 * k, kOffsets[k]);
        // The answers are reached without a fixture object and outlast a test, so they go back to
        // 0 before a test sets its own.
        for (u32 a :
             {kFind, kLoader, kDistance, kToward, kSpawnList, kRemove, kMusic, kSpawn, kScreen, kCount})
            returns(a, 0);
        stand_in(kFind, Answer<kFind>::fn);
        stand_in(kLoader, Answer<kLoader>::fn);
        stand_in(kDistance, Answer<kDistance>::fn);
        stand_in(kToward, Answer<kToward>::fn);
        stand_in(kSpawnList, Answer<kSpawnList>::fn);
        stand_in(kRemove, Answer<kRemove>::fn);
        stand_in(kMusic, Answer<kMusic>::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kScreen, Answer<kScreen>::fn);
        stand_in(kCount, Answer<kCount>::fn); // a wave spawner is running
        returns(kCount, 1);
        // Bit 0 is clear, so the depth copy stays off until a test asks for it. The word at
        // 0x060F6DD4 points to the entry the depth comes from.
        put16(kEntry, 0x8000);
        put32(0x060F6DD4, kDepthEntry);
    }
    static void returns(u32 address, u32 value) {
        switch (address) {
        case kFind:
            Answer<kFind>::value() = value;
            break;
        case kLoader:
            Answer<kLoader>::value() = value;
            break;
        case kDistance:
            Answer<kDistance>::value() = value;
            break;
        case kToward:
            Answer<kToward>::value() = value;
            break;
        case kSpawnList:
            Answer<kSpawnList>::value() = value;
            break;
        case kRemove:
            Answer<kRemove>::value() = value;
            break;
        case kMusic:
            Answer<kMusic>::value() = value;
            break;
        case kSpawn:
            Answer<kSpawn>::value() = value;
            break;
        case kScreen:
            Answer<kScreen>::value() = value;
            break;
        case kCount:
            Answer<kCount>::value() = value;
            break;
        }
    }
    // Makes one call of the script from the given step. The log is emptied first, so the calls a
    // test reads afterwards belong to this call alone.
    void step(u8 at) {
        log().clear();
        put_bytes(kStep, {at});
        run(p_stg_l::f_060E0288, kEntry);
    }
    u32 step_byte() const { return get8(kStep); }
};

// A step number of 26 or more is left as it is, with or without bit 7. Bit 0 of the flags decides
// the copy: 0x8001 brings in 77 from the depth entry, 0x8000 keeps 5.
TEST_F(LayerScriptTest, past_the_last_step_only_the_depth_copy_runs) {
    put32(kDepthEntry + 32, fx(77));
    for (u16 flags : {0x8001, 0x8000}) {
        for (u8 at : {0x80 + 26, 0xFF, 26}) {
            SCOPED_TRACE(testing::Message() << flags << " " << int(at));
            put32(kEntry + 32, fx(5));
            put16(kEntry, flags);
            step(at);
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(step_byte(), u32(at));
            EXPECT_EQ(get32(kEntry + 32), (flags & 1) ? fx(77) : fx(5));
        }
    }
}

// Steps 4, 5 and 6 go round in a loop, waiting for a height below 1280, above 2048 and below 1536;
// the limits themselves do not count. The height is tested before the hover word: at 1279 with -1
// step 4 still goes on to 5, while at 1280 the same -1 leads out to step 7.
TEST_F(LayerScriptTest, hover_loop_and_its_way_out) {
    struct Case {
        u8 at;
        i32 y;
        i32 hover;
        u8 after;
        u32 target_y, accel_y;
    } const cases[] = {
        {0x84, 1279, 0, 0x85, 0x4000, 0x100},
        {0x84, 1279, -1, 0x85, 0x4000, 0x100},
        {0x84, 1280, 0, 0x84, 0, 0},
        {0x84, 1280, -1, 0x87, 0, 0},
        {0x85, 2049, 0, 0x86, 0xFFFFE000, 0x200},
        {0x85, 2048, -1, 0x87, 0, 0},
        {0x86, 1535, -1, 0x84, 0x2000, 0x100},
        {0x86, 1536, 0, 0x86, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.at) << " " << std::dec << c.y);
        put32(kEntry + 28, fx(c.y));
        put32(0x060F6D6C, u32(c.hover));
        // Cleared so that values left by the case before cannot pass for ones this step wrote.
        put32(kEntry + 64, 0);
        put32(kEntry + 76, 0);
        put32(0x060F6D78, 0);
        step(c.at);
        EXPECT_EQ(step_byte(), u32(c.after));
        EXPECT_EQ(get32(kEntry + 64), c.target_y);
        EXPECT_EQ(get32(kEntry + 76), c.accel_y);
        // Leaving step 4 by height sets this word; its way out to step 7 does not.
        EXPECT_EQ(get32(0x060F6D78), (c.at == 0x84 && c.after == 0x85) ? 1u : 0u);
    }
}

TEST_F(LayerScriptTest, steps_that_run_on_into_the_next) {
    // Step 7 into 8 with a resting x of 0.
    for (u32 k = 0; k < 3; k++) {
        put32(0x060EFB40 + 4 * k, k == 0 ? 0 : 0x111 * k);
        put32(0x060EFB4C + 4 * k, 0x222 * (k + 1));
    }
    // Starts at 90 so that the 0 below shows the approach speed being cleared.
    put16(0x060F6DE8, 90);
    step(0x87);
    EXPECT_EQ(step_byte(), 0x89u);
    EXPECT_EQ(get16(0x060F6DE8), 0u);
    EXPECT_EQ(get32(0x060F6D78), 1u);
    EXPECT_EQ(get32(0x060F6D7C), 1u);
    EXPECT_EQ(get32(kEntry + 72), 0x222u);

    // Step 10 with the first mounted object done runs step 11 at once.
    put32(0x060F6D80, u32(-1));
    put16(kEntry + 0xC8, 33);
    step(0x8A);
    EXPECT_EQ(step_byte(), 0x8Cu);
    EXPECT_EQ(get16(kEntry + 0xC8), 0u);
    EXPECT_EQ(get32(kEntry + 0xE4), 0x060F3D30u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kSpawnList}));

    // Step 24 into a step 25 that finds a slot: callback off, entry free.
    returns(kSpawn, slot_at(210));
    put16(kEntry, 0x8001);
    step(0x98);
    EXPECT_EQ(addresses(), (std::vector<u32>{kSpawn, kScreen}));
    EXPECT_EQ(calls_to(kSpawn)[0].r4, 0x060E64EC);
    EXPECT_EQ(calls_to(kSpawn)[0].r5, 208u);
    EXPECT_EQ(calls_to(kSpawn)[0].r6, 48u);
    EXPECT_EQ(calls_to(kScreen)[0].r4, 4u);
    EXPECT_EQ(step_byte(), 0u);
    EXPECT_EQ(get16(kEntry), 0u);
    // No slot: stays at step 25.
    returns(kSpawn, 0);
    // Without a slot the flags and the step byte stay, so the next call comes back to step 25 and
    // tries again.
    put16(kEntry, 0x8000);
    step(0x99);
    EXPECT_EQ(step_byte(), 0x99u);
    EXPECT_EQ(get16(kEntry), 0x8000u);
}

// The speed grows by 2 a call and stops at 128, and the grown value is the one passed on in the
// same call. A distance of 0x00030000 is still under way; 0x0002FFFF counts as arrived.
TEST_F(LayerScriptTest, approach_speeds_up_to_128_and_arrives) {
    returns(kDistance, 0x00030000);
    put16(0x060F6DE8, 120);
    for (u32 expected : {122u, 124u, 126u, 128u, 128u}) {
        step(0x8D);
        EXPECT_EQ(get16(0x060F6DE8), expected);
        EXPECT_EQ(calls_to(kCount).size(), 1u); // the wave spawner start, one running
        const Call t = calls_to(kToward)[0];
        EXPECT_EQ((std::vector<u32>{t.r4, t.r5, t.r6, t.r7}),
                  (std::vector<u32>{kEntry + 24, 0x060EFAD4, expected, kEntry + 60}));
        EXPECT_EQ(step_byte(), 0x8Du);
    }
    // Arrival with the resting target velocity x of 0.
    returns(kDistance, 0x0002FFFF);
    put32(0x060EFB40, 0);
    put32(0x060F6D78, 1);
    step(0x8D);
    // On arrival neither kCount nor kToward is called any more.
    EXPECT_EQ(addresses(), (std::vector<u32>{kDistance, kRemove}));
    EXPECT_EQ(get16(kEntry + 0xC8), 0u);
    EXPECT_EQ(step_byte(), 0x8Eu);
    EXPECT_EQ(get32(0x060F6D78), 3u);
    EXPECT_EQ(get8(0x060F6D8A), 2u);
    EXPECT_EQ(get8(0x060F6D98), 1u);
    EXPECT_EQ(calls_to(kRemove)[0].r4, 199u);
}

// The draws go to two coordinates, the speed and the halfword at + 0xC8, in that order, so an
// extra or swapped draw would upset the values after it. The generator steps its seed in memory,
// without a call that the log could show.
TEST_F(LayerScriptTest, music_step_runs_on_into_the_first_wander_draw) {
    put16(kEntry + 0xC8, 0xFFFF);
    put32(0x060F6D9C, 1);
    u32 seed = 0x0BADF00D;
    put32(kRandomSeed, seed);
    step(0x94);
    EXPECT_EQ(addresses(), (std::vector<u32>{kMusic}));
    EXPECT_EQ(calls_to(kMusic)[0].r4, 0x806Du);
    EXPECT_EQ(step_byte(), 0x95u);
    // From 0x0BADF00D the first draw is 0x3A65E5B4; its masked part 0x00250000 gives 0x08050000.
    // The second, 0x23FDB1F7, gives 0x05400000 - 0x003D0000 = 0x05030000. The low six bits of the
    // third are 6, so the speed is 22, and the fourth leaves 25 modulo 60, so the last value is
    // 85.
    const u32 r1 = seed = seed * 5 + 0x3573;
    const u32 r2 = seed = seed * 5 + 0x3573;
    const u32 r3 = seed = seed * 5 + 0x3573;
    const u32 r4 = seed = seed * 5 + 0x3573;
    EXPECT_EQ(get32(0x060F6DDC), 0x07E00000 + (r1 & 0x003F0000));
    EXPECT_EQ(get32(0x060F6DE0), 0x05400000 - (r2 & 0x003F0000));
    EXPECT_EQ(get32(0x060F6DE4), 0u);
    EXPECT_EQ(get16(0x060F6DE8), (r3 & 63) + 16);
    EXPECT_EQ(get16(kEntry + 0xC8), r4 % 60 + 60);
}

TEST_F(LayerScriptTest, an_unknown_table_offset_goes_to_its_address) {
    static u32 reached;
    reached = 0;
    // Entry 3 now leads to 0x060E02DA + 0x10 = 0x060E02EA, an address that none of the usual
    // offsets gives.
    put16(0x060E0300 + 2 * 3, 0x0010);
    // Stands for the code there: it unwinds the frame the prologue built.
    stand_in(0x060E02EA, [](SH2Context& c) {
        reached = 1;
        c.r[15] += 40;
        // r15 has already moved up by 40, so the return address is read from its old value plus 8.
        c.pc = get32(c.r[15] - 40 + 8);
    });
    mark_saved();
    ctx.r[4] = kEntry;
    ctx.pr = kReturn;
    put_bytes(kStep, {0x83});
    p_stg_l::f_060E0288(ctx);
    EXPECT_EQ(reached, 1u);
    EXPECT_EQ(ctx.pc, kReturn);
}

} // namespace
} // namespace stg_l_test
