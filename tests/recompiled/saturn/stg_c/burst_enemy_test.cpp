// The linked burst-firing enemy: its set-up by game progress, the combat
// frame's destruction, fire and leaving, the destroyed phase's walk, shots
// and change into a follow-up object, and its hit-point table run as code.
#include <deque>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Runs an emulated enemy routine one frame at a time against seeded slot memory. Its callees are
// swapped for recorders that log the address and registers and hand back what answers() holds, so
// a test steers a branch and then reads the path taken from the order of the log. frame() empties
// the log, writes the phase byte and runs the routine: phase 0 is set-up, 1 the live enemy, 2 the
// destroyed one. Random numbers come from a separate queue. The second fixture starts from an
// enemy whose firing conditions are met, so a case has to break just one of them.
constexpr u32 kReserve = 0x06017716, kLink = 0x06015654, kFlags = 0x0604432E, kRecord = 0x06044370;
constexpr u32 kScript = 0x06034380, kPlace = 0x060156D8, kProject = 0x0600C1F4, kRandom = 0x0605B91E;
constexpr u32 kHit = 0x06027A2E, kRelease = 0x0601788A, kBecome = 0x06007EC8, kAward = 0x0602A246;
constexpr u32 kSettle = 0x06016E34, kClamp = 0x0602AE54, kStep = 0x060344D4, kToFixed = 0x0605B2F4;
constexpr u32 kProximity = 0x06045E40, kFire = 0x06047886, kMove = 0x060163C2, kViewBox = 0x0604ED24;
constexpr u32 kDepthBit = 0x06044768, kRefill = 0x0604940C, kShots = 0x06031F9E;
constexpr u32 kBehaviourStep = 0x060E54C8, kDraw = 0x060E5420, kWalk = 0x060E5882;
constexpr u32 kPlaceRecord = 0x06044438, kOnScreen = 0x0604EBFC, kQueue = 0x0600E6E6;
constexpr u32 kEntry = 0x060C970C + 0x140;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0, kPlayerFlags = 0x060C5524;
constexpr u32 kProgress = 0x06090120;

// The queue is a function-local static and outlives a test; without the clear() in SetUp() unused
// draws would leak into the next one.
std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// Logs zeroes instead of the registers, so a random call shows in order() but its arguments tell
// nothing. Draws leave the queue front first, and an empty queue gives 0, so a test that does not
// care about chance can leave it unfilled.
void drawn(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}

class BurstEnemyTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kRandom, drawn);
        draws().clear();
// The address is the template argument, so every callee gets its own function that knows which
// address to log.
#define STAND_IN(a) stand_in(a, recorder<a>)
        STAND_IN(kReserve);
        STAND_IN(kLink);
        STAND_IN(kFlags);
        STAND_IN(kRecord);
        STAND_IN(kScript);
        STAND_IN(kPlace);
        STAND_IN(kProject);
        STAND_IN(kHit);
        STAND_IN(kRelease);
        STAND_IN(kBecome);
        STAND_IN(kAward);
        STAND_IN(kSettle);
        STAND_IN(kClamp);
        STAND_IN(kStep);
        STAND_IN(kToFixed);
        STAND_IN(kProximity);
        STAND_IN(kFire);
        STAND_IN(kMove);
        STAND_IN(kViewBox);
        STAND_IN(kDepthBit);
        STAND_IN(kRefill);
        STAND_IN(kShots);
        STAND_IN(kBehaviourStep);
        STAND_IN(kDraw);
        STAND_IN(kWalk);
        STAND_IN(kPlaceRecord);
        STAND_IN(kOnScreen);
        STAND_IN(kQueue);
