// The second weapon: the bursts of kinds 1 and 3 with their sweep and
// steering, and the per-press volley of kind 2.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;
namespace lt = level_table;

constexpr u32 kShip = 0x0607DEF8 + 14 * 192;
constexpr u32 kWords = 0x06076000;

// Does the real arithmetic, because the steering test checks the clamped value. Arguments are read
// as signed 16-bit numbers, so 0x8300 counts as -32000 and a limit of 0x1000 turns it into
// -0x1000.
void clamp(SH2Context& ctx) {
    const i32 v = i16(ctx.r[4]), lim = i16(ctx.r[5]);
    ctx.r[0] = u32(v > lim ? lim : v < -lim ? -lim : v);
}
// Moves a value toward 0 without crossing it: a magnitude no larger than the step gives 0. With a
// step of 256, 0x0300 becomes 0x0200, while 0xFF80 (-128) becomes 0.
void toward_zero(SH2Context& ctx) {
    const i32 v = i16(ctx.r[4]), s = u16(ctx.r[5]);
    ctx.r[0] = u32((v < 0 ? -v : v) <= s ? 0 : v > 0 ? v - s : v + s);
}

class SecondWeapon : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kCountKind, se::kSpawn, se::kClampMagnitude, se::kTowardZeroBy, se::kTurnToward>();
        effect(se::kClampMagnitude, clamp);
        effect(se::kTowardZeroBy, toward_zero);
        // Reports 10 free slots, above the 2 required below, so volleys are not held back unless a
        // test lowers the count.
        returns_always(se::kCountKind, 10);
        put32(kCurrentPlayer, 0);
        // Level 2 picks the third entry of each per-level table, hence the offset 4 in the word
        // tables and 8 in the tables of list addresses.
        put_bytes(kWeaponLevels, {2});
        put16(kControlSettings, 0x0100);
        put16(kSecondFirstSlot, 150);
        put16(kSecondRange, 8);
        put16(kSecondFreeNeeded, 2);
        put_bytes(kVolleyInterval, {3});
        put_bytes(kVolleysPerBurst, {2});
        put32(kShip + obj::kX, 0x00110000);
        put32(kShip + obj::kY, 0x00220000);
        put32(kShip + obj::kZ, 0x00330000);
        put_bytes(kShip + obj::kCredit, {5});
        put32(kKind1ShotWords + 8, kWords);
        put32(kKind3ShotWords + 8, kWords);
        put32(kKind2ShotWords + 8, kWords + 0x10);
        put_words(kWords, {0x0011, 0x0022});
        put_words(kWords + 0x10, {4, 5, 6, 0xFFFF});
    }
    static u32 slot_at(u32 i) { return 0x0607DEF8 + (150 + i) * 192; }
    // Both button words are rewritten on each call, so a press lasts one frame unless it is passed
    // again.
    void frame(u16 pressed, u16 held = 0) {
        put16(kPressedButtons, pressed);
        put16(kHeldButtons, held);
        run(f_06018D48, kShip);
    }
    // Queues n slot addresses for the spawn calls, then a 0, the answer for no free slot. Results
    // are appended, so a test that checks particular slots must first drop what earlier frames
    // left over.
    void free_slots(u32 n) {
        for (u32 i = 0; i < n; i++)
            g_results[se::kSpawn].push_back(slot_at(i));
        g_results[se::kSpawn].push_back(0);
    }
};

