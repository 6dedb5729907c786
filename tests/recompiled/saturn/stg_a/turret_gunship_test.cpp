// The turret gunship: appearance with its turret record and parts, the
// flight frame's hit, script, leaving, turret and fire steps, the turret's
// pattern, and the destruction's burn-out into a large explosion.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kScriptStart = 0x06034380, kProject = 0x0600C1F4, kReserve = 0x06017716,
              kSpawnList = 0x060324A4, kHit = 0x06027D42, kScriptStep = 0x060344D4, kMove = 0x06016330,
              kLeaving = 0x060315C8, kRelease = 0x0601788A, kFlames = 0x06030D94, kAim = 0x06031B90,
              kToward = 0x06031D96, kOffScreen = 0x060165E4, kDepth = 0x0602AA2A, kDraw = 0x0600E6E6,
              kScore = 0x0602A246, kPieces = 0x06031F9E, kBraking = 0x06016E34, kBrake = 0x0601706A,
              kDecay = 0x0601715C, kSpawn = 0x06007CEC, kHandOver = 0x06007EC8;
// Hit points and intervals are 16-bit tables indexed by progress in steps of 32. Scripts are
// 32-bit pointers with a signed index, so script -1 is read from the four bytes before the table.
constexpr u32 kHitPoints = 0x060E79D4, kIntervals = 0x060E7904, kScripts = 0x060E9128,
              kDescriptor = 0x060E79E4;
constexpr u32 kProgress = 0x06090120, kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
// Turret records are 96 bytes long, and this is number 5; the explosion's slot below is number 330
// of the 192-byte slots.
constexpr u32 kTurret = 0x060BF44C + 5 * 96;
constexpr u32 kExplosion = 0x0607DEF8 + 330 * 192;
// r14-r10, r8 and PR, then the 24-byte frame.
constexpr u32 kFrame = kStack - 52;

// The script step: its velocity change is what the thruster flames see.
void script_step(SH2Context& c) {
    log().push_back({kScriptStep, c.r[4], 0, 0, 0, 0});
    put32(c.r[4] + 64, get32(c.r[4] + 64) + 0x100);
    put32(c.r[4] + 68, get32(c.r[4] + 68) - 0x300);
    put16(c.r[4] + 94, 0x2222);
    rts(c);
}

// The gunship spreads over a slot and a separate turret record, linked by the pointer at slot
// +188. In the slot, +112 holds the script number before set-up and the shot flag afterwards, +150
// is the fire timer and +151 its interval. In the record, +4 is the pattern, +36 to +44 the
// position and +78 the angle.
class GunshipTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kScriptStart>();
        record<kProject>();
        record<kReserve>();
        record<kSpawnList>();
        record<kHit>();
        stand_in(kScriptStep, script_step);
        record<kMove>();
        record<kLeaving>();
        record<kRelease>();
        record<kFlames>();
        record<kAim>();
        record<kToward>();
        record<kOffScreen>();
        record<kDepth>();
        record<kDraw>();
        record<kScore>();
        record<kPieces>();
        record<kBraking>();
        record<kBrake>();
        record<kDecay>();
        record<kSpawn>();
        record<kHandOver>();
        // Entries differ by index, so the one used shows in the result. Only the low byte of an
        // interval is kept: entry 2 is 0x0A22 and ends up as 0x22.
        for (u32 i = 0; i < 8; i++) {
            put16(kHitPoints + 2 * i, 300 + i);
            put16(kIntervals + 2 * i, 0x0A20 + i);
        }
        put32(kScripts - 4, 0x060E5000);
        put32(kScripts + 8, 0x060E5100);
        // Eight bytes that the handler copies to its stack frame at +16; the hit test is given the
        // address of that copy.
        put32(kDescriptor, 0x11223344);
        put32(kDescriptor + 4, 0x55667788);
        put32(kProgress, 0x45); // index 2
        put32(kAppeared, 10);
        put32(kDestroyed, 4);
        put32(kRandomSeed, 0x13572468);
    }
    // A gunship in flight at (100, 50, 20) with its turret record.
    void flying(u8 timer, u8 interval, u32 flag, u16 angle) {
        // Byte 0 is what set-up writes for a live gunship, and phase 1 is the flight.
        put_bytes(kSlot, {0x88, 0, 1});
        put32(kSlot + 188, kTurret);
        put32(kSlot + 52, fx(100));
        put32(kSlot + 56, fx(50));
        put32(kSlot + 60, fx(20));
        put32(kSlot + 64, 0x1000);
        put32(kSlot + 68, 0x2000);
        put32(kSlot + 72, 0x3000);
        put16(kSlot + 90, 0x1111);
        put16(kSlot + 24, 0x0205);
        put16(kSlot + 102, 512);
        put_bytes(kSlot + 150, {timer, interval});
        put16(kSlot + 112, flag);
        put16(kTurret + 78, angle);
    }
};

