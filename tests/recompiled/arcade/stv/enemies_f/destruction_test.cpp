// The destruction set-up from a destruction_record, the offset emitter at
// the second frame plane, and the falling and scattered-burst wrecks: their
// set-ups, endings and hand-overs, trail puffs, bursts and the drawing of
// their record runs.
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kRandom = 0x06058176, kSpawner = 0x0602826E, kTurnedOffset = 0x06042402;
constexpr u32 kPattern = 0x06042974, kList = 0x0602EABA, kSpawnAt = 0x0602EC96, kCells = 0x06026BD0;
constexpr u32 kSelector = 0x06044F0A, kFollow = 0x06042232, kMove2 = 0x06014412, kMove3 = 0x06014380;
constexpr u32 kScroll = 0x060277D4, kScroll8 = 0x0604A3DC, kStep = 0x0601417A, kRelease = 0x06015792;
constexpr u32 kLayout = 0x06040E2C, kLayoutTurned = 0x06040E88, kPartAt = 0x0604105C, kViewOf = 0x06040AD0;
constexpr u32 kViews = 0x06040B68, kOwnView = 0x0604086A;
constexpr u32 kDraw = 0x0600E352, kDraw2 = 0x0600E63A, kFlatDraw = 0x0600ECAA;
constexpr u32 kDescriptionRecord = 0x060F7000, kGameFlags = 0x060BD9A0;
constexpr u32 kFinalBurst = 0x060484EE, kBreakUpBurst = 0x060485A0;
const u32 kWreck = enemies_test::slot(60), kKid = enemies_test::slot(330);

struct Answer {
    static inline u32 cells = 0xFFFFFFFF;
};
template <u32 Target, u32* Value> void fixed(SH2Context& ctx) {
    log_call(Target, ctx);
    ctx.r[0] = *Value;
    rts(ctx);
}

class Destruction : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        // The static answer outlives each fixture object, so it is put back here to the value that
        // ends no wreck.
        Answer::cells = 0xFFFFFFFF;
        for (auto [target, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kRandom, per_target<kRandom>},     {kSpawner, per_target<kSpawner>},
                 {kTurnedOffset, per_target<kTurnedOffset>}, {kPattern, per_target<kPattern>},
                 {kList, per_target<kList>},         {kSpawnAt, per_target<kSpawnAt>},
                 {kSelector, per_target<kSelector>}, {kFollow, per_target<kFollow>},
                 {kMove2, per_target<kMove2>},       {kMove3, per_target<kMove3>},
                 {kScroll, per_target<kScroll>},     {kScroll8, per_target<kScroll8>},
                 {kStep, per_target<kStep>},         {kRelease, per_target<kRelease>},
                 {kLayout, per_target<kLayout>},     {kLayoutTurned, per_target<kLayoutTurned>},
                 {kPartAt, per_target<kPartAt>},     {kViewOf, per_target<kViewOf>},
                 {kViews, per_target<kViews>},       {kOwnView, per_target<kOwnView>},
                 {kDraw, per_target<kDraw>},         {kDraw2, per_target<kDraw2>},
                 {kFlatDraw, per_target<kFlatDraw>}})
            stand_in(target, fn);
        stand_in(kCells, fixed<kCells, &Answer::cells>);
        put32(kLinkedEntryPointer, entry_at(1));
        put32(kSecondFrameEntry, entry_at(2));
        // In 16.16 the linked entry lies at -256.0 and the second frame entry at 16.0. The wreck's
        // starting depth of 64.0 from install is far above the first, so the depth ending happens
        // only when a test moves the wreck there.
        put32(entry_at(1) + entry::kDepth, 0xFF000000);
        put32(entry_at(2) + entry::kDepth, 0x00100000);
    }
    // Five words fill bytes 0 to 9, the parts byte follows at 10 and the layout longword at 12;
    // byte 11 keeps what it held. The scattered handler reads some fields differently: there
    // timing is the number of bursts and parts the wait between them.
    static void record(u16 flags, u16 timing, u16 range, u16 offsets, u16 speed, u8 parts, u32 layout = 0) {
        put_words(kDescriptionRecord, {flags, timing, range, offsets, speed});
        put8(kDescriptionRecord + 10, parts);
        put32(kDescriptionRecord + 12, layout);
    }
    // The wreck loaded from the record and activated with the handler.
    void install(u32 handler, u8 spawn_index = 0xFF) {
        // The set-up draws a random number even when the speed word asks for none. An answer of 0
        // leaves the timing word as the record gives it, so 0x1000 is a countdown of exactly 16.
        g_by_target[kRandom] = {0};
        run_kit(f_060458D8, kWreck, kDescriptionRecord, spawn_index);
        // The set-up leaves 0xFF in the slot's first byte, so the active mark has to be written
        // after it.
        put8(kWreck, 1);
        put32(kWreck + 4, handler);
        put8(kWreck + part::kPhase, 1);
        put32(kWreck + part::kZ, 0x00400000);
        put8(kWreck + part::kRecordCount, 10);
        put32(kWreck + part::kRecordRun, kRun);
        g_calls.clear();
    }
    // The result is the handler longword after the call. It equals the handler that ran unless the
    // wreck was handed over.
    u32 frame(SH2Fn fn) {
        g_calls.clear();
        run_kit(fn, kWreck);
        return get32(kWreck + 4);
    }
};

