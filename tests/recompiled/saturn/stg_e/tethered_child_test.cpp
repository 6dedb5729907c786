// The launcher's tethered child: its set-up with three pool records and
// three draws, the free flight under the launcher's cues, the catch, the
// tether loops and the closing, and its removal when the link or the view is
// lost. The pool, its release and the link check are the real routines.
#include "tests/recompiled/saturn/stg_e/scene_objects_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 212 * 192;
constexpr u32 kParent = 0x0607DEF8 + 50 * 192;
constexpr u32 kPool = 0x060BF44C;
// Pool records are 96 bytes long. In an empty pool the child gets the first three in a row, so
// these addresses hold only while nothing else has taken a record.
constexpr u32 kTether = kPool, kHead = kPool + 96, kAnchor = kPool + 192;
constexpr u32 kBase = 0x060E5C16;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kVelocity = 0x06034D68;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kTurn = 0x06031D96;
constexpr u32 kDistance = 0x060044B6;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kInView = 0x0603153C;
constexpr u32 kDraw = 0x0600DF42;
constexpr u32 kParts = 0x06032562;
constexpr u32 kSteps = 0x06016E34;
constexpr u32 kSlow = 0x0601706A;
constexpr u32 kQuad = 0x0600FB0C;
// A result with the top bit set means the animation has looped; the low bits are not what decides.
constexpr u32 kLoop = 0x80000003;

class TetheredChildTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        note<kScript>();
        note<kAnimate>();
        note<kRandom>();
        note<kVelocity>();
        note<kProject>();
        note<kDirection>();
        note<kTurn>();
        note<kDistance>();
        note<kSound>();
        note<kMove>();
        note<kInView>();
        note<kDraw>();
        note<kParts>();
        note<kSteps>();
        note<kSlow>();
        note<kQuad>();
        for (u32 i = 0; i < 192; i += 4) {
            put32(kObj + i, 0x77777777);
            put32(kParent + i, 0x11111111);
        }
        put_bytes(kObj, {1, 0, 0});
        put32(kObj + 8, kParent);
        // The link holds while this byte agrees with the parent's first byte, both 1 here. The
        // lost-link test breaks it by changing the parent's byte to 0x21.
        put_bytes(kObj + 0x99, {1});
        put_bytes(kObj + 0x9D, {0});
        // Index into the table of longs at 0x060EC698. Entry 2 lies 8 bytes in, which is where
        // 0x01230000 is put below; the set-up copies it to +60.
        put16(kObj + 112, 2);
        put32(kObj + 52, 0x00050000);
        put32(kObj + 56, 0x00E00000);
        put_bytes(kParent, {1});
        put_bytes(kParent + 19, {0});
        put16(kParent + 126, 7);
        put32(kParent + 52, 0x00200000);
        put32(kParent + 56, 0x00100000);
        put32(kParent + 60, 0x00300000);
        put32(0x060EC698 + 8, 0x01230000);
    }
    void frame() { step(p_stg_e::f_060E5C16, kObj); }
    // A child already caught, holding the first three pool records.
    void tethered(u8 phase, u16 loops) {
        put_bytes(kObj + 2, {phase});
        put16(kObj + 122, loops);
        put_bytes(kObj + 0x9D, {3});
        put32(kObj + 0xBC, kPool);
        put_bytes(kTether, {0});
        put_bytes(kHead, {0x80});
        put_bytes(kAnchor, {0x80});
    }
    // Head first, then the tether.
    void loops(u32 head, u32 tether) { answer(kAnimate, {head, tether}); }
    // Return addresses of the logged calls. They tell apart calls to the same routine from
    // different places, which callees() alone cannot do.
    std::vector<u32> returns() const {
        std::vector<u32> out;
        for (const SceneCall& c : scene_log())
            out.push_back(c.pr);
        return out;
    }
};

