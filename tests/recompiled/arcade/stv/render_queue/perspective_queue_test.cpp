// Perspective queueing: culling, the priority bands, the scale, the
// projection and the append, for every member of the family.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Queues a record, or a part attached to an anchor record, at a chosen depth and checks what the
// routine leaves behind: priority, scale, state and screen position in the record, and its address
// and the new count in the display list. The record's address goes in r4, and some members take a
// band z or a depth bias in a further register. The later fixtures repeat this for attached parts,
// which are placed by offset, and count poll ticks. Refused records must stay unchanged.
class PerspectiveQueue : public RenderQueueTest {
  protected:
    // A record at depth d straight ahead of a camera at z 3000.0, queued by fn
    // with r5 = given.
    void queue_at(SH2Fn fn, u32 d, u32 given = 0) {
        // x and y match the camera, so the depth is the single thing that varies; d may be
        // negative or wrap, as the subtraction is modulo 2^32.
        camera(0, 0, fx(3000.0));
        place(kRecord, 0, 0, fx(3000.0) - d);
        ctx.r[4] = kRecord;
        ctx.r[5] = given;
        run(fn);
    }
    u32 priority() const { return get16(kRecord + rq::sprite::kPriority); }
    u32 scale() const { return get16(kRecord + rq::sprite::kScale); }
    u32 state() const { return get8(kRecord + rq::sprite::kDrawState); }
};

TEST_F(PerspectiveQueue, priority_follows_the_depth_bands) {
    struct Case {
        u32 d, priority;
        bool integer_part;
    };
    // One step of priority covers 4 units of depth below 128, 2 units up to 640, and 4 again up to
    // 1152. So 127 gives 512 - 31 = 481, and 1000 gives 224 - 360 / 4 = 134. From 1152 the
    // priority is 0 and the whole part is not asked for.
    const Case cases[] = {
        {0x00100001, 508, true}, {0x007FFFFF, 481, true}, {fx(128.0), 480, true},
        {fx(640.0), 224, true},  {0x02800001, 224, true}, {fx(640.5), 224, true},
        {fx(1000.0), 134, true}, {0x047FFFFF, 97, true},  {fx(1152.0), 0, false},
        {fx(2900.0), 0, false},
    };
    for (SH2Fn fn : {p_stv::f_0600DBAE, p_stv::f_0600E352, p_stv::f_0600E508, p_stv::f_0600E63A}) {
        for (const Case& c : cases) {
            // Emptied before each run, so that the count afterwards is 1 and the list cannot fill
            // up.
            put16(rq::kDisplayListCount, 0);
            g_integer_part_args.clear();
            queue_at(fn, c.d);
            EXPECT_EQ(priority(), c.priority) << std::hex << c.d;
            EXPECT_EQ(count(), 1u) << std::hex << c.d;
            EXPECT_EQ(g_integer_part_args, c.integer_part ? std::vector<u32>{c.d} : std::vector<u32>{});
        }
    }
}

TEST_F(PerspectiveQueue, each_member_stores_its_state_and_scale) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 state, scale_at_256, scale_just_beyond_16;
    };
    // The scale is a numerator, 256 or 384, times 256 over the depth. At 256.0 it equals the
    // numerator. One unit in the last place beyond 16.0 it falls just short of 4096 or 6144 and is
    // cut to 4095 or 6143.
    const Case cases[] = {
        {"DBAE", p_stv::f_0600DBAE, 1, 256, 4095}, {"E352", p_stv::f_0600E352, 1, 384, 6143},
        {"E48E", p_stv::f_0600E48E, 1, 384, 6143}, {"DE3E", p_stv::f_0600DE3E, 1, 256, 4095},
        {"E0C0", p_stv::f_0600E0C0, 1, 384, 6143}, {"E508", p_stv::f_0600E508, 10, 256, 4095},
        {"E63A", p_stv::f_0600E63A, 10, 384, 6143}, {"E778", p_stv::f_0600E778, 10, 256, 4095},
        {"E8B8", p_stv::f_0600E8B8, 10, 384, 6143},
    };
    for (const Case& c : cases) {
        for (auto [d, want] : {std::pair{fx(256.0), c.scale_at_256}, std::pair{0x00100001u, c.scale_just_beyond_16}}) {
            put16(rq::kDisplayListCount, 0);
            mark_saved();
            // Two different values, so that restoring MACH and MACL in swapped order would fail as
            // well.
            ctx.mach = 0x1111;
            ctx.macl = 0x2222;
            // Band z at the record and a bias of 0 make every member band on d.
            queue_at(c.fn, d, c.fn == p_stv::f_0600E778 || c.fn == p_stv::f_0600E8B8 ? 0 : fx(3000.0) - d);
            EXPECT_EQ(state(), c.state) << c.name;
            EXPECT_EQ(scale(), want) << c.name;
            EXPECT_EQ(entry(0), kRecord) << c.name;
            EXPECT_EQ(count(), 1u) << c.name;
            expect_saved();
            EXPECT_EQ(ctx.pr, kReturn) << c.name;
            EXPECT_EQ(ctx.mach, 0x1111u) << c.name;
            EXPECT_EQ(ctx.macl, 0x2222u) << c.name;
        }
    }
}

