// The burst emitter: the shape of its one burst by parameter, random draw and
// progress, the stack it hands the spawner, and how long it lingers.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(40);
constexpr u32 kSpawn = 0x0602F07E, kAim = 0x060439EA;
constexpr u32 kList = 0x060EE2BC, kProgress = 0x0608DBA4;
constexpr u32 kAimed = 0xFFFF3400; // the aim answers junk above its 16-bit direction

// Each spawn's direction (low 16 bits, all the spawner keeps) and what it found
// on the stack: the slot count pushed for it and the list copy r5 points to.
std::vector<u32> g_directions;
std::vector<u32> g_counts;
std::vector<std::vector<u8>> g_lists;
// The stack has to be read while the call is running, because the pushed count and the list copy
// belong to the emitter's frame and need not outlive it. The call then goes on to the recorder, so
// it still appears in g_calls.
void spawn_stand_in(SH2Context& ctx) {
    g_directions.push_back(ctx.r[6] & 0xFFFF);
    g_counts.push_back(get32(ctx.r[15]));
    std::vector<u8> list;
    for (u32 i = 0; i < 32; i++)
        list.push_back(u8(get8(ctx.r[5] + i)));
    g_lists.push_back(list);
    recorder<kSpawn>(ctx);
}

class BurstEmitter : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // These vectors are globals and would otherwise carry the spawns of one test or case into
        // the next.
        g_directions.clear();
        g_counts.clear();
        g_lists.clear();
        stand_in(kSpawn, spawn_stand_in);
        record<kAim>();
        g_answers[kAim] = kAimed;
        // Bytes 0x40 to 0x5F all differ, so a shifted or shortened copy of the list cannot pass
        // for the right one.
        for (u32 i = 0; i < 32; i++)
            put8(kList + i, 0x40 + i);
        put8(kSlot, 1);
    }
    // The random draws are handed out from the queue in order, so a case lists them in the order
    // the emitter asks for them.
    void start(u32 param, u32 progress, std::deque<u32> randoms) {
        put16(kSlot + 112, param);
        put32(kProgress, progress);
        g_randoms = std::move(randoms);
    }
    // MACL is loaded with a marker before the run and checked after it, so a multiply inside the
    // emitter must save and restore the register.
    void frame() {
        ctx.macl = 0x5EED0000;
        handler(p_arcade_5::f_060E71DA, kSlot);
        EXPECT_EQ(ctx.macl, 0x5EED0000u);
    }
    size_t draws() const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == kRandom;
        return n;
    }
};

TEST_F(BurstEmitter, bursts_by_parameter_draw_and_progress) {
    using V = std::vector<u32>;
    // param_after matters for parameter 3, which is rewritten to 1 or 2 by its first draw. Turning
    // into a spread costs a second draw, turning into a fan does not.
    struct Case {
        const char* what;
        u32 param, progress;
        std::deque<u32> randoms;
        V directions;
        size_t draws;
        u32 param_after;
    } cases[] = {
        {"fan", 2, 0, {}, {0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000}, 0, 2},
        {"3, bit 4 set: spread", 3, 0, {0x10, 0}, {0x3400}, 2, 1},
        {"3, bit 4 clear: fan", 3, 0, {0x0F}, {0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000}, 1, 2},
        {"spread of one", 1, 31, {0xFFFFFFFE}, {0x3400}, 1, 1},
        {"spread of two", 1, 32, {0}, {0x3C00, 0x2C00}, 1, 1},
        {"spread of nine",
         1,
         255,
         {1},
         {0x3400, 0x3C00, 0x2C00, 0x4400, 0x2400, 0x4C00, 0x1C00, 0x5400, 0x1400},
         1,
         1},
        {"ring at 0", 0, 0, {4}, {0, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, 0xE000}, 1, 0},
        {"ring at 0x2000", 0xFFFF, 0, {0x25}, {0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, 0xE000, 0}, 1, 0xFFFF},
        {"aimed ring", 4, 0, {10}, {0x3400, 0x5400, 0x7400, 0x9400, 0xB400, 0xD400, 0xF400, 0x1400}, 1, 4},
    };
    // The spread counts fit progress / 32 + 1 plus the low bit of the draw: 255 with a draw of 1
    // gives 7 + 1 + 1 = 9, and 32 with a draw of 0 gives 2. Directions start at the aim and
    // alternate 0x800 to either side, growing by 0x800 per pair. Rings step by 0x2000 and wrap in
    // 16 bits, so 0xF400 is followed by 0x1400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start(c.param, c.progress, c.randoms);
        frame();
        EXPECT_EQ(g_directions, c.directions);
        EXPECT_EQ(draws(), c.draws);
        EXPECT_EQ(get16(kSlot + 112), c.param_after);
        EXPECT_EQ(get8(kSlot), 0x92u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 16), 8u);
        EXPECT_EQ(get16(kSlot + 122), 1u) << "phase 1 ran in the same run";
        if (c.param_after == 1) {
            EXPECT_EQ(get16(kSlot + 114), 1u) << "spread sign back at +1";
        }
        for (const Call& call : g_calls)
            if (call.at == kSpawn) {
                EXPECT_EQ(call.r4, kSlot);
                EXPECT_EQ(call.r7, 0x100u);
            } else if (call.at == kAim) {
                EXPECT_EQ(call.r4, kSlot + 16);
            }
        TearDown();
    }
}

