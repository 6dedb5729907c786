// The pod its parent carries: set-up and ride in one frame, the release at
// the marked animation entry, the straight flight and its three ends.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kAim = 0x06031B90;
constexpr u32 kScript = 0x060EC58A;
// A table of halfwords, so entry 2 lies at offset 4.
constexpr u32 kSpeeds = 0x060ED3D8;
using AimAt = Answer<kAim>;

// The real parent link in place of the enemy fixture's answer.
void real_keep_on_parent(SH2Context& c) {
    p_mnk::f_06032912(c);
}

// Lets the pod ride on the fixture's mount through the real parent link, so the position checks
// cover the sum of parent and offset. Only the aim is a fixed answer.
class PodTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        // Has to follow the base SetUp, since it replaces an answer already installed there.
        stand_in(enemy_callee::kKeepOnParent, real_keep_on_parent);
        stand_in(kAim, AimAt::fn);
        AimAt::value() = 0x2000;
        put_vec(kObj + kOffsetX, fx(1), fx(-2), fx(3));
        // With all bits set, the release shows up as the top bit alone being cleared: 0xFFFF
        // becomes 0x7FFF.
        put16(kMount + kBusy, 0xFFFF);
        put32(kGameProgress, 0x25); // speed entry 2
        put16(kSpeeds + 4, 3);
        put_bytes(kObj, {1, 0, 0, 0});
    }
    void step() { run_handler(p_stg_o::f_060E43C8); }
    // Writes three animation entries: the first byte is the pattern shown, and bit 0 of the third
    // marks the release. The second entry is always marked, so an unmarked first entry delays the
    // release by one frame.
    void script(u8 first_flags) { put_script(kScript, {{5, 0, first_flags}, {6, 0, 1}, {7, 0, 0}}); }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(PodTest, sets_up_rides_and_is_drawn_in_its_first_frame) {
    script(0);
    step();
    EXPECT_EQ(get8(kObj), 0x9Au);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + kSize), 8u);
    EXPECT_EQ(get16(kObj + kDrawFlags), 0x80u);
    EXPECT_EQ(get16(kObj + kColour), 0x2A0u);
    EXPECT_EQ(get16(kObj + kSavedColour), 0x2A0u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF538u);
    EXPECT_EQ(get16(kObj + kPattern), 5u);
    // The offset (1, -2, 3) is added to the mount at (10, 20, 30), which gives (11, 18, 33).
    EXPECT_EQ(get32(kObj + kX), fx(11));
    EXPECT_EQ(get32(kObj + kY), fx(18));
    EXPECT_EQ(get32(kObj + kZ), fx(33));
    EXPECT_EQ(get16(kMount + kBusy), 0xFFFFu);
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
}

// Set-up, ride and release can all fall into one frame: with a marked first entry the phase goes
// from 0 straight to 2. The aim is added to the heading the pod already has, so 0x0100 turns into
// 0x2100.
TEST_F(PodTest, is_released_at_the_marked_entry_with_its_aim_added_to_its_heading) {
    struct Case {
        const char* name;
        u8 first_flags;
        int frames; // until the release
        u16 heading;
    } const cases[] = {
        {"marked first entry, in the set-up frame", 1, 1, 0},
        {"marked first entry, spawn heading offsets the flight", 0x81, 1, 0x0100},
        {"later entry", 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy_stand_ins::sounds().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + kHeading, c.heading);
        put16(kMount + kBusy, 0xFFFF);
        script(c.first_flags);
        for (int f = 0; f < c.frames; f++) {
            // Checked before each frame, so a release that comes too early is caught as well as
            // one that comes too late.
            EXPECT_EQ(phase(), f == 0 ? 0u : 1u);
            step();
        }
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(get16(kMount + kBusy), 0x7FFFu);
        EXPECT_EQ(get8(kObj + kHitClass), 0x41u);
        EXPECT_EQ(get8(kObj + kCredit), 0u);
        EXPECT_EQ(get16(kObj + kHitShape), 1u);
        EXPECT_EQ(get8(kObj + kDamage), 10u);
        EXPECT_EQ(get16(kObj + kSpeed), 3u);
        const u16 heading = u16(c.heading + 0x2000);
        EXPECT_EQ(get16(kObj + kHeading), heading);
        // Rounds the 16-bit heading to the nearest of 256 directions: 0x2000 gives 0x20 and 0x2100
        // gives 0x21. The velocity is that table entry times the speed of 3, with y negated.
        const u32 i = (heading + 0x80u) >> 8 & 0xFF;
        EXPECT_EQ(get32(kObj + kVelocityX), u32(made_up_x(i) * 3));
        EXPECT_EQ(get32(kObj + kVelocityY), 0u - u32(made_up_y(i) * 3));
        EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{40});
    }
}

TEST_F(PodTest, a_lost_parent_frees_the_pod_before_the_release) {
    script(1);
    step();
    // The marked first entry has already released the pod in the step above, so it is put back
    // into the riding phase by hand.
    put_bytes(kObj, {0x9A, 0, 1, 0});
    // Another kind in the parent's slot is what tells the pod that its parent is gone.
    put_bytes(kMount, {0x55});
    const u32 drawn = queued();
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(queued(), drawn);
}

// A contact answer of 0 means touched and all ones means nothing hit. The move comes first in all
// three cases, so even a removed pod has its new position; it is just not drawn.
TEST_F(PodTest, flies_straight_until_off_screen_or_touched) {
    struct Case {
        const char* name;
        i32 x;       // whole units, before the move
        u32 touched; // the contact test's answer
        bool stays;
    } const cases[] = {
        {"in view flies on", 0, 0xFFFFFFFF, true},
        {"touched by a shot", 0, 0, false},
        {"off screen", 4000, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(0);
        put_bytes(kObj, {0x9A, 0, 2, 0});
        put_bytes(kObj + kSize, {8});
        put16(kObj + kPattern, 5);
        put_vec(kObj + kX, fx(c.x), fx(4), fx(0));
        put_vec(kObj + kVelocityX, fx(1), fx(-1), fx(9));
        // Where the last draw left it on screen.
        put16(kObj + kScreenX, u32(c.x));
        put16(kObj + kScreenY, 0);
        put16(kObj + 96, 0x100);
        enemy_stand_ins::hit_answer() = c.touched;
        const u32 drawn = queued();
        step();
        EXPECT_EQ(get32(kObj + kX), fx(c.x + 1));
        EXPECT_EQ(get32(kObj + kY), fx(3));
        // The depth velocity is 9 units, yet the depth stays at 0: the flight moves x and y only.
        EXPECT_EQ(get32(kObj + kZ), 0u);
        EXPECT_EQ(get8(kObj), c.stays ? 0x9Au : 0u);
        EXPECT_EQ(queued(), drawn + (c.stays ? 1u : 0u));
    }
}

TEST_F(PodTest, higher_phases_do_nothing) {
    put_bytes(kObj, {0x9A, 0, 3, 0});
    step();
    EXPECT_EQ(get8(kObj), 0x9Au);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
