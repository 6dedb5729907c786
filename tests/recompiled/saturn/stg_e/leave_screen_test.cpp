// The menu screen's exits: held off for the 20 frames after the set-up, then
// every call in its order with its arguments, the hand-over each exit makes
// and the mode bytes it leaves.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kSound = 0x060120EC;
constexpr u32 kColourOffset = 0x06060E0C;
constexpr u32 kFade = 0x06060CB8;
constexpr u32 kTopDirectory = 0x060121E6;
constexpr u32 kLoadFile = 0x060121FC;
constexpr u32 kTopScore = 0x06006EAA;
constexpr u32 kSaveRanking = 0x06005B9E;

constexpr u32 kScreenFrames = 0x060C552C;
// The tests fill these three bytes in one go. The exits copy them to the hand-over with different
// widths: the ship byte goes to a byte, the stage and category bytes to sign-extended longs.
constexpr u32 kChoices = 0x060916CC; // ship, stage, category bytes
constexpr u32 kFirstShip = 0x060C5576;
constexpr u32 kStage = 0x06090114;
constexpr u32 kCategory = 0x060901A0;
constexpr u32 kModeByte = 0x0608FFB8;

// The hand-over as the top-score routine finds it.
struct Seen {
    u32 ship, stage, category;
};
// Filled at the moment the top-score routine is called, so a hand-over written too late shows up
// here even when memory is right by the end of the exit.
Seen g_seen;
// Logs its own call in the shape of the other log entries, so kTopScore still takes its place in
// addresses(), then copies the hand-over before returning to the caller.
void top_score(SH2Context& c) {
    log().push_back({kTopScore, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    g_seen = {get8(kFirstShip), get32(kStage), get32(kCategory)};
    rts(c);
}

class LeaveTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kSound>();
        record<kColourOffset>();
        record<kFade>();
        record<kTopDirectory>();
        record<kLoadFile>(0xFFFFFFFF);
        record<kSaveRanking>(0xFFFFFFFF);
        stand_in(kTopScore, top_score);
        reset();
    }
    // Puts back a known start before each exit. The stage 0xFF and the category 0x85 have their
    // top bit set, so a copy without sign extension would give 0xFF and 0x85 instead of 0xFFFFFFFF
    // and 0xFFFFFF85. The hand-over words 0x44, 0x11111111 and 0x22222222 match no choice, so a
    // word left alone can be told from one written.
    void reset() {
        log().clear();
        g_seen = {};
        put_bytes(kChoices, {2, 0xFF, 0x85});
        put_bytes(kFirstShip, {0x44});
        put32(kStage, 0x11111111);
        put32(kCategory, 0x22222222);
        put_bytes(kModeByte, {8, 1});
    }
};

TEST_F(LeaveTest, nothing_happens_within_the_quiet_frames) {
    // 20 is the last count that holds an exit off; the next test starts at 21, so the two together
    // pin the limit on both sides.
    for (u32 frames : {0u, 1u, 20u})
        for (SH2Fn fn : {p_stg_e::f_060E7B54, p_stg_e::f_060E7BC8}) {
            SCOPED_TRACE(frames);
            put32(kScreenFrames, frames);
            run(fn, 0);
            // Even the sound must stay out: an exit held off makes no recorded call, and the
            // checks below show that the mode bytes and the hand-over keep their reset values.
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(get8(kModeByte), 8u);
            EXPECT_EQ(get8(kModeByte + 1), 1u);
            EXPECT_EQ(get8(kFirstShip), 0x44u);
            EXPECT_EQ(get32(kStage), 0x11111111u);
            EXPECT_EQ(get32(kCategory), 0x22222222u);
        }
}

