// The turret gunship's set-up and entry: its fields and tables, the random
// draws of its options and delay, the three entry velocities, the arrival
// tests, the aimed entry's removal, the drawing tail with its turret, and its
// destruction into one of sixteen handlers.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// SetUp fills the first three tables with recognisable values. kHitBlock and kRebirthRecord are
// only compared as call arguments, while kPlacement is a record the aimed entry itself writes
// into.
constexpr u32 kBursts = 0x060EF6F0, kReloads = 0x060EF6E8, kEnergies = 0x060EF788;
constexpr u32 kHitBlock = 0x060EF6C8, kPlacement = 0x060EFFA4, kRebirthRecord = 0x060EFFB8;
constexpr u32 kHandlers = 0x06079D94;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kReserve = 0x06017716, kAim = 0x06031B90, kProject = 0x0600C1F4, kPlace = 0x0604E930;
constexpr u32 kDirection = 0x060355B8, kHit = 0x06027A2E, kScore = 0x0602A246, kRebirth = 0x0604940C;
constexpr u32 kDepthProject = 0x0604EEA6, kOnScreen = 0x0604EC70, kRelease = 0x0601788A;
constexpr u32 kTurret = 0x060BF44C + 96 * 20;
// Byte offsets into the gunship's slot. These six are halfwords, while kDelay and kReload below
// are single bytes side by side.
constexpr u32 kFlags = 112, kStay = 114, kOptions = 120, kBurst = 122, kAttacks = 124, kOffset = 128;
constexpr u32 kDelay = 150, kReload = 151;
using Aim = Answer<kAim>;
using Project = Answer<kProject>;
using Place = Answer<kPlace>;
using Direction = Answer<kDirection>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Rebirth = Answer<kRebirth>;
using DepthProject = Answer<kDepthProject>;
using OnScreen = Answer<kOnScreen>;
using Release = Answer<kRelease>;

u32& reserved() {
    static u32 r;
    return r;
}
// Zero means no record was free. The link at +188 is then left unwritten, so a handler that went
// on regardless would find no turret there.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    if (reserved() != 0) put32(c.r[4] + 188, reserved());
    c.r[0] = reserved();
    rts(c);
}

class TurretGunshipTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kReserve, reserve);
        stand_in(kAim, Aim::fn);
        stand_in(kProject, Project::fn);
        stand_in(kPlace, Place::fn);
        stand_in(kDirection, Direction::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kRebirth, Rebirth::fn);
        stand_in(kDepthProject, DepthProject::fn);
        stand_in(kOnScreen, OnScreen::fn);
        stand_in(kRelease, Release::fn);
        reserved() = kTurret;
        Hit::value() = 0;
        OnScreen::value() = 0xFFFFFFFF;
        put32(kGameProgress, 0x10); // energies entry 1, the others entry 0
        put16(kBursts, 0x3201);
        put_bytes(kReloads, {40});
        put16(kEnergies + 2, 24);
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
        // The sixteen made-up handlers are 0x10 apart, so an address gives back its index: entry 5
        // is 0x06013050.
        for (u32 i = 0; i < 16; i++)
            put32(kHandlers + 4 * i, 0x06013000 + 0x10 * i);
    }
    // Runs one call of the handler with a pattern in MACL and expects it back, because a handler
    // that multiplies must save and restore that register for its caller.
    void step() {
        ctx.macl = 0x11223344;
        run_handler(p_stg_o::f_060E4E38);
        EXPECT_EQ(ctx.macl, 0x11223344u);
    }
    // Builds a slot in phase 0, so the next step runs the set-up. The z of 3 is there to show that
    // set-up clears it, and the heading of 0x4000 to show that the turret takes it over.
    void spawned(u16 flags, i32 x, i32 y) {
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + kFlags, flags);
        put_vec(kObj + kX, fx(x), fx(y), fx(3));
        put16(kObj + kHeading, 0x4000);
    }
    // A gunship in entry flight with its turret record drawable.
    void flying(u16 flags, i32 x, i32 y, i32 vx = 0, i32 vy = 0) {
        // The third byte is the phase, here 1, so set-up is skipped and the entry movement runs
        // directly. Everything set-up would have linked, such as the turret at +188, has to be
        // written by hand.
        put_bytes(kObj, {0xD4, 0, 1, 0});
        put16(kObj + kFlags, flags);
        put_vec(kObj + kX, fx(x), fx(y), 0);
        put_vec(kObj + kVelocityX, fx(vx), fx(vy), 0);
        put16(kObj + kPattern, 9);
        put32(kObj + 188, kTurret);
        put_bytes(kTurret, {42});
        put16(kTurret + 4, 1);
        put16(kTurret + 6, 0x80);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// Flags 0x1100 ask for neither fixed option, so the set-up draws twice. Slot and turret are then
// checked field by field against the tables, the constants and those two draws.
TEST_F(TurretGunshipTest, sets_up_from_its_tables_and_counts_itself_without_a_draw) {
    spawned(0x1100, 100, 20);
    const u32 seed = 0x4321;
    put32(kRandomSeed, seed);
    step();
    // The order matters: the first draw decides the options and the second, made from the first,
    // the delay. The seed left in memory must equal the second, which proves there was no third.
    const u32 options_draw = next_random(seed), delay_draw = next_random(options_draw);
    EXPECT_EQ(get32(kRandomSeed), delay_draw);
    EXPECT_EQ(get8(kObj), 0xD4u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kPattern), 9u);
    EXPECT_EQ(get8(kObj + kSize), 42u);
    EXPECT_EQ(get16(kObj + kColour), 0x700u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF9B8u);
    EXPECT_EQ(get8(kObj + kHitClass), 0xC5u);
    EXPECT_EQ(get16(kObj + kSpeed), 0x300u);
    EXPECT_EQ(get16(kObj + kStay), 0x5000u);
    // Draws whose low four bits are 0 to 3 give option 0x10, four chances in sixteen.
    EXPECT_EQ(get16(kObj + kOptions), (options_draw & 15) < 4 ? 0x10u : 0u);
    EXPECT_EQ(get16(kObj + kBurst), 0x3201u);
    EXPECT_EQ(get16(kObj + kAttacks), 0x200u);
    EXPECT_EQ(get16(kObj + kOffset), 1u);
    EXPECT_EQ(get8(kObj + kReload), 40u);
    // The mask keeps the delay between 0 and 31.
    EXPECT_EQ(get8(kObj + kDelay), delay_draw & 31);
    EXPECT_EQ(get16(kObj + kDurability), 24u);
    EXPECT_EQ(get32(kObj + kZ), 0u);
    EXPECT_EQ(get8(kObj + 152), 1u);
    EXPECT_EQ(get8(kTurret), 42u);
    EXPECT_EQ(get32(kTurret + 92), 0x060EF998u);
    EXPECT_EQ(get16(kTurret + 78), 0x4000u);
    // The second nibble of the flags plus one is the speed: 0x1100 holds 1, giving 2 units a call.
    EXPECT_EQ(get32(kObj + kVelocityX), 0u - fx(2)); // from x > 0 toward 0
    EXPECT_EQ(get32(kAppeared), 8u);
    ASSERT_EQ(calls_to(kReserve).size(), 1u);
    EXPECT_EQ(calls_to(kReserve)[0].r5, 1u);
    EXPECT_EQ(calls_to(kProject).size(), 1u);
    EXPECT_EQ(queued(), 0u);
}

// With flags 0x6000 the options are fixed at 0x11 and no draw is spent on them, so the delay moves
// up to the first draw. A stay that is already non-zero replaces the default of 0x5000.
TEST_F(TurretGunshipTest, spawn_flags_set_the_options_and_a_given_stay_is_kept) {
    spawned(0x6000, 100, 20);
    put16(kObj + kStay, 77);
    const u32 seed = 0x4321;
    put32(kRandomSeed, seed);
    step();
    EXPECT_EQ(get16(kObj + kOptions), 0x11u);
    EXPECT_EQ(get8(kObj + kDelay), next_random(seed) & 31); // the first draw
    EXPECT_EQ(get32(kRandomSeed), next_random(seed));
    EXPECT_EQ(get16(kObj + kStay), 77u);
}

// The reservation has to come before the draws and the count. When it fails, the slot is freed
// while speed, seed and the number of appearances keep their old values.
TEST_F(TurretGunshipTest, without_a_turret_record_it_frees_its_slot_untouched) {
    reserved() = 0;
    spawned(0, 10, 10);
    const u32 seed = 0x99;
    put32(kRandomSeed, seed);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(get16(kObj + kSpeed), 0u);
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(get32(kAppeared), 7u);
}