// The second random draw happens only for a speed word with its top bit set. Such a word is
// replaced: 0x8000 with a draw of 5 becomes 2, and 0xFFFF with a draw of 7 becomes 0x8000. The
// timing 0xFF10 keeps its low byte 0x10 while a draw of 3 makes its high byte 2.
TEST_F(Destruction, SetUpFromRecord) {
    struct Case {
        u16 timing, speed;
        std::initializer_list<u32> draws;
        u32 timing_after, speed_after;
        size_t draw_count;
    } cases[] = {
        {0xFF10, 0x0005, {3}, 0x0210, 5, 1},
        {0x0000, 0x8000, {0, 5}, 0x0000, 2, 2},
        {0x0000, 0xFFFF, {0, 7}, 0x0000, 0x8000, 2},
        {0x0000, 0x8005, {0, 3}, 0x0000, 5, 2},
    };
    for (const Case& c : cases) {
        record(0x4321, c.timing, 0x1234, 0x0506, c.speed, 0x5A);
        // The fields start with non-zero values, so the checks below can tell a written or cleared
        // field from an untouched one. The heading 0x12F7, for instance, must lose just its low
        // byte.
        put16(kWreck + part::kHeading, 0x12F7);
        put16(kWreck + part::kColour, 0x7777);
        put16(kWreck + part::kSavedColour, 0x0123);
        put32(kWreck + 12, 0x99);
        put8(kWreck + part::kScoreFlags, 0x33);
        put8(kWreck + part::kHitMask, 0x45);
        g_by_target[kRandom] = c.draws;
        g_calls.clear();
        // Called directly, since install takes a byte: the index 0x1FF shows that only its low
        // byte 0xFF is stored.
        run_kit(f_060458D8, kWreck, kDescriptionRecord, 0x1FF);
        EXPECT_EQ(get16(kWreck + part::kWord114), c.timing_after) << std::hex << c.speed;
        EXPECT_EQ(get16(kWreck + part::kWord124), c.speed_after) << std::hex << c.speed;
        EXPECT_EQ(calls_of(kRandom).size(), c.draw_count);
        EXPECT_EQ(get16(kWreck + part::kSpawnWord), 0x4321u);
        EXPECT_EQ(get16(kWreck + part::kAttachIndex), 0x1234u);
        EXPECT_EQ(get16(kWreck + part::kWord122), 0x0506u);
        EXPECT_EQ(get8(kWreck + 0x97), 0x5Au);
        EXPECT_EQ(get32(kWreck + 12), 0u);
        EXPECT_EQ(get16(kWreck + 0x8C), 0u);
        EXPECT_EQ(get8(kWreck + 18), 0xFFu);
        EXPECT_EQ(get16(kWreck + part::kHeading), 0x1200u);
        EXPECT_EQ(get32(kWreck + 0x88), kDescriptionRecord);
        EXPECT_EQ(get16(kWreck + part::kColour), 0x0123u);
        EXPECT_EQ(get8(kWreck), 0xFFu);
        // Joined with OR, the two bytes give 0 only if both were cleared.
        EXPECT_EQ(get8(kWreck + part::kScoreFlags) | get8(kWreck + part::kHitMask), 0u);
    }
    // A non-zero layout longword turns the word at 0x8C from 0 to 1.
    record(0, 0, 0, 0, 0, 0, 0x060F8000);
    run_kit(f_060458D8, kWreck, kDescriptionRecord, 0);
    EXPECT_EQ(get16(kWreck + 0x8C), 1u);
    EXPECT_EQ(get8(kWreck + 18), 0u);
}

