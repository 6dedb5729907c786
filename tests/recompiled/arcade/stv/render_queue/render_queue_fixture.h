// Set-up shared by the render queue's tests: the fixed-point helpers they
// call by address stood in by routines that do what those helpers do and
// count their calls, a camera, and a record in work RAM.
#pragma once
#include <vector>

#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stv_test {

namespace rq = p_stv::render_queue;

constexpr u32 kRecord = 0x06070000;

inline std::vector<u32> g_integer_part_args;
inline std::vector<std::pair<u32, u32>> g_divide_args;

inline void integer_part_stand_in(SH2Context& ctx) {
    g_integer_part_args.push_back(ctx.r[4]);
    ctx.r[0] = exts16(ctx.r[4] >> 16);
    rts(ctx);
}
inline void fixed_divide_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    g_divide_args.push_back({r[4], r[5]});
    const i64 q = (i64(i32(r[4])) * 65536) / i32(r[5]);
    r[0] = u32(q);
    r[2] = r[4] >> 16;
    r[4] <<= 16;
    rts(ctx);
}

constexpr u32 fx(double v) {
    return u32(i32(v * 65536.0));
}

class RenderQueueTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_integer_part_args.clear();
        g_divide_args.clear();
        stand_in(rq::kIntegerPart, integer_part_stand_in);
        stand_in(rq::kFixedDivide, fixed_divide_stand_in);
    }
    void camera(u32 x, u32 y, u32 z) {
        put32(p_stv::kCameraX, x);
        put32(rq::kCameraY, y);
        put32(rq::kCameraZ, z);
    }
    void place(u32 record, u32 x, u32 y, u32 z, u32 pattern = 1) {
        put16(record + rq::sprite::kPattern, pattern);
        put32(record + rq::sprite::kX, x);
        put32(record + rq::sprite::kY, y);
        put32(record + rq::sprite::kZ, z);
    }
    // Record kRecord drawn by fn, which must keep the saved registers, MACH and MACL.
    void draw(SH2Fn fn) {
        ctx.r[4] = kRecord;
        ctx.mach = 0x1357;
        ctx.macl = 0x2468;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x2468u);
        EXPECT_EQ(ctx.mach, 0x1357u);
    }
    u32 count() const { return get16(rq::kDisplayListCount); }
    u32 entry(u32 n) const { return get32(rq::kDisplayList + 4 * n); }
    // The record's 96 bytes and the whole list, to show a refusal wrote nothing.
    std::vector<u8> snapshot(u32 record) const {
        std::vector<u8> bytes;
        for (u32 i = 0; i < rq::sprite::kSize; i++)
            bytes.push_back(u8(get8(record + i)));
        for (u32 i = 0; i < 2 + 4 * rq::kDisplayListEntries; i++)
            bytes.push_back(u8(get8(rq::kDisplayListCount + i)));
        return bytes;
    }
};

} // namespace stv_test