TEST_F(PerspectiveQueue, the_fixed_member_puts_510_at_every_depth_without_the_integer_part) {
    // The last two depths are ones at which the banded members store 0.
    for (u32 d : {0x00100001u, fx(500.0), fx(1152.0), fx(2999.0)}) {
        queue_at(p_stv::f_0600E48E, d);
        EXPECT_EQ(priority(), 510u) << std::hex << d;
    }
    EXPECT_TRUE(g_integer_part_args.empty());
}

TEST_F(PerspectiveQueue, the_projection_places_the_record_on_screen) {
    camera(fx(10.0), fx(-20.0), fx(300.0));
    place(kRecord, fx(138.0), fx(-84.0), fx(44.0)); // relative 128, -64 at d = 256
    // Starting from 9 shows that the count is the index of the next free entry: the record goes to
    // entry 9 and the count becomes 10.
    put16(rq::kDisplayListCount, 9);
    ctx.r[4] = kRecord;
    run(p_stv::f_0600DBAE);
    EXPECT_EQ(get16(kRecord + rq::sprite::kScreenX), 128u);
    EXPECT_EQ(get16(kRecord + rq::sprite::kScreenY), u32(u16(-64)));
    // Depth 256 lies in the middle band: 480 - (256 - 128) / 2 = 416.
    EXPECT_EQ(priority(), 416u);
    EXPECT_EQ(entry(9), kRecord);
    EXPECT_EQ(count(), 10u);
    // There is one division for the scale: the numerator 256 shifted left by 8, which equals 1.0
    // in 16.16, over the depth.
    EXPECT_EQ(g_divide_args, (std::vector<std::pair<u32, u32>>{{fx(1.0), fx(256.0)}}));
}

TEST_F(PerspectiveQueue, refusals_write_nothing) {
    const SH2Fn all[] = {p_stv::f_0600DBAE, p_stv::f_0600E352, p_stv::f_0600E48E, p_stv::f_0600DE3E,
                         p_stv::f_0600E0C0, p_stv::f_0600DF7E, p_stv::f_0600E508, p_stv::f_0600E63A,
                         p_stv::f_0600E778, p_stv::f_0600E8B8};
    struct Case {
        const char* name;
        u32 camera_z, record_z, pattern, count;
    };
    // The wrapping case subtracts 0xFFFF0000 from 0x7FFF0000, giving 0x80000000, which is negative
    // as a signed depth. A count of 0xFFFF has to be read as unsigned; taken as -1 it would pass
    // for a list with room.
    const Case cases[] = {
        {"nothing to draw", fx(300.0), fx(44.0), 0, 3},
        {"depth exactly 16.0", fx(300.0), fx(284.0), 1, 3},
        {"behind the camera", fx(300.0), fx(400.0), 1, 3},
        {"a depth that wraps negative", 0x7FFF0000, 0xFFFF0000, 1, 3},
        {"list full", fx(300.0), fx(44.0), 1, 256},
        {"count word 0xFFFF", fx(300.0), fx(44.0), 1, 0xFFFF},
    };
    for (const Case& c : cases) {
        for (SH2Fn fn : all) {
            camera(0, 0, c.camera_z);
            place(kRecord, fx(5.0), fx(6.0), c.record_z, c.pattern);
            put16(kRecord + rq::sprite::kSizeWord, 256);
            put16(rq::kDisplayListCount, c.count);
            const auto before = snapshot(kRecord);
            mark_saved();
            ctx.r[4] = kRecord;
            // For the biased members this makes the band depth 16 larger than the true depth, so a
            // cull on the band depth would let the record at exactly 16.0 through.
            ctx.r[5] = fx(-16.0);
            run(fn);
            EXPECT_EQ(snapshot(kRecord), before) << c.name;
            expect_saved();
        }
    }
    EXPECT_TRUE(g_divide_args.empty());
}