TEST_F(SecondWeapon, kind1_burst_fires_mirrored_pairs_every_interval) {
    put32(kShipType, 1);
    put16(lt::kKind1Low + 4, 0x0100);
    put16(lt::kKind1High + 4, 0x0400);
    put16(kSweepAngle, 0x0100);
    put16(kSweepStep, 0x0100);
    std::vector<int> volley_frames;
    // With interval 3 and two volleys per burst, the press in frame 0 fires in frames 1 and 4.
    // Twelve frames are enough to show that the press in frame 2 neither restarts nor extends the
    // burst.
    for (int f = 0; f < 12; f++) {
        g_calls.clear();
        g_results[se::kSpawn].clear();
        free_slots(2);
        frame(f == 0 || f == 2 ? 0x0100 : 0); // the second press falls inside the burst
        if (!calls_to(se::kSpawn).empty()) {
            volley_frames.push_back(f);
            // The top bit is the sweep's direction and is masked off before comparing. The pair
            // gets the negated and the plain angle: 0x0200 gives headings 0xFE00 and 0x0200.
            const u32 a = get16(kSweepAngle) & 0x7FFF;
            EXPECT_EQ(get16(slot_at(0) + obj::kHeading), (0 - a) & 0xFFFF);
            EXPECT_EQ(get16(slot_at(1) + obj::kHeading), a);
            EXPECT_EQ(get16(slot_at(0) + obj::kWord70), 0x11u);
            EXPECT_EQ(get16(slot_at(1) + obj::kWord70), 0x22u);
            EXPECT_EQ(get8(slot_at(0) + obj::kCredit), 1u);
            EXPECT_EQ(get32(slot_at(1) + obj::kZ), 0x00330000u);
            EXPECT_EQ(calls_to(se::kSpawn)[0].r4, kPairedShotHandler);
            EXPECT_EQ(calls_to(se::kSpawn)[0].r5, 150u);
            EXPECT_EQ(calls_to(se::kSpawn)[0].r6, 8u);
        }
    }
    EXPECT_EQ(volley_frames, (std::vector<int>{1, 4}));
    EXPECT_EQ(get8(kWeaponCountdowns), 0u);
}

TEST_F(SecondWeapon, kind1_sweep_turns_at_its_limits) {
    put32(kShipType, 1);
    put16(lt::kKind1Low + 4, 0x0100);
    put16(lt::kKind1High + 4, 0x0300);
    put16(kSweepStep, 0x0180);
    put_bytes(kWeaponCountdowns, {200});
    struct Step {
        u16 before, after;
    };
    // 0x0280 + 0x0180 = 0x0400 passes the upper limit, so the angle stops at 0x0300 and gains the
    // direction bit. 0x8180 going down by 0x0180 reaches 0, so it stops at 0x0100 and loses the
    // bit. The last row lands exactly on the lower limit and turns too.
    for (const Step& s : {Step{0x0100, 0x0280}, Step{0x0280, 0x8300}, Step{0x8300, 0x8180},
                          Step{0x8180, 0x0100}, Step{0x8280, 0x0100}}) {
        put16(kSweepAngle, s.before);
        frame(0);
        EXPECT_EQ(get16(kSweepAngle), s.after);
    }
}

