// The quad sprite object: straight moves, scale steps, the corners about the
// centre, the corner-command hold, the display list and the release.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kHead = slot_at(320);
constexpr u32 kQuad = slot_at(321);
constexpr u32 kSecond = slot_at(322);
constexpr u32 kMovementFrame = 0x06030D30, kMove = 0x06014412, kAnimation = 0x0601417A, kUpload = 0x0604A254,
              kRelease = 0x06058746;
// kCount is a halfword holding the number of queued entries, and kList is an array of 32-bit
// record addresses indexed by it.
constexpr u32 kCount = 0x0608DF0E, kList = 0x0608DF10;

// The two-axis move as the library does it.
void move_stand_in(SH2Context& ctx) {
    // Logged by hand, since this replaces the plain recorder, so that calls_to(kMove) still counts
    // the moves.
    g_calls.push_back({kMove, ctx.r[4], 0, 0, 0});
    const u32 s = ctx.r[4];
    // Positions at +52 and +56 and speeds at +64 and +68 are 16.16 fixed point, so adding 0x18000
    // moves the sprite by 1.5.
    st32(s + 52, ld32(s + 52) + ld32(s + 64));
    st32(s + 56, ld32(s + 56) + ld32(s + 68));
    rts(ctx);
}

class QuadSprite : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        stand_in(kMove, move_stand_in);
        record<kMovementFrame>();
        record<kAnimation>();
        record<kUpload>();
        record<kRelease>();
        // Builds a list of one member: +12 links to the next slot, +8 of a member to the previous
        // one, and +8 of the head to the last. The release test depends on these links being
        // consistent.
        put8(kHead, 0xE2);
        put32(kHead + 12, kQuad);
        put32(kHead + 8, kQuad);
        put8(kQuad, 0xE5);
        put32(kQuad + 8, kHead);
        put32(kQuad + 12, 0);
        put32(kQuad + 188, kHead);
        // A nonzero pattern at +20 and state 1 at +114 make the sprite shown. The half width 40
        // and half height 24 follow at +90 and +92.
        put16(kQuad + 20, 1);
        put16(kQuad + 114, 1);
        put_words(kQuad + 90, {40, 24});
    }
    void call() {
        ctx.r[4] = kQuad;
        mark_saved();
        // SH-2 multiplies leave their result in MACL, so the handler has to save and restore it
        // for its caller. The value is set after the registers are marked and checked separately.
        ctx.macl = 0x1234;
        run(f_0603535E);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x1234u);
    }
    static std::vector<i32> corners() {
        std::vector<i32> out;
        // The corners are signed x, y pairs six bytes apart. The halfwords between them, such as
        // +32 and +38, hold other fields and are skipped.
        for (u32 at : {28u, 30u, 34u, 36u, 40u, 42u, 46u, 48u})
            out.push_back(i32(i16(get16(kQuad + at))));
        return out;
    }
};

TEST_F(QuadSprite, states_other_than_shown_and_release_do_nothing) {
    for (u32 state : {0u, 3u, 0xFFFFu}) {
        put16(kQuad + 114, state);
        call();
        EXPECT_TRUE(g_calls.empty()) << state;
        EXPECT_EQ(get16(kCount), 0u) << state;
        EXPECT_EQ(get8(kQuad), 0xE5u) << state;
    }
}

TEST_F(QuadSprite, corners_follow_centre_and_scales) {
    struct Case {
        const char* what;
        u32 x, y;
        u16 hs, vs, hw, hh;
        std::vector<i32> want;
    };
    // Corners run top left, top right, bottom right, bottom left. An offset is half size times
    // scale, shifted right by 8: at scale 0x100 the x values are 160 - 40 = 120 and 160 + 40 =
    // 200. Scale 0xFFFF is -1/256, which rounds down to -1 and swaps left and right, giving 11 and
    // 9 about 10.
    const Case cases[] = {
        {"own size", 160 << 16, 112 << 16, 0x100, 0x100, 40, 24, {120, 88, 200, 88, 200, 136, 120, 136}},
        {"scale 0", 160 << 16, 112 << 16, 0, 0, 40, 24, {160, 112, 160, 112, 160, 112, 160, 112}},
        {"scale -1 floors to -1", 10 << 16, 10 << 16, 0xFFFF, 0, 1, 1, {11, 10, 9, 10, 9, 10, 11, 10}},
        {"centre -0.5 is -1", 0xFFFF8000, 0, 0, 0, 1, 1, {-1, 0, -1, 0, -1, 0, -1, 0}},
    };
    for (const Case& c : cases) {
        put32(kQuad + 52, c.x);
        put32(kQuad + 56, c.y);
        // The vertical scale at +96 comes before the horizontal one at +98, the reverse of the
        // half sizes.
        put_words(kQuad + 90, {c.hw, c.hh, 0, c.vs, c.hs});
        call();
        EXPECT_EQ(corners(), c.want) << c.what;
    }
}

