// The first boss: its set-up, the entry and fight states, the fall and the
// wreck's exit, the frame step (director, player distance, height) and the
// picture (screen scrolls one frame late, sprite halves by the parts left).
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kJumpTable = 0x060E2A40;
// Offsets for states 0 to 13. States 8, 11, 12 and 13 share 1714. State 14 lies past the end of
// the table, and the stage-end test still expects a frame step from it.
constexpr u16 kEntries[14] = {38, 430, 552, 626, 750, 866, 1082, 1202, 1714, 1510, 1566, 1714, 1714, 1714};
constexpr u32 kRide = 0x060156B0;
constexpr u32 kCountKind = 0x060159A4;
constexpr u32 kCaption = 0x0603B0F2;
constexpr u32 kSpawnEnd = 0x06007C38;
constexpr u32 kDirector = 0x060E2608;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kNearest = 0x0602B0E8;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kConfigure = 0x0605EFC4;
constexpr u32 kShadow = 0x06015844;
constexpr u32 kSelect = 0x0605CC18;
constexpr u32 kScroll = 0x0605CC70;
constexpr u32 kChanged = 0x0605CC2C;
constexpr u32 kDivide = 0x0605B2E0;
constexpr u32 kProject = 0x060040F8;
constexpr u32 kZoom = 0x0605CED6;
constexpr u32 kDraw = 0x0600EC4C;
constexpr u32 kPiece = 0x0600F1F8;
constexpr u32 kReserve = 0x06017716;
constexpr u32 kSpawnParts = 0x06032562;
constexpr u32 kYController = 0x06017238;
constexpr u32 kHeightController = 0x060172F8;
constexpr u32 kSlowSteps = 0x06016EAE;
constexpr u32 kSlowDown = 0x0601708E;
constexpr u32 kCrash = 0x060120EC;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kChildren = 0x060BF44C + 30 * 96;
// Both groups hold four two-byte records, a status byte followed by a second byte that the boss
// writes, which is why group B starts 8 bytes after group A.
constexpr u32 kGroupA = 0x060F1480, kGroupB = 0x060F1488;
constexpr u32 kHeight = 0x060F14BC;

class FirstBossTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (u32 k = 0; k < 14; k++)
            put16(kJumpTable + 2 * k, kEntries[k]);
        record<kRide>();
        // A count of 1 keeps the stage-end fallback quiet by default. Without it, tests that move
        // the boss past 500 would also spawn the stage end.
        record<kCountKind>(1);
        record<kCaption>();
        record<kSpawnEnd>();
        record<kDirector>();
        record<kMove>();
        record<kNearest>();
        record<kPriority>();
        record<kConfigure>();
        record<kShadow>();
        record<kSelect>();
        record<kScroll>();
        record<kChanged>();
        // A quotient of 1.0 makes the picture's scale factor 1.0, so the expected scroll values
        // need no scaling.
        record<kDivide>(0x00010000);
        record<kProject>();
        record<kZoom>();
        record<kDraw>();
        record<kPiece>();
        record<kReserve>(kChildren);
        record<kSpawnParts>();
        record<kYController>();
        record<kHeightController>();
        record<kSlowSteps>();
        record<kSlowDown>();
        record<kCrash>();
        record<kRelease>();
        // Tests that begin in a later state skip the reservation, so the pointer to the reserved
        // records has to be in place already.
        put32(kSlot + 0xBC, kChildren);
        put32(0x0608FFC0, 320);
        put32(0x0608FFC4, 224);
    }
    // Forces the state before running one frame, so a test can enter the boss anywhere. Positions,
    // speeds and the shared work area persist from one frame to the next.
    void frame(u8 state) {
        put_bytes(kSlot + 2, {state});
        log().clear();
        run(p_stg_s::f_060E29FC);
    }
    u32 state() const { return get8(kSlot + 2); }
    // The move belongs to the frame step shared by the states, so its absence shows that a state
    // returned early.
    bool stepped() const { return !calls_to(kMove).empty(); }
    // Writes only the status bytes and skips the second byte of each record, so what the boss
    // stored there can still be checked.
    void group(u32 table, std::initializer_list<u8> statuses) {
        u32 i = 0;
        for (u8 v : statuses)
            put_bytes(table + 2 * i++, {v});
    }
};

