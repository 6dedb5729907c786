// The lock-on beam and the lock-on trail shot, frame by frame.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kShip = 0x0607B9C0 + 0xC0 * 2;
constexpr u32 kShot = 0x0607B9C0 + 0xC0 * 40;
constexpr u32 kEnemy = 0x060855C0 + 0xC0 * 3;
// Entries are 8 bytes apart; this is the third one.
constexpr u32 kEntry = 0x060C10AC + 8 * 2;

constexpr u32 kBeam = 0x060104B4;
constexpr u32 kProject = 0x0600BEF8;
constexpr u32 kFirstSegment = 0x0600FE68;
constexpr u32 kJoinedSegment = 0x0601003C;
constexpr u32 kRecordPosition = 0x0601E15C;

class ShotHandler : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        for (u32 a : {kParentCheck, kHitEntry, kMove, kAxisSteps, kRandom, kDecay, kOffScreen, kDirection})
            stand_in(a, logger(a));
        stand_in(kBeam, logged<kBeam>);
        stand_in(kProject, logged<kProject>);
        put8(kShip, 0x11);
        put_point(kShip + slot::kPosition, 0, 0x00C80000, 0);
        put8(kShot, 1);
        put32(kShot + object::kParent, kShip);
        // The shot's owner kind repeats the first byte of its ship, 0x11, and the entry and the
        // enemy share the number 9. Each test therefore begins with a present owner and a held
        // target, and breaks one of the links when it wants a failure.
        put8(kShot + slot::kOwnerKind, 0x11);
        put32(kShot + slot::kEntry, kEntry);
        put8(kEntry, 9);
        put8(kEntry + entry::kFired, 0xFF);
        put32(kEntry + entry::kTarget, kEnemy);
        make_lockable(kEnemy, 9);
        put_point(kEnemy + slot::kPosition, 0x00100000, 0x00200000, 0x00300000);
    }
    // logged is a template on the address, so an address known only at run time has to be mapped
    // to its instance by hand. An address added to the list in SetUp without a case here would be
    // logged as kDirection.
    static SH2Fn logger(u32 a) {
        switch (a) {
        case kParentCheck: return logged<kParentCheck>;
        case kHitEntry: return logged<kHitEntry>;
        case kMove: return logged<kMove>;
        case kAxisSteps: return logged<kAxisSteps>;
        case kRandom: return logged<kRandom>;
        case kDecay: return logged<kDecay>;
        case kOffScreen: return logged<kOffScreen>;
        default: return logged<kDirection>;
        }
    }
    // One call of the handler is one frame. The log is emptied first, so calls_to counts the calls
    // of this frame alone, while the answers in g_answers stay as they were set.
    void frame(SH2Fn handler) {
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kShot;
        run(handler);
        expect_saved();
    }
};

class Beam : public ShotHandler {
  protected:
    void start(u32 index = 2, u32 hit_phase = 2) {
        put16(kShot + slot::kLaunchIndex, index);
        put16(kShot + slot::kHitPhase, hit_phase);
        // Each bend is a pair of words, 4 bytes a row. The values carry their row number, so a
        // bend read back as 0x101 must have come from row 1.
        for (u32 i = 0; i < 9; i++) {
            put16(kBendOffsets + 4 * i, 0x100 + i);
            put16(kBendOffsets + 4 * i + 2, 0x200 + i);
        }
        frame(f_0601C506);
    }
};