TEST_F(TetheredChildTest, set_up_reserves_three_records_draws_three_randoms_and_flies) {
    answer(kRandom, {0x00000007, 0x000000FF, 0x0000FFFF});
    // Not used in this frame: the parent's cue is 0, so no turn is made and the heading stays at
    // the drawn 0x07FF.
    answer(kTurn, {0x1234});
    frame();
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get8(kObj + 16), 32u);
    EXPECT_EQ(get16(kObj + 20), 17u);
    EXPECT_EQ(get16(kObj + 22), 0x00A0u);
    EXPECT_EQ(get16(kObj + 24), 0x0300u);
    EXPECT_EQ(get32(kObj + 60), 0x01230000u);
    EXPECT_EQ(get16(kObj + 98), 0x0140u);
    EXPECT_EQ(get32(kObj + 108), 0x060EF80Cu);
    EXPECT_EQ(get16(kObj + 122), 9u);
    EXPECT_EQ(get16(kObj + 88), 0x01FFu);
    EXPECT_EQ(get16(kObj + 94), 0x07FFu);
    EXPECT_EQ(get8(kObj + 0x9D), 3u);
    EXPECT_EQ(get32(kObj + 0xBC), kPool);
    EXPECT_EQ(get16(kObj + 96), 0x0100u);
    // The three records get the same starting values, but only the tether and the head are given a
    // script. The anchor has none and later copies the head's halfword at +4.
    for (u32 r : {kTether, kHead, kAnchor}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(get8(r), r == kTether ? 0u : 0x80u);
        EXPECT_EQ(get16(r + 4), 0u);
        EXPECT_EQ(get16(r + 6), 0x0080u);
        EXPECT_EQ(get16(r + 8), 0x0400u);
        EXPECT_EQ(get16(r + 82), 0x0100u);
        EXPECT_EQ(get32(r + 92), 0x060EF80Cu);
    }
    // The set-up does not end the frame: it runs on into the free flight, so the child is moved,
    // tested against the view and drawn on its first frame.
    EXPECT_EQ(callees(), (std::vector<u32>{kScript, kScript, kRandom, kRandom, kRandom, kVelocity, kProject,
                                           kMove, kInView, kDraw}));
    EXPECT_EQ(returns(), (std::vector<u32>{0x060E5D06, 0x060E5D0E, 0x060E5D18, 0x060E5D22, 0x060E5D30,
                                           0x060E5D46, 0x060E5D54, 0x060E5E02, 0x060E5E0A, 0x060E5E22}));
    EXPECT_EQ(scene_log()[0].r4, kTether);
    EXPECT_EQ(scene_log()[0].r5, 0x060EAEC2u);
    EXPECT_EQ(scene_log()[1].r4, kHead);
    EXPECT_EQ(scene_log()[1].r5, 0x060EAF06u);
    EXPECT_EQ(scene_log()[5].r4, kObj + 16);
    EXPECT_EQ(scene_log()[6].r4, kObj + 16);
    EXPECT_EQ(scene_log()[7].r4, kObj);
    EXPECT_EQ(scene_log()[9].r4, kObj + 16);
}

TEST_F(TetheredChildTest, set_up_draws_give_loops_speed_and_heading) {
    // Each draw is masked, then offset: loops are (r1 & 3) + 6, speed is (r2 & 0xFF) + 0x100,
    // heading is (r3 & 0xFFF) - 0x800. For the last case that is 1 + 6 = 7, 1 + 0x100 = 0x0101 and
    // 0x7FF - 0x800 = -1, stored as 0xFFFF.
    struct Case {
        u32 r1, r2, r3;
        u16 loops, speed, heading;
    } const cases[] = {
        {0, 0, 0, 6, 0x0100, 0xF800},
        {0xFFFFFFFC, 0xFFFFFF00, 0xFFFFF000, 6, 0x0100, 0xF800},
        {3, 0x80, 0x0800, 9, 0x0180, 0x0000},
        {0x12345679, 0x12345601, 0x123457FF, 7, 0x0101, 0xFFFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r1);
        put_bytes(kObj + 2, {0});
        // The records of the previous case are given back by hand, so every case reserves from the
        // start of the pool again.
        put_bytes(kTether, {0});
        put_bytes(kHead, {0});
        put_bytes(kAnchor, {0});
        answer(kRandom, {k.r1, k.r2, k.r3});
        frame();
        EXPECT_EQ(get16(kObj + 122), k.loops);
        EXPECT_EQ(get16(kObj + 88), k.speed);
        EXPECT_EQ(get16(kObj + 94), k.heading);
    }
}

TEST_F(TetheredChildTest, a_full_pool_frees_the_slot_at_once_and_draws_no_random) {
    // Takes every third record, which leaves free runs of two at most, the last pair being 126 and
    // 127. Most of the pool is free, yet the set-up fails because it needs three neighbouring
    // records.
    for (u32 i = 2; i < 128; i += 3)
        put_bytes(kPool + 96 * i, {0x80});
    frame();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 0u);
    EXPECT_TRUE(scene_log().empty());
    EXPECT_EQ(get8(kObj + 0x9D), 0u);
    // The failed attempt must not leave a record marked or clear someone else's mark.
    for (u32 i = 0; i < 128; i++)
        EXPECT_EQ(get8(kPool + 96 * i), i % 3 == 2 ? 0x80u : 0u) << i;
}

