// The complex's controller: its dispatch, set-up phases, fight phases and the
// tail they end in (the director, the nearest player, the depth, the two
// scroll screens and the sprites by the kind-119 parts' states).
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(208);
constexpr u32 kChildren = 0x060B799C + 96 * 10;
// The four child records follow one another in one block of 96-byte records, which is why a single
// reserve answer gives the address of all of them.
constexpr u32 kCompanion = kChildren, kLayer = kChildren + 96, kSide1 = kChildren + 192, kSide2 = kChildren + 288;
constexpr u32 kTable = 0x060E2A1C;
// Phases 8 and 11 to 13 share the offset 1702, so they run the same code.
constexpr u16 kOffsets[14] = {38, 430, 552, 626, 750, 854, 1068, 1190, 1702, 1498, 1554, 1702, 1702, 1702};
// kA and kB are arrays of four two-byte entries, the first byte a part's state and the second the
// order it is given. orders and states below rely on this layout.
constexpr u32 kA = 0x060F1340, kB = 0x060F1348, kLaunch = 0x060F136E, kStageWord = 0x060F1370;
constexpr u32 kDepth = 0x060F137C, kViewDepth = 0x060F1380, kFixed = 0x060F1388, kDistance = 0x060F138C;
constexpr u32 kDirection = 0x060F138E, kEntry = 0x060C1BB4, kStageDistance = 0x060CA20C;
constexpr u32 kCameraZ = 0x0608DB60, kWidth = 0x0608DA88, kHeight = 0x0608DA8C;

constexpr u32 kFollow = 0x06013700, kDirector = 0x060E25E4, kMove = 0x06014412, kNearest = 0x06027DC8;
constexpr u32 kPriority = 0x0605B17C, kShadow = 0x06013894, kOpen = 0x06059470, kScroll = 0x060594C8;
constexpr u32 kClose = 0x06059484, kProject = 0x06004120, kZoom = 0x0605972E, kDraw = 0x0600E8B8;
constexpr u32 kAround = 0x0600EE64, kDefaults = 0x060E08D2, kHitPoints = 0x06027B5C, kCloseIds = 0x0602129A;
constexpr u32 kSpawn = 0x0602F07E, kReserve = 0x0601562A, kLink = 0x060136A4, kScreen = 0x0605B820;
constexpr u32 kAGone = 0x060E2378, kATwo = 0x060E22F8, kSeekY = 0x06015288, kAbs = 0x0605376C;
constexpr u32 kSteps = 0x06014EFE, kFragment = 0x060E2588, kWaypoint = 0x060E24DC, kDistanceTo = 0x06027E98;
constexpr u32 kRunDown = 0x060150DE, kTurn = 0x06028038, kHeading = 0x06014498, kSeekZ = 0x06015348;
constexpr u32 kSound = 0x06011B44, kRelease = 0x06015792;

u32 g_pushed, g_heading_speed;
i16 g_sx, g_sy;
// Takes the word on top of the stack during the call, as the controller may drop it right after.
void spawn_stand_in(SH2Context& ctx) {
    g_pushed = get32(ctx.r[15]);
    recorder<kSpawn>(ctx);
}
// Gives a real absolute value and not a canned answer, because the controller compares the result
// with its limits. Subtracting from 0u keeps the negation unsigned, so 0x80000000 is well defined
// too.
void abs_stand_in(SH2Context& ctx) {
    g_calls.push_back({kAbs, ctx.r[4], 0, 0, 0, ctx.pr});
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
    rts(ctx);
}
// Records the three coordinates in place of the pointer, because the point may be overwritten
// after the call. In these records r4, r5 and r6 are therefore x, y and z, and r7 is the address
// that receives the two 16-bit screen coordinates.
void project_stand_in(SH2Context& ctx) {
    g_calls.push_back({kProject, get32(ctx.r[4]), get32(ctx.r[4] + 4), get32(ctx.r[4] + 8), ctx.r[5], ctx.pr});
    put16(ctx.r[5], u16(g_sx));
    put16(ctx.r[5] + 2, u16(g_sy));
    rts(ctx);
}