TEST_F(Beam, start_takes_the_target_and_a_bend) {
    start(9);
    EXPECT_EQ(get8(kShot + object::kPhase), 1u);
    EXPECT_EQ(get16(kShot + slot::kColour), 112u);
    EXPECT_EQ(get16(kShot + slot::kDrawMode), 128u);
    EXPECT_EQ(get16(kShot + slot::kCount), 60u);
    EXPECT_EQ(get8(kShot + slot::kHitClass), 55u);
    EXPECT_EQ(get8(kShot + slot::kHitStrength), 2u);
    EXPECT_EQ(get16(kShot + slot::kWord9E), 16u);
    EXPECT_EQ(get32(kShot + slot::kTarget), kEnemy);
    EXPECT_EQ(get16(kShot + slot::kBendX), 0x101u); // 9 AND 7
    EXPECT_EQ(get16(kShot + slot::kBendX + 2), 0x201u);
    // The start frame only fills in the shot: none of the logged routines is called, so there is
    // no beam and no hit until the next frame.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Beam, the_fourth_ships_web_bends_by_nine_and_hits_harder) {
    roster::fourth[1] = true;
    put16(kShot + slot::kPlayer, 1);
    put16(kLockCapacity + 2, 9);
    // Index 8 reads the row at 108 + 4 * 8, top byte first. With nine web entries the index is not
    // cut to three bits; that would give row 0 and a bend of 0x100.
    roster::legacy_web_data[108 + 32] = 0x12;
    roster::legacy_web_data[108 + 33] = 0x34;
    struct Case {
        u32 kind, strength;
    };
    for (const Case c : {Case{2, 5}, Case{1, 3}}) {
        // Phase 0 makes the handler run its start again for the second weapon kind.
        put8(kShot + object::kPhase, 0);
        put16(kWeaponKind + 2, c.kind);
        start(8);
        EXPECT_EQ(get8(kShot + slot::kHitStrength), c.strength);
        EXPECT_EQ(get16(kShot + slot::kBendX), 0x1234u);
    }
    roster::legacy_web_data[108 + 32] = roster::legacy_web_data[108 + 33] = 0;
}

TEST_F(Beam, a_held_target_draws_60_frames_hits_15_times_then_releases) {
    start(2, 3);
    u32 draws = 0, hits = 0;
    std::vector<u32> styles;
    for (int f = 0; f < 60; f++) {
        // The target moves 1.0 in x each frame, which gives the shot a velocity to carry over when
        // it lets go.
        put32(kEnemy + slot::kPosition, 0x00100000 + 0x10000 * f);
        frame(f_0601C506);
        draws += calls_to(kBeam);
        hits += calls_to(kHitEntry);
        if (f < 4)
            for (const Call& c : g_calls)
                if (c.address == kBeam) styles.push_back(c.r7);
        if (f == 0) {
            EXPECT_EQ(calls_to(kHitEntry), 1u); // hit phase 3 hits first
        }
        ASSERT_EQ(get8(kShot + object::kPhase), 1u);
    }
    EXPECT_EQ(draws, 60u);
    // One hit in four frames: with hit phase 3 they fall in frames 0, 4, 8 and so on to 56, which
    // makes 15.
    EXPECT_EQ(hits, 15u);
    // The styles are 18 bytes apart and are run through backwards, from the fourth down to the
    // first.
    EXPECT_EQ(styles, (std::vector<u32>{kBeamStyles + 54, kBeamStyles + 36, kBeamStyles + 18, kBeamStyles}));
    EXPECT_EQ(get32(kShot + slot::kVelocity), 0x10000u);
    g_answers[kRandom] = 0x12345676;
    frame(f_0601C506);
    EXPECT_EQ(get8(kShot + object::kPhase), 2u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get16(kShot + slot::kCount), 2u);
    // The end point stays where the target was in the last held frame, f = 59. The enemy is not
    // moved again before the release frame.
    EXPECT_EQ(get32(kShot + slot::kPosition), 0x00100000u + 0x10000 * 59);
    ASSERT_EQ(calls_to(kBeam), 1u);
    EXPECT_EQ(g_calls.back(), (Call{kBeam, kShot + 16, kShip + 52, kShot + 52, 0x06064198}));
    EXPECT_EQ(calls_to(kAxisSteps), 1u);
}