TEST_F(PerspectiveQueue, the_band_z_sets_only_the_priority) {
    struct Case {
        u32 camera_z, band_z, priority;
    };
    // The band depth is camera z minus band z and may be negative. 300 - 305 = -5, shifted right
    // by 2, is -2 and gives 514. 30000 + 30000 wraps to -5536 and gives 512 + 1384 = 1896.
    const Case cases[] = {
        {fx(300.0), fx(46.0), 417},  {fx(300.0), fx(44.0), 416},   {fx(300.0), fx(300.0), 512},
        {fx(300.0), fx(300.5), 513}, {fx(300.0), fx(305.0), 514},  {fx(300.0), fx(-1700.0), 0},
        {fx(30000.0), fx(-30000.0), 1896},
    };
    for (const Case& c : cases) {
        for (SH2Fn fn : {p_stv::f_0600DE3E, p_stv::f_0600E0C0, p_stv::f_0600DF7E}) {
            camera(0, 0, c.camera_z);
            // The record stays at depth 256.0 in each case, so it passes the cull however odd the
            // band z is.
            place(kRecord, 0, 0, c.camera_z - fx(256.0));
            put16(kRecord + rq::sprite::kSizeWord, 320);
            ctx.r[4] = kRecord;
            ctx.r[5] = c.band_z;
            run(fn);
            EXPECT_EQ(priority(), c.priority) << std::hex << c.band_z;
        }
        // The last routine in the inner loop is the sized one, so this reads its scale: 320 * 256
        // / 256. The other two have fixed numerators.
        EXPECT_EQ(scale(), 320u) << "the size word as the numerator";
    }
}

TEST_F(PerspectiveQueue, the_size_word_is_the_numerator_of_the_sized_member) {
    struct Case {
        u16 size;
        u32 scale;
    };
    // The size word is signed: -256 at depth 256.0 gives -256, stored as 0xFF00. A size of 0 still
    // queues the record.
    for (const Case& c : {Case{256, 256}, Case{384, 384}, Case{0, 0}, Case{u16(-256), 0xFF00}}) {
        put16(kRecord + rq::sprite::kSizeWord, c.size);
        put16(rq::kDisplayListCount, 0);
        queue_at(p_stv::f_0600DF7E, fx(256.0), fx(3000.0) - fx(256.0));
        EXPECT_EQ(scale(), c.scale) << c.size;
        EXPECT_EQ(count(), 1u) << c.size;
    }
}