// The work area is filled with 0x5A first, so cleared bytes stand out from untouched ones. The
// boss starts at height -330, and the two group tables are among the bytes that must become 0.
TEST_F(FirstBossTest, set_up_clears_the_work_area_and_spawns_the_parts) {
    for (u32 a = 0x060F1480; a < 0x060F14D0; a++)
        put_bytes(a, {0x5A});
    put32(0x06090120, 0x47);
    put32(0x060EBED0 + 4 * 2, 0xCAFE0002);
    put32(0x060D3DBC, 9);
    frame(0);
    EXPECT_EQ(get8(kSlot), 112u);
    EXPECT_EQ(get32(kSlot + 56), 0xFEB60000u);
    EXPECT_EQ(get8(kSlot + 16), 0xF0u);
    EXPECT_EQ(get16(kSlot + 20), 2u);
    EXPECT_EQ(get32(0x060D3DBC), 10u);
    for (u32 a = 0x060F1480; a < 0x060F149C; a++)
        EXPECT_EQ(get8(a), 0u) << std::hex << a;
    EXPECT_EQ(get8(0x060F149C), 0x5Au); // the second boss's records stay
    EXPECT_EQ(get8(0x060F14AE), 0u);
    EXPECT_EQ(get32(0x060F14B0), 0u);
    EXPECT_EQ(get32(0x060F14B8), 0xCAFE0002u);
    EXPECT_EQ(get16(0x060F14CC), 256u);
    EXPECT_EQ(get16(0x060F14CE), 0x8000u);
    EXPECT_EQ(get32(kHeight), 0u);
    const Call spawn = calls_to(kSpawnParts)[0];
    EXPECT_EQ(spawn.r5, 0x060ECEA4u);
    EXPECT_EQ(spawn.r7, 208u);
    // The fifth argument is a 16-bit value with its sign extended, hence the leading FFFF.
    EXPECT_EQ(spawn.extra, 0xFFFF8030u);
    EXPECT_EQ(state(), 1u);
    EXPECT_FALSE(stepped()); // no tail, no frame step
}

// State 1 retries the reservation each frame and does nothing else until it succeeds. The two
// later records are then placed 32 to either side, at -32 and +32. State 3 waits for the height to
// pass -120, and exactly -120 still waits.
TEST_F(FirstBossTest, records_screens_and_entry) {
    returns(kReserve, 0);
    frame(1);
    EXPECT_EQ(state(), 1u);
    EXPECT_FALSE(stepped());
    returns(kReserve, kChildren);
    frame(1);
    EXPECT_EQ(state(), 2u);
    EXPECT_TRUE(stepped());
    EXPECT_EQ(get16(kChildren + 96 + 4), 1u);
    EXPECT_EQ(get16(kChildren + 192 + 4), 230u);
    EXPECT_EQ(get16(kChildren + 288 + 4), 231u);
    EXPECT_EQ(get32(kChildren + 192 + 60), 0xFFE00000u);
    EXPECT_EQ(get32(kChildren + 288 + 60), 0x00200000u);
    EXPECT_EQ(get16(kChildren + 288 + 16), 0xFFE8u);
    EXPECT_EQ(calls_to(kScroll)[0].r5, 0x02000000u); // stored a moment before
    // The low byte is replaced by 0x0F and the high byte 0x33 has to survive.
    put16(0x060D94C2, 0x3355);
    frame(2);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(calls_to(kConfigure).size(), 3u);
    EXPECT_EQ(calls_to(kConfigure)[2].r5, 0x060ED904u);
    EXPECT_EQ(get16(0x060D8664), 0x0102u);
    EXPECT_EQ(get16(0x060D94C2), 0x330Fu);
    EXPECT_EQ(get8(0x060D94DC) & 0x08, 0x08u);
    for (const auto& [y, next] : {std::pair{0xFF880000u, 3u}, {0xFF880001u, 4u}}) {
        put32(kSlot + 56, y);
        frame(3);
        EXPECT_EQ(state(), next);
    }
    EXPECT_EQ(get8(kGroupA + 1), 1u);
    // State 4 goes on only when all four parts report status 1; a single 2 holds it back.
    group(kGroupA, {1, 1, 1, 2});
    put32(0x060900F8, 7);
    frame(4);
    EXPECT_EQ(state(), 4u);
    group(kGroupA, {1, 1, 1, 1});
    put16(kSlot + 126, 99);
    frame(4);
    EXPECT_EQ(state(), 5u);
    // Offset 7 is the second byte of the fourth record, 2 * 3 + 1.
    EXPECT_EQ(get8(kGroupA + 7), 2u);
    EXPECT_EQ(get32(0x060900F8), 2u);
    EXPECT_EQ(get16(kSlot + 126), 1u); // counted and the director called at once
    EXPECT_EQ(calls_to(kDirector).size(), 1u);
}