#undef STAND_IN
        // The link routine is replaced by a recorder, so the pointer to the entry is planted here
        // for the routine to follow.
        put32(kSlot + 0xA0, kEntry);
        // These tables hold a base value plus the index, so a value found in the slot names the
        // row it came from: 0x0203 at slot + 90 means row 3 of the table at 0x060EB020.
        for (u32 i = 0; i < 8; i++) {
            put8(0x060EB018 + i, 0x10 + i);
            put16(0x060EB020 + 2 * i, 0x0200 + i);
            put16(0x060EB030 + 2 * i, 0x0300 + i);
            put16(0x060EB040 + 2 * i, 0x40 + i);
            put8(0x060EB070 + i, 0x70 + i);
            put32(0x06079E14 + 4 * i, 0x06050000 + i);
        }
        // Sixteen rows instead of eight, because hit points go by progress / 16 while the other
        // set-up tables go by progress / 32. The 32 bytes end at 0x060EB070, exactly where the
        // byte table filled above begins.
        for (u32 i = 0; i < 16; i++)
            put16(0x060EB050 + 2 * i, 3 + i);
    }
    // The phase is written again on each call, since the routine may have moved it on. A test that
    // checks a transition has to read slot + 2 before its next frame().
    void frame(u32 phase) {
        log().clear();
        put8(kSlot + 2, phase);
        run(p_stg_c::f_060E4DD8);
    }
    // Gives the first match or null. The pointer leads into the log, so it must not be kept across
    // a frame(), which clears the log.
    const Call* find(u32 address) const {
        for (const Call& c : log())
            if (c.address == address) return &c;
        return nullptr;
    }
};

// Rows follow from progress by division: 100 gives 100 / 32 = 3 and, for the hit points, 100 / 16
// = 6, so slot + 0x92 becomes 3 + 6 = 9. The pairs 15 and 16 sit on either side of a hit-point row
// while staying in row 0 of the other tables. Variant bit 0x8000 adds 0x2000 to the draw mode and
// copies the entry's word at + 52 into slot + 68.
TEST_F(BurstEnemyTest, set_up_reads_its_tables_by_progress_and_counts_the_enemy) {
    struct Case {
        u32 progress, variant;
        u32 row, hit_row, draw_mode, appeared;
    } const cases[] = {
        {0, 0x0001, 0, 0, 0x140, 1},    {15, 0x0003, 0, 0, 0x140, 1},  {16, 0x0003, 0, 1, 0x140, 1},
        {255, 0x0007, 7, 15, 0x140, 1}, {100, 0x0004, 3, 6, 0x140, 0}, {40, 0x8005, 1, 2, 0x2140, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << std::hex << c.variant);
        answers()[kReserve] = 1;
        answers()[kLink] = 0;
        put32(kProgress, c.progress);
        // Counter and slot + 68 are reset per case; otherwise a value left by the case before
        // could pass for one written now.
        put32(kAppeared, 0);
        put16(kSlot + 112, c.variant);
        put32(kEntry + 52, 0x00123456);
        put32(kSlot + 68, 0);
        // The high bits are set to prove that the draws are masked. The first leaves 3 in slot +
        // 122, the second, ending in 0xE5, leaves 5 in slot + 0x96; swapping the two draws would
        // change both fields.
        draws() = {0xFFFFFFFF, 0xFFFFFFE5};
        frame(0);
        EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink, kFlags, kRecord, kScript, kPlace, kProject,
                                             kRandom, kRandom}));
        EXPECT_EQ(log()[1].r5, 4u);
        EXPECT_EQ(log()[4].r5, 0x060425F0u);
        EXPECT_EQ(log()[6].r4, kSlot + 16);
        EXPECT_EQ(get8(kSlot), 0xCCu);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 24), c.draw_mode);
        EXPECT_EQ(get16(kSlot + 102), c.draw_mode);
        EXPECT_EQ(get32(kAppeared), c.appeared);
        EXPECT_EQ(get32(kSlot + 68), c.variant & 0x8000 ? 0x00123456u : 0u);
        EXPECT_EQ(get16(kSlot + 90), 0x0200 + c.row);
        EXPECT_EQ(get16(kSlot + 92), 0x0300 + c.row);
        EXPECT_EQ(get16(kSlot + 0x92), 3 + c.hit_row);
        EXPECT_EQ(get8(kSlot + 0x97), 0x10 + c.row);
        EXPECT_EQ(get8(kSlot + 0x98), 0x70 + c.row);
        EXPECT_EQ(get16(kSlot + 116), c.variant & 0xFF);
        EXPECT_EQ(get16(kSlot + 122), 3u);
        EXPECT_EQ(get8(kSlot + 0x96), 5u);
        EXPECT_EQ(get16(kSlot + 20), 1u);
        EXPECT_EQ(get8(kSlot + 16), 36u);
        EXPECT_EQ(get32(kSlot + 108), 0x060EB278u);
        EXPECT_EQ(get8(kSlot + 0x90), 32u);
        EXPECT_EQ(get8(kSlot + 0x91), 66u);
        EXPECT_EQ(get16(kSlot + 0x8E), 18u);
        EXPECT_EQ(get16(kSlot + 0x9E), 0x400u);
    }
}