TEST_F(BurstEmitter, each_spawn_finds_the_slot_count_and_the_list_copy_on_the_stack) {
    start(2, 0, {});
    // Both bytes start at 0xFF so that the zeros expected below must have been written by the
    // emitter.
    put8(kSlot + 144, 0xFF);
    put8(kSlot + 145, 0xFF);
    frame();
    std::vector<u8> list;
    for (u32 i = 0; i < 32; i++)
        list.push_back(u8(0x40 + i));
    ASSERT_EQ(g_counts.size(), 8u);
    for (size_t i = 0; i < g_counts.size(); i++) {
        EXPECT_EQ(g_counts[i], 64u) << i;
        EXPECT_EQ(g_lists[i], list) << i;
    }
    EXPECT_EQ(get8(kSlot + 144), 0u);
    EXPECT_EQ(get8(kSlot + 145), 0u);
}

TEST_F(BurstEmitter, lingers_nine_frames_then_ends_only_with_the_hold_word_clear) {
    start(2, 0, {});
    frame(); // run 1
    // The linger count at + 122 is compared with 8 before it goes up. Run 1 leaves it at 1, so run
    // 9 still finds 8 and stays, and run 10 finds 9.
    for (int run = 2; run <= 9; run++) {
        frame();
        ASSERT_EQ(get8(kSlot), 0x92u) << run;
    }
    // A nonzero word at + 90 blocks the end but not the count, which still moves on to 10.
    put16(kSlot + 90, 1);
    frame(); // run 10, held
    EXPECT_EQ(get8(kSlot), 0x92u);
    EXPECT_EQ(get16(kSlot + 122), 10u);
    put16(kSlot + 90, 0);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(g_directions.size(), 8u) << "one burst only";
}

TEST_F(BurstEmitter, a_wrapped_linger_count_or_a_later_phase_keeps_it) {
    start(2, 0, {});
    put8(kSlot + 2, 1);
    // The count is signed. The first frame finds 32767 and frees the slot, yet still adds one,
    // which wraps the count to -32768.
    put16(kSlot + 122, 0x7FFF);
    frame();
    EXPECT_EQ(get8(kSlot), 0u) << "32767 is above 8";
    // Brings the slot back by hand, so the next frame can show that the wrapped count no longer
    // ends it.
    put8(kSlot, 0x92);
    frame();
    EXPECT_EQ(get8(kSlot), 0x92u) << "-32768 is not";
    EXPECT_EQ(get16(kSlot + 122), 0x8001u);

    // Phase 2 does nothing at all: a count of 100 is far above 8, but it neither moves nor frees
    // the slot.
    put8(kSlot + 2, 2);
    put16(kSlot + 122, 100);
    frame();
    EXPECT_EQ(get8(kSlot), 0x92u);
    EXPECT_EQ(get16(kSlot + 122), 100u);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