TEST_F(TetheredChildTest, a_lost_link_releases_the_records_and_frees_the_slot) {
    for (u8 phase : {u8(1), u8(2), u8(3)}) {
        SCOPED_TRACE(int(phase));
        tethered(phase, 3);
        // The previous turn freed the slot, so it is marked as used again.
        put_bytes(kObj, {1});
        put_bytes(kParent, {0x21});
        frame();
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(get8(kObj + 2), phase);
        EXPECT_EQ(get8(kObj + 0x9D), 0u);
        EXPECT_EQ(get8(kHead), 0u);
        EXPECT_EQ(get8(kAnchor), 0u);
        // The link is checked before anything else in these phases: no move, animation or draw
        // happens in the frame that finds it lost. The phase byte keeps its value; only the first
        // byte marks the slot as free.
        EXPECT_TRUE(scene_log().empty());
    }
}

TEST_F(TetheredChildTest, cue_98_turns_the_heading_away_from_the_origin) {
    put_bytes(kObj + 2, {1});
    put_bytes(kParent + 19, {98});
    put16(kObj + 94, 0xF000);
    // The direction comes back as a byte angle and is moved up to a 16-bit one: 0xC0 becomes
    // 0xC000, passed on with its sign extended as 0xFFFFC000. The current heading 0xF000 is
    // extended the same way, and 0x0200 is the third argument.
    answer(kDirection, {0x000000C0});
    answer(kTurn, {0xEE00});
    frame();
    // The velocity is worked out again after the turn and before the move, so the new heading
    // takes effect in the same frame.
    ASSERT_EQ(callees(), (std::vector<u32>{kDirection, kTurn, kVelocity, kMove, kInView, kDraw}));
    const auto& l = scene_log();
    EXPECT_EQ(l[0].r4, 0x00050000u);
    EXPECT_EQ(l[0].r5, 0x00E00000u);
    EXPECT_EQ(l[1].r4, 0xFFFFF000u);
    EXPECT_EQ(l[1].r5, 0xFFFFC000u);
    EXPECT_EQ(l[1].r6, 0x0200u);
    EXPECT_EQ(get16(kObj + 94), 0xEE00u);
    EXPECT_EQ(l[2].r4, kObj + 16);
    EXPECT_EQ(returns(),
              (std::vector<u32>{0x060E5DAC, 0x060E5DBA, 0x060E5DC8, 0x060E5E02, 0x060E5E0A, 0x060E5E22}));
    EXPECT_EQ(get8(kObj + 2), 1u);
}

TEST_F(TetheredChildTest, cue_99_catches_within_256_while_the_count_allows) {
    // The count at the parent's +126 is signed and must be above 0, so 0 and 0xFFFF skip even the
    // distance measurement. The distance must be below 256: 255 catches, 256 does not. A catch
    // uses up one count.
    struct Case {
        u16 catches;
        u32 distance;
        bool measured, caught;
    } const cases[] = {
        {7, 0, true, true},   {1, 255, true, true},      {1, 256, true, false},
        {0, 0, false, false}, {0xFFFF, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.catches << " " << k.distance);
        put_bytes(kObj + 2, {1});
        put_bytes(kParent + 19, {99});
        put16(kParent + 126, k.catches);
        answer(kDistance, {k.distance});
        frame();
        ASSERT_EQ(count(kDistance), k.measured ? 1u : 0u);
        if (k.measured) {
            EXPECT_EQ(calls_of(kDistance)[0].r4, kParent + 52);
            EXPECT_EQ(calls_of(kDistance)[0].r5, kObj + 52);
            EXPECT_EQ(calls_of(kDistance)[0].pr, 0x060E5DE4u);
        }
        EXPECT_EQ(get8(kObj + 2), k.caught ? 2u : 1u);
        EXPECT_EQ(get16(kParent + 126), u16(k.catches - (k.caught ? 1 : 0)));
        ASSERT_EQ(count(kSound), k.caught ? 1u : 0u);
        if (k.caught) {
            EXPECT_EQ(calls_of(kSound)[0].r4, 20u);
            EXPECT_EQ(calls_of(kSound)[0].pr, 0x060E5DF8u);
        }
        // The rest of the free flight still runs in the catching frame.
        EXPECT_EQ(callees().back(), kDraw);
        EXPECT_EQ(count(kMove), 1u);
        // The tether is not drawn yet; phase 2 does its first work in the next frame.
        EXPECT_EQ(count(kQuad), 0u);
    }
}

