// The stage 2 attack craft: set-up by spawn parameter, levelling out at its
// depth, facing the player, the volleys from alternating gun lists, the
// break-away side, the kill and the removal.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kScriptStart = 0x06034380;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kAim = 0x06031B90;
constexpr u32 kVelocity = 0x06034EBC;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kMayFire = 0x06031C62;
constexpr u32 kGuns = 0x0603242C;
constexpr u32 kPull = 0x060318BC;
constexpr u32 kCap = 0x06031A24;
constexpr u32 kHit = 0x06027D42;
constexpr u32 kScore = 0x0602A246;
constexpr u32 kWebLock = 0x060214E0;
constexpr u32 kHandOver = 0x06007EC8;
constexpr u32 kDeath = 0x06031F9E;
constexpr u32 kMove = 0x06016330;
constexpr u32 kRemove = 0x060315C8;
constexpr u32 kDepthFlag = 0x0602AA2A;
constexpr u32 kDeepDraw = 0x0600E6E6;
constexpr u32 kFlatDraw = 0x0600F03E;

// Stores the values as consecutive longs from at upwards.
void put_vec_longs(u32 at, std::initializer_list<u32> values) {
    for (u32 v : values) {
        put32(at, v);
        at += 4;
    }
}

class AttackCraftTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kHitPoints>();
        record<kScriptStart>();
        record<kProject>();
        record<kScriptStep>();
        record<kAim>();
        record<kVelocity>();
        record<kOffScreen>();
        record<kMayFire>();
        record<kGuns>();
        record<kPull>();
        record<kCap>();
        record<kHit>();
        record<kScore>();
        record<kWebLock>();
        record<kHandOver>();
        record<kDeath>();
        record<kMove>();
        record<kRemove>();
        record<kDepthFlag>();
        record<kDeepDraw>();
        record<kFlatDraw>();
        put32(0x06090120, 0x40); // entry 2
        // The high byte becomes the fire timer at 0x96 and the low byte the value at 0x97; the
        // word put next becomes the volley count at 124.
        put16(0x060E7A7C + 4, 0x0103);
        put16(0x060E7A8C + 4, 2);
        // Four script pointers 0x20 apart, so the address passed on tells which spawn parameter
        // was used: 3 gives 0x060EB060.
        for (u32 i = 0; i < 4; i++)
            put32(0x060E9168 + 4 * i, 0x060EB000 + 0x20 * i);
        put32(kRandomSeed, 0x5555);
    }
    // Word 112 holds the spawn parameter at set-up and later the mark of a shot that left, so it
    // is cleared on entering a phase directly.
    void in_phase(u8 phase) {
        put_bytes(kSlot, {0x8C, 0, phase, 0});
        put16(kSlot + 112, 0);
    }
    void step() { run(p_stg_a::f_060E463C); }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(AttackCraftTest, set_up_draws_a_random_x_only_for_parameter_0) {
    for (u16 parameter : {u16(0), u16(3)}) {
        SCOPED_TRACE(parameter);
        log().clear();
        put_bytes(kSlot, {1, 0, 0, 0});
        put16(kSlot + 112, parameter);
        put32(kSlot + 52, 0x12345678);
        put32(kRandomSeed, 0x5555);
        put32(0x060D3DBC, 0);
        step();
        // The random step is repeated on a local seed, giving both the value drawn and the seed
        // the routine should leave behind.
        u32 seed = 0x5555;
        const u32 r = next_random(seed);
        EXPECT_EQ(get8(kSlot), 0x8Cu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kSlot + 24), 0x780u);
        EXPECT_EQ(get8(kSlot + 16), 24u);
        EXPECT_EQ(get8(kSlot + 0x96), 1u);
        EXPECT_EQ(get8(kSlot + 0x97), 3u);
        EXPECT_EQ(get16(kSlot + 122), 30u);
        EXPECT_EQ(get16(kSlot + 124), 2u);
        // The parameter is consumed here, because the same word is used again by the volleys.
        EXPECT_EQ(get16(kSlot + 112), 0u);
        EXPECT_EQ(get32(0x060D3DBC), 1u);
        EXPECT_EQ(calls_to(kScriptStart).at(0).r5, 0x060EB000u + 0x20 * parameter);
        // As a signed long the drawn x runs from -0x01000000 to 0x00FFFFFF, centred on 0.
        // Parameter 3 keeps the x it was given and leaves the seed alone.
        EXPECT_EQ(get32(kSlot + 52), parameter == 0 ? (r & 0x01FFFFFF) + 0xFF000000 : 0x12345678u);
        EXPECT_EQ(get32(kRandomSeed), parameter == 0 ? seed : 0x5555u);
        EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kScriptStart, kProject}));
    }
}