// Set-up can fail twice: a reservation answering 0 stops before the link call, and a link
// answering -1 stops right after it. Either way the slot's first byte is cleared and the phase
// stays 0.
TEST_F(BurstEnemyTest, set_up_frees_the_slot_without_a_record_or_an_entry) {
    for (const auto& [reserved, linked, calls] :
         {std::tuple{0u, 0u, std::vector<u32>{kReserve}},
          std::tuple{1u, 0xFFFFFFFFu, std::vector<u32>{kReserve, kLink}}}) {
        answers()[kReserve] = reserved;
        answers()[kLink] = linked;
        put8(kSlot, 1);
        // A marker that set-up would overwrite with 1 on success; finding it intact shows that the
        // slot was given up before its fields were filled.
        put16(kSlot + 20, 0x7777);
        frame(0);
        EXPECT_EQ(order(), calls);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
        EXPECT_EQ(get16(kSlot + 20), 0x7777u);
    }
    // A phase past the three handled ones makes no call at all.
    frame(3);
    EXPECT_TRUE(log().empty());
}

// Three separate causes destroy the enemy: a hit test answering -1, the low twelve bits of slot +
// 116 all set (0x0FFF and 0xFFFF do, 0x0FFE does not), or player flag 0x0200. The pattern cases
// sit on range edges: 3 gives no variant bit, 4 and 32 give 0x1000, 33 and 41 give 0x2000, and 42
// gives none but cuts the timer to 1. In the 0x1000 range the animation word is (pattern - 1) *
// 0x100, so 32 gives 0x1F00.
TEST_F(BurstEnemyTest, destruction_by_hit_mark_or_forced_end) {
    struct Case {
        u32 hit, behaviour, flags, pattern;
        bool destroyed;
        u32 variant_bits, timer, animation;
    } const cases[] = {
        {0xFFFFFFFF, 0, 0, 0, true, 0, 40, 0},        {0, 0x0FFF, 0, 3, true, 0, 40, 0},
        {0, 0xFFFF, 0, 4, true, 0x1000, 40, 0x300},   {0, 0x0FFE, 0, 0, false, 0, 0, 0},
        {0, 0, 0x0200, 32, true, 0x1000, 40, 0x1F00}, {1, 0, 0x01FF, 0, false, 0, 0, 0},
        {0xFFFFFFFF, 0, 0, 33, true, 0x2000, 40, 0},  {0xFFFFFFFF, 0, 0, 41, true, 0x2000, 40, 0},
        {0xFFFFFFFF, 0, 0, 42, true, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.hit << " " << c.behaviour << " " << c.flags << " "
                                        << std::dec << c.pattern);
        answers()[kHit] = c.hit;
        answers()[kProximity] = 0;
        put16(kSlot + 116, c.behaviour);
        put16(kPlayerFlags, c.flags);
        put16(kSlot + 20, c.pattern);
        put16(kSlot + 112, 0x0003);
        put16(kSlot + 114, 0);
        put16(kSlot + 126, 0);
        put16(kSlot + 102, 0x0140);
        put16(kSlot + 24, 0x8140);
        put8(kSlot + 0x90, 0x23);
        // Starting at 5 instead of 0 tells a count raised by one from a count merely set to 1.
        put32(kDestroyed, 5);
        draws() = {0xFFFFFFFF, 0x00000008};
        frame(1);
        // Registers the test does not pin are filled in from the logged call itself, so this
        // compares just the address, r4 and r5.
        EXPECT_EQ(log()[0], (Call{kHit, kSlot, 0x060EB010, log()[0].r6, log()[0].r7, log()[0].extra}));
        if (!c.destroyed) {
            EXPECT_EQ(get8(kSlot + 2), 1u);
            EXPECT_EQ(get32(kDestroyed), 5u);
            // A survivor goes on with the rest of the live frame, so the call order checked below
            // does not apply to it.
            continue;
        }
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kAward, kRandom, kRandom, kSettle}));
        EXPECT_EQ(log()[1].r5, 2000u);
        EXPECT_EQ(log()[4].r5, 48u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        EXPECT_EQ(get32(kDestroyed), 6u);
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        EXPECT_EQ(get16(kSlot + 24), 0x0140u);
        // Destruction adds 0x10 to the variant 0x0003 seeded above, along with the bit chosen by
        // the pattern range.
        EXPECT_EQ(get16(kSlot + 112), 0x13 | c.variant_bits);
        EXPECT_EQ(get16(kSlot + 114), c.timer);
        EXPECT_EQ(get16(kSlot + 126), c.animation);
    }
}