class Controller : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFollow, kDirector, kMove, kNearest, kPriority, kShadow, kOpen, kScroll, kClose, kZoom, kDraw, kAround,
               kDefaults, kHitPoints, kCloseIds, kReserve, kLink, kScreen, kAGone, kATwo, kSeekY, kSteps, kFragment,
               kWaypoint, kDistanceTo, kRunDown, kTurn, kHeading, kSeekZ, kSound, kRelease>();
        stand_in(kSpawn, spawn_stand_in);
        stand_in(kAbs, abs_stand_in);
        stand_in(kProject, project_stand_in);
        g_sx = g_sy = 0;
        for (u32 i = 0; i < 14; i++)
            put16(kTable + 2 * i, kOffsets[i]);
        put8(kSlot, 112);
        put32(kSlot + 188, kChildren);
        put32(kSlot + 160, kEntry);
        // The camera stands at 256.0 and the screen is 352 by 224. The tests of the screens work
        // from half of these sizes, 176 and 112.
        put32(kCameraZ, 0x01000000);
        put32(kWidth, 352);
        put32(kHeight, 224);
        g_answers[kReserve] = kChildren;
    }
    // Sets the phase by hand and empties g_calls, so called, first and entry describe one frame.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E29D8, kSlot);
    }
    bool called(u32 at) const {
        const std::vector<u32> v = order();
        return std::find(v.begin(), v.end(), at) != v.end();
    }
    // The call must have been made: with no match the search gives the end iterator, which must
    // not be dereferenced. Use called first where the call is in doubt.
    const Call& first(u32 at) const {
        return *std::find_if(g_calls.begin(), g_calls.end(), [at](const Call& c) { return c.at == at; });
    }
    // The tail ran, from entry A (with the linked entry's step) or B.
    char entry() const { return called(kMove) ? (called(kFollow) ? 'A' : 'B') : '-'; }
    // Reads the odd bytes, the orders, of the four entries.
    static std::vector<u32> orders(u32 array) {
        std::vector<u32> v;
        for (u32 i = 0; i < 4; i++)
            v.push_back(get8(array + 2 * i + 1));
        return v;
    }
    // Writes the even bytes, the states, and leaves the orders between them as they are.
    void states(u32 array, std::initializer_list<u8> s) {
        u32 a = array;
        for (u8 v : s) {
            put8(a, v);
            a += 2;
        }
    }
};

TEST_F(Controller, set_up_spawns_its_parts_and_clears_the_complex_without_the_tail) {
    put8(kSlot, 1);
    // Fills one byte more than the 28 that set-up clears, so the last one shows whether the
    // clearing runs too far.
    for (u32 i = 0; i < 29; i++)
        put8(kA + i, 0x5A);
    put32(0x0608DBA4, 0x40);
    // The third word of the table is the one expected at 0x060F1378, which fits progress 0x40 / 32
    // = 2 as its index.
    put32(0x060EBDF0 + 8, 0x12345678);
    put32(0x060CC264, 9);
    frame(0);
    EXPECT_EQ(get8(kSlot), 112u);
    // 0xFEB60000 is -330.0, the height from which the drift of phase 3 starts.
    EXPECT_EQ(get32(kSlot + 56), 0xFEB60000u);
    EXPECT_EQ(get8(kSlot + 16), 240u);
    EXPECT_EQ(get16(kSlot + 20), 2u);
    EXPECT_EQ(get32(0x060CC264), 10u);
    for (u32 i = 0; i < 29; i++)
        EXPECT_EQ(get8(kA + i), i < 28 ? 0u : 0x5Au) << i;
    EXPECT_EQ(get32(0x060F1378), 0x12345678u);
    EXPECT_EQ(get16(kDistance), 256u);
    EXPECT_EQ(get16(kDirection), 0x8000u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kDefaults, kHitPoints, kCloseIds, kSpawn}));
    EXPECT_EQ(get8(kSlot), 112u) << "its kind is set before the parts record it";
    const Call& s = g_calls.back();
    EXPECT_EQ(s.r4, kSlot);
    EXPECT_EQ(s.r5, 0x060ECDC4u);
    // 208 is the controller's own slot number, handed to the parts it spawns.
    EXPECT_EQ(s.r7, 208u);
    EXPECT_EQ(g_pushed, 0xFFFF8030u);
    EXPECT_EQ(g_calls[2].r4, 4u);
}

