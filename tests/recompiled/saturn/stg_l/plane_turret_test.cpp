// The plane turret: set-up and its wait for the screen or a command, the
// firing by its variant's command byte (free fire, shared countdown, hold),
// the commanded explosion, being shot down, and the sprite drawn at the
// plane's depth with its screen words copied back.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kByProgress = 0x0602AE7C, kLink = 0x06015654, kPlace = 0x0601573C,
              kProject = 0x0600C1F4, kScreen = 0x060165E4, kRandom = 0x0605B91E, kShot = 0x060E5AF6,
              kHandOver = 0x06007EC8, kHitTest = 0x06027A2E, kScore = 0x0602A246, kDraw = 0x0600EC4C;
constexpr u32 kCommands = 0x060F6DB4, kSprite = 0x06050000, kEntry = 0x06051000;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;

using Reserve = Answer<kReserve>;
using Screen = Answer<kScreen>;
using Random = Answer<kRandom>;
using HitTest = Answer<kHitTest>;

// Logs just the two registers checked, with zeros for the rest, so that a whole Call can be
// compared. The two marker words written at sprite offsets 12 and 14 must come back in the
// object's own sprite image, which starts at 16, hence at 28 and 30.
void draw(SH2Context& c) {
    log().push_back({kDraw, c.r[4], c.r[5], 0, 0, 0});
    put16(c.r[4] + 12, 0x0123);
    put16(c.r[4] + 14, 0x0045);
    rts(c);
}

class PlaneTurretTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kReserve, Reserve::fn);
        stand_in(kByProgress, Answer<kByProgress>::fn);
        stand_in(kLink, Answer<kLink>::fn);
        stand_in(kPlace, Answer<kPlace>::fn);
        stand_in(kProject, Answer<kProject>::fn);
        stand_in(kScreen, Screen::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kShot, Answer<kShot>::fn);
        stand_in(kHandOver, Answer<kHandOver>::fn);
        stand_in(kHitTest, HitTest::fn);
        stand_in(kScore, Answer<kScore>::fn);
        stand_in(kDraw, draw);
        reset();
    }
    void reset() {
        log().clear();
        Reserve::value() = kSprite;
        Screen::value() = 0xFFFFFFFF;
        Random::value() = 1234; // 4 after the remainder by 10
        HitTest::value() = 0;
        put32(p_mnk::kGameProgress, 0);
        put_bytes(kObj, {0, 0, 0});
        put16(kObj + 112, 2);
        for (u32 v = 0; v < 6; v++)
            put_bytes(kCommands + v, {0});
        // Each variant gets its own word, so 0x0302 in the sprite proves that variant 2, set in
        // the object above, chose the entry.
        for (u32 v = 0; v < 6; v++)
            put16(0x060EFBC0 + 2 * v, 0x0300 + v);
        put32(kAppeared, 10);
        put32(kDestroyed, 3);
        put32(kObj + 0xA0, kEntry);
        put32(kEntry + 32, 0x00800000);
        put32(kObj + 0xBC, kSprite);
    }
};

TEST_F(PlaneTurretTest, set_up_then_waits_off_screen_or_wakes_on_screen_or_on_a_command) {
    struct Case {
        const char* name;
        u8 command;
        u32 screen;
        std::vector<u32> calls;
        u32 phase, credit;
    } const cases[] = {
        {"off screen", 0, 0xFFFFFFFF, {kReserve, kByProgress, kLink, kPlace, kProject, kScreen}, 1, 0},
        {"on screen", 0, 0, {kReserve, kByProgress, kLink, kPlace, kProject, kScreen, kRandom}, 2, 0x20},
        {"commanded", 0xFF, 0xFFFFFFFF, {kReserve, kByProgress, kLink, kRandom}, 2, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The object's variant is 2, so its command is the third byte.
        put_bytes(kCommands + 2, {c.command});
        Screen::value() = c.screen;
        run(p_stg_l::f_060E5B44);
        // A command wakes the turret without placing it or testing the screen. Otherwise the
        // screen answer decides: 0xFFFFFFFF leaves it waiting in phase 1, while 0 wakes it. Waking
        // draws the first shot's countdown, 1234 % 10 = 4.
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(calls_to(kReserve)[0].r5, 1u);
        EXPECT_EQ(calls_to(kByProgress)[0].r5, 0x060ECB74u);
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_EQ(get8(kObj), 119u);
        EXPECT_EQ(get8(kObj + 2), c.phase);
        EXPECT_EQ(get8(kObj + 0x90), c.credit);
        EXPECT_EQ(get16(kSprite + 4), 0x0302u);
        EXPECT_EQ(get32(kSprite + 92), 0x060F3210u);
        EXPECT_EQ(get32(kObj + 16 + 92), 0x060F3210u);
        EXPECT_EQ(get8(kObj + 0x91), 2u);
        EXPECT_EQ(get16(kObj + 0x8E), 1u);
        EXPECT_EQ(get8(kObj + 16), 32u);
        EXPECT_EQ(get32(kObj + 84), 0xFFE00000u);
        EXPECT_EQ(get32(kAppeared), 11u);
        if (c.phase == 2) {
            EXPECT_EQ(get8(kObj + 0x96), 4u);
        }
    }
    reset();
    // Without a sprite the turret gives up before marking its slot or counting itself, so the kind
    // stays 0 and the counter stays 10.
    Reserve::value() = 0;
    run(p_stg_l::f_060E5B44);
    EXPECT_EQ(addresses(), std::vector<u32>{kReserve});
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get32(kAppeared), 10u);
}