// The stage end is spawned only if the height is beyond 500, the word at offset 114 is not 8, no
// stage end exists yet and the state is not 14. Each later case breaks one condition and keeps the
// rest. The frame step runs whether or not the fallback fires.
TEST_F(FirstBossTest, stage_end_fallback_needs_all_its_conditions) {
    struct Case {
        const char* name;
        u32 y;
        u8 state;
        u16 director;
        u32 kind14;
        bool ends;
    } const cases[] = {
        {"past 500", 0x01F40001, 3, 0, 0, true},
        {"at 500", 0x01F40000, 3, 0, 0, false},
        {"director finishing", 0x01F40001, 3, 8, 0, false},
        {"already ending", 0x01F40001, 3, 0, 1, false},
        {"state 14", 0x01F40001, 14, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kSlot + 56, c.y);
        put16(kSlot + 114, c.director);
        put16(0x060C5524, 0);
        returns(kCountKind, c.kind14);
        frame(c.state);
        EXPECT_EQ(calls_to(kSpawnEnd).size(), c.ends ? 1u : 0u);
        EXPECT_EQ(get16(0x060C5524), c.ends ? 0x20u : 0u);
        if (c.ends) {
            EXPECT_EQ(calls_to(kCaption)[0].r4, u32(-1));
            EXPECT_EQ(calls_to(kSpawnEnd)[0].r4, 0x06014CC4u);
        }
        EXPECT_TRUE(stepped());
    }
}

// The vertical speed 2 is added to the height 5, giving 7, and subtracting the 1 stored at
// 0x060D1D64 gives the depth 6.
TEST_F(FirstBossTest, frame_step_measures_the_player_and_the_height) {
    put16(0x060F14CC, 0xFFFE);
    put32(kHeight, fx(5));
    put32(kSlot + 72, fx(2));
    put32(0x060D1D64, fx(1));
    put32(kSlot + 52, fx(3));
    put32(kSlot + 56, fx(4));
    frame(3);
    EXPECT_EQ(get32(0x060F14C8), fx(-2));
    EXPECT_EQ(get32(kHeight), fx(7));
    EXPECT_EQ(get32(kSlot + 60), fx(6));
    EXPECT_EQ(get32(0x060F14C0), fx(6));
    const Call near = calls_to(kNearest)[0];
    EXPECT_EQ(near.r5, 0x060F14CCu);
    EXPECT_EQ(near.r6, 0x060F14CEu);
    EXPECT_EQ(calls_to(kPriority)[0].r4, 0x0401u);
    EXPECT_TRUE(calls_to(kDirector).empty()); // before the fight
}