TEST_F(Controller, child_records_or_a_retry_without_the_tail) {
    // A reserve answer of 0 means there are no free records. The phase must stay at 1 so that the
    // next frame asks again, and nothing else may run on records that were not given.
    g_answers[kReserve] = 0;
    frame(1);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kSlot + 2), 1u);

    g_answers[kReserve] = kChildren;
    frame(1);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kLayer + 4), 1u);
    EXPECT_EQ(get16(kSide1 + 4), 230u);
    EXPECT_EQ(get16(kSide2 + 4), 231u);
    // The two side records are placed 32.0 to either side, with the second at a height of -81.0.
    EXPECT_EQ(get32(kSide1 + 60), 0xFFE00000u);
    EXPECT_EQ(get32(kSide2 + 60), 0x00200000u);
    EXPECT_EQ(get32(kSide2 + 64), 0xFFAF0000u);
    EXPECT_EQ(get16(kSide1 + 16), 0xFFE8u);
    EXPECT_EQ(first(kLink).r5, 8u);
    // Once the records exist, the tail runs in the same frame, unlike after a failed reserve.
    EXPECT_EQ(entry(), 'A');
    // The first pass places both screens at (0, 512.0).
    std::vector<Call> scrolls;
    for (const Call& c : g_calls)
        if (c.at == kScroll) scrolls.push_back(c);
    ASSERT_EQ(scrolls.size(), 2u);
    for (const Call& c : scrolls) {
        EXPECT_EQ(c.r4, 0u);
        EXPECT_EQ(c.r5, 0x02000000u);
    }
}