// Kind 4 skips the award, the timer and the destroyed phase and changes object within the same
// frame. Set-up did not count variant 4 as appeared either, so leaving the destroyed count at 5
// keeps the two counters in step.
TEST_F(BurstEnemyTest, kind_four_becomes_an_explosion_uncounted) {
    answers()[kHit] = 0xFFFFFFFF;
    put16(kSlot + 112, 0x8004);
    put32(kDestroyed, 5);
    frame(1);
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kRelease, kBecome}));
    EXPECT_EQ(log()[2].r4, 0x0602C69Eu);
    EXPECT_EQ(log()[2].r5, kSlot);
    EXPECT_EQ(get32(kDestroyed), 5u);
}

// A frame of a live enemy that may fire: every firing test passes unless the
// case changes it.
class BurstFireTest : public BurstEnemyTest {
  protected:
    // The seeded values sit on the passing side of every firing test: no hit, players near, no
    // pause, and screen row 29, the last one before 30 holds the fire.
    void SetUp() override {
        BurstEnemyTest::SetUp();
        answers()[kHit] = 0;
        answers()[kProximity] = 1;
        answers()[kToFixed] = 0x00450000;
        answers()[kViewBox] = 0;
        // Progress 64 selects row 64 / 32 = 2, so the range lookup yields 0x40 + 2 = 0x42, the
        // argument expected at the conversion call.
        put32(kProgress, 64);
        put16(kSlot + 112, 0x0001);
        put16(kSlot + 116, 0x0000);
        put32(kSlot + 60, 0);
        put32(kSlot + 84, 0);
        put16(kSlot + 30, 29);
        put8(kSlot + 0x96, 0);
        // Base length of the pause after a burst; a random part is added on top when the burst
        // ends.
        put8(kSlot + 0x97, 0x20);
        put32(kEntry + 52, 0x100);
        put32(kSlot + 80, 0x1000);
    }
};

