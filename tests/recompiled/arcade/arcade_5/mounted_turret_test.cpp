// The mounted turret: its set-up and its failures, the gun's facing and aimed
// fire, the pause and the second form's life, and the hand-over at the end.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(100);
constexpr u32 kGun = 0x060C2000, kFrame = 0x060BB000, kProgress = 0x0608DBA4;
constexpr u32 kReserve = 0x0601562A, kLink = 0x060136A4, kPlace = 0x06013748, kClear = 0x060407FA;
constexpr u32 kCopyDraw = 0x06040DC8, kProjectSized = 0x0604B0A2, kPlaceRecord = 0x0604105C, kClamp = 0x06027A60;
constexpr u32 kHit = 0x06024826, kScore = 0x06026F26, kRelease = 0x06015792, kGroup = 0x06042974;
constexpr u32 kBreak = 0x0602EABA, kFollow = 0x06013728, kChoose = 0x0602E804, kDirection = 0x06031E14;
constexpr u32 kTurn = 0x0602E8B2, kFireCheck = 0x0604230C, kFire = 0x0602EFC0, kProject = 0x0600BEF8;
constexpr u32 kDraw = 0x0600E0C0, kOnScreen = 0x0604AE64, kEndSetUp = 0x060458D8, kHandOver = 0x06005F68;

// Drives one slot whose byte at +2 selects the phase: 0 set-up, 1 first form, 2 pause, 3 second
// form. A test writes slot fields and call answers, runs frame(), then checks memory and call
// order. An answer that was not chosen is 0, which here means no hit, on screen and fire refused.
// Table tests call SetUp() and TearDown() around each case so that it begins from the same state.
class Turret : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kReserve, kLink, kPlace, kClear, kCopyDraw, kProjectSized, kPlaceRecord, kHit, kScore, kRelease,
               kGroup, kBreak, kFollow, kChoose, kDirection, kFireCheck, kFire, kProject, kDraw, kOnScreen,
               kEndSetUp, kHandOver>();
        // These two compute their result from the arguments, because the handler goes on working
        // with what they return; the plain recorder would answer a fixed value.
        stand_in(kClamp, clamp_stand_in);
        stand_in(kTurn, turn_stand_in);
        // A successful reservation answers the gun's address; 0 is its failure.
        g_answers[kReserve] = kGun;
        put8(kSlot, 1);
        // Tests that start in a later phase skip the set-up, so the slot's pointer to the gun is
        // placed here.
        put32(kSlot + 188, kGun);
        put32(kSlot + 160, kFrame);
    }
    // The clamp and the turn as their callers rely on them.
    static void clamp_stand_in(SH2Context& ctx) {
        // The recorder loads r0 with the chosen answer, so the clamped value has to be written
        // after it.
        recorder<kClamp>(ctx);
        const i32 v = i32(ctx.r[4]);
        // r5 is the lower and r6 the upper limit. The comparison is signed: with limits above
        // zero, a value with its top bit set comes out as the lower one.
        ctx.r[0] = u32(v < i32(ctx.r[5]) ? i32(ctx.r[5]) : v > i32(ctx.r[6]) ? i32(ctx.r[6]) : v);
    }
    // Ignores the current heading in r4 and the speed in r6, so one frame is enough to reach the
    // target; the speed can be checked only in the recorded call.
    static void turn_stand_in(SH2Context& ctx) {
        recorder<kTurn>(ctx);
        ctx.r[0] = ctx.r[5]; // straight to the target
    }
    // Runs the handler once. The phase and counters live in the slot, so repeated calls advance
    // the same turret, while g_calls keeps growing until a test clears it.
    void frame() { handler(p_arcade_5::f_060E5AF0, kSlot); }
    std::vector<u32> calls() const { return order(); }
    const Call* first(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    // A first-form slot as the set-up leaves it, ready to fire at once.
    void first_form(u32 heading) {
        // The speed at +114 reaches the turn as r6, the screen height at +30 lies inside the
        // firing range, and the 5 at +151 is what the countdown at +150 is reloaded with after a
        // shot.
        put8(kSlot + 2, 1);
        put16(kSlot + 114, 0x400);
        put16(kGun + 78, heading);
        put16(kSlot + 30, 0);
        put8(kSlot + 151, 5);
        g_answers[kFireCheck] = 1;
    }
};

