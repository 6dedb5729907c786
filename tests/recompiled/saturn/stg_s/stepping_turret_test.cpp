// The stepping twin-gun turret: its set-up, the wait for the screen, heading
// frames, stride steps and choices, volleys from both muzzles, the children
// it spawns once, its removal and its destruction.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

enum : u32 {
    kReserve = 0x06017716,
    kLink = 0x06015654,
    kRecordSetup = 0x060448C4,
    kPlace = 0x060156F8,
    kProjectOwn = 0x0600C1F4,
    kFollowMove = 0x06045D7C,
    kFollow = 0x060156D8,
    kOffScreen = 0x0604EC70,
    kRelease = 0x0601788A,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
    kSetUpAgain = 0x0604940C,
    kActivate = 0x06007EC8,
    kAimAngle = 0x06031B90,
    kTurn = 0x06031D96,
    kAnimate = 0x06031A92,
    kSteer = 0x060E68B0,
    kMove = 0x060163C2,
    kPlaceRecords = 0x06044A8C,
    kInRange = 0x06045E40,
    kShot = 0x06032562,
    kChildren = 0x0604E460,
    kDraw = 0x0600E454,
};
constexpr u32 kRecords = 0x060A0000;
// The routine's frame as the tests see it: 36 bytes below the entry stack pointer, then 0x1BC
// (444) bytes of locals. The expected addresses kFrameBase + n rest on this layout, so a change in
// the routine's pushes or locals moves them together.
constexpr u32 kFrameBase = kStack - 36 - 0x1BC;
// Two more slots directly after the turret's own, at the 192-byte slot stride.
constexpr u32 kShotA = kSlot + 192, kShotB = kSlot + 384;

// What the next shot call returns. Set to kShotA, it makes shot hand out kShotA, then kShotB, then
// 0; left at 0, both muzzles get no slot. A plain recorder could not do this, as it returns the
// same value on each call.
u32 g_next_shot = 0;
void shot(SH2Context& c) {
    log().push_back({kShot, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = g_next_shot;
    if (g_next_shot) g_next_shot = g_next_shot == kShotA ? kShotB : 0;
    rts(c);
}

class SteppingTurretTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kReserve>(kRecords);
        record<kLink>();
        record<kRecordSetup>();
        record<kPlace>();
        record<kProjectOwn>();
        record<kFollowMove>();
        record<kFollow>();
        // By default the turret is still off the screen (-1), and below nothing is in range (0),
        // so a test must ask for the change of phase or the volley it wants.
        record<kOffScreen>(u32(-1));
        record<kRelease>();
        record<kHit>();
        record<kAward>();
        record<kSetUpAgain>();
        record<kActivate>();
        record<kAimAngle>();
        record<kTurn>();
        record<kAnimate>();
        record<kSteer>();
        record<kMove>();
        record<kPlaceRecords>();
        record<kInRange>(0);
        record<kChildren>();
        record<kDraw>();
        stand_in(kShot, shot);
        g_next_shot = 0;
        // The destruction test works out its draw from this same 3, so the two must change
        // together.
        put32(kRandomSeed, 3);
        put32(kSlot + 0xBC, kRecords);
        put16(kSlot + 0x72, 1);
    }
    void phase(u8 p) { put_bytes(kSlot + 2, {p}); }
    // A seed whose first draw passes the test.
    static u32 seed_for(bool (*pick)(u32)) {
        // The odd multiplier spreads the candidates over all 32 bits, so tests of high and of low
        // bits both find a seed soon. The bound turns a condition that no draw meets into a test
        // failure instead of an endless loop.
        for (u32 i = 1; i < 100000; i++) {
            const u32 seed = i * 0x9E3779B9u;
            u32 s = seed;
            if (pick(next_random(s))) return seed;
        }
        ADD_FAILURE() << "no seed";
        return 0;
    }
};

