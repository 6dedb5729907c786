// The VDP1 draw-priority chains: linking by level, the walk's link values in
// single and dual mode, the empty runs, and the half-word copy.
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kTableA = 0x06070000, kTableB = 0x06070100;
constexpr u32 kAreaA = 0x06071000, kAreaB = 0x06073000;
constexpr u32 kLast = 0x06070200;
// base 0x100, five list commands: area A from 0x114.
constexpr u32 kBase = 0x100, kBaseA = kBase + 4 * 5;

class DrawChains : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(p_stv::vdp1::kLevelCount, 6);
        put32(p_stv::vdp1::kCommandCount, 5);
        put16(p_stv::vdp1::kTableLink, kBase);
        put32(p_stv::vdp1::kChainTable, kTableA);
        put32(p_stv::vdp1::kStreamBuffer, kAreaA);
        put32(p_stv::vdp1::kChainTableB, kTableB);
        for (u32 k = 0; k < 6 * 4; k++) {
            put8(kTableA + k, 0xFF);
            put8(kTableB + k, 0xFF);
        }
    }
    // Links the next command of area A into level, as a writer does.
    void link(u32 level) {
        ctx.r[4] = level;
        run_saved(f_0605EF84);
        EXPECT_EQ(ctx.r[0], get32(p_stv::vdp1::kStreamCount));
        put32(p_stv::vdp1::kStreamCount, get32(p_stv::vdp1::kStreamCount) + 1);
    }
    u32 walk(u32 levels, u32 first_level) {
        ctx.r[4] = levels;
        ctx.r[5] = kTableA + 4 * first_level;
        ctx.r[6] = kTableB + 4 * first_level;
        ctx.r[7] = kLast;
        put32(kLast, 0xDEAD);
        run_saved(f_0605EFD0);
        EXPECT_EQ(ctx.r[7], kLast);
        return ctx.r[0];
    }
    static u32 link_of(u32 area, u32 n) { return get16(area + 32 * n + 2); }
};

TEST_F(DrawChains, linking_appends_to_the_level_and_clamps_high_levels) {
    link(2);          // 0
    link(9);          // 1: level 5
    link(2);          // 2
    link(0x7FFFFFFF); // 3: level 5
    EXPECT_EQ(get16(kTableA + 8), 0u);
    EXPECT_EQ(get16(kTableA + 10), 2u);
    EXPECT_EQ(link_of(kAreaA, 0), 2u);
    EXPECT_EQ(get16(kTableA + 20), 1u);
    EXPECT_EQ(get16(kTableA + 22), 3u);
    EXPECT_EQ(link_of(kAreaA, 1), 3u);
}

TEST_F(DrawChains, the_walk_links_the_levels_lowest_first) {
    for (u32 level : {3u, 1u, 3u, 1u, 4u})
        link(level);
    put16(kAreaA + 32 * 3 + 2, 0x7777); // the last of level 1: left for the join
    put32(p_stv::vdp1::kStreamCount, 5);
    EXPECT_EQ(walk(6, 0), kBaseA + 4 * 1);
    EXPECT_EQ(link_of(kAreaA, 1), kBaseA + 4 * 3);
    EXPECT_EQ(link_of(kAreaA, 3), kBaseA + 4 * 0);
    EXPECT_EQ(link_of(kAreaA, 0), kBaseA + 4 * 2);
    EXPECT_EQ(link_of(kAreaA, 2), kBaseA + 4 * 4);
    EXPECT_EQ(get32(kLast), kAreaA + 32 * 4);
    for (u32 level = 0; level < 6; level++)
        EXPECT_EQ(get16(kTableA + 4 * level), 0xFFFFu) << level;
}

TEST_F(DrawChains, empty_runs_give_nothing) {
    link(5);
    EXPECT_EQ(walk(0, 0), 0u); // the slave's half when L is 1
    EXPECT_EQ(get32(kLast), 0u);
    EXPECT_EQ(get16(kTableA + 20), 0u); // level 5 not visited
    EXPECT_EQ(walk(5, 0), 0u);
    EXPECT_EQ(get32(kLast), 0u);
    // Command 0 is a real head: a single command converts nothing.
    put16(kAreaA + 2, 0x5555);
    EXPECT_EQ(walk(1, 5), kBaseA);
    EXPECT_EQ(get32(kLast), kAreaA);
    EXPECT_EQ(link_of(kAreaA, 0), 0x5555u);
}

// Area B's commands of a level follow A's; link values continue behind A.
TEST_F(DrawChains, the_dual_walk_interleaves_the_areas_by_level) {
    put32(p_stv::vdp1::kStreamBufferB, kAreaB);
    link(0); // A0
    link(2); // A1
    put32(p_stv::vdp1::kStreamCount, 2);
    const u32 base_b = kBaseA + 4 * 2;
    // B: level 0 holds B0 -> B1, level 1 holds B2.
    put_words(kTableB, {0, 1, 2, 2});
    put16(kAreaB + 2, 1);
    EXPECT_EQ(walk(3, 0), kBaseA);
    EXPECT_EQ(link_of(kAreaA, 0), base_b + 0);     // A0 -> B0
    EXPECT_EQ(link_of(kAreaB, 0), base_b + 4 * 1); // B0 -> B1
    EXPECT_EQ(link_of(kAreaB, 1), base_b + 4 * 2); // B1 -> B2 (level 1, B only)
    EXPECT_EQ(link_of(kAreaB, 2), kBaseA + 4 * 1); // B2 -> A1 (level 2, A only)
    EXPECT_EQ(get32(kLast), kAreaA + 32);
    for (u32 level = 0; level < 3; level++)
        EXPECT_EQ(get16(kTableB + 4 * level), 0xFFFFu);
}

TEST_F(DrawChains, the_half_word_copy) {
    put_words(0x06074000, {0x1111, 0x8222, 0x3333});
    ctx.r[4] = 0x06075000;
    ctx.r[5] = 0x06074000;
    ctx.r[6] = 2;
    run_saved(f_0605EF72);
    EXPECT_EQ(get16(0x06075000), 0x1111u);
    EXPECT_EQ(get16(0x06075002), 0x8222u);
    EXPECT_EQ(get16(0x06075004), 0u);
    EXPECT_EQ(ctx.r[0], 0xFFFF8222u);
    EXPECT_EQ((std::vector<u32>{ctx.r[4], ctx.r[5], ctx.r[6]}),
              (std::vector<u32>{0x06075004, 0x06074004, 0}));
    for (u32 count : {0u, 0xFFFFFFFFu}) {
        ctx.r[0] = 7;
        ctx.r[6] = count;
        run_saved(f_0605EF72);
        EXPECT_EQ(ctx.r[0], 7u);
        EXPECT_EQ(ctx.r[4], 0x06075004u);
    }
}

} // namespace
} // namespace syslib_test