// Bit 0x1000 picks the x axis, and its absence the y axis. The sign of the position chooses the
// direction, with exactly 0 treated like the negative side, and the nibble 0xF gives the top speed
// of 16.
TEST_F(TurretGunshipTest, axis_entries_head_toward_the_centre_at_their_speed_step) {
    struct Case {
        const char* name;
        u16 flags;
        i32 x, y;
        u32 vx, vy;
    } const cases[] = {
        {"along x from the right", 0x1200, 50, 9, 0u - fx(3), 0},
        {"along x from the left", 0x1200, -50, 9, fx(3), 0},
        {"along x from the centre", 0x1000, 0, 9, fx(1), 0},
        {"along y from above", 0x0F00, 9, 30, 0, 0u - fx(16)},
        {"along y from below", 0x0F00, 9, -30, 0, fx(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This puts the phase back to 0, so each case goes through the set-up again.
        spawned(c.flags, c.x, c.y);
        step();
        EXPECT_EQ(get32(kObj + kVelocityX), c.vx);
        EXPECT_EQ(get32(kObj + kVelocityY), c.vy);
        EXPECT_EQ(get16(kObj + kHeading), 0x4000u);
    }
}

// Bit 0x8000 selects this entry. The spawn x of 77 goes into the placement record beside a fixed
// -256 (0xFF00), and the ship is then aimed from where it stands.
TEST_F(TurretGunshipTest, the_aimed_entry_places_it_beside_the_camera_and_aims_at_the_far_edge) {
    spawned(0x8100, 77, -5);
    put32(kPlacement + 4, 0x00050000);
    put32(kPlacement + 16, 0x12345678);
    Direction::value() = 0x20;
    step();
    EXPECT_EQ(get16(kPlacement), 77u);
    EXPECT_EQ(get16(kPlacement + 2), 0xFF00u);
    ASSERT_EQ(calls_to(kPlace).size(), 1u);
    EXPECT_EQ(calls_to(kPlace)[0].r4, kObj + kX);
    // The record's first two halfwords travel together as one stacked word, x in the upper half.
    EXPECT_EQ(calls_to(kPlace)[0].stacked, (77u << 16) | 0xFF00u);
    const std::vector<Call> d = calls_to(kDirection);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].r4, 0u - fx(77));
    EXPECT_EQ(d[0].r5, 0x00700000u + fx(5));
    // The direction answer is a byte angle, and shifting it up by eight bits makes the heading:
    // 0x20 becomes 0x2000.
    EXPECT_EQ(get16(kObj + kHeading), 0x2000u);
    EXPECT_EQ(get32(kObj + kVelocityX), u32(made_up_x(0x20) * 0x200));
}