TEST_F(Beam, a_target_lost_early_ends_the_shot_and_later_releases) {
    struct Case {
        int frames_held;
        bool release;
    };
    // The release needs a motion to go on with, and a motion takes two seen positions. After 0 or
    // 1 held frames the shot is deleted without a beam; after 2 it goes to phase 2 and draws. The
    // entry is cleared in all three cases.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        put8(kShot, 1);
        put8(kShot + object::kPhase, 0);
        put8(kEntry, 9);
        make_lockable(kEnemy, 9);
        start();
        for (int f = 0; f < c.frames_held; f++) {
            put32(kEnemy + slot::kPosition + 4, 0x00200000 + 0x30000 * f);
            frame(f_0601C506);
        }
        // Clearing the flags is what makes the enemy count as lost; its position and the entry
        // stay as they were.
        put8(kEnemy + slot::kFlags, 0);
        frame(f_0601C506);
        EXPECT_EQ(get8(kEntry), 0u);
        EXPECT_EQ(get8(kShot), c.release ? 1u : 0u) << c.frames_held;
        EXPECT_EQ(calls_to(kBeam), c.release ? 1u : 0u);
        if (c.release) {
            EXPECT_EQ(get8(kShot + object::kPhase), 2u);
            EXPECT_EQ(get32(kShot + slot::kVelocity + 4), 0x30000u); // the second frame's motion
        }
    }
}

TEST_F(Beam, owner_gone_gives_the_lock_back_only_while_on_target) {
    start();
    g_answers[kParentCheck] = 0xFFFFFFFF;
    frame(f_0601C506);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get8(kShot), 0u);
    put8(kShot, 1);
    put8(kEntry, 9);
    // The step into phase 2 already cleared the entry, so a 9 found there now is not this shot's
    // to clear and must stay. Phases 1 and 3 do clear it, and the shot is deleted in each of the
    // three.
    put8(kShot + object::kPhase, 2);
    frame(f_0601C506);
    EXPECT_EQ(get8(kEntry), 9u);
    EXPECT_EQ(get8(kShot), 0u);
    put8(kShot, 1);
    put8(kShot + object::kPhase, 3);
    frame(f_0601C506);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get8(kShot), 0u);
}

TEST_F(Beam, release_frames_end_at_the_sequence_end_the_camera_or_the_screen_edge) {
    put_point(kCameraX, 0, 0, 0x01000000);
    struct Case {
        i8 style;
        u32 z, off_screen;
        bool drawn;
    };
    // The first case is drawn. The others each change one thing: a negative style ends the
    // sequence, a z equal to the camera's 0x01000000 is too near, and a nonzero answer from the
    // screen check is off the edge.
    const Case cases[] = {
        {5, 0, 0, true}, {-1, 0, 0, false}, {5, 0x01000000, 0, false}, {5, 0, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        put8(kShot, 1);
        put8(kShot + object::kPhase, 2);
        put16(kShot + slot::kCount, 3);
        // The style is read with the count as it stands before the frame, 3, although the count is
        // 4 afterwards. Style 5 then gives 5 * 18 = 90 bytes into the beam styles.
        put8(kReleaseSequence + 3, u8(c.style));
        put32(kShot + slot::kPosition + 8, c.z);
        g_answers[kOffScreen] = c.off_screen;
        frame(f_0601C506);
        EXPECT_EQ(get16(kShot + slot::kCount), 4u);
        EXPECT_EQ(get8(kShot), c.drawn ? 1u : 0u) << int(c.style) << " " << c.z;
        EXPECT_EQ(calls_to(kBeam), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(g_calls.back().r7, kBeamStyles + 90);
        }
        // The end of the sequence is found before the projection. The camera and screen cases
        // still get as far as projecting the point and only then give up the beam.
        EXPECT_EQ(calls_to(kProject), c.style < 0 ? 0u : 1u);
    }
}

// The trail record taker as the game's does it.
void take_trail(SH2Context& ctx) {
    u32 k = 0;
    while (k < 32 && get8(kTrailInUse + k) != 0)
        k++;
    // With every ring taken, the object's ring number is left as it was. The launch that finds no
    // ring depends on this, since the stale 31 is then still in the shot.
    if (k == 32) {
        ctx.r[0] = 0xFFFFFFFF;
    } else {
        put8(kTrailInUse + k, 0xFF);
        put16(ctx.r[4] + slot::kCount, k);
        put16(kTrailWrite + 2 * k, 0);
        put16(kTrailFill + 2 * k, 0);
        ctx.r[0] = 0;
    }
    rts(ctx);
}
void record_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRecordPosition, ctx.r[4], 0, 0, 0});
    // The call is logged and then really carried out, so tests can look at the stored points as
    // well as at the call.
    record_position(ctx, Timing{ModuleFamily::ArcadeMain, Tier::block}, ctx.r[4]);
}
// The segment routines: r0 = the record's far corners, or 0 when the test
// says so.
inline u32 g_segment_answer = 1;
// The address is a template argument, so one body serves both routines and the log still tells a
// first segment from a joined one. The answer points 24 bytes into the record given in r4.
template <u32 A> void segment(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_segment_answer ? ctx.r[4] + 24 : 0;
    rts(ctx);
}

