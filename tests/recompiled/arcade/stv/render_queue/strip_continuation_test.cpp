// Strips of stretched sprites: each further segment takes its near corners
// from the previous record's edge, projects its far ones and returns its own
// edge; the refusals; the depths left on the stack; and the entry into the
// second half of the second member.
#include "tests/recompiled/arcade/stv/render_queue/point_sprite_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kPrevious = kRecord + rq::sprite::kSize;
constexpr u32 kW = fx(2.0);
constexpr u32 kCaller = kStack; // the strip's caller's stack pointer
constexpr u32 kEntry = kCaller - 4; // with the half-width pushed

struct Member {
    const char* name;
    SH2Fn begin, fn;
    bool along;
    u32 state, edge;
};
const Member kMembers[] = {
    {"F94C", p_stv::f_0600F594, p_stv::f_0600F94C, true, 5, 18},
    {"FB18", p_stv::f_0600F778, p_stv::f_0600FB18, false, 5, 24},
    {"1003C", p_stv::f_0600FE68, p_stv::f_0601003C, false, 7, 24},
};

class StripContinuation : public PointSpriteTest {
  protected:
    void ends(u32 ay, u32 da, u32 by, u32 db) {
        point(kPointA, fx(10.0), ay, da);
        point(kPointB, fx(10.0), by, db);
    }
    // The previous record's far edge, two corners 6 bytes apart.
    void edge(u32 at) {
        put_words(at, {0x0101, 0x0202, 0x0B0B, 0x0303, 0x0404});
    }
    void queue(SH2Fn fn, u32 record, u32 previous_edge) {
        ctx.r[15] = kEntry;
        put32(kEntry, kW);
        ctx.r[4] = record;
        ctx.r[5] = kPointA;
        ctx.r[6] = kPointB;
        ctx.r[7] = previous_edge;
        mark_saved();
        run(fn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kEntry);
    }
    void begin(SH2Fn fn, u32 record) {
        ctx.r[15] = kCaller;
        ctx.r[4] = record;
        ctx.r[5] = kPointA;
        ctx.r[6] = kPointB;
        ctx.r[7] = kW;
        run(fn);
    }
};

TEST_F(StripContinuation, near_corners_copied_far_corners_projected) {
    for (const Member& m : kMembers) {
        put16(rq::kDisplayListCount, 7);
        mark_third_words();
        edge(0x06074000);
        ends(fx(20.0), fx(100.0), fx(24.0), fx(60.0));
        g_rescales.clear();
        ctx.poll_budget = kBudget;
        queue(m.fn, kRecord, 0x06074000);
        EXPECT_EQ(ctx.r[0], kRecord + m.edge) << m.name;
        EXPECT_EQ(g_rescales, (std::vector<RescaleCall>{{0, fx(4.0), kW}})) << m.name;
        // n = (-2.0, 0): B1 = B + n, B2 = B - n, both at B's depth.
        const Screen b1 = projected(fx(8.0), fx(24.0), fx(60.0)), b2 = projected(fx(12.0), fx(24.0), fx(60.0));
        const Screen n1{0x0101, 0x0202}, n2{0x0303, 0x0404};
        const std::array<Screen, 4> want = m.along ? std::array{n1, b1, b2, n2} : std::array{n2, n1, b1, b2};
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(slot(kRecord, k), want[k]) << m.name << " slot " << k;
        expect_third_words();
        EXPECT_EQ(priority(), 492u) << m.name;
        EXPECT_EQ(state(), m.state) << m.name;
        EXPECT_EQ(entry(7), kRecord);
        EXPECT_EQ(count(), 8u);
        EXPECT_EQ(get32(kEntry - 28), fx(100.0)) << "dA on the stack";
        EXPECT_EQ(get32(kEntry - 52), fx(60.0)) << "dB on the stack";
        EXPECT_EQ(ticks(), 4) << m.name;
    }
}

