// Where a game starts: the loop from the start options, the start stage from
// the stage-select choice or the demonstration cycle, the stage set-up's
// calls and sound bank, and the field-mode toggle.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kDemoCounter = 0xEF3; // backup byte entry 1

// Divisor in r0, dividend in r1, remainder back in r0: r1 = 255 with r0 = 10 gives 5. A zero
// divisor answers 0, since the host's own % by zero is undefined.
void unsigned_remainder_stand_in(SH2Context& ctx) {
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
    rts(ctx);
}
// Does the one effect the tests look for. They put 0x55 in the counter first, so a 0 afterwards
// shows that the reset was reached.
void chance_reset_stand_in(SH2Context& ctx) {
    st16(kContainerDropCounter, 0);
    rts(ctx);
}

// The remainder and the chance reset must compute something here, because the stage and the
// counter checked by the tests depend on them. The stage set-up test adds recorders for the other
// callees itself.
class GameStart : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        stand_in(de::kUnsignedRemainder, unsigned_remainder_stand_in);
        stand_in(de::kBonusChanceReset, chance_reset_stand_in);
    }
};

TEST_F(GameStart, the_loop_follows_the_second_loop_start_options) {
    struct Case {
        u32 flags, loop;
    };
    // Bit 6 or bit 7 alone is enough for loop 1, and both together still give 1. The row 0xFF3F
    // sets every other bit of the word and must give 0.
    const Case cases[] = {{0x0080, 1}, {0x0040, 1}, {0x00C0, 1}, {0x0030, 0}, {0xFF3F, 0}};
    for (const Case& c : cases) {
        put16(kPlayOptionFlags, c.flags);
        put_bytes(kBonusCounters, {5, 6});
        for (u32 a : {dt::kRankTick, dt::kRankGrowth, dt::kRankWeapon})
            put32(a, 9);
        // 7 is neither of the two expected results, so a routine that leaves the counter alone
        // fails in every row.
        put32(kLoopCounter, 7);
        run(f_06012B4C);
        EXPECT_EQ(get32(kLoopCounter), c.loop) << std::hex << c.flags;
        EXPECT_EQ(get16(kBonusCounters), 0u);
        for (u32 a : {dt::kRankTick, dt::kRankGrowth, dt::kRankWeapon})
            EXPECT_EQ(get32(a), 0u);

        // The second routine is tried on the same flags and has to clear the stage counter as
        // well, hence the 4 put there.
        put32(kLoopCounter, 7);
        put32(kStageCounter, 4);
        run(f_06012BF2);
        EXPECT_EQ(get32(kLoopCounter), c.loop);
        EXPECT_EQ(get32(kStageCounter), 0u);
    }
}

TEST_F(GameStart, the_start_stage_comes_from_the_stage_select_choice) {
    // First byte the stage, second the difficulty. They take effect only once the switch is set:
    // before that the stage becomes 0 and the difficulty stays 5, afterwards they become 3 and 2.
    put_bytes(kStageSelectBytes, {3, 2});
    put32(dt::kDifficultySetting, 5);
    put32(kStageCounter, 4);
    run(f_06012B78);
    EXPECT_EQ(get32(kStageCounter), 0u);
    EXPECT_EQ(get32(dt::kDifficultySetting), 5u);
    put32(kStartStageSwitch, 0xFFFFFFFF);
    run(f_06012BF2);
    EXPECT_EQ(get32(kStageCounter), 3u);
    EXPECT_EQ(get32(dt::kDifficultySetting), 2u);

    // In play the same through the first-stage routine, demo_stage_counter
    // untouched and the chance count cleared.
    put32(kStageCounter, 0);
    put8(kModeByte, 6);
    stored(kDemoCounter) = 9;
    put16(kContainerDropCounter, 0x55);
    mark_saved();
    run(f_06012B9C);
    expect_saved();
    EXPECT_EQ(get32(kStageCounter), 3u);
    EXPECT_EQ(stored(kDemoCounter), 9u);
    EXPECT_EQ(get16(kContainerDropCounter), 0u);
}

TEST_F(GameStart, a_demonstration_takes_the_next_stage_of_its_cycle) {
    struct Case {
        u32 language, counter, entry, counter_after;
    };
    // The entry is the counter modulo 10, but the counter itself runs on as a byte: 10 takes entry
    // 0 and is stored as 11, and 255 takes entry 5 and wraps to 0.
    const Case cases[] = {{0, 0, 0, 1}, {0, 9, 9, 10}, {0, 10, 0, 11}, {1, 255, 5, 0}, {1, 3, 3, 4}};
    for (const Case& c : cases) {
        for (u32 i = 0; i < 10; i++) {
            // The two tables hold different values, so the stage read back names both table and
            // entry: language 1 with counter 255 must give 0x25.
            put8(dt::kDemoStageTables[0] + i, 0x10 + i);
            put8(dt::kDemoStageTables[1] + i, 0x20 + i);
        }
        put8(kModeByte, 12);
        put32(kLanguageWord, c.language);
        put32(dt::kDifficultySetting, 5);
        // The stage-select switch is on here too, yet the stage has to come from the table and the
        // difficulty has to stay 5: in mode 12 the demonstration goes before the choice.
        put32(kStartStageSwitch, 0xFFFFFFFF);
        put16(kContainerDropCounter, 0x55);
        stored(kDemoCounter) = u8(c.counter);
        run(f_06012B9C);
        EXPECT_EQ(get32(kStageCounter), (c.language ? 0x20 : 0x10) + c.entry) << c.counter;
        EXPECT_EQ(stored(kDemoCounter), c.counter_after) << c.counter;
        EXPECT_EQ(get32(dt::kDifficultySetting), 5u);
        EXPECT_EQ(get16(kContainerDropCounter), 0u);
    }
}