// Travel goes in as a signed whole number and comes out as an absolute 16.16 length: -3 gives
// 0x00030000. Progress picks two table entries, by 32 for the firing interval and by 16 for the
// hit points: 255 gives entries 7 and 15, 16 gives 0 and 1.
TEST_F(SteppingTurretTest, set_up_by_travel_length_draw_and_progress) {
    struct Case {
        i16 travel;
        bool bit31;
        u32 progress;
        u32 pattern, length, interval_entry, hit_entry;
    } const cases[] = {
        {3, false, 16, 1, 0x00030000, 0, 1},
        {-3, true, 255, 8, 0x00030000, 7, 15},
        {0, false, 0, 1, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.travel);
        log().clear();
        // Clears the slot's 192 bytes, the phase among them, so that the set-up runs again for
        // each case. It also wipes the records pointer that SetUp stored, which the next line puts
        // back.
        std::memset(g_wram_h + (kSlot & 0xFFFFF), 0, 192);
        put32(kSlot + 0xBC, kRecords);
        put16(kSlot + 0x5E, u16(k.travel));
        // Must come back as 0x400A: the set-up clears bit 15, which would stop the turning, and
        // leaves bit 14, which asks for the children.
        put16(kSlot + 0x70, 0xC00A);
        put32(kSlot + 0x38, fx(77));
        put32(0x06090120, k.progress);
        // Table values differ by entry, so the value read back tells which entry was taken.
        for (u32 i = 0; i < 8; i++)
            put_bytes(0x060F00A0 + i, {u8(10 + i)});
        for (u32 i = 0; i < 16; i++)
            put16(0x060F00C0 + 2 * i, 100 + i);
        // The plus signs turn the two lambdas into plain function pointers; without them the
        // branches have unrelated types and the conditional does not compile.
        const u32 seed =
            seed_for(k.bit31 ? +[](u32 r) { return (r >> 31) == 1; } : +[](u32 r) { return (r >> 31) == 0; });
        put32(kRandomSeed, seed);
        put32(0x060D3DBC, 0);
        run(p_stg_s::f_060E61D8);
        // Replays the generator beside the routine: the first draw is the one the seed was chosen
        // for, the second gives the first firing wait in its low five bits.
        u32 sd = seed;
        next_random(sd);
        const u32 r2 = next_random(sd);
        EXPECT_EQ(addresses(), (std::vector<u32>{kReserve, kLink, kRecordSetup, kPlace, kProjectOwn}));
        EXPECT_EQ(calls_to(kReserve)[0].r5, 2u);
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_EQ(calls_to(kRecordSetup)[0].r4, kRecords);
        EXPECT_EQ(calls_to(kRecordSetup)[0].r5, kFrameBase + 360);
        EXPECT_EQ(get8(kSlot), 0xD8u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get32(kSlot + 0x4C), k.length);
        EXPECT_EQ(get32(kSlot + 0x50), fx(77));
        // The field that held the travel now holds the heading, so the routine has to read the
        // travel before this store.
        EXPECT_EQ(get16(kSlot + 0x5E), 0x8000u);
        EXPECT_EQ(get16(kSlot + 0x70), 0x400Au);
        EXPECT_EQ(get8(kSlot + 0x97), 10 + k.interval_entry);
        EXPECT_EQ(get16(kSlot + 0x92), 100 + k.hit_entry);
        EXPECT_EQ(get8(kSlot + 0x96), r2 & 31);
        EXPECT_EQ(get16(kSlot + 0x7A), 1u);
        EXPECT_EQ(get16(kSlot + 0x72), 1u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x060F07F4u);
        EXPECT_EQ(get16(kSlot + 0x18), 0x340u);
        EXPECT_EQ(get8(kSlot + 0x10), 36u);
        EXPECT_EQ(get8(kSlot + 0x91), 2u);
        EXPECT_EQ(get32(0x060D3DBC), 1u);
    }
}