TEST_F(Controller, screens_phase_configures_three_screens_and_two_priorities) {
    // The high byte 0xAB and the flag 0x01 were there before and have to survive the update.
    put16(0x060D1922, 0xAB00);
    put8(0x060D193C, 0x01);
    frame(2);
    EXPECT_EQ(get16(0x060D0AC4), 0x0102u);
    EXPECT_EQ(get16(0x060D1922), 0xAB0Fu);
    EXPECT_EQ(get8(0x060D193C), 0x09u);
    std::vector<std::pair<u32, u32>> screens, priorities;
    for (const Call& c : g_calls) {
        if (c.at == kScreen) screens.push_back({c.r4, c.r5});
        if (c.at == kPriority) priorities.push_back({c.r4, c.r5});
    }
    EXPECT_EQ(screens, (std::vector<std::pair<u32, u32>>{{1, 0x060ED680}, {4, 0x060ED798}, {16, 0x060ED824}}));
    // The third pair comes from the tail that follows the phase, which sets priority 0x0401
    // itself.
    EXPECT_EQ(priorities, (std::vector<std::pair<u32, u32>>{{1, 4}, {4, 2}, {0x0401, 4}}));
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

TEST_F(Controller, drift_in_past_minus_120_then_wait_for_all_four_in_state_1) {
    // Exactly -120.0 is not enough. The smallest step above it ends the drift and gives the four
    // kind-A parts order 1.
    put32(kSlot + 56, 0xFF880000);
    frame(3);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    put32(kSlot + 56, 0xFF880001);
    frame(3);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(orders(kA), std::vector<u32>(4, 1));

    // One part in another state holds the whole group back, whichever order the others finished
    // in.
    states(kA, {1, 1, 1, 2});
    frame(4);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    states(kA, {1, 1, 1, 1});
    // An old count of 77 must not carry over into the fight, since the wander phase compares this
    // field with its time limit.
    put16(kSlot + 126, 77);
    frame(4);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(orders(kA), std::vector<u32>(4, 2));
    EXPECT_EQ(get32(0x0608DB70), 2u);
    EXPECT_EQ(get16(kSlot + 126), 1u) << "zeroed, then counted by the tail";
}

TEST_F(Controller, approach_leaves_fast_and_far_throws_fragments_slow) {
    struct Case {
        const char* what;
        u32 vy, y, distance, random;
        u32 phase, vy_after;
        char tail;
        bool fragment;
    } cases[] = {
        {"fast and far", 0x0000A001, 0xFF000000, 0x00640001, 0, 6, 0x0000A001 - 0x300, 'B', false},
        {"fast, high", 0xFFFF5FFF, 0xFF7FFFFF, 0x00100000, 0, 6, 0xFFFF5FFF - 0x300, 'B', false},
        {"fast but near", 0x0000A001, 0xFF800000, 0x00640000, 0, 5, 0x0000A001, 'A', false},
        {"slow, draw mod 3 is 0", 0x0000A000, 0xFF000000, 0, 6, 5, 0x0000A000, 'A', true},
        {"slow, draw mod 3 is 1", 0x0000A000, 0xFF000000, 0, 7, 5, 0x0000A000, 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put32(kSlot + 68, c.vy);
        put32(kSlot + 56, c.y);
        put32(kFixed, c.distance);
        // Leaving takes this step out of the speed, 0xA001 - 0x300 = 0x9D01, and goes on to tail
        // entry B, which does not call kFollow.
        put32(kEntry + 52, 0x300);
        g_answers[kAGone] = 1;
        g_answers[kATwo] = 3;
        g_randoms = {c.random};
        put16(kSlot + 122, 0);
        frame(5);
        // The limit fits 160 + 16 * (5 - gone): one part gone gives 224, and all four gone give
        // 176, as the next test expects.
        EXPECT_EQ(get16(kSlot + 88), 160u + 4 * 16);
        EXPECT_EQ(get32(kSlot + 80), 3u << 9);
        EXPECT_EQ(get16(kSlot + 92), 0xFF00u);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get32(kSlot + 68), c.vy_after);
        EXPECT_EQ(entry(), c.tail);
        EXPECT_EQ(called(kFragment), c.fragment);
        if (c.phase == 6) {
            EXPECT_EQ(first(kSteps).r5, 60u);
            EXPECT_EQ(get16(kSlot + 122), 120u);
        }
        TearDown();
    }
}

TEST_F(Controller, all_kind_117_parts_gone_ends_the_approach) {
    g_answers[kAGone] = 4;
    put32(kSlot + 68, 0);
    frame(5);
    EXPECT_EQ(get8(kSlot + 2), 10u);
    // The end of the approach orders both groups: 0xFF goes to the kind-B entries and 3 to the
    // kind-A ones.
    EXPECT_EQ(orders(kB), std::vector<u32>(4, 0xFF));
    EXPECT_EQ(orders(kA), std::vector<u32>(4, 3));
    EXPECT_EQ(get16(kSlot + 88), 160u + 16);
}

// Both conditions hold in one frame, and the later write of the phase wins. The orders of 3 prove
// that the branch for the last part ran as well, and the halt then finds the four parts gone and
// goes to phase 9.
TEST_F(Controller, the_last_part_gone_while_fast_and_far_stores_10_then_6_and_retreats_next) {
    g_answers[kAGone] = 4;
    put32(kSlot + 68, 0x00010000);
    put32(kSlot + 56, 0xFF000000);
    put32(kFixed, 0x7FFF0000);
    frame(5);
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(orders(kA), std::vector<u32>(4, 3));
    EXPECT_EQ(entry(), 'B');
    frame(6);
    EXPECT_EQ(get8(kSlot + 2), 9u);
}

TEST_F(Controller, halt_lasts_122_frames_then_wanders) {
    put16(kSlot + 122, 120);
    put16(kSlot + 120, 0x4321);
    // frames starts at 1 for the call in the loop's first clause, so it counts the frame that
    // leaves too: with a timer of 120 the phase is still 6 after 121 frames and changes on the
    // next.
    int frames = 1;
    for (frame(6); get8(kSlot + 2) == 6; frames++)
        frame(6);
    EXPECT_EQ(frames, 122);
    // kDistanceTo is a recorder that writes nothing, so the 0x4321 set above takes the place of
    // the direction it would store at + 120. The controller copies it to + 116, the heading that
    // wandering steers by.
    EXPECT_EQ(get16(kSlot + 116), 0x4321u);
    EXPECT_EQ(get16(kSlot + 122), 20u);
    EXPECT_EQ(entry(), 'B');
    const Call& d = first(kDistanceTo);
    EXPECT_EQ(d.r5, kSlot + 118);
    EXPECT_EQ(d.r6, kSlot + 120);
}

TEST_F(Controller, fight_depth_by_parts_left_and_the_retreat_once_all_are_gone) {
    struct Case {
        u32 gone, active, director, phase;
        bool orders_b;
    } cases[] = {{0, 2, 0, 6, false}, {3, 1, 0, 6, false}, {4, 0, 8, 9, true}, {4, 0, 9, 9, false}};
    // The last two cases differ in the director's value at + 114: 8 still sends order 0xFF to the
    // kind-B entries and 9 no longer does. The retreat starts in both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gone);
        SetUp();
        // A running timer keeps the halt from ending by itself, so a new phase can come only from
        // the number of parts gone.
        put16(kSlot + 122, 50);
        g_answers[kAGone] = c.gone;
        g_answers[kATwo] = c.active;
        put16(kSlot + 114, c.director);
        put32(kDepth, 0x00420000);
        frame(6);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(orders(kB), std::vector<u32>(4, c.orders_b ? 0xFF : 0));
        EXPECT_EQ(get16(kSlot + 94), 128u);
        // Without the approach's extra 160, the limit shrinks with the parts: none gone gives 64,
        // three gone give 16 and four give 0.
        EXPECT_EQ(get16(kSlot + 88), (4 - c.gone) * 16);
        EXPECT_EQ(get32(kSlot + 84), c.active << 8);
        EXPECT_EQ(first(kSeekZ).r4, kSlot + 16);
        TearDown();
    }
}

