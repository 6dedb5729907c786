// The ship handler's frame part: the player and ship number, the input
// words with rapid fire, the phase dispatch and the common exit.
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

class ShipHandler : public HandlerTest {
  protected:
    // Fills one player's raw input. The input words and device kinds are 2 bytes per player; the
    // pad records are 8 bytes each, with the buttons in the word at offset 2.
    void input(u32 p, u16 held, u16 pressed, u16 previous, u16 pad_buttons, u16 kind) {
        put16(kInputCurrent + 2 * p, held);
        put16(kInputPressed + 2 * p, pressed);
        put16(kInputPrevious + 2 * p, previous);
        put16(kPads + 8 * p + 2, pad_buttons);
        put16(kPadDeviceKind + 2 * p, kind);
    }
};

TEST_F(ShipHandler, publishes_player_ship_number_and_input_words) {
    struct Case {
        const char* name;
        u16 start;
        u8 mode;
        u32 player, ship;
        u16 pad_word, kind;
    };
    // Bit 0 of the start word is the player and the low bits of its high byte are the ship: 0xFB
    // ends in binary 011, giving ship 3 although the byte is negative. The pad's buttons are
    // published inverted, 0xF0F0 as 0x0F0F, except in the demonstration play, which takes the held
    // word 0x1234 instead.
    const Case cases[] = {
        {"player 1, ship 2", 0x0200, 6, 0, 2, 0x0F0F, 1},
        {"player 2, ship 3, the sign does not matter", 0xFB01, 6, 1, 3, 0x0F0F, 1},
        {"demonstration play: the held word, kind 0", 0x0100, 14, 0, 1, 0x1234, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kModeByte, {c.mode});
        put16(kShipSlot + slot::kStartWord, c.start);
        input(c.player, 0x1234, 0x0030, 0x0204, 0xF0F0, 1);
        // Phase 11 has no block, so what is checked below comes from the handler's frame part
        // alone.
        handle(11);
        EXPECT_EQ(get32(kCurrentPlayer), c.player);
        EXPECT_EQ(get32(kShipType), c.ship);
        EXPECT_EQ(get16(kHeldButtons), 0x1234u);
        EXPECT_EQ(get16(kPressedButtons), 0x0030u);
        EXPECT_EQ(get16(kPreviousHeld), 0x0204u);
        EXPECT_EQ(get16(kPadButtonWord), c.pad_word);
        EXPECT_EQ(get16(kPadKindWord), c.kind);
        // The stage entry phases are copied below the saved registers.
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(ShipHandler, rapid_fire_toggles_the_shot_buttons_by_frame_parity) {
    constexpr u16 kShots = 0x0100, kRapid = 0x0200;
    struct Case {
        const char* name;
        u16 a, b, held, pressed;
        u32 frame;
        u16 held_after, pressed_after;
    };
    // For player 1 an odd frame sets the shot bits in both words and an even frame clears them:
    // held 0x0200 becomes 0x0300 and pressed 0x0040 becomes 0x0140. A held shot button outside the
    // rapid mask stops the toggling. In the last case the held bit 0x0100 belongs to both masks,
    // so it toggles, and on frame 2 both words become 0.
    const Case cases[] = {
        {"no rapid-fire button held", kShots, kRapid, 0x0001, 0x0040, 1, 0x0001, 0x0040},
        {"rapid alone, odd frame: the shots held and pressed", kShots, kRapid, kRapid, 0x0040, 1,
         kRapid | kShots, 0x0040 | kShots},
        {"rapid alone, even frame: the shots cleared", kShots, kRapid, kRapid, 0x0040 | kShots, 2, kRapid,
         0x0040},
        {"a shot held beside a plain rapid button: untouched", kShots, kRapid, kRapid | kShots, kShots, 2,
         kRapid | kShots, kShots},
        {"a rapid mask with a held shot bit toggles", kShots, kRapid | kShots, kShots, kShots, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kModeByte, {6});
        put16(kControlSettings, c.a);
        // The rapid-fire mask lies 6 bytes after the shot mask; player 2's settings start 30 bytes
        // after player 1's.
        put16(kControlSettings + 6, c.b);
        put32(kSecondPassCounter, c.frame);
        input(0, c.held, c.pressed, 0, 0, 0);
        handle(11);
        EXPECT_EQ(get16(kHeldButtons), c.held_after);
        EXPECT_EQ(get16(kPressedButtons), c.pressed_after);
    }
    // Player 2 fires on the other frames.
    SetUp();
    put_bytes(kModeByte, {6});
    put16(kControlSettings + 30, kShots);
    put16(kControlSettings + 30 + 6, kRapid);
    put32(kSecondPassCounter, 2);
    put16(kShipSlot + slot::kStartWord, 1);
    input(1, kRapid, 0, 0, 0, 0);
    handle(11);
    EXPECT_EQ(get16(kHeldButtons), kRapid | kShots);
    // No rapid fire in the demonstration play.
    put_bytes(kModeByte, {14});
    // The held word is built anew from the input on every call, so the shot bit added by the call
    // before does not linger.
    handle(11);
    EXPECT_EQ(get16(kHeldButtons), kRapid);
}

TEST_F(ShipHandler, a_phase_of_11_or_more_runs_no_block) {
    // 255 is the largest phase byte and must compare as unsigned; taken as -1 it would pass a test
    // for being below 11.
    for (const u32 phase : {11u, 12u, 255u}) {
        SCOPED_TRACE(phase);
        put_bytes(kShipSlot, {0x11});
        put32(kShipSlot + ship_slot::kX, 0x1234);
        handle(phase);
        EXPECT_EQ(get8(kShipSlot), 0x11u);
        EXPECT_EQ(get8(kShipSlot + slot::kPhase), phase);
        EXPECT_EQ(get32(kShipSlot + ship_slot::kX), 0x1234u);
        EXPECT_EQ(get16(kDisplayListCount), 0u);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(ShipHandler, an_unknown_offset_is_a_computed_jump) {
    // The table holds a 16-bit offset from kPhaseBase for each phase, so this redirects phase 3 to
    // an address that is none of the handler's own blocks.
    put16(kPhaseTable + 2 * 3, 0x0700);
    // Static, because the effect is stored as a plain function pointer and its lambda can capture
    // nothing.
    static u32 seen_r15, seen_r14;
    g_effects[kPhaseBase + 0x0700] = [](SH2Context& c) {
        seen_r15 = c.r[15];
        seen_r14 = c.r[14];
        // The block's own way out: the common exit's restores.
        c.r[15] += 0x20;
        c.macl = get32(c.r[15]);
        // The recorder sets the program counter from PR after this effect returns, so PR has to be
        // restored here for the handler's caller to be reached.
        c.pr = get32(c.r[15] + 4);
        c.r[15] += 8;
        for (int i = 8; i <= 14; i++) {
            c.r[i] = get32(c.r[15]);
            c.r[15] += 4;
        }
    };
    record<kPhaseBase + 0x0700>();
    handle(3);
    EXPECT_EQ(count(kPhaseBase + 0x0700), 1u);
    EXPECT_EQ(seen_r14, kShipSlot);
    // The frame is 0x20 bytes of locals, 8 for MACL and PR and 28 for r8 to r14, 0x44 in all. A
    // jumped-to block relies on this layout to unwind the stack itself.
    EXPECT_EQ(seen_r15, kStack - 0x44);
}

TEST_F(ShipHandler, the_block_tier_charges_units_in_place_of_call_ticks) {
    // Outside combat: a phase of 11 or more has no call and no taken branch.
    handle(11);
    EXPECT_EQ(ticks(), 0);
    handle(1);
    const i32 outside = ticks();
    EXPECT_GT(outside, 0);
    // In stage play: the same path charges issue units, the same each frame.
    set({.combat = 1, .mode = 0x0602});
    auto units = [&] {
        // Budget and pending units are reset so that both measurements start alike; units left
        // over from one run would otherwise be added to the next.
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        handle(1);
        // A tick is worth 15 issue units, and those not yet making up a tick are added: 7 ticks
        // and 4 pending units give 109.
        return u32(ticks()) * 15 + ostrel_timing::pending_issue_units;
    };
    const u32 first = units();
    EXPECT_GT(first, 100u);
    // The ship is still waiting in phase 1, so the second run takes the same path and must cost
    // exactly the same.
    EXPECT_EQ(units(), first);
}

} // namespace