// A reservation of 0 stops the set-up after one call, a link result of -1 after two. The kind byte
// starts as 0x33 so that the 0 of a freed slot shows, and the turret count must not have gone up.
TEST_F(SteppingTurretTest, set_up_failures_free_the_slot_and_keep_the_records) {
    struct Case {
        u32 reserved, linked;
        std::vector<u32> calls;
    } const cases[] = {{0, 0, {kReserve}}, {kRecords, u32(-1), {kReserve, kLink}}};
    for (const Case& k : cases) {
        log().clear();
        put_bytes(kSlot, {0x33, 0, 0});
        returns(kReserve, k.reserved);
        returns(kLink, k.linked);
        run(p_stg_s::f_060E61D8);
        EXPECT_EQ(addresses(), k.calls);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get32(0x060D3DBC), 0u);
    }
}

// Being on the screen is looked at first: the first case goes on to phase 2 although its y is 512.
// Off the screen, y may be exactly 256.0 (0x01000000), and one fraction unit more releases the
// slot.
TEST_F(SteppingTurretTest, waits_until_on_screen_and_leaves_below_256) {
    struct Case {
        // What kOffScreen returns: 0 once the turret is on the screen, -1 while it is not.
        u32 on_screen, y;
        u8 kind, phase;
        bool released;
    } const cases[] = {
        {0, 0x02000000, 0xD8, 2, false},
        {u32(-1), 0x01000000, 0xD8, 1, false},
        {u32(-1), 0x01000001, 0, 1, true},
    };
    for (const Case& k : cases) {
        log().clear();
        put_bytes(kSlot, {0xD8, 0, 1});
        put32(kSlot + 0x38, k.y);
        returns(kOffScreen, k.on_screen);
        run(p_stg_s::f_060E61D8);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        EXPECT_EQ(calls_to(kRelease).size(), k.released ? 1u : 0u);
        EXPECT_TRUE(calls_to(kDraw).empty());
        EXPECT_EQ(calls_to(kOffScreen)[0].r5, 0u); // the size byte, here 0
    }
}

// A turn has 32 frames of 0x800 each, centred on their headings: ((heading + 0x400) >> 11) + 17,
// taken back by 32 when above 32. So 0x03FF still gives 17, 0x0400 gives 18, and 0x7C00 reaches 33
// and wraps to 1. The upper record shows the same frame 48 further on.
TEST_F(SteppingTurretTest, heading_frames_of_the_turret_and_its_upper_record) {
    struct Case {
        u16 heading;
        u32 frame;
    } const cases[] = {{0x8000, 1}, {0x0000, 17}, {0x03FF, 17}, {0x0400, 18}, {0x7BFF, 32}, {0x7C00, 1}};
    phase(3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        returns(kTurn, k.heading);
        run(p_stg_s::f_060E61D8);
        EXPECT_EQ(get16(kSlot + 0x5E), k.heading);
        EXPECT_EQ(get16(kSlot + 0x14), k.frame);
        EXPECT_EQ(get16(kRecords + 96 + 4), k.frame + 48);
    }
    log().clear();
    // Bit 15 is the one a volley sets. With it set the turret no longer turns, so the heading
    // stays as put here.
    put16(kSlot + 0x70, 0x8000);
    put16(kSlot + 0x5E, 0x1234);
    run(p_stg_s::f_060E61D8);
    EXPECT_TRUE(calls_to(kTurn).empty());
    EXPECT_EQ(get16(kSlot + 0x5E), 0x1234u);
}

