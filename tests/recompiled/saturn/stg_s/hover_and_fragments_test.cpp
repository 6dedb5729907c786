// The first boss's hover points (height band by the course of the fight and
// the destroyed parts) and its fragments (record by the random's low bits).
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kOffsets = 0x060EDB50;
constexpr u32 kPhase = 0x060F14B0;
constexpr u32 kRecords = 0x060EEDFC;
constexpr u32 kScatter = 0x0602B58E;

class HoverTest : public StgSTest {};

// Each status entry is two bytes, four entries for A and then four for B, and an entry counts as
// destroyed when its top bit is set. That is why 0x80 balances 0xFF in the row with equal counts.
// The base is a negated table entry, so 60 gives heights from -60 to 67.
TEST_F(HoverTest, height_band_follows_the_fight) {
    put_words(kOffsets, {100, 80, 60, 40, 20});
    struct Case {
        const char* name;
        u32 phase;
        // Read as signed: 0xFFFF is -1 and falls below the finished states 9 and 10.
        u16 director;
        std::vector<u8> groups; // status bytes of A then B
        i32 base;               // y = (r & mask) + base
        u32 mask;
    } const cases[] = {
        {"before the main phase", 0, 3, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}, -128, 63},
        {"director finished", 2, 9, {}, 0, 127},
        {"director state 10", 2, 10, {0xFF}, 0, 127},
        {"negative director state", 1, 0xFFFF, {}, -100, 127},
        {"none destroyed", 1, 4, {}, -100, 127},
        {"more of A", 1, 4, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF}, -40, 127},
        {"more of B", 1, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0}, -60, 127},
        {"equal counts", 1, 4, {0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80}, -80, 127},
        {"all of B", 1, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF}, -20, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All 16 bytes are written, with zeros past the end of the list, so a row can't inherit
        // parts destroyed in the one before.
        for (u32 i = 0; i < 16; i++)
            put_bytes(0x060F1480 + i, {i < c.groups.size() ? c.groups[i] : u8(0)});
        put32(kPhase, c.phase);
        put16(kSlot + 114, c.director);
        const u32 seed = 0x600DD00D ^ c.phase;
        put32(kRandomSeed, seed);
        run(p_stg_s::f_060E2500);
        // Replays the generator from the same seed, in the order the code draws: first x, from
        // -128 to 127, then y.
        u32 s = seed;
        EXPECT_EQ(get16(kSlot + 90), ((next_random(s) & 0xFF) - 128) & 0xFFFF);
        EXPECT_EQ(get16(kSlot + 92), ((next_random(s) & c.mask) + u32(c.base)) & 0xFFFF);
        EXPECT_EQ(get32(kRandomSeed), s);                // two draws, no more
        EXPECT_EQ(get16(kStack - 16 - 16 + 4 + 8), 20u); // the table's copy
    }
}

TEST_F(HoverTest, fragment_record_by_the_low_bits_and_its_words) {
    for (u32 k = 0; k < 4; k++)
        put32(kRecords + 4 * k, 0x060EF000 + 0x40 * k);
    constexpr u32 kSpawned = 0x0607DEF8 + 330 * 192;
    // The second pass makes the spawn fail with 0. The two words must then keep their 0x7777
    // filler, and the 0 is still returned.
    for (const u32 spawned : {kSpawned, 0u}) {
        for (const u32 seed : {1u, 2u, 3u, 0x89ABCDEFu}) {
            log().clear();
            record<kScatter>(spawned);
            put32(kRandomSeed, seed);
            put16(kSpawned + 112, 0x7777);
            put16(kSpawned + 114, 0x7777);
            run(p_stg_s::f_060E25AC);
            u32 s = seed;
            // Two low bits choose one of the four record pointers set above, which lie 0x40 apart.
            const u32 which = next_random(s) & 3;
            ASSERT_EQ(log().size(), 1u);
            const Call& call = log()[0];
            EXPECT_EQ(call.address, kScatter);
            EXPECT_EQ(call.r4, kSlot + 16);
            EXPECT_EQ(call.r5, 0x060EF000 + 0x40 * which);
            EXPECT_EQ(call.r6, 320u);
            EXPECT_EQ(call.r7, 64u);
            EXPECT_EQ(get16(kSpawned + 112), spawned ? 0x0100u : 0x7777u);
            EXPECT_EQ(get16(kSpawned + 114), spawned ? 0u : 0x7777u);
            EXPECT_EQ(ctx.r[0], spawned);
        }
    }
}

} // namespace
} // namespace stg_s_test
