// The guided missile: set-up and launch, braking to a stop, homing, the
// ribbon's segments along the trail ring, the flickering line to the
// launcher, and the end once head and ribbon are off screen.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kTakeTrail = 0x0602A594;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kStepScript = 0x0601612A;
constexpr u32 kAppend = 0x0602A5DA;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kCarriedDraw = 0x0600DF42;
constexpr u32 kContact = 0x06027F00;
constexpr u32 kPart = 0x0600DF14;
constexpr u32 kFirstStrip = 0x0600FB0C;
constexpr u32 kNextStrip = 0x0600FEAC;
constexpr u32 kLine = 0x0600F7D8;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kNearer = 0x06031CE8;
constexpr u32 kDirection = 0x060355B8;
using TakeTrail = Answer<kTakeTrail>;
using StartScript = Answer<kStartScript>;
using StepScript = Answer<kStepScript>;
using Append = Answer<kAppend>;
using Sound = Answer<kSound>;
using CarriedDraw = Answer<kCarriedDraw>;
using Contact = Answer<kContact>;
using Part = Answer<kPart>;
using FirstStrip = Answer<kFirstStrip>;
using NextStrip = Answer<kNextStrip>;
using Line = Answer<kLine>;
using Project = Answer<kProject>;
using Nearer = Answer<kNearer>;
using Direction = Answer<kDirection>;

constexpr u32 kTrail = 3;
// A ring takes 384 bytes, which is 32 positions of 12 bytes.
constexpr u32 kRing = 0x060D3DC4 + 384 * kTrail;
constexpr u32 kInUse = 0x060D6DC4 + kTrail;
constexpr u32 kPartRecord = 0x060BC448;

// The real parent link in place of the enemy fixture's answer.
void real_keep_on_parent(SH2Context& c) {
    p_mnk::f_06032912(c);
}

class GuidedMissileTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        for (auto [address, fn] :
             std::initializer_list<std::pair<u32, SH2Fn>>{{kTakeTrail, TakeTrail::fn},
                                                          {kStartScript, StartScript::fn},
                                                          {kStepScript, StepScript::fn},
                                                          {kAppend, Append::fn},
                                                          {kSound, Sound::fn},
                                                          {kCarriedDraw, CarriedDraw::fn},
                                                          {kContact, Contact::fn},
                                                          {kPart, Part::fn},
                                                          {kFirstStrip, FirstStrip::fn},
                                                          {kNextStrip, NextStrip::fn},
                                                          {kLine, Line::fn},
                                                          {kProject, Project::fn},
                                                          {kNearer, Nearer::fn},
                                                          {kDirection, Direction::fn}})
            stand_in(address, fn);
        stand_in(enemy_callee::kKeepOnParent, real_keep_on_parent);
        // Zero answers are the quiet defaults: trail slot 0 was granted, the script has raised no
        // launch flag, and no part record or strip was obtained.
        TakeTrail::value() = 0;
        StepScript::value() = 0;
        Part::value() = 0;
        FirstStrip::value() = 0;
        NextStrip::value() = 0;
        put32(kGameProgress, 0x20); // speed entry 2, steering entry 1
        put16(0x060ECF34 + 4, 0);
        put32(0x060ECF54 + 4, 4);
        // The screen size gives the off-screen limits; half of the 352 width is the 176 used by
        // the ending test.
        put32(0x0608FFC0, 352);
        put32(0x0608FFC4, 224);
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + 122, kTrail);
        put_bytes(kInUse, {0xFF});
        put16(kMount + kBusy, 0xFFFF);
        put16(kObj + kHeading, 0x4000);
    }
    void step() { run_handler(p_stg_o::f_060E1E1C); }
    u32 phase() const { return get8(kObj + kPhase); }
    // Places the missile straight in a free-flight phase with its head at the screen centre, so it
    // does not end by accident. The halfword at 124 is the guidance timer.
    void flying(u8 phase, u16 guidance) {
        put_bytes(kObj, {0x9C, 0, phase, 0});
        put16(kObj + 124, guidance);
        put16(kObj + kScreenX, 0);
        put16(kObj + kScreenY, 0);
    }
    // Sets the write index, which is the slot after the newest entry, and the fill count of the
    // missile's ring.
    void ring(i16 write, i16 fill) {
        put16(0x060D6DE4 + 2 * kTrail, u16(write));
        put16(0x060D6E24 + 2 * kTrail, u16(fill));
    }
};