// The stride frame is 33 plus the animation's whole part, and a step is taken when it differs from
// the last one. The entry is (frame - 33) & 7: 48 gives 7, 41 gives 0. Entry 0 also brings a new
// steering choice and sets the counter to 1.
TEST_F(SteppingTurretTest, stride_steps_take_the_table_entry_and_the_steering_sign) {
    struct Case {
        u16 last;
        u32 animation; // whole part the animation returns
        i16 value, sign;
        // Counts the calls spent standing on frame 33: 7 becomes 8 without a step, and 8 forces a
        // step and a choice. On another unchanged frame, as 35 here, it stays as it is.
        u16 counter;
        bool step, choice;
        u32 entry;
        u16 counter_after;
    } const cases[] = {
        {40, 8, 5, 1, 3, true, true, 0, 1},   {48, 0, 5, -1, 3, true, true, 0, 1},
        {47, 15, 5, 1, 3, true, false, 7, 3}, {35, 2, 5, 1, 3, false, false, 0, 3},
        {33, 0, 5, 1, 3, false, false, 0, 4}, {33, 0, 0, 1, 8, true, true, 0, 1},
        {33, 0, 0, 1, 7, false, false, 0, 8}, {35, 3, 0, 0, 3, true, false, 3, 3},
    };
    for (u32 i = 0; i < 8; i++)
        put32(0x060EE2CC + 4 * i, fx(i32(i) + 1));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.last);
        log().clear();
        phase(3);
        put16(kSlot + 0x72, k.last);
        put16(kSlot + 0x7E, u16(k.value));
        put16(kSlot + 0x80, u16(k.sign));
        put16(kSlot + 0x7A, k.counter);
        // A marker value: without a step the routine must leave this field untouched.
        put32(kSlot + 0x44, 0x5555);
        returns(kAnimate, k.animation);
        // Wider than an angle on purpose: the steering must get only the low 16 bits, 0x2300.
        returns(kAimAngle, 0x12300);
        run(p_stg_s::f_060E61D8);
        const u32 p = 33 + k.animation;
        EXPECT_EQ(get16(kRecords + 4), p);
        EXPECT_EQ(calls_to(kAnimate)[0].r4, kSlot + 0x7C);
        EXPECT_EQ(calls_to(kAnimate)[0].r5, u32(i32(k.value)));
        EXPECT_EQ(calls_to(kMove).size(), k.step ? 1u : 0u);
        EXPECT_EQ(calls_to(kSteer).size(), k.choice ? 1u : 0u);
        if (k.choice) {
            EXPECT_EQ(calls_to(kSteer)[0].r5, 0x2300u);
        }
        if (k.step) {
            // The table holds entry + 1, so entry 7 with sign 1 gives 8.0, and entry 0 with sign
            // -1 gives -1.0. The recorded steering call changes nothing in the slot, so the sign
            // is still the one set above.
            EXPECT_EQ(get32(kSlot + 0x44), u32(i32(k.entry + 1) * k.sign) << 16);
            EXPECT_EQ(get16(kSlot + 0x72), p);
        } else {
            EXPECT_EQ(get32(kSlot + 0x44), 0x5555u);
        }
        EXPECT_EQ(get16(kSlot + 0x7A), k.counter_after);
        EXPECT_EQ(given(calls_to(kPlaceRecords)[0], 3),
                  (Call{kPlaceRecords, kRecords, kSlot + 16, kFrameBase + 396, 0,
                        calls_to(kPlaceRecords)[0].extra}));
    }
}

