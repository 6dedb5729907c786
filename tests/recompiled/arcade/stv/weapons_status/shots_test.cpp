// The shot launch, the lock rings, the trail records, the oriented part and
// the shots' steering.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kShip = 0x0607B9C0 + 0xC0 * 5;
u32 slot_at(u32 n) {
    return 0x0607B9C0 + 0xC0 * n;
}

class Launch : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // First slot of each player's shot range, one word a player: 40 for player 1 and 100 for
        // player 2.
        put16(kShotSlotRanges, 40);
        put16(kShotSlotRanges + 2, 100);
        put8(kShip, 0x21);
        put_point(kShip + slot::kPosition, 0x10000, 0x20000, 0x30000);
        put8(kLockLaunchCount, 5);
    }
    u32 launch(u32 p, u32 entry_address, u32 index) {
        // The launch index is the fifth argument and goes on the stack. The caller takes it off
        // again, hence the 4 added to r15 after the run.
        push(ctx, index);
        mark_saved();
        ctx.r[4] = p;
        ctx.r[5] = kShip;
        // The handler stored in the new shot; only its address matters here, as nothing runs it.
        ctx.r[6] = 0x0601C506;
        ctx.r[7] = entry_address;
        run(f_0601C788);
        ctx.r[15] += 4;
        expect_saved();
        // r4 and r7 must come back unchanged, although the usual saved registers do not include
        // them.
        EXPECT_EQ(ctx.r[4], p);
        EXPECT_EQ(ctx.r[7], entry_address);
        return ctx.r[0];
    }
};

TEST_F(Launch, first_free_slot_of_the_players_range_is_set_up) {
    // Slots 100 to 106 are taken, and both 107 and 109 are free. The search has to stop at 107,
    // the eighth of the range, which gives the range index 7.
    for (u32 n = 100; n < 107; n++)
        put8(slot_at(n), 1);
    put8(slot_at(109), 0);
    const u32 s = slot_at(107);
    put8(s + object::kPhase, 5); // a previous occupant's phase
    put32(s + slot::kVelocity, 9);
    put8(s + slot::kHitReport, 3);
    put32(s + 0xA0, 0xCAFE); // untouched field
    // The whole r4 indexes the range table; its low word names the player.
    put16(kShotSlotRanges + 2 * 0x10001, 100);
    // The index 0x12345 does not fit its word in the slot, so 0x2345 is what remains. Likewise r4
    // = 0x10001 leaves player 1 in the slot.
    EXPECT_EQ(launch(0x10001, 0x060C10F4, 0x12345), s);
    EXPECT_EQ(get8(s), 1u);
    EXPECT_EQ(get8(s + object::kPhase), 0u);
    EXPECT_EQ(get32(s + object::kHandler), 0x0601C506u);
    EXPECT_EQ(get32(s + object::kParent), kShip);
    EXPECT_EQ(get8(s + slot::kOwnerKind), 0x21u);
    EXPECT_EQ(get32(s + slot::kEntry), 0x060C10F4u);
    EXPECT_EQ(get32(s + slot::kPosition + 8), 0x30000u);
    EXPECT_EQ(get32(s + slot::kVelocity), 0u);
    EXPECT_EQ(get8(s + slot::kHitReport), 0u);
    EXPECT_EQ(get16(s + slot::kRangeIndex), 7u);
    EXPECT_EQ(get16(s + slot::kLaunchIndex), 0x2345u);
    EXPECT_EQ(get16(s + slot::kPlayer), 1u);
    EXPECT_EQ(get8(s + slot::kLaunchCount), 5u);
    EXPECT_EQ(get32(s + 0xA0), 0xCAFEu);
}

TEST_F(Launch, a_full_range_writes_nothing) {
    // A range is 24 slots, 40 to 63. Slot 64 is not marked as taken, so the answer 0 also shows
    // that the search does not run on past the end.
    for (u32 n = 40; n < 64; n++)
        put8(slot_at(n), 2);
    EXPECT_EQ(launch(0, 0, 0), 0u);
    for (u32 n = 40; n < 64; n++)
        EXPECT_EQ(get32(slot_at(n) + object::kParent), 0u);
    put8(slot_at(63), 0);
    EXPECT_EQ(launch(0, 0, 0), slot_at(63));
    // The last slot of the range still counts: 63 - 40 = 23.
    EXPECT_EQ(get16(slot_at(63) + slot::kRangeIndex), 23u);
    EXPECT_EQ(get32(slot_at(63) + slot::kEntry), 0u);
}