// The order of the tests shows in what is left behind. A pause of 3 that stays 3 means the frame
// stopped at an earlier test, while 3 turning to 2 means hold-fire, proximity and depth had
// passed. The depth limit is exclusive: 0xFFE00000 fails and 0xFFE00001 passes. The countdown word
// keeps its reload in the low byte and the frames left in the high byte, so 0x0204 steps to
// 0x0104, and 0x0004 fires and reloads to 0x0404.
TEST_F(BurstFireTest, each_test_in_turn_holds_the_fire) {
    struct Case {
        const char* what;
        u32 behaviour, proximity, z, pause, depth_offset, screen_y, countdown;
        u32 pause_after, countdown_after;
        bool asks_proximity;
    } const cases[] = {
        {"all pass", 0, 1, 0, 0, 0, 29, 0x0004, 0, 0x0404, true},
        {"hold fire", 0x1000, 1, 0, 3, 0, 29, 0x0104, 3, 0x0104, false},
        {"far from players", 0, 0, 0, 3, 0, 29, 0x0104, 3, 0x0104, true},
        {"too deep", 0, 1, 0xFFE00000, 3, 0, 29, 0x0104, 3, 0x0104, true},
        {"just deep enough", 0, 1, 0xFFE00001, 3, 0, 29, 0x0104, 2, 0x0104, true},
        {"pausing", 0, 1, 0, 3, 0, 29, 0x0104, 2, 0x0104, true},
        {"leaving", 0xE00, 1, 0, 0, 0, 29, 0x0104, 0, 0x0104, true},
        {"hopping", 0, 1, 0, 0, 1, 29, 0x0104, 0, 0x0104, true},
        {"too low", 0, 1, 0, 0, 0, 30, 0x0104, 0, 0x0104, true},
        {"counting down", 0, 1, 0, 0, 0, 29, 0x0204, 0, 0x0104, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers()[kProximity] = c.proximity;
        put16(kSlot + 116, c.behaviour);
        put32(kSlot + 60, c.z);
        put8(kSlot + 0x96, c.pause);
        put32(kSlot + 84, c.depth_offset);
        put16(kSlot + 30, c.screen_y);
        put16(kSlot + 92, c.countdown);
        put16(kSlot + 90, 0x0003);
        frame(1);
        // The reloaded countdown 0x0404 appears in the passing row alone, so it doubles as the
        // mark of a shot.
        const bool fired = c.countdown_after == 0x0404;
        EXPECT_EQ(find(kFire) != nullptr, fired);
        // High byte is shots fired in this burst, low byte the burst length: one shot turns 0x0003
        // into 0x0103.
        EXPECT_EQ(get16(kSlot + 90), fired ? 0x0103u : 0x0003u);
        EXPECT_EQ(get8(kSlot + 0x96), c.pause_after);
        EXPECT_EQ(get16(kSlot + 92), c.countdown_after);
        EXPECT_EQ(find(kProximity) != nullptr, c.asks_proximity);
        if (c.asks_proximity) {
            EXPECT_EQ(find(kToFixed)->r4, 0x42u);
            EXPECT_EQ(*find(kProximity), (Call{kProximity, kSlot + 16, 0x00450000, 0, find(kProximity)->r7,
                                               find(kProximity)->extra}));
        }
        // Holding fire does not cut the frame short; it still runs to its last call.
        EXPECT_EQ(order().back(), kDepthBit);
    }
}

// The shot count is raised first and then compared with the length. With length 2 the word goes
// 0x0002, 0x0102 and back to 0x0002, and the pause starts. With length 0 the byte counter has to
// wrap from 255 to 0 before it matches, which takes 256 shots.
TEST_F(BurstFireTest, a_burst_ends_with_a_pause_and_a_zero_length_is_256_shots) {
    put16(kSlot + 90, 0x0002);
    // A countdown with reload 0 lets a shot go in every frame, so frames and shots can be counted
    // alike.
    put16(kSlot + 92, 0x0000);
    put16(kSlot + 116, 0x0300);
    // One draw is queued on purpose. It must be used at the end of the burst, giving 0x20 + 0x0F =
    // 0x2F; had the first shot taken it, the pause would come out as 0x20.
    draws() = {0x0000000F};
    frame(1);
    ASSERT_NE(find(kFire), nullptr);
    EXPECT_EQ(*find(kFire), (Call{kFire, kSlot, 0x100, 1, 3, 0x1000}));
    EXPECT_EQ(get16(kSlot + 90), 0x0102u);
    frame(1);
    EXPECT_EQ(find(kFire)->r7, 3u);
    EXPECT_EQ(get16(kSlot + 90), 0x0002u);
    EXPECT_EQ(get8(kSlot + 0x96), 0x2Fu);

    put16(kSlot + 116, 0x0200);
    put8(kSlot + 0x96, 0);
    put16(kSlot + 90, 0x0000);
    int shots = 0;
    // The body has to run before the test, because the word starts at 0, which is also the value
    // that ends the burst. The limit of 300 keeps a counter that fails to wrap from looping
    // forever.
    do {
        frame(1);
        ASSERT_NE(find(kFire), nullptr);
        EXPECT_EQ(find(kFire)->r7, u32(-12));
        shots++;
    } while (get16(kSlot + 90) != 0 && shots < 300);
    EXPECT_EQ(shots, 256);
}

// With variant bit 0x8000 the frame drifts and skips the firing tests. Draw 1 takes 6 from the
// velocity at slot + 80 and draw 2 adds 6. The entry's own 0x100 is then subtracted for slot + 68:
// 0x1000 - 6 = 0xFFA gives 0xEFA.
TEST_F(BurstFireTest, carried_drift_and_the_relative_y_velocity) {
    put16(kSlot + 112, 0x8001);
    put32(kSlot + 80, 0x1000);
    answers()[kClamp] = 0x1999;
    for (const auto& [draw, vy] : {std::pair{1u, 0x1000u - 6}, std::pair{2u, 0x1000u + 6}}) {
        draws() = {draw};
        put32(kSlot + 80, 0x1000);
        frame(1);
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kRandom, kClamp, kPlace, kMove, kDraw, kDepthBit}));
        EXPECT_EQ(get32(kSlot + 80), vy);
        EXPECT_EQ(get32(kSlot + 68), vy - 0x100);
        // Takes the clamp's answer as it is, and that same number is also the limit passed in r5.
        EXPECT_EQ(get32(kSlot + 64), 0x1999u);
        EXPECT_EQ(log()[2].r5, 0x1999u);
        const Call& depth = log().back();
        EXPECT_EQ(depth.r4, kSlot);
        EXPECT_EQ(depth.r5, 0u);
        EXPECT_EQ(depth.r6, 0u);
    }
}