// Each muzzle has its own table of x and y pairs, indexed by heading frame less one. Frame 18
// takes entry 17: the first shot gets (17, 117), the second (-17, 217), both in 16.16.
TEST_F(SteppingTurretTest, volley_fires_from_both_muzzles_and_re_arms_the_timer) {
    struct Case {
        u32 heading_frame;
        u16 heading;
        u32 shot_heading;
        bool short_wait;
    } const cases[] = {{17, 0x0000, 0x0000, true}, {1, 0x8000, 0x8000, false}, {18, 0x0800, 0x0800, false}};
    for (u32 i = 0; i < 32; i++) {
        put_words(0x060EE1CC + 4 * i, {u16(i), u16(100 + i)});
        put_words(0x060EE24C + 4 * i, {u16(0 - i), u16(200 + i)});
    }
    // Progress 0x60 divided by 32 is 3, which selects the fourth range, the long at offset 12.
    put32(0x06090120, 0x60);
    put32(0x060EE2EC + 12, fx(40));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading_frame);
        log().clear();
        phase(4);
        put16(kSlot + 0x14, k.heading_frame);
        put16(kSlot + 0x5E, k.heading);
        put16(kSlot + 0x70, 0x4003);
        // The wait is at 1, so this call brings it to 0 and fires; 9 is the turret's regular
        // interval.
        put_bytes(kSlot + 0x96, {1, 9});
        put16(kSlot + 0x1E, 55);
        returns(kInRange, 1);
        g_next_shot = kShotA;
        // The draw's low six bits decide the next wait. 7 and 8 lie on the two sides of the limit:
        // 7 gives the short wait of 16, 8 the regular interval.
        const u32 seed = seed_for(k.short_wait ? +[](u32 r) { return (r & 63) == 7; }
                                               : +[](u32 r) { return (r & 63) == 8; });
        put32(kRandomSeed, seed);
        run(p_stg_s::f_060E61D8);
        EXPECT_EQ(calls_to(kInRange)[0].r5, fx(40));
        const auto shots = calls_to(kShot);
        ASSERT_EQ(shots.size(), 2u);
        for (const Call& c : shots) {
            EXPECT_EQ(c, (Call{kShot, kSlot, kFrameBase + 8, exts16(k.heading), 256, 64}));
        }
        const u32 m = k.heading_frame - 1;
        EXPECT_EQ(get16(kShotA + 0x5E), k.shot_heading);
        EXPECT_EQ(get32(kShotA + 0x4C), m << 16);
        EXPECT_EQ(get32(kShotA + 0x50), (100 + m) << 16);
        EXPECT_EQ(get16(kShotB + 0x5E), k.shot_heading);
        EXPECT_EQ(get32(kShotB + 0x4C), (0 - m) << 16);
        EXPECT_EQ(get32(kShotB + 0x50), (200 + m) << 16);
        EXPECT_EQ(get8(kSlot + 0x96), k.short_wait ? 16u : 9u);
        EXPECT_EQ(get16(kSlot + 0x70), 0xC003u); // the volley came first: no children
        EXPECT_TRUE(calls_to(kChildren).empty());
        EXPECT_EQ(addresses().back(), kDraw);
    }
}

// A volley needs the timer run out, a screen y of at most 55 and a range result of exactly 1; 2
// does not count. In a call without a volley the children are spawned and bit 14 is cleared, which
// keeps them from coming twice.
TEST_F(SteppingTurretTest, fire_gate_and_the_children_once) {
    struct Case {
        u16 screen_y;
        u8 timer;
        u32 in_range;
        bool volley;
        u8 timer_after;
    } const cases[] = {
        {56, 0, 1, false, 0}, {55, 2, 1, false, 1}, {0, 1, 1, true, 0xFF},
        {0, 0, 0, false, 0},  {0, 0, 2, false, 0},
    };
    for (const Case& k : cases) {
        log().clear();
        phase(4);
        put16(kSlot + 0x1E, k.screen_y);
        put_bytes(kSlot + 0x96, {k.timer, 0});
        put16(kSlot + 0x70, 0x4000);
        put16(kSlot + 0x5E, 0xF000);
        returns(kInRange, k.in_range);
        run(p_stg_s::f_060E61D8);
        EXPECT_EQ(calls_to(kShot).size(), k.volley ? 2u : 0u);
        // 0xFF marks a timer not to be compared, since the volley has re-armed it from a random
        // draw.
        if (k.timer_after != 0xFF) {
            EXPECT_EQ(get8(kSlot + 0x96), k.timer_after);
        }
        EXPECT_EQ(calls_to(kChildren).size(), k.volley ? 0u : 1u);
        EXPECT_EQ(get16(kSlot + 0x70), k.volley ? 0xC000u : 0u);
        if (!k.volley) {
            const Call c = calls_to(kChildren)[0];
            EXPECT_EQ(c, (Call{kChildren, kSlot, kFrameBase + 408, 0xFFFFF000, 5, 0}));
        }
        const auto draws = calls_to(kDraw);
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[0].r4, kRecords + 96);
        EXPECT_EQ(draws[1].r4, kRecords);
        EXPECT_EQ(draws[2].r4, kSlot + 16);
    }
}