TEST_F(PerspectiveQueue, the_depth_bias_moves_the_band_depth_only) {
    struct Case {
        u32 d, bias, priority;
    };
    // The bias is subtracted from the depth. 17 + 2000 falls beyond 1152 and gives 0; 200 - 220 =
    // -20 gives 512 + 5 = 517. The last four rows pick biases that leave a band depth at or next
    // to a band edge.
    const Case cases[] = {
        {fx(17.0), fx(-2000.0), 0},
        {0x00100001, fx(16.0), 512},
        {0x00100001, fx(20.0), 513},
        {fx(200.0), fx(220.0), 517},
        {fx(2000.0), fx(2000.0) - 0x007FFFFF, 481},
        {fx(2000.0), fx(2000.0) - 0x02800001, 224},
        {fx(2000.0), fx(2000.0) - 0x047FFFFF, 97},
        {fx(2000.0), fx(2000.0) - 0x04800000, 0},
    };
    for (const Case& c : cases) {
        queue_at(p_stv::f_0600E778, c.d, c.bias);
        EXPECT_EQ(priority(), c.priority) << std::hex << c.d << " " << c.bias;
        // Kept aside because the second routine writes its own scale to the same record.
        const u32 one = scale();
        queue_at(p_stv::f_0600E8B8, c.d, c.bias);
        EXPECT_EQ(priority(), c.priority);
        if (c.d == fx(17.0)) {
            // The true depth 17 sets the scale: 65536 / 17 = 3855 and 98304 / 17 = 5782. A biased
            // depth of 2017 would give 32 and 48.
            EXPECT_EQ(one, 3855u);
            EXPECT_EQ(scale(), 5782u);
        }
        EXPECT_EQ(state(), 10u);
    }
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

// The part has a record of its own, 0x100 bytes past the anchor's.
constexpr u32 kPart = kRecord + 0x100;

// Covers the four routines that queue a part at an anchor's position plus the part's offset. The
// anchor supplies the position; the pattern, offset, size and results belong to the part.
class AttachedPart : public RenderQueueTest {
  protected:
    // Anchor at (100, 50, z) with its own pattern 0; part with offset (ox, oy, oz).
    void pair(u32 camera_z, u32 anchor_z, u32 ox, u32 oy, u32 oz, u32 pattern = 3) {
        camera(fx(20.0), fx(10.0), camera_z);
        // Pattern 0 on the anchor shows that the anchor having nothing to draw does not stop its
        // part.
        place(kRecord, fx(100.0), fx(50.0), anchor_z, 0);
        put16(kPart + rq::sprite::kPattern, pattern);
        // The part's own position holds filler, which would throw the depth and screen words far
        // off if a routine used it.
        put32(kPart + rq::sprite::kX, 0x11111111);
        put32(kPart + rq::sprite::kY, 0x22222222);
        put32(kPart + rq::sprite::kZ, 0x33333333);
        put32(kPart + rq::sprite::kOffsetX, ox);
        put32(kPart + rq::sprite::kOffsetY, oy);
        put32(kPart + rq::sprite::kOffsetZ, oz);
    }
    // r6 is the band z for E1FA and the depth bias for EB50; the tests pass 0 to the other two.
    void queue(SH2Fn fn, u32 r6 = 0) {
        ctx.r[4] = kRecord;
        ctx.r[5] = kPart;
        ctx.r[6] = r6;
        run(fn);
    }
    u32 part16(u32 field) const { return get16(kPart + field); }
};

TEST_F(AttachedPart, the_part_is_queued_at_the_anchor_plus_its_offset) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 state;
    };
    const Case cases[] = {{"DCE6", p_stv::f_0600DCE6, 1}, {"E1FA", p_stv::f_0600E1FA, 1},
                          {"E9F8", p_stv::f_0600E9F8, 10}, {"EB50", p_stv::f_0600EB50, 10}};
    for (const Case& c : cases) {
        // Anchor 300 - 50 = 250 deep, part 6 nearer: d = 256 and relative (128, -64).
        pair(fx(300.0), fx(50.0), fx(48.0), fx(-104.0), fx(-6.0));
        put16(kPart + rq::sprite::kSizeWord, 256);
        // With 255 entries there is room for exactly one more, so the first call succeeds and the
        // one below is refused.
        put16(rq::kDisplayListCount, 255);
        mark_saved();
        ctx.r[6] = 0x66666666;
        // The band z equals the part's final z, 50 - 6 = 44, so this member bands on depth 256
        // like the rest and shares their priority of 416.
        queue(c.fn, c.fn == p_stv::f_0600E1FA ? fx(44.0) : 0);
        // x is 100 + 48 - 20 = 128 and y is 50 - 104 - 10 = -64; at depth 256.0 the projection
        // leaves both unchanged.
        EXPECT_EQ(part16(rq::sprite::kScreenX), 128u) << c.name;
        EXPECT_EQ(part16(rq::sprite::kScreenY), u32(u16(-64))) << c.name;
        EXPECT_EQ(part16(rq::sprite::kScale), 256u) << c.name;
        EXPECT_EQ(part16(rq::sprite::kPriority), 416u) << c.name;
        EXPECT_EQ(get8(kPart + rq::sprite::kDrawState), c.state) << c.name;
        EXPECT_EQ(entry(255), kPart) << c.name;
        EXPECT_EQ(count(), 256u) << c.name;
        EXPECT_EQ(get32(kPart + rq::sprite::kZ), 0x33333333u) << c.name << ": the part's position is left alone";
        EXPECT_EQ(get8(kRecord + rq::sprite::kDrawState), 0u) << c.name << ": the anchor is only read";
        expect_saved();
        // The list is now full.
        pair(fx(300.0), fx(50.0), 0, 0, 0);
        const auto before = snapshot(kPart);
        queue(c.fn);
        EXPECT_EQ(snapshot(kPart), before) << c.name;
    }
}

TEST_F(AttachedPart, refusals_write_nothing) {
    for (SH2Fn fn : {p_stv::f_0600DCE6, p_stv::f_0600E1FA, p_stv::f_0600E9F8, p_stv::f_0600EB50}) {
        // A part with nothing to draw; then one at depth 16.0 exactly.
        for (auto [pattern, oz] : {std::pair{0u, 0u}, std::pair{1u, fx(234.0)}}) {
            pair(fx(300.0), fx(50.0), 0, 0, oz, pattern);
            const auto before = snapshot(kPart);
            // -20.0 puts the band depth well past 16.0 both as a band z and as a bias, so the
            // refusal at 16.0 has to come from the true depth.
            queue(fn, fx(-20.0));
            EXPECT_EQ(snapshot(kPart), before);
        }
    }
}