// The result tells three outcomes apart: 0 means something was emitted, 1 that the position or
// side gives no cause to emit, and -1 that the wait is still running or no slot was free.
TEST_F(Destruction, OffsetEmitterModes) {
    constexpr u32 kCounter = kValue, kSide = kOther, kRecord = 0x060F7100;
    put16(kWreck + part::kHeading, 0x4000);
    auto emit = [&](u32 z, u32 mode) {
        // z is an offset from the second frame plane, whose depth is 16.0, so its sign is the side
        // of the plane the wreck is on.
        put32(kWreck + part::kZ, 0x00100000 + z);
        put16(kRecord + 28, mode);
        put16(kRecord + 30, 0x0ABC);
        g_by_target[kSpawner] = {kKid};
        g_calls.clear();
        return run_kit(f_0604560A, kWreck, kCounter, kRecord, kSide, {0x0003FFFE});
    };
    // Crossing mode: the first call records the side, a change emits at once.
    put16(kCounter, 5);
    put16(kSide, 0);
    EXPECT_EQ(emit(0x10000, 0x11), 1u);
    EXPECT_EQ(get16(kSide), 1u);
    EXPECT_EQ(get16(kCounter), 0xFFFFu);
    EXPECT_EQ(emit(0xFFFF0000, 0x11), 0u);
    EXPECT_EQ(get16(kSide), 0xFFFFu);
    EXPECT_EQ(get16(kKid + part::kWord114), 1u);
    EXPECT_EQ(get16(kKid + part::kSpawnWord), 0x0ABCu);
    EXPECT_EQ(get16(kKid + part::kExtraX), 0xFFu);
    auto turn = calls_of(kTurnedOffset);
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0].r4, kKid + part::kX);
    EXPECT_EQ(turn[0].r5, 0x4000u);
    // The stack argument 0x0003FFFE is 16.16 and is cut to its whole part: 3, not rounded up to 4.
    EXPECT_EQ(turn[0].r6, 3u);
    EXPECT_EQ(emit(0xFFFF0000, 0x11), 1u); // the same side again

    // Range mode: at once after -1, then every sixteenth call.
    put16(kSide, 0);
    put16(kCounter, 0xFFFF);
    EXPECT_EQ(emit(0x00180000, 2), 0u);
    for (int n = 0; n < 15; n++)
        EXPECT_EQ(emit(0x00180000, 2), 0xFFFFFFFFu);
    EXPECT_EQ(emit(0x00180000, 2), 0u);
    // The range runs from the plane up to 32.0 above it. One unit beyond either end gives 1 and
    // sets the counter back to -1, so coming back into range emits at once.
    for (u32 z : {0x00200001u, 0xFFFFFFFFu}) {
        EXPECT_EQ(emit(z, 2), 1u) << std::hex << z;
        EXPECT_EQ(get16(kCounter), 0xFFFFu);
    }
    put16(kCounter, 4);
    EXPECT_EQ(emit(0x00010001, 2), 0u); // low half 1: at once
    // This emission counts the counter on from 4 to 5 and does not restart the wait.
    EXPECT_EQ(get16(kCounter), 5u);
    // At the plane: the sign's division by zero gives 0, which emits.
    put16(kSide, 1);
    EXPECT_EQ(emit(0, 2), 0u);
    ASSERT_EQ(calls_of(enemies_entry::kDivide).size(), 1u);
    EXPECT_EQ(calls_of(enemies_entry::kDivide)[0].r5, 0u);
    // The forced side word emits every call; no free slot gives -1.
    put16(kSide, 0xFF);
    // 80.0 lies outside the range used above, so this emission comes from the side word alone.
    EXPECT_EQ(emit(0x00500000, 1), 0u);
    g_by_target[kSpawner] = {};
    put16(kRecord + 28, 1);
    g_calls.clear();
    // Called without the helper, which would hand the spawner a free slot again. The side word
    // stays 0xFF even though nothing was emitted.
    EXPECT_EQ(run_kit(f_0604560A, kWreck, kCounter, kRecord, kSide, {0}), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kSide), 0xFFu);
}