// The low byte of the flags narrows the arrival limit, so x 263 is inside with margin 0 but 250 is
// still outside with margin 0x10. An arriving ship keeps its position for that call. Negating
// 0x80000000 yields itself, still negative, and so passes as inside. A margin of 200 on the y axis
// leaves no distance small enough, not even 0.
TEST_F(TurretGunshipTest, entry_flight_arrives_inside_its_margin_before_it_moves) {
    struct Case {
        const char* name;
        u16 flags;
        i32 x, y, vx, vy;
        u32 x_after, y_after;
        bool arrives;
    } const cases[] = {
        {"along x, outside", 0x1000, 300, 0, -2, 0, fx(298), 0, false},
        {"along x, just inside", 0x1000, 263, 0, -2, 0, fx(263), 0, true},
        {"along x, margin narrows", 0x1010, 250, 0, -2, 0, fx(248), 0, false},
        {"along x, the most negative x", 0x1000, 0, 0, 0, 0, 0x80000000, 0, true},
        {"along y, inside", 0x0000, 0, -167, 0, 1, 0, 0u - fx(167), true},
        {"along y, margin past the limit", 0x00C8, 0, 0, 0, 1, 0, fx(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(c.flags, c.x, c.y, c.vx, c.vy);
        // That row of the table holds x as 0 and gets its raw word here. The flags are part of the
        // test because the two y rows also have x 0.
        if (c.x == 0 && c.flags == 0x1000) put32(kObj + kX, 0x80000000);
        step();
        EXPECT_EQ(get32(kObj + kX), c.x_after);
        EXPECT_EQ(get32(kObj + kY), c.y_after);
        EXPECT_EQ(phase(), c.arrives ? 2u : 1u);
        // Arrival clears the whole flag word, while a ship still on its way keeps it.
        EXPECT_EQ(get16(kObj + kFlags), c.arrives ? 0u : c.flags);
    }
}

// The screen test comes first: off the narrowed screen the ship arrives even at y 300. Only while
// still on screen is it removed for height, and strictly above 256. At y 256 with velocity 1 it
// survives, so the height compared is the one before the move.
TEST_F(TurretGunshipTest, the_aimed_entry_stops_off_the_narrowed_screen_or_is_removed_far_up) {
    struct Case {
        const char* name;
        u32 on_screen;
        i32 y;
        bool arrives, removed;
    } const cases[] = {
        {"off the narrowed screen", 0, 300, true, false},
        {"inside, below 256", 0xFFFFFFFF, 256, false, false},
        {"inside, above 256", 0xFFFFFFFF, 257, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        flying(0x8020, 0, c.y, 1, 1);
        OnScreen::value() = c.on_screen;
        const u32 drawn = queued();
        step();
        EXPECT_EQ(phase(), c.arrives ? 2u : 1u);
        EXPECT_EQ(get8(kObj), c.removed ? 0u : 0xD4u);
        EXPECT_EQ(calls_to(kRelease).size(), c.removed ? 1u : 0u);
        // The queue count carries over between cases, hence the difference. A living ship adds two
        // pictures, hull and turret, and a removed one adds none.
        EXPECT_EQ(queued(), drawn + (c.removed ? 0u : 2u));
        ASSERT_EQ(calls_to(kOnScreen).size(), 1u);
        // The margin is handed over negated, so it shrinks the screen instead of widening it.
        EXPECT_EQ(calls_to(kOnScreen)[0].r5, 0u - 0x20);
    }
}

TEST_F(TurretGunshipTest, the_drawing_tail_places_and_queues_the_turret_and_sets_the_depth_band) {
    struct Case {
        u16 heading;
        u16 pattern;
    } const cases[] = {{0xF000, 1}, {0x0FFF, 1}, {0x1000, 2}, {0x7FFF, 5}, {0x8000, 5}, {0xEFFF, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        flying(0x1000, 300, 0, -2, 0);
        put16(kTurret + 78, c.heading);
        put16(kObj + kColour, 0x0123);
        put32(kObj + kZ, fx(100));
        step();
        // Eight pictures cover 0x2000 each, centred on their direction: add 0x1000, wrap at 16
        // bits, shift right by 13, add 1. Heading 0xF000 wraps to 0 and gives 1, while 0xEFFF
        // becomes 0xFFFF and gives 8.
        EXPECT_EQ(get16(kTurret + 4), c.pattern);
        EXPECT_EQ(get16(kTurret + 82), 0x180u);
        EXPECT_EQ(get16(kObj + kSecondScale), 0x180u);
        // The depth band goes into the top of the colour word and the low bits 0x123 survive. The
        // turret must receive the finished word, so the band is set before the copy.
        EXPECT_EQ(get16(kObj + kColour), 0x8123u);
        EXPECT_EQ(get16(kTurret + 8), 0x8123u);
        EXPECT_EQ(get32(kTurret + 44), fx(100));
    }
}

// A non-zero hit answer ends the flight in the same call: no move and no picture, but a score, a
// rebirth call and a new handler. Status and phase both go to 1 for that handler.
TEST_F(TurretGunshipTest, destroyed_it_scores_and_hands_its_slot_to_a_drawn_handler) {
    flying(0x1000, 300, 0, -2, 0);
    Hit::value() = 0xFFFFFFFF;
    const u32 seed = 0x7777;
    put32(kRandomSeed, seed);
    step();
    const u32 r = next_random(seed);
    // The low four bits of the first draw index the table, so the result is always one of its
    // sixteen entries.
    EXPECT_EQ(get32(kObj + kHandler), 0x06013000 + 0x10 * (r & 15));
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    // Asserting the count first ends the test here if the call is missing, before an empty list is
    // indexed.
    ASSERT_EQ(calls_to(kScore).size(), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 1000u);
    ASSERT_EQ(calls_to(kRebirth).size(), 1u);
    // r7 and the stacked word are copied from the recorded call, so they always match. Only the
    // address, r4, r5 and r6 are really compared.
    EXPECT_EQ(calls_to(kRebirth)[0], (Call{kRebirth, kObj, kRebirthRecord, 0xFF, calls_to(kRebirth)[0].r7,
                                           calls_to(kRebirth)[0].stacked}));
    EXPECT_EQ(get32(kObj + kX), fx(300)); // no move
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(calls_to(kHit)[0].r5, kHitBlock);
}

TEST_F(TurretGunshipTest, phases_past_leaving_do_nothing) {
    for (u8 p : {5, 0xFF}) {
        flying(0x1000, 300, 0, -2, 0);
        put_bytes(kObj + kPhase, {p});
        step();
        EXPECT_EQ(phase(), p);
        EXPECT_EQ(get32(kObj + kX), fx(300));
    }
    // The log is not cleared between the two phases, so this covers both of them.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