TEST_F(Turret, set_up_links_by_the_parameter_nibble_and_takes_two_draws) {
    struct Case {
        // Nibbles 0 to 5 have ids of their own; 6 and 15 fall back to 4. 0x1230 has the low nibble
        // 0 and gives 4 as well, so the upper digits play no part.
        u32 param, id;
    } cases[] = {{0, 4}, {1, 8}, {2, 16}, {3, 32}, {4, 1}, {5, 2}, {6, 4}, {0xFFFF, 4}, {0x1230, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        SetUp();
        put16(kSlot + 112, c.param);
        // Progress 0xFF picks entry 7 of the byte table (255 / 32) and entry 15 of the word table
        // (255 / 16, at byte offset 30).
        put32(kProgress, 0xFF);
        put8(0x060EFF70 + 7, 9);
        put16(0x060EFFE0 + 30, 44);
        put16(kSlot + 94, 0x8000);
        // The draws are cut to their low bits: 0xE5 leaves 5 for the countdown at +150 and 0x37
        // leaves 0x17 for the pause at +126. Upper bits are set on purpose, so a lost mask shows.
        g_randoms = {0xFFFFFFE5, 0x00000037};
        frame();
        EXPECT_EQ(first(kLink)->r5, c.id);
        EXPECT_EQ(get8(kSlot), 0xC9u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kGun + 78), 0x8000u);
        EXPECT_EQ(get8(kSlot + 151), 9u);
        EXPECT_EQ(get8(kSlot + 150), 5u);
        EXPECT_EQ(get16(kSlot + 126), 0x17u);
        EXPECT_EQ(get16(kSlot + 146), 44u);
        EXPECT_EQ(get16(kSlot + 114), 0x100u) << "a negative direction turns slowest";
        EXPECT_EQ(get32(0x060CC264), 1u);
        // The order of the draws decides which value goes to which field, so the call between them
        // is pinned too.
        EXPECT_EQ(calls(), (std::vector<u32>{kReserve, kLink, kPlace, kClear, kCopyDraw, kProjectSized, kRandom,
                                             kPlaceRecord, kRandom, kClamp}));
        EXPECT_EQ(first(kCopyDraw)->r6, 0x060F01D4u);
        EXPECT_EQ(get32(kSlot + 108), 0x060F01D0u);
        TearDown();
    }
}

TEST_F(Turret, a_failed_reservation_or_link_frees_the_slot_without_a_draw) {
    // The two steps signal failure differently: the reservation by 0, the link by -1. A failed
    // reservation must stop before the link is tried, hence one call against two.
    for (bool link_fails : {false, true}) {
        SCOPED_TRACE(link_fails);
        SetUp();
        if (link_fails) g_answers[kLink] = 0xFFFFFFFF;
        else g_answers[kReserve] = 0;
        put8(0x060EE010, 0x77);
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
        EXPECT_EQ(count(kRandom), 0u);
        EXPECT_EQ(count(kRelease), 0u) << "a reserved record stays reserved";
        EXPECT_EQ(get32(0x060CC264), 0u);
        EXPECT_EQ(calls().size(), link_fails ? 2u : 1u);
        // This address lies in the handler's own stack frame, whose bytes can still be read after
        // it has returned.
        EXPECT_EQ(get8(kStack - 32 - 76 + 28), 0x77u) << "the lists are copied on every run";
        TearDown();
    }
}