TEST_F(AttachedPart, the_band_depth_of_each_member) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 d, r6, priority;
    };
    const u32 cz = fx(3000.0);
    // The biased rows work out as 100 + 20 = 120, giving 512 - 30 = 482; 1132 + 20 = 1152, the
    // first depth with priority 0; and 100 - 120 = -20, giving 517.
    const Case cases[] = {
        {"DCE6 at 128", p_stv::f_0600DCE6, fx(128.0), 0, 480},
        {"DCE6 at 640", p_stv::f_0600DCE6, fx(640.0), 0, 224},
        {"DCE6 at 1000", p_stv::f_0600DCE6, fx(1000.0), 0, 134},
        {"E9F8 at 1152", p_stv::f_0600E9F8, fx(1152.0), 0, 0},
        {"E9F8 at 100", p_stv::f_0600E9F8, fx(100.0), 0, 487},
        {"E9F8 just beyond 16", p_stv::f_0600E9F8, 0x00100001, 0, 508},
        {"E1FA band at the camera", p_stv::f_0600E1FA, fx(700.0), cz, 512},
        {"E1FA band 1152 away", p_stv::f_0600E1FA, fx(20.0), cz - fx(1152.0), 0},
        {"EB50 bias -20 at 100", p_stv::f_0600EB50, fx(100.0), fx(-20.0), 482},
        {"EB50 bias -20 at 1132", p_stv::f_0600EB50, fx(1132.0), fx(-20.0), 0},
        {"EB50 bias 120 at 100", p_stv::f_0600EB50, fx(100.0), fx(120.0), 517},
    };
    for (const Case& c : cases) {
        // The anchor stands 2.0 too deep and the offset brings the part back to d. Leaving the
        // offset out would turn 128 into 130 and the priority 480 into 479.
        pair(cz, cz - c.d - fx(2.0), 0, 0, fx(2.0));
        put16(kPart + rq::sprite::kSizeWord, 256);
        put16(rq::kDisplayListCount, 0);
        queue(c.fn, c.r6);
        EXPECT_EQ(part16(rq::sprite::kPriority), c.priority) << c.name;
        EXPECT_EQ(count(), 1u) << c.name;
    }
}

TEST_F(AttachedPart, the_size_word_sets_the_scale_of_the_biased_member) {
    struct Case {
        u16 size;
        u32 d, scale;
    };
    // In the last row 0x7FFF * 256 over a depth just past 16.0 gives 0x7FFEF, and the 16-bit field
    // keeps 0xFFEF.
    const Case cases[] = {{256, fx(256.0), 256}, {384, fx(256.0), 384}, {0, fx(256.0), 0},
                          {u16(-256), fx(256.0), 0xFF00}, {0x7FFF, 0x00100001, 0xFFEF}};
    for (const Case& c : cases) {
        pair(fx(300.0), fx(300.0) - c.d, 0, 0, 0);
        put16(kPart + rq::sprite::kSizeWord, c.size);
        g_divide_args.clear();
        queue(p_stv::f_0600EB50, fx(-20.0));
        EXPECT_EQ(part16(rq::sprite::kScale), c.scale) << c.size;
        ASSERT_EQ(g_divide_args.size(), 1u);
        // The size is sign-extended before the shift, so -256 is handed to the division as
        // 0xFFFF0000.
        EXPECT_EQ(g_divide_args[0].first, u32(i32(i16(c.size))) << 8);
    }
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

// Measures how much of the poll budget one queueing call uses up.
class PerspectiveTiming : public RenderQueueTest {};

// Outside combat each call is a poll point and the blocks charge nothing;
// a refusal makes no call.
TEST_F(PerspectiveTiming, a_tick_per_call_outside_combat) {
    camera(0, 0, fx(300.0));
    struct Case {
        u32 z, ticks;
    };
    // Depth 256 makes three calls. Depth 2300 makes two, since the whole part is not needed from
    // 1152 on. Depth 10 is culled before the first call.
    for (const Case& c : {Case{fx(44.0), 3}, Case{fx(-2000.0), 2}, Case{fx(290.0), 0}}) {
        place(kRecord, 0, 0, c.z);
        // Refilled before each run, so that the ticks of one case do not carry into the next.
        ctx.poll_budget = kBudget;
        ctx.r[4] = kRecord;
        run(p_stv::f_0600DBAE);
        EXPECT_EQ(ticks(), i32(c.ticks)) << std::hex << c.z;
    }
}

} // namespace
} // namespace stv_test