class Rings : public WeaponsTest {};

TEST_F(Rings, ring_points_lie_about_the_centre_in_the_x_z_plane) {
    constexpr u32 kCentre = 0x06090000, kDest = 0x06090100;
    // The y table begins a quarter turn into the x table: one run of words.
    auto factor = [](u32 j) { return u32(i32(j) * 3 - 500); };
    for (u32 j = 0; j < 256 + 64; j++)
        put16(p_stv::kDirectionXTable + 2 * j, factor(j));
    put_point(kCentre, 0x1000, 0x2000, 0x3000);
    struct Case {
        u32 radius, start;
    };
    // Only the low words count. Start 0x1F0 is taken as 0xF0, radius 0x10000 as 0, which puts all
    // points on the centre, and radius 0xFFFF is 65535, not -1. Start 250 passes the end of the
    // table at once: 250 + 32 = 282 is index 26.
    for (const Case c : {Case{0x0100, 0x1F0}, Case{0x10000, 4}, Case{0xFFFF, 250}}) {
        push(ctx, kDest);
        // The count is pushed last, so it lies on top with the destination under it. Its low word
        // is the count, 9.
        push(ctx, 0x00090009);
        // The routine has to multiply, yet the caller's macl must survive, so a known value is put
        // in first.
        ctx.macl = 0x77;
        mark_saved();
        ctx.r[4] = kCentre;
        ctx.r[5] = c.radius;
        ctx.r[6] = c.start;
        ctx.r[7] = 32;
        run(f_0601E3B6);
        ctx.r[15] += 8;
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x77u);
        // The angle in r6 is stepped without being cut to 256: start 0x1F0 ends as 0x310.
        EXPECT_EQ(ctx.r[6], c.start + 9 * 32);
        const u32 s = c.radius & 0xFFFF;
        for (u32 i = 0; i < 9; i++) {
            const u32 k = (c.start + 32 * i) & 0xFF, at = kDest + 12 * i;
            EXPECT_EQ(get32(at), 0x1000 + factor(k) * s) << i;
            EXPECT_EQ(get32(at + 4), 0x2000u);
            EXPECT_EQ(get32(at + 8), 0x3000 - factor(k + 64) * s);
        }
        // Eight steps of 32 make the full 256, so point 8, at 12 * 8 = 96 bytes, falls on point 0
        // again.
        EXPECT_EQ(get32(kDest), get32(kDest + 96)); // the ninth closes the ring
    }
    // A count of 0 writes nothing.
    put32(kDest + 200, 0xAB);
    push(ctx, kDest + 200);
    push(ctx, 0x10000);
    ctx.r[4] = kCentre;
    run(f_0601E3B6);
    EXPECT_EQ(get32(kDest + 200), 0xABu);
}

TEST_F(Rings, offset_adds_to_a_positive_count_of_points) {
    constexpr u32 kOffset = 0x06090000, kPoints = 0x06090100;
    put_point(kOffset, 1, 0xFFFFFFFF, 0x10000);
    // The count is the low word taken as signed: 0x8000 is negative and moves nothing, while
    // 0x10003 moves 3. The fourth point is there to show that the loop stops.
    for (u32 count : {0u, 0x8000u, 0x10003u}) {
        for (u32 i = 0; i < 4; i++)
            put_point(kPoints + 12 * i, 10, 20, 30);
        ctx.r[4] = kOffset;
        ctx.r[5] = count;
        ctx.r[6] = kPoints;
        run(f_0601E494);
        const u32 moved = count == 0x10003 ? 3 : 0;
        for (u32 i = 0; i < 4; i++) {
            EXPECT_EQ(get32(kPoints + 12 * i), i < moved ? 11u : 10u) << count;
            EXPECT_EQ(get32(kPoints + 12 * i + 4), i < moved ? 19u : 20u);
            EXPECT_EQ(get32(kPoints + 12 * i + 8), i < moved ? 0x1001Eu : 30u);
        }
    }
}

