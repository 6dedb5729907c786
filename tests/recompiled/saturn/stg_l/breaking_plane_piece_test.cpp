// The breaking plane piece: the first frame on the plane with its fragment,
// fragments on the countdown, the break on the timer with its patch, sound,
// speed and spin, the straight flight's 14 frames, and the fall until it
// leaves the screen.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kLink = 0x06015654, kPlace = 0x0601573C, kFragment = 0x0602B58E, kRemainder = 0x060567B8;
constexpr u32 kRandom = 0x0605B91E, kPatch = 0x06027450, kVelocity = 0x06034D68, kSound = 0x060120EC;
constexpr u32 kOffScreen = 0x060165E4, kMove = 0x06016330, kDraw = 0x0600F1BC;
// SetUp fills these tables with recognisable values; kPatches is the exception, because the tests
// check just the address passed on, not what lies there.
constexpr u32 kPatterns = 0x060EFBA0, kHeadings = 0x060EFBA4, kPlaces = 0x060EFBA8;
constexpr u32 kDescriptors = 0x060F3150, kPatches = 0x060F5228, kFragmentVelocity = 0x060EFB40;
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;
// Offsets into the object. The timer and the spin are 16-bit words, the countdown is a byte and
// the plane is a 32-bit address.
constexpr u32 kTimer = 122, kSpin = 116, kCountdown = 0x96, kPlane = 0xA0;

using Fragment = Answer<kFragment>;
using OffScreen = Answer<kOffScreen>;

// Random numbers handed out from a queue, recorded.
std::vector<u32>& randoms() {
    // One queue shared by the whole program run, so SetUp clears it to keep leftover draws out of
    // the next test.
    static std::vector<u32> q;
    return q;
}
void random(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    // An empty queue answers 0, so a test has to queue only the draws whose value matters to it.
    c.r[0] = randoms().empty() ? 0 : randoms().front();
    if (!randoms().empty()) randoms().erase(randoms().begin());
    rts(c);
}
// The dividend arrives in r1 and the divisor in r0, which also takes the result, so the log entry
// has to be made before r0 is overwritten.
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[1] % c.r[0];
    rts(c);
}

class PieceTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kLink, Answer<kLink>::fn);
        stand_in(kPlace, Answer<kPlace>::fn);
        stand_in(kFragment, Fragment::fn);
        stand_in(kRemainder, remainder);
        stand_in(kRandom, random);
        stand_in(kPatch, Answer<kPatch>::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        // The answers outlive a test, and some tests change them, so both are set again here.
        Fragment::value() = kFragmentSlot;
        OffScreen::value() = 0;
        randoms().clear();
        put_words(kPatterns, {0x0031, 0x0032});
        put_words(kHeadings, {0x1100, 0x2200});
        // Six different values form two triples: variant 0 should read 0x10000 to 0x30000 and
        // variant 1 0x40000 to 0x60000, so a wrong index shows up.
        for (u32 i = 0; i < 6; i++)
            put32(kPlaces + 4 * i, 0x00010000 * (i + 1));
        put32(kDescriptors, 0x060F4000);
        put32(kDescriptors + 4, 0x060F4100);
        put32(kFragmentVelocity, 0x111);
        put32(kFragmentVelocity + 4, 0x222);
        put32(kFragmentVelocity + 8, 0x333);
        put32(kObj + kPlane, 0x060A0040);
    }
    // Writes the first four bytes of the object, with 0xFF as the kind that set-up leaves behind.
    void in_phase(u32 phase) { put_bytes(kObj, {0xFF, 0, u8(phase), 0}); }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(PieceTest, the_first_frame_links_places_sheds_a_fragment_and_counts_the_timer_unseen) {
    for (u16 variant : {0, 1}) {
        SCOPED_TRACE(variant);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + 112, variant);
        // A nonzero start value, so that the 0 expected afterwards proves the routine cleared it.
        put_bytes(kObj + kHitMask, {0x55});
        randoms() = {0x1234567F, 1000}; // timer (0x1F & 31) + 45 = 76; reload 1000 % 3 + 2 = 3
        run(p_stg_l::f_060E39B8);
        EXPECT_EQ(get8(kObj), 0xFFu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get8(kObj + 16), 127u);
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get32(kObj + 76 + 4 * i), 0x00010000 * (3 * variant + i + 1));
        EXPECT_EQ(get16(kObj + kPattern), variant ? 0x32u : 0x31u);
        EXPECT_EQ(get16(kObj + kHeading), variant ? 0x2200u : 0x1100u);
        EXPECT_EQ(get16(kObj + 32), 0xFFF9u);
        EXPECT_EQ(get8(kObj + kHitMask), 0u);
        // The set-up frame already counts once: the timer drawn as 76 is 75 when the frame ends.
        EXPECT_EQ(get16(kObj + kTimer), 75u);
        EXPECT_EQ(get8(kObj + kCountdown), 3u);
        // The first draw sets the timer and the second, after the fragment, the reload. Neither
        // kMove nor kDraw is in the list, which is the "unseen" of the test's name.
        EXPECT_EQ(addresses(), (std::vector<u32>{kLink, kRandom, kPlace, kFragment, kRandom, kRemainder}));
        const Call f = calls_to(kFragment)[0];
        EXPECT_EQ(f.r4, kObj + kRecord);
        EXPECT_EQ(f.r5, variant ? 0x060F4100u : 0x060F4000u);
        EXPECT_EQ(f.r6, 320u);
        EXPECT_EQ(f.r7, 64u);
        EXPECT_EQ(get32(kFragmentSlot + kVelocityX), 0x111u);
        EXPECT_EQ(get32(kFragmentSlot + kVelocityY), 0x222u);
        EXPECT_EQ(get32(kFragmentSlot + kVelocityZ), 0x333u);
    }
}