TEST_F(Turret, the_gun_shows_its_heading_as_one_of_32_patterns) {
    struct Case {
        // The pairs sit on both sides of the band edges. Bands are 0x800 wide, with edges at 0x400
        // + n * 0x800 in the lower half and 0x8500 + n * 0x800 in the upper. The bands around 0
        // and 0x8000 differ: pattern 1 spans 0xF500 to 0x03FF, 17 ends at 0x7FFF and 18 at 0x84FF.
        u32 heading, pattern;
    } cases[] = {{0x0000, 1},  {0x03FF, 1},  {0xF500, 1},  {0xFFFF, 1},  {0x0400, 2},  {0x0BFF, 2},
                 {0x7400, 16}, {0x7BFF, 16}, {0x7C00, 17}, {0x7FFF, 17}, {0x8000, 18}, {0x84FF, 18},
                 {0x8500, 19}, {0xED00, 32}, {0xF4FF, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SetUp();
        first_form(c.heading);
        put16(kSlot + 90, 1); // locked: the heading stays
        frame();
        EXPECT_EQ(get16(kGun + 78), c.heading);
        EXPECT_EQ(get16(kGun + 4), c.pattern);
        // The slot's direction follows the pattern, not the exact heading: pattern 19 gives 18 *
        // 0x800 = 0x9000.
        EXPECT_EQ(get16(kSlot + 94), ((c.pattern - 1) << 11) & 0xFFFF);
        EXPECT_EQ(count(kTurn), 0u);
        TearDown();
    }
}

TEST_F(Turret, aims_at_the_chosen_player_turns_and_fires_when_aligned) {
    first_form(0x0100);
    // Two shots are already counted and the table word sets the burst length to 3, so the shot of
    // this frame completes it and starts the pause of 60.
    put16(kSlot + 124, 2);
    put16(0x060EE070, 3);
    put32(kGun + 36, 0x00100000);
    put32(kGun + 40, 0x00200000);
    // Player records are 12 bytes apart with x at +0 and y at +4; the answer 1 of kChoose selects
    // the second.
    put32(0x060BD9CC + 12 + 0, 0x00500000);
    put32(0x060BD9CC + 12 + 4, 0x00700000);
    put32(0x060EE050, 0x00400000);
    g_answers[kChoose] = 1;
    g_answers[kDirection] = 0xFFFFFF02; // +2/256 turn in its low byte
    put32(kSlot + 60, 0x00100000);
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kHit, kFollow, kPlaceRecord, kChoose, kDirection, kTurn, kFireCheck, kFire,
                                         kProject, kDraw}));
    // The x distance is 0x50 - 0x10 less 2 whole units in 16.16 fixed point; the y distance, 0x70
    // - 0x20, is passed unchanged.
    EXPECT_EQ(first(kDirection)->r4, 0x00500000u - 0x00100000u - 0x20000u);
    EXPECT_EQ(first(kDirection)->r5, 0x00500000u);
    EXPECT_EQ(first(kTurn)->r4, 0x100u);
    EXPECT_EQ(first(kTurn)->r5, 0x200u);
    EXPECT_EQ(first(kTurn)->r6, 0x400u);
    EXPECT_EQ(first(kFireCheck)->r5, 0x00400000u);
    EXPECT_EQ(first(kFire)->r7, 0x100u);
    EXPECT_EQ(first(kFire)->r6, 0u) << "burst angle of pattern 1";
    EXPECT_EQ(get16(kSlot + 124), 0u) << "the third shot ends the burst";
    EXPECT_EQ(get16(kSlot + 126), 60u);
    EXPECT_EQ(get8(kSlot + 150), 5u);
    EXPECT_EQ(first(kDraw)->r4, kGun);
    // Drawn 4 units below the slot's value at +60: 0x10 - 4 = 0x0C.
    EXPECT_EQ(first(kDraw)->r5, 0x000C0000u);
    EXPECT_EQ(first(kProject)->r4, kSlot + 16);
}