TEST_F(StripContinuation, refusals_return_0_before_the_edge_is_read) {
    struct Case {
        const char* name;
        u32 ax, bx, count, da, db;
        bool depths_stored;
    };
    const Case cases[] = {
        {"A absent", 0xFFFFFFFF, fx(1.0), 0, fx(50.0), fx(50.0), false},
        {"B absent", fx(1.0), 0xFFFFFFFF, 0, fx(50.0), fx(50.0), false},
        {"list full", fx(1.0), fx(1.0), 256, fx(50.0), fx(50.0), false},
        {"mean 0x00100000", fx(1.0), fx(1.0), 0, 0x00100000, 0x00100001, true},
        {"a sum of -3", fx(1.0), fx(1.0), 0, 0, 0xFFFFFFFD, true},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            ends(0, c.da, fx(5.0), c.db);
            put32(kPointA, c.ax);
            put32(kPointB, c.bx);
            put16(rq::kDisplayListCount, c.count);
            put32(kEntry - 52, 0x5A5A5A5A);
            const auto before = snapshot(kRecord);
            // An edge pointer into unmapped space: nothing may be read there.
            queue(m.fn, kRecord, 0x05000000);
            EXPECT_EQ(ctx.r[0], 0u) << m.name << ": " << c.name;
            EXPECT_EQ(snapshot(kRecord), before) << m.name << ": " << c.name;
            EXPECT_EQ(get32(kEntry - 52), c.depths_stored ? c.db : 0x5A5A5A5Au) << m.name << ": " << c.name;
            EXPECT_EQ(count(), c.count);
        }
    }
    // A sum of 0x00200002 is the first to be queued, at 508.
    ends(0, 0x00100001, fx(5.0), 0x00100001);
    put16(rq::kDisplayListCount, 0);
    queue(p_stv::f_0600F94C, kRecord, 0x06074000);
    EXPECT_EQ(priority(), 508u);
    // At 1152.0 and beyond the segment is queued with priority 0.
    ends(0, fx(1152.0), fx(5.0), fx(1152.0));
    queue(p_stv::f_0600FB18, kRecord, 0x06074000);
    EXPECT_EQ(ctx.r[0], kRecord + 24);
    EXPECT_EQ(priority(), 0u);
}

TEST_F(StripContinuation, a_strip_shares_its_edges_word_for_word) {
    constexpr u32 kPath = 0x06075000;
    for (const Member& m : kMembers) {
        put16(rq::kDisplayListCount, 0);
        for (u32 k = 0; k < 4; k++)
            point(kPath + 12 * k, fx(5.0 * k), fx(k * k * 1.0), fx(100.0 + 20 * k));
        std::vector<u32> records;
        u32 at = 0;
        for (u32 k = 0; k < 3; k++) {
            const u32 rec = kRecord + 0x100 * k;
            records.push_back(rec);
            std::memcpy(g_wram_h + (kPointA & 0xFFFFF), g_wram_h + ((kPath + 12 * k) & 0xFFFFF), 12);
            std::memcpy(g_wram_h + (kPointB & 0xFFFFF), g_wram_h + ((kPath + 12 * k + 12) & 0xFFFFF), 12);
            if (k == 0)
                begin(m.begin, rec);
            else
                queue(m.fn, rec, at);
            ASSERT_EQ(ctx.r[0], rec + m.edge) << m.name << " " << k;
            if (k > 0) {
                // This record's near corners are the previous record's far corners.
                const u32 near1 = m.along ? 0 : 1, near2 = m.along ? 3 : 0;
                EXPECT_EQ(slot(rec, near1), Screen(get16(at), get16(at + 2))) << m.name << " " << k;
                EXPECT_EQ(slot(rec, near2), Screen(get16(at + 6), get16(at + 8))) << m.name << " " << k;
            }
            EXPECT_EQ(state(rec), m.state);
            at = ctx.r[0];
        }
        EXPECT_EQ(count(), 3u);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(entry(k), records[k]) << m.name;
    }
}

