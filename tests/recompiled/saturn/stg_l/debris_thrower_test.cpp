// The debris thrower: the kind picked by bits 5 and 6 of the draw, what each
// kind writes into the fragment, and nothing drawn or written when the
// spawner finds no slot.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kScatter = 0x0602B58E, kRandom = 0x0605B91E, kDescription = 0x060ED764;
constexpr u32 kFragment = slot_at(350);

using Scatter = Answer<kScatter>;

// Draws answered in turn from a list.
struct Draws {
    // The list lives in a function-local static, so it outlasts a test case and has to be refilled
    // before a run.
    static std::vector<u32>& values() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kRandom, 0, 0, 0, 0, 0});
        // An exhausted list answers 0, so an extra draw shows up in the log's length and not as a
        // crash.
        c.r[0] = values().empty() ? 0 : values().front();
        if (!values().empty()) values().erase(values().begin());
        rts(c);
    }
};

class DebrisTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kScatter, Scatter::fn);
        stand_in(kRandom, Draws::fn);
        Scatter::value() = kFragment;
    }
    // Each longword of the 192-byte slot holds 0xA5A50000 plus its own offset, so a word nobody
    // wrote can be told from one written with zero.
    void fill_fragment() {
        for (u32 i = 0; i < 192; i += 4)
            put32(kFragment + i, 0xA5A50000 + i);
    }
};

// The draw is masked with 0x60: 0xFFFFFF9F has both bits clear and leaves the filler in the
// handler word. The 0x40 kind draws again, and its sizes fit 0x200 + (draw & 0x1F0): 0x01F0 gives
// 0x3F0, 0xFFFFFE0F gives 0x200.
TEST_F(DebrisTest, bits_5_and_6_of_the_draw_pick_the_fragment_kind) {
    struct Case {
        const char* name;
        std::vector<u32> draws;
        u32 handler;
        bool stopped;
        u32 size; // 0: not an explosion
    } const cases[] = {
        {"both clear", {0xFFFFFF9F}, 0xA5A50004, true, 0},
        {"0x20", {0x20}, 0x060308A0, false, 0},
        {"0x40, small goal", {0x40, 0xFFFFFE0F}, 0x0602C816, true, 0x200},
        {"0x40, large goal", {0x40, 0x01F0}, 0x0602C816, true, 0x3F0},
        {"0x60", {0x60}, 0x0602C69E, true, 0},
        {"0x60 with other bits", {0xFFFFFFFF}, 0x0602C69E, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        fill_fragment();
        Draws::values() = c.draws;
        run(p_stg_l::f_060E6468);
        // One spawner call plus the listed draws; this must hold before log()[0] is read.
        ASSERT_EQ(log().size(), 1 + c.draws.size());
        // The stacked word is copied from the logged call itself, so it is left unchecked.
        EXPECT_EQ(log()[0], (Call{kScatter, kObj + 16, kDescription, 320, 64, log()[0].stacked}));
        EXPECT_EQ(get32(kFragment + 4), c.handler);
        for (u32 at = 64; at <= 72; at += 4)
            EXPECT_EQ(get32(kFragment + at), c.stopped ? 0 : 0xA5A50000 + at) << "+" << at;
        if (c.size) {
            EXPECT_EQ(get16(kFragment + 112), c.size);
            EXPECT_EQ(get16(kFragment + 114), 0u);
            EXPECT_EQ(get16(kFragment + 94), 1u);
        } else {
            EXPECT_EQ(get32(kFragment + 112), 0xA5A50070u);
            EXPECT_EQ(get32(kFragment + 92), 0xA5A5005Cu);
        }
        // These offsets border the written fields, so a store that is too wide or misplaced shows
        // here.
        for (u32 at : {0u, 8u, 52u, 76u, 116u})
            EXPECT_EQ(get32(kFragment + at), 0xA5A50000 + at) << "+" << at;
    }
}

TEST_F(DebrisTest, no_free_slot_draws_nothing_and_writes_nothing) {
    Scatter::value() = 0;
    fill_fragment();
    Draws::values() = {0x40, 0x40};
    run(p_stg_l::f_060E6468);
    EXPECT_EQ(addresses(), std::vector<u32>{kScatter});
    // Both answers are still queued, which proves that the slot is tested before the first draw.
    EXPECT_EQ(Draws::values().size(), 2u);
    for (u32 i = 0; i < 192; i += 4)
        EXPECT_EQ(get32(kFragment + i), 0xA5A50000 + i);
}

} // namespace
} // namespace stg_l_test