class Trails : public WeaponsTest {
  protected:
    static constexpr u32 kShot = 0x0607B9C0 + 0xC0 * 30;
    static constexpr u32 kRecord = 6;
    void SetUp() override {
        // The trail routines find their record through this word of the shot, so every helper
        // below works on record 6.
        WeaponsTest::SetUp();
        put16(kShot + slot::kCount, kRecord);
    }
    static u32 point(u32 i) {
        return kTrailPoints + kTrailRecordSize * kRecord + 12 * i;
    }
    static u32 fill() {
        return get16(kTrailFill + 2 * kRecord);
    }
    static u32 write() {
        return get16(kTrailWrite + 2 * kRecord);
    }
    // A position recorded as the handlers' in-place copy records it.
    void position(u32 x) {
        put_point(kShot + slot::kPosition, x, x + 1, x + 2);
        // The routine is called straight from the host and returns by putting pr in pc, so pr has
        // to be set first for the check after it.
        ctx.pr = kReturn;
        record_position(ctx, Timing{ModuleFamily::ArcadeMain, Tier::block}, kShot);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    void absent() {
        ctx.r[4] = kShot;
        run(f_0601E240);
    }
    u32 only_absent() {
        ctx.r[4] = kShot;
        run(f_0601E2A4);
        return ctx.r[0];
    }
};

TEST_F(Trails, an_absent_point_that_fills_the_record_leaves_the_position_at_32) {
    // A record without any points also counts as holding only absent ones.
    EXPECT_EQ(only_absent(), 0xFFFFFFFFu);
    for (u32 i = 0; i < 31; i++)
        position(0x100 * i);
    put32(point(31) + 4, 0x55);
    absent();
    EXPECT_EQ(fill(), 32u);
    // An absent point that brings the fill to 32 leaves the write index as it is, where a position
    // would have set it back to 0.
    EXPECT_EQ(write(), 32u);
    EXPECT_EQ(get32(point(31)), kAbsentX);
    EXPECT_EQ(get32(point(31) + 4), 0x55u); // y and z kept
    position(0x9000);
    EXPECT_EQ(get32(point(32)), 0x9000u); // just behind the record
    EXPECT_EQ(write(), 0u);
    EXPECT_EQ(fill(), 32u);
}

TEST_F(Trails, forty_positions_wrap_and_absent_points_are_tested_from_point_0) {
    for (u32 i = 0; i < 40; i++)
        position(0x100 * i);
    EXPECT_EQ(fill(), 32u);
    // 40 - 32 = 8: the last eight positions went over points 0 to 7. Point 8 is now the oldest,
    // with number 8, and point 7 the newest, with number 39.
    EXPECT_EQ(write(), 8u);
    EXPECT_EQ(get32(point(8)), 0x100u * 8);
    EXPECT_EQ(get32(point(7)), 0x100u * 39);
    EXPECT_EQ(only_absent(), 0u);
    // From index 8 these fill points 8 to 31, which is 24, and then 0 to 6, which is 7 more. Only
    // point 7 keeps a position, and one more absent point removes it.
    for (u32 i = 0; i < 31; i++)
        absent();
    EXPECT_EQ(write(), 7u);
    EXPECT_EQ(only_absent(), 0u); // point 7, the newest position, is left
    absent();
    EXPECT_EQ(only_absent(), 0xFFFFFFFFu);
}

TEST_F(Trails, drift_moves_the_points_before_the_first_absent_one) {
    constexpr u32 kVector = 0x06090000;
    put_point(kVector, 1, 2, 0xFFFFFFFF);
    for (u32 i = 0; i < 5; i++)
        position(0x100 * i);
    put32(point(1), kAbsentX);
    const Timing tm{ModuleFamily::ArcadeMain, Tier::block};
    ctx.pr = kReturn;
    // Only the low word of the record number is used. Point 1 is absent, so point 0 alone moves:
    // its z goes from 2 to 1, as the vector's z is -1.
    shift_trail(ctx, tm, kVector, 0x10000 + kRecord);
    EXPECT_EQ(get32(point(0)), 1u);
    EXPECT_EQ(get32(point(0) + 8), 1u);
    EXPECT_EQ(get32(point(1)), kAbsentX);
    EXPECT_EQ(get32(point(2)), 0x200u);
    EXPECT_EQ(ctx.pc, kReturn);
    // With point 1 back in place nothing stops the loop, so all five move; point 0 is moved for
    // the second time and stands at 2.
    put32(point(1), 0x100);
    shift_trail(ctx, tm, kVector, kRecord);
    for (u32 i = 1; i < 5; i++)
        EXPECT_EQ(get32(point(i)), 0x100 * i + 1);
    // With a fill of 0 nothing may move, although the points themselves are still in memory.
    put16(kTrailFill + 2 * kRecord, 0);
    shift_trail(ctx, tm, kVector, kRecord);
    EXPECT_EQ(get32(point(0)), 2u);
}

class OrientedPart : public WeaponsTest {
  protected:
    static constexpr u32 kAt = 0x06090000, kFacing = 0x06090010;
    void SetUp() override {
        WeaponsTest::SetUp();
        stand_in(kDirection, logged<kDirection>);
        // The direction is asked for the way from kAt to kFacing: 1.0 - 5.0 = -4.0 in x and 8.0 -
        // 6.0 = 2.0 in y.
        put_point(kAt, 0x50000, 0x60000, 0x70000);
        put_point(kFacing, 0x10000, 0x80000, 0);
    }
    void part(u32 pattern) {
        mark_saved();
        ctx.r[5] = kAt;
        ctx.r[6] = kFacing;
        ctx.r[7] = pattern;
        run(f_0601D484);
        expect_saved();
    }
};

TEST_F(OrientedPart, angle_turned_back_by_96_steps) {
    using namespace render_queue;
    struct Case {
        u32 direction;
        u16 angle;
    };
    // The angle is (direction - 96) * 256 in 16 bits: direction 0 gives 0xA000, 96 gives 0, and
    // -128 gives -224 * 256, which wraps to 0x2000.
    for (const Case c : {Case{0, 0xA000}, Case{96, 0}, Case{u32(-128), 0x2000}}) {
        // Both counts go back to 0, so each case takes the first pool record and the first place
        // in the display list.
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        g_answers[kDirection] = c.direction;
        g_calls.clear();
        part(0x0105);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].r4, u32(-0x40000));
        EXPECT_EQ(g_calls[0].r5, 0x20000u);
        const u32 rec = kPartPool;
        EXPECT_EQ(get16(rec + sprite::kAngle), c.angle);
        EXPECT_EQ(get16(rec + sprite::kPattern), 0x0105u);
        EXPECT_EQ(get16(rec + sprite::kColour), 48u);
        EXPECT_EQ(get16(rec + sprite::kDrawMode), 128u);
        EXPECT_EQ(get16(rec + sprite::kSizeWord), 384u);
        EXPECT_EQ(get32(rec + sprite::kPatternTable), p_stv::kSpritePatternTable);
        EXPECT_EQ(get32(rec + sprite::kZ), 0x70000u);
        EXPECT_EQ(get16(kDisplayListCount), 1u);
        EXPECT_EQ(get32(kDisplayList), rec);
    }
    // Pattern 0: taken and filled, not drawn.
    put16(kPartPoolCount, 0);
    put16(kDisplayListCount, 0);
    part(0);
    EXPECT_EQ(get16(kPartPoolCount), 1u);
    EXPECT_EQ(get16(kDisplayListCount), 0u);
}