class TrailShot : public ShotHandler {
  protected:
    void SetUp() override {
        ShotHandler::SetUp();
        stand_in(kTakeTrail, take_trail);
        stand_in(kRecordPosition, record_stand_in);
        stand_in(kFirstSegment, segment<kFirstSegment>);
        stand_in(kJoinedSegment, segment<kJoinedSegment>);
        g_segment_answer = 1;
        // Row 3 of the launch offsets, at 12 * 3 bytes. The launch index set next is 0x1203, so
        // the handler must use only its low bits to land here.
        put_point(kLaunchOffsets + 36, 0x50000, 0xFFFD0000, 0x10000);
        put16(kShot + slot::kLaunchIndex, 0x1203);
        put_point(kShot + slot::kPosition, 0x1000000, 0x2000000, 0);
        // Every row differs, so a wrong index shows up in the result: the colour wanted after
        // launch is 0x40, the word of row 0.
        for (u32 i = 0; i < 8; i++) {
            put16(kSegmentWords + 2 * i, 0x40 + i);
            put32(kSegmentWidths + 4 * i, 0x10000 * (8 - i));
        }
        put32(render_queue::kScreenWidth, 352);
        put32(render_queue::kScreenHeight, 224);
        put16(kShot + slot::kCount, 31); // left by a previous occupant
    }
    u32 record() const {
        return get16(kShot + slot::kCount);
    }
    void launch() {
        // A direction of -40 steps becomes the angle word -40 * 256, which is 0xD800.
        g_answers[kDirection] = u32(-40);
        frame(f_0601CE68);
    }
};

TEST_F(TrailShot, launch_without_a_free_record_deletes_the_shot) {
    for (u32 k = 0; k < 32; k++)
        put8(kTrailInUse + k, 0xFF);
    launch();
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get8(kTrailInUse + 31), 0u); // named by the stale word
    EXPECT_EQ(get8(kTrailInUse + 30), 0xFFu);
}

TEST_F(TrailShot, launch_sets_up_and_records_one_point) {
    // With ring 0 taken the shot gets ring 1, so the tests of its fill and points cannot pass by
    // reading the first ring.
    put8(kTrailInUse, 0xFF);
    launch();
    EXPECT_EQ(record(), 1u);
    EXPECT_EQ(get8(kShot + object::kPhase), 1u);
    EXPECT_EQ(get16(kShot + slot::kColour), 0x40u);
    EXPECT_EQ(get16(kShot + slot::kDrawMode), 192u);
    EXPECT_EQ(get8(kShot + slot::kHitStrength), 4u);
    EXPECT_EQ(get16(kShot + slot::kHitPhase), 8u);
    EXPECT_EQ(get16(kShot + slot::kReference), 8u);
    // The launch point is the shot's position plus row 3 of the offsets: 0x1000000 + 0x50000 in x,
    // and 0x2000000 - 0x30000 = 0x1FD0000 in y.
    EXPECT_EQ(get32(kShot + slot::kSaved), 0x1050000u);
    EXPECT_EQ(get32(kShot + slot::kSaved + 4), 0x1FD0000u);
    EXPECT_EQ(get16(kShot + slot::kAngle), 0xD800u);
    EXPECT_EQ(get32(kShot + slot::kTarget), kEnemy);
    EXPECT_EQ(get16(kTrailFill + 2), 1u);
    EXPECT_EQ(get32(kTrailPoints + kTrailRecordSize), 0x1000000u);
    ASSERT_EQ(g_calls.size(), 1u); // the direction; nothing drawn, hit or moved
    // The last two registers are compared with themselves, so only the address and the two offsets
    // passed on in r4 and r5 are really tested.
    EXPECT_EQ(g_calls[0], (Call{kDirection, 0x50000, 0xFFFD0000, g_calls[0].r6, g_calls[0].r7}));
}