// Parts 2 and 3 decide the boss's own half, and parts 0 and 1 the half in the first child record.
// With only part 2 left, the boss shows 457 and the other half is not drawn. A nonzero opening
// word overrides this: both halves are drawn though all parts are gone, plus two pieces.
TEST_F(FirstBossTest, sprite_halves_follow_the_group_b_parts) {
    struct Case {
        std::vector<u8> b;
        u16 opening;
        u32 boss_pattern, r1_pattern;
        u32 draws, pieces;
    } const cases[] = {
        {{0, 0, 0, 0}, 0, 2, 1, 2, 0},
        {{0, 0xFF, 0xFF, 0}, 0, 458, 455, 2, 0},
        {{0xFF, 0, 0, 0xFF}, 0, 457, 456, 2, 0},
        {{0xFF, 0xFF, 0, 0xFF}, 0, 457, 0x77, 1, 0},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 0x66, 0x77, 0, 0},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFF00, 3, 459, 2, 2},
    };
    for (const Case& c : cases) {
        group(kGroupB, {c.b[0], c.b[1], c.b[2], c.b[3]});
        put16(kSlot + 112, c.opening);
        // Marker patterns: a half that is not drawn must keep its marker, so 0x66 or 0x77 in the
        // results means the pattern was never written.
        put16(kSlot + 20, 0x66);
        put16(kChildren + 4, 0x77);
        frame(3);
        EXPECT_EQ(get16(kSlot + 20), c.boss_pattern);
        EXPECT_EQ(get16(kChildren + 4), c.r1_pattern);
        EXPECT_EQ(calls_to(kDraw).size(), c.draws);
        ASSERT_EQ(calls_to(kPiece).size(), c.pieces);
        if (c.pieces) {
            EXPECT_EQ(calls_to(kPiece)[0].r6, 0xFF00u);
            // The negative of 0xFF00, so the two pieces get the same amount with opposite signs.
            EXPECT_EQ(calls_to(kPiece)[1].r6, 0xFFFF0100u);
            EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFE60000u);
            EXPECT_EQ(calls_to(kDraw)[1].r5, 0xFFEE0000u);
        }
    }
}

// The scroll calls must receive the old record values 0x11 to 0x44, because the new positions are
// worked out after the screens have been set. The new depth is 400 - 16 = 384.
TEST_F(FirstBossTest, screens_scroll_one_frame_late) {
    put32(kChildren + 60, 0x11);
    put32(kChildren + 64, 0x22);
    put32(kChildren + 96 + 60, 0x33);
    put32(kChildren + 96 + 64, 0x44);
    put32(0x060900E8, fx(400));
    put32(kHeight, fx(16));
    frame(3);
    const auto scrolls = calls_to(kScroll);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].r4, 0x11u);
    EXPECT_EQ(scrolls[0].r5, 0x22u);
    EXPECT_EQ(scrolls[1].r4, 0x33u);
    EXPECT_EQ(calls_to(kSelect)[0].r4, 4u);
    EXPECT_EQ(calls_to(kSelect)[1].r4, 1u);
    EXPECT_EQ(get32(kChildren + 96 + 68), fx(384));
    // Projection words 0 and the factor 1.0: the picture's fixed point.
    EXPECT_EQ(get32(kChildren + 96 + 60), fx(79));
    EXPECT_EQ(get32(kChildren + 96 + 64), fx(29));
    EXPECT_EQ(get32(kChildren + 60), fx(160 + 79) - fx(160));
    EXPECT_EQ(get32(kChildren + 64), fx(112 + 29) - fx(112));
    EXPECT_EQ(get32(0x060D8644), 0x00010000u);
    EXPECT_EQ(calls_to(kZoom)[0].r4, 0x00010000u);
}

