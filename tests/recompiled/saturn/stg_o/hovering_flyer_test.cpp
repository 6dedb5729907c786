// The hovering flyer: its set-up and failed links, the wait to appear and
// the exit line, the body cycle's moving ticks and decisions, the gun part's
// countdown, range wait, cycle and two aimed lists, and its destruction.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// The constants from here to kGun are addresses in the emulated memory. SetUp fills the tables and
// counters with made-up values, so the results do not depend on the game's own data.
constexpr u32 kListA = 0x060ED888, kListB = 0x060ED8C4, kSteps = 0x060ED8E8;
constexpr u32 kBiases = 0x060EF778, kEnergies = 0x060EF7C8, kTakeovers = 0x06079E14;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kReserve = 0x06017716, kLink = 0x06015654, kPlace = 0x060156F8, kProject = 0x0600C1F4;
constexpr u32 kAnchorScroll = 0x06045D7C, kScroll = 0x060156D8, kOnScreen = 0x0604EBFC, kRelease = 0x0601788A;
constexpr u32 kHit = 0x06027A2E, kScore = 0x0602A246, kRebirth = 0x0604940C, kGunPlace = 0x06044B90;
constexpr u32 kRange = 0x06045E40, kAim = 0x06031B90, kShots = 0x060324A4, kDraw = 0x0600E454;
// Records lie 96 bytes apart; number 60 is the gun's, at 0x060BF44C + 0x1680 = 0x060C0ACC.
constexpr u32 kGun = 0x060BF44C + 96 * 60;
// Byte offsets from kObj. kRiseLine is a 32-bit fixed-point height, while the others are read and
// written as 16-bit words. The two phase words keep a frame in the high byte and its fraction in
// the low byte, counted from zero: 0x480 stands for frame 5, halfway through.
constexpr u32 kRiseLine = 80, kHold = 90, kWaiting = 94, kRise = 112, kTicks = 114, kMode = 116;
constexpr u32 kLastFrame = 118, kGunPhase = 122, kBodyPhase = 124, kRate = 126, kSign = 128;
using Link = Answer<kLink>;
using Place = Answer<kPlace>;
using Project = Answer<kProject>;
using AnchorScroll = Answer<kAnchorScroll>;
using Scroll = Answer<kScroll>;
using OnScreen = Answer<kOnScreen>;
using Release = Answer<kRelease>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Rebirth = Answer<kRebirth>;
using GunPlace = Answer<kGunPlace>;
using Range = Answer<kRange>;
using Aim = Answer<kAim>;
using Draw = Answer<kDraw>;

