// The fragment spawner: the start steps and the spreads from the second
// parameter, one fragment a frame up to the count's low byte while the
// effect lasts, the movement by kind, and the end of the effect.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

// Drives f_0604C0D4 frame by frame on one enemy slot and counts the fragments it places in slots
// 320 to 383. burst() puts the slot in phase 1, where the first call runs both the start steps and
// the first running step; later calls run just the running step. Kinds, counts and spreads all
// come from the slot's fields, so burst() must precede the first handle_enemy().
constexpr u32 kLink = 0x060C984C;

class KindFragments : public KindTest {
  protected:
    void burst(u32 script_word, u32 count, u32 param2) {
        make_enemy(1, script_word);
        put16(kEnemy + ks::kScriptCount, count);
        put16(kEnemy + ks::kParam2, param2);
        put32(kEnemy + ks::kLink, kLink);
        // A placeholder address found in no kKindTable entry, so a handler left alone can be told
        // from one taken from the table.
        put32(kEnemy + ks::kChildHandler, 0x06051234);
        put16(kd::kFragmentBlock + 28, 0x4400); // heading base, no range
    }
    // Fragments alive in the child slots.
    u32 fragments() const {
        u32 n = 0;
        for (u32 i = 320; i < 384; i++)
            n += get8(slot_at(i)) != 0;
        return n;
    }
};

TEST_F(KindFragments, start_sets_spreads_count_and_child_handler) {
    struct Case {
        // Each byte of param2 becomes whole units in 16.16 form, unsigned: 0x1008 gives 0x100000
        // and 0x80000, and 0x80 gives 0x800000 with no sign extension. Kind 12 lies past the nine
        // table entries, so the slot's own child handler stays.
        u32 script_word, param2, spread_x, spread_y, handler;
    } const cases[] = {
        {0x0205, 0x1008, 0x100000, 0x80000, kKindTable[5]},
        {0x0000, 0x80FF, 0x800000, 0xFF0000, kKindTable[0]},
        {0x0108, 0xFF01, 0xFF0000, 0x10000, kKindTable[8]},
        {0x000C, 0x0000, 0, 0, 0x06051234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script_word);
        log().clear();
        burst(c.script_word, 0x0A03, c.param2);
        handle_enemy(f_0604C0D4);
        EXPECT_EQ(get32(kd::kFragmentSpreadX), c.spread_x);
        EXPECT_EQ(get32(kd::kFragmentSpreadY), c.spread_y);
        EXPECT_EQ(get32(kEnemy + ks::kChildHandler), c.handler);
        EXPECT_EQ(get32(kd::kFragmentHandler), c.handler);
        // 0x0A03 is cut down to its low byte in the slot itself. The param2 field, once its
        // spreads are read, is reused as the count of frames run.
        EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 3u);
        EXPECT_EQ(get16(kEnemy + ks::kParam2), 1u) << "0 at the start, then the first running step";
        EXPECT_EQ(get8(kEnemy + 2), 2u);
        const std::vector<u32> o = order();
        ASSERT_GE(o.size(), 5u);
        EXPECT_EQ(std::vector<u32>(o.begin(), o.begin() + 5),
                  (std::vector<u32>{callee::kShotPattern, callee::kExplosionStart, callee::kIntToFixed,
                                    callee::kIntToFixed, kAnimationStep}));
        EXPECT_EQ(log()[0].r5, (c.script_word >> 8) & 15);
        EXPECT_EQ(log()[1].r4, kEnemy + 16);
        EXPECT_EQ(log()[1].r5, c.script_word & 15);
        EXPECT_EQ(o.back(), kDrawScaled);
        // Clear the fragment for the next case.
        for (u32 i = 320; i < 384; i++)
            put_bytes(slot_at(i), {0});
    }
}