TEST_F(OrientedPart, a_used_up_pool_writes_nothing) {
    using namespace render_queue;
    // The pool holds 128 records of 96 bytes. With all of them used the routine returns before it
    // asks for a direction, and the last record keeps its empty pattern.
    put16(kPartPoolCount, 128);
    part(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kDisplayListCount), 0u);
    EXPECT_EQ(get16(kPartPool + 127 * 96 + sprite::kPattern), 0u);
}

// The vector routines stood in as the game's do them, in host arithmetic.
u32 host_distance(u32 p, u32 q) {
    double s = 0;
    for (u32 k = 0; k < 12; k += 4) {
        // The difference is taken in 32 bits and then read as signed, so points on either side of
        // zero work. The result goes back to 16.16 with the rest cut off.
        const double d = double(i32(get32(q + k) - get32(p + k))) / 65536.0;
        s += d * d;
    }
    return u32(i64(std::sqrt(s) * 65536.0));
}
// The aim point as the desired velocity's routine was given it.
u32 g_aim[3];
void vector_toward(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({kVectorToward, r[4], r[5], r[6], r[7]});
    for (u32 k = 0; k < 3; k++)
        g_aim[k] = get32(r[5] + 4 * k);
    // The number of steps to the aim at the wanted speed, in 16.16: distance 20.0 at speed 5.0
    // gives 4.0, and each part of the difference is then divided by 4. The speed must not be 0.
    const u32 n = u32(i64(host_distance(r[4], r[5])) * 65536 / i32(r[6]));
    for (u32 k = 0; k < 12; k += 4) {
        const u32 d = get32(r[5] + k) - get32(r[4] + k);
        // Less than one step away, the plain difference is used. This also keeps a distance of 0
        // from being divided by.
        put32(r[7] + k, n < 0x10000 ? d : u32(i32(i64(i32(d)) * 65536 / i32(n))));
    }
    r[0] = 0;
    rts(ctx);
}
void step_toward(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({kStepToward, r[4], r[5], r[6], r[7]});
    // The distance is taken before anything is written, because callers pass the same address for
    // the start and the result. It is also the answer in r0.
    const u32 dist = host_distance(r[4], r[5]);
    const u32 n = u32(i64(dist) * 65536 / i32(r[7]));
    for (u32 k = 0; k < 12; k += 4) {
        // Both values are read before the store for the same reason; r7 is the longest step
        // allowed.
        const u32 p = get32(r[4] + k), d = get32(r[5] + k) - p;
        put32(r[6] + k, n < 0x10000 ? get32(r[5] + k) : p + u32(i32(i64(i32(d)) * 65536 / i32(n))));
    }
    r[0] = dist;
    rts(ctx);
}

