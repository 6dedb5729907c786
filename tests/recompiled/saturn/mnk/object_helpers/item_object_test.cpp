// The item object: set-up and its random kinds, pickup by a ship, falling
// off the screen, and the reward picture's life.
#include "tests/recompiled/saturn/mnk/object_helpers/items_fixture.h"

namespace {
using namespace items_test;
namespace ic = item_callee;

constexpr u32 kItem = slot_address(300);
constexpr u32 kShip = slot_address(14);
constexpr u32 kLevelValue = 0x06013704;

void remainder(SH2Context& c) {
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
}

class Item : public ItemTest {
  protected:
    void SetUp() override {
        ItemTest::SetUp();
        record<ic::kVelocityFromDirection, ic::kAnimStart, ic::kCollector, ic::kVelocityFromHeading,
               ic::kAnimStep, ic::kDecayX, ic::kOffScreen, ic::kMove2, ic::kPerspectiveDraw, ic::kPlainDraw,
               ic::kUnsignedRemainder, ic::kScore, ic::kLivesCells, ic::kBombCells, ic::kDirection,
               ic::kSound, kLevelValue>();
        effect(ic::kUnsignedRemainder, remainder);
        // Four distinct script addresses let the animation call show which entry was chosen.
        for (u32 k = 0; k < 4; k++)
            put32(kItemScriptTable + 4 * k, 0x06076000 + 0x10 * k);
        put_bytes(kItem, {1, 0, 0});
    }
    // Puts the item back in phase 0, where the next call performs its set-up.
    void spawned(u32 kind, u32 base_speed = 0x20, u32 heading = 0x4000) {
        put_bytes(kItem, {1, 0, 0});
        put16(kItem + kItemWord, kind);
        put16(kItem + kBaseSpeed, base_speed);
        put16(kItem + helper_slot::kHeading, heading);
    }
    // An item in play with a ship in reach.
    void taken(u32 kind) {
        put_bytes(kItem, {kItemKind, 0, 1});
        put16(kItem + kItemWord, kind);
        // Phase 1 is play. The collector search is answered with the ship, so the next call is a
        // pickup.
        queue(ic::kCollector, {kShip});
    }
    u32 draws() { return u32(helpers_test::calls()[helper_callee::kRandom]); }
};

TEST_F(Item, set_up_draws_speed_then_kind_and_neither_moves_nor_draws) {
    struct Case {
        u32 kind;
        u32 v; // the kind draw mod 100
        u32 becomes;
        u32 draws;
    };
    // Kinds other than 4 and 5 stay as they are and cost one draw, for the speed. Kind 4 turns
    // into 3 below 20 and into 1 from there on; kind 5 turns into 3 below 9, into 0 from 9 to 60,
    // and into 1 from 61.
    const Case cases[] = {{0, 0, 0, 1}, {2, 0, 2, 1}, {6, 0, 6, 1},  {4, 19, 3, 2}, {4, 20, 1, 2},
                          {5, 8, 3, 2}, {5, 9, 0, 2}, {5, 60, 0, 2}, {5, 61, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.v);
        SetUp();
        spawned(c.kind, 0xFFF0);
        effect(ic::kUnsignedRemainder, [&](SH2Context& cx) { cx.r[0] = c.v; });
        seed(7);
        call(p_mnk::f_06018054, kItem);
        EXPECT_EQ(draws(), c.draws);
        EXPECT_EQ(get8(kItem), kItemKind);
        EXPECT_EQ(get8(kItem + 2), 1u);
        EXPECT_EQ(get16(kItem + kItemWord), c.becomes);
        // The speed takes bits 4 to 7 of the first draw, which shows that it is drawn before the
        // kind, and the sum wraps at 16 bits. Seed 7 draws 0x3596, so 0xFFF0 + 0x90 becomes
        // 0x0080.
        EXPECT_EQ(get16(kItem + helper_slot::kSpeed), (0xFFF0 + (next_random(7) & 0xF0)) & 0xFFFF);
        EXPECT_EQ(get16(kItem + helper_slot::kColour), 224u);
        EXPECT_EQ(get16(kItem + item_slot::kMode), 128u);
        EXPECT_EQ(get16(kItem + helper_slot::kScale), 384u);
        EXPECT_EQ(get32(kItem + item_slot::kDrawing), kCommonPatternTable);
        EXPECT_EQ(get32(kItem + helper_slot::kOffsetX), 0x100u);
        ASSERT_EQ(calls_to(ic::kVelocityFromDirection).size(), 1u);
        EXPECT_EQ(calls_to(ic::kVelocityFromDirection)[0].r5, 0x4000u);
        ASSERT_EQ(calls_to(ic::kAnimStart).size(), 1u);
        // The script index is the final kind's low two bits, so kind 6 shares the script of kind
        // 2.
        EXPECT_EQ(calls_to(ic::kAnimStart)[0].r5, 0x06076000 + 0x10 * (c.becomes & 3));
        EXPECT_TRUE(calls_to(ic::kMove2).empty());
        EXPECT_TRUE(calls_to(ic::kPerspectiveDraw).empty());
    }
}

TEST_F(Item, pickup_ends_the_item_or_starts_its_reward_picture) {
    struct Case {
        const char* what;
        u32 kind;
        u8 level, chain;
        bool removed;
        u32 pattern, drawing;
    };
    // Kind 0 is counted towards its level's threshold, here 5, so a single item just vanishes.
    // Kind 1 takes effect at once: at level 2 it shows pattern 199, while at level 4 with a chain
    // of 5 it shows the bonus picture instead.
    const Case cases[] = {
        {"counted item short of the threshold", 0, 1, 0, true, 0, 0},
        {"direct item raising the level", 1, 2, 0, false, 199, kCommonPatternTable},
        {"direct item bonus 5", 1, 4, 5, false, 0x0123, kBonusDrawing},
        {"extra life", 2, 0, 0, true, 0, 0},
        {"bomb", 3, 0, 0, true, 0, 0},
        {"no such kind", 7, 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Bonus patterns are halfwords indexed by the chain, so offset 10 is the entry for a chain
        // of 5.
        put16(kBonusPatternTable + 10, 0x0123);
        put_bytes(kWeaponLevels, {c.level, 0});
        put_bytes(kWeaponBonusChain, {c.chain});
        put_bytes(kWeaponItemThresholds + 1, {5});
        put32(kItem + item_slot::kDrawing, kCommonPatternTable);
        taken(c.kind);
        call(p_mnk::f_06018054, kItem);
        ASSERT_EQ(calls_to(ic::kCollector).size(), 1u);
        EXPECT_EQ(calls_to(ic::kCollector)[0].r5, 0x180000u);
        EXPECT_TRUE(calls_to(ic::kMove2).empty());
        EXPECT_TRUE(calls_to(ic::kPerspectiveDraw).empty());
        // A zero first byte marks the slot as free.
        EXPECT_EQ(get8(kItem) == 0, c.removed);
        // Kind 7 is removed like the others but without a sound.
        const bool acted = c.kind <= 3;
        EXPECT_EQ(calls_to(ic::kSound).size(), acted ? 1u : 0u);
        // What remains is the same slot turned into a reward picture: phase 2, with its scale
        // starting at 0.
        if (c.removed) continue;
        EXPECT_EQ(get8(kItem + 2), 2u);
        EXPECT_EQ(get16(kItem + item_slot::kPattern), c.pattern);
        EXPECT_EQ(get32(kItem + item_slot::kDrawing), c.drawing);
        EXPECT_EQ(get16(kItem + helper_slot::kSpeed), 48u);
        EXPECT_EQ(get16(kItem + helper_slot::kHeading), 0u);
        EXPECT_EQ(get16(kItem + helper_slot::kScale), 0u);
        EXPECT_EQ(calls_to(ic::kVelocityFromHeading).size(), 1u);
    }
}

TEST_F(Item, falling_off_the_screen_breaks_the_chain_of_its_kind) {
    struct Case {
        u32 kind;
        i32 y, vy;
        bool tested, off;
        u8 weapon_chain, bomb_chain;
    };
    // The screen test runs when y is above 0 and the velocity, after gaining 0xA00, is above 0
    // too; -0xA00 comes to exactly 0 and skips it. Falling off clears the weapon chain for kind 0
    // and the bomb chain for kind 3, while kinds 1 and 2 break neither.
    const Case cases[] = {
        {0, 0x10000, 0, true, true, 0, 4},  {1, 0x10000, 0, true, true, 3, 4},
        {3, 0x10000, 0, true, true, 3, 0},  {2, 0x10000, 0, true, true, 3, 4},
        {0, 0, 0, false, true, 3, 4},       {0, 0x10000, -0xA00, false, true, 3, 4},
        {0, 0x10000, 0, true, false, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        put_bytes(kItem, {kItemKind, 0, 1});
        put16(kItem + kItemWord, c.kind);
        put32(kItem + helper_slot::kY, u32(c.y));
        put32(kItem + helper_slot::kVelocityY, u32(c.vy));
        // The two chains are adjacent bytes, so this sets the weapon chain to 3 and the bomb chain
        // to 4.
        put_bytes(kWeaponBonusChain, {3, 4});
        always(ic::kCollector, 0); // no ship in reach
        always(ic::kOffScreen, c.off ? u32(-1) : 0);
        call(p_mnk::f_06018054, kItem);
        EXPECT_EQ(get32(kItem + helper_slot::kVelocityY), u32(c.vy + 0xA00));
        EXPECT_EQ(calls_to(ic::kOffScreen).size(), c.tested ? 1u : 0u);
        const bool removed = c.tested && c.off;
        EXPECT_EQ(get8(kItem) == 0, removed);
        EXPECT_EQ(get8(kWeaponBonusChain), c.weapon_chain);
        EXPECT_EQ(get8(kBombBonusChain), c.bomb_chain);
        // An item removed in this frame is not drawn in it.
        EXPECT_EQ(calls_to(ic::kPerspectiveDraw).size(), removed ? 0u : 1u);
        // The ship search comes first, then the animation step and the sideways decay, whether or
        // not the item then leaves the screen.
        const std::vector<u32> flight = {ic::kCollector, ic::kAnimStep, ic::kDecayX};
        const std::vector<u32> all = order();
        EXPECT_EQ(std::vector<u32>(all.begin(), all.begin() + 3), flight);
    }
}

TEST_F(Item, reward_picture_is_drawn_for_97_frames) {
    put_bytes(kItem, {kItemKind, 0, 2});
    put16(kItem + helper_slot::kScale, 0);
    int drawn = 0;
    // The bound of 120 turns a picture that fails to end into a failed count instead of an endless
    // loop.
    for (int frame = 1; frame <= 120 && get8(kItem) != 0; frame++) {
        g_log.clear();
        call(p_mnk::f_06018054, kItem);
        if (get8(kItem) != 0) {
            drawn++;
            EXPECT_EQ(order(), (std::vector<u32>{ic::kMove2, ic::kPlainDraw}));
        } else {
            // Frame 98 frees the slot before any move or draw, which leaves 97 visible frames.
            EXPECT_EQ(frame, 98);
            EXPECT_TRUE(g_log.empty());
        }
        // Phase 2 lasts through frame 64 and gives way to phase 3 in frame 65, itself still a
        // drawn frame.
        if (frame == 64) { EXPECT_EQ(get8(kItem + 2), 2u); }
        if (frame == 65) { EXPECT_EQ(get8(kItem + 2), 3u); }
    }
    EXPECT_EQ(drawn, 97);
    // Phases past 3 only move and draw with the shadow.
    put_bytes(kItem, {kItemKind, 0, 4});
    g_log.clear();
    call(p_mnk::f_06018054, kItem);
    EXPECT_EQ(order(), (std::vector<u32>{ic::kMove2, ic::kPerspectiveDraw}));
}

} // namespace