TEST_F(StripContinuation, a_refused_segment_leaves_its_far_depth_for_the_next_begin) {
    // The continuation refused by its depth test stores dB where the strip's
    // next free-standing begin finds its second depth term.
    ends(0, fx(10.0), fx(5.0), fx(14.0));
    queue(p_stv::f_0600F94C, kRecord, 0x06074000);
    ASSERT_EQ(ctx.r[0], 0u);
    ends(0, fx(300.0), fx(5.0), fx(900.0));
    begin(p_stv::f_0600F594, kRecord);
    EXPECT_EQ(priority(), 466u) << "the mean of 300.0 and 14.0";
}

class SecondEntry : public StripContinuation {
  protected:
    // The frame and registers of a call of 0600FB18 at 0600FB80: F is the
    // stack pointer, the saved registers above it, the half-width at F+100.
    void enter_at_second_half(u32 mean) {
        const u32 f = kEntry - 100;
        put32(f + 76, kReturn);
        for (u32 k = 0; k < 5; k++)
            put32(f + 80 + 4 * k, 0xA5A50000u + 10 + k);
        put32(f + 100, kW);
        put32(f + 48, fx(60.0));
        ctx.r[15] = f;
        ctx.r[0] = 100;
        ctx.r[3] = get32(kPointA);
        ctx.r[4] = p_stv::kCameraX;
        ctx.r[5] = kPointA;
        ctx.r[6] = kPointB;
        ctx.r[12] = 0x06074000;
        ctx.r[13] = mean;
        ctx.r[14] = kRecord;
        run(p_stv::f_0600FB80);
    }
};

TEST_F(SecondEntry, it_ends_a_call_of_its_routine_as_that_call_would) {
    edge(0x06074000);
    ends(fx(20.0), fx(100.0), fx(24.0), fx(60.0));
    put16(rq::kDisplayListCount, 3);
    queue(p_stv::f_0600FB18, kRecord, 0x06074000);
    const u32 r0 = ctx.r[0];
    const auto after_call = snapshot(kRecord);
    std::vector<u32> frame;
    for (u32 a = kEntry - 100; a < kEntry - 28; a += 4)
        frame.push_back(get32(a));

    std::memset(g_wram_h + (kRecord & 0xFFFFF), 0, rq::sprite::kSize);
    put16(rq::kDisplayListCount, 3);
    for (u32 a = kEntry - 100; a < kEntry - 28; a += 4)
        put32(a, 0);
    enter_at_second_half(fx(80.0));
    EXPECT_EQ(ctx.r[0], r0);
    EXPECT_EQ(snapshot(kRecord), after_call);
    for (u32 k = 0; k < frame.size(); k++) {
        const u32 a = kEntry - 100 + 4 * k;
        const bool untouched = a == kEntry - 28 || (a >= kEntry - 96 && a <= kEntry - 84);
        if (!untouched) {
            EXPECT_EQ(get32(a), frame[k]) << "frame +" << 4 * k;
        }
    }
    EXPECT_EQ(ctx.r[15], kEntry);
    for (int i = 10; i <= 14; i++)
        EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
}

TEST_F(SecondEntry, the_mean_in_r13_goes_to_the_bands_untested) {
    for (auto [mean, want] : {std::pair{0x00100000u, 508u}, std::pair{fx(1152.0), 0u}, std::pair{fx(4.0), 511u}}) {
        put16(rq::kDisplayListCount, 0);
        ends(fx(20.0), fx(100.0), fx(24.0), fx(60.0));
        enter_at_second_half(mean);
        EXPECT_EQ(ctx.r[0], kRecord + 24);
        EXPECT_EQ(priority(), want) << std::hex << mean;
        EXPECT_EQ(entry(0), kRecord);
    }
    // Entered with a full list, it queues nothing and writes nothing past it.
    put16(rq::kDisplayListCount, 256);
    put32(rq::kDisplayList + 4 * 256, 0x600DF00D);
    enter_at_second_half(fx(80.0));
    EXPECT_EQ(count(), 256u);
    EXPECT_EQ(get32(rq::kDisplayList + 4 * 256), 0x600DF00Du);
}

} // namespace
} // namespace stv_test
