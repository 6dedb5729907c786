// Perspective queueing: culling, the priority bands, the scale, the
// projection and the append, for every member of the family.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

class PerspectiveQueue : public RenderQueueTest {
  protected:
    // A record at depth d straight ahead of a camera at z 3000.0, queued by fn
    // with r5 = given.
    void queue_at(SH2Fn fn, u32 d, u32 given = 0) {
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
    const Case cases[] = {
        {0x00100001, 508, true}, {0x007FFFFF, 481, true}, {fx(128.0), 480, true},
        {fx(640.0), 224, true},  {0x02800001, 224, true}, {fx(640.5), 224, true},
        {fx(1000.0), 134, true}, {0x047FFFFF, 97, true},  {fx(1152.0), 0, false},
        {fx(2900.0), 0, false},
    };
    for (SH2Fn fn : {p_stv::f_0600DBAE, p_stv::f_0600E352, p_stv::f_0600E508, p_stv::f_0600E63A}) {
        for (const Case& c : cases) {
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
    for (u32 d : {0x00100001u, fx(500.0), fx(1152.0), fx(2999.0)}) {
        queue_at(p_stv::f_0600E48E, d);
        EXPECT_EQ(priority(), 510u) << std::hex << d;
    }
    EXPECT_TRUE(g_integer_part_args.empty());
}

TEST_F(PerspectiveQueue, the_projection_places_the_record_on_screen) {
    camera(fx(10.0), fx(-20.0), fx(300.0));
    place(kRecord, fx(138.0), fx(-84.0), fx(44.0)); // relative 128, -64 at d = 256
    put16(rq::kDisplayListCount, 9);
    ctx.r[4] = kRecord;
    run(p_stv::f_0600DBAE);
    EXPECT_EQ(get16(kRecord + rq::sprite::kScreenX), 128u);
    EXPECT_EQ(get16(kRecord + rq::sprite::kScreenY), u32(u16(-64)));
    EXPECT_EQ(priority(), 416u);
    EXPECT_EQ(entry(9), kRecord);
    EXPECT_EQ(count(), 10u);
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
    const Case cases[] = {
        {fx(300.0), fx(46.0), 417},  {fx(300.0), fx(44.0), 416},   {fx(300.0), fx(300.0), 512},
        {fx(300.0), fx(300.5), 513}, {fx(300.0), fx(305.0), 514},  {fx(300.0), fx(-1700.0), 0},
        {fx(30000.0), fx(-30000.0), 1896},
    };
    for (const Case& c : cases) {
        for (SH2Fn fn : {p_stv::f_0600DE3E, p_stv::f_0600E0C0, p_stv::f_0600DF7E}) {
            camera(0, 0, c.camera_z);
            place(kRecord, 0, 0, c.camera_z - fx(256.0));
            put16(kRecord + rq::sprite::kSizeWord, 320);
            ctx.r[4] = kRecord;
            ctx.r[5] = c.band_z;
            run(fn);
            EXPECT_EQ(priority(), c.priority) << std::hex << c.band_z;
        }
        EXPECT_EQ(scale(), 320u) << "the size word as the numerator";
    }
}

TEST_F(PerspectiveQueue, the_size_word_is_the_numerator_of_the_sized_member) {
    struct Case {
        u16 size;
        u32 scale;
    };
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
        const u32 one = scale();
        queue_at(p_stv::f_0600E8B8, c.d, c.bias);
        EXPECT_EQ(priority(), c.priority);
        if (c.d == fx(17.0)) {
            EXPECT_EQ(one, 3855u);
            EXPECT_EQ(scale(), 5782u);
        }
        EXPECT_EQ(state(), 10u);
    }
}

} // namespace
} // namespace stv_test