// A view-box answer of -1 releases the object and clears the slot, ending the frame before the
// drawing; an answer of 0 lets the same leaving enemy run on to the last call.
TEST_F(BurstFireTest, leaving_off_the_screen_frees_the_slot) {
    put16(kSlot + 116, 0x0E00);
    put8(kSlot, 0xCC);
    answers()[kViewBox] = 0xFFFFFFFF;
    frame(1);
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kStep, kBehaviourStep, kToFixed, kProximity, kPlace, kMove,
                                         kViewBox, kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
    answers()[kViewBox] = 0;
    put8(kSlot, 0xCC);
    frame(1);
    EXPECT_EQ(order().back(), kDepthBit);
    EXPECT_EQ(get8(kSlot), 0xCCu);
}

// The timer is lowered before it is tested, so 3 gives two walking frames and the third changes
// the object. The counter at slot + 124 is raised in each walking frame: at 7 nothing is thrown,
// at 8 the shots go out.
TEST_F(BurstEnemyTest, destroyed_phase_walks_fires_backwards_and_becomes_a_follow_up) {
    answers()[kViewBox] = 0;
    answers()[kShots] = 0;
    answers()[kOnScreen] = 0xFFFFFFFF;
    put8(kSlot, 0xCC);
    put16(kSlot + 114, 3);
    put16(kSlot + 124, 6);
    // The drawing runs on in place, not as a call of its routine.
    frame(2);
    EXPECT_EQ(order(),
              (std::vector<u32>{kWalk, kPlace, kMove, kViewBox, kPlaceRecord, kOnScreen, kQueue, kQueue}));
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kWalk, kPlace, kMove, kShots, kViewBox, kPlaceRecord, kOnScreen,
                                         kQueue, kQueue}));
    EXPECT_EQ(log()[3].r4, kSlot + 16);
    EXPECT_EQ(log()[3].r6, 0x140u);
    EXPECT_EQ(get16(kSlot + 124), 8u);

    // The follow-up is picked by the low three bits: 0x0D & 7 = 5, the pointer 0x06050005 in the
    // table filled by SetUp().
    draws() = {0x0000000D};
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kRefill, kRandom, kBecome}));
    EXPECT_EQ(log()[0].r5, 0x060EB4B4u);
    EXPECT_EQ(log()[0].r6, 0u);
    EXPECT_EQ(log()[2].r4, 0x06050005u);
    EXPECT_EQ(log()[2].r5, kSlot);

    // Decrementing works on 16 bits and the sign is read afterwards. 0x8000 becomes 0x7FFF and
    // walks on, while 0x8001 becomes 0x8000, which is negative, and ends the phase.
    put16(kSlot + 114, 0x8000);
    frame(2);
    EXPECT_EQ(order().front(), kWalk) << "0x7FFF after the decrement is positive";
    put16(kSlot + 114, 0x8001);
    frame(2);
    EXPECT_EQ(order().front(), kRefill);
}

