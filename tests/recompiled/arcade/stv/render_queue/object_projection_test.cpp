// The object projection: the offset from the camera, the depth's sign, no
// depth test, and screen words kept modulo 2^16.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

class ObjectProjection : public RenderQueueTest {
  protected:
    void project() { RenderQueueTest::draw(p_stv::f_0600BEF8); }
};

TEST_F(ObjectProjection, screen_words_are_256_times_the_offset_over_the_depth) {
    struct Case {
        double x, y, z; // record position; the camera stands at (10, -20, 100)
        u16 sx, sy;
    };
    const Case cases[] = {
        {11.0, -20.0, 84.0, 16, 0},                 // 1.0 right at depth 16.0
        {9.0, -20.0, 84.0, u16(-16), 0},            // 1.0 left
        {10.0, -18.0, 68.0, 0, 16},                 // 2.0 down at depth 32.0
        {10.0 + 300.0, -20.0, 99.0, u16(76800), 0}, // 256 * 300 wraps to 16 bits
    };
    for (const Case& c : cases) {
        camera(fx(10.0), fx(-20.0), fx(100.0));
        place(kRecord, fx(c.x), fx(c.y), fx(c.z));
        project();
        EXPECT_EQ(get16(kRecord + rq::sprite::kScreenX), c.sx) << c.x;
        EXPECT_EQ(get16(kRecord + rq::sprite::kScreenY), c.sy) << c.y;
        EXPECT_EQ(ctx.r[0], u32(c.sy)) << "r0 is the y word zero-extended";
        // The vector handed to the projection: X, Y, then the depth.
        const u32 v = kStack - 8 - 12;
        EXPECT_EQ(get32(v), fx(c.x) - fx(10.0));
        EXPECT_EQ(get32(v + 4), fx(c.y) - fx(-20.0));
        EXPECT_EQ(get32(v + 8), fx(100.0) - fx(c.z));
    }
}

TEST_F(ObjectProjection, a_record_level_with_the_camera_is_projected_all_the_same) {
    camera(0, 0, fx(50.0));
    place(kRecord, fx(1.0), fx(-1.0), fx(50.0));
    put16(kRecord + rq::sprite::kScreenX, 0x5555);
    project();
    // The division unit's overflow quotient (0x7FFFFFFF) times X >> 8.
    EXPECT_EQ(get16(kRecord + rq::sprite::kScreenX), u32(u16((u64(0x100) * 0x7FFFFFFFu) >> 16)));
    EXPECT_EQ(get16(kRecord + rq::sprite::kScreenY), u32(u16((u64(u32(-0x100)) * 0x7FFFFFFFu) >> 16)));
}

} // namespace
} // namespace stv_test