// Speed 0x30 times factor 0x20 is 0x600, so the craft starts to level once z is greater than
// -0x600; equality is not enough. Each step takes 0x100 off the pitch towards 0 and stops there
// rather than passing it, which also moves the craft on to phase 3.
TEST_F(AttackCraftTest, levels_out_below_its_depth_and_is_drawn_by_pitch) {
    struct Case {
        const char* name;
        u16 pitch;
        i32 z; // beyond -(speed x factor) = -0x600 when deeper (greater)
        u16 pitch_after;
        u32 phase_after, pattern;
    } const cases[] = {
        {"not deep enough", 0x0180, -0x600, 0x0180, 2, 16},
        {"deep enough turns the pitch", 0x0180, -0x5FF, 0x0080, 2, 16},
        {"pitch reaches 0", 0x0080, 0, 0, 3, 16},
        {"pitch from below", 0xFF80, 0, 0, 3, 16},
        {"pitch 0x8000 is not drawn", 0x8000, -0x600, 0x8000, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        in_phase(2);
        put16(kSlot + 88, 0x30);
        put16(kSlot + 92, c.pitch);
        // The factor table is indexed by the pitch's high byte cut to seven bits, so 0x0180 reads
        // entry 1 and 0xFF80 reads entry 127.
        put16(0x060E779A + 2 * ((i16(c.pitch) >> 8) & 127), 0x20);
        put32(kSlot + 60, u32(c.z));
        step();
        EXPECT_EQ(get16(kSlot + 92), c.pitch_after);
        EXPECT_EQ(phase(), c.phase_after);
        // The undrawn case still makes its draw call; it is the pattern 0, stored over the 16 of
        // the case before, that shows nothing.
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(calls_to(kFlatDraw).size(), 1u);
    }
}

// Either end condition moves on to phase 4: a heading within one unit of the aim, or a timer
// reaching 0. While off screen neither the timer nor the speed changes; on screen the speed drops
// by 0x10.
TEST_F(AttackCraftTest, faces_the_player_until_aligned_or_timed_out) {
    struct Case {
        const char* name;
        u16 heading, aim, timer;
        u32 off_screen, phase_after;
    } const cases[] = {
        {"turning", 0x0000, 0x1000, 5, 0, 3},
        {"aligned within one", 0x0FFF, 0x1000, 5, 0, 4},
        {"timed out", 0x0000, 0x1000, 1, 0, 4},
        {"off screen: no timer", 0x0000, 0x1000, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        in_phase(3);
        put16(kSlot + 94, c.heading);
        put16(kSlot + 122, c.timer);
        put16(kSlot + 88, 0x40);
        queue(kOffScreen, {c.off_screen});
        queue(kAim, {c.aim});
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get16(kSlot + 122), c.off_screen ? c.timer : c.timer - 1u);
        EXPECT_EQ(get16(kSlot + 88), c.off_screen ? 0x40u : 0x30u);
        // The heading is read back after the turn because the pattern follows the new value.
        const u16 heading = get16(kSlot + 94);
        // Adding 0x400, half of a 0x800 sector, rounds to the nearest of 32 directions: 0x1000
        // gives 2 and pattern 19. The mask drops the carry, so headings from 0xFC00 up wrap to
        // pattern 17.
        EXPECT_EQ(get16(kSlot + 20), 17u + (((heading + 0x400u) & 0xF800) >> 11));
        EXPECT_EQ(calls_to(kDeepDraw).size(), 1u);
    }
}

TEST_F(AttackCraftTest, volleys_alternate_gun_lists_and_refusals_still_count) {
    in_phase(4);
    put16(kSlot + 124, 3);
    // With timer and reload both 1, each of the three steps is a firing frame.
    put_bytes(kSlot + 0x96, {1, 1});
    put16(kSlot + 94, 0x7000);
    // Refused, fired (no slot), fired (slot), then the break-away choice.
    queue(kMayFire, {0, 1, 1});
    // The first volley produces no shot and the second returns one; both use up a volley.
    queue(kGuns, {0, 0x0607F000});
    queue(kAim, {0x7000, 0x7000, 0x7000, 0x9000});
    for (int f = 0; f < 3; f++)
        step();
    const std::vector<Call> guns = calls_to(kGuns);
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[0].r5, 0x060E7A4Cu);
    EXPECT_EQ(guns[1].r5, 0x060E7A5Cu);
    EXPECT_EQ(guns[0].r6, 0x100u);
    EXPECT_EQ(guns[0].r7, 0xFFFF8040u);
    EXPECT_EQ(get16(kSlot + 124), 0u);
    // The shot that left marks the word, and the mark is what stops the turning below.
    EXPECT_EQ(get16(kSlot + 112), 0x8000u);
    EXPECT_EQ(calls_to(kAim).size(), 3u); // no turning after the shot that left
    step();
    EXPECT_EQ(phase(), 5u);
    // The aim 0x9000 is 0x2000 above the heading 0x7000, while 0xD800 is -0x2800 as a signed word:
    // the craft breaks away to the opposite side.
    EXPECT_EQ(get16(kSlot + 90), 0xD800u);
    // Breaking away: the pull added, the speed capped, no turn after a shot.
    log().clear();
    // The pull routine answers with the address of a vector, which is added to the velocity at 64,
    // 68 and 72 before the cap is asked for.
    put_vec_longs(0x060D6E70, {1, 2, 3});
    put32(kSlot + 64, 10);
    put32(kSlot + 68, 20);
    put32(kSlot + 72, 30);
    queue(kPull, {0x060D6E70});
    step();
    EXPECT_EQ(get16(kSlot + 94), 0x7000u);
    EXPECT_EQ(get32(kSlot + 64), 11u);
    EXPECT_EQ(get32(kSlot + 68), 22u);
    EXPECT_EQ(get32(kSlot + 72), 33u);
    EXPECT_EQ(calls_to(kCap).at(0).r5, 0x48000u);
}