TEST_F(KindFragments, one_fragment_a_frame_up_to_the_count_low_byte) {
    burst(0x0001, 0x0A03, 0);
    for (u32 frame = 1; frame <= 5; frame++) {
        handle_enemy(f_0604C0D4);
        // With a count of 3, frames 1 to 3 add one fragment each and frames 4 and 5 add none,
        // while the frame count in param2 goes on to 5.
        EXPECT_EQ(fragments(), frame < 3 ? frame : 3u) << frame;
        EXPECT_EQ(get16(kEnemy + ks::kParam2), frame);
    }
    for (u32 i = 320; i < 323; i++) {
        EXPECT_EQ(get32(slot_at(i) + 4), kKindTable[1]);
        EXPECT_EQ(get8(slot_at(i) + 2), 0u) << "fragments start in phase 0";
        EXPECT_EQ(get32(slot_at(i) + ks::kLink), kLink);
        EXPECT_EQ(get16(slot_at(i) + ks::kHeading), 0x4400u);
        EXPECT_EQ(get32(slot_at(i) + ks::kX), fx(10)) << "no spread";
    }
    EXPECT_EQ(calls_to(kDrawScaled).size(), 5u);
}

TEST_F(KindFragments, a_count_low_byte_of_0_spawns_nothing) {
    burst(0x0000, 0x0500, 0);
    for (int frame = 0; frame < 3; frame++)
        handle_enemy(f_0604C0D4);
    EXPECT_EQ(fragments(), 0u);
    EXPECT_EQ(calls_to(kDrawScaled).size(), 3u);
}

TEST_F(KindFragments, the_effect_end_frees_the_slot_with_no_fragment_or_draw) {
    burst(0x0003, 0x0005, 0);
    // A negative answer from the animation step means the effect is over. It comes on the very
    // first frame, so the start steps have run but nothing has been spawned yet.
    steps({0xFFFFFFFF});
    handle_enemy(f_0604C0D4);
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(fragments(), 0u);
    EXPECT_TRUE(calls_to(kDrawScaled).empty());
    EXPECT_EQ(calls_to(callee::kExplosionStart).size(), 1u) << "the start steps ran first";
}

TEST_F(KindFragments, movement_by_kind) {
    struct Case {
        // The cases sit at the edges of each range: 0 to 2 stay put, 3 to 5 scroll and move, 6 to
        // 8 correct for the link first, and 9 upward stay put again.
        u32 kind;
        std::vector<u32> moves;
    } const cases[] = {
        {0, {}},
        {2, {}},
        {3, {kScroll, kMove}},
        {5, {kScroll, kMove}},
        {6, {callee::kLinkCorrection, kScroll, kMove}},
        {8, {callee::kLinkCorrection, kScroll, kMove}},
        {9, {}},
        {15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        burst(c.kind, 0x0000, 0);
        handle_enemy(f_0604C0D4);
        // Drops the first frame's calls, which include the start steps, so that the order checked
        // is that of a plain running frame. The count of 0 keeps spawning out of it.
        log().clear();
        handle_enemy(f_0604C0D4);
        std::vector<u32> expected{kAnimationStep};
        expected.insert(expected.end(), c.moves.begin(), c.moves.end());
        expected.push_back(kDrawScaled);
        EXPECT_EQ(order(), expected);
    }
}

TEST_F(KindFragments, a_full_table_loses_the_fragment_but_counts_it) {
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot_at(i), {1});
    burst(0x0000, 0x0002, 0);
    const u32 seed = get32(kRandomSeed);
    handle_enemy(f_0604C0D4);
    // Frees one slot between the two frames: the first fragment finds no room and the second must
    // land here.
    put_bytes(slot_at(330), {0});
    handle_enemy(f_0604C0D4);
    EXPECT_EQ(get32(slot_at(330) + 4), kKindTable[0]) << "the second frame's fragment";
    EXPECT_EQ(get16(kEnemy + ks::kParam2), 2u);
    // Three draws for the one placed fragment (x, y, z spreads).
    EXPECT_EQ(get32(kRandomSeed), next_random(next_random(next_random(seed))));
}

} // namespace
