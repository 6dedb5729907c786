// The scenery sprite that drifts with the NBG0 plane: its set-up by variant
// and depth class, the entering frames, the drift by the plane's shift and
// scale, and its end once it has left the screen.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kPlace = 0x0602A748;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kDepthDraw = 0x0600DF42;
constexpr u32 kFlatDraw = 0x0600F03E;
constexpr u32 kPlane = 0x060C970C + 2 * 0x140; // the third linked entry, id 4
constexpr u32 kVariant = 0x70;
constexpr u32 kLinked = 0xA0;
using Place = Answer<kPlace>;
using OffScreen = Answer<kOffScreen>;
using DepthDraw = Answer<kDepthDraw>;
using FlatDraw = Answer<kFlatDraw>;

class DriftingSceneryTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kPlace, Place::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kDepthDraw, DepthDraw::fn);
        stand_in(kFlatDraw, FlatDraw::fn);
        OffScreen::value() = 0;
        // The first entry is in use too but has id 1, so set-up has to search on by id and cannot
        // take the first used entry.
        put16(0x060C970C, 0x8000);
        put16(0x060C970C + 2, 1);
        put16(kPlane, 0x8000);
        put16(kPlane + 2, 4);
        shift_per_frame(2, 0x8000); // 2.0 x 0.5
    }
    // The scale is a 16.16 fraction stored 8 bits higher. A shift of 2 with scale 0x8000 (0.5)
    // lowers y by 1.0 a frame.
    void shift_per_frame(i32 whole, u32 scale) {
        put32(kPlane + 0x34, fx(whole));
        put32(kPlane + 0x54, scale << 8);
    }
    // The depth is passed in the y field; set-up copies it to z, and that copy is what the test
    // reads back.
    void spawn(u16 variant, u32 depth) {
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kObj + kY, depth);
        put16(kObj + kVariant, variant);
    }
    void step() { run_handler(p_stg_o::f_060E0492); }
    u32 draws(u32 address) const { return u32(calls_to(address).size()); }
};

TEST_F(DriftingSceneryTest, set_up_places_links_and_picks_the_look_without_drawing) {
    struct Case {
        const char* name;
        u16 variant;
        u32 depth;
        u32 pattern, colour, second_scale;
    } const cases[] = {
        {"near", 3, 0xFD000001, 1, 0x24E0, 0x7777},
        {"exactly -768.0 is middle", 0, 0xFD000000, 2, 0x24F0, 0x7777},
        {"just nearer than -1024.0", 2, 0xFC000001, 2, 0x24F0, 0x7777},
        {"exactly -1024.0 is far", 0xFFFF, 0xFC000000, 3, 0x24F0, 0x7777},
        {"flat variant takes its own pattern", 4, 0xFD000001, 4, 0x24F0, 0x100},
        {"flat variant ignores depth", 9, 0xF0000000, 9, 0x24F0, 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        spawn(c.variant, c.depth);
        // Non-zero leftovers make the later checks meaningful: fields expected as 0 must really be
        // written, while 0x7777 must survive for the depth variants.
        put16(kObj + kSecondScale, 0x7777);
        put16(kObj + kHitShape, 5);
        put_bytes(kObj + 0x90, {0x2F, 0x41});
        put16(kObj + 0x7A, 0x1111);
        put32(kObj + kLinked, 0);
        step();
        EXPECT_EQ(get8(kObj + kPhase), 1u);
        EXPECT_EQ(get32(kObj + kZ), c.depth);
        EXPECT_EQ(get16(kObj + kPattern), c.pattern);
        EXPECT_EQ(get16(kObj + kColour), c.colour);
        EXPECT_EQ(get16(kObj + kSecondScale), c.second_scale);
        EXPECT_EQ(get16(kObj + kDrawFlags), 0x80u);
        EXPECT_EQ(get32(kObj + kPatternTable), 0x060EDBCCu);
        EXPECT_EQ(get8(kObj + kSize), 0x80u);
        EXPECT_EQ(get16(kObj + kHitShape), 0u);
        EXPECT_EQ(get16(kObj + 0x90), 0u);
        EXPECT_EQ(get16(kObj + 0x7A), 0u);
        EXPECT_EQ(get32(kObj + kLinked), kPlane);
        const std::vector<Call> placed{{kPlace, kObj + 16, 0x100, 0, 0, kReturn}};
        std::vector<Call> got = calls_to(kPlace);
        for (Call& c : got)
            c = given(c, 2);
        EXPECT_EQ(got, placed);
        EXPECT_EQ(draws(kDepthDraw) + draws(kFlatDraw), 0u);
    }
}

TEST_F(DriftingSceneryTest, drifts_with_the_plane_and_comes_on_screen_once_its_y_is_positive) {
    struct Case {
        const char* name;
        u8 phase;
        u16 variant;
        i32 y, shift; // whole units; the plane's scale is 0.5
        u8 phase_after;
    } const cases[] = {
        {"below the edge stays entering", 1, 0, -40, 2, 1},
        {"y exactly 0 stays entering", 1, 0, 0, 2, 1},
        {"y above 0 comes on screen", 1, 4, 1, 2, 2},
        {"a negative shift makes y grow", 2, 0, 10, -6, 2},
        {"on screen, flat", 2, 5, 10, 2, 2},
        {"other phases only drift", 7, 0, 10, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, c.phase, 0});
        put16(kObj + kVariant, c.variant);
        put32(kObj + kLinked, kPlane);
        put32(kObj + kY, fx(c.y));
        shift_per_frame(c.shift, 0x8000);
        step();
        EXPECT_EQ(get8(kObj), 1u);
        EXPECT_EQ(get8(kObj + kPhase), c.phase_after);
        EXPECT_EQ(get32(kObj + kY), fx(c.y - c.shift / 2));
        const bool flat = c.variant > 3;
        // Only the object argument of the draw is compared, so the remaining fields are zeroed in
        // the recorded call.
        const std::vector<Call> drawn{{flat ? kFlatDraw : kDepthDraw, kObj + 16, 0, 0, 0, 0}};
        std::vector<Call> got = calls_to(flat ? kFlatDraw : kDepthDraw);
        for (Call& g : got)
            g.r5 = g.r6 = g.r7 = g.stacked = 0;
        EXPECT_EQ(got, drawn);
        EXPECT_EQ(draws(flat ? kDepthDraw : kFlatDraw), 0u);
        // The off-screen test belongs to frames that begin in phase 2; the frame that switches
        // from 1 to 2 does not run it.
        EXPECT_EQ(calls_to(kOffScreen).size(), c.phase == 2 ? 1u : 0u);
    }
}

TEST_F(DriftingSceneryTest, off_screen_frees_the_slot_before_the_move) {
    put_bytes(kObj, {1, 0, 2, 0});
    put32(kObj + kLinked, kPlane);
    put32(kObj + kY, fx(30));
    OffScreen::value() = 0xFFFFFFFF;
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + kPhase), 2u);
    // An unchanged y shows that the handler stopped at the off-screen answer, before the drift of
    // 1.0 that the plane would have given.
    EXPECT_EQ(get32(kObj + kY), fx(30));
    EXPECT_EQ(draws(kDepthDraw) + draws(kFlatDraw), 0u);
    EXPECT_EQ(calls_to(kOffScreen).front().r4, kObj);
}

} // namespace
} // namespace stg_o_test
