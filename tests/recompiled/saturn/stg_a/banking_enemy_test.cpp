// The stage 2 banking enemy: its set-up, the kill with and without a web
// lock, leaving the area, the fire control's cone, clearance and bounds, the
// bank frames and the two trailing parts.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kScriptStart = 0x06034380;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kHit = 0x06027D42;
constexpr u32 kScore = 0x0602A246;
constexpr u32 kWebLock = 0x060214E0;
constexpr u32 kHandOver = 0x06007EC8;
constexpr u32 kDeath = 0x06031F9E;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kFollow = 0x06031D96;
constexpr u32 kLimit = 0x06031A24;
constexpr u32 kMove = 0x06016330;
constexpr u32 kLeave = 0x060315C8;
constexpr u32 kAim = 0x06031B90;
constexpr u32 kCone = 0x060313FE;
constexpr u32 kClear = 0x06031C62;
constexpr u32 kFire = 0x060324A4;
constexpr u32 kDepthFlag = 0x0602AA2A;
constexpr u32 kDraw = 0x0600F03E;
constexpr u32 kPart = 0x0600DF14;
// The two part slots lie 96 bytes apart, which just holds the last field checked, the long at
// 0x5C.
constexpr u32 kPartA = 0x060BC448, kPartB = 0x060BC448 + 96;

void put_vec(u32 at, u32 x, u32 y, u32 z) {
    put32(at, x);
    put32(at + 4, y);
    put32(at + 8, z);
}

class BankingEnemyTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kHitPoints>();
        record<kScriptStart>();
        record<kProject>();
        record<kHit>();
        record<kScore>();
        record<kWebLock>();
        record<kHandOver>();
        record<kDeath>();
        record<kScriptStep>();
        record<kFollow>();
        record<kLimit>();
        record<kMove>();
        record<kLeave>();
        record<kAim>();
        record<kCone>();
        record<kClear>();
        record<kFire>();
        record<kDepthFlag>();
        record<kDraw>();
        record<kPart>();
        put32(0x06090120, 0x40); // entry 2
        // The low byte 0xF0 ends up at 0x97 as the base of the reload time after a shot.
        put16(0x060E7ACC + 4, 0x00F0);
        put32(0x060E9188 + 4 * 3, 0x060EA000);
        // Eight kill handlers told apart by their last digit, so the test can see which one the
        // random draw picked.
        for (u32 i = 0; i < 8; i++)
            put32(0x06075D0C + 4 * i, 0x06040000 + i);
        put_vec(0x0608FFD0, fx(-100), fx(-100), fx(100)); // x min, y min, x max
        put32(0x0608FFDC, fx(100));                       // y max
        put32(kRandomSeed, 0x4444);
        // A rising line stands in for the sine table, so a wrong index gives a wrong product. It
        // needs 320 words because the cosine is read 64 entries after the sine, and the sine index
        // goes up to 248.
        for (u32 j = 0; j < 320; j++)
            put16(0x060509C8 + 2 * j, j * 7 - 900);
    }
    // Puts the slot in phase 1 at the level frame 9 with its fire timer run out. Tests that need
    // another position, frame or timer must store it after this call.
    void flying(u16 heading) {
        put_bytes(kSlot, {0x8D, 0, 1, 0});
        put16(kSlot + 0x5E, heading);
        put_vec(kSlot + 52, fx(10), fx(20), fx(30));
        put_bytes(kSlot + 0x96, {0});
        put16(kSlot + 20, 9);
        put16(kSlot + 0x7A, 0);
    }
    // Flight answers: the followed heading, and whether parts are free.
    void answers(u16 heading, std::initializer_list<u32> parts) {
        queue(kFollow, {heading});
        queue(kPart, parts);
    }
    void step() { run(p_stg_a::f_060E4BE8); }
};

TEST_F(BankingEnemyTest, set_up_starts_its_script_and_counts_itself) {
    put_bytes(kSlot, {1, 0, 0, 0});
    // Parameter 3 selects the script pointer planted in SetUp; the word is cleared once it has
    // been used.
    put16(kSlot + 0x70, 3);
    put16(kSlot + 0x5E, 0x1234);
    put32(0x060D3DBC, 5);
    step();
    u32 seed = 0x4444;
    const u32 r = next_random(seed);
    EXPECT_EQ(get8(kSlot), 0x8Du);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x480u);
    EXPECT_EQ(get16(kSlot + 0x66), 0x480u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E90E4u);
    EXPECT_EQ(get16(kSlot + 0x8E), 0x2Bu);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x44u);
    EXPECT_EQ(get16(kSlot + 20), 9u);
    EXPECT_EQ(get8(kSlot + 0x98), 3u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x180u);
    EXPECT_EQ(get16(kSlot + 0x5A), 0x1234u);
    EXPECT_EQ(get16(kSlot + 0x70), 0u);
    // The first wait is 10 to 41 frames, so enemies set up together need not fire together.
    EXPECT_EQ(get8(kSlot + 0x96), (r & 31) + 10);
    EXPECT_EQ(get8(kSlot + 0x97), 0xF0u);
    EXPECT_EQ(get32(0x060D3DBC), 6u);
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kScriptStart, kProject}));
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EA000u);
}