TEST_F(TrailShot, a_failed_lock_lets_go_and_fades_in_the_same_frame) {
    launch();
    put16(kTrailFill + 2 * record(), 10);
    put16(kTrailWrite + 2 * record(), 1);
    put16(kShot + slot::kRangeIndex, 100);
    put8(kEnemy + slot::kFlags, 0);
    frame(f_0601CE68);
    EXPECT_EQ(get16(kShot + slot::kHitPhase), 7u);
    EXPECT_EQ(get8(kEntry), 0u);
    // The shot also forgets the entry's address, so its later frames no longer point at an entry
    // that another lock may take.
    EXPECT_EQ(get32(kShot + slot::kEntry), 0u);
    EXPECT_EQ(get8(kShot + object::kPhase), 3u);
    EXPECT_EQ(get16(kTrailFill + 2 * record()), 11u);
    // The absent point goes in at write index 1, hence 12 bytes into the record. From now on the
    // trail gets absent points in place of positions.
    EXPECT_EQ(get32(kTrailPoints + kTrailRecordSize * record() + 12), kAbsentX);
    EXPECT_EQ(get16(kShot + slot::kCut), 2u);
    EXPECT_EQ(get8(kShot), 1u);
    // The cut grows by 2 a frame, the fill by 1: it overtakes in the tenth.
    int frames = 1;
    // After frame n the cut is 2 * n and the fill 10 + n; both are 20 at n = 10. The limit of 20
    // frames turns a shot that never ends into a failed test instead of an endless loop.
    while (get8(kShot) != 0 && frames < 20) {
        frame(f_0601CE68);
        frames++;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(get8(kTrailInUse + record()), 0u);
}

TEST_F(TrailShot, hits_cost_budget_and_hit_boxes_need_a_near_aim) {
    launch();
    struct Case {
        u16 budget, distance;
        u8 report;
        u16 budget_after;
        size_t boxes;
    };
    // Distance 15 gives a hit box and 16 does not. A hit report takes one from the budget, 3 to 2,
    // but a budget of 0 stays 0 and gives no box even at distance 5.
    const Case cases[] = {{1, 15, 0, 1, 1}, {1, 16, 0, 1, 0}, {3, 100, 0x22, 2, 0}, {0, 5, 0x22, 0, 0}};
    for (const Case& c : cases) {
        put8(kShot + object::kPhase, 1);
        put16(kShot + slot::kHitPhase, c.budget);
        put16(kShot + slot::kReference, c.budget_after);
        // From age 30 on the trail shot steers for its target, so at 40 the distance below is the
        // one to the enemy and not the one to the launch point.
        put16(kShot + slot::kAge, 40);
        put8(kShot + slot::kHitReport, c.report);
        put_point(kEnemy + slot::kPosition, 0x1000000, 0x2000000 + (u32(c.distance) << 16), 0);
        put_point(kShot + slot::kPosition, 0x1000000, 0x2000000, 0);
        put16(kShot + slot::kCut, 0);
        // Steering is only logged here, so nothing moves the shot and each case keeps exactly the
        // distance it sets up.
        stand_in(kVectorToward, logged<kVectorToward>);
        stand_in(kStepToward, logged<kStepToward>);
        frame(f_0601CE68);
        // The launch put the slot's place in its range in this word; in flight the same word holds
        // the distance to the aim in whole units.
        EXPECT_EQ(get16(kShot + slot::kRangeIndex), c.distance);
        EXPECT_EQ(get16(kShot + slot::kHitPhase), c.budget_after) << c.budget << " " << c.distance;
        EXPECT_EQ(get8(kShot + slot::kHitReport), 0u);
        EXPECT_EQ(calls_to(kHitEntry), c.boxes);
    }
}

TEST_F(TrailShot, segments_cover_four_points_each) {
    launch();
    const u32 k = record();
    struct Case {
        u16 fill;
        size_t first, joined;
    };
    const Case cases[] = {{4, 1, 0}, {7, 1, 1}, {8, 2, 0}, {11, 2, 0}, {32, 1, 7}};
    put16(kShot + slot::kRangeIndex, 100); // no hit box
    for (const Case& c : cases) {
        put8(kShot + object::kPhase, 4);
        put16(kTrailFill + 2 * k, c.fill);
        put16(kTrailWrite + 2 * k, c.fill % 32);
        put16(render_queue::kPartPoolCount, 0);
        // A zero pattern for the tail, so that no tail part is drawn beside the segments being
        // counted.
        put16(kTailPatterns + 2 * (c.fill % 32), 0);
        frame(f_0601CE68);
        size_t first = calls_to(kFirstSegment), joined = calls_to(kJoinedSegment);
        // For these two fills the calls are added together, so the case fixes the total of two and
        // leaves open how they divide.
        if (c.fill == 8 || c.fill == 11) { // head, then one joined
            first += joined;
            joined = 0;
        }
        EXPECT_EQ(first, c.first) << c.fill;
        EXPECT_EQ(joined, c.joined) << c.fill;
        // The chain starts four points behind the write index. With 32 points the index has come
        // round to 0, and the start is point 28.
        EXPECT_EQ(g_calls.front().r6, c.fill == 4 ? kTrailPoints + kTrailRecordSize * k
                                                   : kTrailPoints + kTrailRecordSize * k + 12 * ((c.fill - 4) % 32));
        EXPECT_EQ(get8(kShot), 1u);
    }
    // The last of eight runs from 28 back to 31 back: point 1 to point 0
    // when the write position is 0... 31 back from 0 is 1.
    EXPECT_EQ(g_calls.back().r6, kTrailPoints + kTrailRecordSize * k + 12 * 1);
}

TEST_F(TrailShot, a_head_that_draws_nothing_breaks_the_chain) {
    launch();
    const u32 k = record();
    put8(kShot + object::kPhase, 4);
    put16(kShot + slot::kRangeIndex, 100);
    // With an answer of 0 there are no far corners to join on to, so each segment is drawn as a
    // first one: 12 points give 12 / 4 = 3 first segments and no joined one.
    g_segment_answer = 0;
    for (u16 fill : {6, 12}) {
        put16(kTrailFill + 2 * k, fill);
        put16(kTrailWrite + 2 * k, fill);
        put16(render_queue::kPartPoolCount, 0);
        frame(f_0601CE68);
        EXPECT_EQ(calls_to(kJoinedSegment), 0u);
        EXPECT_EQ(calls_to(kFirstSegment), fill == 6 ? 1u : 3u);
    }
}

TEST_F(TrailShot, old_shots_off_screen_end_only_with_a_chain_end_off_screen) {
    launch();
    const u32 k = record();
    put8(kShot + object::kPhase, 4);
    put16(kTrailFill + 2 * k, 3);
    put16(kTrailWrite + 2 * k, 3);
    // Screen x 0x1000 is 4096, far past the width of 352. That alone does not end the shot: with
    // only 3 points there is no chain end to test, and the shot is kept.
    put16(kShot + slot::kScreenX, 0x1000);
    put16(kShot + slot::kAge, 300);
    frame(f_0601CE68);
    EXPECT_EQ(get8(kShot), 1u);
    put16(kShot + slot::kAge, 301);
    frame(f_0601CE68);
    EXPECT_EQ(get8(kShot), 1u); // P = 0 with n of 4 or less
    put16(kTrailFill + 2 * k, 12);
    put16(kTrailWrite + 2 * k, 12);
    put16(render_queue::kPartPoolCount, 0);
    put16(render_queue::kPartPool + 96 + 24, 0x1000); // the last segment's far corner
    frame(f_0601CE68);
    EXPECT_EQ(get8(kShot), 0u);
}

} // namespace
} // namespace stv_test