TEST_F(GuidedMissileTest, a_flagged_first_entry_launches_in_the_set_up_call) {
    // The 0x80 flag from the script makes the launch happen at once, so phase 0 runs through to
    // phase 2 in a single step.
    StepScript::value() = 0x80;
    put16(0x060ECF34 + 4, 0x300);
    step();
    EXPECT_EQ(get8(kObj), 0x9Cu);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF508u);
    EXPECT_EQ(get16(kObj + kColour), 0x290u);
    EXPECT_EQ(get8(kObj + kHitClass), 0x41u);
    EXPECT_EQ(get16(kObj + kSpeed), 0x300u);
    EXPECT_EQ(get16(kObj + 116), 0x300u);
    EXPECT_EQ(get16(kObj + 124), 20u);
    // The launch clears just the top bit of the launcher's busy word and leaves the others set.
    EXPECT_EQ(get16(kMount + kBusy), 0x7FFFu);
    const u32 i = 0x40;
    const i32 vx = made_up_x(i) * 0x300;
    EXPECT_EQ(get32(kObj + kVelocityX), u32(vx));
    // The brake amount per frame is a thirtieth of the launch velocity, stored without sign.
    EXPECT_EQ(get32(kObj + kOffsetX), u32(std::abs(vx / 30)));
    EXPECT_EQ(calls_to(kSound).at(0).r4, 0x40u);
    EXPECT_EQ(calls_to(kAppend).size(), 1u);
    EXPECT_EQ(calls_to(kCarriedDraw).size(), 1u);
    EXPECT_EQ(calls_to(kStartScript).at(0).r5, 0x060ECF74u);
}

TEST_F(GuidedMissileTest, frees_itself_without_a_trail_or_a_launcher_and_ignores_high_phases) {
    struct Case {
        const char* name;
        u8 phase;
        u32 trail; // the trail slot's answer
        u8 mount_kind;
        u8 kind, in_use;
    } const cases[] = {
        {"no trail slot", 0, 0xFFFFFFFF, 0x99, 0, 0xFF},
        {"launcher gone while carried", 1, 0, 0x55, 0, 0},
        {"ended", 4, 0, 0x99, 0, 0},
        {"phase 5 untouched", 5, 0, 0x99, 0x9C, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObj, {0x9C, 0, c.phase, 0});
        put_bytes(kInUse, {0xFF});
        put_bytes(kMount, {c.mount_kind});
        TakeTrail::value() = c.trail;
        step();
        EXPECT_EQ(get8(kObj), c.kind);
        EXPECT_EQ(get8(kInUse), c.in_use);
    }
}

TEST_F(GuidedMissileTest, brakes_to_a_stop_in_31_frames_from_0x50000) {
    put16(kObj + kHeading, 0x4000);
    flying(2, 0);
    put_vec(kObj + kVelocityX, 0x50000, 0, 0);
    // 0x50000 / 30 truncates to 10922, and 30 * 10922 leaves 20 over, so a 31st frame is needed to
    // reach zero.
    put_vec(kObj + kOffsetX, 0x50000 / 30, 1, 1);
    put32(kObj + kZ, fx(2));
    put16(kObj + kSpeed, 0x123);
    int frames = 0;
    // The bound of 40 keeps a missile that does not stop from hanging the test.
    while (phase() == 2 && frames < 40) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(get16(kObj + kSpeed), 0u);
    EXPECT_EQ(get16(kObj + 124), 119u); // set to 120, counted in the same frame
    EXPECT_EQ(get32(kObj + kZ), 0u);    // eased by 0.5 a frame
}

TEST_F(GuidedMissileTest, homes_on_the_nearer_player_while_guided) {
    flying(3, 9);
    put16(kObj + kSpeed, 0x100);
    put16(kObj + 116, 0x200);
    put_vec(kObj + kVelocityX, 0, 0, 0);
    put_vec(kObj + kX, fx(10), fx(20), 0);
    put_vec(0x060C554C + 12, fx(15), fx(-5), 0);
    Nearer::value() = 1;
    Direction::value() = 0x20;
    step();
    // The speed rises by 0x20 a frame towards the limit at 116, here from 0x100 towards 0x200.
    EXPECT_EQ(get16(kObj + kSpeed), 0x120u);
    // The direction routine gets target minus missile: 15 - 10 = 5 and -5 - 20 = -25.
    EXPECT_EQ(calls_to(kDirection).at(0).r4, fx(5));
    EXPECT_EQ(calls_to(kDirection).at(0).r5, fx(-25));
    EXPECT_EQ(get16(kObj + kHeading), 0x2000u);
    const u32 h = 0x20;
    // The velocity starts at zero and gains a quarter of the wanted value in one frame, 4 being
    // the steering entry from SetUp.
    EXPECT_EQ(get32(kObj + kVelocityX), u32(made_up_x(h) * 0x120 / 4));
    EXPECT_EQ(get32(kObj + kVelocityY), u32(-(made_up_y(h) * 0x120) / 4));
    // The launcher gone: no more guidance, the heading kept.
    put_bytes(kMount, {0x55});
    step();
    EXPECT_EQ(get16(kObj + 124), 0u);
    EXPECT_EQ(get16(kObj + kHeading), 0x2000u);
    // Still one call in total: with the launcher gone the timer drops to 0 and the direction is no
    // longer asked for.
    EXPECT_EQ(calls_to(kDirection).size(), 1u);
}