TEST_F(SteppingTurretTest, children_get_their_stack_arguments) {
    phase(4);
    put16(kSlot + 0x70, 0x4000);
    u32 seen[5] = {};
    // A lambda used as a plain function pointer cannot capture, so it reaches the array through a
    // static pointer.
    static u32* out;
    out = seen;
    stand_in(kChildren, [](SH2Context& c) {
        for (u32 i = 0; i < 5; i++)
            out[i] = get32(c.r[15] + 4 * i);
        rts(c);
    });
    run(p_stg_s::f_060E61D8);
    EXPECT_EQ(std::vector<u32>(seen, seen + 5), (std::vector<u32>{0, 0, 0x06071E80, 256, 64}));
}

// The limit is 288.0 (0x01200000) and still belongs to the field. One fraction unit beyond it the
// slot is released, and nothing is drawn in that call.
TEST_F(SteppingTurretTest, moving_turret_leaves_below_288) {
    struct Case {
        u32 y;
        u8 kind;
    } const cases[] = {{0x01200000, 0xD8}, {0x01200001, 0}};
    for (const Case& k : cases) {
        log().clear();
        put_bytes(kSlot, {0xD8, 0, 3});
        put32(kSlot + 0x38, k.y);
        run(p_stg_s::f_060E61D8);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(calls_to(kRelease).size(), k.kind ? 0u : 1u);
        EXPECT_EQ(calls_to(kDraw).size(), k.kind ? 3u : 0u);
    }
}

// The low four bits of one draw choose among 16 handlers. Seed 3 gives 3 * 5 + 0x3573 = 0x3582, so
// entry 2 is activated.
TEST_F(SteppingTurretTest, destroyed_hands_the_slot_to_an_after_destroy_handler) {
    phase(2);
    for (u32 i = 0; i < 16; i++)
        put32(0x06079D94 + 4 * i, 0x06030000 + i);
    returns(kHit, u32(-1));
    run(p_stg_s::f_060E61D8);
    u32 sd = 3;
    const u32 r = next_random(sd);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kAward, kSetUpAgain, kActivate}));
    EXPECT_EQ(calls_to(kHit)[0].r5, 0x060F0080u);
    EXPECT_EQ(calls_to(kAward)[0].r5, 10000u);
    EXPECT_EQ(calls_to(kSetUpAgain)[0].r5, 0x060F1448u);
    EXPECT_EQ(calls_to(kSetUpAgain)[0].r6, 0xFFu);
    EXPECT_EQ(calls_to(kActivate)[0].r4, 0x06030000 + (r & 15));
    EXPECT_EQ(calls_to(kActivate)[0].r5, kSlot);
    EXPECT_EQ(get32(0x060D3DC0), 1u);

    log().clear();
    returns(kHit, 0); // not destroyed: on with the move
    run(p_stg_s::f_060E61D8);
    EXPECT_EQ(addresses()[1], kFollowMove);
}

// The tables are copied to the frame before the phase is looked at, so even an unhandled phase
// leaves them there. The last long of the two longer ones is checked to prove the full length. The
// volley and the children are given pointers to these copies.
TEST_F(SteppingTurretTest, phases_past_four_only_copy_the_tables) {
    put32(0x060EE178, 0x01020304);
    put32(0x060EE1CC + 124, 0x0A0B0C0D);
    put32(0x060EE30C + 28, 0x11121314);
    put_bytes(kSlot, {0xD8, 0, 5});
    run(p_stg_s::f_060E61D8);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kFrameBase + 408), 0x01020304u);
    EXPECT_EQ(get32(kFrameBase + 232 + 124), 0x0A0B0C0Du);
    EXPECT_EQ(get32(kFrameBase + 8 + 28), 0x11121314u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
}

} // namespace
} // namespace stg_s_test