TEST_F(PlaneTurretTest, the_command_byte_decides_the_firing_and_the_explosion) {
    struct Case {
        const char* name;
        u8 command, countdown;
        std::vector<u32> calls;
        u8 command_after, countdown_after;
    } const cases[] = {
        {"free fire due", 127, 0, {kShot, kRandom, kPlace, kHitTest, kDraw}, 127, 32 + 4},
        {"free fire waiting", 127, 3, {kPlace, kHitTest, kDraw}, 127, 2},
        {"countdown reaching 0", 1, 7, {kShot, kPlace, kHitTest, kDraw}, 0, 7},
        {"countdown running", 5, 7, {kPlace, kHitTest, kDraw}, 4, 7},
        {"hold", 0, 0, {kPlace, kHitTest, kDraw}, 0, 0},
        {"explode", 0xFF, 0, {kPlace, kHandOver}, 0xFF, 0},
    };
    // Command 127 is not counted down: the turret fires by its own countdown, reloaded after a
    // shot with 32 + 1234 % 10 = 36. Commands 1 and 5 count down themselves and fire on reaching
    // 0, leaving the turret's own countdown at 7. 0xFF explodes before the hit test and the
    // drawing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put_bytes(kObj, {119, 0, 2});
        put_bytes(kCommands + 2, {c.command});
        put_bytes(kObj + 0x96, {c.countdown});
        run(p_stg_l::f_060E5B44);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(get8(kCommands + 2), c.command_after);
        EXPECT_EQ(get8(kObj + 0x96), c.countdown_after);
        for (const Call& k : calls_to(kHandOver))
            EXPECT_EQ(k.r4, 0x0602C69Eu);
        // An explosion by command does not raise the destroyed count, unlike being shot down.
        EXPECT_EQ(get32(kDestroyed), 3u);
    }
}

TEST_F(PlaneTurretTest, shot_down_counts_then_scores_then_explodes_and_a_live_one_is_drawn) {
    put_bytes(kObj, {119, 0, 2});
    // The negative answer means shot down; the hand-over then goes to another routine than the
    // commanded explosion's.
    HitTest::value() = 0xFFFFFFFF;
    run(p_stg_l::f_060E5B44);
    EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kHitTest, kScore, kHandOver}));
    EXPECT_EQ(calls_to(kHitTest)[0].r5, 0x060ECC1Cu);
    EXPECT_EQ(calls_to(kScore)[0].r5, 16000u);
    EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x0602C330u);
    EXPECT_EQ(get32(kDestroyed), 4u);

    reset();
    put_bytes(kObj, {119, 0, 2});
    put32(kObj + 52, 0x00120000);
    put32(kObj + 56, 0xFFF40000);
    // A positive answer leaves the turret alive, so the frame goes on to copy position and depth
    // into the sprite and draw it.
    HitTest::value() = 1;
    run(p_stg_l::f_060E5B44);
    EXPECT_EQ(calls_to(kDraw)[0], (Call{kDraw, kSprite, 0xFFDE0000, 0, 0, 0}));
    EXPECT_EQ(get32(kSprite + 36), 0x00120000u);
    EXPECT_EQ(get32(kSprite + 40), 0xFFF40000u);
    EXPECT_EQ(get32(kSprite + 44), 0x00800000u);
    EXPECT_EQ(get16(kObj + 28), 0x0123u);
    EXPECT_EQ(get16(kObj + 30), 0x0045u);
}

} // namespace
} // namespace stg_l_test