TEST_F(LeaveTest, each_exit_runs_in_full_past_the_quiet_frames) {
    struct Case {
        const char* name;
        SH2Fn fn;
        // The counts 0x80000000 and 0xFFFFFFFF would be negative in a signed compare and so fall
        // below the limit of 20; read unsigned they are far past it and the exit must run.
        u32 frames, sound, mode;
        std::vector<u32> order;
        // handed is what the top-score routine saw, after is what memory holds once the exit has
        // returned. The exit to mode 2 writes the category alone, so its ship and stage keep the
        // reset values 0x44 and 0x11111111.
        Seen handed, after;
    } const cases[] = {
        {"to play at 21",
         p_stg_e::f_060E7B54,
         21,
         0x8001,
         7,
         {kSound, kColourOffset, kFade, kTopDirectory, kLoadFile, kTopScore, kSaveRanking},
         {2, 0xFFFFFFFF, 0xFFFFFF85},
         {2, 0xFFFFFFFF, 0xFFFFFF85}},
        {"to play, counter compared unsigned",
         p_stg_e::f_060E7B54,
         0x80000000,
         0x8001,
         7,
         {kSound, kColourOffset, kFade, kTopDirectory, kLoadFile, kTopScore, kSaveRanking},
         {2, 0xFFFFFFFF, 0xFFFFFF85},
         {2, 0xFFFFFFFF, 0xFFFFFF85}},
        {"to mode 2 hands over the category first",
         p_stg_e::f_060E7BC8,
         21,
         0x8031,
         2,
         {kSound, kTopScore, kColourOffset, kFade, kTopDirectory, kLoadFile, kSaveRanking},
         {0x44, 0x11111111, 0xFFFFFF85},
         {0x44, 0x11111111, 0xFFFFFF85}},
        {"to mode 2, counter compared unsigned",
         p_stg_e::f_060E7BC8,
         0xFFFFFFFF,
         0x8031,
         2,
         {kSound, kTopScore, kColourOffset, kFade, kTopDirectory, kLoadFile, kSaveRanking},
         {0x44, 0x11111111, 0xFFFFFF85},
         {0x44, 0x11111111, 0xFFFFFF85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the log would still hold the previous case's calls and the order check
        // would fail, and the hand-over of one exit could pass for that of the next.
        reset();
        put32(kScreenFrames, c.frames);
        run(c.fn, 0);
        // Compares the whole list, so a recorded call that is missing, doubled or out of place
        // fails. In the exit to mode 2 the top-score call comes second, ahead of the fade and the
        // load; in the exit to play it comes sixth, after them.
        EXPECT_EQ(addresses(), c.order);
        EXPECT_EQ(calls_to(kSound).at(0).r4, c.sound);
        const Call offset = calls_to(kColourOffset).at(0);
        EXPECT_EQ(offset, (Call{kColourOffset, 0, 0xFF3F, 0, 0, 0}));
        const Call fade = calls_to(kFade).at(0);
        // The last two values are addresses six bytes apart, the second one taken from the last
        // field of the log entry.
        EXPECT_EQ(fade, (Call{kFade, 0, 1, 8, 0x060757F8, 0x060757FE}));
        const Call load = calls_to(kLoadFile).at(0);
        EXPECT_EQ(load.r4, 0x060696F0u);
        EXPECT_EQ(load.r5, 0x25E74000u);
        EXPECT_EQ(g_seen.ship, c.handed.ship);
        EXPECT_EQ(g_seen.stage, c.handed.stage);
        EXPECT_EQ(g_seen.category, c.handed.category);
        EXPECT_EQ(get8(kFirstShip), c.after.ship);
        EXPECT_EQ(get32(kStage), c.after.stage);
        EXPECT_EQ(get32(kCategory), c.after.category);
        EXPECT_EQ(get8(kModeByte), c.mode);
        // The second mode byte starts at 1, so 0 here proves that the exit clears it along with
        // setting the first.
        EXPECT_EQ(get8(kModeByte + 1), 0u);
        // The ship choice is copied to the hand-over, not moved: its own byte still holds 2.
        EXPECT_EQ(get8(kChoices), 2u);
    }
}

TEST_F(LeaveTest, the_mode_bytes_come_after_the_ranking_save) {
    put32(kScreenFrames, 100);
    u32 mode_at_save = 0;
    // The lambda below has no capture, so it reaches the local through this static pointer. The
    // pointer is good for this test's run alone, since it refers to a variable on this stack
    // frame.
    static u32* seen_mode;
    seen_mode = &mode_at_save;
    stand_in(kSaveRanking, [](SH2Context& c) {
        *seen_mode = get16(kModeByte);
        rts(c);
    });
    run(p_stg_e::f_060E7B54, 0);
    // Both mode bytes are read as one word, high byte first: 8 and 1 give 0x0801, still the reset
    // values while the ranking is saved. After the exit 7 and 0 give 0x0700. The zero that
    // mode_at_save starts with would fail here if the save were not called.
    EXPECT_EQ(mode_at_save, 0x0801u);
    EXPECT_EQ(get16(kModeByte), 0x0700u);
}

} // namespace
} // namespace stg_e_test