TEST_F(GuidedMissileTest, the_ribbon_follows_the_ring_by_each_segments_delay) {
    struct Strip {
        u32 address, from, to;
    };
    struct Case {
        const char* name;
        i16 write, fill;
        i32 delays[5];
        u32 fail_at; // the strip call that answers 0 (0: none)
        std::vector<Strip> strips;
    } const cases[] = {
        {"only the launch position", 1, 1, {1, 2, 3, 4, 5}, 0, {{kFirstStrip, kObj + kX, kRing}}},
        {"a delay equal to the fill count stops it",
         3,
         10,
         {2, 5, 10, 12, 20},
         0,
         {{kFirstStrip, kObj + kX, kRing + 12},
          {kNextStrip, kRing + 12, kRing + 360},
          {kNextStrip, kRing + 360, kRing + 300}}},
        {"longer delays end at the oldest entry",
         20,
         4,
         {0, 3, 6, 9, 12},
         0,
         {{kFirstStrip, kObj + kX, kRing + 240},
          {kNextStrip, kRing + 240, kRing + 204},
          {kNextStrip, kRing + 204, kRing + 192},
          {kNextStrip, kRing + 192, kRing + 192},
          {kNextStrip, kRing + 192, kRing + 192}}},
        {"a refused strip stops it", 20, 30, {1, 2, 3, 4, 5}, 1, {{kFirstStrip, kObj + kX, kRing + 228}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        flying(3, 0);
        ring(c.write, c.fill);
        for (u32 i = 0; i < 5; i++) {
            put32(0x060ECF98 + 4 * i, u32(c.delays[i]));
            // A different width for each segment shows in the stacked argument which segment a
            // call belongs to.
            put32(0x060ECFAC + 4 * i, 0x100 + i);
        }
        Part::value() = kPartRecord;
        FirstStrip::value() = c.fail_at == 1 ? 0 : 0x060F0000;
        NextStrip::value() = 0x060F0100;
        step();
        std::vector<Strip> got;
        for (const Call& call : log())
            if (call.address == kFirstStrip || call.address == kNextStrip)
                got.push_back({call.address, call.r5, call.r6});
        ASSERT_EQ(got.size(), c.strips.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].address, c.strips[i].address) << i;
            EXPECT_EQ(got[i].from, c.strips[i].from) << i;
            EXPECT_EQ(got[i].to, c.strips[i].to) << i;
        }
        // The record keeps the number of the last strip tried, counted from 0x262, so three strips
        // leave 0x264.
        EXPECT_EQ(get16(kPartRecord + 4), 0x262u + got.size() - 1);
        // A later segment continues from the previous result, its width stacked.
        const std::vector<Call> next = calls_to(kNextStrip);
        for (u32 i = 0; i < next.size(); i++) {
            // The first strip answers with its own address so that the hand-over to the second can
            // be told from later ones.
            EXPECT_EQ(next[i].r7, i == 0 ? 0x060F0000u : 0x060F0100u) << i;
            EXPECT_EQ(next[i].stacked, 0x101u + i) << i;
        }
    }
}

TEST_F(GuidedMissileTest, the_launcher_line_flickers_on_odd_timer_values) {
    struct Case {
        u16 guidance;
        u32 part;
        bool line;
    } const cases[] = {
        {20, kPartRecord, true}, {19, kPartRecord, false}, {20, 0, false}, {0, kPartRecord, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guidance);
        log().clear();
        flying(3, c.guidance);
        ring(1, 1);
        put32(0x060ECF98, 1);
        Part::value() = c.part;
        FirstStrip::value() = 0;
        step();
        EXPECT_EQ(get16(kObj + 124), c.guidance == 0 ? 0u : c.guidance - 1u);
        EXPECT_EQ(calls_to(kLine).size(), c.line ? 1u : 0u);
        // A frame does one or the other: when the line is not drawn, the projection routine is
        // called instead.
        EXPECT_EQ(calls_to(kProject).size(), c.line ? 0u : 1u);
        if (c.line) {
            EXPECT_EQ(calls_to(kLine)[0].r5, kObj + kX);
            EXPECT_EQ(calls_to(kLine)[0].r6, kMount + kX);
            // The strip answer of 0 ends the ribbon after one try, and the record then holds the
            // line's values.
            EXPECT_EQ(get16(kPartRecord + 8), 0x296u);
            EXPECT_EQ(get16(kPartRecord + 6), 0xC0u);
        }
    }
}

TEST_F(GuidedMissileTest, ends_only_when_head_and_ribbon_end_are_off_screen) {
    constexpr u32 kCorner = 0x060F0000;
    struct Case {
        const char* name;
        i16 head_x, end_x;
        u32 strip;
        bool ends;
    } const cases[] = {
        {"head on screen", 176, 500, kCorner, false},
        {"head off, no strip drawn", 177, 500, 0, false},
        {"head off, ribbon end on screen", -177, -176, kCorner, false},
        {"both off", 177, -177, kCorner, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        flying(3, 0);
        ring(1, 1);
        put32(0x060ECF98, 1);
        put16(kObj + kScreenX, u16(c.head_x));
        put16(kCorner, u16(c.end_x));
        put16(kCorner + 2, 0);
        Part::value() = kPartRecord;
        FirstStrip::value() = c.strip;
        step();
        EXPECT_EQ(phase(), c.ends ? 4u : 3u);
        // The frame that switches to phase 4 adds no further trail position.
        EXPECT_EQ(calls_to(kAppend).size(), c.ends ? 0u : 1u);
    }
}

} // namespace
} // namespace stg_o_test