// Set-up takes a frame of its own: nothing is drawn and no flight step follows. The two rows cover
// a script index above and one below the start of the table.
TEST_F(GunshipTest, appearance_sets_up_body_turret_and_parts_without_drawing) {
    for (i16 script : {i16(2), i16(-1)}) {
        SCOPED_TRACE(script);
        log().clear();
        results().clear();
        put_bytes(kSlot, {1, 0, 0});
        put16(kSlot + 112, u16(script));
        put16(kSlot + 94, 0x4567);
        // Markers in six longs that set-up has to clear, since a reused slot still has its old
        // contents.
        for (u32 f = 164; f <= 184; f += 4)
            put32(kSlot + f, 0xAAAAAAAA);
        queue(kReserve, {kTurret});
        u32 seed = get32(kRandomSeed);
        const u32 appeared = get32(kAppeared);
        run(p_stg_a::f_060E35F8);
        EXPECT_EQ(order(), (std::vector<u32>{kScriptStart, kProject, kReserve, kSpawnList}));
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, script == 2 ? 0x060E5100u : 0x060E5000u);
        EXPECT_EQ(calls_to(kReserve)[0].r5, 1u);
        EXPECT_EQ(calls_to(kSpawnList)[0], (Call{kSpawnList, kSlot, 0x060E7998, 0, 208, 0xFFFF8030}));
        EXPECT_EQ(get8(kSlot), 0x88u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 16), 72u);
        EXPECT_EQ(get16(kSlot + 22), 0x98u);
        EXPECT_EQ(get32(kSlot + 108), 0x060E8E1Cu);
        EXPECT_EQ(get8(kSlot + 144), 0x20u);
        EXPECT_EQ(get8(kSlot + 145), 0x84u);
        EXPECT_EQ(get16(kSlot + 142), 40u);
        EXPECT_EQ(get16(kSlot + 146), 302u);
        EXPECT_EQ(get16(kSlot + 148), 302u);
        EXPECT_EQ(get16(kSlot + 158), 2048u);
        for (u32 f = 164; f <= 184; f += 4)
            EXPECT_EQ(get32(kSlot + f), 0u) << f;
        EXPECT_EQ(get16(kSlot + 90), 0x4567u);
        EXPECT_EQ(get16(kTurret + 6), 0x98u);
        EXPECT_EQ(get32(kTurret + 92), 0x060E8E20u);
        EXPECT_EQ(get16(kTurret + 4), 1u);
        EXPECT_EQ(get16(kTurret + 8), 512u);
        // The script number has to be cleared, because from now on this field is the shot flag
        // that stops the turret from turning and firing.
        EXPECT_EQ(get16(kSlot + 112), 0u);
        // The first wait is random, from 15 to 78 frames. This call also moves the local seed on,
        // so the next line checks that exactly one number was drawn.
        EXPECT_EQ(get8(kSlot + 150), (next_random(seed) & 63) + 15);
        EXPECT_EQ(get32(kRandomSeed), seed);
        EXPECT_EQ(get8(kSlot + 151), 0x22u);
        EXPECT_EQ(get32(kAppeared), appeared + 1);
        EXPECT_EQ(get32(kFrame + 16), 0x11223344u);
        EXPECT_EQ(get32(kFrame + 20), 0x55667788u);
    }
}

