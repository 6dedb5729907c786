// Setting a player's weapon level: the fire sequence, the item tally and the
// second-weapon parameters of the current ship kind.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;
namespace lt = level_table;

// Checks what setting a weapon level writes: the capped level, the restarted fire sequence, the
// cleared item tally and the second-weapon fields. SetUp fills the level tables with values that
// encode their own table and level, so a wrong lookup shows up as a wrong number. The tests call
// f_060193E4 with the ship in r4 and the level in r5, after seeding the fields with fill() where
// untouched ones must be recognised. The clamp routine is given a working effect, since its result
// ends up in the sweep step.
constexpr u32 kShip = 0x0607DEF8 + 14 * 192;

// Limits the signed low halfword of r4 to plus or minus r5. For example 0xFD00 is -768, and with a
// limit of 0x0200 it becomes -512, whose low half is 0xFE00.
void clamp(SH2Context& ctx) {
    const i32 v = i16(ctx.r[4]), lim = i16(ctx.r[5]);
    ctx.r[0] = u32(v > lim ? lim : v < -lim ? -lim : v);
}

class WeaponLevel : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kLevelValue, se::kClampMagnitude>();
        effect(se::kClampMagnitude, clamp);
        for (u32 l = 0; l < 6; l++)
            put32(kFireSequenceTable + 4 * l, 0x06076000 + 0x100 * l);
        // Each level table word: the table's own low byte plus the level.
        for (u32 t = lt::kKind2Range; t <= lt::kKind3SteerLimit; t += 16)
            for (u32 l = 0; l < 8; l++)
                put16(t + 2 * l, ((t & 0xFF) << 4) + l);
        // Must come after the loop, which would overwrite it. It gives level 2 a limit of 0x0200,
        // below the seeded sweep step of 0x0300, so that clamping is visible.
        put16(lt::kKind3SteerLimit + 4, 0x0200);
    }
    // Every second-weapon field of player p, as one list.
    std::vector<u32> fields(u32 p) const {
        return {get8(kVolleyInterval + p),  get8(kVolleysPerBurst + p),  get8(kVolleysLeft + p),
                get8(kShotCountdowns + p),       get16(kSecondRange + 2 * p), get16(kSecondFreeNeeded + 2 * p),
                get16(kSweepAngle + 2 * p), get16(kSweepStep + 2 * p),   get16(kSteerHeading + 2 * p)};
    }
    // Gives the fields distinct marks, so a field that the routine leaves alone is still
    // identifiable in the compared list.
    void fill(u32 p) {
        put_bytes(kVolleyInterval + p, {0xA1});
        put_bytes(kVolleysPerBurst + p, {0xA2});
        put_bytes(kVolleysLeft + p, {0xA3});
        put_bytes(kShotCountdowns + p, {0xA4});
        put16(kSecondRange + 2 * p, 0xA5A5);
        put16(kSecondFreeNeeded + 2 * p, 0xA6A6);
        put16(kSweepAngle + 2 * p, 0xA7A7);
        put16(kSweepStep + 2 * p, 0x0300);
        put16(kSteerHeading + 2 * p, 0xA9A9);
    }
};

TEST_F(WeaponLevel, level_is_capped_and_restarts_the_sequence_and_tally) {
    // Asking for 9 tests the cap at 5, and asking for 2 twice shows that setting the same level
    // again still restarts the sequence and clears the tally.
    for (u32 asked : {9u, 5u, 2u, 2u}) {
        SCOPED_TRACE(asked);
        g_calls.clear();
        put16(kShip + obj::kWord70, 0x0101);
        put_bytes(kWeaponItemTally + 1, {7});
        put32(kFireStepPointer + 4, 0x12345678);
        ctx.r[5] = asked;
        run(f_060193E4, kShip);
        const u32 level = asked > 5 ? 5 : asked;
        EXPECT_EQ(get8(kWeaponLevels + 1), level);
        EXPECT_EQ(get8(kWeaponItemTally + 1), 0u);
        EXPECT_EQ(get32(kFireSequenceStart + 4), 0x06076000 + 0x100 * level);
        EXPECT_EQ(get32(kFireStepPointer + 4), 0x06076000 + 0x100 * level);
        EXPECT_EQ(called(), (std::vector<u32>{se::kLevelValue}));
    }
}

TEST_F(WeaponLevel, second_weapon_fields_follow_the_current_ship_kind) {
    struct Case {
        u32 kind, level;
        std::vector<u32> fields;
    };
    auto w = [](u32 table, u32 level) { return ((table & 0xFF) << 4) + level; };
    // Kind 1 replaces all but the steering heading, kind 2 just the range and free count, and kind
    // 0 nothing. Kind 3 at level 1 zeroes the step and heading, while at level 2 it clamps the
    // step from 0x0300 to 0x0200 and keeps the heading. Byte-wide fields hold the low 8 bits of
    // the table word, hence the masks.
    const Case cases[] = {
        {1,
         3,
         {w(lt::kKind1Interval, 3) & 0xFF, w(lt::kKind1Volleys, 3) & 0xFF, 0, 0, w(lt::kKind1Range, 3),
          w(lt::kKind1Free, 3), w(lt::kKind1Low, 3), w(lt::kKind1Step, 3), 0xA9A9}},
        {2, 3, {0xA1, 0xA2, 0xA3, 0xA4, w(lt::kKind2Range, 3), w(lt::kKind2Free, 3), 0xA7A7, 0x0300, 0xA9A9}},
        {3,
         1,
         {w(lt::kKind3Interval, 1) & 0xFF, w(lt::kKind3Volleys, 1) & 0xFF, 0, 0, w(lt::kKind3Range, 1),
          w(lt::kKind3Free, 1), 0xA7A7, 0, 0}},
        {3,
         2,
         {w(lt::kKind3Interval, 2) & 0xFF, w(lt::kKind3Volleys, 2) & 0xFF, 0, 0, w(lt::kKind3Range, 2),
          w(lt::kKind3Free, 2), 0xA7A7, 0x0200, 0xA9A9}},
        {0, 3, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5A5, 0xA6A6, 0xA7A7, 0x0300, 0xA9A9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.level);
        // The player comes from current_player, not from the ship passed.
        put32(kCurrentPlayer, 0);
        put32(kShipType, c.kind);
        fill(0);
        fill(1);
        put16(kShip + obj::kWord70, 0x0100);
        ctx.r[5] = c.level;
        run(f_060193E4, kShip);
        EXPECT_EQ(fields(0), c.fields);
    }
}

TEST_F(WeaponLevel, steering_target_is_clamped_both_ways) {
    put32(kCurrentPlayer, 1);
    put32(kShipType, 3);
    put16(kShip + obj::kWord70, 0x0301);
    // The pairs cover a step above the limit, one below its negative and one inside, which must
    // pass unchanged.
    for (auto [target, after] : {std::pair<u32, u32>{0x0300, 0x0200}, {0xFD00, 0xFE00}, {0x0100, 0x0100}}) {
        put16(kSweepStep + 2, target);
        ctx.r[5] = 2;
        run(f_060193E4, kShip);
        EXPECT_EQ(get16(kSweepStep + 2), after);
    }
}

} // namespace