TEST_F(Turret, the_aimed_fire_check_stops_at_its_first_failing_test) {
    struct Case {
        const char* what;
        // target_a is in 256ths of a turn and becomes the high byte of the heading: 2 means 0x200.
        // The distance to the gun's heading must be below 0x200, so heading 0 just misses and
        // heading 1 just passes. It is taken without wrapping: 0x8000 against 0x7F80 is 0x80 apart
        // on the circle, yet does not count as aligned.
        u32 pause, screen_y, countdown, lock, target_a, heading;
        u32 pause_after, countdown_after;
        bool checked, fired;
    } cases[] = {
        {"pause running", 2, 0, 0, 0, 0, 0, 1, 0, false, false},
        {"pause ends now", 1, 0, 0, 0, 0, 0, 0, 5, true, true},
        {"too low", 0, 56, 0, 0, 0, 0, 0, 0, false, false},
        {"countdown", 0, 55, 3, 0, 0, 0, 0, 2, false, false},
        {"not aligned", 0, 0, 0, 1, 2, 0, 0, 0, false, false},
        {"just aligned", 0, 0, 0, 1, 2, 0x0001, 0, 5, true, true},
        {"no wrap", 0, 0, 0, 1, 0x80, 0x7F80, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        first_form(c.heading);
        put16(kSlot + 126, c.pause);
        put16(kSlot + 30, c.screen_y);
        put8(kSlot + 150, c.countdown);
        // With the lock set the gun keeps its heading, so the distance under test is not closed by
        // the turn.
        put16(kSlot + 90, c.lock);
        g_answers[kDirection] = c.target_a;
        frame();
        EXPECT_EQ(get16(kSlot + 126), c.pause_after);
        EXPECT_EQ(get8(kSlot + 150), c.countdown_after);
        EXPECT_EQ(count(kFireCheck), c.checked ? 1u : 0u);
        EXPECT_EQ(count(kFire), c.fired ? 1u : 0u);
        TearDown();
    }
}

TEST_F(Turret, destroyed_first_form_scores_breaks_and_pauses) {
    first_form(0);
    // A hit answer of -1 means destroyed. The slot itself lives on and moves to phase 2; there is
    // no draw in this frame.
    g_answers[kHit] = 0xFFFFFFFF;
    g_answers[kBreak] = slot_at(330);
    // Progress 64 picks entry 2 (64 / 32), which loads both the reload value and the running
    // countdown.
    put32(kProgress, 64);
    put8(0x060EFF78 + 2, 12);
    put16(slot_at(330) + 94, 0x1234);
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kHit, kScore, kRelease, kGroup, kBreak}));
    EXPECT_EQ(first(kScore)->r5, 2000u);
    EXPECT_EQ(first(kGroup)->r5, 3u);
    EXPECT_EQ(first(kBreak)->r6, 0x140u);
    EXPECT_EQ(first(kBreak)->r7, 64u);
    EXPECT_EQ(get16(slot_at(330) + 94), 0u);
    EXPECT_EQ(get32(slot_at(330) + 160), kFrame);
    EXPECT_EQ(get8(kSlot + 151), 12u);
    EXPECT_EQ(get8(kSlot + 150), 12u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

TEST_F(Turret, leaves_below_256_in_the_first_form_and_the_pause) {
    for (u32 phase : {1u, 2u}) {
        SCOPED_TRACE(phase);
        SetUp();
        first_form(0);
        put8(kSlot + 2, phase);
        // One step of 1/65536 beyond 256, the smallest value past the limit.
        put32(kSlot + 56, 0x01000001);
        put16(kSlot + 30, 100);
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(count(kRelease), 1u);
        EXPECT_EQ(count(kDraw), 0u);
        TearDown();
    }
}

TEST_F(Turret, pause_then_second_form_lives_90_frames_after_coming_on_screen) {
    put8(kSlot + 2, 2);
    // From 14 the first frame stays in the pause and the second ends it.
    put16(kSlot + 122, 14);
    put16(kSlot + 30, 100); // never fires
    put8(kSlot + 16, 20);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 146), 7u);
    EXPECT_EQ(get16(kSlot + 122), 90u);
    EXPECT_EQ(get16(kSlot + 112), 0u);

    // Until the slot has been on screen once, the flag at +112 stays 0 and the 90 frames do not
    // run.
    g_answers[kOnScreen] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get16(kSlot + 112), 0u) << "off screen: no countdown";
    EXPECT_EQ(get16(kSlot + 122), 90u);
    g_answers[kOnScreen] = 0;
    g_calls.clear();
    frame();
    EXPECT_EQ(get16(kSlot + 112), 1u);
    EXPECT_EQ(first(kOnScreen)->r5, 20u);
    // The frame that set the flag and these 89 pass without a hand-over; the next frame makes it.
    for (int k = 1; k < 90; k++) {
        frame();
        ASSERT_EQ(count(kHandOver), 0u) << k;
    }
    put32(0x06075580 + 4 * 5, 0x06031234);
    // 0x0D keeps its low three bits, 5, and so selects the pointer written at entry 5.
    g_randoms = {0x0D};
    g_calls.clear();
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kHit, kEndSetUp, kRandom, kHandOver}));
    EXPECT_EQ(first(kEndSetUp)->r5, 0x060F12F8u);
    EXPECT_EQ(first(kHandOver)->r4, 0x06031234u);
    EXPECT_EQ(first(kHandOver)->r5, kSlot);
    EXPECT_EQ(get32(0x060CC268), 1u);
}

TEST_F(Turret, the_second_form_fires_in_a_random_direction_and_scores_when_destroyed) {
    put8(kSlot + 2, 3);
    put16(kSlot + 112, 1);
    put16(kSlot + 122, 50);
    // A countdown of 1 reaches 0 in this frame, so the shot is due at once and the 4 at +151 is
    // reloaded.
    put8(kSlot + 150, 1);
    put8(kSlot + 151, 4);
    put32(kSlot + 60, 0x00040000);
    g_answers[kFireCheck] = 1;
    g_randoms = {0x12345678};
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kHit, kFollow, kFireCheck, kRandom, kFire, kDraw}));
    // Only the low byte of the draw is cleared, so the direction moves in steps of 1/256 turn.
    EXPECT_EQ(first(kFire)->r6, 0x12345600u);
    EXPECT_EQ(first(kFire)->r7, 0x100u);
    EXPECT_EQ(first(kFire)->r5, kStack - 32 - 76 + 28 + 24);
    EXPECT_EQ(first(kDraw)->r4, kSlot + 16);
    EXPECT_EQ(first(kDraw)->r5, 0u);
    EXPECT_EQ(get8(kSlot + 150), 4u);
    EXPECT_EQ(get16(kSlot + 122), 49u);

    g_calls.clear();
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    // The same ending as when the life runs out, with the score added in front.
    EXPECT_EQ(calls(), (std::vector<u32>{kHit, kScore, kEndSetUp, kRandom, kHandOver}));
    EXPECT_EQ(first(kScore)->r5, 20000u);
}

} // namespace