// A web lock sends the slot to one fixed handler without drawing a random number. Otherwise the
// low three bits of a draw pick one of the eight handlers.
TEST_F(BankingEnemyTest, a_kill_hands_the_slot_over_with_or_without_a_web_lock) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        log().clear();
        results().clear();
        flying(0);
        put32(kRandomSeed, 0x4444);
        put32(0x060D3DC0, 1);
        queue(kHit, {0xFFFFFFFF});
        queue(kWebLock, {locked ? 0xFFFFFFFF : 0});
        step();
        u32 seed = 0x4444;
        // The local seed advances just in the unlocked case, so the next check can compare it with
        // the seed the routine left.
        const u32 handler = locked ? 0x0602C5C0 : 0x06040000 + (next_random(seed) & 7);
        EXPECT_EQ(get32(kRandomSeed), locked ? 0x4444u : seed);
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kScore, kWebLock, kHandOver, kDeath}));
        EXPECT_EQ(calls_to(kScore)[0].r5, 0x320u);
        EXPECT_EQ(calls_to(kHandOver)[0].r4, handler);
        EXPECT_EQ(calls_to(kHandOver)[0].r5, kSlot);
        const Call death = calls_to(kDeath)[0];
        EXPECT_EQ(death.r4, kSlot + 16);
        EXPECT_EQ(death.r5, 0x0606FB40u);
        EXPECT_EQ(death.r6, 0x140u);
        EXPECT_EQ(death.r7, 0x8040u);
        // The count of kills goes up by one on both paths.
        EXPECT_EQ(get32(0x060D3DC0), 2u);
    }
}

// The leave check comes before drawing, so a slot freed on this frame is not drawn. Phase 2 makes
// no call at all.
TEST_F(BankingEnemyTest, leaving_the_area_frees_the_slot_and_other_phases_do_nothing) {
    flying(0);
    answers(0, {});
    queue(kLeave, {0xFFFFFFFF});
    step();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(calls_to(kDraw).empty());
    log().clear();
    put_bytes(kSlot, {0x8D, 0, 2, 0});
    step();
    EXPECT_TRUE(log().empty());
}