TEST_F(SecondWeapon, burst_edge_cases) {
    put32(kShipType, 1);
    struct Case {
        const char* what;
        u8 interval, volleys;
        u32 free_count;
        int volleys_fired;
    };
    const Case cases[] = {
        {"interval 0 ends after the first volley", 0, 5, 10, 1},
        {"no volleys per burst", 3, 0, 10, 0},
        {"too few free slots lose the volleys", 3, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_bytes(kWeaponCountdowns, {0});
        put_bytes(kVolleyInterval, {c.interval});
        put_bytes(kVolleysPerBurst, {c.volleys});
        // One free slot is below the two needed. The volleys are then dropped, not put off: the
        // countdown still runs down to 0.
        returns_always(se::kCountKind, c.free_count);
        int fired = 0;
        for (int f = 0; f < 10; f++) {
            g_calls.clear();
            free_slots(2);
            frame(f == 0 ? 0x0100 : 0);
            fired += !calls_to(se::kSpawn).empty();
        }
        EXPECT_EQ(fired, c.volleys_fired);
        EXPECT_EQ(get8(kWeaponCountdowns), 0u);
    }
    // With one free slot only the first shot of a volley is fired.
    put_bytes(kVolleyInterval, {3});
    put_bytes(kVolleysPerBurst, {1});
    returns_always(se::kCountKind, 10);
    frame(0x0100);
    g_calls.clear();
    g_results[se::kSpawn].clear();
    free_slots(1);
    frame(0);
    // Both shots of the pair ask for a slot; the second is answered with 0.
    EXPECT_EQ(calls_to(se::kSpawn).size(), 2u);
    EXPECT_EQ(get16(slot_at(0) + obj::kWord70), 0x11u);
}

TEST_F(SecondWeapon, kind3_steering_moves_the_target_and_the_heading) {
    put32(kShipType, 3);
    put16(lt::kKind3SteerLimit + 4, 0x1000);
    // The upper four bits of the held buttons index this word table: 0x4000 reads entry 4 and
    // 0x5000 entry 5.
    put16(kSteerChanges + 2 * 4, 2); // LEFT: +2 units of 512
    put16(kSteerChanges + 2 * 5, 0); // LEFT + UP: back toward 0
    struct Case {
        u16 held;
        u16 target, after;
        bool turned;
    };
    // A change of 2 adds 0x0400: 0x0300 becomes 0x0700, and 0x0F00 becomes 0x1300, cut to the
    // limit 0x1000. A change of 0 moves the target 256 toward 0. With nothing held the target
    // stays and the heading is not turned.
    for (const Case& c : {Case{0, 0x0300, 0x0300, false}, Case{0x4000, 0x0300, 0x0700, true},
                          Case{0x4000, 0x0F00, 0x1000, true}, Case{0x4000, 0x7F00, 0x8000 - 0x1000 * 8, true},
                          Case{0x5000, 0x0300, 0x0200, true}, Case{0x5000, 0xFF80, 0x0000, true}}) {
        g_calls.clear();
        // Kind 3 keeps its steering target in the word that kind 1 uses as its sweep step.
        put16(kSweepStep, c.target);
        frame(0, c.held);
        if (c.target == 0x7F00) {
            EXPECT_EQ(get16(kSweepStep), 0xF000u); // wrapped to 16 bits before the clamp
        } else {
            EXPECT_EQ(get16(kSweepStep), c.after);
        }
        const auto turn = calls_to(se::kTurnToward);
        ASSERT_EQ(turn.size(), c.turned ? 1u : 0u);
        if (c.turned) {
            EXPECT_EQ(turn[0].r4, kSteerHeading);
            EXPECT_EQ(turn[0].r5, exts16(get16(kSweepStep)));
            EXPECT_EQ(turn[0].r6, 256u);
        }
    }
    // The burst's pair shares the heading.
    put16(kSteerHeading, 0x0123);
    frame(0x0100);
    g_calls.clear();
    free_slots(2);
    frame(0);
    EXPECT_EQ(get16(slot_at(0) + obj::kHeading), 0x0123u);
    EXPECT_EQ(get16(slot_at(1) + obj::kHeading), 0x0123u);
}

TEST_F(SecondWeapon, kind2_fires_its_list_once_per_press) {
    put32(kShipType, 2);
    free_slots(2);
    frame(0x0100);
    const auto spawns = calls_to(se::kSpawn);
    ASSERT_EQ(spawns.size(), 3u); // the third finds the range full
    EXPECT_EQ(spawns[0].r4, kMissileHandler);
    EXPECT_EQ(get16(slot_at(0) + obj::kWord70), 4u);
    EXPECT_EQ(get16(slot_at(1) + obj::kWord70), 5u);
    EXPECT_EQ(get32(slot_at(1) + obj::kY), 0x00220000u);
    g_calls.clear();
    frame(0);
    EXPECT_TRUE(g_calls.empty());
    // Training mode fires on A only; a list beginning negative fires nothing.
    put_bytes(kModeByte, {14});
    frame(0x0100);
    EXPECT_TRUE(g_calls.empty());
    put16(kWords + 0x10, 0x8000);
    frame(0x0400);
    // The free slots are counted before the list is read, so a list that fires nothing still makes
    // one count call.
    EXPECT_EQ(calls_to(se::kCountKind).size(), 1u);
    EXPECT_TRUE(calls_to(se::kSpawn).empty());
    // A range of 0 fires nothing; other kinds do nothing at all.
    g_calls.clear();
    put16(kSecondRange, 0);
    frame(0x0400);
    EXPECT_TRUE(g_calls.empty());
    put32(kShipType, 0);
    put16(kSecondRange, 8);
    frame(0x0400);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
