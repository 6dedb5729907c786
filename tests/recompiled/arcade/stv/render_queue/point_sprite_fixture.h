// Set-up shared by the tests of the sprites queued between points: points in
// work RAM by camera-relative position and depth, the corner slots as the
// projection would fill them, and the vector rescale stood in by a routine
// that scales as that helper does and records its calls.
#pragma once
#include <cmath>
#include <utility>
#include <vector>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {

constexpr u32 kCamZ = 0x10000000; // 4096.0
constexpr u32 kPointA = 0x06072000;
constexpr u32 kPointB = 0x06072010;
constexpr u32 kVectorScratch = 0x06078000;

using Screen = std::pair<u16, u16>;

struct RescaleCall {
    u32 x, y, length;
    bool operator==(const RescaleCall&) const = default;
};
inline std::vector<RescaleCall> g_rescales;

// The pair at r4 scaled to the length r5, left alone when it is shorter than
// r5 / 65536 (the helper's quotient then comes out 0).
inline void rescale_stand_in(SH2Context& ctx) {
    const u32 a = ld32(ctx.r[4]), b = ld32(ctx.r[4] + 4);
    g_rescales.push_back({a, b, ctx.r[5]});
    const double h = std::hypot(double(i32(a)), double(i32(b))), l = double(i32(ctx.r[5]));
    if (l != 0 && h * 65536.0 / l >= 1.0) {
        st32(ctx.r[4], u32(i32(std::trunc(double(i32(a)) * l / h))));
        st32(ctx.r[4] + 4, u32(i32(std::trunc(double(i32(b)) * l / h))));
    }
    rts(ctx);
}

class PointSpriteTest : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_rescales.clear();
        stand_in(rq::kRescale, rescale_stand_in);
        camera(fx(100.0), fx(-50.0), kCamZ);
    }
    // A point at camera-relative (x, y) and depth d.
    void point(u32 at, u32 x, u32 y, u32 d) {
        put32(at, x + fx(100.0));
        put32(at + 4, y + fx(-50.0));
        put32(at + 8, kCamZ - d);
    }
    // What the projection makes of the camera-relative vector (x, y, d).
    Screen projected(u32 x, u32 y, u32 d) {
        const SH2Context saved = ctx;
        put32(kVectorScratch, x);
        put32(kVectorScratch + 4, y);
        put32(kVectorScratch + 8, d);
        ctx.r[4] = kVectorScratch;
        ctx.r[5] = kVectorScratch + 12;
        run(p_stv::f_06004120);
        const Screen s{u16(get16(kVectorScratch + 12)), u16(get16(kVectorScratch + 14))};
        ctx = saved;
        return s;
    }
    static Screen slot(u32 record, u32 k) {
        const u32 at = record + rq::sprite::kCorners + rq::sprite::kCornerSize * k;
        return {u16(get16(at)), u16(get16(at + 2))};
    }
    static u32 priority(u32 record = kRecord) { return get16(record + rq::sprite::kPriority); }
    static u32 state(u32 record = kRecord) { return get8(record + rq::sprite::kDrawState); }
    // The third words of the four corner slots set to marks.
    static void mark_third_words(u32 record = kRecord) {
        for (u32 k = 0; k < 4; k++)
            put16(record + rq::sprite::kCorners + rq::sprite::kCornerSize * k + 4, 0x7100 + k);
    }
    static void expect_third_words(u32 record = kRecord) {
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get16(record + rq::sprite::kCorners + rq::sprite::kCornerSize * k + 4), 0x7100 + k) << k;
    }
};

} // namespace stv_test