// The boss leaves state 5 for 6 when it is fast enough and either high up or more than 100 from
// the player. The sign of the speed does not matter, since -1.0 counts as fast. Smaller heights
// are higher up, so -200 passes without a distance test and -100 needs one. With all of group A
// destroyed it goes to state 10 instead, at speed 176.
TEST_F(FirstBossTest, ground_phase_halts_or_ends) {
    put32(kSlot + 0xA0, 0x060C970C);
    put32(0x060C970C + 52, 0x300);
    struct Case {
        const char* name;
        std::vector<u8> a;
        u32 velocity, y, distance;
        u32 next;
        u16 speed;
    } const cases[] = {
        {"slow", {0, 0, 0, 0}, 0x9000, fx(-200), 0, 5, 240},
        {"fast, high", {0, 2, 0, 0}, 0xFFFF0000, fx(-200), 0, 6, 240},
        {"fast, low, near", {0, 0, 0, 0}, 0xB000, fx(-100), 0x00640000, 5, 240},
        {"fast, low, far", {0, 0, 0, 0}, 0xB000, fx(-100), 0x00640001, 6, 240},
        {"all destroyed", {0xFF, 0xFF, 0xFF, 0xFF}, 0, fx(-200), 0, 10, 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group(kGroupA, {c.a[0], c.a[1], c.a[2], c.a[3]});
        put32(kSlot + 68, c.velocity);
        put32(kSlot + 56, c.y);
        put32(0x060F14C8, c.distance);
        frame(5);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(get16(kSlot + 88), c.speed);
        EXPECT_EQ(get16(kSlot + 92), 0xFF00u);
        if (c.next == 6) {
            // The word at offset 52 of the entry is taken off in the same frame as the change:
            // 0xB000 becomes 0xAD00.
            EXPECT_EQ(get32(kSlot + 68), c.velocity - 0x300);
            EXPECT_EQ(get16(kSlot + 122), 120u);
            EXPECT_TRUE(calls_to(kRide).empty()); // no tail this frame
        } else {
            EXPECT_EQ(calls_to(kRide).size(), 1u);
        }
        if (c.next == 10) {
            EXPECT_EQ(get8(kGroupB + 1), 0xFFu);
            EXPECT_EQ(get8(kGroupA + 1), 3u);
        }
    }
}

TEST_F(FirstBossTest, fall_crash_and_exit) {
    put32(kHeight, fx(10));
    // Just above the -2.0 limit, so this frame's pull would carry it past and the clamp has to
    // act.
    put32(kSlot + 72, 0xFFFE0080);
    frame(9);
    EXPECT_EQ(get32(kSlot + 72), 0xFFFE0000u); // floored at -2.0
    // The smallest step below zero counts as hitting the ground, which also stops the vertical
    // speed.
    put32(kHeight, 0xFFFFFFFF);
    frame(9);
    EXPECT_EQ(state(), 10u);
    EXPECT_EQ(calls_to(kCrash)[0].r4, 72u);
    EXPECT_EQ(get32(kSlot + 72), 0u);
    put32(kSlot + 56, 0x01F40000);
    returns(kSlowDown, 0);
    frame(10);
    EXPECT_EQ(state(), 10u);
    EXPECT_EQ(get32(kSlot + 80), 128u);
    EXPECT_EQ(get32(kSlot + 76), 256u);
    // Leaving needs both a position beyond 500 and a slow-down result of 0. This frame meets the
    // first alone, the next one meets both.
    put32(kSlot + 56, 0x01F40001);
    returns(kSlowDown, 1);
    // The slot's kind was never set in this test, so it is given a nonzero value to make the final
    // clearing visible.
    put_bytes(kSlot, {112});
    frame(10);
    EXPECT_EQ(get8(kSlot), 112u); // still sliding
    returns(kSlowDown, 0);
    frame(10);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(calls_to(kConfigure).size(), 2u);
    EXPECT_EQ(calls_to(kConfigure)[0].r4, 4u);
    EXPECT_EQ(calls_to(kConfigure)[1].r5, 0x0606D954u);
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    EXPECT_FALSE(stepped());
}

} // namespace
} // namespace stg_s_test