// The timer steps first, and reaching 0 allows a shot on that same frame. Failing the cone or
// clearance test leaves it at 0, so the tests are repeated next frame. Being out of bounds costs a
// new wait of 0 to 31 without the base; the bound itself still counts as inside.
TEST_F(BankingEnemyTest, fires_only_inside_its_cone_clear_and_in_bounds) {
    struct Case {
        const char* name;
        u8 timer;
        u32 cone, clear;
        i32 x;
        bool fires, redraws;
        u8 timer_after; // 0xFF: random & 31 (+ base when fired)
    } const cases[] = {
        {"timer running", 3, 1, 1, 0, false, false, 2},
        {"timer runs out", 1, 1, 1, 0, true, false, 0xFF},
        {"outside the cone", 0, 0, 1, 0, false, false, 0},
        {"not clear", 0, 1, 0, 0, false, false, 0},
        {"outside the bounds", 0, 1, 1, 101, false, true, 0xFF},
        {"on the bound", 0, 1, 1, 100, true, false, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        flying(0x0100);
        put32(kSlot + 52, fx(c.x));
        put_bytes(kSlot + 0x96, {c.timer});
        put_bytes(kSlot + 0x97, {0xF0});
        put32(kRandomSeed, 0x4444);
        answers(0x0100, {});
        // Two aims are queued, and it is the second, 0x0300, that the shot is fired with.
        queue(kAim, {0x0200, 0x0300});
        queue(kCone, {c.cone});
        queue(kClear, {c.clear});
        step();
        u32 seed = 0x4444;
        const u32 r = next_random(seed);
        EXPECT_EQ(calls_to(kFire).size(), c.fires ? 1u : 0u);
        if (c.fires) {
            const Call fire = calls_to(kFire)[0];
            EXPECT_EQ(fire.r5, 0x060E7AA4u);
            EXPECT_EQ(fire.r6, 0x0300u);
            EXPECT_EQ(fire.r7, 0x100u);
            EXPECT_EQ(fire.stack, 0x8040u);
            // The sum is kept in one byte and may wrap: a draw of 20 gives 20 + 0xF0 = 0x104,
            // stored as 4.
            EXPECT_EQ(get8(kSlot + 0x96), u8((r & 31) + 0xF0));
        } else if (c.redraws) {
            EXPECT_EQ(get8(kSlot + 0x96), r & 31);
        } else {
            EXPECT_EQ(get8(kSlot + 0x96), c.timer_after);
            // A frame that neither fires nor redraws must leave the random sequence untouched.
            EXPECT_EQ(get32(kRandomSeed), 0x4444u);
        }
        // at(0) throws when there is no cone call, so this also proves that a timer of 0 reaches
        // the cone test.
        if (c.timer == 0) { EXPECT_EQ(calls_to(kCone).at(0).r5, 0x2000u); }
    }
}

// Equal headings bring the frame one step back towards 9, and turns push it one step out, stopping
// at 1 and 17. Headings are compared as signed words: 0x7FFF to 0x8000 is one unit up, but it
// reads as a fall from 32767 to -32768 and banks left.
TEST_F(BankingEnemyTest, banks_every_fourth_frame_within_1_to_17) {
    struct Case {
        const char* name;
        u16 frame, heading, last;
        u16 after;
    } const cases[] = {
        {"turning right", 9, 0x0200, 0x0100, 10},
        {"right at the end", 17, 0x0200, 0x0100, 17},
        {"turning left", 9, 0x0100, 0x0200, 8},
        {"left at the end", 1, 0x0100, 0x0200, 1},
        {"level back down", 12, 0x0100, 0x0100, 11},
        {"level back up", 3, 0x0100, 0x0100, 4},
        {"crossing 0x8000 counts as left", 9, 0x8000, 0x7FFF, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Of the counter values 0 to 3, just 3 moves the frame.
        for (int f = 0; f < 4; f++) {
            log().clear();
            results().clear();
            flying(c.heading);
            put16(kSlot + 0x7A, u16(f));
            put16(kSlot + 20, c.frame);
            put16(kSlot + 0x72, c.last);
            answers(c.heading, {});
            step();
            EXPECT_EQ(get16(kSlot + 20), f == 3 ? c.after : c.frame) << f;
        }
    }
}

TEST_F(BankingEnemyTest, trailing_parts_sit_opposite_the_heading) {
    flying(0x0300);
    put16(kSlot + 20, 5);
    put16(kSlot + 0x7E, 3);
    // Each frame has a row of 8 bytes, two x and y offset pairs, counted from frame 1; frame 5
    // therefore reads row 4.
    put16(0x060E7712 + 8 * 4, u16(-2));
    put16(0x060E7712 + 8 * 4 + 2, 3);
    put16(0x060E7712 + 8 * 4 + 4, 4);
    put16(0x060E7712 + 8 * 4 + 6, u16(-1));
    answers(0x0300, {kPartA, kPartB});
    step();
    // The heading is turned half round, rounded to 32 directions and cut to a table index: 0x0300
    // + 0x8400 = 0x8700, masked to 0x8000, gives 128. The table then yields tx = -4 and ty = 444.
    const u32 a = ((0x0300 + 0x8400) & 0xF800) >> 8;
    const i32 tx = i32(a) * 7 - 900, ty = i32(a + 64) * 7 - 900;
    const i32 offsets[2][2] = {{-2, 3}, {4, -1}};
    for (u32 k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        const u32 p = k == 0 ? kPartA : kPartB;
        const i32 dx = offsets[k][0], dy = offsets[k][1];
        // The products are added to the position unshifted. For the first part x changes by -2 *
        // 444 + 3 * -4 = -900 and y by -2 * -4 - 3 * 444 = -1324.
        EXPECT_EQ(get32(p + 36), fx(10) + u32(dx * ty + dy * tx));
        EXPECT_EQ(get32(p + 40), fx(20) + u32(dx * tx - dy * ty));
        EXPECT_EQ(get32(p + 44), fx(30));
        EXPECT_EQ(get16(p + 4), 13u); // (3 + 1) & 3
        // The part's own heading is turned by 0x8000 without the rounding used for its place.
        EXPECT_EQ(get16(p + 0x4E), 0x8300u);
        EXPECT_EQ(get32(p + 0x5C), 0x06074F64u);
        EXPECT_EQ(get16(p + 0x52), 0xC0u);
    }
    // One draw for the body and one for each part.
    EXPECT_EQ(calls_to(kDraw).size(), 3u);

    log().clear();
    flying(0x0300);
    // An answer of 0 means no part is free: the second is then not asked for, and the body is
    // still drawn.
    answers(0x0300, {0});
    step();
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
    EXPECT_EQ(calls_to(kPart).size(), 1u);
}

} // namespace
} // namespace stg_a_test
