// The stage result message: the ratio from the enemy tally, the message the
// ratio and outcome choose in each language, the blanked area, the stream of
// the Japanese stage 6 message, and the handler's first run.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;
using namespace caption;

std::vector<u32> runs;    // slots the caption handlers ran on
std::vector<u32> streams; // background stream starts
// The return value 0x4242 is a marker: finding it in r0 after the routine shows that the handler's
// result is passed back unchanged.
void handler(SH2Context& c) {
    runs.push_back(c.r[4]);
    c.r[0] = 0x4242;
    rts(c);
}
void stream_start(SH2Context& c) {
    streams.push_back(c.r[4]);
    c.r[0] = 0;
    rts(c);
}

u32 slot(u32 i) {
    return kObjectTable + i * kObjectSlotSize;
}

class StageResultTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(kEnglishCaptionHandler, handler);
        stand_in(kJapaneseCaptionHandler, handler);
        stand_in(0x0601311C, stream_start);
        runs.clear();
        streams.clear();
        // With kinds in slots 0 and 1, the first slot with a zero kind byte is slot 2.
        put_bytes(slot(0), {0x40});
        put_bytes(slot(1), {0x41});
        // Leftovers of the slot's previous object.
        put16(slot(2) + kFontItem, 0x7777);
    }
    // The four inputs go through memory, while the outcome is passed in r4. run() then also checks
    // the return address, the stack and r8-r14.
    void result(u32 outcome, u32 counted, u32 destroyed, u32 stage, bool english) {
        put32(kEnemiesAppeared, counted);
        put32(kEnemiesDestroyed, destroyed);
        put32(kStagePhase, stage);
        put32(kTextLanguage, english ? 1 : 0);
        ctx.r[4] = outcome;
        run(f_0603B0F2);
    }
};

// The value is 100 minus the truncated percentage destroyed: 39 of 40 is 97, giving 3. One of 1000
// gives 99, not 100; a count of 0 gives 100 and an excess of kills gives 0. A value of 0 picks
// message 0 whatever the outcome; otherwise outcome 0 picks message 1 and a nonzero one message 2.
TEST_F(StageResultTest, ratio_and_outcome_choose_the_value_and_message) {
    struct Case {
        u32 outcome, counted, destroyed;
        u32 value, which;
    } const cases[] = {
        {0, 0, 0, 100, 1}, {0xFFFFFFFF, 40, 40, 0, 0}, {0, 40, 39, 3, 1}, {7, 40, 39, 3, 2},
        {0, 3, 2, 34, 1},  {0, 1000, 1, 99, 1},        {7, 40, 45, 0, 0}, {0xFFFFFFFF, 0, 5, 100, 2},
    };
    const u32 english_scripts[] = {0x060EEF8C, 0x060EEFFC, 0x060EF070};
    const u32 japanese_scripts[] = {0x060ED558, 0x060ED5B4, 0x060ED634};
    for (bool english : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(english);
            SCOPED_TRACE(c.counted);
            SCOPED_TRACE(c.destroyed);
            // Starts each case afresh, since the previous one has claimed slot 2 and logged a
            // handler run.
            SetUp();
            result(c.outcome, c.counted, c.destroyed, 3, english);
            const u32 obj = slot(2);
            EXPECT_EQ(get8(obj), 0xF3u);
            // slot::kHandler compiles beside the function slot() because a name before :: is
            // looked up among namespaces and types, not functions.
            EXPECT_EQ(get32(obj + slot::kHandler),
                      english ? kEnglishCaptionHandler : kJapaneseCaptionHandler);
            EXPECT_EQ(get32(obj + kValue), c.value);
            EXPECT_EQ(get16(obj + kWait), 0u);
            EXPECT_EQ(get16(obj + kSound), 0u);
            if (english) {
                EXPECT_EQ(get32(obj + kScript), english_scripts[c.which]);
                EXPECT_EQ(get16(obj + kFontItem), 129u);
                EXPECT_EQ(get16(obj + kWord24), 0xEC00u);
                EXPECT_EQ(get16(obj + kBlock), 0u);
                EXPECT_EQ(get16(obj + kDelay), 0u);
            } else {
                EXPECT_EQ(get32(obj + kScript), japanese_scripts[c.which]);
                // The stage here is 3, so 46 + 4 * (3 - 1) = 54.
                EXPECT_EQ(get16(obj + kWord24), 54u);
                EXPECT_EQ(get16(obj + kBlock), c.which + 1);
                EXPECT_EQ(get16(obj + kDelay), 8u);
                EXPECT_EQ(get16(obj + kFontItem), 0x7777u); // the handler sets it
            }
            EXPECT_EQ(runs, std::vector<u32>{obj});
            EXPECT_EQ(ctx.r[0], 0x4242u);
        }
}

TEST_F(StageResultTest, message_area_is_blanked_and_nothing_else) {
    result(0, 10, 5, 1, false);
    for (i32 y = 0; y < 64; y++)
        for (i32 x = 0; x < 64; x++) {
            // The area is 44 columns by 22 rows, rows 4 to 25 inclusive; the 20 columns to its
            // right must keep the marker.
            const bool inside = x < 44 && y >= 4 && y <= 25;
            ASSERT_EQ(cell(x, y), inside ? 0xEC00u : kMarker) << x << "," << y;
        }
}

// Five of 10 destroyed with outcome 0 gives value 50, so message 1 is chosen throughout and only
// stage and language vary.
TEST_F(StageResultTest, scripts_and_pictures_by_stage) {
    const u32 japanese[] = {0x060EA248, 0x06071AC0, 0x060ED5B4, 0x060E7C60, 0x060EDE90, 0x06076518};
    const u32 english[] = {0x060ECC58, 0x060E8CDC, 0x060EEFFC, 0x060EADCC, 0x060EFF3C, 0x060F5BAC};
    for (u32 stage = 1; stage <= 6; stage++) {
        SCOPED_TRACE(stage);
        SetUp();
        result(0, 10, 5, stage, false);
        EXPECT_EQ(get32(slot(2) + kScript), japanese[stage - 1]);
        EXPECT_EQ(get16(slot(2) + kWord24), 46 + 4 * (stage - 1));
        EXPECT_EQ(streams.size(), stage == 6 ? 1u : 0u);
        // The size check above does not stop the test on failure, so this condition also keeps
        // streams[0] from being read for stages that start no stream.
        if (stage == 6) {
            EXPECT_EQ(streams[0], 1u);
        }
        SetUp();
        result(0, 10, 5, stage, true);
        EXPECT_EQ(get32(slot(2) + kScript), english[stage - 1]);
        EXPECT_TRUE(streams.empty());
    }
}

// Slots 0 to 6 are taken and slot 7 is free, yet the call returns 0 and leaves slot 7 empty: the
// search ends after seven slots.
TEST_F(StageResultTest, no_free_slot_changes_nothing) {
    for (u32 i = 0; i < 7; i++)
        put_bytes(slot(i), {u8(0x40 + i)});
    result(0, 10, 5, 1, true);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(written(), 0u);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(get8(slot(7)), 0u);
}

TEST_F(StageResultTest, english_message_of_an_unknown_stage_frees_the_slot_unrun) {
    result(0, 10, 5, 9, true);
    EXPECT_EQ(get8(slot(2)), 0u);
    EXPECT_TRUE(runs.empty());
}

} // namespace