TEST_F(QuadSprite, straight_moves_end_exactly_on_the_target) {
    put32(kQuad + 52, 0);
    put32(kQuad + 64, 0x18000);
    put32(kQuad + 76, 0x70000);
    put32(kQuad + 80, 0x20000);
    put16(kQuad + 88, 4);
    put16(kQuad + 126, 0x1000);
    // Four steps of 1.5 reach 6.0, one short of the target 7.0. The fifth call finds the count
    // used up, stores the target from +76 and +80 without another move, and clears the flag. A
    // count of 4 therefore takes five calls.
    for (int k = 0; k < 4; k++)
        call();
    EXPECT_EQ(get32(kQuad + 52), 0x60000u);
    EXPECT_EQ(calls_to(kMove).size(), 4u);
    call();
    EXPECT_EQ(get32(kQuad + 52), 0x70000u);
    EXPECT_EQ(get32(kQuad + 56), 0x20000u);
    EXPECT_EQ(get16(kQuad + 126), 0u);
    EXPECT_EQ(calls_to(kMove).size(), 4u);
    // A movement program takes precedence and leaves the straight counter.
    g_calls.clear();
    // 0x3000 is the straight-move bit 0x1000 together with the movement program bit 0x2000.
    put16(kQuad + 126, 0x3000);
    put16(kQuad + 88, 4);
    call();
    EXPECT_EQ(entries_of(g_calls), (std::vector<u32>{kMovementFrame, kMove}));
    EXPECT_EQ(get16(kQuad + 88), 4u);
}

TEST_F(QuadSprite, scales_step_to_their_targets_unless_a_corner_bit_holds_them) {
    put32(kQuad + 52, 100 << 16);
    put16(kQuad + 32, 0x100);
    put16(kQuad + 120, 0x20);
    put16(kQuad + 122, 8);
    put16(kQuad + 126, 0x0100);
    std::vector<u32> scales;
    // Eight steps of 0x20 reach the target 0x100. The ninth call leaves the scale there and clears
    // the flag. At full scale the left edge is 100 - 40 = 60.
    for (int k = 0; k < 9; k++) {
        call();
        scales.push_back(get16(kQuad + 98));
    }
    EXPECT_EQ(scales, (std::vector<u32>{0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0x100, 0x100}));
    EXPECT_EQ(get16(kQuad + 126), 0u);
    EXPECT_EQ(i32(i16(get16(kQuad + 28))), 60);

    put16(kQuad + 98, 0);
    put16(kQuad + 122, 8);
    // 0x0102 adds a corner bit to the scale bit. The corner commands keep their own values in the
    // scale step fields, +122 among them, so stepping the scale at the same time would corrupt
    // them. The corners are held as well: the left edge stays at 60 although the centre moves to
    // 50.
    put16(kQuad + 126, 0x0102);
    put32(kQuad + 52, 50 << 16);
    call();
    EXPECT_EQ(get16(kQuad + 98), 0u);
    EXPECT_EQ(get16(kQuad + 122), 8u);
    EXPECT_EQ(i32(i16(get16(kQuad + 28))), 60);
}

TEST_F(QuadSprite, the_record_is_queued_while_shown_and_the_list_has_room) {
    struct Case {
        u16 pattern, count;
        bool queued;
    };
    // The list holds 256 entries: at a count of 255 the last one is filled, and at 256 nothing is
    // written. Pattern 0 means not shown, so it is not queued even with room.
    const Case cases[] = {{1, 0, true}, {1, 255, true}, {1, 256, false}, {0, 0, false}};
    for (const Case& c : cases) {
        put16(kQuad + 20, c.pattern);
        put16(kCount, c.count);
        // The entry is cleared first, so that an address left from an earlier case cannot pass the
        // check.
        put32(kList + 4 * c.count, 0);
        call();
        EXPECT_EQ(get16(kCount), c.count + (c.queued ? 1u : 0u)) << c.count;
        // What is queued is the display record inside the slot, at +16, not the slot itself.
        if (c.queued) { EXPECT_EQ(get32(kList + 4 * c.count), kQuad + 16); }
    }
    put16(kQuad + 126, 0x4000);
    call();
    EXPECT_EQ(calls_to(kAnimation)[0].r4, kQuad + 16);
    EXPECT_EQ(calls_to(kUpload)[0].r4, kQuad);
}

TEST_F(QuadSprite, release_leaves_the_list_and_frees_character_and_slot) {
    put8(kSecond, 0xE3);
    put32(kQuad + 12, kSecond);
    put32(kSecond + 8, kQuad);
    put32(kHead + 8, kSecond);
    // The character number is signed: 0xFFF0 must reach the release routine as 0xFFFFFFF0.
    put16(kQuad + 142, 0xFFF0);
    put16(kQuad + 114, 2);
    call();
    // The neighbours are joined in both directions before the slot can be reused. Clearing byte 0
    // is what frees it.
    EXPECT_EQ(get32(kHead + 12), kSecond);
    EXPECT_EQ(get32(kSecond + 8), kHead);
    EXPECT_EQ(get8(kQuad), 0u);
    ASSERT_EQ(calls_to(kRelease).size(), 1u);
    EXPECT_EQ(calls_to(kRelease)[0].r4, 0xFFFFFFF0u);
}

} // namespace
} // namespace stv_test