// Holds the address that the next reservation answers with; zero makes it fail. It is static, so a
// test's change outlives that test until SetUp sets it again.
u32& reserved() {
    static u32 r;
    return r;
}
// On success the record's address goes both into the object at offset 188 and into r0, the SH-2
// return register. On failure the object is left untouched and r0 is zero, which the set-up takes
// as its cue to give up.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    if (reserved() != 0) put32(c.r[4] + 188, reserved());
    c.r[0] = reserved();
    rts(c);
}
// Logs the word that r5 points to instead of r5 itself, so a test sees which list was passed. The
// fifth argument comes from the stack, as r4 to r7 carry the first four, and it has to be read
// during the call.
void shots(SH2Context& c) {
    log().push_back({kShots, c.r[4], get32(c.r[5]), c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = 0;
    rts(c);
}

class FlyerTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        // These two are written by hand because one must write into the object and the other must
        // read through r5 and the stack; a fixed answer is enough for the rest.
        stand_in(kReserve, reserve);
        stand_in(kShots, shots);
        stand_in(kLink, Link::fn);
        stand_in(kPlace, Place::fn);
        stand_in(kProject, Project::fn);
        stand_in(kAnchorScroll, AnchorScroll::fn);
        stand_in(kScroll, Scroll::fn);
        stand_in(kOnScreen, OnScreen::fn);
        stand_in(kRelease, Release::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kRebirth, Rebirth::fn);
        stand_in(kGunPlace, GunPlace::fn);
        stand_in(kRange, Range::fn);
        stand_in(kAim, Aim::fn);
        stand_in(kDraw, Draw::fn);
        // The answers are static too, so each test starts by setting them all to an uneventful
        // case.
        reserved() = kGun;
        Link::value() = 0;
        // For this answer all ones means still out of view and 0 means in view. For Hit it is all
        // ones that destroys the flyer.
        OnScreen::value() = 0xFFFFFFFF;
        Hit::value() = 0;
        Range::value() = 0;
        Aim::value() = 0x1000;
        // Progress 0x30 is expected to select entry 1 of the bias bytes and entry 3 of the energy
        // halfwords, so only those two entries are filled in.
        put32(kGameProgress, 0x30);
        put_bytes(kBiases + 1, {0xFB}); // -5
        put16(kEnergies + 6, 18);
        put32(kListA, 0x0601AAA0);
        put32(kListB, 0x0601BBB0);
        // Entry i is i + 1 whole units, so the distance moved names the frame that was used: frame
        // 6 moves the flyer by 6.
        for (u32 i = 0; i < 16; i++)
            put32(kSteps + 4 * i, fx(i32(i) + 1));
        // Eight different addresses, 0x10 apart, so the handler found in the object shows which
        // entry was drawn.
        for (u32 i = 0; i < 8; i++)
            put32(kTakeovers + 4 * i, 0x06014000 + 0x10 * i);
        // Starting from 7 and 3 tells an added one apart from a plain store of 1.
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
    }
    // Runs one frame and also checks that the handler gives MACL back unchanged, whatever it
    // multiplied on the way.
    void step() {
        ctx.macl = 0x5566;
        run_handler(p_stg_o::f_060E6CE4);
        EXPECT_EQ(ctx.macl, 0x5566u);
    }
    // An active flyer between decisions, its gun part waiting on a countdown.
    void active(u16 rate = 0, u16 frame = 5) {
        // The first byte is the kind and the third the phase: 0 sets up, 1 waits to appear, 2 is
        // active.
        put_bytes(kObj, {0xD6, 0, 2, 0});
        put32(kObj + 188, kGun);
        put16(kObj + kRate, rate);
        // Phase word, last frame and shown frame agree here, so at rate 0 the next tick sees no
        // frame change. A test that alters one of them alone makes the tick look like a change.
        put16(kObj + kBodyPhase, u16((frame - 1) << 8));
        put16(kObj + kLastFrame, frame);
        put16(kObj + kPattern, frame);
        put16(kObj + kSign, 1);
        // A held frame still moves the body when this counter is at a multiple of 8, so 1 keeps it
        // at rest.
        put16(kObj + kTicks, 1);
        put16(kObj + kMode, 1);
        put_vec(kObj + kX, fx(5), fx(50), fx(4));
        put32(kObj + kVelocityY, 0);
        // Fifty ticks keep the gun quiet; the gun tests put in their own countdown. The second
        // byte is the bias added to a drawn countdown.
        put_bytes(kObj + kCountdown, {50, 0});
        put16(kObj + kWaiting, 0);
        put16(kObj + kHold, 0);
        put16(kObj + kScreenY, 0xFFC0); // -64
        put16(kGun + 4, 1);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The two random numbers differ only in their lowest bit: set gives frame 1 with phase word 0,
// clear gives frame 9 with 0x800.
TEST_F(FlyerTest, sets_up_on_its_anchor_with_a_drawn_starting_frame) {
    struct Case {
        u32 random;
        u16 frame, phase_word;
    } const cases[] = {{0x80000001, 1, 0}, {0x80000000, 9, 0x800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kObj + kY, fx(30));
        put16(kObj + kRise, 12);
        // Works backwards from the wanted number, so that the draw in the set-up yields exactly
        // c.random.
        put32(kRandomSeed, seed_before(c.random));
        step();
        EXPECT_EQ(get8(kObj), 0xD6u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kObj + kPattern), c.frame);
        EXPECT_EQ(get16(kObj + kLastFrame), c.frame);
        EXPECT_EQ(get16(kObj + kBodyPhase), c.phase_word);
        // The rise line lies the rise above the starting height: 30 - 12 = 18 units.
        EXPECT_EQ(get32(kObj + kRiseLine), fx(18));
        EXPECT_EQ(get16(kObj + kRate), 0x100u);
        EXPECT_EQ(get16(kObj + kWaiting), 1u);
        EXPECT_EQ(get8(kObj + kCountdown), 10u);
        EXPECT_EQ(get8(kObj + 151), 0xFBu);
        EXPECT_EQ(get16(kObj + kDurability), 18u);
        EXPECT_EQ(get16(kObj + kColour), 0x780u);
        EXPECT_EQ(get8(kObj + kHitClass), 0x42u);
        EXPECT_EQ(get32(kObj + kPatternTable), 0x060EFD64u);
        EXPECT_EQ(get32(kGun + 92), 0x060EFDA4u);
        EXPECT_EQ(get16(kGun + 4), 1u);
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
    // The counter is not reset between the cases, so two set-ups take it from 7 to 9.
    EXPECT_EQ(get32(kAppeared), 9u);
}

// The first case gets no record at all; the second gets one, but the link answers all ones. Either
// way the kind is cleared, the phase stays 0 and the flyer is not counted as having appeared.
TEST_F(FlyerTest, without_a_record_or_its_entry_it_frees_its_slot) {
    struct Case {
        u32 record, link;
    } const cases[] = {{0, 0}, {kGun, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        reserved() = c.record;
        Link::value() = c.link;
        put_bytes(kObj, {1, 0, 0, 0});
        step();
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(phase(), 0u);
    }
    EXPECT_EQ(get32(kAppeared), 7u);
    // The log is not cleared between the cases, so this covers both: even with a record reserved,
    // the failed link does not lead to a release call.
    EXPECT_TRUE(calls_to(kRelease).empty());
}

// Coming into view is decided before the exit line, as the first case turns active at 300 units.
// The line itself is still allowed: 256 units waits on, and 1/65536 of a unit more removes the
// flyer.
TEST_F(FlyerTest, waits_off_screen_and_leaves_below_the_exit_line) {
    struct Case {
        u32 on_screen, y;
        u32 kind, phase_after;
    } const cases[] = {
        {0, fx(300), 0xD6, 2}, {0xFFFFFFFF, fx(256), 0xD6, 1}, {0xFFFFFFFF, fx(256) + 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        log().clear();
        put_bytes(kObj, {0xD6, 0, 1, 0});
        put32(kObj + kY, c.y);
        OnScreen::value() = c.on_screen;
        step();
        // Removal clears only the kind byte. The phase keeps its old value, which is why the last
        // case still expects 1.
        EXPECT_EQ(get8(kObj), c.kind);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(calls_to(kRelease).size(), c.kind ? 0u : 1u);
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

// The first row goes from phase 0x400 to 0x500, reaching frame 6 and moving 6 units. The second
// reaches only 0x480, stays on frame 5 and does not move. With rate 0 the counter decides: at 8
// the held frame 3 moves its 3 units, and of these rows only key frame 9 raises the counter.
TEST_F(FlyerTest, the_body_moves_by_its_frame_step_only_on_moving_ticks) {
    struct Case {
        const char* name;
        u16 rate, frame, ticks;
        u32 y_after;
        u16 frame_after, ticks_after;
    } const cases[] = {
        {"frame changes", 0x100, 5, 1, fx(50) + fx(6), 6, 1},
        {"frame holds at a half rate", 0x80, 5, 1, fx(50), 5, 1},
        {"held on a key frame counts", 0, 9, 3, fx(50), 9, 4},
        {"every eighth held tick moves", 0, 3, 8, fx(50) + fx(3), 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        active(c.rate, c.frame);
        put16(kObj + kTicks, c.ticks);
        step();
        EXPECT_EQ(get32(kObj + kY), c.y_after);
        EXPECT_EQ(get16(kObj + kPattern), c.frame_after);
        EXPECT_EQ(get16(kObj + kTicks), c.ticks_after);
    }
}

// Screen heights grow downwards, so the first two rows sit on either side of the -40 limit: -39
// starts wandering, -40 keeps on. The last two show the leaving rate growing by 0x40, from 0xC0 to
// 0x100, and stopping there.
TEST_F(FlyerTest, a_decision_on_a_key_frame_sets_the_rate_mode_and_sign) {
    struct Case {
        const char* name;
        u16 mode, rate;
        i16 screen_y;
        u32 line, y;
        u16 rate_after, mode_after, sign_after;
    } const cases[] = {
        {"entering, below -40: starts wandering", 0, 0x100, -39, fx(0), fx(50), 0xFFC0, 1, 0xFFFF},
        {"entering, above: keeps on", 0, 0x100, -40, fx(0), fx(50), 0x100, 0, 1},
        {"leaving speeds up", 2, 0xC0, -80, fx(0), fx(50), 0x100, 2, 1},
        {"leaving held at 0x100", 2, 0x100, -80, fx(0), fx(50), 0x100, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        active(c.rate, 8);
        // The last fraction of frame 8, so that any rate in the table carries the phase past 0x800
        // in one tick and lands on key frame 9, where decisions are made.
        put16(kObj + kBodyPhase, 0x7FF);
        put16(kObj + kMode, c.mode);
        put16(kObj + kScreenY, u16(c.screen_y));
        put32(kObj + kRiseLine, c.line);
        put32(kObj + kY, c.y);
        const u32 seed = 0x1111;
        put32(kRandomSeed, seed);
        step();
        EXPECT_EQ(get16(kObj + kPattern), 9u);
        EXPECT_EQ(get16(kObj + kRate), c.rate_after);
        EXPECT_EQ(get16(kObj + kMode), c.mode_after);
        EXPECT_EQ(get16(kObj + kSign), c.sign_after);
        EXPECT_EQ(get16(kObj + kTicks), 1u);
        EXPECT_EQ(get32(kRandomSeed), seed); // only wandering draws
        // The sign word is read as signed, so 0xFFFF is -1 and the first row moves up by frame 9's
        // step of 9 units.
        EXPECT_EQ(get32(kObj + kVelocityY), u32(i32(fx(9)) * i16(c.sign_after)));
    }
}

TEST_F(FlyerTest, wandering_draws_one_number_to_nudge_its_rate) {
    active(0x40, 8);
    // Adding 0x40 gives 0x83F, so this tick reaches key frame 9 and decides.
    put16(kObj + kBodyPhase, 0x7FF);
    put16(kObj + kMode, 1);
    put32(kObj + kRiseLine, fx(-100));
    put16(kObj + kScreenY, 0xFF80);
    u32 seed = 1;
    // Looks for a seed whose next draw has 25 to 31 in its low five bits, the values for which
    // this test expects the rate to rise.
    while ((next_random(seed) & 31) <= 24)
        seed++;
    put32(kRandomSeed, seed);
    step();
    // The seed has advanced by exactly one draw, so a second draw in the decision would fail here.
    EXPECT_EQ(get32(kRandomSeed), next_random(seed));
    EXPECT_EQ(get16(kObj + kRate), 0x80u); // up by 64; rise line far above: kept
    EXPECT_EQ(get16(kObj + kSign), 1u);
}

// Runs the gun from its wait to its shots, one frame at a time. The loops stop at 20 ticks, so a
// gun that never asks for the range or never fires fails the counts below instead of hanging the
// test.
TEST_F(FlyerTest, the_gun_waits_for_its_countdown_and_range_then_fires_two_aimed_lists) {
    active();
    put_bytes(kObj + kCountdown, {10});
    put16(kObj + kWaiting, 1);
    int ticks = 0;
    while (calls_to(kRange).empty() && ticks < 20) {
        ticks++;
        step();
    }
    EXPECT_EQ(ticks, 10);
    // The tenth tick asked for the range and was refused, which leaves the gun waiting; the next
    // frame asks again and gets its yes.
    Range::value() = 1;
    step();
    EXPECT_EQ(get16(kObj + kWaiting), 0u);
    ticks = 0;
    while (calls_to(kShots).empty() && ticks < 20) {
        ticks++;
        step();
    }
    EXPECT_EQ(ticks, 8); // frames 1 to 5 at half a frame a tick
    // This is nine steps of 0x80, one more than the eight ticks counted, and its high byte of 4
    // means frame 5.
    EXPECT_EQ(get16(kObj + kGunPhase), 0x480u);
    const std::vector<Call> s = calls_to(kShots);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (Call{kShots, kObj, 0x0601AAA0, 0x1000, 0x100, 64}));
    // The second list points half a turn from the aim: 0x1000 - 0x8000 = -0x7000, which is
    // 0xFFFF9000.
    EXPECT_EQ(s[1], (Call{kShots, kObj, 0x0601BBB0, 0xFFFF9000, 0x100, 64}));
}

// An aim strictly within 0x4000 of zero is used as it is for the first list; from 0x4000 on,
// either way, it is turned by 0x8000. So 0x4000 becomes -0x4000, and -0x4000 becomes -0xC000. The
// second list is turned in every firing case. Screen height 54 still fires, 55 does not.
TEST_F(FlyerTest, the_aim_and_screen_height_choose_the_lists_directions) {
    struct Case {
        u32 aim;
        i16 screen_y;
        size_t shots;
        u32 first_direction;
    } const cases[] = {{0x3F00, 54, 2, 0x3F00},
                       {0x4000, 54, 2, 0xFFFFC000},
                       {0xFFFFC000, 0, 2, 0xFFFF4000},
                       {0x1000, 55, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        log().clear();
        active();
        put_bytes(kObj + kCountdown, {0});
        // The gun still shows frame 4 while its phase word already lies in frame 5, so this one
        // tick makes the change that fires.
        put16(kGun + 4, 4);
        put16(kObj + kGunPhase, 0x470);
        put16(kObj + kScreenY, u16(c.screen_y));
        Aim::value() = c.aim;
        step();
        EXPECT_EQ(get16(kGun + 4), 5u);
        const std::vector<Call> s = calls_to(kShots);
        // Stops the test on a wrong count, so that s[1] is not read from a shorter list.
        ASSERT_EQ(s.size(), c.shots);
        if (!s.empty()) {
            EXPECT_EQ(s[0].r6, c.first_direction);
            EXPECT_EQ(s[1].r6, exts16(c.aim) - 0x8000);
        }
    }
}

// One half-frame step takes 0x7F0 to 0x870, past the end of the eight frames at 0x800. The gun
// goes back to frame 1 with its phase cleared, fraction included, and waits again.
TEST_F(FlyerTest, a_wrapped_gun_cycle_waits_again_on_a_drawn_countdown) {
    u32 low = 0, high = 0;
    // Zero marks a seed not found yet, so the search starts at 1. It ends once there is one seed
    // whose draw falls below 12 in the low five bits and one whose draw does not.
    for (u32 seed = 1; !(low && high); seed++) {
        if ((next_random(seed) & 31) < 12 && !low) low = seed;
        if ((next_random(seed) & 31) >= 12 && !high) high = seed;
    }
    struct Case {
        u32 seed;
        // A low first draw gives 4. Otherwise a second draw supplies the countdown, its low five
        // bits plus the bias of -5, kept as a byte.
        u8 countdown;
    } const cases[] = {{low, 4}, {high, u8((next_random(next_random(high)) & 31) - 5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        active();
        put_bytes(kObj + kCountdown, {0, 0xFB});
        put16(kGun + 4, 8);
        put16(kObj + kGunPhase, 0x7F0);
        put32(kRandomSeed, c.seed);
        step();
        EXPECT_EQ(get16(kGun + 4), 1u);
        EXPECT_EQ(get16(kObj + kGunPhase), 0u);
        EXPECT_EQ(get16(kObj + kWaiting), 1u);
        EXPECT_EQ(get8(kObj + kCountdown), c.countdown);
    }
}

// The low three bits of one draw pick one of the eight takeover handlers. The object lives on
// under it with kind 1 and phase 1, so neither the release nor the flyer's own drawing may happen
// in this frame.
TEST_F(FlyerTest, destroyed_it_scores_and_goes_on_under_a_takeover_handler) {
    active();
    Hit::value() = 0xFFFFFFFF;
    const u32 seed = 0x2020;
    put32(kRandomSeed, seed);
    step();
    const u32 r = next_random(seed);
    EXPECT_EQ(get32(kObj + kHandler), 0x06014000 + 0x10 * (r & 7));
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 3000u);
    EXPECT_EQ(calls_to(kRebirth)[0].r5, 0x060EFFC8u);
    EXPECT_EQ(calls_to(kRebirth)[0].r6, 0xFFu);
    EXPECT_TRUE(calls_to(kDraw).empty());
    EXPECT_TRUE(calls_to(kRelease).empty());
}

// The flyer stands at depth 4 and both parts are drawn at depth 2. The gun's placing gets
// 0xFFFFFFEE, which is -18, as its last register argument.
TEST_F(FlyerTest, an_active_flyer_draws_both_parts_two_units_nearer) {
    active();
    step();
    const std::vector<Call> d = calls_to(kDraw);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].r4, kObj + 16);
    EXPECT_EQ(d[1].r4, kGun);
    EXPECT_EQ(d[0].r5, fx(2));
    EXPECT_EQ(calls_to(kGunPlace)[0].r7, 0xFFFFFFEEu);
}

TEST_F(FlyerTest, other_phases_do_nothing) {
    put_bytes(kObj, {0xD6, 0, 3, 0});
    step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(phase(), 3u);
}

} // namespace
} // namespace stg_o_test