// One frame does both the set-up and the first step of the fall, so the values checked are those
// after one count and one move.
TEST_F(Destruction, FallingWreckSetUpAndFirstFrame) {
    record(0x0207, 0x0310, 0x1234, 0, 2, 0x5A);
    install(0x06045990);
    g_by_target[kList] = {kKid};
    put32(kKid + part::kZ, 0x00010000);
    put32(kWreck + part::kDescription, 0x060C1000);
    frame(f_06045990);
    EXPECT_EQ(get8(kWreck + part::kPhase), 2u);
    EXPECT_EQ(get32(kWreck + 0x84), 0x06049A98u);
    EXPECT_EQ(get32(0x06075908), 0x06049A98u);
    // The piece returned by the list call is moved from 1.0 to 3.0 and takes over the wreck's
    // description.
    EXPECT_EQ(get32(kKid + part::kZ), 0x00030000u);
    EXPECT_EQ(get32(kKid + part::kDescription), 0x060C1000u);
    EXPECT_EQ(calls_of(kPattern)[0].r5, 2u);
    EXPECT_EQ(get16(kWreck + part::kWord114), 2u); // countdown 3, counted once
    EXPECT_EQ(get16(kWreck + 122), 1u);
    EXPECT_EQ(get16(kWreck + 124), 3u);
    EXPECT_EQ(get16(kWreck + 126), 3u);
    EXPECT_EQ(get16(kWreck + 0x80), 7u);
    // Of the parts byte 0x5A the high nibble 5 is kept here.
    EXPECT_EQ(get8(kWreck + 0x97), 5u);
    for (u32 i : {1u, 2u, 3u, 6u, 5u})
        EXPECT_EQ(get16(kRun + run::kBytes * i + run::kSizeWord), 0x180u) << i;
    EXPECT_EQ(get16(kRun + run::kBytes * 4 + run::kDrawFlags), 0x80u);
    // The fall: z by the speed word, then the pull.
    EXPECT_EQ(get32(kWreck + part::kZ), 0x00420000u);
    // The speed word 2 is a velocity of 2.0. The move uses it whole, taking z from 64.0 to 66.0,
    // and the pull is taken off afterwards; the other order would leave z short of 66.0.
    EXPECT_EQ(get32(kWreck + part::kVelocityZ), 0x00020000u - 0x1F5C);
    EXPECT_TRUE(calls_of(kSelector).empty()); // spawn index 0xFF
    // Record run: follows its entry (form 7), one part and one view placed.
    EXPECT_EQ(calls_of(kFollow).size(), 1u);
    ASSERT_EQ(calls_of(kPartAt).size(), 1u);
    EXPECT_EQ(calls_of(kPartAt)[0].r5, 3u);
    ASSERT_EQ(calls_of(kViewOf).size(), 1u);
    EXPECT_EQ(calls_of(kViewOf)[0].r5 & 0xFFFF, 0x8001u);
    EXPECT_EQ(calls_of(kOwnView)[0].r5 & 0xFFFF, 0x8005u);
    auto draws = calls_of(kDraw);
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws[0].r4, kRun + run::kBytes * 1);
    EXPECT_EQ(draws[2].r4, kRun + run::kBytes * 5);
    // The wreck's own sprite is drawn fourth, between records of its run, so the draw order has to
    // be kept as well as the count.
    EXPECT_EQ(draws[3].r4, kWreck + 16);
    EXPECT_EQ(draws[7].r4, kRun + run::kBytes * 6);
}