class Steering : public WeaponsTest {
  protected:
    static constexpr u32 kShot = 0x0607B9C0 + 0xC0 * 31;
    static constexpr u32 kTarget = 0x0607B9C0 + 0xC0 * 220;
    void SetUp() override {
        WeaponsTest::SetUp();
        stand_in(kVectorToward, vector_toward);
        stand_in(kStepToward, step_toward);
        stand_in(kMoveToward, logged<kMoveToward>);
    }
    u32 desired_speed() const {
        // The speed is the r6 of the first such call; 0 means that no velocity was asked for.
        for (const Call& c : g_calls)
            if (c.address == kVectorToward) return c.r6;
        return 0;
    }
    u32 steer(SH2Fn fn) {
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kShot;
        ctx.r[5] = kTarget;
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(Steering, trail_shot_flies_to_its_launch_point_then_its_target) {
    struct Case {
        u16 age;
        i32 launch_away, target_away;
        u16 age_after;
        u32 r0, speed;
    };
    // Below age 30 the aim is the launch point, from 30 on the target. Coming within 16 of the
    // launch point cuts the first part short: at distance 15 age 0 becomes 31, at 16 it becomes 1.
    // The answer is the distance to whichever aim was used, in whole units.
    const Case cases[] = {
        {0, 15, 300, 31, 15, 0x00079999},  {0, 16, 300, 1, 16, 0x00079999},
        {29, 50, 300, 30, 50, 0x000B0000}, {30, 50, 10, 31, 10, 0x00079999},
        {30, 50, 127, 31, 127, 0x0012B333}, {30, 50, 300, 31, 300, 0x0012B333},
    };
    for (const Case& c : cases) {
        put_point(kShot + slot::kPosition, 0, 0, 0);
        put_point(kShot + slot::kVelocity, 0x50000, 0, 0);
        put_point(kShot + slot::kSaved, u32(c.launch_away) << 16, 0, 0);
        put_point(kTarget + slot::kPosition, 0, u32(c.target_away) << 16, 0);
        put16(kShot + slot::kAge, c.age);
        EXPECT_EQ(steer(f_0601CC1A), c.r0) << c.age << " " << c.launch_away;
        EXPECT_EQ(get16(kShot + slot::kAge), c.age_after);
        EXPECT_EQ(desired_speed(), c.speed);
        // First the wanted velocity is found, then the present velocity is moved towards it by at
        // most 8.0, start and result being the same field.
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[1].r7, 0x00080000u);
        EXPECT_EQ(g_calls[1].r4, kShot + slot::kVelocity);
        EXPECT_EQ(g_calls[1].r6, kShot + slot::kVelocity);
    }
    // A velocity within 8.0 of a near aim point takes the exact difference.
    put_point(kShot + slot::kSaved, 0x30000, 0x8000, 0);
    // The aim is about 3.04 away, less than the speed of about 7.6 and less than the 8.0 step, so
    // neither routine shortens the difference.
    put16(kShot + slot::kAge, 0);
    put_point(kShot + slot::kVelocity, 0, 0, 0);
    steer(f_0601CC1A);
    EXPECT_EQ(get32(kShot + slot::kVelocity), 0x30000u);
    EXPECT_EQ(get32(kShot + slot::kVelocity + 4), 0x8000u);
}

TEST_F(Steering, homing_step_speed_by_distance_band) {
    struct Case {
        u32 away, speed;
    };
    // In 16.16 the near band is about 9.8 + 0.05 a unit, with 0 treated as 16: 9.8 + 0.8 = 10.6,
    // and 16.15 at 127. A new band starts at 128 with 15.8 and another at 192 with 9.4, which has
    // gained 0.8 by 200.
    const Case cases[] = {{0, 0x000A9998}, {16, 0x000A9998}, {127, 0x0009CCCC + 0x00065999},
                          {128, 0x000FCCCC}, {192, 0x00096666}, {200, 0x00096666 + 0xCCCC}};
    for (const Case& c : cases) {
        put_point(kShot + slot::kPosition, 0x10000, 0, 0);
        put_point(kTarget + slot::kPosition, 0x10000 + (c.away << 16), 0, 0);
        EXPECT_EQ(steer(f_0601CD7A), c.away);
        EXPECT_EQ(desired_speed(), c.speed) << c.away;
        // There is no second call: the wanted velocity is written straight into the shot, so it
        // turns at once without a step limit.
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].r7, kShot + slot::kVelocity);
    }
    // At the same point the velocity is the zero difference.
    put_point(kShot + slot::kVelocity, 5, 5, 5);
    put_point(kTarget + slot::kPosition, 0x10000, 0, 0);
    steer(f_0601CD7A);
    EXPECT_EQ(get32(kShot + slot::kVelocity), 0u);
}