TEST_F(Controller, wander_speed_by_distance_and_the_time_out_orders) {
    for (u32 i = 0; i < 17; i++)
        put16(0x060ECFD4 + 2 * i, 0x100 + i);
    struct Case {
        u32 distance, speed;
        u32 frames;
        // The speed index is distance / 4, held at 16: 63 gives 15 and so 0x10F, while 64 and 5000
        // both read the last entry, 0x110. The time-out needs more than 2700 frames, so 2700
        // itself gives no order.
        bool time_out;
    } cases[] = {{0, 0x100, 2700, false}, {63, 0x10F, 2701, true}, {64, 0x110, 0, false}, {5000, 0x110, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SetUp();
        for (u32 i = 0; i < 17; i++)
            put16(0x060ECFD4 + 2 * i, 0x100 + i);
        put16(kSlot + 118, c.distance);
        put16(kSlot + 126, c.frames);
        put16(kSlot + 122, 5);
        // Leaves the distance at + 118 as the case set it.
        stand_in(kDistanceTo, [](SH2Context& ctx) { rts(ctx); });
        // The speed has to be read at the moment of the call, because the same field is used again
        // later in the frame and holds 64 by the time the frame is over.
        stand_in(kHeading, [](SH2Context& ctx) {
            g_heading_speed = get16(kSlot + 88);
            recorder<kHeading>(ctx);
        });
        put16(kSlot + 116, 0x2000);
        frame(7);
        EXPECT_EQ(orders(kA), std::vector<u32>(4, c.time_out ? 3 : 0));
        EXPECT_EQ(first(kHeading).r5, 0x2000u);
        EXPECT_EQ(first(kTurn).r4, kSlot + 116);
        EXPECT_EQ(first(kTurn).r6, 512u);
        // The speed drove the heading; the common end then set the seek limit.
        EXPECT_EQ(g_heading_speed, c.speed);
        EXPECT_EQ(get16(kSlot + 88), 64u);
        TearDown();
    }
}

TEST_F(Controller, wander_picks_a_new_waypoint_when_the_timer_was_0) {
    // The timer is tested before it counts down: 0 asks for a waypoint and a new time, while 1
    // passes this frame without either.
    put16(kSlot + 122, 0);
    g_randoms = {0xFF};
    frame(7);
    EXPECT_TRUE(called(kWaypoint));
    EXPECT_EQ(get16(kSlot + 122), 103u);
    put16(kSlot + 122, 1);
    frame(7);
    EXPECT_FALSE(called(kWaypoint));
}

TEST_F(Controller, retreat_speeds_up_to_minus_2_then_stops_with_a_sound) {
    put32(kDepth, 0x00100000);
    // The speed starts 0x80 short of -2.0, so the next step takes it to the limit, where it has to
    // stop.
    put32(kSlot + 72, 0xFFFE0080);
    frame(9);
    EXPECT_EQ(get32(kSlot + 72), 0xFFFE0000u) << "held at -2.0";
    EXPECT_EQ(entry(), 'B');
    // The smallest depth below zero ends the retreat. Depth and speed are both set to 0, so the
    // complex stops at the same place however far it overshot.
    put32(kDepth, 0xFFFFFFFF);
    put32(kStageDistance, 0);
    frame(9);
    EXPECT_EQ(get8(kSlot + 2), 10u);
    EXPECT_EQ(get32(kSlot + 72), 0u);
    EXPECT_EQ(first(kSound).r4, 72u);
    EXPECT_EQ(get32(kDepth), 0u);
}

TEST_F(Controller, leave_frees_the_slot_only_at_rest_past_500) {
    struct Case {
        u32 rest, y;
        // 0x01F40000 is 500.0. Being at rest is not enough at exactly that height, and a much
        // greater height is not enough while kRunDown still answers 1.
        bool removed;
    } cases[] = {{1, 0x02000000, false}, {0, 0x01F40000, false}, {0, 0x01F40001, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        g_answers[kRunDown] = c.rest;
        put32(kSlot + 56, c.y);
        frame(10);
        EXPECT_EQ(get32(kSlot + 80), 0x80u);
        EXPECT_EQ(get32(kSlot + 76), 0x100u);
        EXPECT_EQ(get8(kSlot), c.removed ? 0u : 112u);
        // A freed controller must not reach the tail, which would go on moving and drawing it.
        EXPECT_EQ(entry(), c.removed ? '-' : 'A');
        if (c.removed) {
            // Both screens are given back, 4 and then 1, before the child records are released.
            EXPECT_EQ(order(), (std::vector<u32>{kAbs, kRunDown, kScreen, kScreen, kRelease}));
            EXPECT_EQ(g_calls[2].r4, 4u);
            EXPECT_EQ(g_calls[3].r4, 1u);
            EXPECT_EQ(g_calls[3].r5, 0x0606460Cu);
        }
        TearDown();
    }
}

TEST_F(Controller, tail_counts_fight_frames_and_runs_the_director_from_phase_5) {
    // Phase 4 is the last without the director and the frame count. Phases 14 and 255 lie beyond
    // the table's 14 entries and must run the plain tail without changing the phase.
    for (u32 phase : {4u, 5u, 14u, 255u}) {
        SCOPED_TRACE(phase);
        SetUp();
        states(0x060F1340, {0, 0, 0, 2});
        // The count is 16 bits wide and wraps from 0xFFFF to 0.
        put16(kSlot + 126, 0xFFFF);
        put32(kSlot + 56, 0x01000000);
        frame(phase);
        EXPECT_EQ(get16(kSlot + 126), phase >= 5 ? 0u : 0xFFFFu);
        EXPECT_EQ(called(kDirector), phase >= 5);
        if (phase >= 14) {
            EXPECT_EQ(get8(kSlot + 2), phase);
            EXPECT_EQ(entry(), 'A');
        }
        TearDown();
    }
}

TEST_F(Controller, tail_aims_from_96_above_and_publishes_depths) {
    put32(kSlot + 52, 0x00010000);
    put32(kSlot + 56, 0x00200000);
    put32(kSlot + 60, 0x00330000);
    // The largest positive 16-bit distance still fits once it is moved up to 16.16, giving
    // 0x7FFF0000.
    put16(kDistance, 32767);
    put32(kDepth, 0x00500000);
    put32(kSlot + 72, 0x00010000);
    put32(kStageDistance, 0x00100000);
    frame(14);
    const Call& n = first(kNearest);
    EXPECT_EQ(n.r5, kDistance);
    EXPECT_EQ(n.r6, kDirection);
    EXPECT_EQ(get32(kFixed), 0x7FFF0000u);
    // The tail adds the speed to the depth first, 80.0 + 1.0 = 81.0. Taking off the stage distance
    // of 16.0 then gives 65.0 for the slot's z and the published view depth, and the old z of 51.0
    // plays no part.
    EXPECT_EQ(get32(kDepth), 0x00510000u);
    EXPECT_EQ(get32(kSlot + 60), 0x00410000u);
    EXPECT_EQ(get32(kViewDepth), 0x00410000u);
    EXPECT_EQ(first(kPriority).r4, 0x0401u);
}

TEST_F(Controller, tail_places_and_zooms_both_screens) {
    // The controller at depth 768.0, the companion point at 384.0.
    put32(kCameraZ, 0x03000000);
    put32(kDepth, 0);
    put32(kStageDistance, 0);
    put32(kSlot + 52, 0x00400000);
    put32(kSlot + 56, 0x00200000);
    // Writes the companion point through the pointer in r5, as the controller goes on to use its
    // depth of 384.0 for the first screen.
    stand_in(kShadow, [](SH2Context& ctx) {
        recorder<kShadow>(ctx);
        put32(ctx.r[5], 0x00100000);
        put32(ctx.r[5] + 4, 0x00080000);
        put32(ctx.r[5] + 8, 0x01800000);
    });
    // Recognisable values stand in the two records before the frame, so the scroll calls show
    // whether they use these or the newly computed ones.
    put32(kCompanion + 60, 0x11);
    put32(kCompanion + 64, 0x22);
    put32(kCompanion + 68, 0x33);
    put32(kLayer + 60, 0x44);
    put32(kLayer + 64, 0x55);
    put32(kLayer + 68, 0x66);
    g_sx = -200;
    g_sy = 10;
    frame(14);
    std::vector<Call> scrolls, opens;
    for (const Call& c : g_calls) {
        if (c.at == kScroll) scrolls.push_back(c);
        if (c.at == kOpen) opens.push_back(c);
    }
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(opens[0].r4, 4u);
    EXPECT_EQ(opens[1].r4, 1u);
    // Scrolling comes before the new positions are worked out, so what a frame computes reaches
    // the screens one frame later.
    EXPECT_EQ((std::vector<u32>{scrolls[0].r4, scrolls[0].r5, scrolls[0].r6}), (std::vector<u32>{0x11, 0x22, 0x33}))
        << "the last pass's values";
    EXPECT_EQ((std::vector<u32>{scrolls[1].r4, scrolls[1].r5, scrolls[1].r6}), (std::vector<u32>{0x44, 0x55, 0x66}));
    EXPECT_EQ(get32(kCompanion + 68), 0x01800000u);
    EXPECT_EQ(get32(0x060D0AA4), 0x00010000u) << "ratio 1.0 at 384.0";
    EXPECT_EQ(get32(0x060D0AA8), 0x00010000u);
    // W/2 = 176: (176 + 79) - (-200 + 176) * 1.0 = 279.0; (112 + 29) - (10 + 112) = 19.0
    EXPECT_EQ(get32(kCompanion + 60), 279u << 16);
    EXPECT_EQ(get32(kCompanion + 64), 19u << 16);
    EXPECT_EQ(get32(kLayer + 68), 0x03000000u);
    // The zoom is 384.0 / depth, so 768.0 gives 0.5, and the ratio used for the position is its
    // inverse, 2.0.
    EXPECT_EQ(first(kZoom).r4, 0x8000u) << "zoom 0.5 at 768.0";
    EXPECT_EQ(first(kZoom).r5, 0x8000u);
    // ratio 2.0: 79 - (-200 * 2) = 479.0; 29 - 20 = 9.0
    EXPECT_EQ(get32(kLayer + 60), 479u << 16);
    EXPECT_EQ(get32(kLayer + 64), 9u << 16);
    std::vector<Call> projections;
    for (const Call& c : g_calls)
        if (c.at == kProject) projections.push_back(c);
    ASSERT_EQ(projections.size(), 2u);
    // The companion point is projected first and the controller's own position second.
    EXPECT_EQ(projections[0].r6, 0x01800000u);
    EXPECT_EQ(projections[1].r4, 0x00400000u);
    EXPECT_EQ(projections[1].r6, 0x03000000u);
}

TEST_F(Controller, sprites_by_the_kind_119_states) {
    struct Case {
        const char* what;
        std::initializer_list<u8> b;
        u32 angle;
        u32 body, companion;
        std::vector<u32> draws;
    } cases[] = {
        {"all present", {0, 1, 2, 0}, 0, 2, 1, {kDraw, kDraw}},
        {"part 0 gone", {0xFF, 0, 0, 0}, 0, 457, 1, {kDraw, kDraw}},
        {"part 2 gone, part 1 gone", {0, 0x80, 0xFF, 0}, 0, 458, 455, {kDraw, kDraw}},
        {"only 1 and 3", {0xFF, 0, 0xFF, 2}, 0, 0x77, 1, {kDraw}},
        {"only 1", {0xFF, 0, 0xFF, 0xFF}, 0, 0x77, 456, {kDraw}},
        {"all gone, angle 0", {0xFF, 0xFF, 0xFF, 0xFF}, 0, 0x77, 0x66, {}},
        {"final form", {0xFF, 0xFF, 0xFF, 0xFF}, 0xFF00, 3, 459, {kDraw, kDraw, kAround, kAround}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        states(kB, c.b);
        put16(kSlot + 112, c.angle);
        // Marker image numbers, so that an image the tail leaves alone can be told from one it
        // sets.
        put16(kSlot + 20, 0x77);
        put16(kCompanion + 4, 0x66);
        put32(kSlot + 52, 0x00070000);
        frame(14);
        std::vector<Call> draws;
        std::vector<u32> at;
        // Keeps the two kinds of draw call in one list, because their order is part of what is
        // checked.
        for (const Call& call : g_calls)
            if (call.at == kDraw || call.at == kAround) {
                draws.push_back(call);
                at.push_back(call.at);
            }
        EXPECT_EQ(at, c.draws);
        EXPECT_EQ(get16(kSlot + 20), c.body);
        EXPECT_EQ(get16(kCompanion + 4), c.companion);
        // In the final form the companion is drawn at -26.0 and the next sprite at -18.0. The two
        // sides turn in opposite directions: the angle 0xFF00 is -0x100 for the first and is
        // negated to 0x100 for the second.
        if (c.angle != 0) {
            EXPECT_EQ(draws[0].r4, kCompanion);
            EXPECT_EQ(draws[0].r5, 0xFFE60000u);
            EXPECT_EQ(draws[1].r5, 0xFFEE0000u);
            EXPECT_EQ(draws[2].r5, kSide1);
            EXPECT_EQ(draws[2].r6, 0xFFFFFF00u);
            EXPECT_EQ(draws[3].r5, kSide2);
            EXPECT_EQ(draws[3].r6, 0x100u);
            EXPECT_EQ(get32(kCompanion + 36), 0x00070000u);
        } else if (!draws.empty()) {
            EXPECT_EQ(draws.back().r5, 0xFFEC0000u);
        }
        TearDown();
    }
}

TEST_F(Controller, an_unknown_phase_offset_continues_at_the_table_base_plus_it) {
    // Offsets count from 0x060E2A12, ten bytes before the table itself. Phase 0's offset of 38
    // thus leads to 0x060E2A38, directly behind the 14 entries.
    constexpr u32 kElsewhere = 0x060E2A12 + 100;
    record<kElsewhere>();
    // Phase 8 gets an offset that is not among the usual ones, so the dispatch has to work out the
    // address and go on at whatever is registered there.
    put16(kTable + 2 * 8, 100);
    put8(kSlot + 2, 8);
    ctx.r[4] = kSlot;
    run(p_arcade_5::f_060E29D8);
    EXPECT_EQ(order(), (std::vector<u32>{kElsewhere}));
    EXPECT_EQ(ctx.r[14], kSlot) << "the continuation finds the prologue's registers";
    EXPECT_EQ(ctx.r[12], kB);
}

} // namespace