// Each case ends in its very first frame, or shows that it does not. A timing of 0x1000 gives a
// countdown of 16, which keeps the countdown from hiding the ending under test. Only the
// countdown's ending makes a second pattern call; the first belongs to the set-up.
TEST_F(Destruction, FallingWreckEndings) {
    struct Case {
        u16 flags, timing;
        u32 game_flags, cells, z, handler;
        size_t patterns;
    } cases[] = {
        {0x0100, 0x0100, 0, 0xFFFFFFFF, 0x00400000, kFinalBurst, 2},   // countdown 1
        {0x0100, 0x1000, 0x200, 0xFFFFFFFF, 0x00400000, kFinalBurst, 1}, // game flags
        {0x0100, 0x1000, 0, 0, 0x00400000, kFinalBurst, 1},            // a map cell
        {0x0100, 0x1000, 0, 0xFFFFFFFF, 0xFF000000, kBreakUpBurst, 1},  // the depth
        {0x8100, 0x1000, 0, 0xFFFFFFFF, 0xFF000000, 0x06045990, 1},     // no depth ending
    };
    for (const Case& c : cases) {
        record(c.flags, c.timing, 0, 0, 0, 0);
        install(0x06045990);
        // Has to follow install, which puts the depth back to 64.0.
        put32(kWreck + part::kZ, c.z);
        put16(kGameFlags, c.game_flags);
        Answer::cells = c.cells;
        EXPECT_EQ(frame(f_06045990), c.handler) << std::hex << c.flags << " " << c.timing;
        EXPECT_EQ(calls_of(kPattern).size(), c.patterns);
        if (c.handler != 0x06045990) {
            EXPECT_EQ(get8(kWreck), 1u);
            // The slot stays active and its phase returns to 1, the value a handler's set-up
            // starts from. The frame of the hand-over draws nothing.
            EXPECT_EQ(get8(kWreck + part::kPhase), 1u);
            EXPECT_TRUE(calls_of(kDraw).empty());
        }
    }
    put16(kGameFlags, 0);
}

TEST_F(Destruction, FallingWreckTrailEmissionAndPlainPath) {
    record(0x0003, 0x1000, 0, 0, 0, 0);
    // Fills the pointer with index 2, matching the spawn index given to install. An index of 0xFF
    // would leave the selector uncalled.
    put32(0x06072AB8 + 4 * 2, 0x060F7200);
    for (u32 i = 0; i < 9; i++)
        put32(0x060F7200 + 4 * i, 0x1000 + i);
    install(0x06045990, 2);
    put8(kWreck + part::kRecordCount, 0); // no record run: the plain path
    put16(kWreck + part::kHeading, 0x2000);
    // The countdown starts at 16 and loses one each frame, so it reaches 8 in the eighth. The log
    // then holds that frame alone.
    for (int n = 0; n < 8; n++)
        frame(f_06045990);
    // The countdown read 8 in this call: a trail puff behind the wreck.
    ASSERT_EQ(calls_of(kSpawnAt).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnAt)[0].r4, 0x0602B954u);
    auto emit = calls_of(kSelector);
    ASSERT_EQ(emit.size(), 1u);
    EXPECT_EQ(emit[0].r5, 0u);
    EXPECT_EQ(emit[0].r6, kWreck + 88);
    // Plain path: z moved in the fall and again by the three-axis move.
    EXPECT_EQ(calls_of(kMove3).size(), 1u);
    EXPECT_EQ(calls_of(kDraw).size(), 1u);
    EXPECT_TRUE(calls_of(kScroll).empty()); // only without the fall
}