TEST_F(PieceTest, fragments_follow_the_countdown_and_a_full_range_writes_no_velocity) {
    struct Case {
        u8 countdown;
        u32 fragment;
        // Countdowns 2 and 1 just drop by one; 0 sheds a fragment and reloads instead of wrapping
        // to 255. The last row lets the spawner answer 0, and the reload still takes place.
        bool sheds;
    } const cases[] = {
        {2, kFragmentSlot, false}, {1, kFragmentSlot, false}, {0, kFragmentSlot, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        log().clear();
        in_phase(1);
        put16(kObj + kTimer, 5);
        put_bytes(kObj + kCountdown, {c.countdown});
        Fragment::value() = c.fragment;
        // The reload is 7 % 3 + 2 = 3. Rows that shed nothing leave the draw in the queue, and the
        // next row replaces it.
        randoms() = {7};
        run(p_stg_l::f_060E39B8);
        EXPECT_EQ(get8(kObj + kCountdown), c.sheds ? 3u : u32(c.countdown - 1));
        EXPECT_EQ(addresses(), c.sheds ? (std::vector<u32>{kPlace, kFragment, kRandom, kRemainder})
                                       : (std::vector<u32>{kPlace}));
        EXPECT_EQ(get16(kObj + kTimer), 4u);
    }
}

TEST_F(PieceTest, the_break_patches_the_plane_sounds_and_flies_with_a_signed_spin) {
    struct Case {
        // The size of the spin is the draw plus 16, and it is negative for the draws with bit 1
        // set: 2 gives -18 (0xFFEE) and 63 gives -79 (0xFFB1), while 1 gives 17 and 0 gives 16.
        u32 spin_draw;
        u16 spin;
    } const cases[] = {{2, 0xFFEE}, {1, 17}, {63, 0xFFB1}, {0, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin_draw);
        log().clear();
        in_phase(1);
        put16(kObj + 112, 1);
        // As a signed word this is -1, the timer value that triggers the break. The frame still
        // counts it down to 0xFFFE.
        put16(kObj + kTimer, 0xFFFF);
        // Not yet due, so no fragment call mixes into the expected list.
        put_bytes(kObj + kCountdown, {4});
        put16(kObj + kHeading, 0x2200);
        randoms() = {0x1FF, c.spin_draw};
        run(p_stg_l::f_060E39B8);
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(get16(kObj + kTimer), 0xFFFEu);
        // From the draw 0x1FF just the low byte counts: 255 + 112 = 367.
        EXPECT_EQ(get16(kObj + kSpeed), 0xFFu + 112);
        EXPECT_EQ(get16(kObj + kHeading), 0u);
        EXPECT_EQ(get16(kObj + kSpin), c.spin);
        // The first draw comes before the velocity call because it sets the speed, the second
        // after the sound sets the spin. The piece moves and is drawn in the same frame.
        EXPECT_EQ(addresses(),
                  (std::vector<u32>{kPlace, kPatch, kRandom, kVelocity, kSound, kRandom, kMove, kDraw}));
        EXPECT_EQ(calls_to(kPatch)[0].r4, kPatches + 12);
        EXPECT_EQ(calls_to(kPatch)[0].r5, 0x060A0040u);
        EXPECT_EQ(calls_to(kSound)[0].r4, 78u);
    }
}

TEST_F(PieceTest, the_straight_flight_lasts_14_frames_then_falls_spinning_until_off_screen) {
    in_phase(2);
    // The value the break frame leaves in the timer, so the count starts where the real flight
    // would.
    put16(kObj + kTimer, 0xFFFE);
    put16(kObj + kColour, 0x0005);
    put16(kObj + 102, 0x0006);
    int frames = 0;
    // The limit of 20 makes a flight that does not end fail the count below instead of hanging the
    // test.
    while (phase() == 2 && frames < 20) {
        run(p_stg_l::f_060E39B8);
        frames++;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(get16(kObj + kColour), 0x2005u);
    EXPECT_EQ(get16(kObj + 102), 0x2006u);
    EXPECT_EQ(get16(kObj + kHitPoints), 10u);
    EXPECT_EQ(calls_to(kDraw).size(), 14u);

    log().clear();
    // Heading plus spin wraps in 16 bits: 0xFFF8 + 0x0010 = 0x0008.
    put16(kObj + kHeading, 0xFFF8);
    put16(kObj + kSpin, 0x0010);
    put32(kObj + kVelocityY, 0);
    put32(kObj + kVelocityZ, 0x800);
    run(p_stg_l::f_060E39B8);
    EXPECT_EQ(get16(kObj + kHeading), 0x0008u);
    EXPECT_EQ(get32(kObj + kVelocityY), 0x800u);
    // Z drops by 0x1000 and crosses zero, from 0x800 to -0x800.
    EXPECT_EQ(get32(kObj + kVelocityZ), 0xFFFFF800u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOffScreen, kMove, kDraw}));

    log().clear();
    // With -1 from the off-screen check the slot is freed at once, before any move or draw.
    OffScreen::value() = 0xFFFFFFFF;
    run(p_stg_l::f_060E39B8);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOffScreen}));
}

} // namespace
} // namespace stg_l_test