TEST_F(Steering, leading_shot_aims_by_its_age) {
    put_point(kShot + slot::kSaved, 0, 0x00140000, 0);        // launch point 20 away
    put_point(kTarget + slot::kPosition, 0x00500000, 0, 0);   // target 80 away
    put_point(kTarget + slot::kVelocity, 0x00030000, 0xFFFB0000, 0x8000);
    struct Case {
        u16 age;
        u32 r0, speed, aim_x, aim_y;
    };
    // Distance 80 gives a lead of 32.0 frames of the target's motion. The x motion counts as 2.0
    // of its 3.0, so the aim lies at 80 + 64 = 144 in x and at -5 * 32 = -160 in y.
    const u32 g_lead = (80 - 16) * 32768; // (c - 16) / 2 in 16.16
    // The age is raised before it is used, so 99 counts as 100 and 50 / 120 of the distance part
    // is left: 64 * 0.4167 is about 26.7 frames. At 149 the age becomes 150, the lead is 0 and the
    // aim is the target itself.
    const u32 fade = u32(65536 * (150 - 100) / 120);
    const u32 g_fade = u32((i64(64) << 16) * fade >> 16);
    const Case cases[] = {
        {0, 20, 0x00060000 + 2, 0, 0x00140000},
        {40, 80, 0x00060000 + 0x00080000, u32(0x00500000 + (i64(0x20000) * g_lead >> 16)),
         u32((i64(-0x50000) * g_lead) >> 16)},
        {99, 80, 0x00060000 + 0x00080000, u32(0x00500000 + (i64(0x20000) * g_fade >> 16)),
         u32((i64(-0x50000) * g_fade) >> 16)},
        {149, 0x060044DE, 0x06E90000, 0x00500000, 0},
    };
    for (const Case& c : cases) {
        put_point(kShot + slot::kPosition, 0, 0, 0);
        put16(kShot + slot::kAge, c.age);
        EXPECT_EQ(steer(f_0601C85C), c.r0) << c.age;
        EXPECT_EQ(get16(kShot + slot::kAge), c.age + 1u);
        EXPECT_EQ(desired_speed(), c.speed) << c.age;
        EXPECT_EQ(g_aim[0], c.aim_x) << c.age;
        EXPECT_EQ(g_aim[1], c.aim_y) << c.age;
        ASSERT_FALSE(g_calls.empty());
        // The last call limits the change of velocity to 4.0 a frame, half of what the trail shot
        // is allowed.
        EXPECT_EQ(g_calls.back().r7, 0x00040000u);
    }
}

TEST_F(Steering, leading_shot_on_the_curve_moves_its_aim_by_age_thirtieths) {
    put_point(kShot + slot::kSaved, 0, 0x00140000, 0);
    put_point(kTarget + slot::kPosition, 0x00500000, 0, 0);
    put16(kShot + slot::kAge, 14);
    steer(f_0601C85C);
    ASSERT_EQ(calls_to(kMoveToward), 1u);
    EXPECT_EQ(g_calls[0].r5, kTarget + slot::kPosition);
    // Age 14 is raised to 15 first, so the aim is to move 15 / 30 of the way to the target,
    // 0x8000.
    EXPECT_EQ(g_calls[0].r6, 0x00010000u * 15 / 30);
}

} // namespace
} // namespace stv_test
