// Parts placed around an anchor: the turn by the anchor's direction, the
// angle word and the append.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Runs four routines that place a part relative to an anchor record and append it to the display
// list. Each test writes the anchor's angle and the part's offset, runs a routine with r4 on the
// anchor, r5 on the part and an extra angle in r6, then reads the part and the list back. Three of
// the routines turn the offset by the anchor's direction, while the fourth takes the anchor's
// position as it is.
constexpr u32 kPart = kRecord + 0x100;

class PlacedParts : public RenderQueueTest {
  protected:
    // The table needs 256 + 64 entries because the cosine is read 64 places after the sine:
    // direction 255 takes its cosine from entry 319.
    void SetUp() override {
        RenderQueueTest::SetUp();
        // A made-up run of 320 factors: entry k is 1000 + k, so direction a
        // has sine 1000 + a and cosine 1064 + a.
        for (u32 k = 0; k < 320; k++)
            put16(p_stv::kDirectionXTable + 2 * k, 1000 + k);
        put32(kRecord + rq::sprite::kX, fx(100.0));
        put32(kRecord + rq::sprite::kY, fx(-50.0));
        put32(kRecord + rq::sprite::kZ, fx(300.0));
        // The pattern word must be nonzero, since a part with pattern 0 is not queued.
        put16(kPart + rq::sprite::kPattern, 1);
    }
    void place_part(SH2Fn fn, u32 anchor_angle, u32 r6, u32 ox, u32 oy, u32 oz) {
        put16(kRecord + rq::sprite::kAngle, anchor_angle);
        put32(kPart + rq::sprite::kOffsetX, ox);
        put32(kPart + rq::sprite::kOffsetY, oy);
        put32(kPart + rq::sprite::kOffsetZ, oz);
        ctx.r[4] = kRecord;
        ctx.r[5] = kPart;
        ctx.r[6] = r6;
        run(fn);
    }
    u32 part32(u32 field) const { return get32(kPart + field); }
};

// The direction is the high byte of the angle, and offsets lose their low 8 bits before the
// multiply. For direction 0 and offset (2.0, 3.0), u = 512 and v = 768, so X moves by 1064 * 512 -
// 1000 * 768 = -223232. The Z offset is added unturned.
TEST_F(PlacedParts, the_offset_turns_by_the_anchor_direction_only) {
    struct Case {
        u32 angle, ox, oy, oz;
    };
    const Case cases[] = {
        {0x00FF, fx(2.0), fx(3.0), 1},      // direction 0
        {0x0100, fx(2.0), fx(3.0), fx(-4.0)}, // direction 1
        {0xFFFF, fx(-1.5), fx(0.25), 0},    // direction 255
        {0x4000, 255, 0, 0},                // below one unit of u: no move
        {0x4000, u32(-1), u32(-256), 0},    // u = v = -1
    };
    for (SH2Fn fn : {p_stv::f_0600ED1C, p_stv::f_0600EE64, p_stv::f_0600EF70}) {
        for (const Case& c : cases) {
            const u32 a = c.angle >> 8;
            const i32 s = i32(1000 + a), co = i32(1064 + a);
            // The shift is arithmetic, so -1 and -256 both become -1, while 255 becomes 0.
            const i32 u = i32(c.ox) >> 8, v = i32(c.oy) >> 8;
            put16(rq::kDisplayListCount, 0);
            mark_saved();
            // Marks in the multiply registers show that the routine restores them after its own
            // products.
            ctx.mach = 0x4444;
            ctx.macl = 0x5555;
            place_part(fn, c.angle, 0, c.ox, c.oy, c.oz);
            EXPECT_EQ(part32(rq::sprite::kX), u32(fx(100.0) + co * u - s * v)) << std::hex << c.angle;
            EXPECT_EQ(part32(rq::sprite::kY), u32(fx(-50.0) + s * u + co * v)) << std::hex << c.angle;
            EXPECT_EQ(part32(rq::sprite::kZ), fx(300.0) + c.oz) << std::hex << c.angle;
            EXPECT_EQ(entry(0), kPart);
            EXPECT_EQ(count(), 1u);
            expect_saved();
            EXPECT_EQ(ctx.r[4], kRecord);
            EXPECT_EQ(ctx.r[5], kPart);
            EXPECT_EQ(ctx.macl, 0x5555u);
            EXPECT_EQ(ctx.mach, 0x4444u);
        }
    }
}

// The stored angle is the 16-bit sum of the anchor's angle and the low half of r6: 0xFF00 + 0x0200
// wraps to 0x0100. Both patterns have bit 15 set, so the test for something to draw must be for
// nonzero, not for positive.
TEST_F(PlacedParts, each_member_stores_its_state_and_the_turned_angle) {
    struct Case {
        SH2Fn fn;
        u32 state;
    };
    for (const Case& c : {Case{p_stv::f_0600ED1C, 2}, Case{p_stv::f_0600EE64, 11}, Case{p_stv::f_0600EF70, 14},
                          Case{p_stv::f_0600EDEA, 2}}) {
        for (u32 pattern : {0x8000u, 0xFFFFu}) {
            put16(kPart + rq::sprite::kPattern, pattern);
            place_part(c.fn, 0xFF00, 0x12340200, 0, 0, 0);
            EXPECT_EQ(get8(kPart + rq::sprite::kDrawState), c.state);
            EXPECT_EQ(get16(kPart + rq::sprite::kAngle), 0x0100u) << "bits 16-31 of r6 change nothing";
        }
    }
}

TEST_F(PlacedParts, the_copying_member_ignores_the_offset) {
    place_part(p_stv::f_0600EDEA, 0x4000, 0, fx(9.0), fx(9.0), fx(9.0));
    EXPECT_EQ(part32(rq::sprite::kX), fx(100.0));
    EXPECT_EQ(part32(rq::sprite::kY), fx(-50.0));
    EXPECT_EQ(part32(rq::sprite::kZ), fx(300.0));
    EXPECT_EQ(entry(0), kPart);
}

TEST_F(PlacedParts, a_full_list_or_nothing_to_draw_leaves_the_part_alone) {
    for (SH2Fn fn : {p_stv::f_0600ED1C, p_stv::f_0600EE64, p_stv::f_0600EF70, p_stv::f_0600EDEA}) {
        put16(rq::kDisplayListCount, 255);
        put16(kPart + rq::sprite::kPattern, 1);
        place_part(fn, 0, 0, 0, 0, 0);
        EXPECT_EQ(count(), 256u);
        // 0xFFFF must count as full, which a signed comparison would miss by reading it as -1. The
        // last pair has room in the list but an empty pattern.
        for (auto [count_word, pattern] : {std::pair{256u, 1u}, std::pair{0xFFFFu, 1u}, std::pair{3u, 0u}}) {
            put16(rq::kDisplayListCount, count_word);
            put16(kPart + rq::sprite::kPattern, pattern);
            // The offsets go in before the snapshot, so that place_part writing the same values
            // again does not show up as a change.
            for (u32 field : {rq::sprite::kOffsetX, rq::sprite::kOffsetY, rq::sprite::kOffsetZ})
                put32(kPart + field, fx(1.0));
            const auto before = snapshot(kPart);
            place_part(fn, 0x7700, 5, fx(1.0), fx(1.0), fx(1.0));
            EXPECT_EQ(snapshot(kPart), before) << count_word << " " << pattern;
            EXPECT_EQ(ctx.r[15], kStack);
        }
    }
}

} // namespace
} // namespace stv_test