TEST_F(TetheredChildTest, leaving_the_view_removes_the_child_only_with_negative_y) {
    // Both conditions are needed: a result of -1 from the view test and a negative y. With y = 0
    // the child flies on out of view, and with a negative y inside the view it also stays.
    struct Case {
        u32 in_view, y;
        bool removed;
    } const cases[] = {{0xFFFFFFFF, 0xFFFFFFFF, true},
                       {0xFFFFFFFF, 0x80000000, true},
                       {0xFFFFFFFF, 0, false},
                       {0, 0x80000000, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        // A removal has released the three records, so each case sets them up afresh.
        tethered(1, 3);
        put_bytes(kObj, {1});
        put32(kObj + 56, k.y);
        // A marker: a child that stays gets 0x0100 here, while a removed one keeps 0x0333, because
        // the removal leaves the frame before that write.
        put16(kObj + 96, 0x0333);
        answer(kInView, {k.in_view});
        frame();
        EXPECT_EQ(get8(kObj), k.removed ? 0u : 1u);
        EXPECT_EQ(get8(kHead), k.removed ? 0u : 0x80u);
        EXPECT_EQ(count(kDraw), k.removed ? 0u : 1u);
        EXPECT_EQ(get16(kObj + 96), k.removed ? 0x0333u : 0x0100u);
        if (k.removed) {
            EXPECT_EQ(callees(), (std::vector<u32>{kMove, kInView}));
        }
    }
}

TEST_F(TetheredChildTest, tether_loops_count_down_and_the_last_starts_the_closing) {
    tethered(2, 2);
    loops(0x80000000, 0); // a head loop alone counts nothing
    frame();
    EXPECT_EQ(get16(kObj + 122), 2u);
    loops(0, kLoop);
    frame();
    EXPECT_EQ(get16(kObj + 122), 1u);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(count(kParts), 0u);
    // No new answers are queued, and the tether is still expected to loop: the count goes from 1
    // to 0 and the closing starts.
    frame();
    EXPECT_EQ(get16(kObj + 122), 0u);
    EXPECT_EQ(get8(kObj + 2), 3u);
    // The frame that starts the closing does the switch, with two new scripts and the calls to
    // kParts and kSteps, and then still draws the child and the tether as phase 2 does. The
    // closing's own steps begin in the next frame.
    ASSERT_EQ(callees(), (std::vector<u32>{kMove, kAnimate, kAnimate, kScript, kScript, kParts, kSteps, kDraw,
                                           kQuad, kDraw, kDraw}));
    EXPECT_EQ(returns(),
              (std::vector<u32>{0x060E5E5C, 0x060E5E6E, 0x060E5E74, 0x060E5E90, 0x060E5E98, 0x060E5EA8,
                                0x060E5EB2, 0x060E5EBE, 0x060E5F1A, 0x060E5F1E, 0x060E5F22}));
    const auto& l = scene_log();
    EXPECT_EQ(l[1].r4, kHead);
    EXPECT_EQ(l[2].r4, kTether);
    EXPECT_EQ(l[3].r4, kTether);
    EXPECT_EQ(l[3].r5, 0x060EAEE6u);
    EXPECT_EQ(l[4].r4, kHead);
    EXPECT_EQ(l[4].r5, 0x060EAF2Au);
    EXPECT_EQ(l[5].r4, kObj);
    EXPECT_EQ(l[5].r5, 0x060EC678u);
    EXPECT_EQ(l[5].r6, 0u);
    EXPECT_EQ(l[5].r7, 208u);
    EXPECT_EQ(l[5].extra, 48u);
    EXPECT_EQ(l[6].r4, kObj);
    EXPECT_EQ(l[6].r5, 60u);
    EXPECT_EQ(l[7].r4, kObj + 16);
}

TEST_F(TetheredChildTest, a_counter_at_zero_or_below_closes_on_the_next_loop) {
    // The counter is lowered first and then tested as a signed value for zero or less. 1 becomes
    // 0, 0 becomes 0xFFFF and 0xFFF0 becomes 0xFFEF, and each of them closes.
    for (u16 start : {u16(1), u16(0), u16(0xFFF0)}) {
        tethered(2, start);
        loops(0, kLoop);
        frame();
        EXPECT_EQ(get8(kObj + 2), 3u) << start;
        EXPECT_EQ(get16(kObj + 122), u16(start - 1));
    }
}

TEST_F(TetheredChildTest, tether_runs_from_the_launcher_end_on_the_child_side) {
    // The launcher end is the parent's position moved by 0x001F0000 in x and up the same way by
    // -0x00070000 in y. With the parent at x 0x00200000, a child x above 0 gives 0x003F0000, and 0
    // or less gives 0x00010000. The sign of the child's own x decides, not its side relative to
    // the parent.
    struct Case {
        u32 x;
        u32 end_x;
    } const cases[] = {
        {0x00000001, 0x003F0000}, {0, 0x00010000}, {0x80000000, 0x00010000}, {0x7FFFFFFF, 0x003F0000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        for (u8 phase : {u8(2), u8(3)}) {
            tethered(phase, 5);
            put32(kObj + 52, k.x);
            put32(kObj + 56, 0x00440000);
            put32(kObj + 60, 0x00550000);
            // A marker in the head's halfword at +4, which the anchor has to take over in the same
            // frame.
            put16(kHead + 4, 0x0D0D);
            loops(0, 0);
            frame();
            EXPECT_EQ(get32(kTether + 36), k.end_x);
            EXPECT_EQ(get32(kTether + 40), 0x00090000u);
            EXPECT_EQ(get32(kTether + 44), 0x00300000u);
            EXPECT_EQ(get32(kAnchor + 36), k.end_x);
            EXPECT_EQ(get32(kAnchor + 40), 0x00090000u);
            EXPECT_EQ(get32(kAnchor + 44), 0x00300000u);
            EXPECT_EQ(get32(kHead + 36), k.x);
            EXPECT_EQ(get32(kHead + 40), 0x00440000u);
            EXPECT_EQ(get32(kHead + 44), 0x00550000u);
            EXPECT_EQ(get16(kAnchor + 4), 0x0D0Du);
            const auto quad = calls_of(kQuad);
            ASSERT_EQ(quad.size(), 1u);
            EXPECT_EQ(quad[0].r4, kTether);
            // The quad gets two pointers, to the child's position and to the tether's end, so the
            // end must be stored in the tether record before the call.
            EXPECT_EQ(quad[0].r5, kObj + 52);
            EXPECT_EQ(quad[0].r6, kTether + 36);
            EXPECT_EQ(quad[0].r7, 0x00040000u);
            const auto draws = calls_of(kDraw);
            // In phase 2 the child itself is drawn before the head and the anchor. The closing
            // leaves that draw out, so the last two are looked up from the back.
            ASSERT_EQ(draws.size(), phase == 2 ? 3u : 2u);
            EXPECT_EQ(draws[draws.size() - 2].r4, kHead);
            EXPECT_EQ(draws.back().r4, kAnchor);
        }
    }
}

TEST_F(TetheredChildTest, closing_slows_down_and_ends_on_the_next_tether_loop) {
    tethered(3, 0);
    // A head loop alone does not end the closing, and neither does the loop counter at 0, which is
    // no longer looked at.
    loops(kLoop, 0);
    frame();
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(callees(), (std::vector<u32>{kSlow, kMove, kAnimate, kAnimate, kQuad, kDraw, kDraw}));
    EXPECT_EQ(returns(), (std::vector<u32>{0x060E5F40, 0x060E5F44, 0x060E5F56, 0x060E5F5C, 0x060E5F1A,
                                           0x060E5F1E, 0x060E5F22}));
    EXPECT_EQ(scene_log()[0].r4, kObj + 16);
    loops(0, kLoop);
    frame();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 0x9D), 0u);
    EXPECT_EQ(get8(kHead), 0u);
    EXPECT_EQ(get8(kAnchor), 0u);
    // Both animations still run in the last frame. The end is decided after them, so the records
    // are released and nothing is drawn.
    EXPECT_EQ(callees(), (std::vector<u32>{kSlow, kMove, kAnimate, kAnimate}));
}

TEST_F(TetheredChildTest, other_phases_return_at_once) {
    // 4 is the first value past the closing. The slot is neither worked on nor freed.
    put_bytes(kObj + 2, {4});
    frame();
    EXPECT_TRUE(scene_log().empty());
    EXPECT_EQ(get8(kObj), 1u);
}

} // namespace
} // namespace stg_e_test