// Of the three kills, the one in phase 3 with pitch 0 and pattern 0 loses its heading. Pitch
// 0x0100 in phase 1 and pattern 5 in phase 6 both keep it.
TEST_F(AttackCraftTest, the_kill_clears_a_heading_frames_heading_and_removal_waits_for_phase_3) {
    struct Case {
        u8 phase;
        u16 pitch;
        bool heading_cleared;
    } const cases[] = {{1, 0x0100, false}, {3, 0, true}, {6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.phase));
        log().clear();
        results().clear();
        in_phase(c.phase);
        put16(kSlot + 92, c.pitch);
        put16(kSlot + 94, 0x1234);
        put16(kSlot + 20, c.phase == 6 ? 5 : 0);
        queue(kHit, {0xFFFFFFFF});
        queue(kWebLock, {0xFFFFFFFF});
        step();
        EXPECT_EQ(calls_to(kHandOver).at(0).r4, 0x0602C5C0u);
        EXPECT_EQ(get16(kSlot + 94), c.heading_cleared ? 0u : 0x1234u);
        EXPECT_EQ(calls_to(kDeath).at(0).r7, 0xFFFF8040u);
        // A killed craft is handed over and the routine returns before moving it.
        EXPECT_TRUE(calls_to(kMove).empty());
    }
    // Phases 1 and 2 take no notice of the removal answer, so a craft still coming in is not taken
    // away.
    for (u8 p : {u8(1), u8(2), u8(3), u8(6)}) {
        SCOPED_TRACE(int(p));
        log().clear();
        results().clear();
        in_phase(p);
        queue(kRemove, {0xFFFFFFFF});
        step();
        EXPECT_EQ(get8(kSlot), p >= 3 ? 0u : 0x8Cu);
    }
    // A phase beyond the handled ones makes no call at all.
    log().clear();
    in_phase(7);
    step();
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_a_test