// With nothing queued the reservation returns 0. The slot is then given back before the appearance
// is counted, so the counter and the random sequence stay as they were.
TEST_F(GunshipTest, no_turret_record_frees_the_slot_before_any_draw_or_count) {
    put_bytes(kSlot, {1, 0, 0});
    const u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E35F8);
    EXPECT_EQ(order(), (std::vector<u32>{kScriptStart, kProject, kReserve}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get32(kAppeared), 10u);
    EXPECT_EQ(get32(kRandomSeed), seed);
}

// Each row lists the calls of one flight frame. While the shot flag is set, the turret neither
// turns nor counts down. The timer fires from 1 and also from 0, and a new wait is drawn even when
// the gunship is off the screen or no slot is free; only a spawned shot sets the flag.
TEST_F(GunshipTest, flight_frame_paths) {
    struct Case {
        const char* name;
        u8 timer, interval;
        u32 flag;
        u32 leaving, off_screen, child;
        std::vector<u32> calls;
        bool draws_number;
        u32 timer_after, flag_after;
    };
    const std::vector<u32> head = {kHit, kScriptStep, kMove, kLeaving, kFlames};
    const std::vector<u32> turn = {kAim, kToward};
    // Depth and draw come as a pair, first for the body and then for the turret.
    const std::vector<u32> draw = {kDepth, kDraw, kDepth, kDraw};
    auto join = [](std::initializer_list<std::vector<u32>> parts) {
        std::vector<u32> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Case cases[] = {
        {"shot out", 5, 20, 0x8000, 0, 0, 0, join({head, draw}), false, 5, 0x8000},
        {"counting", 5, 20, 0, 0, 0, 0, join({head, turn, draw}), false, 4, 0},
        {"fires", 1, 20, 0, 0, 0, kChildSlot, join({head, turn, {kOffScreen, kSpawnList}, draw}), true, 0,
         0x8000},
        {"fires from 0", 0, 20, 0, 0, 0, kChildSlot, join({head, turn, {kOffScreen, kSpawnList}, draw}), true,
         0, 0x8000},
        {"no slot", 1, 20, 0, 0, 0, 0, join({head, turn, {kOffScreen, kSpawnList}, draw}), true, 0, 0},
        {"off screen", 1, 20, 0, 0, 1, 0, join({head, turn, {kOffScreen}, draw}), true, 0, 0},
        {"timer wraps to 0", 1, 0xE1, 0, 0, 1, 0, join({head, turn, {kOffScreen}, draw}), true, 0, 0},
        {"leaves", 5, 20, 0, 1, 0, 0, {kHit, kScriptStep, kMove, kLeaving, kRelease}, false, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        flying(c.timer, c.interval, c.flag, 0x0400);
        queue(kLeaving, {c.leaving});
        queue(kOffScreen, {c.off_screen});
        queue(kSpawnList, {c.child});
        queue(kAim, {0xFFFF8000});
        queue(kToward, {0x00010600});
        // A number whose low six bits are 0x1F.
        u32 seed = 0;
        // The low six bits of the next number depend only on the low six bits of the seed, and
        // multiplying by an odd number reaches every value, so the search ends within 64 tries; it
        // stops at 60.
        while (((seed * 5 + 0x3573) & 63) != 0x1F)
            seed++;
        put32(kRandomSeed, seed);
        run(p_stg_a::f_060E35F8);
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get32(kRandomSeed), c.draws_number ? next_random(seed) : seed);
        // The wait is the low six bits plus the interval, kept in a byte: 0x1F + 20 = 51, but 0x1F
        // + 0xE1 = 0x100 is stored as 0. For rows that draw a number, the table's timer_after is
        // not used.
        const u32 timer = c.draws_number ? (0x1F + c.interval) & 0xFF : c.timer_after;
        EXPECT_EQ(get8(kSlot + 150), timer);
        EXPECT_EQ(get16(kSlot + 112), c.flag_after);
        EXPECT_EQ(calls_to(kHit)[0].r5, kFrame + 16);
        // The script's change of velocity and its heading.
        EXPECT_EQ(get32(kSlot + 76), 0x100u);
        EXPECT_EQ(get32(kSlot + 80), u32(-0x300));
        EXPECT_EQ(get32(kSlot + 84), 0u);
        EXPECT_EQ(get16(kSlot + 90), 0x2222u);
        // Leaving comes after the script and the move, but before the flames and the turret; the
        // turret record is released and the slot freed in that same frame.
        if (c.leaving) {
            EXPECT_EQ(get8(kSlot), 0u);
            continue;
        }
        EXPECT_EQ(calls_to(kFlames)[0], (Call{kFlames, kSlot + 16, 0x060E7978, 0x060E7914, kSlot + 124, 0}));
        // The turret sits at a fixed offset from the body, 6 right of x 100 and 12 below y 50 in
        // value, with the same depth. The move is only recorded, so the body is still where
        // flying() put it.
        EXPECT_EQ(get32(kTurret + 36), fx(106));
        EXPECT_EQ(get32(kTurret + 40), fx(38));
        EXPECT_EQ(get32(kTurret + 44), fx(20));
        const bool turned = c.flag == 0;
        // Only the low 16 bits of the turn's result 0x00010600 are kept. The body's heading field
        // then takes the turret's angle, while the script's heading survives at +90.
        EXPECT_EQ(get16(kTurret + 78), turned ? 0x0600u : 0x0400u);
        EXPECT_EQ(get16(kSlot + 94), turned ? 0x0600u : 0x2222u);
        if (turned) {
            const Call toward = calls_to(kToward)[0];
            EXPECT_EQ((std::vector<u32>{toward.r4, toward.r5, toward.r6}),
                      (std::vector<u32>{0x0400, 0xFFFF8000, 512}));
            EXPECT_EQ(calls_to(kAim)[0].stack, 512u);
        }
        for (const Call& s : calls_to(kSpawnList))
            EXPECT_EQ(s, (Call{kSpawnList, kSlot, 0x060E78EC, 0x0600, 256, 0xFFFF8040}));
        const std::vector<Call> draws = calls_to(kDraw);
        EXPECT_EQ(draws[0].r4, kSlot + 16);
        EXPECT_EQ(draws[1].r4, kTurret);
        EXPECT_EQ(get16(kTurret + 8), 0x0205u);
    }
}

// Patterns are centred on their angles: add 0x400, divide by 0x800, keep five bits and add one. So
// 0x03FF gives 1 and 0x0400 gives 2, while 0xFC00 wraps round to 1 and 0xFBFF is the last, 32.
TEST_F(GunshipTest, turret_pattern_covers_one_thirty_second_turn_each) {
    struct Case {
        u16 angle;
        u32 pattern;
    } const cases[] = {{0x03FF, 1}, {0x0400, 2}, {0xFC00, 1}, {0xFBFF, 32}, {0x8000, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // The shot flag keeps the turret from turning, so the angle under test reaches the pattern
        // unchanged.
        flying(5, 20, 0x8000, c.angle);
        run(p_stg_a::f_060E35F8);
        EXPECT_EQ(get16(kTurret + 4), c.pattern);
    }
}

TEST_F(GunshipTest, a_fatal_hit_burns_out_for_sixty_frames_then_explodes) {
    flying(5, 20, 0, 0x0400);
    put_bytes(kSlot + 144, {0x1B, 0x84});
    queue(kHit, {0xFFFFFFFF});
    // One result for each of the 16 explosion tries. The second is 0, a full slot table, to show
    // what the step does then.
    for (int i = 0; i < 16; i++)
        queue(kSpawn, {i == 1 ? 0u : kExplosion});
    u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E35F8);
    const std::vector<u32> calls = order();
    // Only the first six calls are compared here; the burn-out's first step follows in the same
    // frame and is checked further down.
    EXPECT_EQ((std::vector<u32>(calls.begin(), calls.begin() + 6)),
              (std::vector<u32>{kHit, kScore, kPieces, kBraking, kBrake, kDecay}));
    EXPECT_EQ(calls_to(kScore)[0].r5, 20000u);
    const Call pieces = calls_to(kPieces)[0];
    EXPECT_EQ((std::vector<u32>{pieces.r4, pieces.r5, pieces.r6, pieces.r7}),
              (std::vector<u32>{kSlot + 16, 0x0606FB18, 320, 0xFFFF8040}));
    EXPECT_EQ(calls_to(kBraking)[0].r5, 60u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 24), 512u);
    EXPECT_EQ(get8(kSlot + 144), 0u);
    EXPECT_EQ(get8(kSlot + 145), 0u);
    EXPECT_EQ(get32(kDestroyed), 5u);
    EXPECT_TRUE(calls_to(kScriptStep).empty());
    EXPECT_TRUE(calls_to(kFlames).empty());
    // The destruction frame's step: the first small explosion, two numbers.
    const u32 rx = next_random(seed), ry = next_random(seed);
    EXPECT_EQ(get32(kRandomSeed), seed);
    // Each axis is moved by a random amount from -0x400000 to 0x3FFFFF, x first and then y. Depth
    // is copied unchanged and costs no number.
    EXPECT_EQ(get32(kExplosion + 52), fx(100) + (rx & 0x007FFFFF) - 0x00400000);
    EXPECT_EQ(get32(kExplosion + 56), fx(50) + (ry & 0x007FFFFF) - 0x00400000);
    EXPECT_EQ(get32(kExplosion + 60), fx(20));
    EXPECT_EQ(get16(kExplosion + 112), 256u);
    EXPECT_EQ(calls_to(kDraw).size(), 2u);

    // Both start at 1 for the destruction frame, which has already drawn the gunship and made the
    // first try.
    int drawn = 1, tries = 1;
    for (int step = 1; step <= 60; step++) {
        SCOPED_TRACE(step);
        log().clear();
        const u32 before = get32(kRandomSeed);
        run(p_stg_a::f_060E35F8);
        EXPECT_EQ(get16(kSlot + 122), u32(step + 1));
        // A try comes every fourth step. Steps 4 to 60 give 15, and the one in the destruction
        // frame makes 16. Step 4 meets the queued 0.
        if (step % 4 == 0) {
            tries++;
            const Call spawn = calls_to(kSpawn).at(0);
            EXPECT_EQ((std::vector<u32>{spawn.r4, spawn.r5, spawn.r6}),
                      (std::vector<u32>{0x06032F98, 320, 64}));
            u32 s = before;
            if (step == 4) {
                EXPECT_EQ(get32(kRandomSeed), before) << "no slot, no numbers";
            } else {
                next_random(s);
                EXPECT_EQ(get32(kRandomSeed), next_random(s));
            }
        } else {
            EXPECT_TRUE(calls_to(kSpawn).empty());
        }
        if (!calls_to(kDraw).empty()) drawn++;
    }
    EXPECT_EQ(tries, 16);
    // The destruction frame and steps 1 to 59 draw; step 60 releases the turret record and hands
    // the slot over instead.
    EXPECT_EQ(drawn, 60);
    EXPECT_EQ(order().back(), kHandOver);
    EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x06032F98u);
    EXPECT_EQ(calls_to(kHandOver)[0].r5, kSlot);
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    // The hand-over is only recorded, so the handler itself must have written these two fields for
    // the large explosion.
    EXPECT_EQ(get16(kSlot + 98), 1024u);
    EXPECT_EQ(get16(kSlot + 94), 0u);
}

// The descriptor is copied before the phase is looked at, so a phase past the burn-out still
// leaves it on the stack and calls nothing.
TEST_F(GunshipTest, later_phases_only_copy_the_descriptor) {
    flying(5, 20, 0, 0);
    put_bytes(kSlot + 2, {3});
    run(p_stg_a::f_060E35F8);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kFrame + 16), 0x11223344u);
}

} // namespace
} // namespace stg_a_test