// Player flag 0x0200 ends the phase although 50 frames remain on the timer.
TEST_F(BurstEnemyTest, destroyed_phase_forced_end_and_removal_off_screen) {
    put16(kPlayerFlags, 0x0200);
    put16(kSlot + 114, 50);
    frame(2);
    EXPECT_EQ(order().front(), kRefill);

    put16(kPlayerFlags, 0);
    put16(kSlot + 114, 50);
    // Raising 0xFFFF wraps to 0, which throws shots just as 8 does; they go out even in the frame
    // that finds the object off the screen and releases it.
    put16(kSlot + 124, 0xFFFF);
    put8(kSlot, 0xCC);
    answers()[kViewBox] = 0xFFFFFFFF;
    answers()[kShots] = 0;
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kWalk, kPlace, kMove, kShots, kViewBox, kRelease}));
    EXPECT_EQ(get16(kSlot + 124), 0u);
    EXPECT_EQ(get8(kSlot), 0u);
}

// The call leaves PR after itself, so the closing RTS returns there.
TEST_F(BurstEnemyTest, hit_point_table_as_code_calls_through_r0_then_closes) {
    // With r0 at 0 the call lands directly behind itself, four bytes into the routine, so the
    // called address and the return address left in PR are the same.
    constexpr u32 kAfterCall = 0x060EB054;
    stand_in(kAfterCall, recorder<kAfterCall>);
    answers()[kAfterCall] = 0x03040000; // r0 as the callee leaves it
    put8(0x06090000, 0x9C);
    ctx.r[0] = 0;
    // Chosen for the closing load, which reads from twice this value: 0x03048000 * 2 = 0x06090000,
    // where the byte 0x9C was put.
    ctx.mach = 0x03048000;
    ctx.t = 1;
    ctx.pr = kReturn;
    p_stg_c::f_060EB050(ctx);
    EXPECT_EQ(order(), (std::vector<u32>{kAfterCall}));
    // The store goes to r0 + r0, so the callee's 0x03040000 is found at 0x06080000.
    EXPECT_EQ(get32(0x06080000), 0x03040000u);
    EXPECT_EQ(ctx.macl, 0x03040000u * 0x03040000u);
    EXPECT_EQ(ctx.t, 0u);
    // The loaded byte is sign-extended, turning 0x9C into 0xFFFFFF9C.
    EXPECT_EQ(ctx.r[0], 0xFFFFFF9Cu);
    EXPECT_EQ(ctx.pc, kAfterCall);
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
} // namespace stg_c_test
