// The boss's attack-end test: the time limit that ends every attack, and the
// volleys and objects that keep each kind of attack going, searched by
// handler in their slot ranges.
#include <utility>

#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kBoss = slot_at(100);
constexpr u32 kVolleys = 0x060F6DA4;
constexpr u32 kEnemy = 0x0602F5B8, kTurret = 0x060E5B44, kOrbit = 0x060E40F8, kRing = 0x060E3EBA,
              kLauncher = 0x060E6006, kFlyer = 0x060E6126;
// The answer in r0: all ones while the attack goes on, 0 once it has ended.
constexpr u32 kGoesOn = 0xFFFFFFFF;

// Runs f_060E4FBC on the boss's slot with a kind at +0x70 and a limit at +0x8C. An object is built
// from just two fields, the active byte at the slot's start and the handler address at +4, which
// are what the search is tested on.
class AttackEndTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        clear();
    }
    void clear() {
        // An object left over from the case before could keep the next attack going, so all 384
        // slots lose both their active byte and their handler.
        for (u32 n = 0; n < 384; n++) {
            put_bytes(slot_at(n), {0});
            put32(slot_at(n) + 4, 0);
        }
        put32(kVolleys, 0);
    }
    void place(u32 slot, u32 handler, u8 active = 1) {
        put_bytes(slot_at(slot), {active});
        put32(slot_at(slot) + 4, handler);
    }
    u32 test(i32 kind, u32 limit) {
        put16(kBoss + 0x70, u32(kind));
        put16(kBoss + 0x8C, limit);
        run(p_stg_l::f_060E4FBC, kBoss);
        return ctx.r[0];
    }
};

// The rows probe the edges of the ranges: slots 208 and 255 count for turrets and ring parts, 256
// and 383 for flyers, enemies and launchers, and the same handler on the wrong side of 255/256
// does not. Kind 4 needs its orbiting part at any limit, and from a limit of 300 downward a
// launcher or flyer as well.
TEST_F(AttackEndTest, each_kind_goes_on_while_its_volleys_or_objects_are_there) {
    struct Case {
        const char* name;
        i32 kind;
        u32 limit, volleys;
        std::vector<std::pair<u32, u32>> objects; // slot, handler
        u32 result;
    } const cases[] = {
        {"limit out, kind 3", 3, 0, 0, {}, 0},
        {"limit out, kind 1 with volleys", 1, 0, 3, {{300, kEnemy}}, 0},
        {"kind 1 volleys", 1, 50, 3, {}, kGoesOn},
        {"kind 1 enemy in the last slot", 1, 50, 0, {{383, kEnemy}}, kGoesOn},
        {"kind 1 enemy in the wrong range", 1, 50, 0, {{255, kEnemy}}, 0},
        {"kind 1 nothing", 1, 50, 0, {{300, kTurret}}, 0},
        {"kind 2 turret", 2, 50, 0, {{208, kTurret}}, kGoesOn},
        {"kind 2 turret among shots", 2, 50, 0, {{256, kTurret}}, 0},
        {"kind 2 no volleys counted", 2, 50, 5, {}, 0},
        {"kind 3", 3, 50, 0, {}, kGoesOn},
        {"kind 0", 0, 50, 0, {}, kGoesOn},
        {"kind 7", 7, 50, 0, {}, kGoesOn},
        {"kind -1", -1, 50, 0, {}, kGoesOn},
        {"kind 4 without orbiting part", 4, 50, 0, {{300, kLauncher}, {301, kFlyer}}, 0},
        {"kind 4 early", 4, 301, 0, {{210, kOrbit}}, kGoesOn},
        {"kind 4 late, nothing", 4, 300, 0, {{210, kOrbit}}, 0},
        {"kind 4 late, launcher", 4, 300, 0, {{210, kOrbit}, {383, kLauncher}}, kGoesOn},
        {"kind 4 late, flyer", 4, 300, 0, {{210, kOrbit}, {256, kFlyer}}, kGoesOn},
        {"kind 5 ring part", 5, 50, 0, {{255, kRing}}, kGoesOn},
        {"kind 5 none", 5, 50, 3, {{300, kRing}}, 0},
        {"kind 6 volleys", 6, 50, 1, {}, kGoesOn},
        {"kind 6 enemy", 6, 50, 0, {{320, kEnemy}}, kGoesOn},
        {"kind 6 ring part", 6, 50, 0, {{230, kRing}}, kGoesOn},
        {"kind 6 none", 6, 50, 0, {{230, kEnemy}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        put32(kVolleys, c.volleys);
        for (const auto& [slot, handler] : c.objects)
            place(slot, handler);
        EXPECT_EQ(test(c.kind, c.limit), c.result);
        // The limit is lowered even by the call that ends the attack, so a limit of 0 wraps to
        // 0xFFFF.
        EXPECT_EQ(get16(kBoss + 0x8C), (c.limit - 1) & 0xFFFF);
        EXPECT_EQ(get32(kVolleys), c.volleys);
    }
}

// Both slots lie in the range searched for their kind, so the active byte alone makes the
// difference.
TEST_F(AttackEndTest, an_inactive_slot_holding_the_handler_does_not_count) {
    place(300, kEnemy, 0);
    place(220, kTurret, 0);
    EXPECT_EQ(test(1, 50), 0u);
    EXPECT_EQ(test(2, 50), 0u);
}

// The limit is judged before it is lowered: a call that finds 1 still goes on and stores 0, and
// the next one finds 0 and ends.
TEST_F(AttackEndTest, only_the_limit_ends_an_endless_kind_on_the_call_after_it_reaches_0) {
    EXPECT_EQ(test(3, 1), kGoesOn);
    EXPECT_EQ(get16(kBoss + 0x8C), 0u);
    run(p_stg_l::f_060E4FBC, kBoss);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(kBoss + 0x8C), 0xFFFFu);
}

TEST_F(AttackEndTest, the_orbiting_attack_lasts_its_first_hundred_calls_from_400_whatever_else_is_there) {
    place(240, kOrbit);
    put16(kBoss + 0x70, 4);
    put16(kBoss + 0x8C, 400);
    // Call 100 finds 301 and stores 300, the last call on which the orbiting part is enough by
    // itself.
    for (int call = 1; call <= 100; call++) {
        run(p_stg_l::f_060E4FBC, kBoss);
        ASSERT_EQ(ctx.r[0], kGoesOn) << "call " << call;
    }
    // Call 101 finds 300, so it goes on only through the launcher. Call 102 finds 299 with the
    // launcher inactive and ends, leaving 400 - 102 = 298.
    place(330, kLauncher);
    run(p_stg_l::f_060E4FBC, kBoss);
    EXPECT_EQ(ctx.r[0], kGoesOn);
    place(330, kLauncher, 0);
    run(p_stg_l::f_060E4FBC, kBoss);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(kBoss + 0x8C), 298u);
}

} // namespace
} // namespace stg_l_test