// Flag 0x0010 picks the second draw variant, and 0x1000 added to it the flat one. The sum of the
// three counts shows that no other variant was called as well.
TEST_F(Destruction, FallingWreckDrawChoice) {
    struct Case {
        u16 flags;
        u32 target;
    } cases[] = {{0x0000, kDraw}, {0x0010, kDraw2}, {0x1010, kFlatDraw}};
    for (const Case& c : cases) {
        record(c.flags, 0x1000, 0, 0, 0, 0);
        install(0x06045990);
        put8(kWreck + part::kRecordCount, 0);
        frame(f_06045990); // the plain path's one draw (the second variant by the closing jump)
        ASSERT_EQ(calls_of(c.target).size(), 1u) << std::hex << c.flags;
        EXPECT_EQ(calls_of(c.target)[0].r4, kWreck + 16);
        EXPECT_EQ(calls_of(kDraw).size() + calls_of(kDraw2).size() + calls_of(kFlatDraw).size(), 1u);
    }
}

// A burst comes every interval + 1 calls, and the ending one such wait after the last burst, at
// call (interval + 1) * (count + 1). With interval 2 and count 2 the bursts fall in calls 3 and 6
// and the ending in call 9; a count of 0 ends in the first call.
TEST_F(Destruction, ScatteredBurstsAndEnding) {
    struct Case {
        u8 interval;
        u16 count;
        std::vector<int> bursts; // calls with a burst
        int ending;
    } cases[] = {{0, 0, {}, 1}, {0, 3, {1, 2, 3}, 4}, {2, 2, {3, 6}, 9}};
    for (const Case& c : cases) {
        record(0x0301, c.count, 0x0000, 0xFF80, 0, c.interval);
        install(0x060461F0);
        std::vector<int> seen;
        int ended = 0;
        // Twelve calls leave room for the latest ending, at 9. If none came, ended would stay 0
        // and fail the check.
        for (int n = 1; n <= 12 && ended == 0; n++) {
            g_by_target[kSpawner] = {kKid};
            if (frame(f_060461F0) == kFinalBurst) ended = n;
            if (!calls_of(kSpawner).empty()) seen.push_back(n);
            if (n == 1) {
                EXPECT_EQ(calls_of(kList).size(), 1u);
                // The offsets word 0xFF80 is split into unsigned bytes and made 16.16: 255.0 and
                // 128.0. Sign extension would give negative values here.
                EXPECT_EQ(get32(0x06075934), 0x00FF0000u);
                EXPECT_EQ(get32(0x06075938), 0x00800000u);
            }
        }
        EXPECT_EQ(seen, c.bursts) << int(c.interval) << " " << c.count;
        EXPECT_EQ(ended, c.ending) << int(c.interval) << " " << c.count;
    }
    EXPECT_EQ(get32(0x06075940), 0x060290B0u);
}

TEST_F(Destruction, ScatteredMotionAndPlainEnd) {
    // Five bursts with an interval of 3 keep the wreck in its bursting phase through both frames
    // below, so neither can reach the final ending.
    record(0x0003, 0x0005, 0, 0, 0, 0x03);
    install(0x060461F0);
    frame(f_060461F0);
    ASSERT_EQ(calls_of(kScroll8).size(), 1u); // form 3 while bursting: an eighth
    EXPECT_EQ(calls_of(kScroll8)[0].r5, 3u);
    EXPECT_EQ(calls_of(kMove2).size(), 1u);
    // Without a record run the sprite animates; a negative step frees it.
    put8(kWreck + part::kRecordCount, 0);
    g_by_target[kStep] = {0x80000000};
    // Freeing clears the active byte and calls the release routine, but leaves the handler
    // longword as it was, so the returned address alone does not show that the wreck is gone.
    EXPECT_EQ(frame(f_060461F0), 0x060461F0u);
    EXPECT_EQ(get8(kWreck), 0u);
    EXPECT_EQ(calls_of(kRelease).size(), 1u);
    EXPECT_TRUE(calls_of(kDraw).empty());
    // At the current entry's depth: the depth ending before any burst.
    install(0x060461F0);
    put32(kWreck + part::kZ, 0xFF000000);
    // Reaching the linked entry's depth leads to the final burst here, where the falling wreck
    // goes to the break-up burst.
    EXPECT_EQ(frame(f_060461F0), kFinalBurst);
    EXPECT_TRUE(calls_of(kSpawner).empty());
}

} // namespace
} // namespace kit_test