TEST_F(GameStart, stage_setup_loads_the_bank_a_stage_needs_only) {
    record<0x060155F4>();
    record<de::kHitListsReset>();
    record<0x06011EA4>();
    record<0x06011C18>();
    record<de::kSoundBankLoad>();
    record<0x06012F08>();
    record<0x06011A9E>();
    record<de::kPlayersStart>();
    record<de::kLockListsClear>();
    record<de::kLockCountersReset>();
    record<de::kStatusFlashClear>();
    record<de::kInputSourcesSetup>();
    struct Case {
        u32 mode, bank_of_stage, loaded;
        i64 load; // -1: none
    };
    // In mode 6 the stage's bank is loaded unless it is already in, and a table byte of 0xFF
    // reaches the loader sign-extended as 0xFFFFFFFF. In mode 12 the table's 4 is passed over for
    // bank 1, and nothing is loaded when 1 is already there.
    const Case cases[] = {
        {6, 4, 4, -1}, {6, 4, 3, 4}, {6, 0xFF, 3, 0xFFFFFFFF}, {12, 4, 1, -1}, {12, 4, 3, 1}, {10, 1, 3, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kModeByte, c.mode);
        // Two look-ups in a row: counter 2 picks 5 from the order table, and 5 picks the bank. The
        // other bank bytes are 0x70 and up, so indexing with the counter by mistake would ask for
        // 0x72.
        put32(kStageCounter, 2);
        put8(dt::kStageOrderTable + 2, 5);
        for (u32 i = 0; i < 8; i++)
            put8(dt::kStageBankTable + i, i == 5 ? c.bank_of_stage : 0x70 + i);
        put8(dt::kSoundBankByte, c.loaded);
        put32(dt::kLowRamTop, 0x290000);
        // This answer must come out again as r4 of the players' start, which is checked at the end
        // of the loop.
        answer(0x06011EA4, {8});
        mark_saved();
        run(f_06012C0C);
        expect_saved();
        EXPECT_EQ(get32(kCurrentStage), 5u);
        EXPECT_EQ(get32(dt::kLowRamTop), 0x300000u);
        std::vector<u32> order = {0x060155F4, de::kHitListsReset, 0x06011EA4, 0x06011C18};
        // The load has a fixed place, after 0x06011C18 and before 0x06012F08, so the whole list is
        // compared and not just its members.
        if (c.load >= 0) order.push_back(de::kSoundBankLoad);
        for (u32 e : {0x06012F08u, 0x06011A9Eu, de::kPlayersStart, de::kLockListsClear,
                      de::kLockCountersReset, de::kStatusFlashClear, de::kInputSourcesSetup})
            order.push_back(e);
        EXPECT_EQ(entries_of(g_calls), order) << c.mode << " " << c.loaded;
        if (c.load >= 0) { EXPECT_EQ(calls_to(de::kSoundBankLoad)[0].r4, u32(c.load)); }
        EXPECT_EQ(calls_to(de::kPlayersStart)[0].r4, 8u);
    }
}

TEST_F(GameStart, a_present_players_new_press_toggles_the_field_mode) {
    struct Case {
        const char* what;
        u32 presence1, presence2, pressed1, pressed2, before, after;
    };
    // Bit 3 of the new presses is the toggle and 2 is the pivot: from 2 the mode goes to 0, from
    // anything else tried here to 2. Only presence 2 counts as present; 1 does not.
    const Case cases[] = {
        {"2 to 0", 2, 0, 0x08, 0, 2, 0},
        {"0 to 2", 2, 0, 0x08, 0, 0, 2},
        {"option's 3 to 2", 0, 2, 0, 0x0C, 3, 2},
        {"4 to 2", 2, 2, 0x08, 0, 4, 2},
        {"both press: one toggle", 2, 2, 0x08, 0x08, 2, 0},
        {"absent player", 1, 0, 0x08, 0x08, 2, 2},
        {"other buttons", 2, 2, 0xF7, 0xF7, 2, 2},
    };
    for (const Case& c : cases) {
        put_bytes(kPresence, {u8(c.presence1), u8(c.presence2)});
        put8(kPlayer1Pressed, c.pressed1);
        put8(kPlayer2Pressed, c.pressed2);
        put8(kPadHeld, 0x08); // held only
        put32(kCameraMode, c.before);
        run(f_06012ABA);
        EXPECT_EQ(get32(kCameraMode), c.after) << c.what;
    }
}

} // namespace
} // namespace stv_test
